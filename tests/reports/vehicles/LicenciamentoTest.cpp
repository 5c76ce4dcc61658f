// The monthly licensing list: the calendar over all twelve months, the body alone on a small unit
// (blocks, counts, the page breaks at their boundaries) and the window's checks by keys.
#include "reports/trips/UnidadeRequisicoes.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "output/TelaRelatorioBase.h"
#include "reports/vehicles/CorpoLicenciamento.h"
#include "reports/vehicles/frmRel00426.h"
#include "reports/comum/CamposCriterio.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

struct CasoMes {
    const char* mes;
    const char* digito; // "" when the month licenses no plate
    const char* dia;
};

class CalendarioLicenciamento : public ::testing::TestWithParam<CasoMes> {};

TEST_P(CalendarioLicenciamento, DigitoEDiaDoMes) {
    const CasoMes c = GetParam();
    const auto regra = LicenciamentoDoMes(QString::fromUtf8(c.mes));
    if (QByteArray(c.digito).isEmpty()) {
        EXPECT_FALSE(regra.has_value());
        return;
    }
    ASSERT_TRUE(regra.has_value());
    EXPECT_EQ(regra->digito, QString::fromLatin1(c.digito));
    EXPECT_EQ(regra->dia, QString::fromLatin1(c.dia));
}

INSTANTIATE_TEST_SUITE_P(
    DozeMeses, CalendarioLicenciamento,
    ::testing::Values(CasoMes{"01-JANEIRO", "", ""}, CasoMes{"02-FEVEREIRO", "", ""}, CasoMes{"03-MARÇO", "1", "10"},
                      CasoMes{"04-ABRIL", "2", "12"}, CasoMes{"05-MAIO", "3", "10"}, CasoMes{"06-JUNHO", "4", "10"},
                      CasoMes{"07-JULHO", "5", "12"}, CasoMes{"08-AGOSTO", "6", "10"},
                      CasoMes{"09-SETEMBRO", "7", "10"}, CasoMes{"10-OUTUBRO", "8", "11"},
                      CasoMes{"11-NOVEMBRO", "9", "10"}, CasoMes{"12-DEZEMBRO", "0", "10"}));

// The list offers March to December, each as the calendar reads it.
TEST(MesesDePagamento, ListaDeMarcoADezembro) {
    const QStringList meses = MesesDePagamento().split(u'|');
    ASSERT_EQ(meses.size(), 10);
    EXPECT_EQ(meses.first(), QStringLiteral("03-MARÇO"));
    EXPECT_EQ(meses.last(), QStringLiteral("12-DEZEMBRO"));
    for (const QString& mes : meses)
        EXPECT_TRUE(LicenciamentoDoMes(mes).has_value()) << mes.toStdString();
}

class Licenciamento : public UnidadeRequisicoes {
protected:
    void SetUp() override {
        UnidadeRequisicoes::SetUp();
        Executa({QStringLiteral("DELETE FROM Veiculo"),
                 QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE DA SILVA')")});
        Secretarias(3);
    }
    // n vehicles of secretariat sec whose plates end in digito, codes from primeiro on.
    void Veiculos(int primeiro, int n, const QString& sec, const QString& digito) {
        QStringList sqls;
        for (int i = primeiro; i < primeiro + n; ++i)
            sqls << QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Renavam, Codigo_m, [Codigo secretaria]) "
                                   "VALUES ('%1', 'VEICULO %1', 'PLC%1%2', '0012345678%2', '0001', '%3')")
                        .arg(i, 3, 10, QChar(u'0'))
                        .arg(digito, sec);
        Executa(sqls);
    }
    Pdf Lista(const QString& mes, const QString& secretaria = {}) {
        CorpoLicenciamento corpo;
        corpo.vgMes = mes;
        corpo.vgSecretaria = secretaria;
        return Roda(corpo);
    }
};

// Blocks of 2, 5 and 1 vehicles whose plates end in 5 (July), among others: each counted, 8 in
// all; the month's name and due day in the heading; one secretariat chosen gives its block alone.
TEST_F(Licenciamento, BlocosEContagens) {
    Veiculos(1, 2, QStringLiteral("01"), QStringLiteral("5"));
    Veiculos(3, 5, QStringLiteral("02"), QStringLiteral("5"));
    Veiculos(8, 1, QStringLiteral("03"), QStringLiteral("5"));
    Veiculos(9, 4, QStringLiteral("01"), QStringLiteral("6"));
    ASSERT_TRUE(core::AbreBancos(true));
    Pdf pdf = Lista(QStringLiteral("07-JULHO"));
    ASSERT_EQ(pdf.paginas.size(), 1) << pdf.erro.toStdString();
    const QString t = pdf.paginas[0];
    EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE LICENCIAMENTO MENSAL")));
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("MÊS DE PAGAMENTO: JULHO"))) << t.toStdString();
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("DIA DO VENCIMENTO: 12")));
    EXPECT_EQ(t.count(QStringLiteral("SECRETARIA:")), 3);
    EXPECT_EQ(t.count(QStringLiteral("RENAVAM")), 3) << "column titles once per block";
    EXPECT_EQ(t.count(QStringLiteral("PLC")), 8);
    EXPECT_FALSE(t.contains(QStringLiteral("PLC0096")));
    EXPECT_TRUE(t.contains(QStringLiteral("JOSE DA SILVA")));
    EXPECT_TRUE(t.contains(QStringLiteral("00123456785")));
    QStringList contagens;
    for (const QString& linha : t.split(u'\n'))
        if (linha.contains(QStringLiteral("Quantidade")))
            contagens << linha.simplified();
    EXPECT_EQ(contagens, (QStringList{QStringLiteral("Quantidade: 2"), QStringLiteral("Quantidade: 5"),
                                      QStringLiteral("Quantidade: 1"), QStringLiteral("Quantidade Geral: 8")}));

    pdf = Lista(QStringLiteral("07-JULHO"), QStringLiteral("02"));
    ASSERT_EQ(pdf.paginas.size(), 1);
    EXPECT_EQ(pdf.paginas[0].count(QStringLiteral("SECRETARIA:")), 1);
    EXPECT_EQ(pdf.paginas[0].count(QStringLiteral("PLC")), 5);
    // December licenses the plates ending in 0: none here.
    EXPECT_TRUE(Lista(QStringLiteral("12-DEZEMBRO")).semDados);
    EXPECT_TRUE(Lista(QStringLiteral("01-JANEIRO")).semDados);
}

struct CasoQuebra {
    int veiculos;
    int paginas;
    const char* naSegunda; // what page 2 holds alone, or "" for a continued block
};

class QuebraLicenciamento : public Licenciamento, public ::testing::WithParamInterface<CasoQuebra> {};

// 54 vehicles fill a page under one secretariat; its count and the overall count follow when they
// fit under the last row, else open the next page; a block continued repeats its secretariat's
// line without the column titles, and its count covers all its rows.
TEST_P(QuebraLicenciamento, QuebraNoLimite) {
    const CasoQuebra c = GetParam();
    Veiculos(1, c.veiculos, QStringLiteral("01"), QStringLiteral("1"));
    ASSERT_TRUE(core::AbreBancos(true));
    const Pdf pdf = Lista(QStringLiteral("03-MARÇO"));
    ASSERT_EQ(pdf.paginas.size(), c.paginas) << pdf.Texto().toStdString();
    EXPECT_EQ(pdf.Texto().count(QStringLiteral("PLC")), c.veiculos);
    EXPECT_TRUE(pdf.paginas.last().simplified().contains(QStringLiteral("Quantidade Geral: %1").arg(c.veiculos)))
        << pdf.paginas.last().toStdString();
    EXPECT_EQ(pdf.Texto().simplified().count(QStringLiteral("Quantidade: %1").arg(c.veiculos)), 1);
    if (c.paginas == 1)
        return;
    const QString segunda = pdf.paginas[1];
    const QString sozinho = QString::fromUtf8(c.naSegunda);
    if (sozinho.isEmpty()) {
        EXPECT_TRUE(segunda.contains(QStringLiteral("SECRETARIA:")));
        EXPECT_FALSE(segunda.contains(QStringLiteral("RENAVAM")));
        EXPECT_TRUE(segunda.contains(QStringLiteral("PLC%1").arg(c.veiculos, 3, 10, QChar(u'0'))));
    } else {
        EXPECT_FALSE(segunda.contains(QStringLiteral("PLC")));
        EXPECT_TRUE(segunda.contains(sozinho)) << segunda.toStdString();
        EXPECT_FALSE(pdf.paginas[0].contains(sozinho));
    }
}

INSTANTIATE_TEST_SUITE_P(Licenciamento, QuebraLicenciamento,
                         ::testing::Values(CasoQuebra{52, 1, ""}, CasoQuebra{53, 2, "Quantidade Geral"},
                                           CasoQuebra{54, 2, "Quantidade:"}, CasoQuebra{55, 2, ""}));

// The window's checks by keys: an empty month is refused with the month's box focused; a month of
// the list passes; a month typed outside the list is not kept by the box.
TEST_F(Licenciamento, MesRecusado) {
    Veiculos(1, 1, QStringLiteral("01"), QStringLiteral("5"));
    ASSERT_TRUE(core::AbreBancos(true));
    frmRel00426 janela;
    QStringList mensagens;
    janela.mensagem = [&mensagens](bool, const QString& texto) { mensagens << texto; };
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela, zov::teste::kGuardaMs));
    const struct {
        const char* digitado;
        const char* mensagem;
    } casos[] = {{"", "Campo  ilegal!"}, {"07-JULHO", ""}, {"01-JANEIRO", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QLineEdit* mes = janela.txtMes.caixa;
        mes->setFocus();
        mes->selectAll();
        QTest::keyClick(mes, Qt::Key_Delete);
        QTest::keyClicks(mes, QString::fromUtf8(c.digitado));
        janela.botOk->setFocus();
        EXPECT_EQ(janela.Executar(0), QString::fromUtf8(c.mensagem)) << mes->text().toStdString();
        if (*c.mensagem) {
            EXPECT_TRUE(zov::teste::EsperaQue([mes] { return mes->hasFocus(); }));
        } else {
            janela.botOk_Click();
            EXPECT_TRUE(LicenciamentoDoMes(janela.CorpoLicenca().vgMes).has_value())
                << janela.CorpoLicenca().vgMes.toStdString();
        }
    }
    QTest::keyClicks(janela.txtSecretaria->caixa, QStringLiteral("01"));
    EXPECT_EQ(janela.Executar(0), QString());
    janela.botOk_Click();
    EXPECT_EQ(janela.CorpoLicenca().vgSecretaria, QStringLiteral("01"));
}

// July on the generated municipality: each secretariat's count and the overall count equal the
// sqlite3 tool's counts of the plates ending in 5 on the same file.
class MunicipioLicenciamento : public UnidadeRequisicoes {
protected:
    void SetUp() override {
        UnidadeRequisicoes::SetUp();
        u.usaMunicipio(0.05);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    QString Sqlite(const QString& sql) {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), u.arquivo(0), sql});
        EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

TEST_F(MunicipioLicenciamento, ContagensIguaisAsDoBanco) {
    const QStringList porSecretaria =
        Sqlite(QStringLiteral("SELECT count(*) FROM Veiculo WHERE substr(Placa, -1) = '5' GROUP BY [Codigo secretaria] "
                              "COLLATE BINARY ORDER BY [Codigo secretaria] COLLATE BINARY"))
            .split(u'\n');
    const QString total = Sqlite(QStringLiteral("SELECT count(*) FROM Veiculo WHERE substr(Placa, -1) = '5'"));
    ASSERT_GT(total.toInt(), 0);
    CorpoLicenciamento corpo;
    corpo.vgMes = QStringLiteral("07-JULHO");
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    QStringList contagens;
    QString geral;
    for (const QString& linha : pdf.Texto().split(u'\n')) {
        const QString l = linha.simplified();
        if (l.startsWith(QStringLiteral("Quantidade: ")))
            contagens << l.mid(12);
        else if (l.startsWith(QStringLiteral("Quantidade Geral: ")))
            geral = l.mid(18);
    }
    EXPECT_EQ(contagens, porSecretaria);
    EXPECT_EQ(geral, total);
    for (int p = 0; p < pdf.paginas.size(); ++p)
        EXPECT_EQ(NumerosPag(pdf.paginas[p]), QList<int>{p + 1});
}

} // namespace
