#include "postings/combustivel/PlanoDistribuicao.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "postings/base/ContadorDiario.h"
#include "postings/combustivel/Costuras.h"
#include "postings/combustivel/GravacaoAbastecimento.h"
#include "postings/combustivel/LimitesAbastecimento.h"
#include "postings/combustivel/PlanoVeiculo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace zov::lancamentos::PlanoDistribuicao {

namespace {

const QString kOrigem = QStringLiteral("ZOV.Distribuicao");

engine::Database& Banco() {
    return *core::gBD[0];
}

struct VeiculoPlano {
    QString codigo;
    int tanque = 0;
    bool ativo = true;
};

struct LinhaPlano {
    QString veiculo;
    QDate data;
    double quantidade = 0;
    double valor = 0;
    QString numero;
};

QString Litros(Decimal litros) {
    return litros.format(3, u',', u'.');
}

// The secretariat's vehicles with the distribution's fuel, the active ones first, then by code.
std::vector<VeiculoPlano> VeiculosDaDistribuicao(const Distribuicao& d) {
    std::vector<VeiculoPlano> veiculos;
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT [Codigo_v], [Tanque], [Ativo] FROM [Veiculo] WHERE "
                                                   "[Codigo secretaria] = ? AND [Codigo_c] = ? ORDER BY [Codigo_v]"),
                                    {d.secretaria, d.combustivel});
    for (; !rs->Eof(); rs->MoveNext())
        veiculos.push_back({rs->Fields(0).Value().toString(), rs->Fields(1).Value().toInt(),
                            !rs->Fields(2).Value().toString().trimmed().toUpper().startsWith(u'N')});
    std::stable_partition(veiculos.begin(), veiculos.end(), [](const VeiculoPlano& v) { return v.ativo; });
    return veiculos;
}

// The month's `total` shared among `carros` (casas places each) when the distribution's shares of
// it, `porCarro` each, are the month's: the window proposes them rounded to that place, so the month
// is repartitioned for the shares to add up to it, by `pesos` when given. Shares typed by hand that
// do not make the month are kept as typed (to that place).
std::vector<Decimal> Partes(const Distribuicao& d, Decimal total, Decimal porCarro, int carros, int casas,
                            const std::vector<Decimal>& pesos = {}) {
    if (d.carros == carros && total > Decimal(0)) {
        Decimal meiaUnidade = Decimal::fromRaw(5); // half a unit of the last place, a share
        for (int i = casas; i < Decimal::kCasas - 1; ++i) meiaUnidade *= Decimal(10);
        const Decimal diferenca = Decimal(d.carros) * porCarro - total;
        const Decimal arredondamento = Decimal(d.carros) * meiaUnidade;
        if (diferenca <= arredondamento && -diferenca <= arredondamento)
            return pesos.empty() ? Reparte(total, d.carros, casas) : Reparte(total, pesos, casas);
    }
    return std::vector<Decimal>(static_cast<std::size_t>(carros), porCarro.roundHalfEven(casas));
}

QVariant CampoDe(const QString& sql, const QString& chave) {
    auto rs = Banco().OpenRecordset(sql, {chave});
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

} // namespace

int Abastecimentos(double litroCarro, int tanque) {
    return static_cast<int>(std::floor(litroCarro / tanque)) + 2;
}

int Passo(int abastecimentos) {
    return abastecimentos > 30 ? 1 : 30 / abastecimentos;
}

ResultadoPlano GeraDistribuicao(const Distribuicao& d, int exercicio) {
    // The vehicle list of this build lives in memory: no table shared with other stations.
    std::vector<VeiculoPlano> veiculos = VeiculosDaDistribuicao(d);
    const int existentes = static_cast<int>(veiculos.size());
    if (d.carros > 0 && d.carros < existentes) veiculos.resize(static_cast<std::size_t>(d.carros));
    for (const VeiculoPlano& v : veiculos)
        if (v.tanque <= 0)
            throw engine::DbError(engine::Erro::Generico,
                                  QStringLiteral("O veículo %1 não tem a capacidade do tanque cadastrada: a "
                                                 "distribuição não foi planejada e o plano anterior foi mantido.")
                                      .arg(v.codigo),
                                  kOrigem);
    const QDate inicio(exercicio, d.mes.toInt(), 1);
    if (!inicio.isValid())
        throw engine::DbError(engine::Erro::Generico, QStringLiteral("Mês %1 inválido.").arg(d.mes), kOrigem);
    // Every car's share; those beyond the vehicles found are not planned.
    const int carros = std::max(d.carros, static_cast<int>(veiculos.size()));
    const std::vector<Decimal> partes = Partes(d, d.qtdPosta, d.litroCarro, carros, 3);
    // Each car's money by its litres, so the month's money goes where its litres go.
    const std::vector<Decimal> dinheiro = Partes(d, d.valor, d.valorCarro, carros, 2, partes);
    ResultadoPlano resultado;
    if (d.carros > existentes) {
        Decimal faltam;
        for (std::size_t i = veiculos.size(); i < partes.size(); ++i) faltam += partes[i];
        resultado.naoPlanejado << QStringLiteral("A distribuição é de %1 carros, mas só há %2 veículos da secretaria "
                                                 "com esse combustível: %3 litros não foram planejados.")
                                      .arg(d.carros)
                                      .arg(existentes)
                                      .arg(Litros(faltam));
    }
    engine::UnidadeTrabalho unidade(Banco().workspace());
    // The plan of a distribution whose fill-ups exist is what they were made from: a station that
    // generated them since this one looked keeps it.
    if (const int gerados = ContaLancamentosDistribuicao(d); gerados > 0)
        throw engine::DbError(engine::Erro::Generico,
                              QStringLiteral("A distribuição já tem %1 abastecimento(s) gerado(s) por ela, lançados por "
                                             "outra estação: o plano não foi refeito.")
                                  .arg(gerados),
                              kOrigem);
    Banco().Execute(QStringLiteral("DELETE FROM [Distribui_carros] WHERE [Mes] = ? AND [Codigo secretaria] = ? AND "
                                   "[Codigo_c] = ?"),
                    {d.mes, d.secretaria, d.combustivel});
    for (std::size_t i = 0; i < veiculos.size(); ++i) {
        const VeiculoPlano& v = veiculos[i];
        const PlanoVeiculo plano = PlanejaVeiculo(partes[i], dinheiro[i], v.tanque, inicio);
        if (plano.litrosNaoPlanejados > Decimal(0))
            resultado.naoPlanejado << QStringLiteral("Veículo %1: %2 litros não cabem no mês (um tanque de %3 litros "
                                                     "por dia) e não foram planejados.")
                                          .arg(v.codigo, Litros(plano.litrosNaoPlanejados))
                                          .arg(v.tanque);
        for (const AbastecimentoPlanejado& a : plano.abastecimentos) {
            Banco().Execute(QStringLiteral("INSERT INTO [Distribui_carros] ([Mes], [Codigo secretaria], [Codigo_c], "
                                           "[Codigo_v], [Tanque], [Dias], [Data], [Qtd_posta], [Valor]) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {d.mes, d.secretaria, d.combustivel, v.codigo, v.tanque, a.data.day(), a.data,
                             a.quantidade.toDouble(), a.valor.toDouble()});
            ++resultado.linhas;
        }
    }
    unidade.commit();
    return resultado;
}

int ContaLancamentosDistribuicao(const Distribuicao& d) {
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Abastecimento] WHERE [Codigo_trava] = ?"),
                                    {d.Trava()});
    return rs->Eof() ? 0 : rs->Fields(0).Value().toInt();
}

namespace {

// The plan as the file holds it now, in the order its fill-ups are numbered.
std::vector<LinhaPlano> LePlano(const Distribuicao& d) {
    std::vector<LinhaPlano> plano;
    auto rs = Banco().OpenRecordset(
        QStringLiteral("SELECT [Codigo_v], [Data], [Qtd_posta], [Valor] FROM [Distribui_carros] WHERE [Mes] = ? AND "
                       "[Codigo secretaria] = ? AND [Codigo_c] = ? ORDER BY [Codigo_v], [Data]"),
        {d.mes, d.secretaria, d.combustivel});
    for (; !rs->Eof(); rs->MoveNext())
        plano.push_back({rs->Fields(0).Value().toString(), rs->Fields(1).Value().toDate(),
                         rs->Fields(2).Value().toDouble(), rs->Fields(3).Value().toDouble(), {}});
    return plano;
}

// A plan posts its own month of the working year; throws engine::DbError naming the first date
// that is not.
void ConferePlano(const std::vector<LinhaPlano>& plano, const Distribuicao& d, int exercicio) {
    // A plan made in another working year (a unit rolled over keeps its distributions and plans)
    // would post fill-ups into a year this unit does not keep.
    for (const LinhaPlano& l : plano)
        if (l.data.year() != exercicio)
            throw engine::DbError(engine::Erro::Generico,
                                  QStringLiteral("O plano desta distribuição tem abastecimentos em %1, fora do "
                                                 "exercício de %2: nenhum lançamento foi criado. Grave a "
                                                 "distribuição de novo para planejá-la no exercício de %2.")
                                      .arg(l.data.toString(QStringLiteral("dd/MM/yyyy")))
                                      .arg(exercicio),
                                  kOrigem);
    // A distribution posts its own month: a date typed into the plan, or a plan built when its
    // dates could run into the next month, would post litres of this month into another.
    for (const LinhaPlano& l : plano)
        if (l.data.month() != d.mes.toInt())
            throw engine::DbError(engine::Erro::Generico,
                                  QStringLiteral("O plano desta distribuição tem abastecimentos em %1, fora do mês "
                                                 "%2 da distribuição: nenhum lançamento foi criado. Corrija a data no "
                                                 "plano ou grave a distribuição de novo para planejá-la no mês.")
                                      .arg(l.data.toString(QStringLiteral("dd/MM/yyyy")), d.mes),
                                  kOrigem);
}

// The daily numbers drawn for a generation, by day, taken in the plan's order.
using NumerosPorDia = std::map<QDate, QStringList>;

// Draws, each in this station's turn and outside any unit of work, the numbers the plan's days
// still lack.
void SorteiaNumeros(const std::vector<LinhaPlano>& plano, NumerosPorDia& numeros) {
    std::map<QDate, int> precisa;
    for (const LinhaPlano& l : plano) ++precisa[l.data];
    for (const auto& [dia, quantos] : precisa)
        while (numeros[dia].size() < quantos) numeros[dia] << GeraNumeroLancamento(Contador::Abastece, dia);
}

// The plan's rows numbered from the numbers drawn; false when a day lacks numbers (the plan changed
// since they were drawn).
bool Numera(std::vector<LinhaPlano>& plano, const NumerosPorDia& numeros) {
    std::map<QDate, int> usados;
    for (LinhaPlano& l : plano) {
        const auto dia = numeros.find(l.data);
        const int k = usados[l.data]++;
        if (dia == numeros.end() || k >= dia->second.size()) return false;
        l.numero = dia->second[k];
    }
    return true;
}

// Writes the plan's fill-ups and their numbers into the plan, inside the caller's unit of work.
void PostaPlano(const std::vector<LinhaPlano>& plano, const Distribuicao& d) {
    const QString tipo = CampoDe(QStringLiteral("SELECT [Tipo combustivel] FROM [Combustivel] WHERE [Codigo_c] = ?"),
                                 d.combustivel).toString();
    auto maior = Banco().OpenRecordset(QStringLiteral("SELECT Max([Autorizacao]) FROM [Abastecimento]"));
    qint64 controle = maior->Eof() ? 0 : maior->Fields(0).Value().toString().toLongLong();
    for (const LinhaPlano& l : plano) {
        CabecalhoAbastecimento c;
        c.data = l.data;
        c.numero = l.numero;
        c.autorizacao = QStringLiteral("%1").arg(++controle, 10, 10, QChar(u'0'));
        c.veiculo = l.veiculo;
        c.secretaria = d.secretaria;
        c.nome = CampoDe(QStringLiteral("SELECT [Nome] FROM [Motorista] WHERE [Codigo_m] = "
                                        "(SELECT [Codigo_m] FROM [Veiculo] WHERE [Codigo_v] = ?)"),
                         l.veiculo)
                     .toString();
        c.codigoTrava = d.Trava();
        // The month of sending to the audit court is the month of the fill-up's date, as a typed
        // fill-up proposes it: the court's month then finds it.
        c.envio = l.data.toString(QStringLiteral("MMyyyy"));
        // Litres to the thousandth and money to the cent, as a typed fill-up keeps them; a plan row
        // typed with a third decimal of money is rounded here, so print and the court's files agree.
        // The price per litre is the one those make, so the item reads as a typed one (the court's
        // file and the fill-up window show a price, and a changed quantity is priced by it).
        const Decimal quantidade = Decimal::fromDouble(l.quantidade).roundHalfEven(3);
        const Decimal total = Decimal::fromDouble(l.valor).roundHalfEven(2);
        ItemAbastecimento item{tipo, d.combustivel, quantidade, LimitesAbastecimento::PrecoItem(quantidade, total),
                               total, ModalidadeDoVeiculo(Banco(), l.veiculo).toString()};
        InsereAbastecimento(Banco(), c, {item});
        Banco().Execute(QStringLiteral("UPDATE [Distribui_carros] SET [Numero abastece] = ? WHERE [Mes] = ? AND "
                                       "[Codigo secretaria] = ? AND [Codigo_c] = ? AND [Codigo_v] = ? AND [Data] = ?"),
                        {l.numero, d.mes, d.secretaria, d.combustivel, l.veiculo, l.data});
    }
}

} // namespace

ResultadoGeracao CriaLancamentosDistribuicao(const Distribuicao& d, int exercicio) {
    // Generated already, or a plan that cannot be posted: told before any number is drawn for nothing.
    if (const int gerados = ContaLancamentosDistribuicao(d); gerados > 0) return {0, gerados};
    std::vector<LinhaPlano> plano = LePlano(d);
    if (plano.empty()) return {};
    ConferePlano(plano, d, exercicio);
    // The numbers first, each drawn in this station's turn, before the postings' own transaction.
    NumerosPorDia numeros;
    SorteiaNumeros(plano, numeros);
    costuras::AntesDaUnidadeDaGeracao.SeDefinida();
    for (;;) {
        {
            engine::UnidadeTrabalho unidade(Banco().workspace());
            // The claim: checked again under the file's write lock, which the unit holds until its
            // commit. A station that generated meanwhile wins; the numbers drawn here stay gaps, as a
            // cancelled posting's do.
            if (const int gerados = ContaLancamentosDistribuicao(d); gerados > 0) return {0, gerados};
            // The plan posted is the plan stored now: a distribution saved again by another station
            // since the numbers were drawn has planned anew, and its old rows are gone.
            plano = LePlano(d);
            if (plano.empty()) return {};
            ConferePlano(plano, d, exercicio);
            if (Numera(plano, numeros)) {
                PostaPlano(plano, d);
                unidade.commit();
                return {static_cast<int>(plano.size()), 0};
            }
        }
        // The new plan has days the numbers drawn do not cover: drawn now, outside the unit, which
        // has rolled back; the numbers left over stay gaps.
        SorteiaNumeros(plano, numeros);
    }
}

} // namespace zov::lancamentos::PlanoDistribuicao
