#pragma once

#include <QString>

namespace zov::admin {

// The free space of a folder's disk, and the one refusal when a backup's work needs more than is
// free: asked before anything is written, so a restore or a fetch never fills the disk the other
// stations write their data to, and said the same way when the disk fills all the same.
class EspacoEmDisco {
public:
    // Bytes the user may still write in `pasta`; -1 when the system cannot say.
    static qint64 Livre(const QString& pasta);

    // Empty when `necessario` bytes are free in `pasta` (or the system cannot say); else FaltaEspaco.
    static QString Confere(const QString& pasta, quint64 necessario);

    // "Não há espaço livre suficiente no disco da pasta '…': são necessários 3,2 MB e há 1,0 MB
    // livres." `livre` is measured now when negative.
    static QString Falta(const QString& pasta, quint64 necessario, qint64 livre = -1);

    // Whether a message is the refusal Falta writes (a full disk, not a fault of what is read).
    static bool EhFalta(const QString& mensagem);

    // "1.234,5 MB".
    static QString Megabytes(quint64 bytes);
};

} // namespace zov::admin
