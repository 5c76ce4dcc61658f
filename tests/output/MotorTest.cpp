// The pieces of the output engine that need no database: the format language, the page list,
// the character page, the row layout, the GIF writer, the Word writer and the raw text printer.
#include "apoio/Espera.h"
#include "core/base/Costuras.h"
#include "core/base/Relogio.h"
#include "engine/Decimal.h"
#include "output/Costuras.h"
#include "output/ExportadorRelatorio.h"
#include "output/FontesRelatorio.h"
#include "output/Formato.h"
#include "output/FormatoItem.h"
#include "output/ImprimeTexto.h"
#include "output/LayoutLinhas.h"
#include "output/ListaPaginas.h"
#include "output/MemoFixo.h"
#include "output/PaginaCaracteres.h"
#include "output/SaidaRelatorio.h"
#include "output/SelecaoImpressora.h"
#include "output/frmPreview.h"
#include "platform/saida/DocumentoDocx.h"
#include "platform/saida/FilaImpressao.h"
#include "platform/saida/GravaGif.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <tuple>

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zov::output;
using zov::platform::GravaGif;

namespace {

int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};
void App() {
    // One application for the program, never destroyed: its input devices outlive main.
    if (!qApp) {
        new QGuiApplication(argc, argv);
        zov::platform::DefineFonteDaAplicacao();
    }
}

} // namespace

TEST(FormatoItem, PairsKeysAndCommands) {
    // An unknown key is reported (the tests fail on it, a debug build stops) and its pair skipped.
    QStringList desconhecidas;
    std::optional<FormatoItem> lido;
    {
        auto lista = costuras::ChaveDesconhecida.EmTeste([&](const QString& chave, const QString&) { desconhecidas << chave; });
        lido = FormatoItem::Le(QStringLiteral("f=Arial Narrow|w=700|L=17,5|JC=173.54|x=1|H=0|BOX=F14737632/20.1/271.42/173.54/4.23"));
    }
    const FormatoItem& f = *lido;
    EXPECT_EQ(desconhecidas, QStringList{QStringLiteral("X")}); // H, the character set, is a key
    ASSERT_TRUE(f.fonte.has_value());
    EXPECT_EQ(*f.fonte, QStringLiteral("Arial Narrow"));
    EXPECT_EQ(*f.peso, 700);
    EXPECT_DOUBLE_EQ(f.limite, 17.5);
    EXPECT_DOUBLE_EQ(f.centro, 174); // whole mm
    ASSERT_TRUE(f.caixa.has_value());
    EXPECT_EQ(f.caixa->fundo->rgb() & 0xFFFFFF, qRgb(0xE0, 0xE0, 0xE0) & 0xFFFFFF);
    EXPECT_DOUBLE_EQ(f.caixa->altura, 4.23);
    const FormatoItem c = FormatoItem::Le(QStringLiteral("S=9|EXPORTA=PAGINA/NRPG=2|B=True"));
    EXPECT_EQ(*c.comando, QStringLiteral("PAGINA/NRPG=2|B=True"));
    EXPECT_FALSE(c.negrito.has_value()); // pairs after EXPORTA belong to the command
    const FormatoItem l = FormatoItem::Le(QStringLiteral("LIN=B255/1.05/22.88/194.7/22.88"));
    EXPECT_EQ(l.linha->cor, QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(l.linha->x2, 194.7);
}

// Formats built in code write the keys the format language reads, in one fixed order.
TEST(FormatoItem, TypedFormatsWriteTheTextTheyMean) {
    struct Caso {
        Formato formato;
        const char* texto;
    } casos[] = {
        {Formato().Peso(700).Limite(192).Centro(191.79), "W=700|L=192|JC=191.79"},
        {Formato().Direita().Limite(12), "L=12|JD"},
        {Formato().Linha(1.05, 22.88, 194.7, 22.88), "LIN=B0/1.05/22.88/194.7/22.88"},
        {Formato().Fonte(QStringLiteral("Arial Narrow")).Peso(700).Limite(174).Centro(173.54).Caixa(20.1, 271.42, 173.54, 4.23, 14737632),
         "F=Arial Narrow|W=700|L=174|JC=173.54|BOX=F14737632/20.1/271.42/173.54/4.23"},
        {Formato().Tamanho(15).Negrito(), "S=15|B=True"},
        {Formato().Figura(QString(), 35.97, 21.69), "FIG=/35.97/21.69"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.formato.Texto(), QString::fromUtf8(c.texto));
        const FormatoItem lido = FormatoItem::Le(c.formato);
        EXPECT_EQ(lido.direita, c.formato.Texto().contains(QStringLiteral("JD")));
    }
}

namespace {

// Every field of two formats, numbers to the bit.
void ComparaFormatos(const FormatoItem& a, const FormatoItem& b, const QString& texto) {
    SCOPED_TRACE(texto.toStdString());
    EXPECT_EQ(a.fonte, b.fonte);
    EXPECT_EQ(a.tamanho, b.tamanho);
    EXPECT_EQ(a.peso, b.peso);
    EXPECT_EQ(a.negrito, b.negrito);
    EXPECT_EQ(a.italico, b.italico);
    EXPECT_EQ(a.sublinhado, b.sublinhado);
    EXPECT_EQ(a.riscado, b.riscado);
    EXPECT_EQ(a.cor, b.cor);
    EXPECT_EQ(a.limite, b.limite);
    EXPECT_EQ(a.direita, b.direita);
    EXPECT_EQ(a.centro, b.centro);
    EXPECT_EQ(a.justifica, b.justifica);
    ASSERT_EQ(a.caixa.has_value(), b.caixa.has_value());
    if (a.caixa) {
        EXPECT_EQ(a.caixa->borda, b.caixa->borda);
        EXPECT_EQ(a.caixa->fundo, b.caixa->fundo);
        EXPECT_EQ(a.caixa->larguraBorda, b.caixa->larguraBorda);
        EXPECT_EQ(std::tuple(a.caixa->x, a.caixa->y, a.caixa->largura, a.caixa->altura),
                  std::tuple(b.caixa->x, b.caixa->y, b.caixa->largura, b.caixa->altura));
    }
    ASSERT_EQ(a.linha.has_value(), b.linha.has_value());
    if (a.linha) {
        EXPECT_EQ(a.linha->cor, b.linha->cor);
        EXPECT_EQ(std::tuple(a.linha->x1, a.linha->y1, a.linha->x2, a.linha->y2),
                  std::tuple(b.linha->x1, b.linha->y1, b.linha->x2, b.linha->y2));
    }
    ASSERT_EQ(a.figura.has_value(), b.figura.has_value());
    if (a.figura) {
        EXPECT_EQ(a.figura->arquivo, b.figura->arquivo);
        EXPECT_EQ(std::pair(a.figura->largura, a.figura->altura), std::pair(b.figura->largura, b.figura->altura));
    }
    EXPECT_FALSE(a.comando.has_value());
}

} // namespace

// A format built in code is read without its text exactly as its text is read: numbers as the text
// writes them (ten significant digits, an exponent, a value that is no number), whole mm where the
// key takes them, colours, boxes, lines and pictures.
TEST(FormatoItem, TypedFormatReadWithoutItsTextAsItsTextIsRead) {
    const double semNumero = std::numeric_limits<double>::quiet_NaN();
    const Formato casos[] = {
        Formato(),
        Formato().Peso(700).Limite(192).Centro(191.79),
        Formato().Direita().Limite(250 - 7.67).Justifica(12.5),
        Formato().Centro(0.5).Limite(0),
        Formato().Fonte(QStringLiteral("Arial Narrow")).Tamanho(8.25).Italico().Sublinhado(false).Riscado().Cor(0x00FF8040),
        Formato().Negrito(false).Tamanho(1.0 / 3),
        Formato().Linha(1.05, 29 + 3.43 * 7, 194.7, 29 + 3.43 * 7, 255),
        Formato().Linha(-0.0, 1e-7, 12345678901.5, 2.0 / 3),
        Formato().Caixa(20.1, 271.42, 173.54, 4.23, 14737632),
        Formato().Caixa(0.1 + 0.2, 1, 2, 3, std::nullopt, 0x0000FF, 3),
        Formato().Limite(semNumero).Caixa(1, 2, semNumero, 4),
        Formato().Tamanho(1e-5).Centro(1e12),
        Formato().Figura(QStringLiteral("/tmp/logo.png"), 35.97, 21.69),
        Formato().Figura(QString(), 0, 0).Peso(400),
    };
    for (const Formato& f : casos)
        ComparaFormatos(f.Item(), FormatoItem::Le(f.Texto()), f.Texto());
}

TEST(FormatoItem, TruthTable) {
    const std::pair<const char*, bool> casos[] = {{"True", true}, {"true", false}, {"1", true}, {"-1", true},
                                                  {"0", false}, {"", false}, {"x", false}};
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(VerdadeFormato(QString::fromLatin1(texto)), esperado) << texto;
}

TEST(ListaPaginas, Syntax) {
    const std::pair<const char*, QList<int>> casos[] = {
        {"1,3;5-7", {1, 3, 5, 6, 7}}, {"9-7,2", {9, 8, 7, 2}}, {"2,2", {2, 2}}, {"x", {0}}, {"", {}}};
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(LeListaPaginas(QString::fromLatin1(texto)), esperado) << texto;
}

TEST(PaginaCaracteres, TypesClampsAndCuts) {
    PaginaCaracteres p;
    p.Define(3, 10);
    p.Escreve(0, 0, QStringLiteral("ABC"));
    p.Escreve(4, 1, QStringLiteral("fora"));
    p.Escreve(3, 2, QStringLiteral("fim"));
    EXPECT_EQ(p.LinhasAparadas(), (QStringList{QStringLiteral("ABC"), QString(), QStringLiteral(" fim")}));
}

// A text that would run past the row's end (a total, a date at the right margin) is printed whole:
// the texts before it move left into the blanks between them, one blank kept in each gap; with no
// room left, what does not fit is cut.
TEST(PaginaCaracteres, ATextAtTheRightMarginMovesLeftToBePrintedWhole) {
    const struct {
        const char* antes; // typed first at column 1
        int coluna;
        const char* texto;
        const char* linha;
    } casos[] = {
        {"Total >>>", 14, "3.085.577,785", "Total >>>   3.085.577,785"},   // 25 wide: into the gap
        {"Total >>>", 11, "3.085.577,785", "Total >>> 3.085.577,785"},     // fits: stays
        {"   RELATORIO       EMISSAO:", 29, "15/12/2026", "   RELATORIO  EMISSAO: 15/12/2026"}, // the label moves too
        {"Total Geral >>>", 17, "3.085.577,785", "Total Geral >>> 3.085.577"}, // no room: cut
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        PaginaCaracteres p;
        p.Define(2, QString::fromUtf8(c.linha).size() > 25 ? 33 : 25);
        if (*c.antes) p.Escreve(1, 1, QString::fromUtf8(c.antes));
        p.Escreve(1, c.coluna, QString::fromUtf8(c.texto));
        EXPECT_EQ(p.LinhasAparadas().value(0), QString::fromUtf8(c.linha));
    }
}

// Courier's characters are wider than the graphic page's, so a text may reach the column of the
// item typed after it on the row. Instead of being typed over (a conservation state lost under
// "Cadastro:") or touched ("BOMCadastro", a year glued to its label), the earlier text moves left
// into the blanks before it, so that a total keeps its column; without them the later text moves
// right past it, one blank between. The same text typed again at its place stays.
TEST(PaginaCaracteres, ATextNeverTypesOverAnotherOne) {
    const struct {
        const char* nome;
        std::vector<std::pair<int, const char*>> textos; // column, text, in the order typed
        const char* linha;
        int largura = 60;
    } casos[] = {
        {"a label after a longer value", {{1, "Secretaria: OBRAS  Conservacao: REGULAR"}, {36, "Cadastro:"}, {46, "01/02/26"}},
         "Secretaria: OBRAS Conservacao: REGULAR Cadastro: 01/02/26"}, // the wide gap gives one column
        {"a value over a label's end", {{1, "Contrato de Abastecimento:"}, {22, "021/2026"}},
         "Contrato de Abastecimento: 021/2026"},
        {"beside, not over: stays", {{1, "KM:"}, {5, "12.345"}}, "KM: 12.345"},
        {"touching: a blank put between", {{1, "Ano Fabrica"}, {12, "2018"}, {17, "Cor:"}, {21, "PRETA"}},
         "Ano Fabrica 2018 Cor: PRETA"},
        // With blanks before it the label moves left, and the total keeps the column of the
        // figures above it.
        {"a total under its label keeps its column", {{10, "Totais >>>"}, {19, "61.234,56"}}, "       Totais >>> 61.234,56"},
        {"a label touching its total", {{5, "Total"}, {10, "1.209,39"}}, "   Total 1.209,39"},
        {"the same text again at its place", {{3, "TOTAL"}, {3, "TOTAL"}}, "  TOTAL"},
        {"moved past the row's end: the texts before close up",
         {{1, "A      B"}, {10, "LONGO TEXTO NA LINHA"}, {29, "FIM DA LINHA"}}, "A B LONGO TEXTO NA LINHA FIM DA LI", 34},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PaginaCaracteres p;
        p.Define(2, c.largura);
        for (const auto& [coluna, texto] : c.textos)
            p.Escreve(1, coluna, QString::fromUtf8(texto));
        EXPECT_EQ(p.LinhasAparadas().value(0).toStdString(), c.linha);
    }
}

// A file's rows may grow (the text export): nothing is cut there. A row that cannot hold its parts
// even with its blanks closed up keeps its descriptions at their columns and grows; a figure typed
// right before a label keeps a blank from it. A printer's row (text print) cannot grow and still
// cuts at its end.
TEST(PaginaCaracteres, NothingIsCutWhereTheRowMayGrow) {
    const struct {
        const char* nome;
        std::vector<std::pair<int, const char*>> textos; // column, text, in the order typed
        const char* linha;
        bool alargavel = true;
        int largura = 25;
    } casos[] = {
        {"a total past the end, no blank left: the row grows", {{1, "Total Geral >>>"}, {17, "3.085.577,785"}},
         "Total Geral >>> 3.085.577,785"},
        {"a printer's row cannot grow", {{1, "Total Geral >>>"}, {17, "3.085.577,785"}}, "Total Geral >>> 3.085.577",
         false},
        {"a description past the end", {{1, "VEICULO:"}, {10, "VOLKSWAGEN CONSTELLATION 24.280"}},
         "VEICULO: VOLKSWAGEN CONSTELLATION 24.280"},
        {"a figure right before a label typed first", {{12, "Total R$:"}, {2, "199999,998"}}, "199999,998 Total R$:"},
        {"a figure right before a figure typed first", {{12, "5.549,02"}, {2, "199999,998"}}, "199999,998 5.549,02"},
        // The columns of a month's figures, each wider in Courier than its column: the description
        // keeps its gap, every figure is whole, the row grows to the last one.
        {"a row of figures wider than the page",
         {{1, "VEICULO UM"}, {14, "ABC1234"}, {20, "2.023,085"}, {27, "1.234,567"}, {34, "9.876,543"}},
         "VEICULO UM   ABC1234 2.023,085 1.234,567 9.876,543", true, 40},
        {"the same row where it fits closes up its blanks",
         {{1, "VEICULO UM"}, {14, "ABC1234"}, {20, "2.023,085"}, {27, "1.234,567"}, {34, "9.876,543"}},
         "VEICULO UM ABC1234 2.023,085 1.234,567 9.876,543", true, 49},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PaginaCaracteres p;
        p.Define(2, c.largura, c.alargavel);
        for (const auto& [coluna, texto] : c.textos)
            p.Escreve(1, coluna, QString::fromUtf8(texto));
        EXPECT_EQ(p.LinhasAparadas().value(0).toStdString(), c.linha);
    }
}

// A rule falls on a row of the character page that may hold text: where it would cross a text the
// text stays whole and the rule is left out, whichever was typed first; beside a text it stays.
TEST(PaginaCaracteres, RulesNeverCrossText) {
    struct Regua {
        int coluna, n;
    };
    const struct {
        const char* nome;
        std::vector<Regua> antes;  // rules typed before the text
        std::vector<Regua> depois; // and after it
        const char* linha;
    } casos[] = {
        {"rule first, then a text on it", {{1, 20}}, {}, "   TITULO"},
        {"text first, then a rule across it", {}, {{1, 20}}, "   TITULO"},
        {"a rule beside the text", {{12, 6}}, {}, "   TITULO  ______"},
        {"one rule crossed, the others beside", {{1, 5}, {12, 6}}, {{15, 4}}, "   TITULO  _______"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PaginaCaracteres p;
        p.Define(2, 20);
        for (const Regua& r : c.antes)
            p.EscreveRegua(1, r.coluna, r.n);
        p.Escreve(1, 4, QStringLiteral("TITULO"));
        for (const Regua& r : c.depois)
            p.EscreveRegua(1, r.coluna, r.n);
        p.EscreveRegua(2, 1, 30); // a row of its own keeps its rule, cut at the row's end
        EXPECT_EQ(p.LinhasAparadas(), (QStringList{QString::fromLatin1(c.linha), QString(20, u'_')}));
    }
}

TEST(Mascaras, NumbersCutDatesAndNames) {
    EXPECT_EQ(FormataPorMascara(2, QStringLiteral("9999")), QStringLiteral("2"));
    EXPECT_EQ(FormataPorMascara(1234567.899, QStringLiteral("999.999.999,99")), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FormataPorMascara(QDate(2026, 3, 7), QStringLiteral("99/99/9999")), QStringLiteral("07/03/2026"));
    EXPECT_EQ(ArquivoDaPagina(QStringLiteral("/tmp/a.b/Relatorio.jpg"), 3), QStringLiteral("/tmp/a.b/Relatorio3.jpg"));
    EXPECT_EQ(ArquivoDaPagina(QStringLiteral("/tmp/a.b/Relatorio"), 2), QStringLiteral("/tmp/a.b/Relatorio2"));
    EXPECT_EQ(CodificaHtml(QStringLiteral("a <b> & \"ç\"")), QStringLiteral("a&nbsp;&lt;b&gt;&nbsp;&amp;&nbsp;&quot;&#231;&quot;"));
    EXPECT_EQ(CorHtml(CorBgr(0x00FF8000)), QStringLiteral("#0080FF"));
    EXPECT_EQ(ImpressoraPadraoDe(QStringLiteral("Matricial,winspool,LPT1:")), QStringLiteral("Matricial em LPT1:"));
    EXPECT_EQ(ImpressoraPadraoDe(QStringLiteral("Laser,winspool,USB001")), QStringLiteral("Laser"));
    EXPECT_EQ(ImpressoraPadraoDe(QString()), QString());
}

// A number is cut to its mask's places as the exact decimal it stands for: each value here has a
// binary neighbour just below it, which a cut of the double would print one unit low.
TEST(Mascaras, NumbersCutFromTheExactDecimal) {
    const struct {
        double valor;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {4196494.6, "999.999.999,99", "4.196.494,60"},
        {1247370.38, "999.999.999,99", "1.247.370,38"},
        {0.29, "999.999.999,99", "0,29"},
        {1.005, "99999,999", "1,005"},
        {0.001, "99999,999", "0,001"},
        {20123.457, "99.999,999", "20.123,457"},
        {99999999.999, "99.999.999,999", "99.999.999,999"},
        {99999999.999, "99999999,99", "99999999,99"},
        {-1247370.38, "999.999.999,99", "-1.247.370,38"},
        {-0.005, "9,99", "0,00"},
        {2.5, "9999", "2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const QString mascara = QString::fromLatin1(c.mascara);
        EXPECT_EQ(FormataPorMascara(c.valor, mascara), QString::fromLatin1(c.esperado));
        // The decimal type gives the same text as the double it stands for.
        EXPECT_EQ(FormataPorMascara(QVariant::fromValue(zov::Decimal::fromDouble(c.valor)), mascara),
                  QString::fromLatin1(c.esperado));
    }
}

// The common masks are written digit by digit: every value under every mask gives, to the
// character, the text of the general analysis of the mask (dates out of the years 1 to 9999,
// places beyond the decimal type's and numbers beyond its range go that way themselves).
TEST(Mascaras, CommonMasksWriteTheGeneralPathsText) {
    const char* const mascaras[] = {"99/99/9999", "99/99/99", "9999", "999.999,99", "999.999.999,99", "9,99",
                                    "99999,999", "99.999,9999", "9,99999", "99:99", ""};
    const QVariant valores[] = {
        QDate(2026, 3, 7), QDate(1, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-5, 6, 7),
        QDate(), QVariant(QMetaType::fromType<QDate>()), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), QDateTime(),
        0, 7, -7, qint64(922337203685477), 0.0, -0.005, 0.005, 0.125, 0.5, -0.5, 1.005, 2.5, -2.5, 999.99995,
        1234567.895, -1234567.895, 4196494.6, 1e15, 1e20, -1e20, QVariant(QMetaType::fromType<double>()),
        QVariant::fromValue(zov::Decimal::fromDouble(-12.3456)), QVariant::fromValue(zov::Decimal::fromDouble(0.0005)),
        QVariant::fromValue(zov::Decimal::fromRaw(std::numeric_limits<std::int64_t>::max())),
        QVariant::fromValue(zov::Decimal::fromRaw(std::numeric_limits<std::int64_t>::min())), QVariant(), true,
        QStringLiteral(""), QStringLiteral("12,5")};
    for (const char* m : mascaras) {
        const QString mascara = QString::fromLatin1(m);
        for (const QVariant& v : valores)
            EXPECT_EQ(FormataPorMascara(v, mascara), FormataPorMascaraGeral(v, mascara))
                << "máscara " << m << " valor " << v.toString().toStdString() << " (" << v.typeName() << ")";
    }
    // The texts themselves, for a date and a number under the reports' masks.
    EXPECT_EQ(FormataPorMascara(QDate(7, 1, 2), QStringLiteral("99/99/9999")), QStringLiteral("02/01/0007"));
    EXPECT_EQ(FormataPorMascara(QDate(2026, 3, 7), QStringLiteral("99/99/99")), QStringLiteral("07/03/26"));
    EXPECT_EQ(FormataPorMascara(-1234567.895, QStringLiteral("999.999.999,99")), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(FormataPorMascara(QVariant::fromValue(zov::Decimal::fromDouble(-0.5)), QStringLiteral("9999")), QStringLiteral("0"));
}

// A code kept as digits is printed through its mask, as its entry field shows it.
TEST(Mascaras, TextThroughItsMask) {
    const struct {
        const char* valor;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {"12345678901", "999.999.999-99", "123.456.789-01"},
        {"11222333000181", "99.999.999/9999-99", "11.222.333/0001-81"},
        {"4399887766", "(99)9999-9999", "(43)9988-7766"},
        {"ABC", "", "ABC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(FormataPorMascara(QString::fromLatin1(c.valor), QString::fromLatin1(c.mascara)),
                  QString::fromLatin1(c.esperado));
    }
}

// A row of a large font covering two extra rows moves the rows after it up by two, never above
// the row before them.
TEST(LayoutLinhas, RowsCloseUpAfterATallRow) {
    const auto item = [](int linha, double altura) {
        ItemColetado i;
        i.texto = QString::number(linha);
        i.linha = linha;
        i.alturaMm = altura;
        return i;
    };
    const std::vector<ItemColetado> itens = {item(1, 3), item(2, 12), item(4, 3), item(5, 3), item(9, 3)};
    QList<int> linhas;
    for (const auto& [linha, daLinha] : LayoutLinhas::LinhasFechadas(itens, 3.5))
        linhas << linha;
    // 12 mm over 3.5 mm rows: 3 rows, 2 extra. Row 4 cannot go above row 2.
    EXPECT_EQ(linhas, (QList<int>{1, 2, 2, 3, 7}));
}

TEST(LayoutLinhas, StableLeftToRightAndTables) {
    App();
    std::vector<ItemColetado> itens;
    const auto item = [&](const char* t, int linha, double x, int borda = 0) {
        ItemColetado i;
        i.texto = QString::fromLatin1(t);
        i.linha = linha;
        i.xMm = x;
        i.larguraMm = 10;
        i.borda = borda;
        i.ordem = int(itens.size());
        i.fonte.setFamily(QStringLiteral("Liberation Sans"));
        i.fonte.setPointSizeF(8.25);
        itens.push_back(i);
    };
    item("direita", 1, 100);
    item("esquerda", 1, 10);
    item("mesmo-1", 2, 50);
    item("mesmo-2", 2, 50);
    item("borda", 5, 10, 1);
    std::vector<ItemColetado> ordenados = itens;
    LayoutLinhas::OrdenaTabela(ordenados);
    QStringList textos;
    for (const auto& i : ordenados)
        textos << i.texto;
    EXPECT_EQ(textos, (QStringList{"esquerda", "direita", "mesmo-1", "mesmo-2", "borda"}));
    const QString html = LayoutLinhas::TabelasHtml(itens, 96 / 25.4, 12, 60);
    EXPECT_EQ(html.count(QStringLiteral("<table ")), 2); // rows 1-4 share a table, the border starts another
    EXPECT_EQ(html.count(QStringLiteral("colspan=")), 2); // rows 3 and 4 are spacer rows
    EXPECT_TRUE(html.endsWith(QStringLiteral("<br>\r\n<hr>\r\n")));
    EXPECT_EQ(html, LayoutLinhas::TabelasHtml(itens, 96 / 25.4, 12, 60)); // same page, same file
}

TEST(MemoFixo, WrapsAsAnEditBoxOfTheSameWidth) {
    App();
    MemoFixo m;
    m.DefineFonte(QFont(QStringLiteral("Liberation Mono"), 8));
    m.DefineLargura(1500); // 100 px: about 15 characters of Courier New 8
    m.DefineTexto(QStringLiteral("primeira segunda terceira quarta   \r\n\r\n"));
    EXPECT_EQ(m.Texto(), QStringLiteral("primeira segunda terceira quarta"));
    EXPECT_GE(m.ContaLinhasMemo(), 1);
    QString junto;
    for (int i = 0; i <= m.ContaLinhasMemo(); ++i)
        junto += m.ExtraiLinhaMemo(i) + u' ';
    EXPECT_EQ(junto.simplified(), m.Texto());
}

// Widths around the 253-string table: the row that just fills the table, one more, and more.
TEST(GravaGif, RandomPicturesDecodePixelEqual) {
    App();
    QRandomGenerator gerador(4242);
    for (int largura : {1, 2, 252, 253, 254, 255, 256, 257, 300, 511, 512, 800}) {
        for (bool oitoBits : {true, false}) {
            const int altura = 13;
            QImage imagem;
            if (oitoBits) {
                imagem = QImage(largura, altura, QImage::Format_Indexed8);
                QVector<QRgb> cores;
                for (int i = 0; i < 256; ++i)
                    cores << qRgb(gerador.bounded(256), gerador.bounded(256), i);
                imagem.setColorTable(cores);
                for (int y = 0; y < altura; ++y)
                    for (int x = 0; x < largura; ++x)
                        imagem.setPixel(x, y, uint(y % 3 == 0 ? gerador.bounded(3) : gerador.bounded(256)));
            } else {
                imagem = QImage(largura, altura, QImage::Format_RGB32);
                for (int y = 0; y < altura; ++y)
                    for (int x = 0; x < largura; ++x)
                        imagem.setPixel(x, y, GravaGif::PaletaFixa()[gerador.bounded(125)]);
            }
            QByteArray dados = GravaGif::Codifica(imagem, {});
            QBuffer b(&dados);
            QImageReader leitor(&b, "gif");
            const QImage lida = leitor.read().convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(lida.isNull()) << largura << " " << leitor.errorString().toStdString();
            ASSERT_EQ(lida.size(), imagem.size());
            const QImage esperada = imagem.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < altura; ++y)
                for (int x = 0; x < largura; ++x)
                    ASSERT_EQ(lida.pixel(x, y), esperada.pixel(x, y)) << largura << " " << x << "," << y;
        }
    }
}

TEST(GravaGif, BytesOfHeaderCodesAndCancel) {
    QImage branco(800, 1, QImage::Format_RGB32);
    branco.fill(Qt::white);
    GravaGif::Opcoes opcoes;
    opcoes.transparente = true;
    const QByteArray d = GravaGif::Codifica(branco, opcoes);
    EXPECT_TRUE(d.startsWith("GIF89a"));
    EXPECT_EQ(GravaGif::IndiceFixo(qRgb(255, 255, 255)), 124);
    const int gce = 13 + 256 * 3;
    EXPECT_EQ(d.mid(gce, 4), QByteArray("\x21\xF9\x04\x09", 4));
    EXPECT_EQ(uchar(d[gce + 6]), 124); // white is the transparent index
    // 800 equal pixels: clear + 40 codes + end = 42 codes of 9 bits = 48 bytes (rounded up).
    const int dadosLzw = gce + 8 + 10 + 1;
    EXPECT_EQ(uchar(d[dadosLzw]), 48);
    EXPECT_EQ(d.right(2), QByteArray("\x00\x3B", 2));
    EXPECT_TRUE(GravaGif::Codifica(branco, {}).startsWith("GIF87a"));

    QImage alta(20, 1000, QImage::Format_RGB32);
    alta.fill(Qt::black);
    GravaGif::Opcoes cancela;
    int chamadas = 0;
    cancela.progresso = [&](int feitas, int) {
        ++chamadas;
        return feitas < 10;
    };
    bool cancelado = false;
    const QByteArray parcial = GravaGif::Codifica(alta, cancela, &cancelado);
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(parcial.right(2), QByteArray("\x00\x3B", 2));
    QTemporaryDir pasta;
    EXPECT_FALSE(GravaGif::SaveGIF(alta, pasta.filePath(QStringLiteral("nao/existe.gif")), {}));
}

TEST(DocumentoDocx, ReadBackByADocxReader) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("rel.docx"));
    zov::platform::DocumentoDocx doc;
    doc.DefinePagina(210, 297, false);
    zov::platform::EstiloDocx e;
    e.negrito = true;
    doc.Paragrafo({130}, e);
    doc.Tab(e);
    doc.Texto(QStringLiteral("RELAÇÃO <1> & \"2\""), e);
    doc.QuebraPagina();
    doc.Texto(QStringLiteral("segunda página"), {});
    QString erro;
    ASSERT_TRUE(doc.Grava(arquivo, &erro)) << erro.toStdString();
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import docx,sys\nd=docx.Document(sys.argv[1])\n"
                             "print('|'.join(p.text.replace(chr(10), '') for p in d.paragraphs))\n"
                             "print(d.paragraphs[0].runs[1].bold, round(d.paragraphs[0].paragraph_format.tab_stops[0].position.mm))\n"
                             "print(round(d.sections[0].page_width.mm), d.sections[0].left_margin)"),
              arquivo});
    ASSERT_TRUE(py.waitForFinished(zov::teste::kGuardaMs));
    const QStringList saida = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(saida.size(), 3) << py.readAllStandardError().toStdString();
    EXPECT_EQ(saida[0], QStringLiteral("\tRELAÇÃO <1> & \"2\"||segunda página"));
    EXPECT_EQ(saida[1], QStringLiteral("True 130"));
    EXPECT_EQ(saida[2], QStringLiteral("210 0"));
    EXPECT_FALSE(doc.Grava(pasta.filePath(QStringLiteral("nao/existe.docx")), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

// The raw queue replaced by a file: the bytes that reach the printer.
TEST(ImprimeTexto, ResetAccentsAndJobs) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("fila.prn"));
    {
        ImprimeTexto t(zov::platform::FilaArquivo(arquivo), QStringLiteral("Matricial"), QStringLiteral("ZOV"));
        t.setMaxLinhas(72);
        t.Imprime(QStringLiteral("São 2ï\r\n"));
        t.Imprime(QStringLiteral("x"));
        t.EndDoc();
        t.Imprime(QStringList{QStringLiteral("A2"), QString(QChar(27)) + u'0'});
        t.EndDoc();
        int linha = -1, coluna = 200;
        t.Say(linha, coluna, QStringLiteral("oi"));
        EXPECT_EQ(linha, 0);
        EXPECT_EQ(coluna, 0);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray reset = QByteArray("\x1B@\x1B" "2\x1B" "C", 6) + char(72) + QByteArray("\x12\x1Bk\x01\x1Bx\x00\x1BP", 9);
    QByteArray esperado = reset + QByteArray("Sa\b~o 2\xEF\r\n", 10) + "x";
    QByteArray segundo = reset;
    segundo.replace(QByteArray("\x1B" "2", 2), QByteArray("\x1B" "0", 2));
    esperado += segundo + "A2" + QByteArray("\x1B" "0", 2);
    EXPECT_EQ(f.readAll().toHex(' '), esperado.toHex(' '));

    ImprimeTexto vazio(zov::platform::FilaArquivo(pasta.filePath(QStringLiteral("v.prn"))), QStringLiteral("x"), {});
    EXPECT_EQ(vazio.MontaInfo(), QString(QChar(12)));
    vazio.ResetCode = QStringLiteral("RESET");
    EXPECT_EQ(ImprimeTexto::ConverteAcentos(QStringLiteral("ÇÜñ")), QStringLiteral("C\b,U\b\"n\b~"));
}

TEST(ImprimeTexto, RefusedWriteIsReported) {
    class FilaCurta : public zov::platform::FilaImpressao {
    public:
        bool Abre(const QString&) override { return true; }
        bool IniciaTarefa(const QString&) override { return true; }
        qint64 Escreve(const QByteArray& d) override { return d.size() - 1; }
        bool TerminaTarefa() override { return true; }
        void CancelaTarefa() override {}
        QString Erro() const override { return {}; }
    };
    ImprimeTexto t(std::make_unique<FilaCurta>(), QStringLiteral("x"), {});
    try {
        t.Imprime(QStringLiteral("abc"));
        FAIL();
    } catch (const ErroImpressao& e) {
        EXPECT_EQ(e.numero(), ImprimeTexto::kErroImprimir);
        EXPECT_EQ(e.descricao(), QStringLiteral("Erro ao imprimir dados..."));
    }
    class FilaAusente : public FilaCurta {
    public:
        bool Abre(const QString&) override { return false; }
    };
    EXPECT_THROW(ImprimeTexto(std::make_unique<FilaAusente>(), QStringLiteral("Nada"), {}), ErroImpressao);
}

// ImprimeItem on a picture surface: what each option does to the placed text.
TEST(ImprimeItem, LimitAlignmentAndRestore) {
    App();
    SuperficieImagem pic(Papel{200, 100, 1, 9});
    SaidaRelatorio s(pic, Exporta::Nenhum, false);
    const QFont antes = pic.fonte;
    const double h = s.ImprimeItem(QStringLiteral("TEXTO LONGO DEMAIS PARA CABER"), 10, 10, QStringLiteral("L=10|S=20|B=True"));
    EXPECT_GT(h, 0);
    EXPECT_EQ(pic.fonte, antes); // font restored
    EXPECT_EQ(s.ImprimeItem(QVariant(), 10, 10, QStringLiteral("S=20")), 0.0);
    // A boolean, a line and the searching flag place nothing visible while searching.
    s.procurando = true;
    s.ImprimeItem(QStringLiteral("invisível"), 10, 50);
    s.procurando = false;
    const QImage& img = pic.Imagem();
    bool algoEm50 = false;
    for (int x = 0; x < 200; ++x)
        for (int y = int(pic.PixelY(50)); y < int(pic.PixelY(54)); ++y)
            algoEm50 |= img.pixelColor(x, y) != Qt::white;
    EXPECT_FALSE(algoEm50);
}

TEST(frmPreview, ZoomTypedClickedAndCapped) {
    const std::pair<const char*, int> zooms[] = {{"130", 130}, {"130%", 130}, {"abc", 5}, {"0", 5}, {"900", 500}};
    for (const auto& [texto, esperado] : zooms)
        EXPECT_EQ(frmPreview::LeZoom(QString::fromLatin1(texto)), esperado) << texto;
    EXPECT_EQ(frmPreview::ZoomVizinho(130, false), 125); // right click below a typed zoom
    EXPECT_EQ(frmPreview::ZoomVizinho(200, true), 200);  // nothing above the last item
    EXPECT_EQ(frmPreview::ZoomVizinho(100, true), 125);
}

namespace {

// A two-page run of one export kind straight through the item placement and the commands.
QByteArray ExportaDuasPaginas(int kind, const QString& arquivo, bool cabecalho = true,
                              const std::function<void(int pagina)>& antesDaPagina = {}) {
    App();
    SuperficieImagem pic(Papel{100, 50, 1, 9});
    SaidaRelatorio s(pic, kind, false);
    s.ImprimeItem(QString(), 0, 0,
                  QStringLiteral("EXPORTA=INICIOREL/TITULO=Lista/CABECALHO=%1/DESTINO=%2/ALTURA=2835/LARGURA=5670/PAPEL=50*100*1/ENVIAEMAIL=-1")
                      .arg(cabecalho ? -1 : 0)
                      .arg(arquivo));
    for (int p = 1; p <= 2; ++p) {
        if (antesDaPagina) antesDaPagina(p);
        s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=PAGINA/NRPG=%1/NRMOSTRAR=-1").arg(p));
        s.ImprimeItem(QStringLiteral("Página %1").arg(p), 10, 10, QStringLiteral("B=True"));
        s.ImprimeItem(QStringLiteral("fim"), 90, 20, QStringLiteral("L=20|JD"));
        s.ImprimeItem(QString(), 5, 30, QStringLiteral("LIN=B0/5/30/95/30"));
        s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=GRAVAPAGINA/SEMCONTROLAPG=0"));
    }
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
    EXPECT_TRUE(s.Erro().isEmpty()) << s.Erro().toStdString();
    EXPECT_EQ(s.ArqExportados(), QStringList{arquivo});
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A text export's page headings give one issue time, the run's, also when the clock moves on
// between its pages.
TEST(Exportacoes, TextHeadingsKeepTheRunsIssueTime) {
    QTemporaryDir pasta;
    // A fixed day before the first page too: the heading takes the first page's moment.
    QDateTime agora(QDate(2026, 6, 15), QTime(10, 0));
    QByteArray texto;
    {
        const auto relogio = zov::core::costuras::Relogio.EmTeste([&] { return agora; });
        texto = ExportaDuasPaginas(
            Exporta::Texto, pasta.filePath(QStringLiteral("h.txt")), true,
            [&](int pagina) { agora = QDateTime(QDate(2026, 6, 15), QTime(10, 30 + 15 * (pagina - 1))); });
    }
    EXPECT_EQ(texto.count("Hora: 10:30"), 2) << texto.toStdString();
    EXPECT_FALSE(texto.contains("10:45")) << texto.toStdString();
}

TEST(Exportacoes, HtmlTextAndWordOfATwoPageRun) {
    QTemporaryDir pasta;
    const QByteArray html = ExportaDuasPaginas(Exporta::Html, pasta.filePath(QStringLiteral("l.html")));
    EXPECT_TRUE(html.startsWith("<html>\r\n<head>\r\n<title>Lista</title>\r\n"));
    EXPECT_TRUE(html.contains("<body bgcolor=\"#6699FF\">\r\n"));
    // Page 2 starts at (2 - 1) × (189 + 3) pixels: 50 mm at 15 twips a pixel is 189 pixels.
    EXPECT_TRUE(html.contains("<div id=\"Pag2\" style=\"position:absolute; left:0px; top:192px; width:378px; height:189px;"));
    EXPECT_EQ(html.count("<hr color=\"#000000\">"), 2);
    EXPECT_TRUE(html.contains("P&#225;gina&nbsp;2"));
    EXPECT_TRUE(html.contains("<B>"));
    EXPECT_TRUE(html.endsWith("</body>\r\n</html>\r\n"));

    const QByteArray texto = ExportaDuasPaginas(Exporta::Texto, pasta.filePath(QStringLiteral("l.txt")), false);
    const QList<QByteArray> linhas = texto.split('\n');
    // No header with CABECALHO 0: the rows of each page, then an empty line.
    ASSERT_GE(linhas.size(), 6);
    EXPECT_FALSE(texto.contains("**"));
    EXPECT_TRUE(texto.contains("P\xE1gina 1"));
    EXPECT_TRUE(texto.contains("____"));
    EXPECT_EQ(texto.count("fim\r\n"), 2); // right-aligned at 90 mm, rows right-trimmed

    ExportaDuasPaginas(Exporta::Word, pasta.filePath(QStringLiteral("l.docx")));
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import docx,sys\nd=docx.Document(sys.argv[1])\n"
                             "ps=[p for p in d.paragraphs if 'fim' in p.text]\n"
                             "print(len(ps), round(ps[0].paragraph_format.tab_stops[-1].position.mm))"),
              pasta.filePath(QStringLiteral("l.docx"))});
    ASSERT_TRUE(py.waitForFinished(zov::teste::kGuardaMs));
    // "fim" right-aligned at 90 mm: its tab stop is at 90 mm less its width.
    const QStringList r = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(u' ');
    ASSERT_EQ(r.size(), 2) << py.readAllStandardError().toStdString();
    EXPECT_EQ(r[0], QStringLiteral("2"));
    EXPECT_GT(r[1].toInt(), 80);
    EXPECT_LT(r[1].toInt(), 90);
}

TEST(Exportacoes, PicturesDrawnAndWrittenBesideTheHtml) {
    App();
    QImage vermelho(40, 40, QImage::Format_RGB32);
    vermelho.fill(Qt::red);
    SuperficieImagem pic(Papel{100, 50, 1, 9});
    {
        SaidaRelatorio s(pic, Exporta::Nenhum, false);
        s.ImprimeItem(vermelho, 10, 10, QStringLiteral("FIG=/5/5"));
    }
    EXPECT_EQ(pic.Imagem().pixelColor(int(pic.PixelX(12)), int(pic.PixelY(12))), QColor(Qt::red));
    EXPECT_EQ(pic.Imagem().pixelColor(int(pic.PixelX(16)), int(pic.PixelY(12))), QColor(Qt::white)); // stretched to 5 mm

    QTemporaryDir pasta;
    const QString html = pasta.filePath(QStringLiteral("fig.html"));
    SaidaRelatorio s(pic, Exporta::Html, false);
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=INICIOREL/TITULO=F/DESTINO=%1/ALTURA=2835/LARGURA=5670/PAPEL=50*100*1").arg(html));
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=PAGINA/NRPG=1"));
    s.ImprimeItem(vermelho, 10, 10, QStringLiteral("FIG=meu logo/20/10"));
    s.ImprimeItem(vermelho, 40, 10);
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
    EXPECT_EQ(s.ArqExportados(), (QStringList{pasta.filePath(QStringLiteral("meu logo.jpg")),
                                              pasta.filePath(QStringLiteral("Imagem 2.jpg")), html}));
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    EXPECT_TRUE(t.contains("width:76px; height:38px; background-image: url(meu%20logo.jpg)"));
    EXPECT_TRUE(QImageReader(pasta.filePath(QStringLiteral("meu logo.jpg"))).canRead());
}

TEST(Exportacoes, PictureInABoxKeepsTheBoxAroundItInTheHtml) {
    App();
    QImage azul(30, 20, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    SuperficieImagem pic(Papel{100, 50, 1, 9});
    QTemporaryDir pasta;
    const QString html = pasta.filePath(QStringLiteral("caixa.html"));
    SaidaRelatorio s(pic, Exporta::Html, false);
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=INICIOREL/TITULO=C/DESTINO=%1/ALTURA=2835/LARGURA=5670/PAPEL=50*100*1").arg(html));
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=PAGINA/NRPG=1"));
    s.ImprimeItem(QStringLiteral("Logotipo"), 10, 2, QStringLiteral("B=True"));
    // Red border of 2 pixels, yellow fill (colours as 0x00BBGGRR); the box's own numbers serve
    // the printer only.
    s.ImprimeItem(azul, 10, 10, QStringLiteral("FIG=moldura/20/10|BOX=B255/F65535/L2/1/2/3/4"));
    s.ImprimeItem(azul, 40, 10, QStringLiteral("FIG=sem borda/20/10|BOX=F65535"));
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
    ASSERT_TRUE(s.Erro().isEmpty()) << s.Erro().toStdString();
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    const auto linhaDe = [&](const char* url) {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(url))
                return i;
        return qsizetype(-1);
    };
    const qsizetype moldura = linhaDe("url(moldura.jpg)");
    ASSERT_GT(moldura, 0);
    // 20 × 10 mm is 76 × 38 pixels; a 2-pixel border on each side and the border's own pixel:
    // one up and left, one wider and higher.
    EXPECT_TRUE(linhas[moldura].contains("left:37px; top:37px; width:81px; height:43px;")) << linhas[moldura].toStdString();
    EXPECT_TRUE(linhas[moldura].contains("background-color: #FFFF00; layer-background-color: #FFFF00; border: 2px solid #FF0000; z-index:2"));
    EXPECT_TRUE(linhas[moldura].contains("background-repeat: no-repeat")); // the picture is not tiled over the fill
    // The text's font and bold tags are closed before the picture.
    EXPECT_TRUE(linhas[moldura - 1].startsWith("</")) << linhas[moldura - 1].toStdString();
    const qsizetype semBorda = linhaDe("url(sem%20borda.jpg)");
    ASSERT_GT(semBorda, 0);
    EXPECT_TRUE(linhas[semBorda].contains("left:151px; top:38px; width:76px; height:38px;")) << linhas[semBorda].toStdString();
    EXPECT_FALSE(linhas[semBorda].contains("border:"));
    const QImage jpg(pasta.filePath(QStringLiteral("moldura.jpg")));
    ASSERT_FALSE(jpg.isNull());
    EXPECT_LT(jpg.pixelColor(jpg.width() / 2, jpg.height() / 2).red(), 40); // the blue picture itself
}

namespace {

// Text of the file of a run of one export kind with the given items on one page of 100 × 50 mm.
QByteArray ExportaItens(int kind, bool modoTexto, const QString& arquivo,
                        const std::function<void(SaidaRelatorio&)>& itens) {
    App();
    SuperficieImagem pic(Papel{100, 50, 1, 9});
    SaidaRelatorio s(pic, kind, modoTexto);
    s.ImprimeItem(QString(), 0, 0,
                  QStringLiteral("EXPORTA=INICIOREL/TITULO=T/CABECALHO=0/DESTINO=%1/ALTURA=2835/LARGURA=5670/PAPEL=50*100*1")
                      .arg(arquivo));
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=PAGINA/NRPG=1/NRMOSTRAR=1"));
    itens(s);
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=GRAVAPAGINA/SEMCONTROLAPG=0"));
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
    EXPECT_TRUE(s.Erro().isEmpty()) << s.Erro().toStdString();
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// In the text export a figure or a date is typed whole whatever its width limit (Courier cannot
// shrink); a text is still cut to its limit, and a figure at the page's right edge makes its row
// grow rather than lose its last digits.
TEST(PaginaCaracteres, TheTextExportTypesEveryFigureWhole) {
    QTemporaryDir pasta;
    const QByteArray texto = ExportaItens(Exporta::Texto, false, pasta.filePath(QStringLiteral("f.txt")), [&](SaidaRelatorio& s) {
        s.ImprimeItem(QVariant::fromValue(*zov::Decimal::parse(QStringLiteral("123456789,01"))), 40, 10,
                      QStringLiteral("L=6|JD"), QStringLiteral("999.999.999,99"));
        s.ImprimeItem(QDate(2026, 12, 16), 60, 10, QStringLiteral("L=4"), QStringLiteral("99/99/9999"));
        s.ImprimeItem(QStringLiteral("DESCRICAO LONGA"), 1, 20, QStringLiteral("L=8"));
        s.ImprimeItem(QStringLiteral("Total Geral do Periodo de Janeiro a Dezembro >>>"), 1, 30);
        s.ImprimeItem(QVariant::fromValue(*zov::Decimal::parse(QStringLiteral("3085577,785"))), 99.9, 30,
                      QStringLiteral("JD"), QStringLiteral("999.999.999,999"));
    });
    const QString t = QString::fromLatin1(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("123.456.789,01"))) << texto.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("16/12/2026"))) << texto.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("DESCRICAO LONGA"))) << texto.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("3.085.577,785"))) << texto.toStdString();
}

// An export without a destination goes to a folder of its run's own in the temporary folder: two
// runs (two sessions of one machine) never write the same file, and the first run's file stays as
// it was written.
TEST(Exportacoes, SemDestinoCadaExecucaoNaSuaPasta) {
    QTemporaryDir temporaria;
    const QByteArray anterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporaria.path().toUtf8());
    QStringList arquivos;
    for (const QString& texto : {QStringLiteral("primeira"), QStringLiteral("segunda")}) {
        App();
        SuperficieImagem pic(Papel{100, 50, 1, 9});
        SaidaRelatorio s(pic, Exporta::Texto, false);
        s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=INICIOREL/TITULO=T/CABECALHO=0/ALTURA=2835/LARGURA=5670/PAPEL=50*100*1"));
        s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=PAGINA/NRPG=1/NRMOSTRAR=1"));
        s.ImprimeItem(texto, 0, 0);
        s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=GRAVAPAGINA/SEMCONTROLAPG=0"));
        s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
        EXPECT_TRUE(s.Erro().isEmpty()) << s.Erro().toStdString();
        ASSERT_EQ(s.ArqExportados().size(), 1);
        arquivos << s.ArqExportados().first();
    }
    if (anterior.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", anterior);
    EXPECT_NE(QFileInfo(arquivos[0]).path(), QFileInfo(arquivos[1]).path());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(QFileInfo(QFileInfo(arquivos[i]).path()).path(), QDir::cleanPath(temporaria.path())) << arquivos[i].toStdString();
        QFile f(arquivos[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivos[i].toStdString();
        EXPECT_TRUE(f.readAll().startsWith(i == 0 ? "primeira" : "segunda"));
    }
}

// The character page: an item sits at the row and column of the whole lines and characters before
// it; the page has one row and one column more than fit whole.
TEST(PaginaCaracteres, ItemsAtTheirRowAndColumn) {
    App();
    QTemporaryDir pasta;
    QImage tela(1, 1, QImage::Format_RGB32);
    tela.setDotsPerMeterX(3780);
    tela.setDotsPerMeterY(3780);
    const QFontMetricsF m(FonteTexto(), &tela);
    const double linhaTw = m.height() * 15, caractereTw = m.horizontalAdvance(QStringLiteral("X")) * 15;
    const QByteArray texto = ExportaItens(Exporta::Texto, false, pasta.filePath(QStringLiteral("p.txt")), [&](SaidaRelatorio& s) {
        s.ImprimeItem(QStringLiteral("A"), 0, 0);
        s.ImprimeItem(QStringLiteral("B"), 10, 10);
    });
    const QList<QByteArray> linhas = texto.split('\n');
    const int linhaB = int(10 * kTwipsPorMm / linhaTw), colunaB = int(10 * kTwipsPorMm / caractereTw);
    ASSERT_GT(linhas.size(), linhaB);
    EXPECT_EQ(linhas[0], QByteArray("A\r"));
    EXPECT_EQ(linhas[linhaB - 1], QByteArray(colunaB - 1, ' ') + "B\r") << texto.toStdString();

    // The raw printer: 235 twips a line, the page's height plus 1 mm, one row more: 13 rows for
    // 50 mm. The page length sent to the printer is the same.
    App();
    const QString fila = pasta.filePath(QStringLiteral("fila.prn"));
    SuperficieImpressora impressora(QString(), pasta.filePath(QStringLiteral("nada.pdf")));
    SaidaRelatorio s(impressora, Exporta::Nenhum, true);
    s.DefineFilaTexto([fila] { return zov::platform::FilaArquivo(fila); });
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=INICIOREL/TITULO=T/ALTURA=2835/LARGURA=5670/PAPEL=50*100*1"));
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=PAGINA/NRPG=1/NRMOSTRAR=1"));
    s.ImprimeItem(QStringLiteral("fim"), 0, 49.5);
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=GRAVAPAGINA/SEMCONTROLAPG=0"));
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
    EXPECT_TRUE(s.Erro().isEmpty()) << s.Erro().toStdString();
    QFile f(fila);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray job = f.readAll();
    const qsizetype esc = job.indexOf(QByteArray("\x1B" "C", 2));
    ASSERT_GE(esc, 0);
    EXPECT_EQ(int(uchar(job.at(esc + 2))), 13);
    EXPECT_TRUE(job.contains("\r\nfim")) << job.toHex(' ').toStdString(); // row 12 of 13: 49.5 mm
}

// HTML and Word name the fonts of the layout, not the installed fonts drawn with here.
TEST(Exportacoes, FilesNameTheLayoutsFonts) {
    QTemporaryDir pasta;
    const auto itens = [](SaidaRelatorio& s) {
        s.ImprimeItem(QStringLiteral("padrão"), 5, 5);
        s.ImprimeItem(QStringLiteral("mono"), 5, 15, QStringLiteral("F=Courier New|S=9"));
        s.ImprimeItem(QStringLiteral("estreita"), 5, 25, QStringLiteral("F=Arial Narrow"));
    };
    const QByteArray html = ExportaItens(Exporta::Html, false, pasta.filePath(QStringLiteral("f.html")), itens);
    EXPECT_TRUE(html.contains("face=\"MS Sans Serif\"")) << html.toStdString();
    EXPECT_TRUE(html.contains("face=\"Courier New\""));
    EXPECT_TRUE(html.contains("face=\"Arial Narrow\""));
    EXPECT_FALSE(html.contains("Liberation"));
    const QByteArray tabelas = ExportaItens(Exporta::Html, true, pasta.filePath(QStringLiteral("t.html")), itens);
    EXPECT_TRUE(tabelas.contains("face=\"Courier New\""));
    EXPECT_FALSE(tabelas.contains("Liberation"));
    ExportaItens(Exporta::Word, false, pasta.filePath(QStringLiteral("f.docx")), itens);
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import docx,sys\nd=docx.Document(sys.argv[1])\n"
                             "print(sorted({r.font.name for p in d.paragraphs for r in p.runs if r.text.strip()}))"),
              pasta.filePath(QStringLiteral("f.docx"))});
    ASSERT_TRUE(py.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              QStringLiteral("['Arial Narrow', 'Courier New', 'MS Sans Serif']"))
        << py.readAllStandardError().toStdString();
}

// Text-mode HTML: a right-aligned item's cell ends at its x and is its L wide; a centred item's
// cell starts at its x and is its centring width wide; the cells align their text.
TEST(Exportacoes, TextModeHtmlCellsOfAlignedItems) {
    QTemporaryDir pasta;
    const QByteArray html = ExportaItens(Exporta::Html, true, pasta.filePath(QStringLiteral("a.html")), [](SaidaRelatorio& s) {
        s.ImprimeItem(QStringLiteral("ABC"), 100, 5, QStringLiteral("L=30|JD"));
        s.ImprimeItem(QStringLiteral("DEF"), 20, 25, QStringLiteral("JC=40"));
    });
    const auto px = [](double mm) { return int(std::lround(mm * kTwipsPorMm / 15.0)); };
    // Spacer cells: the gap in pixels plus one (no border).
    EXPECT_TRUE(html.contains(QStringLiteral("<td width=\"%1\" border=0>").arg(px(70) + 1).toLatin1())) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<td width=\"%1\" align=right").arg(px(30)).toLatin1()));
    EXPECT_TRUE(html.contains(QStringLiteral("<td width=\"%1\" border=0>").arg(px(20) + 1).toLatin1()));
    EXPECT_TRUE(html.contains(QStringLiteral("<td width=\"%1\" align=center").arg(px(40)).toLatin1()));
}

namespace {

struct CasoArea {
    Papel papel;
    double larguraPt, esquerdaMm, topoMm; // the sheet's width and where 0,0 of the page lands
};

} // namespace

// A PDF sheet keeps a printer's printable margins: a word placed 1 mm from the page's corner lands
// 1 mm inside the printable area, as on paper, not at the sheet's edge. The page model is that
// area, so what reaches its right edge still lies on the sheet.
TEST(Impressora, PdfPlacesThePageInsideThePrintableArea) {
    App();
    QTemporaryDir pasta;
    const std::vector<CasoArea> casos = {
        {{196.9841, 286.8078, 1, 9}, 595, 6.5, 5.1},  // A4
        {{286.8078, 196.9841, 2, 9}, 842, 5.1, 6.5},  // A4 landscape
        {{202.8924, 269.2064, 1, 1}, 612, 6.5, 5.1},  // Letter
    };
    for (const CasoArea& c : casos) {
        const QString pdf = pasta.filePath(QStringLiteral("area%1.pdf").arg(c.larguraPt));
        {
            SuperficieImpressora impressora(QString(), pdf);
            impressora.DefinePapel(c.papel);
            SaidaRelatorio s(impressora, Exporta::Nenhum, false);
            s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=INICIOREL/TITULO=T"));
            s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=PAGINA/NRPG=1/NRMOSTRAR=1"));
            s.ImprimeItem(QStringLiteral("CANTO"), 1, 1);
            s.ImprimeItem(QStringLiteral("FIM"), c.papel.larguraMm, 1, QStringLiteral("L=20|JD"));
            s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=GRAVAPAGINA/SEMCONTROLAPG=0"));
            s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
            ASSERT_TRUE(s.Erro().isEmpty()) << s.Erro().toStdString();
            ASSERT_TRUE(impressora.Termina());
        }
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
        const QString caixas = QString::fromUtf8(p.readAllStandardOutput());
        const auto caixa = [&](const QString& palavra, const char* lado) {
            const QRegularExpression re(QStringLiteral("%1=\"([\\d.]+)\"[^>]*>%2<").arg(QLatin1String(lado), palavra));
            const auto m = re.match(caixas);
            return m.hasMatch() ? m.captured(1).toDouble() * 25.4 / 72 : -1.0;
        };
        const auto pagina = QRegularExpression(QStringLiteral("page width=\"([\\d.]+)\"")).match(caixas);
        EXPECT_NEAR(pagina.captured(1).toDouble(), c.larguraPt, 1) << pdf.toStdString();
        EXPECT_NEAR(caixa(QStringLiteral("CANTO"), "xMin"), c.esquerdaMm + 1, 0.6) << pdf.toStdString();
        EXPECT_NEAR(caixa(QStringLiteral("CANTO"), "yMin"), c.topoMm + 1, 1.5) << pdf.toStdString();
        EXPECT_NEAR(caixa(QStringLiteral("FIM"), "xMax"), c.esquerdaMm + c.papel.larguraMm, 0.6) << pdf.toStdString();
    }
}
