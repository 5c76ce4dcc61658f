#pragma once

#include <QString>
#include <QStringList>

namespace zov::admin {

// At a start whose fleet database is damaged or missing (core::GanchosBancos::ConfereBackup): why the
// backup archive `arquivoZip` cannot take the database's place, a whole sentence; empty when it can.
// The archive's database is unpacked into a hidden work folder beside the unit's database and held to
// every check of a restore (ConfereBackup::Extrai: a zip whose entry matches its checksum, a whole
// database of this system with the unit's password, its structure and values); and its entity must
// be the unit's, read from the first file of `daUnidade` (the unit's own files) that gives one. When
// none does, any entity passes, and the box's words say to take only an archive of this unit.
QString ConfereBackupNoInicio(const QString& arquivoZip, const QStringList& daUnidade);

// Installs ConfereBackupNoInicio as the databases' hook: the program does it at its start.
void LigaConferenciaDosBackups();

} // namespace zov::admin
