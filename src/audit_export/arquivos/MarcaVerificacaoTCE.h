#pragma once

#include "audit_export/arquivos/ConsultasTCE.h"
#include "audit_export/arquivos/MesEnvio.h"

#include "engine/Parametros.h"

#include <QString>

#include <stdexcept>

namespace zov::engine {
class Database;
}

namespace zov::audit_export {

// The mark every check of a month leaves in its unit of work, so that the month's files are written
// only from the build of the check the window made: when another station checks the same month
// after it, its tables hold another build (or none), and the files would mix or misname them.
// It is a row of the counters' table "SYS~Sequencial" (every unit's file has it): `Tabela`
// "Tabela_sim", `Campo` "Verificacao YYYYMM", `Valor` the check's number and `Estacao` the station
// that made it. The number is the moment of the check in milliseconds, above every earlier number
// of the row, so that it is never handed out twice, not even after the daily maintenance rebuilt
// the counters without it (a window whose mark is gone is asked to check again).
struct MarcaVerificacaoTCE {
    QString numero;  // empty: the month has no mark (never checked, or its row rebuilt away)
    QString estacao; // the station's name, as the messages tell it

    friend bool operator==(const MarcaVerificacaoTCE&, const MarcaVerificacaoTCE&) = default;
};

// Writes a new mark for the month through db, inside the caller's unit of work (kept or undone
// with the check), and returns it. Throws engine::DbError.
MarcaVerificacaoTCE NovaMarcaVerificacao(engine::Database& db, const MesEnvio& mes);

// The statement that reads the month's mark (one row with `Valor` and `Estacao`, or none), with its
// values: the writer reads it in the same read transaction as the month's rows.
QString SqlMarcaVerificacao();
engine::Parametros ValoresMarcaVerificacao(const MesEnvio& mes);
// The mark of a row of that statement; an empty row gives an empty mark.
MarcaVerificacaoTCE MarcaDaLinha(const LinhaTCE& linha);
// The month's mark as it stands now. Throws engine::DbError.
MarcaVerificacaoTCE MarcaVerificacaoAtual(engine::Database& db, const MesEnvio& mes);

// Thrown by the writer, before any file is touched, when the month was checked again after the
// check the caller made: its what() is the message for the clerk, in Portuguese.
class MesVerificadoDeNovo : public std::runtime_error {
public:
    MesVerificadoDeNovo(const MesEnvio& mes, const MarcaVerificacaoTCE& atual);
};

} // namespace zov::audit_export
