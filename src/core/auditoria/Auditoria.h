#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zov::engine {
class Recordset;
}

namespace zov::core {

// The audit log of every database: a file beside it ("VEICULO.MDB" -> "VEICULO.Lag") to which one
// scrambled line (key gChaveLog(bd)) is appended per event. A new file starts with a header naming
// the application and the captions of every table's fields. Several stations append to one file;
// lines are never split or mixed.

// Receives the failures of logging (the program shows them in the error box with their number);
// by default they go to qWarning. The caller's operation always goes on.
using AvisoLog = std::function<void(int numero, const QString& descricao)>;
// Installs the hook for the whole process; returns the previous one.
AvisoLog DefineAvisoLog(AvisoLog aviso);

// Full path of the log of database bd: gDirBancos(bd) and the file name with its last three letters
// replaced by "Lag".
QString CaminhoLog(int bd);

// Creates the log of database bd with its header when it does not exist yet (gBD(bd) must be open:
// the header lists its tables); an existing log is left as it is. Returns 0, or the error number.
int CriaLog(int bd);

// Appends an application event ("[A]" with resource text 1140, gUsuario and texto) to the log of
// database bd, creating the log first when needed. Writes nothing while gBD(0) is closed or the log
// of bd is off (gLogAtivo). Failures go to the AvisoLog hook.
void RegistraLog(int bd, const QString& texto);

// The record whose change is logged: what the data window knows of it.
struct OrigemAlteracao {
    int bd = 0;                      // database of the window (vgDbAtual)
    QString tabela;                  // table name written in the line; empty: the FROM of rs's source
    engine::Recordset* rs = nullptr; // the window's record set (or its detail grid's)
    QString indiceDefault;           // the window's default index: its fields are written on every change
};

// Called twice around one insert (estado 2), change (3) or deletion (4) of the record: first with
// instantaneo true before the write (the values before it), then with instantaneo false after the
// commit, which appends the line "I", "M" or "E" (nothing for a change of no logged field).
// One pair of calls at a time for the whole program. Does nothing while the log of origem.bd is off.
// Failures go to the AvisoLog hook.
void RegistraAlteracao(const OrigemAlteracao& origem, int estado, bool instantaneo);

// The plain lines of a log file, header included (for support and tests); empty when the file
// cannot be read. Throws ChaveInvalida (Embaralha.h) for a key the scrambler refuses.
QStringList LeLog(const QString& arquivo, const QString& chave);

} // namespace zov::core
