// The bulk corrections as services: counts, the rows read back with sqlite3-like queries, the audit
// line, and runs stopped midway (cancel or error) leaving every table as it was.
#include "admin/correcoes/Correcoes.h"

#include "apoio/UnidadeDeTeste.h"
#include "core/auditoria/Auditoria.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <gtest/gtest.h>

#include <QDate>

namespace zov::admin {
namespace {

using core::teste::UnidadeDeTeste;

// A small municipality: three vehicles of two secretarias, two fuels, fill-ups in January and
// March, parts items, a contract.
class Correcoes : public ::testing::Test {
protected:
    // Rows go in through u before u.abre(), and the ASSERT there keeps a test from running without
    // an open unit. Vehicles 001 and 002 belong to secretaria 01 and vehicle 003 to 02. The
    // expected counts in the tests below depend on these rows, so adding one here means recounting
    // them.
    void SetUp() override {
        u.insere(0, "Secretaria", {{"Codigo secretaria", "01"}, {"Descricao", "SAÚDE"}});
        u.insere(0, "Secretaria", {{"Codigo secretaria", "02"}, {"Descricao", "EDUCAÇÃO"}});
        // No vehicle, fill-up or part starts with 07, so any row found with it later was put there
        // by the test or by the correction under test.
        u.insere(0, "Secretaria", {{"Codigo secretaria", "07"}, {"Descricao", "OBRAS"}});
        u.insere(0, "Combustivel", {{"Codigo_c", "001"}, {"Tipo combustivel", "1 - COMBUSTÍVEL"}, {"Descricao", "GASOLINA"}, {"Valor", "6.5"}});
        u.insere(0, "Combustivel", {{"Codigo_c", "002"}, {"Tipo combustivel", "1 - COMBUSTÍVEL"}, {"Descricao", "DIESEL"}, {"Valor", "5.99"}});
        Veiculo("001", "01", "001");
        Veiculo("002", "01", "002");
        Veiculo("003", "02", "001");
        InsereAbastecimentos();
        // Code 05 is on two parts items but has no Secretaria row, and it differs from their
        // vehicles' 01, so the change from 05 to 07 has exactly two rows to find.
        u.insere(0, "Item reposicao", {{"Numero reposicao", "03.01.001"}, {"Veiculo", "001"}, {"Codigo secretaria", "05"}, {"Total", "10"}});
        u.insere(0, "Item reposicao", {{"Numero reposicao", "03.01.002"}, {"Veiculo", "002"}, {"Codigo secretaria", "05"}, {"Total", "20"}});
        u.insere(0, "Item reposicao", {{"Numero reposicao", "03.01.003"}, {"Veiculo", "003"}, {"Codigo secretaria", "02"}, {"Total", "30"}});
        u.insere(0, "Contrato", {{"Numero_contrato", "CT-10"}});
        ASSERT_TRUE(u.abre());
    }

    // Makes five headers and six items, three of the items in January. It is separate from SetUp
    // because the deletion test calls it again after emptying the three tables it fills.
    void InsereAbastecimentos() {
        // Fill-ups: number, date, vehicle, secretaria stored (possibly stale), items (fuel, litres, price).
        Abastece("01.10.001", QDate(2026, 1, 10), "001", "09", {{"001", "10", "6.00"}, {"002", "2", "5.00"}});
        Abastece("01.10.002", QDate(2026, 1, 10), "003", "02", {{"001", "20", "6.00"}});
        Abastece("03.05.001", QDate(2026, 3, 5), "001", "01", {{"001", "30", "6.20"}});
        Abastece("03.05.002", QDate(2026, 3, 5), "002", "01", {{"002", "40", "6.10"}});
        Abastece("03.05.003", QDate(2026, 3, 5), "003", "02", {{"001", "15", "6.20"}});
        // Each day's counter holds the highest number used that day, 002 for 10 January and 003
        // for 5 March. The deletion test relies on this when it checks that no remaining fill-up
        // is above its counter.
        for (const auto& [dia, numero] : {std::pair{"01.10", "01.10.002"}, {"03.05", "03.05.003"}})
            u.insere(0, "Contador_abastece", {{"Mes contador", dia}, {"NUMERO CONTADOR", numero}});
    }

    void Veiculo(const QString& codigo, const QString& secretaria, const QString& combustivel) {
        u.insere(0, "Veiculo", {{"Codigo_v", codigo}, {"Placa", "ABC" + codigo}, {"Descricao_v", "CARRO " + codigo},
                                {"Codigo secretaria", secretaria}, {"Codigo_c", combustivel}});
    }

    // Quantities and prices are texts with a decimal point, because Abastece parses them with u'.'
    // and dereferences the result without a check.
    struct Item {
        QString combustivel, litros, preco;
    };
    // Writes one row per item and then the header, whose total is the sum of the rounded item
    // totals, so the fixture starts with both in step. For 01.10.001 that is 10 x 6.00 + 2 x 5.00
    // = 70.
    void Abastece(const QString& numero, QDate data, const QString& veiculo, const QString& secretaria,
                  const QList<Item>& itens) {
        zov::Decimal soma;
        for (const auto& i : itens) {
            // Halves go up here, while the corrections send them to the even cent. The fixture's
            // products all come out in whole cents, so the two rules give the same totals.
            const auto total = (*zov::Decimal::parse(i.preco, u'.') * *zov::Decimal::parse(i.litros, u'.')).roundHalfUp(2);
            soma += total;
            u.insere(0, "Item abastece", {{"Data abastece", data}, {"Numero abastece", numero}, {"Veiculo", veiculo},
                                          {"Tipo combustivel", "1 - COMBUSTÍVEL"}, {"Codigo_c", i.combustivel},
                                          {"Qtd_posta", i.litros.toDouble()}, {"Valor_litro", i.preco},
                                          {"Total", total.format(2, u'.')}, {"Codigo secretaria", secretaria}});
        }
        u.insere(0, "Abastecimento", {{"Data abastece", data}, {"Numero abastece", numero}, {"Veiculo", veiculo},
                                      {"Codigo secretaria", secretaria}, {"Total abastece", soma.format(2, u'.')}});
    }

    engine::Database& bd() { return *core::gBD[0]; }
    engine::Workspace& ws() { return core::gDBEngine().Workspaces(0); }
    QStringList Q(const QString& sql) const { return u.consulta(0, sql); }
    // An empty text stands for a log without lines, so a test can compare the value before and
    // after a run even when nothing has been logged yet.
    QString UltimaLinhaLog() const {
        const QStringList linhas = core::LeLog(core::CaminhoLog(0), core::gChaveLog[0]);
        return linhas.isEmpty() ? QString() : linhas.last();
    }
    // Every table the corrections write, as text, to compare before and after a stopped run.
    QStringList Fotografia() const {
        // The queries' rows are joined into one flat list. Each query has a fixed order, so two
        // snapshots of the same data compare equal; a correction that writes another table or
        // column needs it added here, or a partial change would go unnoticed.
        QStringList t;
        t << Q("SELECT [Numero abastece] & '|' & Veiculo & '|' & Nz([Codigo secretaria],'') & '|' & [Total abastece] "
               "FROM Abastecimento ORDER BY [Numero abastece], Veiculo");
        t << Q("SELECT [Numero abastece] & '|' & Veiculo & '|' & Nz([Codigo secretaria],'') & '|' & Valor_litro & '|' & Total "
               "FROM [Item abastece] ORDER BY [Numero abastece], Codigo_c");
        t << Q("SELECT [Mes contador] & '|' & [NUMERO CONTADOR] FROM Contador_abastece ORDER BY [Mes contador]");
        t << Q("SELECT [Numero reposicao] & '|' & [Codigo secretaria] FROM [Item reposicao] ORDER BY [Numero reposicao]");
        t << Q("SELECT Codigo_v & '|' & Numero_contrato FROM Veiculo_contrato ORDER BY Codigo_v");
        return t;
    }

    // GoogleTest builds a new fixture object for each test, so SetUp fills a new u every time and
    // a test need not undo its changes for the next one.
    UnidadeDeTeste u;
};

TEST_F(Correcoes, SecretariaDoVeiculoVaiParaTodosOsAbastecimentosEItens) {
    struct Caso {
        bool janeiro;
        int itensJaneiro;
    };
    // The second run works on what the first left. It still reports 5 and 6 although the
    // secretarias already agree, so these counts are of the rows covered, not of the rows whose
    // value changed.
    for (const Caso c : {Caso{false, 0}, Caso{true, 3}}) {
        SCOPED_TRACE(c.janeiro);
        const auto r = AtualizaSecretariaAbastecimentos(bd(), ws(), c.janeiro, {});
        EXPECT_EQ(r.cabecalhos, 5);
        EXPECT_EQ(r.itens, 6);
        EXPECT_EQ(r.itensJaneiro, c.itensJaneiro);
        // This header was stored with the stale 09; vehicle 001 belongs to 01.
        EXPECT_EQ(Q("SELECT [Codigo secretaria] FROM Abastecimento WHERE [Numero abastece] = '01.10.001'"), QStringList{"01"});
        // A single DISTINCT row proves that the January items, stored with 09, and the March item,
        // stored with 01, now agree.
        EXPECT_EQ(Q("SELECT DISTINCT [Codigo secretaria] FROM [Item abastece] WHERE Veiculo = '001'"), QStringList{"01"});
        EXPECT_TRUE(UltimaLinhaLog().endsWith(
            c.janeiro ? QStringLiteral("5 abastecimento(s) e 6 item(ns) atualizados; 3 item(ns) de janeiro recalculados")
                      : QStringLiteral("5 abastecimento(s) e 6 item(ns) atualizados")))
            << UltimaLinhaLog().toStdString();
    }
    // January at the fuels' prices: item price, item total and header total in step; March untouched.
    EXPECT_EQ(Q("SELECT Valor_litro & '|' & Total FROM [Item abastece] WHERE [Numero abastece] = '01.10.001' ORDER BY Codigo_c"),
              (QStringList{"6,5|65", "5,99|11,98"}));
    // 10 litres at 6.50 give 65.00 and 2 litres at 5.99 give 11.98, so the header must be 76.98.
    // The fixture had stored 70.
    EXPECT_EQ(Q("SELECT '' & [Total abastece] FROM Abastecimento WHERE [Numero abastece] = '01.10.001'"), QStringList{"76,98"});
    // 30 litres at the stored 6.20 are 186; at the fuel's own price of 6.50 they would have become
    // 195.
    EXPECT_EQ(Q("SELECT '' & Total FROM [Item abastece] WHERE [Numero abastece] = '03.05.001'"), QStringList{"186"});
}

TEST_F(Correcoes, UmaCorrecaoParadaNoMeioDeixaTudoComoEstava) {
    // Taken once for all six stopped runs. Each run starts from what the one before it left, so a
    // change that was not rolled back also shows up in the runs that follow.
    const QStringList antes = Fotografia();
    const QString logAntes = UltimaLinhaLog();
    // Each run is stopped after its first step: by the user's cancel, then by an engine error.
    struct Parada {
        // The number is the one the caught DbError must carry. A cancel has to surface as error
        // 3059, though the callback only returns false; 3260 is thrown by the callback itself.
        const char* nome;
        int numero;
    };
    for (const Parada p : {Parada{"cancelar", 3059}, Parada{"erro", 3260}}) {
        SCOPED_TRACE(p.nome);
        int passos = 0;
        // The first call lets the run go on and the second stops it. A correction must therefore
        // report progress at least twice on this fixture, or it finishes and reaches the
        // ADD_FAILURE below.
        const Progresso progresso = [&](int) {
            if (++passos < 2) return true;
            if (p.numero == 3059) return false;
            throw engine::DbError(p.numero, QStringLiteral("Registro bloqueado"));
        };
        const std::vector<std::function<void()>> runs{
            [&] { AtualizaSecretariaAbastecimentos(bd(), ws(), true, progresso); },
            [&] { SincronizaItensAbastecimento(bd(), ws(), progresso); },
            [&] {
                // Fuel 001 over the whole year, with no secretaria given, covers items in both
                // January and March, so there is more than one row to re-price before the stop.
                AtualizaValorAbastecimentos(bd(), ws(),
                                            {"001", {}, QDate(2026, 1, 1), QDate(2026, 12, 31), *zov::Decimal::parse(u"7")},
                                            progresso);
            }};
        for (const auto& run : runs) {
            // The callback holds passos by reference, so without this reset the next run would be
            // stopped at its very first step.
            passos = 0;
            try {
                run();
                ADD_FAILURE() << "the run was not stopped";
            } catch (const engine::DbError& e) {
                // The error thrown inside the callback has to come out with its own number: the
                // correction may roll back, but must not replace it with another DbError.
                EXPECT_EQ(e.numero(), p.numero);
            }
            EXPECT_EQ(Fotografia(), antes);
            // The audit line belongs to a completed run, so a stopped one must leave the last line
            // as it was.
            EXPECT_EQ(UltimaLinhaLog(), logAntes);
        }
    }
}

TEST_F(Correcoes, ItensTomamSecretariaEVeiculoDoSeuCabecalhoMenosOsDeNumeroRepetido) {
    // An item with a wrong vehicle and secretaria, and two headers sharing a typed number.
    u.executa(0, "UPDATE [Item abastece] SET Veiculo = '002', [Codigo secretaria] = '07' WHERE [Numero abastece] = '01.10.002'");
    // Same date and number as the fixture's header, but another vehicle. The item still carries
    // vehicle 001, which would match the first header, yet the correction does not use that to
    // choose between them.
    u.insere(0, "Abastecimento", {{"Data abastece", QDate(2026, 3, 5)}, {"Numero abastece", "03.05.001"}, {"Veiculo", "002"},
                                  {"Codigo secretaria", "01"}});
    // Both headers have 01, so the item's 07 shows whether it was left alone: copying from either
    // header would turn it into 01.
    u.executa(0, "UPDATE [Item abastece] SET [Codigo secretaria] = '07' WHERE [Numero abastece] = '03.05.001'");
    // Only 01.10.002 is counted. Four other items already agree with their headers, the two of
    // 01.10.001 included since both sides hold 09, and the item of 03.05.001 is skipped. Unlike
    // the secretaria run, this count is of rows changed.
    EXPECT_EQ(SincronizaItensAbastecimento(bd(), ws(), {}), 1);
    EXPECT_EQ(Q("SELECT Veiculo & '|' & [Codigo secretaria] FROM [Item abastece] WHERE [Numero abastece] = '01.10.002'"),
              QStringList{"003|02"});
    EXPECT_EQ(Q("SELECT [Codigo secretaria] FROM [Item abastece] WHERE [Numero abastece] = '03.05.001'"), QStringList{"07"});
    EXPECT_TRUE(UltimaLinhaLog().endsWith("1 item(ns) de abastecimento com a secretaria e o veículo do seu abastecimento"));
}

TEST_F(Correcoes, SecretariaNovaEhZeroPreenchidaSoNosItensDeReposicao) {
    struct Caso {
        QString digitado, codigo;
    };
    // One or two digits are accepted, with blanks trimmed and a zero put in front when needed.
    // Zero, letters, three digits and nothing at all give an empty text, which stands for no valid
    // code.
    for (const auto& c : {Caso{"7", "07"}, Caso{"07", "07"}, Caso{" 12", "12"}, Caso{"00", ""}, Caso{"", ""},
                          Caso{"AB", ""}, Caso{"100", ""}})
        EXPECT_EQ(CodigoSecretaria(c.digitado), c.codigo) << c.digitado.toStdString();
    EXPECT_EQ(MudaSecretariaReposicao(bd(), ws(), "05", "07"), 2);
    EXPECT_EQ(Q("SELECT [Codigo secretaria] FROM [Item reposicao] ORDER BY [Numero reposicao]"),
              (QStringList{"07", "07", "02"}));
    EXPECT_TRUE(UltimaLinhaLog().endsWith("2 item(ns) de reposição da secretaria 05 para a 07"));
    // Fill-ups also store a secretaria, and this correction must not reach them.
    EXPECT_EQ(Q("SELECT Count(*) FROM Abastecimento WHERE [Codigo secretaria] = '07'"), QStringList{"0"});
}

TEST_F(Correcoes, ApagarAbastecimentosPorMesEVeiculoGuardaOsContadoresEmUso) {
    struct Caso {
        QString mes, veiculo;
        int cabecalhos, itens, contadores;
        QStringList contadoresFicam;
    };
    // Headers, items and counters deleted, then the counters left. A blank month or 00 means every
    // month and a blank vehicle every vehicle. A day's counter goes only when no fill-up of that
    // day remains: deleting all of March removes the 03.05 counter, while deleting only vehicle
    // 001 removes none, because other vehicles filled up on both days.
    const std::vector<Caso> casos{
        // One vehicle's March fill-up: the day keeps its counter, the others still use it.
        {"03", "002", 1, 1, 0, {"01.10|01.10.002", "03.05|03.05.003"}},
        // A single digit names the month.
        {"3", "", 3, 3, 1, {"01.10|01.10.002"}},
        {"00", "001", 2, 3, 0, {"01.10|01.10.002", "03.05|03.05.003"}},
        {"", "", 5, 6, 2, {}},
        // A month without fill-ups deletes nothing, and the audit log does not say it did.
        {"12", "", 0, 0, 0, {"01.10|01.10.002", "03.05|03.05.003"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes.toStdString() + "/" + c.veiculo.toStdString());
        // The count the dialog shows before asking is what the deletion then takes.
        const auto previsto = ContaAbastecimentos(bd(), c.mes, c.veiculo);
        EXPECT_EQ(previsto.cabecalhos, c.cabecalhos);
        EXPECT_EQ(previsto.itens, c.itens);
        // Read just before the deletion, so that the case that deletes nothing can prove no line
        // was added.
        const QString logAntes = UltimaLinhaLog();
        const auto r = ApagaAbastecimentos(bd(), ws(), c.mes, c.veiculo);
        EXPECT_EQ(r.cabecalhos, c.cabecalhos);
        EXPECT_EQ(r.itens, c.itens);
        EXPECT_EQ(r.contadores, c.contadores);
        EXPECT_EQ(Q("SELECT [Mes contador] & '|' & [NUMERO CONTADOR] FROM Contador_abastece ORDER BY 1"), c.contadoresFicam);
        const bool apagou = c.cabecalhos + c.itens + c.contadores > 0;
        if (!apagou) { EXPECT_EQ(UltimaLinhaLog(), logAntes); }
        if (apagou) {
            EXPECT_TRUE(UltimaLinhaLog().contains(QStringLiteral("%1 abastecimento(s), %2 item(ns) e %3 contador(es) apagados")
                                                      .arg(c.cabecalhos)
                                                      .arg(c.itens)
                                                      .arg(c.contadores)));
        }
        // No remaining fill-up has a number above its day's counter: the next number is new.
        EXPECT_EQ(Q("SELECT Count(*) FROM Abastecimento a WHERE NOT EXISTS (SELECT 1 FROM Contador_abastece c WHERE "
                    "c.[Mes contador] = Left(a.[Numero abastece], 5) AND c.[NUMERO CONTADOR] >= a.[Numero abastece])"),
                  QStringList{"0"});
        // Back to the fixture for the next case.
        u.executa(0, "DELETE FROM Abastecimento");
        // All three tables are emptied before refilling, since InsereAbastecimentos inserts its
        // rows without looking for existing ones and leftovers would upset the next case's counts.
        u.executa(0, "DELETE FROM [Item abastece]");
        u.executa(0, "DELETE FROM Contador_abastece");
        InsereAbastecimentos();
    }
}

TEST_F(Correcoes, NovoPrecoMantemItemECabecalhoDeAcordo) {
    // Both dates are those of fill-ups that must be re-priced, so the range includes its two ends.
    // The price is parsed here with a decimal comma.
    const FiltroPreco filtro{"001", "02", QDate(2026, 1, 10), QDate(2026, 3, 5), *zov::Decimal::parse(u"6,333")};
    EXPECT_EQ(AtualizaValorAbastecimentos(bd(), ws(), filtro, {}), 2);
    // 20 x 6.333 = 126.66 exactly, and 15 x 6.333 = 94.995, a half that goes to the even cent,
    // 95.00. The text form drops the trailing zeros.
    EXPECT_EQ(Q("SELECT [Numero abastece] & '|' & Valor_litro & '|' & Total FROM [Item abastece] WHERE Veiculo = '003' ORDER BY 1"),
              (QStringList{"01.10.002|6,333|126,66", "03.05.003|6,333|95"}));
    // Each of these headers has a single item, so its total must equal that item's.
    EXPECT_EQ(Q("SELECT '' & [Total abastece] FROM Abastecimento WHERE Veiculo = '003' ORDER BY [Numero abastece]"),
              (QStringList{"126,66", "95"}));
    // Other secretarias and the fuel's own price keep theirs.
    EXPECT_EQ(Q("SELECT '' & Total FROM [Item abastece] WHERE [Numero abastece] = '03.05.001'"), QStringList{"186"});
    EXPECT_EQ(Q("SELECT '' & Valor FROM Combustivel WHERE Codigo_c = '001'"), QStringList{"6,5"});
    EXPECT_TRUE(UltimaLinhaLog().endsWith("2 item(ns) e 2 abastecimento(s)")) << UltimaLinhaLog().toStdString();
}

// Both re-pricings (January at the fuels' prices, screen 440 at a typed price) round the exact
// product once, halves to the even cent; a rounding to four places first would put these a cent off.
TEST_F(Correcoes, TotalDoItemArredondaUmaVezSoOProdutoExato) {
    // Texts keep the decimals exact until they are parsed. For the first case, 46.541 x 4.39 =
    // 204.31499 gives 204.31; rounded to 204.3150 first, it would end as 204.32.
    struct Caso {
        const char* combustivel;
        const char* litros;
        const char* preco;
        const char* total;
    };
    const Caso casos[] = {
        {"101", "46.541", "4.39", "204,31"}, // 204,31499
        {"102", "1.651", "6.49", "10,71"},   // 10,71499
        {"103", "2.505", "5.99", "15"},      // 15,00495
        {"104", "1.5", "4.39", "6,58"},      // 6,585: the even cent
        {"105", "1.5", "4.37", "6,56"},      // 6,555: the even cent
        {"106", "10", "6.5", "65"},
    };
    // The fixture's items would otherwise appear in totais, which reads the whole table.
    u.executa(0, "DELETE FROM [Item abastece]");
    int n = 0;
    for (const Caso& c : casos) {
        u.insere(0, "Combustivel", {{"Codigo_c", c.combustivel}, {"Tipo combustivel", "1 - COMBUSTÍVEL"},
                                    {"Descricao", c.combustivel}, {"Valor", c.preco}});
        // Price and total start at 1, which is no case's answer, so a row that was not re-priced
        // cannot pass. These numbers have no header, so the items must be re-priced without one.
        u.insere(0, "Item abastece", {{"Data abastece", QDate(2026, 1, 20)},
                                      {"Numero abastece", QStringLiteral("01.20.%1").arg(++n, 3, 10, QLatin1Char('0'))},
                                      {"Veiculo", "001"}, {"Codigo_c", c.combustivel},
                                      {"Qtd_posta", QString::fromLatin1(c.litros).toDouble()}, {"Valor_litro", "1"},
                                      {"Total", "1"}});
    }
    // Ordering by fuel code gives the same order as casos, whose codes ascend, so the result can
    // be compared directly with esperados.
    const auto totais = [&] { return Q("SELECT Codigo_c & '|' & Total FROM [Item abastece] ORDER BY Codigo_c"); };
    QStringList esperados;
    for (const Caso& c : casos) esperados << QStringLiteral("%1|%2").arg(c.combustivel, c.total);

    AtualizaSecretariaAbastecimentos(bd(), ws(), true, {});
    EXPECT_EQ(totais(), esperados) << "janeiro";

    // Clears the totals of the January run, so the second comparison can only pass if the
    // typed-price run calculates them again.
    u.executa(0, "UPDATE [Item abastece] SET Total = 1");
    for (const Caso& c : casos) {
        // Each fuel has one item, so a filter by fuel with no secretaria re-prices exactly one
        // row.
        const FiltroPreco filtro{c.combustivel, "", QDate(2026, 1, 1), QDate(2026, 1, 31),
                                 *zov::Decimal::parse(QString::fromLatin1(c.preco), u'.')};
        ASSERT_EQ(AtualizaValorAbastecimentos(bd(), ws(), filtro, {}), 1) << c.combustivel;
    }
    EXPECT_EQ(totais(), esperados) << "valor digitado";
}

TEST_F(Correcoes, ContratoNuncaLigaDuasVezes) {
    struct Caso {
        QString secretaria, combustivel;
        int veiculos, ligados;
    };
    // The cases build on each other. The first links vehicle 002; the second finds 001 and 002 but
    // links only 001; the third finds both and links none. A blank fuel means any fuel, but with
    // both filters blank no vehicle is taken, rather than all three.
    for (const auto& c : {Caso{"01", "002", 1, 1}, Caso{"01", "", 2, 1}, Caso{"01", "", 2, 0}, Caso{"", "", 0, 0}}) {
        const auto r = VinculaContrato(bd(), ws(), "CT-10", c.secretaria, c.combustivel);
        EXPECT_EQ(r.veiculos, c.veiculos);
        EXPECT_EQ(r.ligados, c.ligados);
        // The pair of counts differs from one case to the next, so a match proves that each call
        // wrote its own line, even when it linked nothing.
        EXPECT_TRUE(UltimaLinhaLog().contains(QStringLiteral(": %1 veículo(s) ligado(s) de %2").arg(c.ligados).arg(c.veiculos)));
    }
    EXPECT_EQ(Q("SELECT Codigo_v FROM Veiculo_contrato ORDER BY Codigo_v"), (QStringList{"001", "002"}));
}

TEST(CodigosDeAcesso, DependemSoDaDataECabemNasCaixas) {
    QSet<QString> liberacoes;
    // The loop ends on reaching 2027, so the last comparison with the following day crosses the
    // year's end, from 31 December to 1 January.
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) {
        const QString liberacao = CodigoLiberacao(d);
        liberacoes.insert(liberacao);
        // Five digits, never a leading zero the box would drop; the next day's is another.
        EXPECT_TRUE(liberacao.size() == 5 && liberacao.toInt() >= 10000) << liberacao.toStdString();
        EXPECT_NE(liberacao, CodigoLiberacao(d.addDays(1))) << d.toString(Qt::ISODate).toStdString();
        // The range 0 to 999999 keeps the code within six digits.
        EXPECT_GE(CodigoAutorizacao(d), 0);
        EXPECT_LT(CodigoAutorizacao(d), 1000000);
    }
    // Out of 365 days at least 301 codes must differ. Repeats are allowed, but not on consecutive
    // days, which the loop has already checked.
    EXPECT_GT(liberacoes.size(), 300); // a new code (nearly) every day
}

// The rule docs/correcoes.md gives administrators, with its worked example and a second date.
TEST(CodigosDeAcesso, SeguemARegraDadaAosAdministradores) {
    // The release code is compared as text and the authorisation as a number. These fixed results
    // tie the functions to the rule administrators follow by hand, so a change to the calculation
    // must go together with that document.
    struct Caso {
        QDate data;
        const char* liberacao;
        int autorizacao;
    };
    for (const Caso& c : {Caso{QDate(2026, 12, 14), "77867", 954632}, Caso{QDate(2027, 1, 5), "15696", 714305}}) {
        EXPECT_EQ(CodigoLiberacao(c.data), c.liberacao);
        EXPECT_EQ(CodigoAutorizacao(c.data), c.autorizacao);
    }
}

} // namespace
} // namespace zov::admin
