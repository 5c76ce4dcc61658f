// The fines statement's body alone: which fines each criterion selects, the secretariat subtotals
// and the period total worked by hand, and each of its four page breaks at its boundary.
#include "FixtureMultasPecas.h"

#include "apoio/DiaDoTeste.h"
#include "core/bancos/AbreBancos.h"
#include "output/RodaCorpo.h"
#include "reports/vehicles/CorpoMultas.h"

using namespace zov;
using namespace zov::reports;
using Situacao = CorpoMultas::Situacao;

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace {

class Multas : public reports::teste::FixtureMultasPecas {
protected:
    void SetUp() override {
        FixtureMultasPecas::SetUp();
        Cadastros();
    }
    static QString Multa(const char* sec, const char* veiculo, const char* motorista, const char* vencimento,
                         const char* paga, const char* valor) {
        return QStringLiteral("INSERT INTO Multas ([Codigo secretaria], Codigo_v, Codigo_m, Local_infracao, Data_infracao, "
                              "Hora_infracao, Infracao, Natureza_pontos, Vencimento_multa, Multa_paga, Valor_multa) VALUES "
                              "('%1', '%2', '%3', 'AV. BRASIL, 100', #02/01/2026#, '10:30', 'EXCESSO DE VELOCIDADE', "
                              "'MÉDIA (4)', #%4#, '%5', %6)")
            .arg(QString::fromUtf8(sec), QString::fromUtf8(veiculo), QString::fromUtf8(motorista),
                 QString::fromUtf8(vencimento), QString::fromUtf8(paga), QString::fromUtf8(valor));
    }
    // March 2026: 01 has b (due 01/03, unpaid 130.16) and a (10/03, paid 88.38); 02 has d (31/03,
    // vehicle 001, unpaid 293.47) and c (31/03, vehicle 002, paid 195.23); 03, a secretariat with no
    // row, has g (15/03, vehicle 009 and driver 0009 unregistered, unpaid, no value). Outside the
    // period: 28/02 and 01/04.
    void MultasDeMarco() {
        Executa({
            Multa("01", "001", "0001", "03/10/2026", "SIM", "88.38"),
            Multa("01", "002", "0002", "03/01/2026", "NAO", "130.16"),
            Multa("02", "002", "0001", "03/31/2026", "SIM", "195.23"),
            Multa("02", "001", "0002", "03/31/2026", "NAO", "293.47"),
            Multa("01", "001", "0001", "02/28/2026", "SIM", "1000"),
            Multa("01", "001", "0001", "04/01/2026", "NAO", "2000"),
            Multa("03", "009", "0009", "03/15/2026", "NAO", "Null"),
        });
    }
};

struct Subtotal {
    const char* secretaria;
    int conta;
    const char* valor;
};

struct Caso {
    const char* nome;
    Situacao situacao;
    const char* secretaria;
    const char* veiculo;
    const char* motorista;
    std::vector<Subtotal> grupos;
    int conta;          // the period line; 0: nothing printed
    const char* valor;
};

TEST_F(Multas, EachCriterionSelectsItsFinesWithTheirSubtotalsAndPeriodTotal) {
    MultasDeMarco();
    const Caso casos[] = {
        {"todas", Situacao::Todas, "", "", "", {{"01", 2, "218.54"}, {"02", 2, "488.70"}, {"03", 1, "0"}}, 5, "707.24"},
        {"pagas", Situacao::Pagas, "", "", "", {{"01", 1, "88.38"}, {"02", 1, "195.23"}}, 2, "283.61"},
        {"naopagas", Situacao::NaoPagas, "", "", "", {{"01", 1, "130.16"}, {"02", 1, "293.47"}, {"03", 1, "0"}}, 3, "423.63"},
        {"secretaria", Situacao::Todas, "02", "", "", {{"02", 2, "488.70"}}, 2, "488.70"},
        {"veiculo", Situacao::Todas, "", "001", "", {{"01", 1, "88.38"}, {"02", 1, "293.47"}}, 2, "381.85"},
        {"motorista", Situacao::Todas, "", "", "0002", {{"01", 1, "130.16"}, {"02", 1, "293.47"}}, 2, "423.63"},
        {"nenhuma", Situacao::Pagas, "01", "002", "", {}, 0, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CorpoMultas corpo;
        corpo.vgInicio = QDate(2026, 3, 1);
        corpo.vgFim = QDate(2026, 3, 31);
        corpo.vgSituacao = c.situacao;
        corpo.vgSecretaria = QString::fromUtf8(c.secretaria);
        corpo.vgVeiculo = QString::fromUtf8(c.veiculo);
        corpo.vgMotorista = QString::fromUtf8(c.motorista);
        if (c.conta == 0) {
            ASSERT_TRUE(core::AbreBancos(true));
            const output::ResultadoCorpo r = output::GravaPdf(corpo, pasta.filePath(QStringLiteral("nada.pdf")));
            EXPECT_TRUE(r.semDados);
            EXPECT_EQ(r.paginas, 0);
            continue;
        }
        const QString pdf = Pdf(corpo, QString::fromUtf8(c.nome), 1);
        std::vector<const CorpoMultas::Passo*> subtotais;
        for (const auto& l : corpo.Linhas())
            if (l.tipo == CorpoMultas::Tipo::SubTotal)
                subtotais.push_back(&l);
        ASSERT_EQ(subtotais.size(), c.grupos.size());
        const QString texto = Palavras(pdf);
        for (size_t g = 0; g < c.grupos.size(); ++g) {
            EXPECT_EQ(subtotais[g]->secretaria, QString::fromUtf8(c.grupos[g].secretaria));
            EXPECT_EQ(subtotais[g]->conta, c.grupos[g].conta);
            EXPECT_EQ(subtotais[g]->soma, *Decimal::parse(QString::fromUtf8(c.grupos[g].valor), u'.', u','));
        }
        const CorpoMultas::Passo& total = corpo.Linhas().back();
        EXPECT_EQ(total.tipo, CorpoMultas::Tipo::Total);
        EXPECT_EQ(total.conta, c.conta);
        EXPECT_EQ(total.soma, *Decimal::parse(QString::fromUtf8(c.valor), u'.', u','));
        EXPECT_TRUE(texto.contains(QStringLiteral("Total de Multas no Período: %1 Total no Período >>> %2")
                                       .arg(c.conta)
                                       .arg(QString::fromUtf8(c.valor).replace(u'.', u','))))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("DEMONSTRATIVO DE MULTAS POR VENCIMENTO DE 01/03/2026 A 31/03/2026")));
    }
}

TEST_F(Multas, FinesOfASecretariatComeByDueDateThenVehicleUnderTheirRegistries) {
    MultasDeMarco();
    CorpoMultas corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    const QString texto = Palavras(Pdf(corpo, QStringLiteral("ordem"), 1));
    const auto em = [&texto](const char* t) { return texto.indexOf(QString::fromUtf8(t)); };
    // 01: b (01/03, HILUX, MARIA) before a (10/03, GOL, JOÃO); 02: d (vehicle 001) before c (002).
    EXPECT_LT(em("SECRETARIA: 01 SAÚDE"), em("BBB2222 HILUX MARIA SOUZA AV. BRASIL, 100 01/02/2026 10:30"));
    EXPECT_LT(em("BBB2222 HILUX"), em("AAA1111 GOL 1.0 JOÃO DA SILVA"));
    EXPECT_LT(em("AAA1111 GOL 1.0 JOÃO DA SILVA"), em("Multas da Secretaria: 2 Total da Secretaria >>> 218,54"));
    EXPECT_LT(em("SECRETARIA: 02 EDUCAÇÃO"), em("EXCESSO DE VELOCIDADE MÉDIA (4) 31/03/2026 293,47 NAO"));
    EXPECT_LT(em("31/03/2026 293,47 NAO"), em("31/03/2026 195,23 SIM"));
    // An unregistered secretariat, vehicle and driver print empty; a fine without a value is counted.
    EXPECT_GE(em("SECRETARIA: 03"), 0) << texto.toStdString();
    EXPECT_GE(em("Multas da Secretaria: 1 Total da Secretaria >>> 0,00"), 0);
    // The issue date stands apart from its label (it had touched it, and read "EMISSÃO:31/03/2026").
    EXPECT_TRUE(texto.contains(QStringLiteral("EMISSÃO: ") + zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy"))))
        << texto.toStdString();
    EXPECT_GE(em("PAG: 1"), 0);
    EXPECT_EQ(output::teste::TamanhoPaginaPdf(pasta.filePath(QStringLiteral("ordem.pdf"))), QStringLiteral("842 x 595"));
}

// Fines of 10.00 due on consecutive days, in groups of secretariats 01, 02... (graphic mode).
struct Quebra {
    const char* nome;
    std::vector<int> grupos;
    // per page: fines, secretariat lines, column heads, subtotals, period line
    std::vector<std::array<int, 5>> paginas;
};

TEST_F(Multas, EachKindOfPageBreakAtItsBoundary) {
    const Quebra casos[] = {
        // 4: the period line fits under 10 fines; after 11 it goes alone to the next page.
        {"periodo-cabe", {10}, {{10, 1, 1, 1, 1}}},
        {"periodo-so", {11}, {{11, 1, 1, 1, 0}, {0, 0, 0, 0, 1}}},
        // 2: the 12th fine of a secretariat opens page 2 under its line, without the column heads.
        {"multa", {12}, {{11, 1, 1, 0, 0}, {1, 1, 0, 1, 1}}},
        // 3: the second secretariat's subtotal fits after 8 fines; after 9 it goes alone to page 2.
        {"subtotal-cabe", {1, 8}, {{9, 2, 2, 2, 1}}},
        {"subtotal-so", {1, 9}, {{10, 2, 2, 1, 0}, {0, 0, 0, 1, 1}}},
        // 1: a secretariat begins on page 1 below 9 fines, on page 2 (with its heads) below 10.
        {"grupo-cabe", {9, 1}, {{10, 2, 2, 1, 0}, {0, 0, 0, 1, 1}}},
        {"grupo", {10, 1}, {{10, 1, 1, 1, 0}, {1, 1, 1, 1, 1}}},
        // 1: a secretariat whose line and heads would fit but whose first fine would run into the
        // footer (it would begin at 167.22 mm, its block ending past 189) opens page 2.
        {"grupo-multa", {1, 1, 5, 1}, {{7, 3, 3, 3, 0}, {1, 1, 1, 1, 1}}},
    };
    Executa({"INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('03', 'OBRAS')",
             "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('04', 'SAÚDE')"});
    for (const Quebra& c : casos) {
        SCOPED_TRACE(c.nome);
        core::FechaBancos();
        Executa({"DELETE FROM Multas"});
        QStringList sqls;
        int dia = 0;
        for (size_t g = 0; g < c.grupos.size(); ++g)
            for (int k = 0; k < c.grupos[g]; ++k)
                sqls << Multa(QStringLiteral("%1").arg(g + 1, 2, 10, QChar(u'0')).toUtf8().constData(), "001", "0001",
                              QDate(2026, 3, 1).addDays(dia++).toString(QStringLiteral("MM/dd/yyyy")).toUtf8().constData(),
                              "SIM", "10");
        Executa(sqls);
        CorpoMultas corpo;
        corpo.vgInicio = QDate(2026, 3, 1);
        corpo.vgFim = QDate(2026, 3, 31);
        const QString pdf = Pdf(corpo, QString::fromUtf8(c.nome), int(c.paginas.size()));
        int total = 0;
        for (size_t p = 0; p < c.paginas.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QString texto = Palavras(pdf, int(p) + 1);
            const std::array<int, 5> achado{int(texto.count(QStringLiteral("NATUREZA / PONTOS"))),
                                            int(texto.count(QStringLiteral("SECRETARIA:"))),
                                            int(texto.count(QStringLiteral("LOCAL DA INFRAÇÃO"))),
                                            int(texto.count(QStringLiteral("Multas da Secretaria:"))),
                                            int(texto.count(QStringLiteral("Total no Período")))};
            EXPECT_EQ(achado, c.paginas[p]) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("PAG: %1").arg(p + 1)));
            total += achado[0];
        }
        int soma = 0;
        for (int n : c.grupos) soma += n;
        EXPECT_EQ(total, soma);
        // Every subtotal counts its whole secretariat, also past a page break.
        const QString tudo = Palavras(pdf);
        for (size_t g = 0; g < c.grupos.size(); ++g)
            EXPECT_TRUE(tudo.contains(QStringLiteral("Multas da Secretaria: %1 Total da Secretaria >>> %2,00")
                                          .arg(c.grupos[g])
                                          .arg(c.grupos[g] * 10)));
        EXPECT_TRUE(tudo.contains(QStringLiteral("Total de Multas no Período: %1 Total no Período >>> %2,00").arg(soma).arg(soma * 10)));
    }
}

} // namespace
