/*
 * Runs a month's export in two separate calls: the first checks and, without findings, builds the
 * tables; the second writes the files from them. The mark returned by the first links the two,
 * since the second hands it on to be compared with the month's stored one.
 */
#include "audit_export/arquivos/ExportacaoTCE.h"

#include "audit_export/arquivos/ConstrucaoTCE.h"
#include "audit_export/arquivos/GeradorArquivosSIM.h"
#include "audit_export/arquivos/VerificacaoTCE.h"

#include "engine/Database.h"
#include "engine/UnidadeTrabalho.h"

#include <QElapsedTimer>

namespace zov::audit_export {

ExportacaoTCE::ExportacaoTCE(engine::Database& db, ProgressoTCE progresso)
    : m_db(db), m_progresso(std::move(progresso)) {}

VerificacaoFeitaTCE ExportacaoTCE::VerificaInformacoes(const MesEnvio& mes, const QVariant& dataGeracao,
                                                       TemposTCE* tempos) {
    QElapsedTimer relogio;
    relogio.start();
    // Opened before the check, so an exception in any step skips the commit and findings, rows and
    // mark are dropped together.
    engine::UnidadeTrabalho unidade(m_db.workspace());
    VerificacaoFeitaTCE feita;
    feita.criticas = VerificacaoTCE(m_db, m_progresso).Verifica(mes);
    const qint64 verificado = relogio.nsecsElapsed();
    if (feita.criticas.isEmpty())
        ConstrucaoTCE(m_db, m_progresso).Constroi(mes, dataGeracao);
    // A check with findings empties the month's tables too: files of an earlier build of the month
    // are no longer what its tables hold.
    feita.marca = NovaMarcaVerificacao(m_db, mes);
    unidade.commit();
    if (tempos) {
        tempos->verificacao = double(verificado) / 1e6;
        // Also covers the new mark and the commit, so it is above zero even when findings skipped
        // the build.
        tempos->construcao = double(relogio.nsecsElapsed() - verificado) / 1e6;
    }
    return feita;
}

QStringList ExportacaoTCE::GeraArquivosSIM(const MesEnvio& mes, const QString& pasta, const MarcaVerificacaoTCE& marca) {
    return GeradorArquivosSIM(m_db, m_progresso).Gera(mes, pasta, marca);
}

} // namespace zov::audit_export
