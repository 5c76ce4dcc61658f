#include "shell/sessao/PreparaSessao.h"

#include "shell/principal/LinhaUsuario.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/NomeOrgao.h"
#include "core/bancos/ManutencaoDiaria.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/DonoDaMensagem.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSet>
#include <QWidget>

namespace zov::shell {

namespace {

// The day's maintenance markers this program has tried to earn since it started, done or not.
QSet<QString>& MarcasTentadas() {
    static QSet<QString> tentadas;
    return tentadas;
}

QString CampoUsuario(const QString& campo) {
    engine::Recordset* u = core::gTbUsuario.get();
    if (!u || u->RecordCount() == 0 || u->Bof() || u->Eof()) return {};
    return u->Fields(campo).Value().toString().trimmed();
}

} // namespace

QString VersaoPrograma() {
    const QString versao = QCoreApplication::applicationVersion();
    return versao.isEmpty() ? QStringLiteral(ZOV_VERSAO) : versao;
}

QString TextoLinhaStatus(const QString& firma, QString pasta, const QString& usuario, const QString& versao) {
    if (pasta.endsWith(QStringLiteral("\\\\")) || pasta.endsWith(QStringLiteral("//"))) pasta.chop(1);
    const QStringList partes = versao.split(u'.');
    const QString numero = partes.value(0) + partes.value(1) + u'.' + partes.value(2);
    return firma + QStringLiteral(" | ") + pasta + QStringLiteral(" | Usuário: ") + usuario + QStringLiteral(" | Versão: ") +
           numero;
}

void PreparaSessao::operator()(QWidget* principal) {
    AtualizaTitulo(principal);
    if (!core::gPrimeiraVez) return;
    CorrigeAtivos();
    AvisaContratos();
    core::gPrimeiraVez = false;
    // The start-up has run today's maintenance of this unit already: a failure was told then, and
    // is not told again here (the next start tries again). A unit changed to since is maintained.
    if (!MarcasTentadas().contains(ArquivoMarca())) ManutencaoDoDia();
}

void PreparaSessao::AtualizaTitulo(QWidget* principal) {
    // The label already spans the status line, which spans the window: a width set here from the
    // window's own would add the line's margins to it and widen the window at every activation.
    if (gCtLabUsuario && principal)
        gCtLabUsuario->Mostra(
            TextoLinhaStatus(core::gFirmaNome, core::gDirBancos[0], core::gUsuario, VersaoPrograma()));
    if (principal) {
        QString titulo = principal->windowTitle();
        const int barra = titulo.indexOf(QStringLiteral(" | "));
        if (barra >= 0) titulo = titulo.left(barra);
        titulo = titulo.trimmed();
        // The caption is read at every return to the program, a read nobody asked for: tried once
        // without the note (which would take in the click that brought the program back), a file
        // held by another station leaves the caption as it was until the next activation.
        const engine::LeiturasSemEspera semEspera;
        try {
            const QString unidade = UnidadeEExercicio(core::gFirmaNome, CampoUsuario(QStringLiteral("Exercicio")));
            if (!unidade.isEmpty()) titulo += QStringLiteral(" | ") + unidade;
            const QString orgao = core::NomeOrgao(CampoUsuario(QStringLiteral("Codigo_municipio")));
            principal->setWindowTitle(orgao.isEmpty() ? titulo : titulo + QStringLiteral(" | ") + orgao);
        } catch (const engine::DbError& e) {
            if (e.numero() != engine::Erro::TravaTabela) throw;
        }
    }
}

QString UnidadeEExercicio(const QString& unidade, const QString& exercicio) {
    const QString nome = unidade.trimmed();
    const QString ano = exercicio.trimmed();
    if (ano.isEmpty()) return nome;
    const QString texto = QStringLiteral("Exercício ") + ano;
    return nome.isEmpty() ? texto : nome + QStringLiteral(" - ") + texto;
}

void PreparaSessao::CorrigeAtivos() {
    engine::Database* banco = core::gBD[0].get();
    if (!banco) return;
    try {
        banco->Execute(QStringLiteral("UPDATE Veiculo SET Ativo = 'SIM' WHERE Ativo = '' OR Ativo IS NULL"));
    } catch (const engine::DbError& e) {
        qWarning("Ativo não corrigido: %s", e.what());
    }
}

void PreparaSessao::AvisaContratos() {
    engine::Database* banco = core::gBD[0].get();
    if (!banco || !banco->TableDefs().Contem(QStringLiteral("Contrato"))) return;
    const int exercicio = CampoUsuario(QStringLiteral("Exercicio")).toInt();
    auto diz = [this](const QString& t) {
        if (informa) return informa(t);
        QMessageBox::information(DonoDaMensagem(), core::gTituloMsg, t);
    };
    try {
        auto rs = banco->OpenRecordset(QStringLiteral("SELECT Numero_contrato, Data_final FROM Contrato"),
                                       engine::dbOpenSnapshot);
        while (!rs->Eof()) {
            const QDate fim = rs->Fields(1).Value().toDate();
            if (fim.isValid() && fim.year() == exercicio) {
                const qint64 dias = hoje.daysTo(fim);
                if (dias > 0 && dias <= 30)
                    // The number of days needs its unit, or the sentence ends on a bare number.
                    diz(QStringLiteral("O Contrato ") + rs->Fields(0).Value().toString() +
                        QStringLiteral(" irá vencer em ") + QString::number(dias) +
                        (dias == 1 ? QStringLiteral(" dia") : QStringLiteral(" dias")));
            }
            rs->MoveNext();
        }
    } catch (const engine::DbError& e) {
        qWarning("Contratos não lidos: %s", e.what());
    }
}

QString PreparaSessao::ArquivoMarca() const {
    const QDir pasta(pastaMarca.isEmpty() ? core::gDirBancos[0] : pastaMarca);
    return pasta.filePath(hoje.toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(".DTS"));
}

void PreparaSessao::ManutencaoDoDia() {
    const QString arquivo = ArquivoMarca();
    if (QFileInfo(arquivo).isFile()) return;
    MarcasTentadas().insert(arquivo);
    const bool feita = manutencao ? manutencao() : core::ManutencaoDiaria();
    if (!feita) return; // the next start tries again
    const QFileInfo marca(arquivo);
    GravaMarca(marca.absoluteDir(), marca.fileName());
}

void PreparaSessao::GravaMarca(const QDir& pasta, const QString& marca) {
    for (const QString& velha : pasta.entryList({QStringLiteral("*.DTS")}, QDir::Files)) QFile::remove(pasta.filePath(velha));
    platform::ArquivoAoLado arquivo(pasta.filePath(marca));
    if (arquivo.Abre() && arquivo.Escreve(hoje.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + '\n') &&
        arquivo.Conclui())
        return;
    const QString texto =
        QStringLiteral("Não foi possível gravar o arquivo \"%1\", que marca a manutenção diária dos bancos de dados "
                       "como feita hoje (%2). A manutenção será feita de novo no próximo acesso.")
            .arg(QDir::toNativeSeparators(arquivo.Destino()), arquivo.Motivo());
    qWarning("%s", qPrintable(texto));
    if (avisa)
        avisa(texto);
    else
        QMessageBox::warning(DonoDaMensagem(), core::gTituloMsg, texto);
}

} // namespace zov::shell
