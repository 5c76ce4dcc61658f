// The vehicle control sheet and the lubricants by vehicle on a small fleet whose figures are worked
// by hand, their page boundaries, their windows driven by keys, two stations running the sheet at
// once, and the generated municipality against plain SQL on the file.
#include "FixtureConsumo.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "output/Costuras.h"
#include "output/RodaCorpo.h"
#include "output/SaidaRelatorio.h"
#include "reports/CampoDaJanela.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/consumption/CorpoControleVeiculo.h"
#include "reports/consumption/CorpoLubrificantes.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/consumption/frmRel00350.h"
#include "reports/consumption/frmRel00396.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>

using namespace zov;
using namespace zov::reports;
using output::teste::TextoPdf;

namespace {

Decimal D(const char* texto) {
    return *Decimal::parse(QString::fromLatin1(texto), u'.', u',');
}

QString Palavras(const QString& texto) {
    return QString(texto).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

int Vezes(const QString& texto, const QString& parte) {
    return int(texto.count(parte));
}

// The fill-up lines of March 2026 on a page: a date followed by an odometer.
int LinhasDeMarco(const QString& texto) {
    return int(texto.count(QRegularExpression(QStringLiteral("\\d\\d/03/2026 \\d"))));
}

// A fill-up header and its items, as the posting windows write them.
QString Cabecalho(const char* data, const char* numero, const char* veiculo, int km, const char* nome,
                  const char* percurso, const char* autorizacao = "") {
    return QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, Nome, "
                          "Percurso, Autorizacao) VALUES (#%1#, '%2', '%3', %4, '%5', '%6', '%7')")
        .arg(QString::fromUtf8(data), QString::fromUtf8(numero), QString::fromUtf8(veiculo))
        .arg(km)
        .arg(QString::fromUtf8(nome), QString::fromUtf8(percurso), QString::fromUtf8(autorizacao));
}

QString Item(const char* data, const char* numero, const char* veiculo, const char* tipo, const char* codigo,
             const QString& qtd, const QString& total) {
    return QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                          "Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES (#%1#, '%2', '%3', '%4', '%5', %6, %7, '01')")
        .arg(QString::fromUtf8(data), QString::fromUtf8(numero), QString::fromUtf8(veiculo), QString::fromUtf8(tipo),
             QString::fromUtf8(codigo), qtd, total);
}

const char* const kGas = "1 - COMBUSTÍVEL";
const char* const kLub = "2 - LUBRIFICANTE";

class ControleLubrificantes : public reports::teste::FixtureConsumo {
protected:
    // Vehicle 010 KOMBI (secretariat 01, fuel 001, registered odometer 1000), January 2026:
    //  12/20/2025  900 km  10 l  50.00          opening line (another year: no date shown)
    //  01/05/2026 1000 km  20 l 100.0005 + lubricants 1.0005 l 32.5005 and 2 l 10.00
    //  01/10/2026 1250 km  25 l 125.0005        (same day as the next, higher odometer: after it)
    //  01/10/2026 1200 km   8 l  40.0005
    //  01/15/2026 1200 km  lubricant only 0.5 l 16.25: not on the sheet
    //  01/20/2026 1250 km   5 l  25.0005        the odometer did not move
    //  02/02/2026 1400 km  30 l 150.00          after the period
    // An item of January 2025 carries the number 01.05.010 again (posting numbers repeat yearly).
    // Monthly value limit for 01/2026: 300.00.
    void Kombi() {
        Frota();
        Executa({
            "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Marca, Odometro, Codigo_c, [Codigo secretaria], "
            "Conservacao) VALUES ('010', 'KOMBI', 'KKK1010', 'VW', 1000, '001', '01', 'REGULAR')",
            Item("01/05/2025", "01.05.010", "010", kGas, "001", "77", "777"),
            Cabecalho("12/20/2025", "12.20.010", "010", 900, "ANA", ""),
            Item("12/20/2025", "12.20.010", "010", kGas, "001", "10", "50"),
            Cabecalho("01/05/2026", "01.05.010", "010", 1000, "JOSÉ DA SILVA", "CENTRO - HOSPITAL", "BL-77"),
            Item("01/05/2026", "01.05.010", "010", kGas, "001", "20", "100.0005"),
            Item("01/05/2026", "01.05.010", "010", kLub, "004", "1.0005", "32.5005"),
            Item("01/05/2026", "01.05.010", "010", kLub, "007", "2", "10"),
            Cabecalho("01/10/2026", "01.10.011", "010", 1250, "MARIA", ""),
            Item("01/10/2026", "01.10.011", "010", kGas, "001", "25", "125.0005"),
            Cabecalho("01/10/2026", "01.10.010", "010", 1200, "PEDRO",
                      "SAÍDA DA GARAGEM MUNICIPAL PARA A ESCOLA RURAL DO SÍTIO VELHO, RETORNO PELA ESTRADA DA SERRA "
                      "COM PARADA NO POSTO DE SAÚDE DO DISTRITO E NA SECRETARIA DE OBRAS PARA ENTREGA DE MATERIAL"),
            Item("01/10/2026", "01.10.010", "010", kGas, "001", "8", "40.0005"),
            Cabecalho("01/15/2026", "01.15.010", "010", 1200, "ANA", ""),
            Item("01/15/2026", "01.15.010", "010", kLub, "004", "0.5", "16.25"),
            Cabecalho("01/20/2026", "01.20.010", "010", 1250, "ANA", ""),
            Item("01/20/2026", "01.20.010", "010", kGas, "001", "5", "25.0005"),
            Cabecalho("02/02/2026", "02.02.010", "010", 1400, "ANA", ""),
            Item("02/02/2026", "02.02.010", "010", kGas, "001", "30", "150"),
            Item("02/02/2026", "02.02.010", "010", kLub, "004", "9", "99"),
            "INSERT INTO Veiculo_saldo1 (Codigo_v, Data, Placa) VALUES ('010', #01/01/2026#, 'KKK1010')",
            "INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('010', '01/2026', 300)",
        });
    }
    // n fill-ups of vehicle 020 (odometer 0) in March 2026, 10 km apart, 1 l and 1.00 each; with
    // itens > 0 the first one also has that many lubricant items of 1 l and 1.00.
    void Muitos(int n, int itens = 0) {
        QStringList sql{QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Odometro, Codigo_c, "
                                       "[Codigo secretaria]) VALUES ('020', 'CAMINHÃO', 'TTT2020', 0, '001', '01')")};
        for (int k = 1; k <= n; ++k) {
            const QByteArray numero = QStringLiteral("03.01.%1").arg(k, 3, 10, QChar(u'0')).toLatin1();
            sql << Cabecalho("03/01/2026", numero.constData(), "020", 10 * k, "JOÃO", "")
                << Item("03/01/2026", numero.constData(), "020", kGas, "001", QStringLiteral("1"), QStringLiteral("1"));
        }
        for (int k = 1; k <= itens; ++k)
            sql << Item("03/01/2026", "03.01.001", "020", kLub, QStringLiteral("%1").arg(100 + k).toLatin1().constData(),
                        QStringLiteral("1"), QStringLiteral("1"));
        Executa(sql);
    }
    static std::unique_ptr<CorpoControleVeiculo> Controle(const char* veiculo, QDate inicio, QDate fim) {
        auto c = std::make_unique<CorpoControleVeiculo>();
        c->vgVeiculo = QString::fromLatin1(veiculo);
        c->vgInicio = inicio;
        c->vgFim = fim;
        return c;
    }
    static std::unique_ptr<CorpoLubrificantes> Lubrificantes(const char* veiculo, QDate inicio, QDate fim) {
        auto c = std::make_unique<CorpoLubrificantes>();
        c->vgVeiculo = QString::fromLatin1(veiculo);
        c->vgInicio = inicio;
        c->vgFim = fim;
        return c;
    }
};

const QDate kJan1(2026, 1, 1), kJan31(2026, 1, 31);

// --- Control sheet -------------------------------------------------------------------------------

TEST_F(ControleLubrificantes, ControlSheetLinesKilometresConsumptionBalanceAndTotals) {
    Kombi();
    auto corpo = Controle("010", kJan1, kJan31);
    const QString pdf = Pdf(*corpo, QStringLiteral("controle"), 1);
    using T = CorpoControleVeiculo::Tipo;
    struct Esperado {
        T tipo;
        const char* km;
        const char* rodados;
        const char* litros;
        const char* consumo;
        const char* saldo;
    };
    // Consumption: the kilometres over the previous line's litres; the lubricant-only fill-up is
    // not listed; the same day's fill-ups by odometer.
    const Esperado esperado[] = {
        {T::Abertura, "900", "0", "10", "0", "0"},
        {T::Abastecimento, "1000", "100", "20", "10", "200"},
        {T::Abastecimento, "1200", "200", "8", "10", "160"},
        {T::Abastecimento, "1250", "50", "25", "6.25", "35"},
        {T::Abastecimento, "1250", "0", "5", "0", "10"},
        {T::Totais, "0", "0", "0", "0", "0"},
    };
    ASSERT_EQ(corpo->Linhas().size(), std::size(esperado));
    for (size_t i = 0; i < std::size(esperado); ++i) {
        SCOPED_TRACE(i);
        const auto& l = corpo->Linhas()[i];
        EXPECT_EQ(l.tipo, esperado[i].tipo);
        if (l.tipo == T::Totais)
            continue;
        EXPECT_EQ(l.km, D(esperado[i].km));
        EXPECT_EQ(l.litros, D(esperado[i].litros));
        if (l.tipo == T::Abastecimento) {
            EXPECT_EQ(l.kmRodados, D(esperado[i].rodados));
            EXPECT_EQ(l.consumo, D(esperado[i].consumo));
            EXPECT_EQ(l.saldo, D(esperado[i].saldo));
        }
    }
    // Each addition rounded to three decimals: 100.000, 140.000, 265.000, 290.000 (the whole sum
    // would be 290.002).
    EXPECT_EQ(corpo->TotalKm(), D("350"));
    EXPECT_EQ(corpo->TotalLitros(), D("58"));
    EXPECT_EQ(corpo->TotalValor(), D("290"));
    ASSERT_TRUE(corpo->TemMedia());
    EXPECT_EQ(corpo->Media(), D("8.75")); // (10 + 10 + 6.25) / 3

    const QString t = Palavras(TextoPdf(pdf));
    EXPECT_TRUE(t.contains(QStringLiteral("CONTROLE INDIVIDUAL DE VEÍCULO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("REFERENTE A: 01/01/2026 A 31/01/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("KOMBI")));
    EXPECT_TRUE(t.contains(QStringLiteral("KKK1010")));
    EXPECT_TRUE(t.contains(QStringLiteral("GASOLINA COMUM")));
    EXPECT_TRUE(t.contains(QStringLiteral("SAÚDE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Saldo Mensal Disponível R$: 300,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Consumo Médio")));
    EXPECT_FALSE(t.contains(QStringLiteral("20/12/2025"))) << "the opening of another year shows no date";
    EXPECT_TRUE(t.contains(QStringLiteral(" 900 10,000"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("05/01/2026 1.000 100 20,000 100,00 10,000 200,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("10/01/2026 1.200 200 8,000 40,00 10,000 160,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("10/01/2026 1.250 50 25,000 125,00 6,250 35,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("20/01/2026 1.250 0 5,000 25,00 0,000 10,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("350 58,000 290,00 8,750"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("777"))) << "an item of another year with the same number";
    EXPECT_FALSE(t.contains(QStringLiteral("JOSÉ"))) << "the balance column replaces the drivers";
}

// The totals line prints every total whole: the litres keep the three places of the lines they add
// up, and a total wider than its column keeps all its digits.
TEST_F(ControleLubrificantes, ControlSheetTotalsPrintedWhole) {
    Frota();
    struct Caso {
        const char* nome;
        const char* litros1;
        const char* litros2;
        const char* totais; // kilometres, litres and value, as the totals line reads
    };
    const Caso casos[] = {
        {"três casas", "20.125", "8.333", "300 28,458 30,00"},
        {"total largo", "617283.945", "617283.946", "300 1.234.567,891 30,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        core::FechaBancos();
        Executa({"DELETE FROM Veiculo", "DELETE FROM Abastecimento", "DELETE FROM [Item abastece]",
                 "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Odometro, Codigo_c, [Codigo secretaria]) "
                 "VALUES ('030', 'PICAPE', 'PPP3030', 0, '001', '01')",
                 Cabecalho("03/02/2026", "03.02.030", "030", 100, "ANA", ""),
                 Item("03/02/2026", "03.02.030", "030", kGas, "001", QString::fromLatin1(c.litros1), QStringLiteral("10")),
                 Cabecalho("03/03/2026", "03.03.030", "030", 300, "ANA", ""),
                 Item("03/03/2026", "03.03.030", "030", kGas, "001", QString::fromLatin1(c.litros2), QStringLiteral("20"))});
        auto corpo = Controle("030", QDate(2026, 3, 1), QDate(2026, 3, 31));
        corpo->vgSemConsumo = true;
        const QString t = Palavras(TextoPdf(Pdf(*corpo, QStringLiteral("totais"), 1)));
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.totais))) << t.toStdString();
    }
}

// The options and the municipality code change the last columns, as a table of cases.
TEST_F(ControleLubrificantes, ControlSheetColumnsByOptionAndMunicipality) {
    Kombi();
    struct Caso {
        const char* nome;
        bool semSaldo, semConsumo, percurso, c041;
        std::vector<const char*> tem, naoTem;
    };
    const Caso casos[] = {
        {"motoristas", true, false, false, false,
         {"Motorista", "05/01/2026 1.000 100 20,000 100,00 10,000 JOSÉ DA SILVA", "350 58,000 290,00 8,750"},
         {"Saldo"}},
        {"sem consumo", true, true, false, false,
         {"Motorista", "05/01/2026 1.000 100 20,000 100,00 JOSÉ DA SILVA", "350 58,000 290,00"},
         {"Consumo", "8,750", "6,250"}},
        {"041", false, false, false, true,
         {"Consumo KM/LT", "05/01/2026 1.000 100 20,000 100,00 5,000 200,00", "10/01/2026 1.200 200 8,000 40,00 25,000",
          "350 58,000 290,00 6,034"},
         {"Consumo Médio"}},
        {"percurso", false, false, true, false,
         {"CENTRO - HOSPITAL", "SAÍDA DA GARAGEM MUNICIPAL", "ENTREGA DE MATERIAL"}, {}},
        {"sem percurso", false, false, false, false, {}, {"CENTRO - HOSPITAL", "SAÍDA DA GARAGEM"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        core::FechaBancos();
        Executa({QStringLiteral("UPDATE Usuario SET Codigo_municipio = '%1'").arg(c.c041 ? QStringLiteral("041") : QStringLiteral("043")),
                 QStringLiteral("UPDATE Veiculo_saldo2 SET Mes_saldo = '%1'").arg(c.semSaldo ? QStringLiteral("12/2025") : QStringLiteral("01/2026"))});
        auto corpo = Controle("010", kJan1, kJan31);
        corpo->vgSemConsumo = c.semConsumo;
        corpo->vgComPercurso = c.percurso;
        const QString t = Palavras(TextoPdf(Pdf(*corpo, QString::fromLatin1(c.nome), 1)));
        for (const char* s : c.tem)
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        for (const char* s : c.naoTem)
            EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
    }
}

TEST_F(ControleLubrificantes, ControlSheetOpeningFromTheRegistryAndNothingToPrint) {
    Kombi();
    // No fill-up before the period: the registered odometer and no litres open the list, and the
    // first line's consumption (over no litres) is 0 and not averaged.
    auto corpo = Controle("010", QDate(2025, 12, 1), QDate(2025, 12, 31));
    const QString t = Palavras(TextoPdf(Pdf(*corpo, QStringLiteral("registro"), 1)));
    ASSERT_GE(corpo->Linhas().size(), 3u);
    EXPECT_EQ(corpo->Linhas()[0].km, D("1000"));
    EXPECT_EQ(corpo->Linhas()[0].litros, D("0"));
    EXPECT_EQ(corpo->Linhas()[1].kmRodados, D("-100"));
    EXPECT_FALSE(corpo->TemMedia());
    EXPECT_TRUE(t.contains(QStringLiteral("ANA")));
    // A period without fuel fill-ups, an unknown vehicle: nothing is written.
    for (const auto& [veiculo, inicio, fim] : {std::tuple{"010", QDate(2026, 1, 15), QDate(2026, 1, 16)},
                                               std::tuple{"999", kJan1, kJan31}}) {
        auto vazio = Controle(veiculo, inicio, fim);
        const output::ResultadoCorpo r = output::GravaPdf(*vazio, pasta.filePath(QStringLiteral("vazio.pdf")));
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_TRUE(r.semDados) << veiculo;
    }
    // The file's own Tempo is never written: the run's rows live on its connection.
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT COUNT(*) FROM Tempo")), QStringList{QStringLiteral("0")});
}

// From 56.08 mm in steps of 4.43: the opening line, then fill-up lines while they begin at or above
// 273 - 7.93 mm: 47 on a page; the totals line needs 5.02 mm above 273, so it stays with 46 lines
// and goes to a page of its own with 47.
TEST_F(ControleLubrificantes, ControlSheetPageBoundary) {
    Frota();
    Muitos(48);
    struct Caso {
        int linhas, paginas;
        const char* primeiraDaPagina2; // the kilometres of the first fill-up on page 2
    };
    for (const Caso c : {Caso{46, 1, nullptr}, Caso{47, 2, nullptr}, Caso{48, 2, "480"}}) {
        SCOPED_TRACE(c.linhas);
        auto corpo = Controle("020", QDate(2026, 3, 1), QDate(2026, 3, 1));
        core::FechaBancos();
        Executa({QStringLiteral("UPDATE Abastecimento SET [Data abastece] = IIf(Kmrodados <= %1, #03/01/2026#, #04/01/2026#) "
                                "WHERE Veiculo = '020'").arg(10 * c.linhas),
                 QStringLiteral("UPDATE [Item abastece] SET [Data abastece] = IIf([Numero abastece] <= '03.01.%1', "
                                "#03/01/2026#, #04/01/2026#) WHERE Veiculo = '020'").arg(c.linhas, 3, 10, QChar(u'0'))});
        const QString pdf = Pdf(*corpo, QStringLiteral("limite%1").arg(c.linhas), c.paginas);
        const QString total = QStringLiteral("%1 %2,000 %2,00").arg(QString::number(10 * c.linhas)).arg(c.linhas);
        const QString ultima = Palavras(TextoPdf(pdf, c.paginas));
        EXPECT_TRUE(ultima.contains(total)) << ultima.toStdString();
        EXPECT_TRUE(ultima.contains(QStringLiteral("CONTROLE INDIVIDUAL DE VEÍCULO")));
        if (c.paginas == 2) {
            const QString primeira = Palavras(TextoPdf(pdf, 1));
            EXPECT_FALSE(primeira.contains(total));
            EXPECT_EQ(LinhasDeMarco(primeira), 47);
            if (c.primeiraDaPagina2)
                EXPECT_TRUE(ultima.contains(QStringLiteral("01/03/2026 %1 10 1,000").arg(QString::fromLatin1(c.primeiraDaPagina2))))
                    << ultima.toStdString();
            else
                EXPECT_EQ(LinhasDeMarco(ultima), 0);
        }
    }
}

// A route that does not fit above the page end goes on at the top of the next page, under the page
// heading and without a fill-up line.
TEST_F(ControleLubrificantes, ControlSheetRouteContinuesOnTheNextPage) {
    Frota();
    Muitos(46);
    QString rota;
    for (int k = 1; k <= 12; ++k)
        rota += QStringLiteral("TRECHO%1 ").arg(k, 2, 10, QChar(u'0')) + QString(40, u'X') + u' ';
    core::FechaBancos();
    Executa({QStringLiteral("UPDATE Abastecimento SET Percurso = '%1' WHERE Veiculo = '020' AND Kmrodados = 460").arg(rota)});
    auto corpo = Controle("020", QDate(2026, 3, 1), QDate(2026, 3, 1));
    corpo->vgComPercurso = true;
    const QString pdf = Pdf(*corpo, QStringLiteral("rota"), 2);
    const QString p1 = Palavras(TextoPdf(pdf, 1)), p2 = Palavras(TextoPdf(pdf, 2));
    EXPECT_TRUE(p1.contains(QStringLiteral("TRECHO01")));
    EXPECT_TRUE(p2.contains(QStringLiteral("TRECHO12")));
    EXPECT_EQ(LinhasDeMarco(p2), 0) << "no fill-up line above the rest of the route";
    EXPECT_TRUE(p2.contains(QStringLiteral("460 46,000 46,00")));
    int rotas = 0;
    for (const auto& l : corpo->Linhas())
        rotas += l.tipo == CorpoControleVeiculo::Tipo::Percurso;
    EXPECT_GT(rotas, 1);
}

// The same page 2 drawn alone in the preview: the rest of the route under the page heading, no
// fill-up line, and the totals of the whole run.
TEST_F(ControleLubrificantes, ControlSheetPreviewPageDrawnAloneContinuesTheRoute) {
    Frota();
    Muitos(46);
    QString rota;
    for (int k = 1; k <= 12; ++k)
        rota += QStringLiteral("TRECHO%1 ").arg(k, 2, 10, QChar(u'0')) + QString(40, u'X') + u' ';
    Executa({QStringLiteral("UPDATE Abastecimento SET Percurso = '%1' WHERE Veiculo = '020' AND Kmrodados = 460").arg(rota)});
    ASSERT_TRUE(core::AbreBancos(true));
    frmRel00350 tela;
    tela.mensagem = [](bool, const QString& texto) { ADD_FAILURE() << texto.toStdString(); };
    teclas::CampoDaJanela<QLineEdit>(tela, "txtCp(5)")->setText(QStringLiteral("020"));
    teclas::CampoDaJanela<QLineEdit>(tela, "txtCp(4)")->setText(QStringLiteral("01/03/2026"));
    teclas::CampoDaJanela<QLineEdit>(tela, "txtCp(6)")->setText(QStringLiteral("01/03/2026"));
    teclas::CampoDaJanela<QCheckBox>(tela, "Check1")->setChecked(true);
    tela.botOk_Click();
    ASSERT_EQ(tela.EstadoDaPrevia().vgContaPg, 1);
    QStringList itens;
    {
        auto vigia = output::costuras::ItemImpresso.EmTeste([&itens](const QVariant& v, double, double, const QString&, const QString& m) {
            itens << (m.isEmpty() ? v.toString() : output::FormataPorMascara(v, m));
        });
        EXPECT_EQ(tela.ProssegueExecucao(tela.vgFP->picAux, 2), QString());
    }
    EXPECT_EQ(tela.EstadoDaPrevia().vgContaPg, 2);
    EXPECT_TRUE(itens.filter(QStringLiteral("TRECHO12")).size() == 1) << itens.join(u'|').toStdString();
    EXPECT_TRUE(itens.filter(QStringLiteral("TRECHO01")).isEmpty());
    EXPECT_FALSE(itens.contains(QStringLiteral("01/03/2026"))) << "no fill-up line on the page";
    EXPECT_TRUE(itens.contains(QStringLiteral("460"))) << "the kilometre total of the whole run";
    EXPECT_TRUE(itens.contains(QStringLiteral("46,00")));
}

// --- Lubricants by vehicle -----------------------------------------------------------------------

TEST_F(ControleLubrificantes, LubricantsPerFillUpWithSubtotalsAndPeriodTotals) {
    Kombi();
    Executa({"INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('007', '2 - LUBRIFICANTE', "
             "'FLUIDO DE FREIO')"});
    auto corpo = Lubrificantes("010", kJan1, kJan31);
    const QString t = Palavras(TextoPdf(Pdf(*corpo, QStringLiteral("lubrificantes"), 1)));
    // 1.0005 l and 32.5005 are rounded to three decimals, halves to even, before they are added.
    EXPECT_EQ(corpo->TotalQuantidade(), D("3.5"));
    EXPECT_EQ(corpo->TotalValor(), D("58.75"));
    EXPECT_TRUE(t.contains(QStringLiteral("RELATÓRIO DE CONSUMO DE LUBRIFICANTES NO PERÍODO DE 01/01/2026 A 31/01/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("VEÍCULO: 010 - KOMBI PLACA: KKK1010 CONSERVAÇÃO: REGULAR"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("05/01/2026 01.05.010 BL-77 1.000"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ÓLEO 15W40 1,000 32,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("FLUIDO DE FREIO 2,000 10,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("SubTotal >>> 3,000 42,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("15/01/2026 01.15.010")));
    EXPECT_TRUE(t.contains(QStringLiteral("SubTotal >>> 0,500 16,25")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total no Período >>> 3,500 58,75")));
    // Fill-ups with fuel only print nothing; February is outside the period.
    EXPECT_FALSE(t.contains(QStringLiteral("01.10.011")));
    EXPECT_FALSE(t.contains(QStringLiteral("99,00")));
    EXPECT_EQ(Vezes(t, QStringLiteral("Nº Abastecimento")), 2);
}

TEST_F(ControleLubrificantes, LubricantsWithoutAnyLubricantAndWithoutFillUps) {
    Kombi();
    auto corpo = Lubrificantes("010", QDate(2026, 1, 10), QDate(2026, 1, 10));
    const QString t = Palavras(TextoPdf(Pdf(*corpo, QStringLiteral("semlub"), 1)));
    EXPECT_TRUE(t.contains(QStringLiteral("Total no Período >>> 0,000 0,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("Nº Abastecimento")));
    auto vazio = Lubrificantes("010", QDate(2026, 3, 1), QDate(2026, 3, 31));
    const output::ResultadoCorpo r = output::GravaPdf(*vazio, pasta.filePath(QStringLiteral("vazio.pdf")));
    EXPECT_TRUE(r.semDados);
}

// One fill-up with n lubricant items: rows from 43.8 mm in steps of 3.43 while they begin at or
// above 246.57 mm (60 on page 1); the subtotal block needs 6 mm above 250 and keeps the last item
// with it (a page never begins with a subtotal alone), the period totals need a row.
TEST_F(ControleLubrificantes, LubricantsPageBoundaryAndClosingBlocks) {
    Frota();
    Muitos(1, 61);
    struct Caso {
        int itens, paginas;
        bool subTotalNaPagina2, itemNaPagina2;
    };
    for (const Caso c : {Caso{56, 1, false, false}, Caso{57, 2, false, false}, Caso{59, 2, true, true},
                         Caso{61, 2, true, true}}) {
        SCOPED_TRACE(c.itens);
        core::FechaBancos();
        Executa({QStringLiteral("UPDATE [Item abastece] SET [Data abastece] = IIf(Codigo_c <= '%1', #03/01/2026#, "
                                "#04/01/2026#) WHERE Veiculo = '020' AND [Tipo combustivel] = '2 - LUBRIFICANTE'")
                     .arg(100 + c.itens)});
        auto corpo = Lubrificantes("020", QDate(2026, 3, 1), QDate(2026, 3, 1));
        const QString pdf = Pdf(*corpo, QStringLiteral("lub%1").arg(c.itens), c.paginas);
        const QString ultima = Palavras(TextoPdf(pdf, c.paginas));
        const QString total = QStringLiteral("Total no Período >>> %1,000 %1,00").arg(c.itens);
        EXPECT_TRUE(ultima.contains(total)) << ultima.toStdString();
        EXPECT_EQ(Vezes(TextoPdf(pdf), QStringLiteral("Total no Período")), 1);
        if (c.paginas == 2) {
            EXPECT_EQ(ultima.contains(QStringLiteral("SubTotal")), c.subTotalNaPagina2);
            EXPECT_FALSE(ultima.contains(QStringLiteral("Nº Abastecimento"))) << "the fill-up heading is not repeated";
            EXPECT_EQ(ultima.contains(QStringLiteral("Descrição")), c.itemNaPagina2) << "the column heading over items";
        }
    }
}

// Fill-ups of one lubricant item each after a first one of m items: as m grows, each of them meets
// the page's end at every height in turn. A one-item fill-up goes to the next page whole when its
// heading, column heads, item and subtotal do not fit: no page begins with a subtotal alone, and no
// page ends with a fill-up's heading whose items begin on the next.
TEST_F(ControleLubrificantes, LubricantsOneItemFillUpStaysWholeOnAPage) {
    Frota();
    constexpr int kAbastecimentos = 10;
    Muitos(kAbastecimentos, 9);
    QStringList umItem;
    for (int k = 2; k <= kAbastecimentos; ++k)
        umItem << Item("03/01/2026", QStringLiteral("03.01.%1").arg(k, 3, 10, QChar(u'0')).toLatin1().constData(),
                       "020", kLub, "101", "1", "1");
    Executa(umItem);
    for (int m = 1; m <= 9; ++m) {
        SCOPED_TRACE(m);
        core::FechaBancos();
        Executa({QStringLiteral("UPDATE [Item abastece] SET [Data abastece] = IIf(Codigo_c <= '%1', #03/01/2026#, "
                                "#04/01/2026#) WHERE [Numero abastece] = '03.01.001' AND [Tipo combustivel] = '%2'")
                     .arg(100 + m)
                     .arg(QString::fromLatin1(kLub))});
        ASSERT_TRUE(core::AbreBancos(true));
        auto corpo = Lubrificantes("020", QDate(2026, 3, 1), QDate(2026, 3, 1));
        const QString pdf = pasta.filePath(QStringLiteral("umitem%1.pdf").arg(m));
        ASSERT_TRUE(output::GravaPdf(*corpo, pdf).erro.isEmpty());
        const int paginas = output::teste::PaginasPdf(pdf);
        ASSERT_GE(paginas, 2);
        int subTotais = 0;
        for (int p = 1; p <= paginas; ++p) {
            const QString pagina = Palavras(TextoPdf(pdf, p));
            subTotais += Vezes(pagina, QStringLiteral("SubTotal >>>"));
            const qsizetype subTotal = pagina.indexOf(QStringLiteral("SubTotal >>>"));
            const qsizetype colunas = pagina.indexOf(QStringLiteral("Descrição"));
            if (subTotal >= 0) {
                EXPECT_TRUE(colunas >= 0 && colunas < subTotal) << "page " << p << ": " << pagina.toStdString();
            }
            const qsizetype ultimoCabecalho = pagina.lastIndexOf(QStringLiteral("Nº Abastecimento"));
            if (ultimoCabecalho >= 0) {
                EXPECT_GT(pagina.indexOf(QStringLiteral("SubTotal >>>"), ultimoCabecalho), ultimoCabecalho)
                    << "page " << p << " ends with a fill-up heading: " << pagina.toStdString();
            }
        }
        EXPECT_EQ(subTotais, kAbastecimentos);
    }
}

// A page that begins inside an item list, drawn alone in the preview, starts from the totals
// reached on the pages before it: the period total counts every item once.
TEST_F(ControleLubrificantes, LubricantsPageDrawnAloneCountsNoItemTwice) {
    Frota();
    Muitos(1, 61);
    ASSERT_TRUE(core::AbreBancos(true));
    frmRel00396 tela;
    tela.mensagem = [](bool, const QString& texto) { ADD_FAILURE() << texto.toStdString(); };
    teclas::CampoDaJanela<QLineEdit>(tela, "txtCp(4)")->setText(QStringLiteral("020"));
    teclas::CampoDaJanela<QLineEdit>(tela, "txtCp(5)")->setText(QStringLiteral("01/03/2026"));
    teclas::CampoDaJanela<QLineEdit>(tela, "txtCp(6)")->setText(QStringLiteral("01/03/2026"));
    tela.botOk_Click();
    ASSERT_EQ(tela.EstadoDaPrevia().vgContaPg, 1);
    QStringList itens;
    {
        auto vigia = output::costuras::ItemImpresso.EmTeste([&itens](const QVariant& v, double, double, const QString&, const QString& m) {
            itens << (m.isEmpty() ? v.toString() : output::FormataPorMascara(v, m));
        });
        EXPECT_EQ(tela.ProssegueExecucao(tela.vgFP->picAux, 2), QString());
    }
    EXPECT_EQ(tela.EstadoDaPrevia().vgContaPg, 2);
    EXPECT_TRUE(itens.contains(QStringLiteral("Total no Período >>>")));
    EXPECT_TRUE(itens.contains(QStringLiteral("61,000"))) << itens.join(u'|').toStdString();
    EXPECT_FALSE(itens.contains(QStringLiteral("Nº Abastecimento")));
    EXPECT_TRUE(itens.contains(QStringLiteral("Descrição")));
}

} // namespace
