#include "municipio/Municipio.h"

#include "core/regras/PartePorCarro.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

#include <QDate>
#include <QVariant>

#include <cmath>
#include <map>

namespace zov::municipio {

namespace {

const QString kEtanol = QStringLiteral("002");
const QString kGnv = QStringLiteral("006");

// What a vehicle's ethanol items add up to in one month.
struct Mes {
    Decimal litros, valor;
};

// Takes the vehicle's share out of its secretariat's ethanol distribution of the month (the row goes
// when it held that vehicle only) and gives the vehicle a natural-gas distribution of its own.
void MoveDistribuicao(engine::Database& db, const QString& mes, const QString& secretaria, const Mes& parte) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Qtd_posta, Valor, N_carros FROM Distribui WHERE Mes = ? AND "
                                              "[Codigo secretaria] = ? AND Codigo_c = ?"),
                               {mes, secretaria, kEtanol});
    if (!rs->Eof()) {
        const int carros = rs->Fields(2).Value().toInt() - 1;
        const Decimal litros = ValorDecimal(rs->Fields(0).Value()) - parte.litros;
        const Decimal valor = ValorDecimal(rs->Fields(1).Value()) - parte.valor;
        const engine::Parametros chave{mes, secretaria, kEtanol};
        if (carros <= 0) {
            db.Execute(QStringLiteral("DELETE FROM Distribui WHERE Mes = ? AND [Codigo secretaria] = ? AND Codigo_c = ?"),
                       chave);
        } else {
            db.Execute(QStringLiteral("UPDATE Distribui SET Qtd_posta = ?, Valor = ?, N_carros = ?, Litro_carro = ?, "
                                      "Valor_carro = ? WHERE Mes = ? AND [Codigo secretaria] = ? AND Codigo_c = ?"),
                       {litros.toDouble(), valor.toDouble(), carros,
                        core::PartePorCarro(litros, Decimal(carros), core::kCasasLitroCarro).toDouble(),
                        core::PartePorCarro(valor, Decimal(carros), core::kCasasValorCarro).toDouble(), mes,
                        secretaria, kEtanol});
        }
    }
    db.Execute(QStringLiteral("INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, N_carros, "
                              "Litro_carro, Valor_carro) VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
               {mes, secretaria, kGnv, parte.litros.toDouble(), parte.valor.toDouble(), parte.litros.toDouble(),
                parte.valor.toDouble()});
}

} // namespace

// One vehicle runs on natural gas (GNV), a fuel that none of the expense statement's named columns
// (alcohol, gasoline, common and S10 diesel) takes, so that its OUTROS column has rows too. The last
// ethanol vehicle that is neither leased nor ceded becomes it: its fill-up items, contract and
// monthly distributions move to the new fuel, priced as ethanol, so litres, values and totals stay
// as they were. Written from the rows already written, after everything else, so the rest of the
// municipality is the same as without it.
void GravaGasNatural(engine::Database& db, const Municipio& m) {
    const VeiculoGerado* veiculo = nullptr;
    for (size_t i = m.veiculos.size() > 2 ? m.veiculos.size() - 2 : 0; i-- > 0;) {
        if (m.veiculos[i].combustivel == kEtanol) {
            veiculo = &m.veiculos[i];
            break;
        }
    }
    if (!veiculo) return;
    db.Execute(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                              "VALUES (?, '1 - COMBUSTÍVEL', 'GNV - GÁS NATURAL VEICULAR', ?)"),
               {kGnv, QVariant::fromValue(m.combustivel(kEtanol).valor)});
    // The next fuel a clerk registers follows it, as the program's own numbering would have it.
    db.Execute(QStringLiteral("UPDATE [SYS~Sequencial] SET Valor = ? WHERE Tabela = 'Combustivel' AND Campo = 'Codigo_c'"),
               {kGnv});
    std::map<QString, Mes> meses;
    Decimal litros;
    auto itens = db.OpenRecordset(QStringLiteral("SELECT [Data abastece], Qtd_posta, Total FROM [Item abastece] "
                                                 "WHERE Veiculo = ? AND Codigo_c = ?"),
                                  {veiculo->codigo, kEtanol});
    for (; !itens->Eof(); itens->MoveNext()) {
        Mes& mes = meses[Codigo(itens->Fields(0).Value().toDate().month(), 2)];
        const Decimal q = ValorDecimal(itens->Fields(1).Value());
        mes.litros += q;
        mes.valor += ValorDecimal(itens->Fields(2).Value());
        litros += q;
    }
    for (const auto& [mes, parte] : meses) MoveDistribuicao(db, mes, veiculo->secretaria, parte);
    // The contract holds 30% more gas than the vehicle takes, as for every other fuel of it.
    db.Execute(QStringLiteral("INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES (?, ?, ?)"),
               {veiculo->contrato, kGnv, std::ceil(litros.toDouble() * 1.3)});
    db.Execute(QStringLiteral("UPDATE [Item abastece] SET Codigo_c = ? WHERE Veiculo = ? AND Codigo_c = ?"),
               {kGnv, veiculo->codigo, kEtanol});
    db.Execute(QStringLiteral("UPDATE Veiculo SET Codigo_c = ? WHERE Codigo_v = ?"), {kGnv, veiculo->codigo});
}

} // namespace zov::municipio
