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

CriticasTCE ExportacaoTCE::VerificaInformacoes(const MesEnvio& mes, const QVariant& dataGeracao, TemposTCE* tempos) {
    QElapsedTimer relogio;
    relogio.start();
    engine::UnidadeTrabalho unidade(m_db.workspace());
    const CriticasTCE criticas = VerificacaoTCE(m_db, m_progresso).Verifica(mes);
    const qint64 verificado = relogio.nsecsElapsed();
    if (criticas.isEmpty())
        ConstrucaoTCE(m_db, m_progresso).Constroi(mes, dataGeracao);
    unidade.commit();
    if (tempos) {
        tempos->verificacao = double(verificado) / 1e6;
        tempos->construcao = double(relogio.nsecsElapsed() - verificado) / 1e6;
    }
    return criticas;
}

QStringList ExportacaoTCE::GeraArquivosSIM(const MesEnvio& mes, const QString& pasta) {
    return GeradorArquivosSIM(m_db, m_progresso).Gera(mes, pasta);
}

} // namespace zov::audit_export
