// The page bodies of the fill-ups by secretariat and by contract and of the contract reports, run alone
// on a small fleet whose figures are worked by hand (FixtureContratos.cpp), read back from the PDF.
#include "FixtureContratos.h"

#include "apoio/DiaDoTeste.h"
#include "core/bancos/AbreBancos.h"
#include "output/EstadoSaida.h"
#include "output/MolduraPagina.h"
#include "output/PdfComMudanca.h"
#include "output/RodaCorpo.h"
#include "output/SuperficiePagina.h"
#include "platform/saida/FilaImpressao.h"
#include "reports/fuel/CorpoAbastecimentoContrato.h"
#include "reports/fuel/CorpoAbastecimentoSecretaria.h"
#include "reports/fuel/CorpoContratos.h"
#include "reports/fuel/CorpoContratosVencer.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

using namespace zov;
using namespace zov::reports;
using output::teste::TextoPdf;

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace {

Decimal D(const char* texto) {
    return *Decimal::parse(QString::fromUtf8(texto), u'.');
}

// The text of a PDF page with its runs of blanks made one.
QString Simples(const QString& texto) {
    return texto.simplified();
}

class Contratos : public reports::teste::FixtureContratos {
protected:
    void SetUp() override {
        FixtureContratos::SetUp();
        Frota();
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // Items of May for secretariat 02 (one litre at 6.00 each), numbered on from feitos up to ate.
    void MaisItensDeMaio(int& feitos, int ate) {
        QStringList sqls;
        for (; feitos < ate; ++feitos) {
            const QByteArray numero =
                QStringLiteral("05.%1.%2").arg(feitos / 20 + 1, 2, 10, QChar(u'0')).arg(feitos % 20 + 1, 3, 10, QChar(u'0')).toUtf8();
            const QByteArray data = QStringLiteral("%1/05/2026").arg(feitos / 20 + 1, 2, 10, QChar(u'0')).toUtf8();
            sqls << Item(data.constData(), numero.constData(), "003", "1 - COMBUSTÍVEL", "003", "1", "6", "02", "C-02/2026");
        }
        Executa(sqls);
    }
    // The report over those items.
    static void MaioDaEducacao(CorpoAbastecimentoSecretaria& corpo) {
        corpo.vgSecretaria = QStringLiteral("02");
        corpo.vgInicio = QDate(2026, 5, 1);
        corpo.vgFim = QDate(2026, 5, 31);
    }
};

// The period's items are read when the run opens: an item another station saves later in the period
// while the first page is laid out prints neither in its place nor in the totals.
TEST_F(Contratos, FillUpsBySecretariatPrintNeitherInPlaceNorInTheTotalsAnItemSavedDuringTheRun) {
    int feitos = 0;
    MaisItensDeMaio(feitos, 60); // 1st to 3rd of May, 1 litre at 6.00 each
    CorpoAbastecimentoSecretaria corpo;
    MaioDaEducacao(corpo);
    const QString pdf = pasta.filePath(QStringLiteral("durante.pdf"));
    const output::ResultadoCorpo r = output::teste::PdfComMudanca(corpo, pdf, [this] {
        Executa({Item("20/05/2026", "05.20.001", "003", "1 - COMBUSTÍVEL", "003", "2", "10", "02", "C-02/2026")});
    });
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    ASSERT_GE(r.paginas, 2);
    EXPECT_FALSE(Simples(TextoPdf(pdf, 1)).contains(QStringLiteral("05.20.001")));
    const QString ultima = Simples(TextoPdf(pdf, r.paginas));
    EXPECT_FALSE(ultima.contains(QStringLiteral("05.20.001"))) << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(QStringLiteral("Totais >>> 60,000 360,00"))) << ultima.toStdString();
}

struct CasoSecretaria {
    const char* nome;
    const char* combustivel;
    const char* contrato;
    const char* municipio; // nullptr: no code stored
    std::vector<const char*> numeros;
    const char* quantidade;
    const char* valor;
    bool contador; // the accountant's half of the signature block
};

TEST_F(Contratos, FillUpsBySecretariatListTheItemsTheirTotalsAndTheSignatures) {
    const CasoSecretaria casos[] = {
        // Fuels and flex fuels, never the lubricant; both signature halves outside "041".
        {"todos", "", "", "043", {"03.10.001", "03.11.001", "03.12.001"}, "90.5", "513", true},
        // A flex fuel chosen counts its items.
        {"flex", "002", "", "043", {"03.11.001"}, "20", "90", true},
        {"gasolina e contrato", "001", "C-01/2026", "041", {"03.10.001", "03.12.001"}, "70.5", "423", false},
        {"sem município", "", "", nullptr, {"03.10.001", "03.11.001", "03.12.001"}, "90.5", "513", false},
    };
    for (const CasoSecretaria& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa({c.municipio ? QStringLiteral("UPDATE Usuario SET Codigo_municipio = '%1'").arg(QString::fromUtf8(c.municipio))
                             : QStringLiteral("UPDATE Usuario SET Codigo_municipio = Null")});
        ASSERT_TRUE(core::AbreBancos(true)); // the entity's row as it now stands
        CorpoAbastecimentoSecretaria corpo;
        corpo.vgSecretaria = QStringLiteral("01");
        corpo.vgInicio = QDate(2026, 3, 1);
        corpo.vgFim = QDate(2026, 3, 31);
        corpo.vgCombustivel = QString::fromUtf8(c.combustivel);
        corpo.vgContrato = QString::fromUtf8(c.contrato);
        const QString texto = TextoPdf(Pdf(corpo, QString::fromUtf8(c.nome), 1));
        const QString simples = Simples(texto);
        EXPECT_TRUE(simples.contains(QStringLiteral("ABASTECIMENTO POR SECRETARIA DE 01/03/2026 A 31/03/2026")));
        EXPECT_TRUE(simples.contains(QStringLiteral("SAÚDE")));
        QStringList numeros;
        for (const auto& m : QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d\\d\\d")).globalMatch(texto))
            numeros << m.captured(0);
        QStringList esperados;
        for (const char* n : c.numeros)
            esperados << QString::fromUtf8(n);
        EXPECT_EQ(numeros, esperados);
        EXPECT_FALSE(texto.contains(QStringLiteral("ÓLEO")));
        EXPECT_EQ(corpo.TotalQuantidade(), D(c.quantidade));
        EXPECT_EQ(corpo.TotalValor(), D(c.valor));
        const QString totais = QStringLiteral("Totais >>> %1 %2")
                                   .arg(D(c.quantidade).format(3), D(c.valor).format(2));
        EXPECT_TRUE(simples.contains(totais)) << totais.toStdString() << "\n" << texto.toStdString();
        EXPECT_EQ(simples.contains(QStringLiteral("CONTRATO: C-01/2026 - POSTO ALFA LTDA")), *c.contrato != 0);
        EXPECT_TRUE(texto.contains(QStringLiteral("TESOUREIRO OU RESPONSÁVEL PELO CONTROLE INTERNO")));
        EXPECT_EQ(texto.contains(QStringLiteral("CONTADOR:")), c.contador);
        EXPECT_EQ(texto.contains(QStringLiteral("GESTOR MUNICIPAL")), c.contador);
    }
    // The first item's line: control/block, vehicle with its plate, fuel, litres and value.
    CorpoAbastecimentoSecretaria corpo;
    corpo.vgSecretaria = QStringLiteral("01");
    corpo.vgInicio = corpo.vgFim = QDate(2026, 3, 10);
    EXPECT_TRUE(Simples(TextoPdf(Pdf(corpo, QStringLiteral("um dia"), 1)))
                    .contains(QStringLiteral("10/03/2026 03.10.001 A-100 GOL 1.0 - AAA1111 GASOLINA COMUM 40,000 240,00")));
    // A contract without items of the secretariat: nothing to print.
    corpo.vgInicio = QDate(2026, 1, 1);
    corpo.vgFim = QDate(2026, 12, 31);
    corpo.vgContrato = QStringLiteral("C-02/2026");
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pasta.filePath(QStringLiteral("vazio.pdf")));
    EXPECT_TRUE(r.semDados);
    EXPECT_EQ(r.paginas, 0);
}

// Each column has one mask, items and totals alike (litres to the thousandth, money to the cent,
// both grouped), and a total is printed from its exact sum: 4.196.000,60 + 494,00 is 4.196.494,60,
// whose binary neighbour lies below it.
TEST_F(Contratos, FillUpsBySecretariatPrintEachColumnWithOneMaskToTheExactCent) {
    Executa({Item("01/06/2026", "06.01.901", "003", "1 - COMBUSTÍVEL", "003", "1000.333", "4196000.6", "09", "C-02/2026"),
             Item("02/06/2026", "06.02.901", "003", "1 - COMBUSTÍVEL", "003", "23", "494", "09", "C-02/2026")});
    CorpoAbastecimentoSecretaria corpo;
    corpo.vgSecretaria = QStringLiteral("09");
    corpo.vgInicio = QDate(2026, 6, 1);
    corpo.vgFim = QDate(2026, 6, 30);
    const QString texto = Simples(TextoPdf(Pdf(corpo, QStringLiteral("junho"), 1)));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.000,333 4.196.000,60"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("23,000 494,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Totais >>> 1.023,333 4.196.494,60"))) << texto.toStdString();
}

// Print type "Texto": on the character page (the printer's and the preview's fixed lines, and the
// text file's measured ones) every column of an item keeps its own place, each line its own row, the
// issue date whole, and no rule under a text. The vehicle keeps its plate after a long description;
// the fuel has 14 characters.
TEST_F(Contratos, FillUpsBySecretariatInTextModeKeepColumnsAndRowsApart) {
    Executa({QStringLiteral("UPDATE Usuario SET Codigo_municipio = '043'"), // both signature halves
             QStringLiteral("UPDATE Veiculo SET Descricao_v = 'RENAULT MASTER AMBULANCIA' WHERE Placa = 'BBB2222'")});
    ASSERT_TRUE(core::AbreBancos(true));
    for (const bool impressora : {true, false}) {
        SCOPED_TRACE(impressora ? "impressora" : "arquivo texto");
        CorpoAbastecimentoSecretaria corpo;
        corpo.vgSecretaria = QStringLiteral("01");
        corpo.vgInicio = QDate(2026, 3, 1);
        corpo.vgFim = QDate(2026, 3, 31);
        corpo.vgContrato = QStringLiteral("C-01/2026");
        corpo.vgModo.tipoImpressao = 1;
        const QString arquivo = pasta.filePath(impressora ? QStringLiteral("texto.prn") : QStringLiteral("texto.txt"));
        if (impressora) {
            corpo.vgDataEmissao = zov::core::Agora();
            output::MolduraPagina moldura(corpo);
            moldura.modoTexto = true;
            auto naFila = moldura.filaTexto.EmTeste([arquivo] { return platform::FilaArquivo(arquivo); });
            output::SuperficieImpressora saida(QString(), pasta.filePath(QStringLiteral("nada.pdf")));
            ASSERT_EQ(moldura.ProssegueExecucao(saida, output::Navega::RelatorioInteiro), QString());
        } else {
            const output::ResultadoCorpo r = output::ExportaCorpo(corpo, output::Exporta::Texto, arquivo);
            ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
        const QString todas = linhas.join(u'\n');
        const auto vezes = [&linhas](const QString& padrao) {
            const QRegularExpression re(padrao);
            return int(std::count_if(linhas.begin(), linhas.end(), [&re](const QString& l) { return re.match(l).hasMatch(); }));
        };
        // One item a line, its seven values apart.
        EXPECT_EQ(vezes(QStringLiteral("10/03/2026 +03\\.10\\.001 +A-100 +GOL 1\\.0 - AAA1111 +GASOLINA COMUM +40,000 +240,00$")), 1)
            << todas.toStdString();
        EXPECT_EQ(vezes(QStringLiteral("11/03/2026 +03\\.11\\.001 +A-101 +GOL 1\\.0 - AAA1111 +ETANOL HIDRATA +20,000 +90,00$")), 1);
        EXPECT_EQ(vezes(QStringLiteral("12/03/2026 +03\\.12\\.001 +A-102 +RENAULT MASTER AMBULANCIA - BBB2222 +GASOLINA COMUM "
                                       "+30,500 +183,00$")),
                  1);
        EXPECT_EQ(vezes(QStringLiteral("Data +N\\S*mero +Controle/Bloco +Ve\\S*culo +Combust\\S*vel +QTD Posta +Valor R\\$$")), 1);
        EXPECT_EQ(vezes(QStringLiteral("EMISS\\S*O: +%1").arg(zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy")))), 1);
        EXPECT_EQ(vezes(QStringLiteral("^ *CONTRATO: +C-01/2026 +- +POSTO ALFA LTDA +Totais >>> +90,500 +513,00$")), 1);
        // Rules stand alone on their rows, or after a signature's label.
        const QRegularExpression regua(QStringLiteral("^ *((ASS|NOME|PORTARIA): *)?_+( +((ASS|NOME|PORTARIA): *)?_+)?$"));
        for (const QString& l : linhas) {
            if (l.contains(u'_')) {
                EXPECT_TRUE(regua.match(l).hasMatch()) << l.toStdString();
            }
        }
        EXPECT_EQ(vezes(QStringLiteral("^ *Carvelo - 2026")), 1);
        EXPECT_EQ(vezes(QStringLiteral("GESTOR MUNICIPAL$")), 1);
    }
}

// The pages of print type "Texto" as the printer's queue receives them, one text per page.
static QStringList PaginasTexto(CorpoAbastecimentoSecretaria& corpo, const QString& arquivo, const QString& pdf) {
    corpo.vgModo.tipoImpressao = 1;
    corpo.vgDataEmissao = zov::core::Agora();
    output::MolduraPagina moldura(corpo);
    moldura.modoTexto = true;
    auto naFila = moldura.filaTexto.EmTeste([arquivo] { return platform::FilaArquivo(arquivo); });
    output::SuperficieImpressora saida(QString(), pdf);
    EXPECT_EQ(moldura.ProssegueExecucao(saida, output::Navega::RelatorioInteiro), QString());
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // A page ends with a form feed; the printer's reset starts a page printed as a job of its own.
    QStringList paginas;
    for (const QString& p : QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\\f|\\x1b@"))))
        if (!p.trimmed().isEmpty())
            paginas << p;
    return paginas;
}

// On the character page a vehicle whose description overruns its column keeps its plate whole: the
// description gives way. The closing block is counted in the rows the items are counted in: 46
// items leave its rule and totals two rows under them on the page, 47 leave no room for the
// totals' row above the limit, and they go to a page of their own.
TEST_F(Contratos, FillUpsBySecretariatInTextModeKeepThePlateAndCountTheClosingInRows) {
    Executa({QStringLiteral("UPDATE Veiculo SET Descricao_v = 'AMBULANCIA UTI MOVEL RENAULT MASTER 2.3' WHERE Codigo_v = '003'")});
    const struct {
        int itens, paginas;
    } casos[] = {{46, 1}, {47, 2}};
    int feitos = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        MaisItensDeMaio(feitos, c.itens);
        CorpoAbastecimentoSecretaria corpo;
        MaioDaEducacao(corpo);
        const QStringList paginas = PaginasTexto(corpo, pasta.filePath(QStringLiteral("maio%1.prn").arg(c.itens)),
                                                 pasta.filePath(QStringLiteral("nada%1.pdf").arg(c.itens)));
        ASSERT_EQ(paginas.size(), c.paginas) << paginas.join(u'\f').toStdString();
        const QString todas = paginas.join(u'\n');
        EXPECT_EQ(todas.count(QStringLiteral("AMBULANCIA UTI MOVEL RENAUL - CCC3333")), c.itens) << todas.toStdString();
        EXPECT_FALSE(todas.contains(QStringLiteral("AMBULANCIA UTI MOVEL RENAULT MASTER 2.3 - CC")));
        EXPECT_TRUE(paginas.last().contains(QStringLiteral("Totais >>>")));
        EXPECT_EQ(paginas.first().count(QRegularExpression(QStringLiteral("05\\.\\d\\d\\.\\d\\d\\d"))), c.itens);
        // The totals' row stands above the signatures' first row.
        const QStringList linhas = paginas.last().split(QRegularExpression(QStringLiteral("\r?\n")));
        const auto linha = [&linhas](const QString& texto) {
            for (int i = 0; i < linhas.size(); ++i)
                if (linhas[i].contains(texto)) return i;
            return -1;
        };
        EXPECT_LT(linha(QStringLiteral("Totais >>>")), linha(QStringLiteral("TESOUREIRO")));
    }
}

TEST_F(Contratos, FillUpsBySecretariatMoveTheClosingBlockWholeToAPageOfItsOwn) {
    // Items of May for secretariat 02: 41 fit a page (from 33 mm in steps of 4.96 mm while the line
    // stands at most at 238 - 3.96 mm); the closing block needs 10 mm above 238 mm after the last gap
    // is taken back, which 39 items leave and 40 do not.
    struct Caso {
        int itens, paginas, itensNaSegunda;
    };
    const Caso casos[] = {{39, 1, 0}, {40, 2, 0}, {41, 2, 0}, {42, 2, 1}};
    int feitos = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        MaisItensDeMaio(feitos, c.itens);
        CorpoAbastecimentoSecretaria corpo;
        MaioDaEducacao(corpo);
        const QString pdf = Pdf(corpo, QStringLiteral("maio%1").arg(c.itens), c.paginas);
        const QString ultima = TextoPdf(pdf, c.paginas);
        EXPECT_TRUE(ultima.contains(QStringLiteral("Totais >>>")));
        EXPECT_TRUE(ultima.contains(QStringLiteral("TESOUREIRO")));
        EXPECT_TRUE(ultima.contains(QStringLiteral("EDUCAÇÃO"))) << "the full heading on every page";
        if (c.paginas == 2) {
            EXPECT_EQ(ultima.count(QRegularExpression(QStringLiteral("05\\.\\d\\d\\.\\d\\d\\d"))), c.itensNaSegunda);
            EXPECT_FALSE(TextoPdf(pdf, 1).contains(QStringLiteral("Totais >>>")));
        }
        EXPECT_TRUE(Simples(ultima).contains(QStringLiteral("Totais >>> %1,000 %2,00").arg(c.itens).arg(6 * c.itens)));
    }
}

TEST_F(Contratos, FillUpsByContractCloseEachFuelWithTheContractLitresAndBalance) {
    for (const bool resumido : {false, true}) {
        SCOPED_TRACE(resumido ? "Resumido" : "Detalhado");
        CorpoAbastecimentoContrato corpo;
        corpo.vgContrato = QStringLiteral("C-01/2026");
        corpo.vgInicio = QDate(2026, 3, 1);
        corpo.vgFim = QDate(2026, 3, 31);
        corpo.vgResumido = resumido;
        const QString texto = TextoPdf(Pdf(corpo, resumido ? QStringLiteral("resumido") : QStringLiteral("detalhado"), 1));
        const QString simples = Simples(texto);
        // Per fuel: contract litres, balance (litres less the period's consumption), consumed, value;
        // the lubricant has no contract item: consumed and value only.
        struct Fecho {
            const char* litros; // nullptr: no contract item
            const char* quantidade;
            const char* valor;
        };
        const Fecho esperados[] = {{"1000", "70.5", "423"}, {"500", "20", "90"}, {nullptr, "1", "35"}};
        std::vector<const CorpoAbastecimentoContrato::Passo*> fechos;
        int itens = 0;
        for (const auto& p : corpo.Passos()) {
            if (p.tipo == CorpoAbastecimentoContrato::Tipo::Fechamento)
                fechos.push_back(&p);
            itens += p.tipo == CorpoAbastecimentoContrato::Tipo::Item;
        }
        EXPECT_EQ(itens, resumido ? 0 : 4);
        ASSERT_EQ(fechos.size(), std::size(esperados));
        for (size_t k = 0; k < fechos.size(); ++k) {
            EXPECT_EQ(fechos[k]->litrosContrato.has_value(), esperados[k].litros != nullptr);
            if (esperados[k].litros) {
                EXPECT_EQ(*fechos[k]->litrosContrato, D(esperados[k].litros));
            }
            EXPECT_EQ(fechos[k]->quantidade, D(esperados[k].quantidade));
            EXPECT_EQ(fechos[k]->valor, D(esperados[k].valor));
        }
        EXPECT_EQ(texto.count(QStringLiteral("Litros do Contrato:")), 2);
        EXPECT_EQ(texto.count(QStringLiteral("Total Consumido:")), 3);
        EXPECT_TRUE(simples.contains(QStringLiteral("Saldo do Contrato: 929,500"))) << texto.toStdString();
        EXPECT_TRUE(simples.contains(QStringLiteral("Saldo do Contrato: 480,000")));
        EXPECT_TRUE(simples.contains(QStringLiteral("Total Consumido: 70,500 Total R$: 423,00")));
        EXPECT_TRUE(simples.contains(QStringLiteral("ABASTECIMENTOS POR CONTRATO DE 01/03/2026 A 31/03/2026")));
        EXPECT_TRUE(simples.contains(QStringLiteral("CONTRATO: C-01/2026 - POSTO ALFA LTDA")));
        EXPECT_TRUE(simples.contains(QStringLiteral("INÍCIO: 01/01/2026 TERMINO: 31/12/2026")));
        EXPECT_EQ(texto.contains(QStringLiteral("QTD Posta")), !resumido);
        EXPECT_EQ(texto.contains(QStringLiteral("03.12.001")), !resumido);
        if (!resumido) {
            EXPECT_TRUE(simples.contains(QStringLiteral("12/03/2026 03.12.001 BBB2222 HILUX ÓLEO 15W40 1,000")));
        }
    }
}

TEST_F(Contratos, ContractsAboutToExpireListTheDueOnesWithLitresSuppliedAndToSupply) {
    struct Caso {
        int dias;
        QDate hoje;
        std::vector<const char*> listados;
    };
    const Caso casos[] = {
        // 30 days: ends in 6, 17 and 30 days, and one ended last year; not the one in 31 days.
        {30, QDate(2026, 12, 14), {"C-00/2026", "C-01/2026", "C-02/2026", "C-04/2025"}},
        // 0 days: ends today, and the ended ones.
        {0, QDate(2026, 12, 31), {"C-00/2026", "C-01/2026", "C-04/2025"}},
        {0, QDate(2026, 12, 30), {"C-00/2026", "C-04/2025"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dias);
        CorpoContratosVencer corpo;
        corpo.vgDias = c.dias;
        corpo.vgHoje = c.hoje;
        const QString texto = TextoPdf(Pdf(corpo, QStringLiteral("vencer%1").arg(c.hoje.day()), 1));
        QStringList listados;
        for (const auto& p : corpo.Passos())
            if (p.tipo == CorpoContratosVencer::Tipo::Contrato && p.vence)
                listados << p.numero;
        QStringList esperados;
        for (const char* n : c.listados)
            esperados << QString::fromUtf8(n);
        EXPECT_EQ(listados, esperados);
        EXPECT_TRUE(Simples(texto).contains(QStringLiteral("CONTRATO COM O POSTO À VENCER EM %1 DIAS").arg(c.dias)));
        EXPECT_EQ(texto.contains(QStringLiteral("POSTO GAMA")), false);
        EXPECT_EQ(texto.contains(QStringLiteral("POSTO BETA")), c.dias == 30);
    }
    // The items of N = 30: contracted, supplied over every date (rounded to cents at each addition),
    // still to supply (negative when overdrawn).
    CorpoContratosVencer corpo;
    corpo.vgDias = 30;
    corpo.vgHoje = QDate(2026, 12, 14);
    const QString simples = Simples(TextoPdf(Pdf(corpo, QStringLiteral("itens"), 1)));
    EXPECT_TRUE(simples.contains(QStringLiteral("GASOLINA COMUM 1.000,00 85,50 914,50"))) << simples.toStdString();
    EXPECT_TRUE(simples.contains(QStringLiteral("ETANOL HIDRATADO 500,00 20,00 480,00")));
    EXPECT_TRUE(simples.contains(QStringLiteral("DIESEL S10 40,00 50,24 -10,24")));
    EXPECT_EQ(corpo.Abastecidos(QStringLiteral("C-02/2026"), QStringLiteral("003")), D("50.24"));
    // After each contract: its items closed by a rule; none for a contract with no items when an item of
    // a later contract is filed (C-00: the rule alone), nothing when none is (C-04).
    QStringList forma;
    for (const auto& p : corpo.Passos())
        forma << (p.tipo == CorpoContratosVencer::Tipo::Contrato ? (p.vence ? p.numero : QStringLiteral("-"))
                  : p.tipo == CorpoContratosVencer::Tipo::Item   ? QStringLiteral("item")
                                                                  : QStringLiteral("regua"));
    EXPECT_EQ(forma, (QStringList{"C-00/2026", "regua", "C-01/2026", "item", "item", "regua", "C-02/2026", "item",
                                  "regua", "-", "C-04/2025"}));
}

TEST_F(Contratos, ContractsAboutToExpireContinueLongItemListsUnderTheSubHeading) {
    QStringList sqls;
    for (int i = 0; i < 70; ++i) {
        const QString codigo = QString::number(100 + i);
        sqls << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('%1', "
                               "'1 - COMBUSTÍVEL', 'COMBUSTÍVEL %1')").arg(codigo)
             << QStringLiteral("INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('C-00/2026', '%1', 10)")
                    .arg(codigo);
    }
    Executa(sqls);
    CorpoContratosVencer corpo;
    corpo.vgDias = 10;
    corpo.vgHoje = QDate(2026, 12, 14);
    const QString pdf = Pdf(corpo, QStringLiteral("continua"), 2);
    const QString primeira = TextoPdf(pdf, 1), segunda = TextoPdf(pdf, 2);
    EXPECT_TRUE(primeira.contains(QStringLiteral("POSTO ZETA")));
    EXPECT_FALSE(segunda.contains(QStringLiteral("POSTO ZETA"))) << "the contract line is not repeated";
    EXPECT_TRUE(segunda.contains(QStringLiteral("Itens do Contrato")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("COMBUSTÍVEL 169")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("CONTRATO COM O POSTO")));
    EXPECT_EQ(primeira.count(QStringLiteral("COMBUSTÍVEL 1")) + segunda.count(QStringLiteral("COMBUSTÍVEL 1")), 70);
}

TEST_F(Contratos, RegisteredContractsPrintNineCardsAPageInTheTablesOrderOrTheUsers) {
    QStringList sqls;
    for (int i = 5; i < 10; ++i)
        sqls << QStringLiteral("INSERT INTO Contrato (Numero_contrato, Contratado, Data_final) VALUES ('C-%1/2027', "
                               "'POSTO %1', #01/0%2/2028#)").arg(i, 2, 10, QChar(u'0')).arg(i);
    Executa(sqls);
    CorpoContratos corpo;
    const QString pdf = Pdf(corpo, QStringLiteral("cartoes"), 2);
    const QString primeira = TextoPdf(pdf, 1), segunda = TextoPdf(pdf, 2);
    EXPECT_EQ(primeira.count(QStringLiteral("Numero do Contrato")), 9);
    EXPECT_EQ(segunda.count(QStringLiteral("Numero do Contrato")), 1);
    for (const QString& p : {primeira, segunda}) {
        EXPECT_TRUE(p.contains(QStringLiteral("RELAÇÃO DE CONTRATOS CADASTRADOS")));
        EXPECT_TRUE(p.contains(QStringLiteral("Carvelo - 2026")));
        EXPECT_TRUE(p.contains(QStringLiteral("ESCRITÓRIO CENTRAL")));
    }
    // The stored order: the fixture's contracts first, the last one inserted on page 2.
    EXPECT_TRUE(segunda.contains(QStringLiteral("C-09/2027")));
    EXPECT_TRUE(Simples(primeira).contains(QStringLiteral("11.222.333/0001-81")));
    // The user's order reads the query again: the latest end first.
    corpo.DefineFiltro({}, QStringLiteral("Data_final DESC"));
    const QString ordenado = TextoPdf(Pdf(corpo, QStringLiteral("ordenado"), 2), 1);
    EXPECT_LT(ordenado.indexOf(QStringLiteral("C-09/2027")), ordenado.indexOf(QStringLiteral("C-05/2027")));
    // A filter that matches none: nothing printed.
    corpo.DefineFiltro(QStringLiteral("Contratado = 'NINGUÉM'"), {});
    EXPECT_TRUE(output::GravaPdf(corpo, pasta.filePath(QStringLiteral("nenhum.pdf"))).semDados);
}

} // namespace
