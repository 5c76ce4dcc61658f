#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zov::core {

// A copy of a database's data that might take its place: a file kept beside it (a compaction's
// "BAK" or "PAK", a restore's staged file, a name a restore kept) or one of the unit's backup
// archives (a zip file holding the database). Only one checked whole is offered; the others are
// named with the reason.
struct CopiaDoBanco {
    QString arquivo;
    QDateTime quando; // the file's time: the moment its data were taken
    bool backup = false;
    // Why it cannot take the database's place, a whole sentence (damaged, not a database, a backup of
    // another unit...); empty for a whole copy of this unit's data.
    QString motivo;

    bool inteira() const { return motivo.isEmpty(); }
};

// The unit's backup folder: the setting "Pasta do Backup" of the station's general section of the
// unit's settings file, else "ZOV Backup" in the user's home folder; never the program folder (the
// setting naming it is ignored).
QString PastaDosBackups();

// The files in `pasta` named as the backups name them ("VEICULO<three digits>_….dll"), with their
// times. Only their names are read: nothing is unpacked, so none of them is checked yet.
QList<CopiaDoBanco> ArquivosDeBackup(const QString& pasta);

// The backup archives of `pasta` (ArquivosDeBackup), each held to the check of the hook
// GanchosBancos::ConfereBackup: a whole zip whose database is whole and holds this unit's data, the
// unit's entity read from the first readable file of `daUnidade` (the unit's own files: the damaged
// database, its whole copies). Reads each archive whole: for a start that has already failed.
QList<CopiaDoBanco> BackupsConferidos(const QString& pasta, const QStringList& daUnidade);

// The files of the copies that are whole.
QStringList Inteiras(const QList<CopiaDoBanco>& copias);

// The words for database `arquivo`, which cannot be read: the whole copies of its data with their
// times, the most recent first, which one to put back and how, by hand (the program does not open
// without the database), and that what was posted after that copy has to be posted again; then the
// copies that cannot serve, the most recent first, each with why. `pastaBackup`: where the backups
// were looked for (empty for a database the backups do not hold). `reparoFalhou`: the repair was
// tried and did not recover the file.
QString AvisoBancoDanificado(const QString& arquivo, QList<CopiaDoBanco> copias, const QString& pastaBackup,
                             bool reparoFalhou);

// The same for database `arquivo`, missing while copies of its data lie beside it: the system makes
// no empty database in its place, and the copies are told as above.
QString AvisoBancoAusente(const QString& arquivo, QList<CopiaDoBanco> copias, const QString& pastaBackup);

} // namespace zov::core
