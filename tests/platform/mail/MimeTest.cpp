/*
 * Pins the exact text that the mail encoders produce and the addresses that the validator accepts.
 * The functions are called directly with fixed input, and most results are compared with literal
 * text, so a changed expectation here means that outgoing messages change as well. The tests share
 * no state and can run in any order.
 */
#include "platform/mail/CodificacaoMime.h"
#include "platform/mail/EnderecosEMail.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace zov::platform::mail;

namespace {

TEST(Mime, CorpoPreparado)
{
    EXPECT_EQ(PreparaCorpo(QString()), QString());
    // SMTP ends a message at a line holding a single dot, so a dot opening the text is doubled.
    // Later lines get "<br>" in front, which already keeps the lone "." of the second line from
    // standing first.
    EXPECT_EQ(PreparaCorpo(QStringLiteral(".a\r\n.\r\nb")), QStringLiteral("..a\r\n<br>.\r\n<br>b"));
    EXPECT_EQ(PreparaCorpo(QStringLiteral("a\nb")), QStringLiteral("a\r\n<br>b")); // a bare LF never reaches the wire
    const QString semEspaco(2000, QLatin1Char('x'));
    // SMTP allows 998 characters a line besides CRLF. With no space to break at, 2000 characters
    // are cut into 998 + 998 + 4.
    EXPECT_EQ(PreparaCorpo(semEspaco).split(QStringLiteral("\r\n")),
              (QStringList{QString(998, 'x'), QString(998, 'x'), QString(4, 'x')}));
    // 990 + 1 + 20 = 1011 characters are too many for one line. The break falls after the space,
    // which stays on the first line, so no text is lost.
    const QString comEspaco = QString(990, 'a') + QLatin1Char(' ') + QString(20, 'b');
    EXPECT_EQ(PreparaCorpo(comEspaco).split(QStringLiteral("\r\n")),
              (QStringList{QString(990, 'a') + QLatin1Char(' '), QString(20, 'b')}));
    EXPECT_TRUE(TemOitoBits(QStringLiteral("relatório")));
    EXPECT_FALSE(TemOitoBits(QStringLiteral("relatorio")));
}

TEST(Mime, CabecalhosCodificados)
{
    // The second argument asks for quotes, but only plain text gets them: mail readers don't
    // decode an encoded word inside quotes.
    EXPECT_EQ(CodificaCabecalho(QStringLiteral("Maria"), true), QStringLiteral("\"Maria\""));
    EXPECT_EQ(CodificaCabecalho(QStringLiteral("Maria"), false), QStringLiteral("Maria"));
    EXPECT_EQ(CodificaCabecalho(QStringLiteral("João"), true), QStringLiteral("=?ISO-8859-1?Q?Jo=E3o?="));
    const QString longo = CodificaCabecalho(QString(60, QChar(0xE9)), false);
    // 60 × "=E9": the shorter B form, 42 source characters a word.
    EXPECT_TRUE(longo.startsWith(QStringLiteral("=?ISO-8859-1?B?")));
    // 60 characters fill one word of 42 and one of 18, so there is a single fold.
    EXPECT_EQ(longo.split(QStringLiteral("\r\n\t")).size(), 2);
    const QString q = CodificaCabecalho(QStringLiteral("Relatório de manutenção dos veículos da Secretaria de Saúde"), false);
    // The bound adds up to 74, within the 75 characters RFC 2047 allows an encoded word; 15 is the
    // length of "=?ISO-8859-1?Q?" and the last 2 that of "?=".
    for (const QString& palavra : q.split(QStringLiteral("\r\n\t")))
        EXPECT_LE(palavra.size(), 15 + 54 + 3 + 2);
}

TEST(Mime, Codificadores)
{
    EXPECT_EQ(CodificaBase64Bloco(QByteArray(1, 'M')), QByteArray("TQ==\r\n"));
    // 57 bytes are 19 groups of three, which give 19 × 4 = 76 characters, plus CRLF.
    EXPECT_EQ(CodificaBase64Bloco(QByteArray(57, 'a')).size(), 76 + 2);
    // The 58th byte opens a second line; the third piece is the empty text after the last line
    // break.
    EXPECT_EQ(CodificaBase64Bloco(QByteArray(58, 'a')).split('\n').size(), 3);
    EXPECT_EQ(CodificaBase64(QStringLiteral("frota")), QStringLiteral("ZnJvdGE=\r\n"));
    // The first character holds the length, 1 + 32 = "!". "M" is 01001101: its first six bits, 19,
    // give "3" (19 + 32 = 51), the other two padded with zeros give 16, "0", and "==" fills the
    // group.
    EXPECT_EQ(CodificaLinhaUU(QByteArray(1, 'M')), QByteArray("!30=="));
    EXPECT_EQ(CodificaLinhaUU(QByteArray(45, 'a')).size(), 61);
    // A length character holds six bits, so 63 bytes is the most a line can declare; a longer
    // block gives an empty result.
    EXPECT_TRUE(CodificaLinhaUU(QByteArray(64, 'a')).isEmpty());
    EXPECT_EQ(DecodeBase64String(QStringLiteral("VXNlcm5hbWU6")), QStringLiteral("Username:"));
    EXPECT_EQ(DecodeBase64String(QStringLiteral("UGFzc3dvcmQ6")), QStringLiteral("Password:"));
    EXPECT_EQ(DecodeBase64String(QStringLiteral("TQ==")), QStringLiteral("M"));
    // One character outside the alphabet empties the whole result, with no partial text.
    EXPECT_EQ(DecodeBase64String(QStringLiteral("não*base64")), QString());
}

TEST(Mime, TiposFronteiraEData)
{
    // The second argument is the fallback: a known extension ignores it, while a missing or
    // unknown one returns it.
    EXPECT_EQ(GetContentType(QStringLiteral("a.pdf"), QStringLiteral("x")), QStringLiteral("application/pdf"));
    EXPECT_EQ(GetContentType(QStringLiteral("Rel.HTML"), QStringLiteral("x")), QStringLiteral("text/html"));
    EXPECT_EQ(GetContentType(QStringLiteral("semextensao"), QStringLiteral("application/octet-stream")),
              QStringLiteral("application/octet-stream"));
    EXPECT_EQ(GetContentType(QStringLiteral("a.zzqx"), QStringLiteral("application/octet-stream")),
              QStringLiteral("application/octet-stream"));
    EXPECT_EQ(FronteiraMime(QDateTime(QDate(2026, 12, 12), QTime(12, 0))),
              QStringLiteral("----_=_NextPart_000_0000B520.02FAF080"));
    // The minutes are what must be added to local time to reach UTC, so the sign turns round: 180
    // gives "-0300", and -330, five and a half hours ahead, gives "+0530".
    const std::pair<int, const char*> fusos[] = {{180, "-0300"}, {-60, "+0100"}, {-330, "+0530"}, {0, "+0000"}};
    for (const auto& [m, texto] : fusos)
        EXPECT_EQ(TextoFusoHorario(m), QLatin1String(texto));
    const QDateTime dt(QDate(2026, 12, 13), QTime(17, 40, 5), QTimeZone(-3 * 3600));
    EXPECT_EQ(LinhaData(dt), QStringLiteral("Sun, 13 Dec 2026 17:40:05 -0300"));
}

TEST(Mime, ImagensEmbutidasSoDentroDeAtributo)
{
    QString corpo = QStringLiteral("<p>Imagem 1.jpg</p><img src=\"C:\\Temp\\Imagem 1.jpg\" alt=x>");
    QVector<bool> embutidos;
    // The whole attribute value, folder included, becomes "cid:" and the name, while the same name
    // in the paragraph text stays. The flags follow the order of the names given, so outro.pdf
    // gets false.
    EXPECT_TRUE(EmbuteImagensHTML(corpo, {QStringLiteral("Imagem 1.jpg"), QStringLiteral("outro.pdf")}, embutidos));
    EXPECT_EQ(corpo, QStringLiteral("<p>Imagem 1.jpg</p><img src=\"cid:Imagem 1.jpg\" alt=x>"));
    EXPECT_EQ(embutidos, (QVector<bool>{true, false}));
    // The name is inside a tag but no "=" precedes it, so it isn't an attribute value and nothing
    // is embedded.
    QString semIgual = QStringLiteral("<b Imagem 1.jpg>");
    EXPECT_FALSE(EmbuteImagensHTML(semIgual, {QStringLiteral("Imagem 1.jpg")}, embutidos));
}

// The address table: any top-level domain of letters is accepted (new ones appear all the time);
// the forms that no server would take are refused.
TEST(Enderecos, TabelaDeFormasValidasEInvalidas)
{
    const std::pair<const char*, bool> casos[] = {
        {"joao@prefeitura.gov.br", true},
        {"maria@camara.info", true},
        {"teste@exemplo.test", true},
        {"frota@cidade.tech", true},
        {"a@empresa.co", true},
        {"a@sub-dominio.exemplo.museum", true},
        {"nome.sobrenome+frota@exemplo.com", true},
        {"o'neil@exemplo.org", true},
        {"a@xn--cmara-xqa.gov.br", true},
        {"a@exemplo.xn--p1ai", true},
        {"a@10.0.0.1", true},
        {"A@EXEMPLO.COM.BR", true},
        {"", false},
        {"joao", false},
        {"joao@", false},
        {"@prefeitura.gov.br", false},
        {"a@b@c.com", false},
        {"a@localhost", false},
        {"a@240.0.0.1", false},
        {"a@exemplo.c", false},
        {"a@exemplo.123", false},
        {"a@exemplo..com", false},
        {"a@.exemplo.com", false},
        {"a@exemplo.com.", false},
        {"a@-exemplo.com", false},
        {"a@exemplo-.com", false},
        {"a@exem plo.com", false},
        {"a@exemplo_1.com", false},
        {".a@exemplo.com", false},
        {"a.@exemplo.com", false},
        {"a..b@exemplo.com", false},
        {"jo ao@exemplo.com", false},
        {"joão@exemplo.com", false},
        {"a@câmara.gov.br", false},
        {"<a@exemplo.com>", false},
        {"a@exemplo.com;b@exemplo.com", false},
    };
    for (const auto& [endereco, valido] : casos)
        EXPECT_EQ(IsValidEmailAddress(QString::fromUtf8(endereco)), valido) << endereco;
    // These are the DNS and SMTP limits from both sides: a label of 63 characters passes and one
    // of 64 fails, and a local part of 65 exceeds the 64 allowed.
    const QString rotulo63(63, QLatin1Char('a'));
    EXPECT_TRUE(IsValidEmailAddress(QStringLiteral("a@") + rotulo63 + QStringLiteral(".com")));
    EXPECT_FALSE(IsValidEmailAddress(QStringLiteral("a@") + rotulo63 + QStringLiteral("a.com")));
    EXPECT_FALSE(IsValidEmailAddress(QString(65, QLatin1Char('a')) + QStringLiteral("@exemplo.com")));
    EXPECT_FALSE(EhEnderecoIP(QStringLiteral("1.2.3")));
    EXPECT_FALSE(EhEnderecoIP(QStringLiteral("1.2.3.4.5")));
    EXPECT_FALSE(EhEnderecoIP(QStringLiteral("1.2.3.256")));
    EXPECT_EQ(GetIPAddress(QStringLiteral("127.0.0.1")), QStringLiteral("127.0.0.1"));
}

// Header words: ISO-8859-1 while the text fits it, UTF-8 for the rest, never a "?" in its place;
// file names outside ASCII in RFC 2231 pieces that never split a "%XX".
TEST(Mime, TextosForaDoLatin1EmUtf8)
{
    EXPECT_EQ(CodificaCabecalho(QStringLiteral("€"), false), QStringLiteral("=?UTF-8?B?4oKs?="));
    EXPECT_TRUE(CodificaCabecalho(QStringLiteral("Relatório"), false).startsWith(QStringLiteral("=?ISO-8859-1?")));
    // The accent forces the encoded form, which takes no quotes, so the comma and the quotes are
    // escaped too. A bare comma would split the name into two addresses.
    EXPECT_EQ(CodificaCabecalho(QStringLiteral("Departamento de Obras, \"Sá\""), true),
              QStringLiteral("=?ISO-8859-1?Q?Departamento_de_Obras=2C_=22S=E1=22?="));
    EXPECT_EQ(CodificaCabecalho(QStringLiteral("Ana \"Bia\""), true), QStringLiteral("\"Ana \\\"Bia\\\"\""));
    EXPECT_EQ(ParametroFilename(QStringLiteral("Rel.pdf")), QStringLiteral("filename=\"Rel.pdf\""));
    EXPECT_EQ(ParametroFilename(QStringLiteral("Relação.pdf")), QStringLiteral("filename*=UTF-8''Rela%C3%A7%C3%A3o.pdf"));
    EXPECT_EQ(ParametroName(QStringLiteral("Relação.pdf")), QStringLiteral("name=\"=?UTF-8?B?UmVsYcOnw6NvLnBkZg==?=\""));
    // Each "ç" becomes the six characters "%C3%A7", 240 in all, which forces a split into several
    // pieces.
    const QString longo = ParametroFilename(QString(40, QChar(0xE7)) + QStringLiteral(".pdf"));
    const QStringList pecas = longo.split(QStringLiteral(";\r\n\t"));
    ASSERT_GT(pecas.size(), 2);
    QString junto;
    for (int i = 0; i < pecas.size(); ++i) {
        const QString inicio = QStringLiteral("filename*%1*=").arg(i);
        ASSERT_TRUE(pecas[i].startsWith(inicio)) << pecas[i].toStdString();
        junto += pecas[i].mid(inicio.size());
    }
    // Joined in order, the pieces must give back the full name, with the character set stated once
    // at the start and no escape cut in two.
    EXPECT_EQ(junto, QStringLiteral("UTF-8''") + QStringLiteral("%C3%A7").repeated(40) + QStringLiteral(".pdf"));
    EXPECT_TRUE(IdentificadorMensagem(QStringLiteral("frota@prefeitura.gov.br")).endsWith(QStringLiteral("@prefeitura.gov.br>")));
}

} // namespace
