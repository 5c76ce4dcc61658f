#pragma once

#include "core/bancos/CopiasDoBanco.h"
#include "engine/DbError.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zov::core {

// Compaction of one database file and the swap of its files, kept safe against a second station and
// against a stop half-way. Beside "X.MDB" live "X.PAK" (the compacted copy while the swap runs) and
// "X.BAK" (the previous database). All three share the engine's lock file "X.LDB", whose opening
// lock this class holds exclusively while it moves files, so no station opens the database meanwhile
// and no two stations move the same files at once.
class TrocaCompactacao {
public:
    // arquivo: the database file ("…/VEICULO.MDB"); conexao: its connect text (";PWD=…"), empty
    // for a database without password.
    TrocaCompactacao(QString arquivo, QString conexao);

    // The companion of a database file: its name with the last three letters replaced by `extensao`
    // ("PAK", "BAK", "LDB").
    static QString Companheiro(const QString& arquivo, const QString& extensao);

    // The file a restore stages the backup's database in before its swap ("X.RST"): a name of its
    // own, so that no opening ever takes a restore's file for a compaction's copy. A restore that
    // stopped or failed half-way is undone by the next opening, never finished unannounced.
    static QString Restaurado(const QString& arquivo);

    // The name under which a restore keeps the database it replaces ("X-ANTES-RESTAURACAO-<marca>.MDB");
    // with `marca` "*", the pattern of every such name.
    static QString Guardado(const QString& arquivo, const QString& marca);

    // The files of the database's folder that hold data of the database apart from it: "BAK", "PAK",
    // a restore's staged file and the names restores kept (Guardado). A folder holding any of them
    // belonged to a unit that had this database; full paths, the kept names last.
    static QStringList DadosGuardados(const QString& arquivo);

    // Every file of DadosGuardados with its time, each checked: a whole copy of the database's data
    // ("BAK", a "PAK" not older than "BAK", the names restores kept) opens with the password and
    // passes the engine's integrity check; the others carry why they cannot take the database's
    // place (damaged, not a database of the system, a "PAK" older than "BAK", a restore's staged
    // file, whose data are a backup's). Opens each file: for a start that has already failed.
    QList<CopiaDoBanco> Copias() const;

    // Compacts the database into "PAK", flushes it to the disk, deletes "BAK", renames the database
    // to "BAK" and "PAK" to the database, each with the system's own rename (never a copy), and
    // flushes the folder. A "PAK" left by an earlier failure beside an existing database is deleted
    // first. Throws DbError, leaving the database file in place and no "PAK" behind: 3356 when
    // another station has the database open (or opened and changed it during the compaction), 3196
    // when one has it open exclusively, 3024 when the file is missing, 3043 naming the file and the
    // system's cause when a flush, a deletion or a rename fails, the engine's compaction errors
    // otherwise. When the second rename fails and even the first cannot be undone, the database is
    // missing beside a whole "PAK" and "BAK" (the message says so), which the next opening puts back
    // (Recupera); when the folder's flush fails after the swap, the compacted file is in place.
    void Compacta();

    // Finishes or undoes a swap that stopped half-way, when the database file is missing and "PAK"
    // or a restore's staged file is present: a "PAK" that the engine opens with the password and
    // finds sound, and that is not older than "BAK", becomes the database; otherwise "BAK", when
    // present and as sound, becomes it again. A restore's staged file never becomes the database.
    // Never deletes a file; each move is the system's own rename (never a copy, which a stop would
    // leave half-done under the database's name). Does nothing (false) when the database exists,
    // when there is neither "PAK" nor a restore's file, when none of them is sound, or when another
    // station holds the files. True when a file was renamed to the database. Throws DbError 3043
    // naming the files and the system's cause when every sound file's rename was refused (the files
    // left where they were), or when the folder's flush after the rename failed.
    bool Recupera();

private:
    bool Integro(const QString& arquivo) const;
    // Why `arquivo` is not a whole database (a whole sentence); empty when it is.
    QString PorQueNaoEInteiro(const QString& arquivo) const;

    QString m_mdb;
    QString m_pak;
    QString m_bak;
    QString m_restaurado;
    QString m_conexao;
};

} // namespace zov::core
