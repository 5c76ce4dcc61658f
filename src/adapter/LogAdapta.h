#pragma once

#include <QFile>
#include <QString>

#include <functional>

namespace zov::adapter {

// The run's error log beside the database ("<name>.LOG"): created at the first refused row or
// value (an old one is replaced), then one line per error in fixed columns: REG (6), ORIGEM (27),
// DESTINO (27), # ERRO (7), MENSAGEM (the rest); texts cut to their column; lines end in CR LF.
class LogAdapta {
public:
    // aoCriar is called before the file is created (the user is told where it goes).
    LogAdapta(QString caminho, std::function<void()> aoCriar);

    // Appends one error line; false when the file cannot be written.
    bool Registra(qint64 registro, const QString& origem, const QString& destino, int numero,
                  const QString& mensagem);
    // Some error was logged in this run.
    bool Criado() const { return m_criado; }
    const QString& Caminho() const { return m_caminho; }
    void Fecha() { m_arquivo.close(); }

private:
    bool Cria();

    QString m_caminho;
    std::function<void()> m_aoCriar;
    QFile m_arquivo;
    bool m_criado = false;
};

} // namespace zov::adapter
