#pragma once

#include <QDateTime>
#include <QDir>
#include <QString>

// The program's own folders in the system's temporary folder, one per export run or e-mail, named
// "ZOV-saida-" and six random characters. Each run writes into its own, so two sessions, or two
// users of one machine, never write, overwrite or fail on each other's file. A folder handed to
// another program (the desktop's mail program reads the attachments when its user sends the
// message, at a time this program does not learn) stays, and the start of the program sweeps the
// ones older than a day, so that report files (names, CPFs, plates) do not stay for good.
namespace zov::core {

// The template for a QTemporaryDir of this kind, in pastaTemporaria.
QString ModeloPastaTemporaria(const QString& pastaTemporaria = QDir::tempPath());

// A new folder of this kind, kept when the caller is done (the sweep removes it); its path, or
// the empty text when it cannot be created.
QString NovaPastaTemporaria(const QString& pastaTemporaria = QDir::tempPath());

// A file named nome in a new folder of this kind (the file is not created); the empty text when
// the folder cannot be created, which the caller's write then reports.
QString ArquivoTemporario(const QString& nome, const QString& pastaTemporaria = QDir::tempPath());

// Removes, with their files, the folders of this kind in pastaTemporaria last changed more than a
// day before agora; a folder that cannot be removed (another user's) is left. Returns how many went.
int VarrePastasTemporarias(const QDateTime& agora = QDateTime::currentDateTime(),
                           const QString& pastaTemporaria = QDir::tempPath());

} // namespace zov::core
