/*
 * Turns texts, file names, dates and attachment bytes into the pieces a mail message is built
 * from, keeping no state between calls. Header values outside ASCII are cut into whole characters,
 * turned into the bytes of one charset and wrapped as encoded words; plain ones go out as they are
 * or quoted. Bodies have their line breaks made uniform before any line is dotted or wrapped.
 * Attachment bytes pass through the base64 or UU encoders, which work on groups of three bytes.
 */
#include "platform/mail/CodificacaoMime.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QUuid>

#include <algorithm>

#include <cmath>

namespace zov::platform::mail {

namespace {

constexpr int kMaxLinha = 998;              // RFC 5321: a line holds at most 998 characters
constexpr int kLimiteQ = 54;                // encoded text of one Q word
constexpr int kPedacoB = 42;                // source characters of one B word
constexpr int kGruposPorLinha = 19;         // 19 groups of 4 = 76 base64 characters
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const QString kQuebra = QStringLiteral("\r\n");

// Every line break (CR LF, CR, bare LF) as CR LF, so that nothing but CR LF reaches the wire.
QString NormalizaQuebras(const QString& texto)
{
    QString t = texto;
    // CR LF is folded to LF first; taken later, its CR and its LF would each become a break and
    // one line end would turn into two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), kQuebra);
    return t;
}

QString ComPontoDobrado(const QString& linha)
{
    return linha.startsWith(QLatin1Char('.')) ? QLatin1Char('.') + linha : linha;
}

// A line longer than 998 characters cut after its last space within each 998; every piece that
// starts a wire line gets its leading "." doubled like any other line.
QString QuebraLinhaLonga(QString resto)
{
    QString saida;
    while (resto.size() > kMaxLinha) {
        // The space stays at the end of its piece, so no character is lost; a stretch of 998
        // without a space is cut hard.
        const int espaco = resto.left(kMaxLinha).lastIndexOf(QLatin1Char(' '));
        const int corte = espaco >= 0 ? espaco + 1 : kMaxLinha;
        saida += resto.left(corte) + kQuebra;
        resto = ComPontoDobrado(resto.mid(corte));
    }
    return saida + resto;
}

QString Hex8(qint64 valor)
{
    return QString::number(valor, 16).toUpper().rightJustified(8, QLatin1Char('0')).right(8);
}

// In a display name (a phrase) RFC 2047 lets only letters, digits and "!*+-/" stand as they are:
// a quote or a comma there would end the name for the reader.
bool FicaNaFormaQ(uchar c, bool frase)
{
    if (frase)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '!' || c == '*'
               || c == '+' || c == '-' || c == '/';
    // Printable ASCII without "=", "?" and "_" (61, 63 and 95), which have a meaning of their own
    // inside a Q word. FormaQ writes the space as "_" before asking here.
    return (c >= 33 && c <= 60) || c == 62 || (c >= 64 && c <= 94) || (c >= 96 && c <= 126);
}

// A text cut into its characters, a surrogate pair kept whole, so that no encoded word splits a
// character's bytes.
QStringList Caracteres(const QString& texto)
{
    QStringList l;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype n = texto[i].isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        l << texto.mid(i, n);
        i += n - 1;
    }
    return l;
}

// The bytes of a text in the header's character set: ISO-8859-1 when every character fits it,
// else UTF-8.
QByteArray Bytes(const QString& texto, bool utf8)
{
    return utf8 ? texto.toUtf8() : texto.toLatin1();
}

QString Palavra(bool utf8, char forma, const QString& conteudo)
{
    return (utf8 ? QStringLiteral("=?UTF-8?") : QStringLiteral("=?ISO-8859-1?")) + QLatin1Char(forma)
           + QLatin1Char('?') + conteudo + QStringLiteral("?=");
}

// Works character by character: the bytes of each go to pendente, which is closed into a word only
// between characters. "Olá você" in ISO-8859-1 becomes one word with the text Ol=E1_voc=EA.
QString FormaQ(const QString& texto, bool utf8, bool frase)
{
    const QString separador = kQuebra + QLatin1Char('\t');
    const QStringList caracteres = Caracteres(texto);
    QString forma;
    QString pendente;
    for (qsizetype i = 0; i < caracteres.size(); ++i) {
        for (const char b : Bytes(caracteres[i], utf8)) {
            const auto c = static_cast<uchar>(b);
            if (c == ' ')
                pendente += QLatin1Char('_');
            else if (FicaNaFormaQ(c, frase))
                pendente += QLatin1Char(char(c));
            else
                pendente += QLatin1Char('=') + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        }
        if (pendente.size() >= kLimiteQ) {
            forma += Palavra(utf8, 'Q', pendente);
            pendente.clear();
            if (i + 1 < caracteres.size())
                forma += separador;
        }
    }
    // An empty last word only when nothing was written: two encoded words must not touch.
    if (!pendente.isEmpty() || forma.isEmpty())
        forma += Palavra(utf8, 'Q', pendente);
    return forma;
}

QString FormaB(const QString& texto, bool utf8)
{
    const QStringList caracteres = Caracteres(texto);
    QStringList palavras;
    for (qsizetype i = 0; i < caracteres.size(); i += kPedacoB)
        palavras << Palavra(utf8, 'B', QString::fromLatin1(Bytes(caracteres.mid(i, kPedacoB).join(QString()), utf8).toBase64()));
    return palavras.join(kQuebra + QLatin1Char('\t'));
}

bool CabeEmLatin1(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 256; });
}

bool EhAscii(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 127; });
}

// A quoted-string: backslash and double quote escaped.
QString EntreAspas(QString texto)
{
    // Backslashes go first: done second, this would double the ones just put before the quotes.
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    texto.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// valor must be 0 to 63. Zero would be a space, which is easily lost in mail, so it becomes a
// backtick; 1 gives "!" and 63 gives "_".
char CaractereUU(int valor)
{
    return valor == 0 ? '`' : char(valor + 32);
}

} // namespace

QString PreparaCorpo(const QString& texto, bool html)
{
    if (texto.isEmpty())
        return {};
    const QString normal = NormalizaQuebras(texto);
    const bool temQuebra = normal.contains(kQuebra);
    // The tag opens the following line and goes in before dots are doubled, since a dot behind it
    // no longer starts the line. The lines "a" and ".b" leave as "a" and "<br>.b" in HTML, but as
    // "a" and "..b" in plain text.
    QString comBr = normal;
    if (temQuebra && html)
        comBr.replace(kQuebra, kQuebra + QStringLiteral("<br>"));
    QStringList linhas = temQuebra ? comBr.split(kQuebra) : QStringList{comBr};
    for (QString& linha : linhas)
        linha = QuebraLinhaLonga(ComPontoDobrado(linha));
    return linhas.join(kQuebra);
}

bool TemOitoBits(const QString& texto)
{
    return std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() > 126; });
}

bool PrecisaUtf8(const QString& texto)
{
    return !CabeEmLatin1(texto);
}

QString CodificaCabecalho(const QString& texto, bool entreAspas)
{
    // RFC 2047 forbids an encoded word inside a quoted string, so entreAspas adds quotes only to
    // plain ASCII; further down it selects the stricter character set of the Q form.
    if (EhAscii(texto))
        return entreAspas ? EntreAspas(texto) : texto;
    // ISO-8859-1 while the text fits it; a character outside it ("€", "–", "Ł") takes the whole
    // text to UTF-8 rather than turning into "?".
    const bool utf8 = PrecisaUtf8(texto);
    // Q spends three characters on each escaped byte, B four on every three bytes, so both are
    // built and compared; a tie goes to B. "José" takes 23 characters in Q and 25 in B.
    const QString q = FormaQ(texto, utf8, entreAspas);
    const QString b = FormaB(texto, utf8);
    return q.size() < b.size() ? q : b;
}

QString ParametroName(const QString& nome)
{
    if (EhAscii(nome))
        return QStringLiteral("name=") + EntreAspas(nome);
    // Not in RFC 2231's form: the encoded word inside quotes is what most mail readers look for in
    // the Content-Type line.
    return QStringLiteral("name=\"") + FormaB(nome, true).replace(kQuebra + QLatin1Char('\t'), QStringLiteral(" "))
           + QLatin1Char('"');
}

QString ParametroFilename(const QString& nome)
{
    if (EhAscii(nome))
        return QStringLiteral("filename=") + EntreAspas(nome);
    // RFC 2231: charset, empty language, the UTF-8 bytes with everything but attribute characters
    // percent-encoded; a long value in numbered pieces.
    static const QByteArray livres = "!#$&+-.^_`|~";
    QString codificado;
    for (const char b : nome.toUtf8()) {
        const auto c = static_cast<uchar>(b);
        // Without the c < 128 test, QChar would take the byte C3 for the letter "Ã" and leave it
        // raw. "é" becomes %C3%A9 and a space %20.
        if ((c < 128 && QChar(c).isLetterOrNumber()) || livres.contains(char(c)))
            codificado += QLatin1Char(char(c));
        else
            codificado += QLatin1Char('%') + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    // The charset prefix belongs to the whole value, so it counts toward the 60 and stands in
    // piece 0 only.
    const QString valor = QStringLiteral("UTF-8''") + codificado;
    constexpr int kPedaco = 60;
    if (valor.size() <= kPedaco)
        return QStringLiteral("filename*=") + valor;
    QStringList pecas;
    for (qsizetype i = 0, n = 0; i < valor.size(); ++n) {
        qsizetype fim = std::min(valor.size(), i + kPedaco);
        // A "%XX" is never split between two pieces.
        const qsizetype pct = valor.lastIndexOf(QLatin1Char('%'), fim - 1);
        // A "%" in either of the last two places has digits beyond the cut, so the cut moves back
        // to it: with fim at 60, a "%" at 58 ends the piece there, while one at 57 fits whole. At
        // least 58 characters remain, so the loop advances.
        if (fim < valor.size() && pct >= i && pct > fim - 3)
            fim = pct;
        pecas << QStringLiteral("filename*%1*=").arg(n) + valor.mid(i, fim - i);
        i = fim;
    }
    return pecas.join(QStringLiteral(";") + kQuebra + QLatin1Char('\t'));
}

QString IdentificadorMensagem(const QString& remetente)
{
    const qsizetype arroba = remetente.lastIndexOf(QLatin1Char('@'));
    QString dominio = arroba >= 0 ? remetente.mid(arroba + 1).trimmed() : QString();
    if (dominio.isEmpty() || !EhAscii(dominio))
        dominio = QStringLiteral("zov.localdomain");
    return QLatin1Char('<') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.')
           + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('@') + dominio + QLatin1Char('>');
}

// Each call pads its own last group and ends its last line with CR LF. A file encoded in blocks
// therefore needs blocks of a multiple of 57 bytes, except the last, to get full lines and no
// padding midway.
QByteArray CodificaBase64Bloco(const QByteArray& bytes)
{
    QByteArray saida;
    saida.reserve(bytes.size() * 4 / 3 + bytes.size() / 57 * 2 + 8);
    int grupos = 0;
    for (int i = 0; i < bytes.size(); i += 3) {
        // The break is written before the next group, not after the nineteenth, so a block of
        // exactly 57 bytes ends with one CR LF instead of two.
        if (grupos == kGruposPorLinha) {
            saida += "\r\n";
            grupos = 0;
        }
        const int n = std::min<int>(3, bytes.size() - i);
        // Three bytes fill 24 bits, read back six at a time; absent bytes stay zero. "Man" gives
        // TWFu, "Ma" gives TWE= and "M" gives TQ==.
        quint32 v = quint32(uchar(bytes[i])) << 16;
        if (n > 1) v |= quint32(uchar(bytes[i + 1])) << 8;
        if (n > 2) v |= quint32(uchar(bytes[i + 2]));
        saida += kBase64[(v >> 18) & 63];
        saida += kBase64[(v >> 12) & 63];
        saida += n > 1 ? kBase64[(v >> 6) & 63] : '=';
        saida += n > 2 ? kBase64[v & 63] : '=';
        ++grupos;
    }
    if (!saida.isEmpty())
        saida += "\r\n";
    return saida;
}

QString CodificaBase64(const QString& texto)
{
    return texto.isEmpty() ? QString() : QString::fromLatin1(CodificaBase64Bloco(texto.toLatin1()));
}

QByteArray CodificaLinhaUU(const QByteArray& bytes)
{
    const int n = bytes.size();
    if (n >= 64)
        return {};
    QByteArray linha(1, CaractereUU(n));
    for (int i = 0; i < n; i += 3) {
        const int k = std::min(3, n - i);
        quint32 v = quint32(uchar(bytes[i])) << 16;
        if (k > 1) v |= quint32(uchar(bytes[i + 1])) << 8;
        if (k > 2) v |= quint32(uchar(bytes[i + 2]));
        linha += CaractereUU((v >> 18) & 63);
        linha += CaractereUU((v >> 12) & 63);
        if (k > 1) linha += CaractereUU((v >> 6) & 63);
        if (k > 2) linha += CaractereUU(v & 63);
        // A short group is filled with "=" to four characters: the single byte "A" gives "!00==",
        // where "!" is the length 1.
        if (k == 1) linha += "==";
        if (k == 2) linha += "=";
    }
    return linha;
}

// Line breaks are outside the alphabet too, so the CR LF that CodificaBase64 adds must be gone
// before its text can be decoded here.
QString DecodeBase64String(const QString& str2Decode)
{
    static const QString alfabeto = QString::fromLatin1(kBase64) + QLatin1Char('=');
    QByteArray bytes;
    for (int i = 0; i < str2Decode.size(); i += 4) {
        quint32 v = 0;
        int lidos = 0;
        for (; lidos < 4; ++lidos) {
            const int p = i + lidos;
            const int lugar = p < str2Decode.size() ? alfabeto.indexOf(str2Decode[p]) : 0;
            if (lugar < 0)
                return {};
            if (lugar == 64)
                break;
            v |= quint32(lugar) << (18 - 6 * lidos);
        }
        // The characters read before the padding carry one byte fewer than their number: TWE=
        // stops at three and keeps two, TQ== stops at two and keeps one.
        const int guarda = lidos == 4 ? 3 : std::max(0, lidos - 1);
        for (int b = 0; b < guarda; ++b)
            bytes += char((v >> (16 - 8 * b)) & 0xFF);
    }
    return QString::fromLatin1(bytes);
}

QString GetContentType(const QString& strFile, const QString& strDefault)
{
    static const QHash<QString, QString> tabela = {
        {"html", "text/html"},  {"htm", "text/html"},         {"txt", "text/plain"},
        {"csv", "text/csv"},    {"xml", "text/xml"},          {"pdf", "application/pdf"},
        {"doc", "application/msword"},                        {"rtf", "application/rtf"},
        {"xls", "application/vnd.ms-excel"},                  {"zip", "application/zip"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"odt", "application/vnd.oasis.opendocument.text"},
        {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
        {"tif", "image/tiff"},  {"tiff", "image/tiff"},       {"svg", "image/svg+xml"},
        {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},       {"gif", "image/gif"},
        {"bmp", "image/bmp"},   {"png", "image/png"},         {"wmf", "image/x-wmf"},
    };
    const int ponto = strFile.lastIndexOf(QLatin1Char('.'));
    if (ponto < 0)
        return strDefault;
    const QString extensao = strFile.mid(ponto + 1).toLower();
    if (const auto it = tabela.constFind(extensao); it != tabela.constEnd())
        return *it;
    // MatchExtension judges by the name alone and does not open the file. The database's default
    // type means that nothing matched, so strDefault is returned instead.
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(strFile, QMimeDatabase::MatchExtension);
    return tipo.isValid() && !tipo.isDefault() ? tipo.name() : strDefault;
}

QString FronteiraMime(const QDateTime& agora)
{
    // Day zero is 30 December 1899, and the time is counted in hundred-millionths of a day: noon
    // on 1 January 2000 gives 00008EAE.02FAF080. A millisecond is more than one such step, so
    // different milliseconds give different boundaries.
    const qint64 dia = QDate(1899, 12, 30).daysTo(agora.date());
    const double fracao = agora.time().msecsSinceStartOfDay() / 86400000.0;
    return QStringLiteral("----_=_NextPart_000_") + Hex8(dia) + QLatin1Char('.')
           + Hex8(std::llround(fracao * 1e8));
}

QString TextoFusoHorario(int minutosAtras)
{
    // Division drops toward zero, so the minutes can be taken apart from the absolute value: 210
    // gives -3 hours and 30 minutes, written -0330.
    const int horas = -minutosAtras / 60;
    QString texto = QString::number(std::abs(horas)).rightJustified(2, QLatin1Char('0'));
    if (horas < 0)
        texto.prepend(QLatin1Char('-'));
    texto += QString::number(std::abs(minutosAtras) % 60).rightJustified(2, QLatin1Char('0'));
    return texto.contains(QLatin1Char('-')) ? texto : QLatin1Char('+') + texto;
}

QString LinhaData(const QDateTime& agora)
{
    // The Date line wants English names whatever the user's language, so the locale is not asked.
    // Qt counts days (Monday first) and months from 1, hence the subtractions below; agora must
    // hold a valid date.
    static const char* const dias[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = agora.date();
    return QStringLiteral("%1, %2 %3 %4 %5 %6")
        .arg(QLatin1String(dias[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1String(meses[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(agora.time().toString(QStringLiteral("HH:mm:ss")))
        .arg(TextoFusoHorario(-agora.offsetFromUtc() / 60));
}

bool EmbuteImagensHTML(QString& corpo, const QStringList& nomesArquivos, QVector<bool>& embutidos)
{
    bool relacionado = false;
    embutidos.resize(nomesArquivos.size());
    for (int i = 0; i < nomesArquivos.size(); ++i) {
        const QString& nome = nomesArquivos[i];
        if (nome.isEmpty())
            continue;
        qsizetype busca = 0;
        for (;;) {
            const qsizetype a = corpo.indexOf(nome, busca, Qt::CaseInsensitive);
            if (a < 0)
                break;
            // Looks back from the name for the tag's start and for "=". If the first ">" after
            // that start comes before the name, the tag has already closed and the name is plain
            // text.
            const qsizetype s = corpo.lastIndexOf(QLatin1Char('<'), a);
            const qsizetype e = s >= 0 ? corpo.indexOf(QLatin1Char('>'), s) : -1;
            const qsizetype q = corpo.lastIndexOf(QLatin1Char('='), a);
            // Only a name standing inside a tag as an attribute value is a picture reference.
            if (s < 0 || e < 0 || a >= e || s >= a || q < s) {
                busca = a + nome.size();
                continue;
            }
            // A quote between "=" and the name starts the value; otherwise it starts right after
            // "=". What stands from there to the name, such as a folder, is dropped:
            // src="img/foto.jpg" becomes src="cid:foto.jpg".
            const qsizetype r = corpo.indexOf(QLatin1Char('"'), q);
            const qsizetype fimValor = (r >= 0 && r < a) ? r + 1 : q + 1;
            corpo = corpo.left(fimValor) + QStringLiteral("cid:") + nome + corpo.mid(a + nome.size());
            embutidos[i] = true;
            relacionado = true;
            // Resumes after the "cid:" and the name just written; from an earlier place the same
            // name would be found again without end.
            busca = fimValor + 4 + nome.size();
        }
    }
    return relacionado;
}

QString NormalizaContentBase(const QString& valor)
{
    if (valor.isEmpty())
        return valor;
    QString v = valor;
    // Slashes are turned first, so that a scheme typed with backslashes is recognised by the test
    // below and not added twice.
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!v.contains(QLatin1String("http://"), Qt::CaseInsensitive))
        v.prepend(QStringLiteral("http://"));
    if (!v.endsWith(QLatin1Char('/')))
        v += QLatin1Char('/');
    return v;
}

} // namespace zov::platform::mail
