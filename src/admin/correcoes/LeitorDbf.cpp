/*
 * Reads a dBASE III table into memory and hands out its field values, refusing bytes that do not
 * fit the declared layout. The constructor does all the file work: it checks the header and field
 * list, loads the memo file when a field needs it, and keeps the raw bytes of the records not
 * marked deleted. Values are decoded only when asked for, by Valor, Texto or Numero, which find
 * the column through IndiceExistente and cut its bytes with Bruto. A damaged structure ends in
 * Danificado, a bad value in an error built by Recusa.
 */
#include "admin/correcoes/LeitorDbf.h"

#include "core/base/Cp1252.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::admin {

namespace {

constexpr int kCabecalho = 32;
constexpr int kDescritor = 32;
constexpr char kFimDosCampos = 0x0D;
constexpr qint64 kBlocoMemo = 512;
constexpr char kFimDoMemorando = 0x1A;

// Little-endian, lowest byte first. Each byte passes through quint8 because a plain char may be
// signed, and one of 0x80 or more would otherwise spread its sign over the higher bytes. The
// caller makes sure that p + 3 lies inside b.
quint32 Le32(const QByteArray& b, int p) {
    return quint32(quint8(b[p])) | quint32(quint8(b[p + 1])) << 8 | quint32(quint8(b[p + 2])) << 16 |
           quint32(quint8(b[p + 3])) << 24;
}
quint16 Le16(const QByteArray& b, int p) {
    return quint16(quint8(b[p]) | quint8(b[p + 1]) << 8);
}

[[noreturn]] void Danificado(const QString& arquivo, const QString& motivo) {
    throw engine::DbError(engine::Erro::FormatoNaoReconhecido,
                          QStringLiteral("O arquivo %1 não é uma tabela dBASE III válida: %2")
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

// The five bytes Windows-1252 leaves without a character.
bool IndefinidoEm1252(quint8 b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

bool Controle(quint8 b) {
    return b < 0x20 || b == 0x7F;
}

// A byte's code as a message shows it: "07", "8D".
QString Hexa(quint8 b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

// A field type and size dBASE III can write: text up to 254 characters, numbers up to 19 digits
// with fewer decimals than digits, dates of 8, logicals of 1, memo pointers of 10.
QString TipoImpossivel(const LeitorDbf::Campo& c) {
    switch (c.tipo) {
    case 'C':
        return c.tamanho <= 254 ? QString() : QStringLiteral("um texto de %1 caracteres").arg(c.tamanho);
    case 'N':
        // Decimals also need a digit and the point before them, hence the 2: a size of 5 allows 3
        // decimals (1.234) but not 4.
        return c.tamanho <= 19 && (c.decimais == 0 || c.decimais <= c.tamanho - 2)
                   ? QString()
                   : QStringLiteral("um número de %1 dígitos com %2 decimais").arg(c.tamanho).arg(c.decimais);
    case 'D':
        return c.tamanho == 8 ? QString() : QStringLiteral("uma data de %1 caracteres").arg(c.tamanho);
    case 'L':
        return c.tamanho == 1 ? QString() : QStringLiteral("um lógico de %1 caracteres").arg(c.tamanho);
    case 'M':
        return c.tamanho == 10 ? QString() : QStringLiteral("um memorando de %1 caracteres").arg(c.tamanho);
    default:
        return c.tipo > ' ' && c.tipo < 0x7F ? QStringLiteral("do tipo '%1'").arg(QLatin1Char(c.tipo))
                                              : QStringLiteral("do tipo de código %1").arg(quint8(c.tipo));
    }
}

bool NomeDeCampoValido(const QByteArray& nome) {
    // The name's slot has 11 bytes, the last for a NUL, so a name that fills all 11 is refused
    // here.
    if (nome.isEmpty() || nome.size() > 10) return false;
    for (const char c : nome)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A decimal number as dBASE writes it: an optional sign, digits, at most one point.
bool NumeroDbase(const QByteArray& t) {
    qsizetype p = t.startsWith('-') || t.startsWith('+') ? 1 : 0;
    bool digito = false, ponto = false;
    for (; p < t.size(); ++p) {
        if (t[p] >= '0' && t[p] <= '9') digito = true;
        else if (t[p] == '.' && !ponto) ponto = true;
        else return false;
    }
    return digito;
}

// The file's bytes, read through a descriptor that cannot block: a pipe or a device named like a
// table is refused before anything is read from it.
class ArquivoComum {
public:
    explicit ArquivoComum(const QString& arquivo) : m_arquivo(arquivo) {
        m_fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            if (errno == ENOENT) throw engine::DbError(engine::Erro::ArquivoNaoEncontrado,
                                                       QStringLiteral("Arquivo não encontrado: ") + arquivo);
            Danificado(arquivo, engine::MotivoDoErrno(errno));
        }
        struct stat st {};
        // The check is made on the open descriptor, not on the path, so it concerns the very file
        // that will be read. A constructor that throws gets no destructor call, which is why the
        // descriptor is closed by hand.
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
            Danificado(arquivo, QStringLiteral("não é um arquivo comum (é uma pasta, um dispositivo ou uma fila)"));
        }
        m_tamanho = st.st_size;
    }
    ~ArquivoComum() {
        if (m_fd >= 0) ::close(m_fd);
    }
    ArquivoComum(const ArquivoComum&) = delete;
    ArquivoComum& operator=(const ArquivoComum&) = delete;

    qint64 Tamanho() const { return m_tamanho; }
    // Exactly n bytes from the current position; a file that ends before is damaged.
    QByteArray Le(qint64 n, const QString& falta) {
        QByteArray b(qsizetype(n), Qt::Uninitialized);
        qint64 lidos = 0;
        // read may return fewer bytes than asked, so the loop goes on until all n are in, and an
        // interrupted call is repeated. The buffer starts uninitialized but is returned only when
        // full; n = 0 gives an empty array without reading.
        while (lidos < n) {
            const ssize_t r = ::read(m_fd, b.data() + lidos, size_t(n - lidos));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) Danificado(m_arquivo, engine::MotivoDoErrno(errno));
            if (r == 0) Danificado(m_arquivo, falta);
            lidos += r;
        }
        return b;
    }

private:
    QString m_arquivo;
    int m_fd = -1;
    qint64 m_tamanho = 0;
};

// The memo file beside the table: same name, extension DBT in any case. Empty when there is none.
QString ArquivoDeMemorandos(const QString& arquivo) {
    const QFileInfo tabela(arquivo);
    const QString nome = tabela.completeBaseName() + QStringLiteral(".dbt");
    // The folder is searched rather than the name tried, because on a case-sensitive file system
    // CLIENTES.DBF may sit beside clientes.dbt. The first match in the listing wins.
    for (const QFileInfo& irmao : tabela.dir().entryInfoList(QDir::Files))
        if (irmao.fileName().compare(nome, Qt::CaseInsensitive) == 0) return irmao.filePath();
    return {};
}

// Why a file ends before the records its header declares, naming the first record it does not
// hold whole (as dBASE programs number them; the end mark may follow the last whole one).
QString RegistroQueFalta(qint64 bytesDosRegistros, int tamanho, quint32 declarados) {
    return QStringLiteral("o arquivo termina antes do fim do registro %1, mas o cabeçalho declara %2 registros "
                          "(arquivo cortado, ou cabeçalho que conta registros a mais)")
        .arg(bytesDosRegistros / tamanho + 1)
        .arg(declarados);
}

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

// Checks run from the outside in, because each step relies on the one before: the fixed header
// gives the lengths, the lengths bound the field list, and the field list gives the record layout.
// A failure throws, so a reader that exists has passed them all.
LeitorDbf::LeitorDbf(const QString& arquivo) : m_arquivo(arquivo) {
    ArquivoComum f(arquivo);
    const QString incompleto = QStringLiteral("o arquivo termina antes do último registro");
    if (f.Tamanho() < kCabecalho + 1) Danificado(arquivo, QStringLiteral("cabeçalho incompleto"));
    QByteArray b = f.Le(kCabecalho, incompleto);
    // 0x03, or 0x83 with a memo file: the two versions dBASE III writes.
    if (quint8(b[0]) != 0x03 && quint8(b[0]) != 0x83)
        Danificado(arquivo, QStringLiteral("versão %1, que não é a do dBASE III").arg(quint8(b[0])));
    const quint32 registros = Le32(b, 4);
    const int cabecalho = Le16(b, 8);
    const int tamanho = Le16(b, 10);
    const quint8 idioma = quint8(b[29]);
    m_ansi = idioma == 0x03 || idioma == 0x57;
    // The smallest header holds one descriptor and the end mark, 65 bytes, and the smallest record
    // the deletion mark and one byte. The lower bound on tamanho also keeps the divisions further
    // down from dividing by zero.
    if (cabecalho < kCabecalho + kDescritor + 1 || cabecalho > f.Tamanho() || tamanho < 2)
        Danificado(arquivo, QStringLiteral("cabeçalho inválido"));
    b += f.Le(cabecalho - kCabecalho, incompleto);
    int soma = 1; // the deletion mark
    int p = kCabecalho;
    // The condition leaves room for the end mark after each descriptor, so b[p] stays inside the
    // header. Two fields take p from 32 to 96, where the mark must stand, with cabecalho 97 or 98.
    for (; p + kDescritor < cabecalho && b[p] != kFimDosCampos; p += kDescritor) {
        const QByteArray nome = QByteArray(b.constData() + p, 11).split('\0').value(0);
        Campo c;
        c.nome = QString::fromLatin1(nome);
        c.tipo = b[p + 11];
        c.tamanho = quint8(b[p + 16]);
        c.decimais = quint8(b[p + 17]);
        if (!NomeDeCampoValido(nome) || c.tamanho == 0)
            Danificado(arquivo, QStringLiteral("campo %1 inválido").arg(m_campos.size() + 1));
        if (const QString impossivel = TipoImpossivel(c); !impossivel.isEmpty())
            Danificado(arquivo, QStringLiteral("o campo %1 é %2, o que uma tabela dBASE III não tem").arg(c.nome, impossivel));
        // Fields of 4, 10 and 8 bytes start at 1, 5 and 15 and make a record of 23 bytes, which
        // must equal the header's tamanho.
        m_posicoes << soma;
        soma += c.tamanho;
        m_campos << c;
    }
    // The list ends with its mark, and the records begin right after it (one filler byte allowed).
    if (m_campos.isEmpty() || p >= cabecalho || b[p] != kFimDosCampos || cabecalho > p + 2 || soma != tamanho)
        Danificado(arquivo, QStringLiteral("lista de campos inválida"));
    const bool temMemo = std::any_of(m_campos.begin(), m_campos.end(), [](const Campo& c) { return c.tipo == 'M'; });
    if (temMemo && quint8(b[0]) != 0x83)
        Danificado(arquivo, QStringLiteral("tem campos de memorando, mas o cabeçalho não diz que há um arquivo de memorandos"));
    if (temMemo) LeMemorandos();
    // The size the header declares bounds the read: nothing past the last record is read.
    const qint64 dados = qint64(registros) * tamanho;
    // The test precedes Le, so the buffer is never larger than the file, whatever count the header
    // declares.
    if (cabecalho + dados > f.Tamanho())
        Danificado(arquivo, RegistroQueFalta(f.Tamanho() - cabecalho, tamanho, registros));
    const QByteArray corpo = f.Le(dados, incompleto);
    // Past the counted records only the end mark belongs; whole records there are counted, unread.
    m_alemDaConta = (f.Tamanho() - cabecalho - dados) / tamanho;
    // Deleted records are skipped but still count in the numbering: if record 2 of 3 is deleted,
    // index 1 is the record numbered 3. m_registros and m_numeros grow together and share that
    // index.
    for (quint32 i = 0; i < registros; ++i) {
        const QByteArray r = corpo.mid(qsizetype(i) * tamanho, tamanho);
        if (r[0] == '*') continue;
        if (r[0] != ' ')
            Danificado(arquivo, QStringLiteral("o registro %1 não começa pela marca de exclusão (deslocado ou danificado)")
                                    .arg(i + 1));
        m_registros << r;
        m_numeros << qsizetype(i) + 1;
    }
}

QString LeitorDbf::NomeDoArquivo() const {
    return QFileInfo(m_arquivo).fileName();
}

// Finds a column by name, ignoring case, and remembers the answer, a miss (-1) included, under the
// name as asked.
int LeitorDbf::Indice(const QString& campo) const {
    const auto guardado = m_indices.constFind(campo);
    if (guardado != m_indices.constEnd()) return *guardado;
    int achado = -1;
    for (int i = 0; i < m_campos.size() && achado < 0; ++i)
        if (m_campos[i].nome.compare(campo, Qt::CaseInsensitive) == 0) achado = i;
    // Field names in the file have at most ten characters, so a longer name is tried again by its
    // first ten: Cod_Secretaria finds COD_SECRET. The shortened name cannot trigger another retry.
    if (achado < 0 && campo.size() > 10) achado = Indice(campo.left(10));
    m_indices.insert(campo, achado);
    return achado;
}

int LeitorDbf::IndiceExistente(const QString& campo) const {
    const int k = Indice(campo);
    if (k < 0)
        throw engine::DbError(engine::Erro::CampoNaoEncontrado,
                              QStringLiteral("O arquivo %1 não tem o campo %2.").arg(NomeDoArquivo(), campo));
    return k;
}

// i counts the records kept, not those in the file, and k must come from a successful lookup;
// neither is checked here.
QByteArray LeitorDbf::Bruto(qsizetype i, int k) const {
    return m_registros[i].mid(m_posicoes[k], m_campos[k].tamanho);
}

// Builds the error for the caller to throw. It decodes the value itself rather than through
// Decodifica, which would call back here for the very bytes being reported. A field the file lacks
// gives an empty value and the name as asked.
engine::DbError LeitorDbf::Recusa(int numeroErro, qsizetype i, const QString& campo, const QString& motivo) const {
    const int k = Indice(campo);
    QString valor;
    // The value as the file holds it, a byte without a character shown by its code ("<00>").
    for (const char c : k < 0 ? QByteArray() : Bruto(i, k).trimmed()) {
        const auto b = quint8(c);
        if (Controle(b) || (m_ansi && IndefinidoEm1252(b))) valor += u'<' + Hexa(b) + u'>';
        else if (b < 128) valor += QChar(b);
        else valor += m_ansi ? QChar(core::Cp1252::Caractere(b)) : QChar(kCp850[b - 128]);
    }
    return engine::DbError(numeroErro, QStringLiteral("Arquivo %1, registro %2, campo %3, valor \"%4\": %5.")
                                           .arg(NomeDoArquivo())
                                           .arg(NumeroNoArquivo(i))
                                           .arg(k < 0 ? campo : m_campos[k].nome, valor, motivo));
}

// Only the end is trimmed; leading blanks belong to the text. "AB" followed by blanks and NULs
// gives "AB", while a NUL between letters stays and is refused by Decodifica.
QString LeitorDbf::TextoC(qsizetype i, int k) const {
    QByteArray texto = Bruto(i, k);
    // Blanks and NUL bytes at the end are the field's filler, as some programs write it.
    while (texto.endsWith(' ') || texto.endsWith('\0')) texto.chop(1);
    return Decodifica(i, k, texto, false);
}

// Checks every byte before decoding, so a text is returned whole or not at all. quebras is true
// for memos, which may hold line breaks and tabs; in a character field those are refused.
QString LeitorDbf::Decodifica(qsizetype i, int k, const QByteArray& texto, bool quebras) const {
    for (const char c : texto) {
        const auto b = quint8(c);
        if (b == 0)
            throw Recusa(engine::Erro::FormatoNaoReconhecido, i, m_campos[k].nome,
                         QStringLiteral("o texto tem um byte nulo no meio (o que vem depois dele não seria visto)"));
        if (Controle(b) && !(quebras && (b == '\r' || b == '\n' || b == '\t')))
            throw Recusa(engine::Erro::FormatoNaoReconhecido, i, m_campos[k].nome,
                         QStringLiteral("o texto tem um caractere de controle (byte %1)").arg(Hexa(b)));
        if (m_ansi && IndefinidoEm1252(b))
            throw Recusa(engine::Erro::FormatoNaoReconhecido, i, m_campos[k].nome,
                         QStringLiteral("o byte %1 não é um caractere do código de página Windows-1252").arg(Hexa(b)));
    }
    return m_ansi ? core::Cp1252::Decodifica(texto) : DecodificaCp850(texto);
}

void LeitorDbf::LeMemorandos() {
    const QString caminho = ArquivoDeMemorandos(m_arquivo);
    if (caminho.isEmpty()) return; // refused only by a record that points into it
    ArquivoComum f(caminho);
    m_memos = f.Le(f.Tamanho(), QStringLiteral("o arquivo de memorandos mudou de tamanho durante a leitura"));
    // Tells an empty memo file from an absent one, as m_memos is empty in both cases.
    m_temMemos = true;
}

QString LeitorDbf::Memorando(qsizetype i, int k) const {
    const QByteArray ponteiro = Bruto(i, k).trimmed();
    const auto recusa = [&](const QString& motivo) {
        return Recusa(engine::Erro::FormatoNaoReconhecido, i, m_campos[k].nome, motivo);
    };
    if (!ponteiro.isEmpty() && (!NumeroDbase(ponteiro) || ponteiro.contains('.') || ponteiro.startsWith('-')))
        throw recusa(QStringLiteral("não é um número de bloco de memorando"));
    // A blank pointer, or block 0 (the memo file's header), is an empty memo.
    const qint64 bloco = ponteiro.toLongLong();
    // An empty string that is not null, so Valor gives an empty text here, where blank numbers,
    // dates and logicals give a null value.
    if (bloco == 0) return QStringLiteral("");
    const QString memos = QFileInfo(m_arquivo).completeBaseName() + QStringLiteral(".DBT");
    if (!m_temMemos)
        throw recusa(QStringLiteral("o memorando está no arquivo %1, que não está na pasta da tabela").arg(memos));
    // The last block may end the file before its 512 bytes (python3-dbf writes it so): a memo that
    // starts inside the file is read.
    const qint64 blocos = (m_memos.size() + kBlocoMemo - 1) / kBlocoMemo;
    // A memo file of 1300 bytes counts as 3 blocks, 0 to 2: block 2 starts at byte 1024 and is
    // accepted, block 3 is refused.
    if (bloco >= blocos)
        throw recusa(QStringLiteral("o bloco de memorando está além do fim do arquivo de memorandos (%1 blocos)").arg(blocos));
    // dBASE III ends the text with two 0x1A bytes; the first one ends it.
    const qsizetype inicio = qsizetype(bloco * kBlocoMemo);
    const qsizetype fim = m_memos.indexOf(kFimDoMemorando, inicio);
    if (fim < 0)
        throw recusa(QStringLiteral("o memorando não tem a marca de fim (bytes 1A) antes do fim do arquivo %1 "
                                    "(arquivo de memorandos cortado ou danificado)")
                         .arg(memos));
    return Decodifica(i, k, m_memos.mid(inicio, fim - inicio), true);
}

// Returns the digits as written, so nothing is rounded; a blank field gives a null string.
// Character fields are accepted too, for numbers kept as text.
QString LeitorDbf::Numero(qsizetype i, const QString& campo) const {
    const int k = IndiceExistente(campo);
    const Campo& c = m_campos[k];
    if (c.tipo != 'N' && c.tipo != 'C')
        throw Recusa(engine::Erro::ConversaoDeTipo, i, campo, QStringLiteral("o campo não é numérico"));
    const QByteArray t = Bruto(i, k).trimmed();
    if (t.isEmpty()) return {};
    if (!NumeroDbase(t)) throw Recusa(engine::Erro::FormatoNaoReconhecido, i, campo, QStringLiteral("não é um número"));
    return QString::fromLatin1(t);
}

// Gives the value in its natural type: double, date, bool or text. A blank number, date or logical
// gives a null QVariant.
QVariant LeitorDbf::Valor(qsizetype i, const QString& campo) const {
    const int k = IndiceExistente(campo);
    const Campo& c = m_campos[k];
    const QByteArray limpo = Bruto(i, k).trimmed();
    switch (c.tipo) {
    case 'N': {
        const QString numero = Numero(i, campo);
        if (numero.isEmpty()) return {};
        return numero.toDouble(); // at most 19 digits: always finite
    }
    case 'D': {
        if (limpo.isEmpty()) return {};
        const QDate d = QDate::fromString(QString::fromLatin1(limpo), QStringLiteral("yyyyMMdd"));
        if (limpo.size() != 8 || !d.isValid())
            throw Recusa(engine::Erro::FormatoNaoReconhecido, i, campo, QStringLiteral("não é uma data (AAAAMMDD)"));
        return d;
    }
    case 'L':
        // A question mark, like a blank, stands for not filled in and gives null rather than
        // false.
        if (limpo.isEmpty() || limpo == "?") return {};
        if (!QByteArrayView("TtYyFfNn").contains(limpo[0]))
            throw Recusa(engine::Erro::FormatoNaoReconhecido, i, campo, QStringLiteral("não é um valor lógico (T ou F)"));
        return QByteArrayView("TtYy").contains(limpo[0]);
    case 'M':
        return Memorando(i, k);
    default:
        return TextoC(i, k);
    }
}

// Gives the value as the file spells it: a number keeps its digits and a date its eight, 19991231,
// instead of a converted form. Dates and logicals still pass through Valor, so an invalid one is
// refused in the same way.
QVariant LeitorDbf::Texto(qsizetype i, const QString& campo) const {
    const int k = IndiceExistente(campo);
    switch (m_campos[k].tipo) {
    case 'C':
        return TextoC(i, k);
    case 'N':
        return Numero(i, campo);
    case 'D': {
        const QVariant data = Valor(i, campo); // refuses what is not a date
        return data.isNull() ? QString() : QString::fromLatin1(Bruto(i, k).trimmed());
    }
    case 'M':
        return Memorando(i, k);
    default: {
        // F gives false, which is not null, so it comes back as "F"; only a blank or "?" gives an
        // empty text.
        const QVariant logico = Valor(i, campo);
        return logico.isNull() ? QString() : QString::fromLatin1(Bruto(i, k).trimmed());
    }
    }
}

} // namespace zov::admin
