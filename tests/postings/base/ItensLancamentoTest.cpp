#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "postings/base/Costuras.h"
#include "postings/base/ItensLancamento.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace zov::lancamentos;
using zov::Decimal;
using zov::core::gBD;
using zov::core::teste::UnidadeDeTeste;
using zov::engine::DbError;

namespace {

Decimal D(const char* texto) {
    return *Decimal::parse(QString::fromUtf8(texto), u'.', QChar());
}

class ItensLancamentoTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(u.abre());
        for (const char* numero : {"03.15.001", "03.15.002"})
            u.insere(0, QStringLiteral("Abastecimento"),
                     {{QStringLiteral("Data abastece"), kDia},
                      {QStringLiteral("Numero abastece"), QString::fromUtf8(numero)},
                      {QStringLiteral("Veiculo"), QStringLiteral("001")},
                      {QStringLiteral("Total abastece"), 0}});
    }
    zov::engine::Parametros chave(const char* numero) const {
        return {kDia, QString::fromUtf8(numero), QStringLiteral("001")};
    }
    // Writes one item and moves the header total, in one unit of work, as a grid row does.
    void gravaItem(const char* numero, const char* combustivel, Decimal antigo, Decimal novo) {
        zov::engine::UnidadeTrabalho unidade(gBD[0]->workspace());
        gBD[0]->Execute(QStringLiteral("DELETE FROM [Item abastece] WHERE [Numero abastece] = ? AND [Codigo_c] = ?"),
                        {QString::fromUtf8(numero), QString::fromUtf8(combustivel)});
        if (novo != Decimal())
            gBD[0]->Execute(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], [Veiculo], "
                                           "[Tipo combustivel], [Codigo_c], [Total]) VALUES (?, ?, '001', '1 - X', ?, ?)"),
                            {kDia, QString::fromUtf8(numero), QString::fromUtf8(combustivel), QVariant::fromValue(novo)});
        AjustaTotalCabecalho(*gBD[0], LigacaoAbastecimento(), chave(numero), antigo, novo);
        unidade.commit();
    }
    // The first column of the first row, as a number (money comes back as zov::Decimal).
    double primeiro(const QString& sql, const char* numero) {
        auto rs = gBD[0]->OpenRecordset(sql, {QString::fromUtf8(numero)});
        if (rs->Eof()) return -1;
        const QVariant v = rs->Fields(0).Value();
        return v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toDouble() : v.toDouble();
    }
    double total(const char* numero) {
        return primeiro(QStringLiteral("SELECT [Total abastece] FROM Abastecimento WHERE [Numero abastece] = ?"), numero);
    }
    double somaItens(const char* numero) {
        return primeiro(QStringLiteral("SELECT SUM([Total]) FROM [Item abastece] WHERE [Numero abastece] = ?"), numero);
    }

    const QDate kDia{2024, 3, 15};
    UnidadeDeTeste u;
};

// Steps on one posting's items: fuel code, old total, new total (0 = none), header total after.
struct PassoItem {
    const char* combustivel;
    const char* antigo;
    const char* novo;
    const char* totalDepois;
};

TEST_F(ItensLancamentoTest, TotalDoCabecalhoSegueAsInclusoesAlteracoesEExclusoes) {
    const PassoItem passos[] = {
        {"001", "0", "59.99", "59.99"},  // new item
        {"002", "0", "0.62", "60.61"},   // another
        {"001", "59.99", "40.1", "40.72"}, // edited: only the difference counts
        {"002", "0.62", "0", "40.1"},    // deleted
        {"001", "40.1", "0", "0"},
    };
    for (const PassoItem& p : passos) {
        SCOPED_TRACE(p.totalDepois);
        gravaItem("03.15.001", p.combustivel, D(p.antigo), D(p.novo));
        EXPECT_DOUBLE_EQ(total("03.15.001"), QString::fromUtf8(p.totalDepois).toDouble());
        EXPECT_EQ(total("03.15.001"), somaItens("03.15.001"));
    }
    EXPECT_EQ(total("03.15.002"), 0.0); // the other posting was not touched
}

// The invariant beside the one rule of a header total: after every item written or deleted the total
// is the sum of the items. Kept, it says nothing; a total broken outside the rule (a statement of
// another tool) is told at the next item written, with the total and the sum, and the write goes on.
TEST_F(ItensLancamentoTest, TotalDiferenteDaSomaDosItensEAvisado) {
    QStringList avisos;
    {
        auto divergente = costuras::TotalDivergente.EmTeste(
            [&](const LigacaoItens&, const zov::engine::Parametros& chave, Decimal total, Decimal soma) {
                avisos << chave.value(1).toString() + u' ' + total.format(2) + u'/' + soma.format(2);
            });
        gravaItem("03.15.001", "001", {}, D("59.99"));
        gravaItem("03.15.001", "002", {}, D("0.62"));
        gravaItem("03.15.001", "001", D("59.99"), D("40.1"));
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
        u.executa(0, QStringLiteral("UPDATE Abastecimento SET [Total abastece] = 100 WHERE [Numero abastece] = '03.15.001'"));
        gravaItem("03.15.001", "002", D("0.62"), {});
    }
    EXPECT_EQ(avisos, QStringList{QStringLiteral("03.15.001 99,38/40,10")});
    EXPECT_DOUBLE_EQ(total("03.15.001"), 99.38);
    EXPECT_EQ(SomaItensDoCabecalho(*gBD[0], LigacaoAbastecimento(), chave("03.15.001")), D("40.1"));
}

TEST_F(ItensLancamentoTest, TotalSoDentroDeTransacaoEDeCabecalhoExistente) {
    try {
        AjustaTotalCabecalho(*gBD[0], LigacaoAbastecimento(), chave("03.15.001"), {}, D("1"));
        FAIL() << "a total moved outside a transaction";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero(), 3034);
    }
    zov::engine::UnidadeTrabalho unidade(gBD[0]->workspace());
    try {
        AjustaTotalCabecalho(*gBD[0], LigacaoAbastecimento(), chave("03.15.009"), {}, D("1"));
        FAIL() << "a missing header took a total";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero(), 3021);
    }
}

TEST_F(ItensLancamentoTest, ExclusaoDoCabecalhoLevaOsSeusItensNaMesmaUnidade) {
    gravaItem("03.15.001", "001", {}, D("10"));
    gravaItem("03.15.001", "002", {}, D("5"));
    gravaItem("03.15.002", "001", {}, D("7"));
    {
        zov::engine::UnidadeTrabalho unidade(gBD[0]->workspace());
        EXPECT_EQ(ExcluiItensDoCabecalho(*gBD[0], LigacaoAbastecimento(), chave("03.15.001")), 2);
    } // rolled back: both items stay
    EXPECT_EQ(somaItens("03.15.001"), 15.0);
    ExcluiLancamento(*gBD[0], LigacaoAbastecimento(), chave("03.15.001"));
    EXPECT_TRUE(u.consulta(0, QStringLiteral("SELECT [Numero abastece] FROM Abastecimento WHERE [Numero abastece] = '03.15.001'"))
                    .isEmpty());
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT COUNT(*) FROM [Item abastece] WHERE [Numero abastece] = '03.15.001'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(somaItens("03.15.002"), 7.0);
}

} // namespace
