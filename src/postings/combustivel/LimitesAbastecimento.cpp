/*
 * Reads the figures that fill-up checks need and only reports them; comparing them with a limit is
 * left to the caller. Every call queries database 0 afresh and keeps nothing, so that database
 * must be open first. Quantities and money pass through one rounded sum, from which the stored
 * values of an item being changed are then taken out where the caller gives them. A missing
 * contract row or limit comes back as nullopt, distinct from a zero figure.
 */
#include "postings/combustivel/LimitesAbastecimento.h"

#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/ArredondamentoDecimal.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "postings/base/ItensLancamento.h"

#include <cstdint>


namespace zov::lancamentos::LimitesAbastecimento {

namespace {

engine::Database& Banco() {
    return *core::gBD[0];
}


// Sum of the first column over the rows, rounded to three places after each addition.
Decimal Soma(engine::Recordset& rs) {
    // Rounding at each step can differ from rounding once: two rows of 1.0005 give 2.000 here, not
    // 2.001. The recordset is left at its end.
    Decimal soma;
    for (; !rs.Eof(); rs.MoveNext()) soma = (soma + ValorDecimal(rs.Fields(0).Value())).roundHalfEven(3);
    return soma;
}

// Only types starting with "1" count, so lubricant and flex items do not use up the limit.
Decimal GastoDoMes(const QString& veiculo, const QDate& data) {
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT [Total] FROM [Item abastece] WHERE [Veiculo] = ? AND "
                                                   "Left([Tipo combustivel], 1) = '1' AND Month([Data abastece]) = ?"),
                                    {veiculo, data.month()});
    return Soma(*rs);
}

} // namespace

std::optional<SaldoContratoVeiculo> ContratoDoVeiculo(const ItemEmChecagem& item) {
    auto contrato = Banco().OpenRecordset(
        QStringLiteral("SELECT [Litros] FROM [Item contrato] WHERE [Numero_contrato] = ? AND [Codigo_c] = ?"),
        {item.contrato, item.combustivel});
    if (contrato->Eof()) return std::nullopt;
    auto itens = Banco().OpenRecordset(QStringLiteral("SELECT [Qtd_posta] FROM [Item abastece] WHERE [Veiculo] = ? AND "
                                                      "[Codigo_c] = ? AND [Numero_contrato] = ?"),
                                       {item.veiculo, item.combustivel, item.contrato});
    // The changed item's row is still stored, hence in the sum: with rows of 40 and 25, changing
    // the 25 reports 40.
    return SaldoContratoVeiculo{ValorDecimal(contrato->Fields(0).Value()),
                                (Soma(*itens) - item.quantidadeGuardada).roundHalfEven(3)};
}

int Tanque(const QString& veiculo) {
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT [Tanque] FROM [Veiculo] WHERE [Codigo_v] = ?"), {veiculo});
    // An unknown vehicle and an empty tank field both give 0.
    return rs->Eof() ? 0 : rs->Fields(0).Value().toInt();
}

std::optional<LimiteMensal> Limite(const QString& veiculo, const QDate& data, const ItemEmChecagem* item) {
    const QString mes = data.toString(QStringLiteral("MM/yyyy"));
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT [Valor_mensal] FROM [Veiculo_saldo2] WHERE [Codigo_v] = ? AND "
                                                   "[Mes_saldo] = ? AND [Valor_mensal] > 0"),
                                    {veiculo, mes});
    // The query skips limits of zero, so a zero Valor_mensal means no limit, not a limit of
    // nothing.
    if (rs->Eof()) return std::nullopt;
    Decimal gasto = GastoDoMes(veiculo, data);
    // Only a stored fuel item was summed, so only then is its total taken out; subtracting a
    // lubricant's would understate the spending.
    if (item && item->guardadoCombustivel) gasto = (gasto - item->totalGuardado).roundHalfEven(3);
    return LimiteMensal{mes, ValorDecimal(rs->Fields(0).Value()), gasto};
}

std::optional<SaldoContrato> Contrato(const QString& contrato, const QString& combustivel) {
    auto linha = Banco().OpenRecordset(
        QStringLiteral("SELECT [Litros] FROM [Item contrato] WHERE [Numero_contrato] = ? AND [Codigo_c] = ?"),
        {contrato, combustivel});
    if (linha->Eof()) return std::nullopt;
    auto itens = Banco().OpenRecordset(
        QStringLiteral("SELECT [Qtd_posta] FROM [Item abastece] WHERE [Numero_contrato] = ? AND [Codigo_c] = ?"),
        {contrato, combustivel});
    // The balance may be negative: 100 contracted and 120 filled give -20.
    return SaldoContrato{ValorDecimal(linha->Fields(0).Value()), Soma(*itens)};
}

QDate FimDoContrato(const QString& contrato) {
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT [Data_final] FROM [Contrato] WHERE [Numero_contrato] = ?"),
                                    {contrato});
    return rs->Eof() ? QDate() : rs->Fields(0).Value().toDate();
}

double KmUltimoAbastecimento(const QString& veiculo, const QDate& data) {
    auto carro = Banco().OpenRecordset(
        QStringLiteral("SELECT [Odometro], [Virou], [Cadastro] FROM [Veiculo] WHERE [Codigo_v] = ?"), {veiculo});
    const bool achado = !carro->Eof();
    const double odometro = achado ? carro->Fields(0).Value().toDouble() : 0;
    // The placeholder takes only the column names written below; the values stay bound.
    const QString sql = QStringLiteral("SELECT [Kmrodados] FROM [Abastecimento] WHERE [Veiculo] = ? AND "
                                       "[Data abastece] <= ? ORDER BY %1 DESC");
    auto maior = Banco().OpenRecordset(sql.arg(QStringLiteral("[Kmrodados]")), {veiculo, data});
    // Without a positive reading up to the date, the vehicle's own Odometro stands in.
    if (maior->Eof() || maior->Fields(0).Value().toDouble() <= 0) return odometro;
    double km = maior->Fields(0).Value().toDouble();
    if (achado && carro->Fields(1).Value().toString().trimmed().toUpper() == QStringLiteral("SIM")) {
        const QDate cadastro = carro->Fields(2).Value().toDate();
        if (data > cadastro) {
            // After a turnover the highest reading may predate it, so the latest by date is used,
            // added to Odometro: 100000 and 350 give 100350.
            auto ultimo = Banco().OpenRecordset(sql.arg(QStringLiteral("[Data abastece]")), {veiculo, data});
            if (!ultimo->Eof()) km = odometro + ultimo->Fields(0).Value().toDouble();
        } else if (data == cadastro) {
            km = odometro;
        }
    }
    return km;
}

Decimal TotalItem(Decimal quantidade, Decimal preco) {
    // For 0.463 at 0.27 the exact 0.12501 gives 0.13; through four places, 0.1250, it would give
    // 0.12.
    return timesRoundHalfEven(quantidade, preco, 2);
}

std::optional<Decimal> PrecoItem(Decimal quantidade, Decimal total) {
    // No quantity, no price: this also avoids dividing by zero.
    if (quantidade == Decimal(0)) return std::nullopt;
    return total / quantidade; // half to even to four places
}

namespace {

QString ComCasas(Decimal valor, int casas) {
    // Only the first character of each separator is used; an unset decimal one falls back to a
    // comma.
    const QChar decimal = core::gSepDecimal.isEmpty() ? QChar(u',') : core::gSepDecimal.at(0);
    const QChar milhar = core::gSepMilhar.isEmpty() ? QChar() : core::gSepMilhar.at(0);
    return valor.roundHalfEven(casas).format(casas, decimal, milhar);
}

} // namespace

QString Formata(Decimal valor) {
    return ComCasas(valor, 2);
}

QString FormataLitros(Decimal litros) {
    return ComCasas(litros, 3);
}

} // namespace zov::lancamentos::LimitesAbastecimento
