#pragma once

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

// Bytes that compress to nothing, as a zipped backup's do; the same for the same semente.
inline QByteArray Aleatorios(qint64 bytes, quint32 semente) {
    QByteArray dados(bytes, Qt::Uninitialized);
    QRandomGenerator gerador(semente);
    gerador.fillRange(reinterpret_cast<quint32*>(dados.data()), static_cast<qsizetype>(bytes / 4));
    return dados;
}

inline bool Grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

inline QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
