/*
 * Checks, by tables of names and expected answers, the free functions that describe fields and
 * indexes of the databases. One group asks about a field by name and item code and gets a string
 * back; the other takes an index name plus a database file name and either fills a list passed in
 * or returns a name. The tests share no fixture or state, so they can run in any order.
 */
#include "core/schema/DicionarioCampo.h"

#include <gtest/gtest.h>

#include <QSet>

namespace zov::core {
namespace {

// Look-up ignores case, yet the caption comes back in the dictionary's own spelling: "Tabela"
// gives "tabela". An empty mask alone does not mean an unknown field, since Ativo has none but
// still has type C; an unknown name has an empty type too. An item code outside the three, such as
// 4, gives an empty string even for a known field.
TEST(DicionarioCampo, RespostasPorItem) {
    const struct {
        const char* campo;
        int item;
        const char* resposta;
    } casos[] = {
        {"placa", kItemMascara, "@!"},
        {"PLACA", kItemTipo, "C"},
        {"CODIGO_V", kItemLegenda, "Codigo_v"},
        {"codigo secretaria", kItemLegenda, "Codigo secretaria"},
        {"KMRODADOS", kItemLegenda, "KM Abastecidos"},
        {"Tabela", kItemLegenda, "tabela"},
        {"data abastece", kItemLegenda, "Data Abastecimento"},
        {"Data abastece", kItemTipo, "D"},
        {"Hora", kItemMascara, "99:99:99"},
        {"Valor", kItemMascara, "99.999.999,999"},
        {"Valor", kItemTipo, "N"},
        {"Observacao", kItemTipo, "M"},
        {"Foto", kItemTipo, "I"},
        {"Numero abastece", kItemMascara, "99.99.999"},
        {"Ativo", kItemMascara, ""},
        {"Ativo", kItemTipo, "C"},
        {"Fone", kItemMascara, "(999)#999-9999"},
        // Not in the dictionary: empty mask and type, the name exactly as passed.
        {"Campo Novo", kItemMascara, ""},
        {"Campo Novo", kItemTipo, ""},
        {"Campo Novo", kItemLegenda, "Campo Novo"},
        // No trimming and no table prefix.
        {" PLACA", kItemMascara, ""},
        {"Veiculo.Placa", kItemLegenda, "Veiculo.Placa"},
        {"COD~LAN", kItemMascara, "C"},
        {"cod~lan", kItemTipo, "C"},
        {"Cod~Lan", kItemLegenda, "C"},
        {"PLACA", 4, ""},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(DicionarioCampo(QString::fromUtf8(caso.campo), caso.item), QString::fromUtf8(caso.resposta))
            << caso.campo << " item " << caso.item;
    }
}

TEST(DicionarioCampo, CadaCampoUmaSoVezEAsLetrasSaoAsConhecidas) {
    const QStringList campos = CamposDoDicionario();
    // The set drops repeated names, so the sizes match only when no name occurs twice.
    EXPECT_EQ(QSet<QString>(campos.begin(), campos.end()).size(), campos.size());
    // With COD~LAN the dictionary holds 259 names.
    EXPECT_EQ(campos.size() + 1, 259);
    for (const QString& campo : campos) {
        // An unknown name answers with an empty type, which is not among these letters, so this
        // also proves that each listed name can be looked up.
        EXPECT_TRUE(QStringList({"C", "N", "D", "M", "I"}).contains(DicionarioCampo(campo, kItemTipo)))
            << campo.toStdString();
    }
}

TEST(CamposIndice, CatalogoPorBancoEIndice) {
    const struct {
        const char* indice;
        const char* banco;
        const char* campos; // "|"-separated; "-" = left untouched
    } casos[] = {
        {"ITEM_ABASTECE", "veiculo.mdb", "Data abastece|Numero abastece|Veiculo|Tipo combustivel|Codigo_c"},
        {"item_abastece", "VEICULO.MDB", "Data abastece|Numero abastece|Veiculo|Tipo combustivel|Codigo_c"},
        {"Codigo pecas", "VEICULO.MDB", "Codigo_p"},
        {"VEICULOS RETORNO", "VEICULO.MDB", "Veiculo"},
        {"COD~LAN qualquer coisa", "VEICULO.MDB", "cod~lan"},
        {"cod~lan x", "CLIENTES.MDB", "cod~lan"},
        {"COD~LAN", "VEICULO.MDB", ""},
        {"INEXISTENTE", "VEICULO.MDB", ""},
        {"FIRMA_NOME", "CLIENTES.MDB", "Firma_nome"},
        {"FIRMA_NOME", "VEICULO.MDB", ""},
        {"codigo1", "xal.mdb", "Codigo1|Cnpj|Tipo1"},
        {"ITEM_ABASTECE", "XAL.MDB", ""},
        {"ITEM_ABASTECE", "OUTRO.MDB", "-"},
        {"ITEM_ABASTECE", "VEICULO", "-"},
    };
    for (const auto& caso : casos) {
        // The marker tells a list that was emptied (known database, unknown index) from one never
        // touched (unknown database, or a name without its extension).
        QStringList resultado = {QStringLiteral("-")};
        CamposIndice(QString::fromUtf8(caso.indice), resultado, QString::fromUtf8(caso.banco));
        const QString esperado = QString::fromUtf8(caso.campos);
        // Splitting an empty string would yield one empty element, not an empty list, hence the
        // separate case.
        EXPECT_EQ(resultado, esperado.isEmpty() ? QStringList() : esperado.split(u'|'))
            << caso.indice << " / " << caso.banco;
    }
}

// Index name and database must both match, ignoring case; otherwise the name returns exactly as
// passed.
TEST(CorrigeNomeIndice, SoCodigoPecasDoBancoPrincipal) {
    EXPECT_EQ(CorrigeNomeIndice(QStringLiteral("codigo pecas"), QStringLiteral("veiculo.mdb")),
              QStringLiteral("Codigo_p"));
    EXPECT_EQ(CorrigeNomeIndice(QStringLiteral("CODIGO PECAS"), QStringLiteral("CLIENTES.MDB")),
              QStringLiteral("CODIGO PECAS"));
    EXPECT_EQ(CorrigeNomeIndice(QStringLiteral("Codigo peca"), QStringLiteral("VEICULO.MDB")),
              QStringLiteral("Codigo peca"));
    EXPECT_EQ(NormalizaNome(QStringLiteral("Item abastece"), QStringLiteral("VEICULO.MDB")),
              QStringLiteral("Item abastece"));
}

} // namespace
} // namespace zov::core
