#pragma once

#include "audit_export/arquivos/ConsultasTCE.h"
#include "audit_export/arquivos/CriticaTCE.h"
#include "audit_export/arquivos/MarcaVerificacaoTCE.h"
#include "audit_export/arquivos/MesEnvio.h"

#include <QStringList>
#include <QVariant>

namespace zov::engine {
class Database;
}

namespace zov::audit_export {

// How long the steps of a run took, in milliseconds (for the benchmark).
struct TemposTCE {
    double verificacao = 0;
    double construcao = 0;
};

// What a check of a month leaves: its findings and the mark the files are written against.
struct VerificacaoFeitaTCE {
    CriticasTCE criticas;
    MarcaVerificacaoTCE marca;
};

// A month's export run, as the export window and the benchmark drive it: the checks and, for a
// clean month, the build of the six export tables; then the writing of the six files.
class ExportacaoTCE {
public:
    ExportacaoTCE(engine::Database& db, ProgressoTCE progresso = {});

    // Checks the month and, when nothing is found, builds its export tables, all in one unit of
    // work: a failure or a killed program leaves the month's tables and the critique as they were.
    // Committed: a clean month has its tables built and an empty critique table; a month with
    // findings has no rows in the six tables and the critique table holds this run's findings
    // (returned). Either way the month gets a new mark of its check (returned), in the same unit.
    // `dataGeracao`: a QDate or no value. Throws engine::DbError (nothing written).
    VerificacaoFeitaTCE VerificaInformacoes(const MesEnvio& mes, const QVariant& dataGeracao,
                                            TemposTCE* tempos = nullptr);

    // Writes the month's six files into `pasta` from the build of the check that left `marca`
    // (GeradorArquivosSIM::Gera; MesVerificadoDeNovo when the month was checked again since).
    QStringList GeraArquivosSIM(const MesEnvio& mes, const QString& pasta, const MarcaVerificacaoTCE& marca);

private:
    engine::Database& m_db;
    ProgressoTCE m_progresso;
};

// The messages of the run, as the user reads them.
inline constexpr const char* kMensagemVerificada = "Informações verificadas com sucesso!";
inline constexpr const char* kMensagemCriticas =
    "Foram encontrados crítica nas informações, consulta a Tabela de Crítica";

} // namespace zov::audit_export
