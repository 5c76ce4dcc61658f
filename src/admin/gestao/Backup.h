#pragma once

#include "admin/backup/EntidadeBackup.h"
#include "admin/backup/ServicosZip.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <stdexcept>

namespace zov::admin {

// The greeting of the exit backup for the time of day ("hh:mm:ss" compared as text); empty at
// exactly midnight.
QString SaudacaoDoHorario(const QTime& hora);

// The folder where the unit's backups are written: the setting "Pasta do Backup" of the station's
// general section of the unit's settings file, else "ZOV Backup" in the user's home folder. Never
// the program folder (the setting naming it is ignored).
QString PastaBackup();
// Keeps `pasta` as the unit's backup folder.
void DefinePastaBackup(const QString& pasta);

// A refusal or failure of a backup or restore, with its message for the user (Portuguese).
// `backupEmUso`: the restore's swap was made, so the backup's data are live under the database's
// name although a step failed (its message says so); false for every other failure.
class ErroBackup : public std::runtime_error {
public:
    explicit ErroBackup(const QString& mensagem, bool backupEmUso = false)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_backupEmUso(backupEmUso) {}
    const QString& mensagem() const { return m_mensagem; }
    bool backupEmUso() const { return m_backupEmUso; }

private:
    QString m_mensagem;
    bool m_backupEmUso;
};

// Backup and restore of a unit's main database as a zip archive holding "VEICULO.MDB".
class Backup {
public:
    // Writes `arquivoZip` from a consistent copy of the database taken inside one read transaction,
    // so other stations may go on writing meanwhile (each commit is either wholly in the copy or
    // not at all). The copy is made in a temporary folder beside the archive and removed after.
    // An archive of the same name is replaced only once the new one is complete. Throws ErroBackup.
    static void Gera(const QString& arquivoBanco, const QString& conexao, const QString& arquivoZip,
                     const ProgressoZip& progresso = {});

    // Replaces the database with the one in `arquivoZip`. In this order, stopping at the first
    // refusal with the live database untouched: the "VEICULO.MDB" at the archive's root is read
    // whole into a temporary folder beside the database (refused before anything is written when
    // its declared size exceeds the free space or its first bytes are not the header of a
    // database of that size; its checksum checked); it must open with the database's password and
    // pass SQLite's integrity check; its entity must be `entidade` (same municipality code, same
    // CNPJ when both have one); its structure must be the one the schema text builds
    // (ConfereBackup::Estrutura); no station (this process included) may have the database open.
    // Under the database's exclusive opening lock the database is then given the name returned
    // (it keeps the replaced data, which "X.BAK" holds only until the next compaction) and swapped:
    // the restored file becomes "X.RST" (TrocaCompactacao::Restaurado), the database "X.BAK",
    // "X.RST" the database. An opening after a stop or a failure half-way puts "X.BAK" back and
    // never takes "X.RST" for the database (nor for a compaction's "X.PAK"). A failed step puts the
    // database back under its name; "X.RST" is deleted only once it is, since until then its name
    // is what sends the next opening to "X.BAK". A kept name left by a restore that stopped before
    // its swap (the live file itself) is removed by the next restore. `etapa` hears each step as it
    // is done: "extraido" (the archive's database read and held to a backup's checks), "conferido"
    // (its entity checked), "trocando" (the name kept, the swap begins), "movido" (the restored file
    // is "X.RST"), "afastado" (the database is "X.BAK"), "trocado"; and "desfazendo" when a failed
    // step moves "X.BAK" back. Throws ErroBackup, whose message says what failed with the system's
    // cause (or the folder standing where a file of the swap goes) and which data are live.
    static QString Restaura(const QString& arquivoZip, const QString& arquivoBanco, const QString& conexao,
                            const EntidadeBackup& entidade, const ProgressoZip& progresso = {},
                            const std::function<void(const QString&)>& etapa = {});

    // Copies the database into the new file `destino` inside one read transaction (VACUUM INTO),
    // trying again a few times while other stations' commits keep the file busy. `pastaDoUsuario`
    // is the folder the user chose, holding `destino`'s hidden work folder: a full disk is told by
    // it, since only the copy is written there. Throws ErroBackup.
    static void CopiaConsistente(const QString& arquivoBanco, const QString& conexao, const QString& destino,
                                 const QString& pastaDoUsuario);

    // The name the replaced database keeps after a restore at `quando`.
    static QString NomeDoSubstituido(const QString& arquivoBanco, const QDateTime& quando);
};

} // namespace zov::admin
