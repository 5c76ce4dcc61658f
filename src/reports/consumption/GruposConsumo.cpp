#include "reports/consumption/GruposConsumo.h"

#include "engine/Field.h"
#include "engine/Recordset.h"
#include "reports/consumption/ArredondamentoConsumo.h"

#include <QStringList>

namespace zov::reports {

QHash<QString, QString> Mapa(engine::Recordset& rs) {
    QHash<QString, QString> m;
    for (; !rs.Eof(); rs.MoveNext())
        m.insert(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString());
    return m;
}

} // namespace zov::reports

namespace zov::reports {

QString ListaDeMarcas(int n) {
    QStringList marcas;
    for (int i = 0; i < n; ++i)
        marcas << QStringLiteral("?");
    return marcas.join(QStringLiteral(", "));
}

QString ComQuartaDecimal(const QString& valor) {
    // Ten-thousandths stored in a double: a fourth decimal leaves at least 0.1 of a thousandth.
    return QStringLiteral("Abs((%1) * 1000 - Int((%1) * 1000 + 0.5)) > 0.05").arg(valor);
}

QString SqlDosGrupos(const FonteGrupos& f, SomaGrupo soma) {
    const QString quantidade = f.quantidade.isEmpty() ? QStringLiteral("0") : QStringLiteral("Sum(%1)").arg(f.quantidade);
    // Plain sums need no look at the fourth decimals; rounded ones look at the quantities' too.
    QString comQuarta = ComQuartaDecimal(f.valor);
    if (!f.quantidade.isEmpty())
        comQuarta = QStringLiteral("(%1) OR (%2)").arg(comQuarta, ComQuartaDecimal(f.quantidade));
    const QString quarta = soma == SomaGrupo::Exata ? QStringLiteral("0") : QStringLiteral("Sum(IIf(%1, 1, 0))").arg(comQuarta);
    return QStringLiteral("SELECT %1 AS Dono, %2 AS Codigo, %3 AS Qtd, Sum(%4) AS Valor, "
                          "%5 AS Quarta FROM %6 WHERE %7 GROUP BY %1, %2 ORDER BY %1, %2")
        .arg(f.dono, f.codigo, quantidade, f.valor, quarta, f.de, f.onde);
}

GruposPorDono AgrupaNoBanco(const AbreConsultaGrupos& abre, const FonteGrupos& f, SomaGrupo soma,
                            const QHash<QString, QString>& descricoes, const QString& ordemLinhas) {
    auto rs = abre(SqlDosGrupos(f, soma), f.valores);
    return AgrupaLidos(*rs, abre, f, soma, descricoes, ordemLinhas);
}

namespace {

// The items of one group, in the rows' order: owner, code, value and quantity (0 when none).
QString SqlDosRefeitos(const FonteGrupos& f, const QString& ordemLinhas) {
    const QString ordem = ordemLinhas.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordemLinhas;
    const QString quantidade = f.quantidade.isEmpty() ? QStringLiteral("0") : f.quantidade;
    return QStringLiteral("SELECT %4 AS Dono, %5 AS Codigo, %1 AS Valor, %7 AS Qtd FROM %2 WHERE (%3) AND %4 = ? AND %5 = ?%6")
        .arg(f.valor, f.de, f.onde, f.dono, f.codigo, ordem, quantidade);
}

// A group's quantity and value summed again from its items, each addition rounded to three
// decimals: litres with a fourth decimal add as money does.
struct Refeito {
    Decimal quantidade, valor;
    void Soma(engine::Recordset& item) {
        valor = SomaArredondada(valor, ValorDecimal(item.Fields(2).Value()));
        quantidade = SomaArredondada(quantidade, ValorDecimal(item.Fields(3).Value()));
    }
};
using RefazGrupo = std::function<Refeito(const QString& dono, const QString& codigo)>;

// The groups of lidos (SqlDosGrupos' rows); a group with a fourth decimal is summed again by refaz.
GruposPorDono Agrupados(engine::Recordset& rs, SomaGrupo soma, const QHash<QString, QString>& descricoes,
                        const RefazGrupo& refaz) {
    GruposPorDono grupos;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString dono = rs.Fields(0).Value().toString();
        GrupoConsumo g{rs.Fields(1).Value().toString(), {}, ValorDecimal(rs.Fields(2).Value()),
                       ValorDecimal(rs.Fields(3).Value())};
        g.descricao = descricoes.value(g.codigo);
        if (soma != SomaGrupo::Exata && rs.Fields(4).Value().toInt() > 0) {
            const Refeito r = refaz(dono, g.codigo);
            g.quantidade = r.quantidade;
            g.valor = r.valor;
            g.refeito = true;
        }
        if (soma == SomaGrupo::Combustivel)
            g.valor = AjusteCentavo(g.valor);
        grupos[dono].push_back(g);
    }
    return grupos;
}

} // namespace

GruposPorDono AgrupaLidos(engine::Recordset& lidos, const AbreConsultaGrupos& abre, const FonteGrupos& f, SomaGrupo soma,
                          const QHash<QString, QString>& descricoes, const QString& ordemLinhas) {
    return Agrupados(lidos, soma, descricoes, [&](const QString& dono, const QString& codigo) {
        engine::Parametros p = f.valores;
        p << dono << codigo;
        Refeito r;
        for (auto linhas = abre(SqlDosRefeitos(f, ordemLinhas), p); !linhas->Eof(); linhas->MoveNext())
            r.Soma(*linhas);
        return r;
    });
}

std::vector<engine::LeituraEmEtapas::Instrucao> InstrucoesDosGrupos(const FonteGrupos& f, SomaGrupo soma, int lugar,
                                                                    const QString& campoDaPrimeira,
                                                                    const QString& ordemLinhas) {
    std::vector<engine::LeituraEmEtapas::Instrucao> instrucoes{{SqlDosGrupos(f, soma), f.valores, campoDaPrimeira}};
    if (soma != SomaGrupo::Exata) {
        engine::LeituraEmEtapas::Instrucao refeitos{SqlDosRefeitos(f, ordemLinhas), f.valores, campoDaPrimeira};
        refeitos.porLinhaDe = lugar;
        refeitos.campoCondicao = QStringLiteral("Quarta");
        refeitos.camposLigados = {QStringLiteral("Dono"), QStringLiteral("Codigo")};
        instrucoes.push_back(std::move(refeitos));
    }
    return instrucoes;
}

GruposPorDono AgrupaDaEtapa(engine::Recordset& grupos, engine::Recordset* refeitos, SomaGrupo soma,
                            const QHash<QString, QString>& descricoes) {
    // Each group's items were read in turn, in the groups' order: the sums of the rows of each
    // owner and code.
    QHash<std::pair<QString, QString>, Refeito> somas;
    for (; refeitos && !refeitos->Eof(); refeitos->MoveNext())
        somas[{refeitos->Fields(0).Value().toString(), refeitos->Fields(1).Value().toString()}].Soma(*refeitos);
    return Agrupados(grupos, soma, descricoes,
                     [&](const QString& dono, const QString& codigo) { return somas.value({dono, codigo}); });
}

} // namespace zov::reports
