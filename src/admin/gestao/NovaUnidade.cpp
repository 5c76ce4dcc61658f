#include "admin/gestao/NovaUnidade.h"

#include "admin/gestao/Backup.h"
#include "admin/backup/PastaTrabalho.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Arquivos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "platform/arquivo/ArquivoAoLado.h"
#include "shell/inicio/ListaUnidades.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <tuple>
#include <utility>

namespace zov::admin {

using engine::DbError;

namespace {

const QString kJaExistePasta =
    QStringLiteral("Já existe uma Pasta com esse nome, apague e faça novamente ou informe outro nome!");
const QString kJaCadastrada = QStringLiteral("Unidade Gestora já cadastrada!");

void Avisa(const std::function<void(const QString&)>& etapa, const char* texto) {
    if (etapa) etapa(QString::fromLatin1(texto));
}

QString ComBarra(const QString& pasta) {
    QString p = QDir::cleanPath(pasta);
    return p.endsWith(u'/') ? p : p + u'/';
}

void SaldosDeContrato(engine::Database& db) {
    // One running sum per fuel and contract, in the order the items lie.
    QMap<std::pair<QString, QString>, Decimal> somas;
    auto itens = db.OpenRecordset(QStringLiteral("SELECT [Codigo_c], [Numero_contrato], [Qtd_posta] FROM [Item abastece]"));
    for (; !itens->Eof(); itens->MoveNext()) {
        const QVariant codigo = itens->Fields(0).Value();
        const QVariant contrato = itens->Fields(1).Value();
        if (!codigo.isValid() || !contrato.isValid()) continue; // an item without fuel or contract reduces nothing
        Decimal& soma = somas[{codigo.toString(), contrato.toString()}];
        soma = (soma + zov::ValorDecimal(itens->Fields(2).Value())).roundHalfEven(2);
    }
    for (auto it = somas.cbegin(); it != somas.cend(); ++it) {
        auto contrato = db.OpenRecordset(QStringLiteral("SELECT * FROM [Item contrato] WHERE [Numero_contrato] = ? AND [Codigo_c] = ?"),
                                         {it.key().second, it.key().first});
        for (; !contrato->Eof(); contrato->MoveNext()) {
            const Decimal litros = zov::ValorDecimal(contrato->Fields(QStringLiteral("Litros")).Value());
            contrato->Edit();
            contrato->Fields(QStringLiteral("Litros")).setValue((litros - it.value()).roundHalfEven(2).toDouble());
            contrato->Update();
        }
    }
}

void Odometros(engine::Database& db) {
    db.Execute(QStringLiteral("UPDATE [Veiculo] SET [Virou] = 'NAO'"));
    auto maiores = db.OpenRecordset(QStringLiteral(
        "SELECT [Veiculo], Max([Kmrodados]) AS Maior FROM [Abastecimento] WHERE [Kmrodados] Is Not Null GROUP BY [Veiculo]"));
    for (; !maiores->Eof(); maiores->MoveNext())
        db.Execute(QStringLiteral("UPDATE [Veiculo] SET [Odometro] = ? WHERE [Codigo_v] = ?"),
                   {maiores->Fields(1).Value(), maiores->Fields(0).Value()});
}

// The note a unit's folder carries until its Firma row is in: the name of the settings file (in the
// program folder) this creation made; empty when that file was there before and stays.
const QString kNotaInacabada = QStringLiteral(".nova-unidade");

// Empty, or why the note could not be written.
QString AnotaInacabada(const QString& pasta, const QString& iniCriado) {
    // On the disk before the folder takes its name: a stop after the rename finds the note whole.
    return platform::GravaArquivo(QDir(pasta).filePath(kNotaInacabada), QFileInfo(iniCriado).fileName().toUtf8() + '\n');
}

// A unit whose Firma row is in is whole: its notes go.
void Conclui(const QString& pasta) {
    PastaTrabalho::RemoveDono(pasta);
    QFile::remove(QDir(pasta).filePath(kNotaInacabada));
}

// A unit folder left by a creation that stopped after putting it in place (its owner file still
// there and its owner gone): finished when its Firma row is in, else removed with the settings
// file that creation made, so the unit can be made again.
void ConcluiInacabada(const QString& pasta, shell::ListaUnidades& lista) {
    if (!QFileInfo(pasta).isDir() || !PastaTrabalho::TemDono(pasta) || !PastaTrabalho::Abandonada(pasta)) return;
    for (const shell::Unidade& u : lista.Le())
        if (QDir::cleanPath(u.diretorio) == pasta) {
            Conclui(pasta);
            return;
        }
    QFile nota(QDir(pasta).filePath(kNotaInacabada));
    // Only a settings file of the program folder, whatever the note says.
    const QString ini = nota.open(QIODevice::ReadOnly) ? QFileInfo(QString::fromUtf8(nota.readAll()).trimmed()).fileName() : QString();
    if (QDir(pasta).removeRecursively() && ini.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
        QFile::remove(core::gDirAplicacao + ini);
}

} // namespace

QString NovaUnidade::Valida(const QString& nome, const QString& pasta) {
    if (nome.trimmed().isEmpty()) return QStringLiteral("É necessário informar a Unidade Gestora");
    if (pasta.trimmed().isEmpty()) return QStringLiteral("É necessário informar a Pasta do Banco de dados");
    return shell::ValidaNomeUnidade(nome);
}

void NovaUnidade::ViraExercicio(engine::Database& db, const std::function<void(const QString&)>& etapa) {
    auto usuario = db.OpenRecordset(QStringLiteral("SELECT * FROM [Usuario]"));
    if (!usuario->Eof()) {
        const int ano = usuario->Fields(QStringLiteral("Exercicio")).Value().toString().trimmed().toInt();
        usuario->Edit();
        usuario->Fields(QStringLiteral("Exercicio")).setValue(QString::number(ano + 1));
        usuario->Update();
    }
    usuario->Close();
    Avisa(etapa, "saldos");
    SaldosDeContrato(db);
    Avisa(etapa, "odometros");
    Odometros(db);
    Avisa(etapa, "lancamentos");
    // The new year starts without postings; their items go with them (no relation cascades them)
    // so that the numbers starting again at 1 find no items of last year.
    for (const char* tabela : {"Viagem", "Reposicao", "Item reposicao", "Servicos", "Item servico", "Retorno",
                               "Abastecimento", "Item abastece", "Contador_abastece", "Contador_reposicao",
                               "Contador_saida", "Contador_servico"})
        db.Execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(tabela)));
}

void NovaUnidade::Cria(const QString& nomeDigitado, const QString& pastaDigitada,
                       const std::function<void(const QString&)>& etapa) {
    const QString recusa = Valida(nomeDigitado, pastaDigitada);
    if (!recusa.isEmpty()) throw ErroUnidade(recusa);
    const QString nome = nomeDigitado.trimmed();
    const QString pasta = QDir::cleanPath(QDir(core::gDirAplicacao).absoluteFilePath(pastaDigitada.trimmed()));
    engine::Workspace ws(core::gDBEngine());
    shell::ListaUnidades lista(core::gDirAplicacao, ws);
    try {
        ConcluiInacabada(pasta, lista);
        if (QFileInfo::exists(pasta)) throw ErroUnidade(kJaExistePasta);
        if (lista.Existe(nome)) throw ErroUnidade(kJaCadastrada);
    } catch (const DbError& e) {
        throw ErroUnidade(QStringLiteral("Não foi possível ler a lista de unidades: %1").arg(e.descricao()));
    }
    const QString mae = QFileInfo(pasta).absolutePath();
    if (const QString motivo = core::CriaPastas(mae); !motivo.isEmpty())
        throw ErroUnidade(QStringLiteral("Não foi possível criar a pasta '%1': %2.").arg(mae, motivo));

    // Everything is made in a hidden folder beside the unit's: a stop half-way leaves no unit folder.
    PastaTrabalho trabalho(mae, QStringLiteral("nova-unidade"));
    if (!trabalho.isValid())
        throw ErroUnidade(QStringLiteral("Não foi possível gravar na pasta '%1': %2.").arg(mae, trabalho.motivo()));
    const QString copia = trabalho.filePath(core::gBancos[0]);
    Avisa(etapa, "copiando");
    try {
        Backup::CopiaConsistente(core::CaminhoBanco(0), core::ConexaoBanco(0), copia, mae);
    } catch (const ErroBackup& e) {
        throw ErroUnidade(e.mensagem());
    }
    Avisa(etapa, "virando");
    try {
        engine::Workspace separado(core::gDBEngine());
        auto db = separado.OpenDatabase(copia, true, false, core::ConexaoBanco(0));
        engine::UnidadeTrabalho t(separado);
        ViraExercicio(*db, etapa);
        t.commit();
    } catch (const DbError& e) {
        throw ErroUnidade(QStringLiteral("Não foi possível preparar o novo exercício: %1").arg(e.descricao()));
    }
    Avisa(etapa, "registrando");
    // The hidden folder is made private (700); the unit's folder must open for the other stations'
    // accounts as the current unit's does.
    const QFileInfo pastaAtual(core::gDirBancos[0]);
    if (pastaAtual.isDir() && !QFile::setPermissions(trabalho.path(), pastaAtual.permissions()))
        throw ErroUnidade(QStringLiteral("Não foi possível dar à pasta '%1' as permissões da pasta '%2'.")
                              .arg(pasta, pastaAtual.absoluteFilePath()));
    const QString ini = core::gDirAplicacao + nome + QStringLiteral(".ini");
    const bool iniExistia = QFileInfo::exists(ini);
    // The folder goes into place with its owner file and a note of the settings file it makes:
    // until its Firma row is in, a stop leaves it unfinished, and the next new unit of that folder
    // removes it (ConcluiInacabada).
    if (const QString erro = AnotaInacabada(trabalho.path(), iniExistia ? QString() : ini); !erro.isEmpty())
        throw ErroUnidade(QStringLiteral("Não foi possível criar a pasta '%1'. %2").arg(pasta, erro));
    if (!QDir().rename(trabalho.path(), pasta))
        throw ErroUnidade(QStringLiteral("Não foi possível criar a pasta '%1'.").arg(pasta));
    trabalho.setAutoRemove(false);
    Avisa(etapa, "configurando");
    const auto desfaz = [&] {
        QDir(pasta).removeRecursively();
        if (!iniExistia) QFile::remove(ini);
    };
    if (shell::GravaIniUnidade(core::gDirAplicacao, core::gEstacao, nome, pasta).isEmpty()) {
        desfaz();
        throw ErroUnidade(QStringLiteral("Não foi possível gravar o arquivo de configuração '%1'.").arg(ini));
    }
    try {
        lista.Adiciona({nome, ComBarra(pasta)});
    } catch (const DbError& e) {
        desfaz();
        throw ErroUnidade(QStringLiteral("Não foi possível registrar a unidade: %1").arg(e.descricao()));
    }
    Conclui(pasta);
}

void MudaUnidadeGestora(const QString& nome) {
    engine::Workspace ws(core::gDBEngine());
    shell::ListaUnidades lista(core::gDirAplicacao, ws);
    QString pasta;
    try {
        for (const shell::Unidade& u : lista.Le())
            if (u.nome.trimmed().compare(nome.trimmed(), Qt::CaseInsensitive) == 0) pasta = u.diretorio;
    } catch (const DbError& e) {
        throw ErroUnidade(QStringLiteral("Não foi possível ler a lista de unidades: %1").arg(e.descricao()));
    }
    if (pasta.isEmpty()) return; // not listed: nothing changes
    const auto antes = std::make_tuple(core::gDirBancos[0], core::gFirmaNome, core::gArqIni, core::gArqIniView);
    core::FechaBancos();
    core::gDirBancos[0] = ComBarra(pasta);
    core::gFirmaNome = nome.trimmed();
    const QString ini = core::gDirAplicacao + nome.trimmed() + QStringLiteral(".ini");
    if (QFileInfo::exists(ini)) core::gArqIni = ini;
    core::gArqIniView = core::gDirBancos[0] + QStringLiteral("ZOV VIEW.INI");
    if (!core::AbreBancos(false)) {
        core::FechaBancos();
        std::tie(core::gDirBancos[0], core::gFirmaNome, core::gArqIni, core::gArqIniView) = antes;
        core::AbreBancos(false);
        core::AtualizaEntidade();
        throw ErroUnidade(QStringLiteral("Não foi possível abrir os bancos de dados da unidade %1. O programa "
                                         "continua na unidade %2.").arg(nome.trimmed(), core::gFirmaNome));
    }
    core::gPrimeiraVez = true;
    // The entity's row is the new unit's: the main window's caption and status line name it now,
    // not at some later activation.
    core::AtualizaEntidade();
}

} // namespace zov::admin
