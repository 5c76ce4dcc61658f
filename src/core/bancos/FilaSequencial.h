#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace zov::core {

// The stations' turn at the sequence table, served in the order they asked: a lock file beside
// database 0 (its name with the extension "SEQ") holding two bytes that every station locks with
// Linux open-file-description locks, waiting in the kernel (no polling):
//  - byte 0, the door: taken before the turn is asked for and let go as soon as it is had;
//  - byte 1, the turn itself, held from Entra to Sai.
// A station that just had its turn must pass the door again, which the station waiting for the
// turn holds, so it cannot take the turn twice while others wait; the kernel wakes the waiters at
// the door in the order they came. The kernel drops the locks when a station dies.
class FilaSequencial {
public:
    // arquivoBanco: database 0's file. Nothing is opened yet.
    explicit FilaSequencial(const QString& arquivoBanco);
    ~FilaSequencial(); // Sai
    FilaSequencial(const FilaSequencial&) = delete;
    FilaSequencial& operator=(const FilaSequencial&) = delete;

    // Waits for the turn. While it waits, `continua` is asked every half second with the number of
    // the ask (1, 2, ...); false gives the wait up and the result is false. Window events are
    // processed meanwhile when the program has windows.
    // Throws engine::DbError 3043 when the lock file cannot be opened or locked.
    bool Entra(const std::function<bool(int pedido)>& continua);
    // Gives the turn to the next station. Nothing when the turn is not held.
    void Sai() noexcept;

    static QString ArquivoFila(const QString& arquivoBanco);

    // Seconds between two asks of `continua`.
    static constexpr double kIntervaloPedidos = 0.5;

private:
    struct Espera;
    QString m_arquivo;
    int m_fd = -1;
};

} // namespace zov::core
