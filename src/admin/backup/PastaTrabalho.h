#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zov::admin {

// A hidden work folder "<pasta>/.zov-<tipo>-XXXXXX" (a backup's copy, a restore's unpacked
// archive, a new unit being made), removed when the object goes. A process killed half-way cannot
// remove its own, so each folder holds the file ".dono" naming its owner (the computer and the
// station, its boot, the process id and the process's start time), and making a folder of a kind first removes the
// ones of that kind left in the same place (Abandonada). The owner holds a lock on its ".dono" for
// as long as the object lives (the system drops it when the process ends, however it ends): a
// folder whose lock is held is in use, whatever its owner file says.
class PastaTrabalho {
public:
    // Removes the abandoned folders of the kind in `pasta`, then makes a new one. isValid() tells
    // whether it was made.
    PastaTrabalho(const QString& pasta, const QString& tipo);
    ~PastaTrabalho();
    PastaTrabalho(const PastaTrabalho&) = delete;
    PastaTrabalho& operator=(const PastaTrabalho&) = delete;

    bool isValid() const { return m_valida; }
    // Why the folder could not be made, in Portuguese (engine/motivo): "o disco ou a pasta só
    // permite leitura". Empty when it was made.
    QString motivo() const { return m_motivo; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& nome) const { return m_dir.filePath(nome); }

    // The folder is removed at the end unless setAutoRemove(false) (after it was renamed into place:
    // a new unit's folder, which keeps its owner file until the unit is whole).
    void setAutoRemove(bool remove) { m_dir.setAutoRemove(remove); }

    // Whether the folder holds an owner file (a work folder, or one renamed into place and not yet
    // finished), and the removal of that file once the folder is finished.
    static bool TemDono(const QString& caminho);
    static bool RemoveDono(const QString& caminho);

    // Whether a work folder is abandoned. Its owner's lock held: never. An owner file that tells of
    // the lock ("trava=1"): when the lock is free (its owner ended), and the file system answers
    // about locks. Else (an owner file without the lock, written where the file system had no locks,
    // or by an earlier version): its owner ran in this boot and is gone (no process of that id and
    // start time), or ran on this station (machine id and Estacao) in an earlier boot; else
    // (another computer's, or no owner file: stopped between its making and its owner file) when
    // nothing in it changed for a day, as no backup, restore or new unit runs that long.
    static bool Abandonada(const QString& caminho, const QDateTime& agora = QDateTime::currentDateTime());

    // Removes the abandoned "<pasta>/.zov-<tipo>-*" folders; the paths removed. One that cannot be
    // removed stays for the next time: it only takes room.
    static QStringList LimpaAbandonadas(const QString& pasta, const QString& tipo);

    // The prefix of the folders of a kind (".zov-<tipo>-").
    static QString Prefixo(const QString& tipo);
    // Whether the path is a work folder of any kind.
    static bool DeTrabalho(const QString& caminho);
    // The folder the user knows for a work folder, or a file in one: the folder holding the work
    // folder (on the same disk); any other path as it is.
    static QString Conhecida(const QString& caminho);

    // This computer as its owner files name it: the first id found in arquivosId (systemd's machine
    // id, else D-Bus's); where there is none (a container, a minimal installation) the host name and
    // the boot's id, which every Linux has. Then a folder of an earlier boot counts as another
    // computer's, removed after a day, never while its owner may still be working.
    static QString Maquina(const QStringList& arquivosId = ArquivosIdMaquina());
    // This station among computers that may share a machine id (installed from one disk image): its
    // host name and the hardware addresses of its network interfaces. Owner files name it too; a
    // folder of the same machine id under another station is another computer's, never removed
    // while its owner may be working.
    static QString Estacao();
    static const QStringList& ArquivosIdMaquina();

private:
    QStringList m_limpas;
    QTemporaryDir m_dir;
    int m_trava = -1; // ".dono" open with the owner's lock; closed before the folder is removed
    bool m_valida = false;
    QString m_motivo;
};

} // namespace zov::admin
