/*
 * Checks a month's records and builds the court's tables only when the check returns no critiques;
 * generating the files is a separate call, made outside this unit of work.
 */
#include "audit_export/ExportacaoTCE.h"

#include "audit_export/ConstrucaoTCE.h"
#include "audit_export/GeradorArquivosSIM.h"
#include "audit_export/VerificacaoTCE.h"

#include "engine/Database.h"
#include "engine/UnidadeTrabalho.h"

namespace zov::audit_export {

ExportacaoTCE::ExportacaoTCE(engine::Database& db, ProgressoTCE progresso)
    : m_db(db), m_progresso(std::move(progresso)) {}

CriticasTCE ExportacaoTCE::VerificaInformacoes(const MesEnvio& mes, const QVariant& dataGeracao) {
    engine::UnidadeTrabalho unidade(m_db.workspace());
    const CriticasTCE criticas = VerificacaoTCE(m_db, m_progresso).Verifica(mes);
    if (criticas.isEmpty())
        ConstrucaoTCE(m_db, m_progresso).Constroi(mes, dataGeracao);
    // Reached with or without critiques; an exception from the check or the build leaves before
    // it.
    unidade.commit();
    return criticas;
}

QStringList ExportacaoTCE::GeraArquivosSIM(const MesEnvio& mes, const QString& pasta) {
    return GeradorArquivosSIM(m_db, m_progresso).Gera(mes, pasta);
}

} // namespace zov::audit_export
