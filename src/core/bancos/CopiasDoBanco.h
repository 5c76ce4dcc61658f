#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace zov::core {

// A whole copy of a database's data that can take its place: a file kept beside it (a compaction's
// "BAK" or "PAK", a name a restore kept) or one of the unit's backup archives (a zip file holding
// the database).
struct CopiaDoBanco {
    QString arquivo;
    QDateTime quando; // the file's time: the moment its data were taken
    bool backup = false;
};

// The unit's backup folder: the setting "Pasta do Backup" of the station's general section of the
// unit's settings file, else "ZOV Backup" in the user's home folder; never the program folder (the
// setting naming it is ignored).
QString PastaDosBackups();

// The backup archives in `pasta` named as the backups name them ("VEICULO<three digits>_….dll"),
// with their times. Only their names are read: nothing is unpacked.
QList<CopiaDoBanco> ArquivosDeBackup(const QString& pasta);

// The words for database `arquivo`, which cannot be read: every copy of its data with its time, the
// most recent first, which one to put back and how, by hand (the program does not open without the
// database), and that what was posted after that copy has to be posted again. `pastaBackup`: where
// the backups were looked for (empty for a database the backups do not hold). `reparoFalhou`: the
// repair was tried and did not recover the file.
QString AvisoBancoDanificado(const QString& arquivo, QList<CopiaDoBanco> copias, const QString& pastaBackup,
                             bool reparoFalhou);

} // namespace zov::core
