#include "admin/backup/BackupNoInicio.h"

#include "admin/backup/ConfereBackup.h"
#include "admin/backup/EntidadeBackup.h"
#include "admin/backup/PastaTrabalho.h"

#include "core/bancos/GanchosBancos.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace zov::admin {

namespace {

// The unit's entity from the first of its files that can be read and names one; none when no file
// can (a damaged file tells nothing, and the next one is asked).
std::optional<EntidadeBackup> EntidadeDaUnidade(const QStringList& daUnidade, const QString& conexao) {
    for (const QString& arquivo : daUnidade) {
        try {
            const EntidadeBackup e = EntidadeBackup::DoBanco(arquivo, conexao);
            if (!e.codigoMunicipio.isEmpty()) return e;
        } catch (const engine::DbError&) {
            continue; // unreadable: it does not say whose it is
        }
    }
    return std::nullopt;
}

} // namespace

QString ConfereBackupNoInicio(const QString& arquivoZip, const QStringList& daUnidade) {
    const QString banco = core::CaminhoBanco(0);
    const QString conexao = core::ConexaoBanco(0);
    const std::optional<EntidadeBackup> unidade = EntidadeDaUnidade(daUnidade, conexao);
    const auto deOutra = [&unidade](const EntidadeBackup& e) {
        if (!unidade || e.Mesma(*unidade)) return QString();
        return QStringLiteral("É um backup de outra unidade (%1), não desta (%2).")
            .arg(e.Descricao(), unidade->Descricao());
    };
    const QString pasta = QFileInfo(banco).absolutePath();
    PastaTrabalho trabalho(pasta, QStringLiteral("conferencia"));
    if (!trabalho.isValid())
        return QStringLiteral("O sistema não pôde conferi-lo: não foi possível gravar na pasta '%1': %2.")
            .arg(pasta, trabalho.motivo());
    const QString nome = QFileInfo(banco).fileName();
    const QString esquema =
        QDir(core::gDirAplicacao).filePath(core::TrocaCompactacao::Companheiro(nome, QStringLiteral("DEF")));
    QString extraido;
    const QString erro = ConfereBackup::Extrai(arquivoZip, nome, conexao, esquema, trabalho, {}, &extraido, deOutra);
    if (!erro.isEmpty()) return erro;
    // The entity of the whole file, as the restore checks it again.
    try {
        return deOutra(EntidadeBackup::DoBanco(extraido, conexao));
    } catch (const engine::DbError& e) {
        return QStringLiteral("Não foi possível ler o órgão do banco de dados do arquivo '%1': %2").arg(arquivoZip, e.descricao());
    }
}

void LigaConferenciaDosBackups() {
    core::Ganchos().ConfereBackup = ConfereBackupNoInicio;
}

} // namespace zov::admin
