#pragma once

#include <QHash>
#include <QString>
#include <cstdint>

namespace zov::engine {

// The lock file beside a database ("VEICULO.MDB" -> "VEICULO.LDB"). Every open Database holds
// its own open file description of it and takes Linux open-file-description byte locks:
//  - byte 0: shared by every opener, exclusive for an exclusive opening or a compaction;
//  - one byte per record, at an offset derived from a 64-bit hash of (table, rowid), from Edit
//    to Update/CancelUpdate under pessimistic locking.
// The kernel drops the locks when the description closes, so a station that dies (even by
// SIGKILL) never leaves a record locked. Two Database objects in one process conflict like two
// stations do.
class ArquivoTravas {
public:
    // Opens (creating it when it can) the lock file of `arquivoBanco`. Throws DbError 3043 when
    // neither it can be opened nor, for a read-only opening, done without.
    ArquivoTravas(const QString& arquivoBanco, bool somenteLeitura);
    ~ArquivoTravas();
    ArquivoTravas(const ArquivoTravas&) = delete;
    ArquivoTravas& operator=(const ArquivoTravas&) = delete;

    static QString nomeDoArquivo(const QString& arquivoBanco);

    // Throws DbError 3196 when another holder opened the database exclusively.
    void abreCompartilhado();
    // Throws DbError 3356 when anybody else has the database open; 3043 naming the lock file and
    // the system's cause when this holder could not open it for writing (a folder in its place, a
    // file it may not write), as then no exclusive lock can be taken whoever has the database open.
    void abreExclusivo();

    // Takes the lock of one record; false when another holder has it. Counted per holder.
    bool travaRegistro(const QString& tabela, std::int64_t rowid);
    void liberaRegistro(const QString& tabela, std::int64_t rowid);
    // True when no other holder locks that record now.
    bool registroLivre(const QString& tabela, std::int64_t rowid) const;

private:
    void abre();
    bool trava(std::int64_t byte, short tipo);
    void reabreSeTrocado();
    static std::int64_t byteDoRegistro(const QString& tabela, std::int64_t rowid);

    QString caminho_;
    int fd_ = -1;
    bool gravavel_ = false;
    int erroGravacao_ = 0; // why the file could not be opened for writing (errno), 0 when it was
    QHash<std::int64_t, int> contagem_;
};

} // namespace zov::engine
