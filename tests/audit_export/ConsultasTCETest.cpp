/*
 * Checks how query rows are read back by field name: two fuel rows go into a fresh test unit, one
 * query reads them through gBD, a table of names is looked up in both rows, and the empty results
 * come last.
 */
#include "audit_export/arquivos/ConsultasTCE.h"

#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"

#include <gtest/gtest.h>

namespace zov::audit_export {
namespace {

// The rows of one query share their column names: in every row a field is found by its name in any
// case, an alias too, and a name the query lacks has no value.
TEST(ConsultasTCE, CampoPeloNomeEmQualquerCaixaEmCadaLinha) {
    core::teste::UnidadeDeTeste u;
    u.insere(0, QStringLiteral("Combustivel"), {{"Codigo_c", "001"}, {"Descricao", "GASOLINA"}});
    u.insere(0, QStringLiteral("Combustivel"), {{"Codigo_c", "002"}, {"Descricao", "DIESEL"}});
    ASSERT_TRUE(u.abre());
    // The bound 001 lets both rows through, and ORDER BY fixes 001 as linhas[0] and 002 as
    // linhas[1]. Marcado exists only as an alias, '001' & 'X' giving 001X, so finding it shows the
    // lookup uses the result's columns.
    const std::vector<LinhaTCE> linhas =
        LeLinhas(*core::gBD[0],
                 QStringLiteral("SELECT Codigo_c, Descricao, Codigo_c & 'X' AS Marcado FROM Combustivel "
                                "WHERE Codigo_c >= ? ORDER BY Codigo_c"),
                 {QStringLiteral("001")});
    // Fatal, because the loop below indexes both rows.
    ASSERT_EQ(linhas.size(), 2u);
    struct Caso {
        const char* campo;
        QVariant primeira, segunda;
    };
    const Caso casos[] = {
        {"Descricao", QStringLiteral("GASOLINA"), QStringLiteral("DIESEL")},
        {"DESCRICAO", QStringLiteral("GASOLINA"), QStringLiteral("DIESEL")},
        {"descricao", QStringLiteral("GASOLINA"), QStringLiteral("DIESEL")},
        {"Codigo_c", QStringLiteral("001"), QStringLiteral("002")},
        {"codigo_C", QStringLiteral("001"), QStringLiteral("002")},
        {"MARCADO", QStringLiteral("001X"), QStringLiteral("002X")},
        {"Nome", QVariant(), QVariant()},
    };
    for (const Caso& c : casos) {
        const QString campo = QString::fromLatin1(c.campo);
        EXPECT_EQ(linhas[0][campo], c.primeira) << c.campo;
        EXPECT_EQ(linhas[1][campo], c.segunda) << c.campo;
    }
    EXPECT_FALSE(linhas[0].vazia());
    // No fuel has code 999, so a query without rows must give an empty line.
    EXPECT_TRUE(PrimeiraLinha(*core::gBD[0], QStringLiteral("SELECT * FROM Combustivel WHERE Codigo_c = '999'")).vazia());
    // A line built without any query has no columns, yet a lookup must still return an invalid
    // QVariant.
    EXPECT_FALSE(LinhaTCE()[QStringLiteral("Descricao")].isValid());
}

} // namespace
} // namespace zov::audit_export
