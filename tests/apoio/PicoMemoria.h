#pragma once

// The process's peak resident memory so far (VmHWM in /proc/self/status), MB; -1 when unreadable.
// A peak never comes down within a process: a benchmark comparing two workloads runs each in a
// process of its own (PicoEmProcessoProprio).

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace zov::teste {

inline double PicoMemoriaMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray linha = f.readLine(); !linha.isEmpty(); linha = f.readLine())
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Runs this benchmark again with `argumentos` and returns the words of the last line it printed
// (empty when it did not end well): the child prints its own figures, its peak among them.
inline QList<QByteArray> PicoEmProcessoProprio(const QStringList& argumentos) {
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), argumentos);
    if (!filho.waitForFinished(-1) || filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0)
        return {};
    const QList<QByteArray> linhas = filho.readAllStandardOutput().trimmed().split('\n');
    return linhas.isEmpty() ? QList<QByteArray>() : linhas.back().trimmed().split(' ');
}

} // namespace zov::teste
