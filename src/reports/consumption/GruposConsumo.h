#pragma once

#include "engine/Decimal.h"
#include "engine/LeituraEmEtapas.h"
#include "engine/Parametros.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zov::engine {
class Recordset;
}

namespace zov::reports {

// One group of a consumption block: the items of one fuel, part or service type.
struct GrupoConsumo {
    QString codigo;
    QString descricao;
    Decimal quantidade;
    Decimal valor;
    bool refeito = false; // summed again item by item: some value or quantity carries a fourth decimal
};

// The groups of each owner (a vehicle or a secretariat), in the order of their rows.
using GruposPorDono = QHash<QString, std::vector<GrupoConsumo>>;

// How a group's value adds its items.
enum class SomaGrupo {
    Exata,       // the plain sum
    Arredondada, // rounded to three decimals after each addition
    Combustivel  // as Arredondada, then the cent rule (AjusteCentavo)
};

// The first column of rs's rows mapped to the second, as text.
QHash<QString, QString> Mapa(engine::Recordset& rs);

} // namespace zov::reports

namespace zov::reports {

// Reads a query's rows (SQL with its `?` values): the record set the caller opens.
using AbreConsultaGrupos = std::function<std::unique_ptr<engine::Recordset>(const QString&, const engine::Parametros&)>;

// Where the groups of a block come from: FROM (with its joins) and WHERE of the items, the
// expressions of the owner, the code, the quantity (empty: none) and the value.
struct FonteGrupos {
    QString de;
    QString onde;
    engine::Parametros valores;
    QString dono, codigo, quantidade, valor;
};

// The groups of a block summed by the database (exact sums, GROUP BY owner and code) and ordered by
// owner and code. A group some of whose values or quantities carry a fourth decimal — the only case
// where rounding each addition to three decimals can change a sum — has both summed again row by row,
// in the rows' order (ordemLinhas after the owner and code): the value as soma says, the quantity
// with each addition rounded.
GruposPorDono AgrupaNoBanco(const AbreConsultaGrupos& abre, const FonteGrupos& fonte, SomaGrupo soma,
                            const QHash<QString, QString>& descricoes, const QString& ordemLinhas = {});

// The statement AgrupaNoBanco reads first.
QString SqlDosGrupos(const FonteGrupos& fonte, SomaGrupo soma);
// AgrupaNoBanco with the rows of SqlDosGrupos(fonte, soma) already read (lidos); abre reads the groups
// summed again row by row (never called with SomaGrupo::Exata).
GruposPorDono AgrupaLidos(engine::Recordset& lidos, const AbreConsultaGrupos& abre, const FonteGrupos& fonte,
                          SomaGrupo soma, const QHash<QString, QString>& descricoes, const QString& ordemLinhas = {});

// The statements of a block's groups in a stage of a staged reading (engine::LeituraEmEtapas): the
// groups (SqlDosGrupos), and, unless soma is Exata, the items of each group some of whose values
// carry a fourth decimal, read in the same transaction once per such group (the groups' statement
// being statement `lugar` of its stage). campoDaPrimeira: bound after the source's values, as the
// stage's first row gives it (the source's condition then ends in its mark).
std::vector<engine::LeituraEmEtapas::Instrucao> InstrucoesDosGrupos(const FonteGrupos& fonte, SomaGrupo soma, int lugar,
                                                                    const QString& campoDaPrimeira = {},
                                                                    const QString& ordemLinhas = {});
// The groups of InstrucoesDosGrupos' results: grupos, and refeitos (null when soma is Exata).
GruposPorDono AgrupaDaEtapa(engine::Recordset& grupos, engine::Recordset* refeitos, SomaGrupo soma,
                            const QHash<QString, QString>& descricoes);

// n marks for an IN list: "?, ?, ?".
QString ListaDeMarcas(int n);

// The SQL condition true for a value with a fourth decimal (it is stored rounded to four).
QString ComQuartaDecimal(const QString& valor);

} // namespace zov::reports
