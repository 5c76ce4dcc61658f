#include "admin/correcoes/LeitorDbf.h"

#include "core/base/Cp1252.h"
#include "engine/DbError.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace zov::admin {

namespace {

constexpr int kCabecalho = 32;
constexpr int kDescritor = 32;

quint32 Le32(const QByteArray& b, int p) {
    return quint32(quint8(b[p])) | quint32(quint8(b[p + 1])) << 8 | quint32(quint8(b[p + 2])) << 16 |
           quint32(quint8(b[p + 3])) << 24;
}
quint16 Le16(const QByteArray& b, int p) {
    return quint16(quint8(b[p]) | quint8(b[p + 1]) << 8);
}

[[noreturn]] void Danificado(const QString& arquivo, const QString& motivo) {
    throw engine::DbError(3343, QStringLiteral("O arquivo %1 não é uma tabela dBASE III válida: %2")
                                    .arg(QFileInfo(arquivo).fileName(), motivo));
}

// Code page 850, bytes 128 to 255.
constexpr char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8,
    0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF,
    0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2,
    0x25A0, 0x00A0};

} // namespace

QString LeitorDbf::DecodificaCp850(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = quint8(c);
        texto += b < 128 ? QChar(b) : QChar(kCp850[b - 128]);
    }
    return texto;
}

LeitorDbf::LeitorDbf(const QString& arquivo) : m_arquivo(arquivo) {
    QFile f(arquivo);
    if (!f.exists()) throw engine::DbError(3024, QStringLiteral("Arquivo não encontrado: ") + arquivo);
    if (!f.open(QIODevice::ReadOnly)) Danificado(arquivo, f.errorString());
    const QByteArray b = f.readAll();
    if (b.size() < kCabecalho + 1) Danificado(arquivo, QStringLiteral("cabeçalho incompleto"));
    const quint8 versao = quint8(b[0]) & 0x07;
    if (versao != 0x03) Danificado(arquivo, QStringLiteral("versão %1").arg(quint8(b[0])));
    const quint32 registros = Le32(b, 4);
    const int cabecalho = Le16(b, 8);
    const int tamanho = Le16(b, 10);
    const quint8 idioma = quint8(b[29]);
    m_ansi = idioma == 0x03 || idioma == 0x57;
    if (cabecalho < kCabecalho + 1 || cabecalho > b.size() || tamanho < 1)
        Danificado(arquivo, QStringLiteral("cabeçalho inválido"));
    int soma = 1; // the deletion mark
    for (int p = kCabecalho; p + kDescritor <= cabecalho && quint8(b[p]) != 0x0D; p += kDescritor) {
        Campo c;
        c.nome = QString::fromLatin1(b.mid(p, 11).constData()).trimmed();
        c.tipo = b[p + 11];
        c.tamanho = quint8(b[p + 16]);
        c.decimais = quint8(b[p + 17]);
        if (c.nome.isEmpty() || c.tamanho == 0) Danificado(arquivo, QStringLiteral("campo inválido"));
        m_posicoes << soma;
        soma += c.tamanho;
        m_campos << c;
    }
    if (m_campos.isEmpty() || soma != tamanho) Danificado(arquivo, QStringLiteral("lista de campos inválida"));
    if (qint64(cabecalho) + qint64(registros) * tamanho > b.size())
        Danificado(arquivo, QStringLiteral("o arquivo termina antes do último registro"));
    for (quint32 i = 0; i < registros; ++i) {
        const QByteArray r = b.mid(cabecalho + qsizetype(i) * tamanho, tamanho);
        if (r[0] == '*') continue;
        if (r[0] != ' ') Danificado(arquivo, QStringLiteral("registro %1 inválido").arg(i + 1));
        m_registros << r;
    }
}

int LeitorDbf::Indice(const QString& campo) const {
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nome.compare(campo, Qt::CaseInsensitive) == 0) return i;
    if (campo.size() > 10) return Indice(campo.left(10));
    return -1;
}

QVariant LeitorDbf::Valor(qsizetype i, const QString& campo) const {
    const int k = Indice(campo);
    if (k < 0)
        throw engine::DbError(3265, QStringLiteral("O arquivo %1 não tem o campo %2.")
                                        .arg(QFileInfo(m_arquivo).fileName(), campo));
    const Campo& c = m_campos[k];
    const QByteArray bruto = m_registros[i].mid(m_posicoes[k], c.tamanho);
    const QByteArray limpo = bruto.trimmed();
    switch (c.tipo) {
    case 'N':
    case 'F': {
        if (limpo.isEmpty()) return {};
        bool ok = false;
        const double v = limpo.toDouble(&ok);
        if (!ok) Danificado(m_arquivo, QStringLiteral("número inválido no campo %1").arg(c.nome));
        return v;
    }
    case 'D': {
        if (limpo.isEmpty()) return {};
        const QDate d = QDate::fromString(QString::fromLatin1(limpo), QStringLiteral("yyyyMMdd"));
        if (!d.isValid()) Danificado(m_arquivo, QStringLiteral("data inválida no campo %1").arg(c.nome));
        return d;
    }
    case 'L':
        if (limpo.isEmpty() || limpo == "?") return {};
        return QByteArrayView("TtYy").contains(limpo[0]);
    case 'M':
        return {};
    default: {
        QByteArray texto = bruto;
        while (texto.endsWith(' ') || texto.endsWith('\0')) texto.chop(1);
        return m_ansi ? core::Cp1252::Decodifica(texto) : DecodificaCp850(texto);
    }
    }
}

} // namespace zov::admin
