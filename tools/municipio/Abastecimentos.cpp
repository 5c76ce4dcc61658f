/*
 * Fills the fuel tables of the generated municipality for one working year. GravaAbastecimentos
 * first runs grava, which spreads the fill-ups over the posting days and hands each one to
 * abastece; that picks a vehicle, writes one or two items and then the header with their total. On
 * the way it gathers the monthly distribution, the contracts' consumption and the vehicles'
 * monthly values in memory. GravaLimites reads those monthly values, so it must run last. The
 * registers and the readings of MontaOdometros have to be in place before all this.
 */
#include "municipio/Municipio.h"

#include "municipio/Aleatorio.h"
#include "municipio/Gravador.h"
#include "municipio/Nomes.h"

#include "core/regras/PartePorCarro.h"
#include "engine/ArredondamentoDecimal.h"
#include "engine/DbError.h"

#include <QHash>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace zov::municipio {

namespace {

// Fill-ups of one vehicle on one day: the odometer moves 3 km between them, inside the day's run
// (the shortest run is 20 km), so each is above the day's trip-out and below its return.
constexpr int kMaxPorVeiculoDia = 6;

// The passo counts the vehicle's fill-ups of the day from 0: with 10,000 km at the day's start,
// steps 0 to 5 give 10,002 to 10,017, still under the 10,020 that the shortest run reaches.
double KmDoDia(const Municipio& m, int veiculo, int dia, int passo) {
    return m.inicioDia[size_t(veiculo)][size_t(dia)] + 2 + 3 * passo;
}

// Litres (in thousandths) times the registered price, to the cent as a typed item's total.
Decimal TotalItem(qint64 mililitros, Decimal preco) {
    // A raw Decimal unit is a ten-thousandth, so a thousandth of a litre is 10 of them. For
    // example, 12,500 thousandths at 6.29 make 78.625, which rounds half to even, to 78.62.
    return timesRoundHalfEven(Decimal::fromRaw(mililitros * 10), preco, 2);
}

// Draws from a single random stream, so a draw added or moved changes the fill-ups that come after
// it. An object serves for one call of grava: the distribution and the authorization number are
// not reset.
class Abastecimentos {
public:
    Abastecimentos(engine::Database& db, Municipio& m)
        : m_m(m),
          m_a(Aleatorio::derivado(m.opcoes.semente, "abastecimentos")),
          m_cabecalho(db, QStringLiteral("Abastecimento"),
                      {QStringLiteral("Data abastece"), QStringLiteral("Numero abastece"), QStringLiteral("Autorizacao"),
                       QStringLiteral("Veiculo"), QStringLiteral("Kmrodados"), QStringLiteral("Total abastece"),
                       QStringLiteral("Numero_contrato"), QStringLiteral("Codigo secretaria"), QStringLiteral("Nome"),
                       QStringLiteral("Percurso"), QStringLiteral("Tipo_pagamento")}),
          m_item(db, QStringLiteral("Item abastece"),
                 {QStringLiteral("Data abastece"), QStringLiteral("Numero abastece"), QStringLiteral("Veiculo"),
                  QStringLiteral("Tipo combustivel"), QStringLiteral("Codigo_c"), QStringLiteral("Qtd_posta"),
                  QStringLiteral("Valor_litro"), QStringLiteral("Total"), QStringLiteral("Codigo secretaria"),
                  QStringLiteral("Numero_contrato"), QStringLiteral("Tipo_carro")}),
          m_contador(db, QStringLiteral("Contador_abastece"),
                     {QStringLiteral("Mes contador"), QStringLiteral("NUMERO CONTADOR")}),
          m_distribui(db, QStringLiteral("Distribui"),
                      Campos({"Mes", "Codigo secretaria", "Codigo_c", "Qtd_posta", "Valor", "N_carros", "Litro_carro",
                              "Valor_carro"})) {
        for (const PessoaGerada& p : m.motoristas) m_nomes[p.codigo] = p.nome;
    }

    void grava(ResumoMunicipio& r) {
        const std::vector<QDate> dias = m_m.diasDePostagem(m_m.q.abastecimentos, 999);
        const std::vector<int> porDia = PostagensPorDia(m_m.q.abastecimentos, dias.size());
        // escolheVeiculo would never return once the whole fleet had reached the day's limit, so
        // the busiest day is checked before any row is written. Five vehicles, for example, can
        // take 30 fill-ups a day.
        if (*std::max_element(porDia.begin(), porDia.end()) > kMaxPorVeiculoDia * int(m_m.veiculos.size()))
            throw engine::DbError(3001, QStringLiteral("Abastecimentos demais por dia para a frota gerada."),
                                  QStringLiteral("GeraMunicipio"));
        std::vector<int> passos(m_m.veiculos.size());
        for (size_t d = 0; d < dias.size(); ++d) {
            if (porDia[d] == 0) continue;
            std::fill(passos.begin(), passos.end(), 0);
            for (int n = 1; n <= porDia[d]; ++n) abastece(dias[d], n, passos);
            // The counter keeps the day's last number, which is porDia[d] because n runs from 1
            // without gaps. A day without fill-ups gets no counter row.
            m_contador.grava({MesContador(dias[d]), NumeroDiario(dias[d], porDia[d])});
        }
        gravaDistribuicao();
        r.abastecimentos = m_cabecalho.linhas();
        r.itensAbastecimento = m_item.linhas();
    }

private:
    struct Distribuicao {
        qint64 mililitros = 0;
        Decimal valor;
        // A set, so that a vehicle filling up several times in the month counts once in N_carros.
        std::set<int> veiculos;
    };

    // The monthly distribution of each secretariat and fuel, as what its vehicles took that month
    // (headers only: no plan is generated, so no posting is locked by one).
    void gravaDistribuicao() {
        // The map gives the rows sorted by month, secretariat and fuel. An entry is created only
        // when abastece puts a vehicle into it, so carros is at least 1 and can divide the shares.
        for (const auto& [chave, d] : m_distribuicao) {
            const auto& [mes, secretaria, combustivel] = chave;
            const Decimal litros = Decimal::fromRaw(d.mililitros * 10);
            const int carros = int(d.veiculos.size());
            // Each vehicle's share as the distribution window proposes it.
            m_distribui.grava({mes, secretaria, combustivel, litros.toDouble(), d.valor.toDouble(), carros,
                               core::PartePorCarro(litros, Decimal(carros), core::kCasasLitroCarro).toDouble(),
                               core::PartePorCarro(d.valor, Decimal(carros), core::kCasasValorCarro).toDouble()});
        }
    }

    // Draws again until it meets a vehicle with room left that day, and ends only because grava
    // has checked that the day fits the fleet.
    int escolheVeiculo(const std::vector<int>& passos) {
        for (;;) {
            const int v = m_a.entre(0, int(m_m.veiculos.size()) - 1);
            if (passos[size_t(v)] < kMaxPorVeiculoDia) return v;
        }
    }

    void abastece(const QDate& data, int sequencia, std::vector<int>& passos) {
        const int v = escolheVeiculo(passos);
        VeiculoGerado& veiculo = m_m.veiculos[size_t(v)];
        // The step is used first and raised afterwards, so the vehicle's next fill-up of the day
        // reads 3 km more.
        const double km = KmDoDia(m_m, v, m_m.dia(data), passos[size_t(v)]++);
        veiculo.ultimoKm = std::max(veiculo.ultimoKm, km);
        const QString numero = NumeroDiario(data, sequencia);
        const CombustivelGerado& principal = m_m.combustivel(veiculo.combustivel);
        // Between 30% and 95% of the tank, in thousandths of a litre.
        const qint64 mililitros = m_a.entre(veiculo.tanque * 300, veiculo.tanque * 950);
        Decimal total = item(data, numero, veiculo, principal, mililitros);
        // Only the main fuel enters the monthly value and the distribution; the lubricant that may
        // follow adds to the header's total but to neither of these.
        m_m.valorMensal[size_t(v)][size_t(data.month() - 1)] += total;
        Distribuicao& dist = m_distribuicao[{Codigo(data.month(), 2), veiculo.secretaria, veiculo.combustivel}];
        dist.mililitros += mililitros;
        dist.valor += total;
        dist.veiculos.insert(v);
        if (m_a.chance(80)) total += item(data, numero, veiculo, m_m.combustiveis.back(), m_a.entre(1000, 4000));
        // Written after the items because it needs their sum. The braces evaluate from left to
        // right, which fixes the route as drawn before the payment type.
        m_cabecalho.grava({data, numero, Codigo(++m_autorizacao, 10), veiculo.codigo, km, QVariant::fromValue(total),
                           veiculo.contrato, veiculo.secretaria, m_nomes.value(veiculo.motorista),
                           m_a.um(Nomes::percursos()),
                           m_a.chance(900) ? QStringLiteral("1-Autorização para Faturamento Mensal")
                                           : QStringLiteral("2-Cartão Combustível")});
    }

    Decimal item(const QDate& data, const QString& numero, const VeiculoGerado& veiculo, const CombustivelGerado& c,
                 qint64 mililitros) {
        const Decimal total = TotalItem(mililitros, c.valor);
        m_item.grava({data, numero, veiculo.codigo, c.tipo, c.codigo, double(mililitros) / 1000.0,
                      QVariant::fromValue(c.valor), QVariant::fromValue(total), veiculo.secretaria, veiculo.contrato,
                      QStringLiteral("1-OFICIAL")});
        // The lubricant counts here too, under its own code.
        m_m.contrato(veiculo.contrato).consumoMililitros[c.codigo] += mililitros;
        return total;
    }

    Municipio& m_m;
    Aleatorio m_a;
    Gravador m_cabecalho, m_item, m_contador, m_distribui;
    std::map<std::tuple<QString, QString, QString>, Distribuicao> m_distribuicao;
    QHash<QString, QString> m_nomes;
    int m_autorizacao = 1000000;
};

// A monthly value limit for one vehicle in five, above what its fuel items reach in each month.
void GravaLimites(engine::Database& db, const Municipio& m) {
    Gravador cabecalho(db, QStringLiteral("Veiculo_saldo1"),
                       {QStringLiteral("Codigo_v"), QStringLiteral("Data"), QStringLiteral("Placa")});
    Gravador meses(db, QStringLiteral("Veiculo_saldo2"),
                   {QStringLiteral("Codigo_v"), QStringLiteral("Mes_saldo"), QStringLiteral("Valor_mensal")});
    for (size_t v = 0; v < m.veiculos.size(); v += 5) {
        const VeiculoGerado& veiculo = m.veiculos[v];
        cabecalho.grava({veiculo.codigo, m.primeiroDia(), veiculo.placa});
        for (int mes = 1; mes <= 12; ++mes) {
            // 25% above the month's value, rounded up to R$ 50, at least R$ 500.
            const double valor = m.valorMensal[v][size_t(mes - 1)].toDouble() * 1.25;
            // A month worth 1,010 gives 1,262.50 and so a limit of 1,300; a month without fill-ups
            // gets 500.
            const double limite = std::max(500.0, std::ceil(valor / 50.0) * 50.0);
            meses.grava({veiculo.codigo, Codigo(mes, 2) + u'/' + QString::number(m.opcoes.exercicio), limite});
        }
    }
}

} // namespace

void GravaAbastecimentos(engine::Database& db, Municipio& m, ResumoMunicipio& r) {
    Abastecimentos(db, m).grava(r);
    GravaLimites(db, m);
}

} // namespace zov::municipio
