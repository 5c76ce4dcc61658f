#pragma once

// The process's peak resident memory so far (VmHWM in /proc/self/status), MB; -1 when unreadable.
// A peak never comes down within a process: a benchmark comparing two workloads runs each in a
// process of its own (PicoEmProcessoProprio).

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <malloc.h>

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

// Brings the peak down to the memory the process holds now (Linux: "5" written to
// /proc/self/clear_refs), so that the next peak read measures what came after: a high mark left by
// an opening would otherwise hide what a later stage adds below it. False when not allowed.
inline bool ReiniciaPicoMemoria() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The bytes the C library's heap hands out now (every arena, and its mapped blocks), MB: what the
// program holds, not what the process keeps from the system, which a freed heap stays part of.
inline double HeapEmUsoMb() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024 * 1024);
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
