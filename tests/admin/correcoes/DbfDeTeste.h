#pragma once

// A dBASE III table built byte by byte, so that a test can make the damaged or hostile file it
// needs (a value no dBASE program would write, a header that does not add up) and change any byte.

#include <QByteArray>
#include <QList>

#include <cstring>

namespace zov::admin::teste {

struct CampoDbf {
    QByteArray nome;
    char tipo = 'C';
    int tamanho = 1;
    int decimais = 0;
};

struct RegistroDbf {
    QList<QByteArray> valores; // one per field; padded to the field's width
    bool apagado = false;
};

struct DbfDeTeste {
    QList<CampoDbf> campos;
    QList<RegistroDbf> registros;
    quint8 versao = 0x03;
    quint8 idioma = 0x00; // 0x57: Windows-1252

    int TamanhoDoCabecalho() const { return 32 + 32 * int(campos.size()) + 1; }
    int TamanhoDoRegistro() const {
        int soma = 1;
        for (const CampoDbf& c : campos) soma += c.tamanho;
        return soma;
    }

    // Header, field list, records and the end mark. A text value is filled with blanks on the
    // right, any other on the left, as dBASE writes them; a longer value is written whole (the
    // record then does not add up, which a test may want).
    QByteArray Bytes() const {
        QByteArray b(32, '\0');
        b[0] = char(versao);
        b[1] = 126, b[2] = 1, b[3] = 5; // last update 2026-01-05
        Poe32(b, 4, quint32(registros.size()));
        Poe16(b, 8, quint16(TamanhoDoCabecalho()));
        Poe16(b, 10, quint16(TamanhoDoRegistro()));
        b[29] = char(idioma);
        for (const CampoDbf& c : campos) {
            QByteArray d(32, '\0');
            std::memcpy(d.data(), c.nome.constData(), size_t(qMin<qsizetype>(c.nome.size(), 10)));
            d[11] = c.tipo;
            d[16] = char(c.tamanho);
            d[17] = char(c.decimais);
            b += d;
        }
        b += '\x0D';
        for (const RegistroDbf& r : registros) {
            b += r.apagado ? '*' : ' ';
            for (int k = 0; k < campos.size(); ++k) {
                const QByteArray v = r.valores.value(k);
                const QByteArray enchimento(qMax<qsizetype>(0, campos[k].tamanho - v.size()), ' ');
                b += campos[k].tipo == 'C' ? v + enchimento : enchimento + v;
            }
        }
        b += '\x1A';
        return b;
    }

    static void Poe16(QByteArray& b, int p, quint16 v) {
        b[p] = char(v & 0xFF);
        b[p + 1] = char(v >> 8);
    }
    static void Poe32(QByteArray& b, int p, quint32 v) {
        for (int i = 0; i < 4; ++i) b[p + i] = char((v >> (8 * i)) & 0xFF);
    }
};

} // namespace zov::admin::teste
