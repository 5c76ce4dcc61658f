#include "reports/comum/ItensDasPostagens.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

#include <QDateTime>
#include <QHash>

#include <optional>

namespace zov::reports {

namespace {

// A posting's statement costs about what reading this many item rows of one statement costs: the
// days' items are read together while they are at most this many per posting.
constexpr qint64 kLinhasPorInstrucao = 10;

// A date as a number that orders as the date: its day's number, in milliseconds with its time.
qint64 Momento(const QVariant& data) {
    if (data.typeId() == QMetaType::QDate)
        return data.toDate().toJulianDay() * 86400000;
    const QDateTime d = data.toDateTime();
    return d.date().toJulianDay() * 86400000 + d.time().msecsSinceStartOfDay();
}

} // namespace

std::optional<QString> ChaveDaPostagem(const QVariant& data, const QVariant& numero, const QVariant& veiculo) {
    if (data.isNull() || !data.isValid())
        return std::nullopt;
    // A day as its number, a day with its time (the engine gives one or the other, alike on both
    // sides) as its number and the milliseconds: no calendar or time-zone work per row.
    QString chave = QString::number(Momento(data));
    chave += u'|';
    chave += numero.toString().toUpper();
    chave += u'|';
    chave += veiculo.toString().toUpper();
    return chave;
}

namespace {

QVariantList Valores(engine::Recordset& rs, int de) {
    QVariantList v;
    for (int c = de, n = rs.Fields().Count(); c < n; ++c)
        v << rs.Fields(c).Value();
    return v;
}

} // namespace

QString SqlDaPostagem(const FonteItens& f) {
    return QStringLiteral("SELECT %1 FROM %2 WHERE [%3] = ? AND [%4] = ? AND Veiculo = ? ORDER BY %5")
        .arg(f.colunas, f.tabela, f.campoData, f.campoNumero, f.ordem);
}

std::vector<std::vector<QVariantList>> ItensDasPostagens(engine::Database& db, const FonteItens& f,
                                                         const std::vector<ChavePostagem>& postagens) {
    std::vector<std::vector<QVariantList>> itens(postagens.size());
    QHash<QString, std::vector<size_t>> porChave; // a key may name more than one posting of the run
    QVariant primeiro, ultimo;
    for (size_t i = 0; i < postagens.size(); ++i) {
        const ChavePostagem& p = postagens[i];
        const auto chave = ChaveDaPostagem(p.data, p.numero, p.veiculo);
        if (!chave)
            continue;
        porChave[*chave].push_back(i);
        if (primeiro.isNull() || Momento(p.data) < Momento(primeiro)) primeiro = p.data;
        if (ultimo.isNull() || Momento(p.data) > Momento(ultimo)) ultimo = p.data;
    }
    if (porChave.isEmpty())
        return itens;
    const QString dias = QStringLiteral("[%1] >= ? AND [%1] <= ?").arg(f.campoData);
    const qint64 linhas = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2").arg(f.tabela, dias),
                                           engine::Parametros{primeiro, ultimo}, engine::dbOpenSnapshot)
                              ->Fields(0)
                              .Value()
                              .toLongLong();
    if (linhas > kLinhasPorInstrucao * qint64(postagens.size())) {
        for (size_t i = 0; i < postagens.size(); ++i) {
            const ChavePostagem& p = postagens[i];
            if (!ChaveDaPostagem(p.data, p.numero, p.veiculo))
                continue;
            auto rs = db.OpenRecordset(SqlDaPostagem(f), engine::Parametros{p.data, p.numero, p.veiculo},
                                       engine::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext())
                itens[i].push_back(Valores(*rs, 0));
        }
        return itens;
    }
    // The key first, so that a posting's items come together in its order as its own statement
    // gives them.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [%1], [%2], Veiculo, %3 FROM %4 WHERE %5 ORDER BY [%1], [%2], Veiculo, %6")
                                   .arg(f.campoData, f.campoNumero, f.colunas, f.tabela, dias, f.ordem),
                               engine::Parametros{primeiro, ultimo}, engine::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto chave = ChaveDaPostagem(rs->Fields(0).Value(), rs->Fields(1).Value(), rs->Fields(2).Value());
        const auto donos = chave ? porChave.constFind(*chave) : porChave.cend();
        if (donos == porChave.cend())
            continue; // an item of a posting outside the run
        const QVariantList v = Valores(*rs, 3);
        for (size_t i : *donos)
            itens[i].push_back(v);
    }
    return itens;
}

} // namespace zov::reports
