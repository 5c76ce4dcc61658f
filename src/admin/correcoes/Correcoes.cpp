/*
 * Rewrites, deletes or links many rows at once among fill-ups, reposição items and vehicle
 * contracts. Each writing operation opens a UnidadeTrabalho, runs its statements, commits, and
 * only then sends a line to the audit log. Repricing has two steps: Reprecifica changes the items
 * and gathers the keys of their headers, then RefazTotais sums the stored item totals into those
 * headers. A count and the operation it announces share one selection: Escolha for deletions,
 * PercorreVeiculos for contracts. A progress callback that returns false makes Avanca throw, so
 * the commit and the log line are never reached.
 */
#include "admin/correcoes/Correcoes.h"

#include "core/auditoria/Auditoria.h"
#include "engine/ArredondamentoDecimal.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"

#include <QHash>
#include <stdexcept>
#include <QSet>
#include <QVariant>

#include <cstdint>
#include <limits>
#include <tuple>

#include <functional>

namespace zov::admin {

namespace {

// The key of a fill-up header: date, number and vehicle.
struct ChaveAbastecimento {
    // The order of the fields matters: Reprecifica fills the key by position, and numero and
    // veiculo are both QString, so swapping them would still compile.
    QDate data;
    QString numero;
    QString veiculo;
    friend bool operator==(const ChaveAbastecimento&, const ChaveAbastecimento&) = default;
};

// Goes with the defaulted operator==: equal keys give equal hashes, which QSet needs to hold one
// entry per header. The leading :: names Qt's own overloads, which this function's name would
// otherwise hide from ordinary lookup.
size_t qHash(const ChaveAbastecimento& c, size_t semente = 0) {
    return ::qHash(c.data, semente) ^ ::qHash(c.numero, semente) ^ ::qHash(c.veiculo, semente);
}

QString Texto(engine::Recordset& rs, const QString& campo) {
    return rs.Fields(campo).Value().toString();
}

// An empty callback means no reporting and no way to cancel. The percentage is cut to a whole
// number (1 of 3 gives 33), and a total of zero counts as finished, which also avoids dividing by
// zero.
void Avanca(const Progresso& progresso, qint64 feitos, qint64 total) {
    if (!progresso) return;
    const int porcento = total > 0 ? static_cast<int>(feitos * 100 / total) : 100;
    if (!progresso(porcento)) Interrompe();
}

int Executa(engine::Database& bd, const QString& sql, const engine::Parametros& valores = {}) {
    bd.Execute(sql, valores);
    // Read straight after the statement, before another Execute on the same database can replace
    // the count.
    return bd.RecordsAffected();
}

// Total = price x quantity rounded once to the cent, halves to the even cent, as item totals round.
zov::Decimal TotalItem(zov::Decimal preco, const QVariant& quantidade) {
    try {
        // The exact product is rounded a single time: 1.25 x 0.1 = 0.125 gives 0.12, while 1.35 x
        // 0.1 = 0.135 gives 0.14.
        return zov::timesRoundHalfEven(zov::ValorDecimal(quantidade), preco, 2);
    } catch (const std::overflow_error&) {
        // Turned into a DbError so that an overflow reaches the caller as the same type as the
        // engine's failures.
        throw engine::DbError(6, QStringLiteral("Estouro ao calcular o total de um item de abastecimento."));
    }
}

// Sets each header's total to the sum of its items' totals.
void RefazTotais(engine::Database& bd, const QSet<ChaveAbastecimento>& chaves) {
    for (const auto& c : chaves) {
        // Sums what is stored, so the items must be updated before this runs. Every item of the
        // fill-up enters the sum, including those the current operation did not reprice.
        auto soma = bd.OpenRecordset(
            QStringLiteral("SELECT Sum(Total) FROM [Item abastece] WHERE [Data abastece] = ? AND "
                           "[Numero abastece] = ? AND Veiculo = ?"),
            {c.data, c.numero, c.veiculo});
        const zov::Decimal total = zov::ValorDecimal(soma->Fields(0).Value());
        bd.Execute(QStringLiteral("UPDATE Abastecimento SET [Total abastece] = ? WHERE [Data abastece] = ? AND "
                                  "[Numero abastece] = ? AND Veiculo = ?"),
                   {QVariant::fromValue(total), c.data, c.numero, c.veiculo});
    }
}

// Re-prices the items of an open dynaset at preco (or, when preco is absent, at each item's fuel
// price in precos) and gathers the keys of their headers.
int Reprecifica(engine::Recordset& itens, const std::function<std::optional<zov::Decimal>(engine::Recordset&)>& preco,
                QSet<ChaveAbastecimento>& chaves, const Progresso& progresso) {
    int feitos = 0;
    const int total = itens.RecordCount();
    int lidos = 0;
    for (; !itens.Eof(); itens.MoveNext()) {
        // Counts every item read, whereas feitos counts only those repriced; progress follows
        // lidos so that skipped items still move it forward.
        ++lidos;
        // An absent price leaves the item untouched, uncounted and its key ungathered; its header
        // is then recalculated only if another of its items is repriced.
        if (const auto valor = preco(itens)) {
            itens.Edit();
            itens.Fields(QStringLiteral("Valor_litro")).setValue(QVariant::fromValue(*valor));
            itens.Fields(QStringLiteral("Total"))
                .setValue(QVariant::fromValue(TotalItem(*valor, itens.Fields(QStringLiteral("Qtd_posta")).Value())));
            itens.Update();
            // The set keeps one key for several items of the same fill-up, so RefazTotais
            // recalculates each header once.
            chaves.insert({itens.Fields(QStringLiteral("Data abastece")).Value().toDate(),
                           Texto(itens, QStringLiteral("Numero abastece")), Texto(itens, QStringLiteral("Veiculo"))});
            ++feitos;
        }
        Avanca(progresso, lidos, total);
    }
    return feitos;
}

} // namespace

// Does not return: the exception unwinds through the running operation. Avanca relies on this to
// stop a loop without a result for its callers to check.
void Interrompe() {
    throw engine::DbError(3059, QStringLiteral("Operação cancelada pelo usuário."));
}

ResultadoSecretaria AtualizaSecretariaAbastecimentos(engine::Database& bd, engine::Workspace& ws, bool janeiro,
                                                     const Progresso& progresso) {
    ResultadoSecretaria r;
    engine::UnidadeTrabalho unidade(ws);
    auto veiculos = bd.OpenRecordset(QStringLiteral("SELECT Codigo_v, [Codigo secretaria] FROM Veiculo"));
    const int n = veiculos->RecordCount();
    int k = 0;
    for (; !veiculos->Eof(); veiculos->MoveNext()) {
        const QVariant codigo = veiculos->Fields(0).Value();
        const QVariant secretaria = veiculos->Fields(1).Value();
        // The vehicle's current secretaria is copied without comparing it with the old one, so
        // rows that already held it are written and counted too.
        r.cabecalhos += Executa(bd, QStringLiteral("UPDATE Abastecimento SET [Codigo secretaria] = ? WHERE Veiculo = ?"),
                                {secretaria, codigo});
        r.itens += Executa(bd, QStringLiteral("UPDATE [Item abastece] SET [Codigo secretaria] = ? WHERE Veiculo = ?"),
                           {secretaria, codigo});
        // k is raised after the vehicle's two updates, so the percentage reflects finished work
        // and reaches 100 when k equals n.
        Avanca(progresso, ++k, n);
    }
    if (janeiro) {
        // Loaded once up front, so each item needs a lookup in memory rather than a query.
        QHash<QString, zov::Decimal> precos;
        auto fuels = bd.OpenRecordset(QStringLiteral("SELECT Codigo_c, Valor FROM Combustivel"));
        for (; !fuels->Eof(); fuels->MoveNext())
            precos.insert(fuels->Fields(0).Value().toString(), zov::ValorDecimal(fuels->Fields(1).Value()));
        // January is recognised by the first two characters of the fill-up's number, not by its
        // date, and in whatever year.
        auto itens = bd.OpenRecordset(
            QStringLiteral("SELECT * FROM [Item abastece] WHERE Left([Numero abastece], 2) = '01'"));
        QSet<ChaveAbastecimento> chaves;
        // The empty progress given as the last argument makes Avanca return at once: this step
        // neither moves the bar already run over the vehicles nor can be cancelled.
        r.itensJaneiro = Reprecifica(
            *itens,
            [&precos](engine::Recordset& rs) -> std::optional<zov::Decimal> {
                const auto achado = precos.constFind(rs.Fields(QStringLiteral("Codigo_c")).Value().toString());
                if (achado == precos.constEnd()) return std::nullopt; // a fuel no longer registered keeps its price
                return *achado;
            },
            chaves, {});
        RefazTotais(bd, chaves);
    }
    // The log line comes after the commit, so a run that fails or is cancelled is not recorded as
    // done.
    unidade.commit();
    QString linha = QStringLiteral("Atualizar Secretaria no Abastecimento: %1 abastecimento(s) e %2 item(ns) atualizados")
                        .arg(r.cabecalhos)
                        .arg(r.itens);
    if (janeiro) linha += QStringLiteral("; %1 item(ns) de janeiro recalculados").arg(r.itensJaneiro);
    core::RegistraLog(0, linha);
    return r;
}

int SincronizaItensAbastecimento(engine::Database& bd, engine::Workspace& ws, const Progresso& progresso) {
    engine::UnidadeTrabalho unidade(ws);
    // Headers by date and number; a pair held by more than one header is ambiguous and skipped.
    auto cabecalhos = bd.OpenRecordset(QStringLiteral(
        "SELECT [Data abastece], [Numero abastece], Min(Veiculo), Min([Codigo secretaria]), Count(*) "
        "FROM Abastecimento GROUP BY [Data abastece], [Numero abastece]"));
    const int n = cabecalhos->RecordCount();
    int k = 0;
    int alterados = 0;
    for (; !cabecalhos->Eof(); cabecalhos->MoveNext()) {
        // Reported before the work and before the skip below, so ambiguous pairs advance the bar
        // as well; the call after the loop brings it to 100, also when there are no headers.
        Avanca(progresso, k++, n);
        // With a count of one, each Min is simply that header's own value. With more, the two Mins
        // could come from different headers and join a vehicle to another's secretaria.
        if (cabecalhos->Fields(4).Value().toInt() != 1) continue;
        const QVariant data = cabecalhos->Fields(0).Value();
        const QVariant numero = cabecalhos->Fields(1).Value();
        const QVariant veiculo = cabecalhos->Fields(2).Value();
        const QVariant secretaria = cabecalhos->Fields(3).Value();
        // Only items that differ are written, so the count is of real changes. Nz is needed
        // because comparing Null with <> is never true: an item with Null against a header's '05'
        // is compared as '' <> '05' and gets corrected.
        alterados += Executa(
            bd,
            QStringLiteral("UPDATE [Item abastece] SET Veiculo = ?, [Codigo secretaria] = ? "
                           "WHERE [Data abastece] = ? AND [Numero abastece] = ? "
                           "AND (Nz(Veiculo, '') <> ? OR Nz([Codigo secretaria], '') <> ?)"),
            {veiculo, secretaria, data, numero, veiculo.toString(), secretaria.toString()});
    }
    Avanca(progresso, n, n);
    unidade.commit();
    if (alterados > 0)
        core::RegistraLog(0, QStringLiteral("Mudar secretaria: %1 item(ns) de abastecimento com a secretaria e o "
                                            "veículo do seu abastecimento")
                                 .arg(alterados));
    return alterados;
}

// Brings typed text to the two-digit form: " 5 " gives "05" and "12" stays "12". Text that is not
// a whole number from 1 to 99, such as "0", "100" or "abc", gives the empty text.
QString CodigoSecretaria(const QString& digitado) {
    const QString limpo = digitado.trimmed();
    bool ok = false;
    const int valor = limpo.toInt(&ok);
    if (!ok || valor <= 0 || valor > 99) return {};
    return QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0'));
}

// Both codes are used as given, with no check or padding: "5" would not match a stored "05".
// CodigoSecretaria produces the padded form.
int MudaSecretariaReposicao(engine::Database& bd, engine::Workspace& ws, const QString& velha, const QString& nova) {
    engine::UnidadeTrabalho unidade(ws);
    const int linhas = Executa(
        bd, QStringLiteral("UPDATE [Item reposicao] SET [Codigo secretaria] = ? WHERE [Codigo secretaria] = ?"),
        {nova, velha});
    unidade.commit();
    if (linhas > 0) // a run that changed nothing leaves no trace
        core::RegistraLog(0, QStringLiteral("Mudar secretaria: %1 item(ns) de reposição da secretaria %2 para a %3")
                                 .arg(linhas)
                                 .arg(velha, nova));
    return linhas;
}

namespace {

// The fill-ups of one month (empty or "00": all) and one vehicle (empty: all), as a condition on
// Abastecimento and [Item abastece], which share the two fields.
struct EscolhaAbastecimentos {
    // Holds one ? for each entry of valores, in the same order; a new condition must add to both
    // together.
    QString condicao;
    engine::Parametros valores;
    bool todosMeses = true;
};

EscolhaAbastecimentos Escolha(const QString& mes, const QString& veiculo) {
    EscolhaAbastecimentos e;
    // Tested as a number, so "0" and "00" both mean all months, and "3" and "03" the same month.
    e.todosMeses = mes.trimmed().isEmpty() || mes.trimmed().toInt() == 0;
    // A condition that is always true lets each optional one below start with AND, whichever of
    // them are present.
    e.condicao = QStringLiteral(" WHERE 1 = 1");
    if (!e.todosMeses) {
        // Compares the month alone, so the fill-ups of that month in every year are chosen.
        e.condicao += QStringLiteral(" AND Month([Data abastece]) = ?");
        e.valores << mes.trimmed().toInt();
    }
    if (!veiculo.isEmpty()) {
        e.condicao += QStringLiteral(" AND Veiculo = ?");
        e.valores << veiculo;
    }
    return e;
}

// The table name goes into the SQL as it stands, so a name with a space must arrive in brackets.
int Conta(engine::Database& bd, const QString& tabela, const EscolhaAbastecimentos& e) {
    auto rs = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + tabela + e.condicao, e.valores);
    return rs->Fields(0).Value().toInt();
}

} // namespace

// Changes nothing and counts with the same condition that ApagaAbastecimentos deletes by; counters
// are not counted here.
ResultadoExclusao ContaAbastecimentos(engine::Database& bd, const QString& mes, const QString& veiculo) {
    const EscolhaAbastecimentos e = Escolha(mes, veiculo);
    ResultadoExclusao r;
    r.cabecalhos = Conta(bd, QStringLiteral("Abastecimento"), e);
    r.itens = Conta(bd, QStringLiteral("[Item abastece]"), e);
    return r;
}

ResultadoExclusao ApagaAbastecimentos(engine::Database& bd, engine::Workspace& ws, const QString& mes,
                                      const QString& veiculo) {
    const EscolhaAbastecimentos e = Escolha(mes, veiculo);
    ResultadoExclusao r;
    engine::UnidadeTrabalho unidade(ws);
    // Items go before their headers, so no item is left without its fill-up between the two
    // statements. Each table is filtered by its own date and vehicle fields, not through the
    // other.
    r.itens = Executa(bd, QStringLiteral("DELETE FROM [Item abastece]") + e.condicao, e.valores);
    r.cabecalhos = Executa(bd, QStringLiteral("DELETE FROM Abastecimento") + e.condicao, e.valores);
    // A day's counter stays while any fill-up of that day is left: its next number must follow them.
    QString contadores = QStringLiteral(
        "DELETE FROM Contador_abastece WHERE [Mes contador] NOT IN "
        "(SELECT Left([Numero abastece], 5) FROM Abastecimento WHERE [Numero abastece] IS NOT NULL)");
    engine::Parametros valoresContador;
    if (!e.todosMeses) {
        contadores += QStringLiteral(" AND Left([Mes contador], 2) = ?");
        // Padded because it is compared with two characters of text: month "3" must become "03" to
        // match.
        valoresContador << QStringLiteral("%1").arg(mes.trimmed().toInt(), 2, 10, QLatin1Char('0'));
    }
    // Must follow both deletions, since the subquery looks at the fill-ups still left; one of
    // another vehicle is enough to keep its counter. The IS NOT NULL there matters: a single Null
    // in the list would keep NOT IN from ever being true, and no counter would be deleted.
    r.contadores = Executa(bd, contadores, valoresContador);
    unidade.commit();
    // The audit log records deletions, not runs that found nothing to delete.
    if (r.cabecalhos + r.itens + r.contadores == 0) return r;
    core::RegistraLog(0, QStringLiteral("Apagar abastecimentos (mês %1, veículo %2): %3 abastecimento(s), %4 item(ns) "
                                        "e %5 contador(es) apagados")
                             .arg(e.todosMeses ? QStringLiteral("todos") : mes.trimmed(),
                                  veiculo.isEmpty() ? QStringLiteral("todos") : veiculo)
                             .arg(r.cabecalhos)
                             .arg(r.itens)
                             .arg(r.contadores));
    return r;
}

int AtualizaValorAbastecimentos(engine::Database& bd, engine::Workspace& ws, const FiltroPreco& filtro,
                                const Progresso& progresso) {
    QString sql = QStringLiteral("SELECT * FROM [Item abastece] WHERE Codigo_c = ?");
    engine::Parametros valores{filtro.combustivel};
    if (!filtro.secretaria.isEmpty()) {
        sql += QStringLiteral(" AND [Codigo secretaria] = ?");
        valores << filtro.secretaria;
    }
    sql += QStringLiteral(" AND [Data abastece] >= ? AND [Data abastece] <= ?");
    // The order follows the placeholders: fuel, secretaria when given, then the first and last
    // day, both included.
    valores << filtro.inicio << filtro.fim;
    engine::UnidadeTrabalho unidade(ws);
    auto itens = bd.OpenRecordset(sql, valores);
    QSet<ChaveAbastecimento> chaves;
    const zov::Decimal preco = filtro.preco;
    // The price function always has a value here, so every item selected is rewritten and counted,
    // even one already at this price.
    const int n = Reprecifica(
        *itens, [preco](engine::Recordset&) { return std::optional<zov::Decimal>(preco); }, chaves, progresso);
    RefazTotais(bd, chaves);
    unidade.commit();
    // Written even when no item was found, unlike the log lines of the deletion and of the two
    // secretaria changes that skip empty runs.
    core::RegistraLog(0, QStringLiteral("Atualizar valor no abastecimento (combustível %1, secretaria %2, %3 a %4, "
                                        "R$ %5 o litro): %6 item(ns) e %7 abastecimento(s)")
                             .arg(filtro.combustivel,
                                  filtro.secretaria.isEmpty() ? QStringLiteral("todas") : filtro.secretaria,
                                  filtro.inicio.toString(QStringLiteral("dd/MM/yyyy")),
                                  filtro.fim.toString(QStringLiteral("dd/MM/yyyy")), filtro.preco.format(2))
                             .arg(n)
                             .arg(chaves.size()));
    return n;
}

namespace {

// Walks the vehicles of the choice; faltando gets each one not yet linked to the contract.
ResultadoContrato PercorreVeiculos(engine::Database& bd, const QString& contrato, const QString& secretaria,
                                   const QString& combustivel, const std::function<void(const QVariant&)>& faltando) {
    QString sql = QStringLiteral("SELECT Codigo_v FROM Veiculo WHERE [Codigo secretaria] = ?");
    engine::Parametros valores{secretaria};
    if (!combustivel.isEmpty()) {
        sql += QStringLiteral(" AND Codigo_c = ?");
        valores << combustivel;
    }
    ResultadoContrato r;
    auto veiculos = bd.OpenRecordset(sql, valores);
    for (; !veiculos->Eof(); veiculos->MoveNext()) {
        ++r.veiculos;
        const QVariant codigo = veiculos->Fields(0).Value();
        auto existe = bd.OpenRecordset(
            QStringLiteral("SELECT Codigo_v FROM Veiculo_contrato WHERE Codigo_v = ? AND Numero_contrato = ?"),
            {codigo, contrato});
        // Vehicles already linked count in veiculos but not in ligados, and get no second row, so
        // repeating the operation adds nothing.
        if (!existe->Eof()) continue;
        // Without a callback the walk only counts, and ligados is then the number of links that
        // would be made.
        if (faltando) faltando(codigo);
        ++r.ligados;
    }
    return r;
}

} // namespace

ResultadoContrato ContaVinculos(engine::Database& bd, const QString& contrato, const QString& secretaria,
                                const QString& combustivel) {
    return PercorreVeiculos(bd, contrato, secretaria, combustivel, {});
}

ResultadoContrato VinculaContrato(engine::Database& bd, engine::Workspace& ws, const QString& contrato,
                                  const QString& secretaria, const QString& combustivel) {
    // Opened before the walk, so the inserts made from within it are committed together.
    engine::UnidadeTrabalho unidade(ws);
    const ResultadoContrato r = PercorreVeiculos(bd, contrato, secretaria, combustivel, [&](const QVariant& codigo) {
        bd.Execute(QStringLiteral("INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES (?, ?)"),
                   {codigo, contrato});
    });
    unidade.commit();
    core::RegistraLog(0, QStringLiteral("Atualizar contrato nos veículos: contrato %1, secretaria %2%3: %4 veículo(s) "
                                        "ligado(s) de %5")
                             .arg(contrato, secretaria,
                                  combustivel.isEmpty() ? QString() : QStringLiteral(", combustível ") + combustivel)
                             .arg(r.ligados)
                             .arg(r.veiculos));
    return r;
}

// Five digits that change every day and follow no calendar pattern a user would guess.
QString CodigoLiberacao(const QDate& hoje) {
    // Year, month and day are laid side by side as yyyymmdd, giving each date its own number. It
    // takes 64 bits because the product with 7919 exceeds a 32-bit int.
    const qint64 base = qint64(hoje.year()) * 10000 + hoje.month() * 100 + hoje.day();
    // The remainder runs from 0 to 89999, so adding 10000 gives 10000 to 99999: five digits, never
    // a leading zero.
    return QString::number((base * 7919 + 4201) % 90000 + 10000);
}

// Six digits at most (the box holds six), another derivation.
int CodigoAutorizacao(const QDate& hoje) {
    const qint64 base = qint64(hoje.day()) * 3571 + hoje.month() * 1231 + hoje.year() * 17;
    // The remainder is taken in 64 bits before the cast, as a base of 100000 already gives a
    // product above ten billion. The result runs from 0 to 999999, and a small one has fewer than
    // six digits because an int keeps no leading zeros.
    return static_cast<int>((base * 104729) % 1000000);
}

} // namespace zov::admin
