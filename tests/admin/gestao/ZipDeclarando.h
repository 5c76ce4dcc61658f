#pragma once

// A zip archive made by hand for the tests of hostile archives: its headers say what the test wants.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

// An archive of one deflated entry "VEICULO.MDB" holding `conteudo` whose headers (zip64) declare
// `declarado` bytes unpacked: what a small archive that unpacks into a huge file says of itself.
inline void GravaZipDeclarando(const QString& arquivo, const QByteArray& conteudo, quint64 declarado) {
    const QByteArray zlib = qCompress(conteudo, 9); // 4 bytes of length, the zlib header, ..., Adler-32
    const QByteArray deflate = zlib.mid(6, zlib.size() - 10);
    const QByteArray nome("VEICULO.MDB");
    QByteArray b;
    const auto u16 = [&b](quint16 v) { char x[2]; qToLittleEndian(v, x); b.append(x, 2); };
    const auto u32 = [&b](quint32 v) { char x[4]; qToLittleEndian(v, x); b.append(x, 4); };
    const auto u64 = [&b](quint64 v) { char x[8]; qToLittleEndian(v, x); b.append(x, 8); };
    const auto extra = [&] { u16(1); u16(16); u64(declarado); u64(quint64(deflate.size())); };
    u32(0x04034b50); u16(45); u16(0); u16(8); u16(0); u16(0x21); u32(0); u32(0xFFFFFFFF); u32(0xFFFFFFFF);
    u16(quint16(nome.size())); u16(20); b.append(nome); extra(); b.append(deflate);
    const quint32 central = quint32(b.size());
    u32(0x02014b50); u16(45); u16(45); u16(0); u16(8); u16(0); u16(0x21); u32(0); u32(0xFFFFFFFF); u32(0xFFFFFFFF);
    u16(quint16(nome.size())); u16(20); u16(0); u16(0); u16(0); u32(0); u32(0); b.append(nome); extra();
    const quint32 tamanhoCentral = quint32(b.size()) - central;
    u32(0x06054b50); u16(0); u16(0); u16(1); u16(1); u32(tamanhoCentral); u32(central); u16(0);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

