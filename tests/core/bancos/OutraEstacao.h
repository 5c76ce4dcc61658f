#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zov::core::teste {

// A second station: the helper program bancos_estacao in a process of its own, on the same unit.
class OutraEstacao {
public:
    // Starts it with the arguments and waits for its "pronto". False when it did not get ready.
    bool inicia(const QString& pasta, const QStringList& argumentos);
    // Sends one line to its standard input.
    void envia(const QByteArray& linha);
    // Closes its input, waits for its end and returns the lines it wrote after "pronto".
    QStringList termina();
    ~OutraEstacao();

private:
    QProcess m_processo;
};

} // namespace zov::core::teste
