#pragma once

#include <QString>

#include <functional>

namespace zov::adapter {

// The run's error log beside the database ("<name>.LOG"): created at the first refused row or
// value (an old one is replaced whole, by a file written beside it), then one line per error in
// fixed columns: REG (6), ORIGEM (27), DESTINO (27), # ERRO (7), MENSAGEM (the rest); texts cut to
// their column; lines end in CR LF.
//
// The lines are appended as the errors come, each written at once, so a run that stops half-way
// leaves the lines of the errors met so far; the log is put on the disk (engine::GravaNoDisco) once,
// when it is closed, not after every line (thousands of refused rows would each wait for the disk).
// The first failure, of a write or of that flush, is kept (Falha) for the run to tell.
class LogAdapta {
public:
    // aoCriar is called before the file is created (the user is told where it goes).
    LogAdapta(QString caminho, std::function<void()> aoCriar);
    ~LogAdapta();
    LogAdapta(const LogAdapta&) = delete;
    LogAdapta& operator=(const LogAdapta&) = delete;

    // Appends one error line; false when the file cannot be written.
    bool Registra(qint64 registro, const QString& origem, const QString& destino, int numero,
                  const QString& mensagem);
    // Some error was logged in this run.
    bool Criado() const { return m_criado; }
    const QString& Caminho() const { return m_caminho; }
    // Puts the log on the disk and closes it; false (Falha()) when it is not whole there.
    bool Fecha();
    // "Não foi possível gravar o arquivo "<log>": <cause>." once a write or the flush failed.
    const QString& Falha() const { return m_falha; }

private:
    bool Cria();
    bool Falhou(int erro);

    QString m_caminho;
    std::function<void()> m_aoCriar;
    QString m_falha;
    int m_fd = -1;
    bool m_criado = false;
};

} // namespace zov::adapter
