#include "reports/consumption/GruposConsumo.h"

#include "engine/Field.h"
#include "engine/Recordset.h"
#include "reports/consumption/ArredondamentoConsumo.h"

namespace zov::reports {

GruposPorDono Agrupa(engine::Recordset& rs, const QString& campoDono, const QString& campoCodigo,
                     const QString& campoQuantidade, const QString& campoValor, SomaGrupo soma,
                     const QHash<QString, QString>& descricoes) {
    GruposPorDono grupos;
    QString dono;
    std::vector<GrupoConsumo>* atual = nullptr;
    const auto fecha = [&] {
        if (atual && !atual->empty() && soma == SomaGrupo::Combustivel)
            atual->back().valor = AjusteCentavo(atual->back().valor);
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString d = rs.Fields(campoDono).Value().toString();
        const QString codigo = rs.Fields(campoCodigo).Value().toString();
        if (!atual || d != dono) {
            fecha();
            dono = d;
            atual = &grupos[d];
        }
        if (atual->empty() || atual->back().codigo != codigo) {
            fecha();
            atual->push_back({codigo, descricoes.value(codigo), {}, {}});
        }
        GrupoConsumo& g = atual->back();
        if (!campoQuantidade.isEmpty())
            g.quantidade += ValorDecimal(rs.Fields(campoQuantidade).Value());
        const Decimal v = ValorDecimal(rs.Fields(campoValor).Value());
        g.valor = soma == SomaGrupo::Exata ? g.valor + v : SomaArredondada(g.valor, v);
    }
    fecha();
    return grupos;
}

QHash<QString, QString> Mapa(engine::Recordset& rs) {
    QHash<QString, QString> m;
    for (; !rs.Eof(); rs.MoveNext())
        m.insert(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString());
    return m;
}

} // namespace zov::reports

namespace zov::reports {

QString ComQuartaDecimal(const QString& valor) {
    // Ten-thousandths stored in a double: a fourth decimal leaves at least 0.1 of a thousandth.
    return QStringLiteral("Abs((%1) * 1000 - Int((%1) * 1000 + 0.5)) > 0.05").arg(valor);
}

QString SqlDosGrupos(const FonteGrupos& f, SomaGrupo soma) {
    const QString quantidade = f.quantidade.isEmpty() ? QStringLiteral("0") : QStringLiteral("Sum(%1)").arg(f.quantidade);
    // Plain sums need no look at the fourth decimals.
    const QString quarta = soma == SomaGrupo::Exata ? QStringLiteral("0") : QStringLiteral("Sum(IIf(%1, 1, 0))").arg(ComQuartaDecimal(f.valor));
    return QStringLiteral("SELECT %1 AS Dono, %2 AS Codigo, %3 AS Qtd, Sum(%4) AS Valor, "
                          "%5 AS Quarta FROM %6 WHERE %7 GROUP BY %1, %2 ORDER BY %1, %2")
        .arg(f.dono, f.codigo, quantidade, f.valor, quarta, f.de, f.onde);
}

GruposPorDono AgrupaNoBanco(const AbreConsultaGrupos& abre, const FonteGrupos& f, SomaGrupo soma,
                            const QHash<QString, QString>& descricoes, const QString& ordemLinhas) {
    auto rs = abre(SqlDosGrupos(f, soma), f.valores);
    return AgrupaLidos(*rs, abre, f, soma, descricoes, ordemLinhas);
}

GruposPorDono AgrupaLidos(engine::Recordset& lidos, const AbreConsultaGrupos& abre, const FonteGrupos& f, SomaGrupo soma,
                          const QHash<QString, QString>& descricoes, const QString& ordemLinhas) {
    engine::Recordset* rs = &lidos;
    GruposPorDono grupos;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString dono = rs->Fields(0).Value().toString();
        GrupoConsumo g{rs->Fields(1).Value().toString(), {}, ValorDecimal(rs->Fields(2).Value()),
                       ValorDecimal(rs->Fields(3).Value())};
        g.descricao = descricoes.value(g.codigo);
        if (soma != SomaGrupo::Exata && rs->Fields(4).Value().toInt() > 0) {
            engine::Parametros p = f.valores;
            p << dono << g.codigo;
            QString ordem = ordemLinhas.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordemLinhas;
            auto linhas = abre(QStringLiteral("SELECT %1 AS Valor FROM %2 WHERE (%3) AND %4 = ? AND %5 = ?%6")
                                   .arg(f.valor, f.de, f.onde, f.dono, f.codigo, ordem),
                               p);
            g.valor = Decimal();
            g.refeito = true;
            for (; !linhas->Eof(); linhas->MoveNext())
                g.valor = SomaArredondada(g.valor, ValorDecimal(linhas->Fields(0).Value()));
        }
        if (soma == SomaGrupo::Combustivel)
            g.valor = AjusteCentavo(g.valor);
        grupos[dono].push_back(g);
    }
    return grupos;
}

} // namespace zov::reports
