/*
 * Makes the year's maintenance postings: parts, services, service orders, trips with their
 * returns, and fines. One object carries the generator and the running invoice and commitment
 * numbers from one kind of posting to the next, so the order of the calls is part of the result.
 * Parts, services and trips are numbered through a shared day-by-day routine that calls back for
 * each posting; orders and fines draw their dates and sort them. Trips also raise the vehicles'
 * last odometer in the model, which the vehicle registry reads afterwards.
 */
#include "municipio/Municipio.h"

#include "municipio/Aleatorio.h"
#include "municipio/Gravador.h"
#include "municipio/Nomes.h"

#include "engine/DbError.h"

#include <QVariant>

#include <algorithm>
#include <functional>
#include <set>

namespace zov::municipio {

namespace {

// Postings numbered by day from one counter table: each day's postings get MM.DD.001 on, and the
// counter row keeps the day's last number.
void NumeraPorDia(const Municipio& m, engine::Database& db, const char* contador, int total,
                  const std::function<void(const QDate&, const QString&)>& posta) {
    Gravador g(db, QString::fromLatin1(contador), Campos({"Mes contador", "NUMERO CONTADOR"}));
    // The limit of 999 matches the three digits of the daily sequence.
    const std::vector<QDate> dias = m.diasDePostagem(total, 999);
    const std::vector<int> porDia = PostagensPorDia(total, dias.size());
    // Three postings on 15 March get 03.15.001 to 03.15.003, and the counter row then holds
    // 03.15.003. A day with no posting gets no counter row. All postings of a day come together,
    // which viagens relies on.
    for (size_t d = 0; d < dias.size(); ++d) {
        if (porDia[d] == 0) continue;
        for (int n = 1; n <= porDia[d]; ++n) posta(dias[d], NumeroDiario(dias[d], n));
        g.grava({MesContador(dias[d]), NumeroDiario(dias[d], porDia[d])});
    }
}

// Distinct entries of a list, between 1 and `maximo` of them.
std::vector<size_t> Varios(Aleatorio& a, size_t tamanho, int maximo) {
    // The set drops repeats and hands the entries back in ascending order. The count is capped at
    // the list's size, since the loop below could not end if it asked for more distinct entries
    // than exist: a size of 3 with a maximum of 5 gives 1 to 3. The list must not be empty.
    std::set<size_t> escolhidos;
    const int quantos = a.entre(1, std::min(maximo, int(tamanho)));
    while (int(escolhidos.size()) < quantos) escolhidos.insert(size_t(a.entre(0, int(tamanho) - 1)));
    return {escolhidos.begin(), escolhidos.end()};
}

class Manutencao {
public:
    Manutencao(engine::Database& db, Municipio& m)
        : m_db(db), m_m(m), m_a(Aleatorio::derivado(m.opcoes.semente, "manutencao")) {}

    // The steps share one generator and, for parts and services, the invoice and commitment
    // counters. Reordering them changes the data a seed gives and the numbers on the invoices.
    void grava(ResumoMunicipio& r) {
        r.reposicoes = reposicoes();
        r.servicos = servicos();
        r.orcamentos = orcamentos();
        viagens(r);
        r.multas = multas();
    }

private:
    // Gives an index, not the vehicle, because callers also need it to find the vehicle's row in
    // `inicioDia`.
    int veiculo() { return m_a.entre(0, int(m_m.veiculos.size()) - 1); }
    const QString& fornecedor() { return m_m.fornecedores[size_t(m_a.entre(0, int(m_m.fornecedores.size()) - 1))].codigo; }
    QString empenho() { return Codigo(++m_empenho, 8); }

    // Items are written before their header, because the header's total is only known once they
    // are summed. The odometer is the vehicle's reading at the start of the posting's day.
    int reposicoes() {
        Gravador cab(m_db, QStringLiteral("Reposicao"),
                     Campos({"Data reposicao", "Numero reposicao", "Veiculo", "Total reposicao", "Kmveiculo", "Codigo",
                             "Nota_fiscal", "Desconto_valor", "Data_empenho", "Numero_empenho", "Codigo secretaria"}));
        Gravador itens(m_db, QStringLiteral("Item reposicao"),
                       Campos({"Data reposicao", "Numero reposicao", "Veiculo", "Tipo reposicao", "Codigo_p", "Qtd_peca",
                               "Total", "Codigo secretaria"}));
        NumeraPorDia(m_m, m_db, "Contador_reposicao", m_m.q.reposicoes, [&](const QDate& data, const QString& numero) {
            const int v = veiculo();
            const VeiculoGerado& veic = m_m.veiculos[size_t(v)];
            Decimal total;
            for (size_t p : Varios(m_a, m_m.pecas.size(), 4)) {
                const ItemCatalogo& peca = m_m.pecas[p];
                const int qtd = m_a.entre(1, 4);
                const Decimal valor = peca.valor * Decimal(qtd);
                total += valor;
                itens.grava({data, numero, veic.codigo, peca.tipo, peca.codigo, double(qtd), QVariant::fromValue(valor),
                             veic.secretaria});
            }
            const QString codigo = fornecedor();
            // Invoices start at 10001 and parts are posted first, so the tenth posting, with
            // 10010, is the first to get the discount: a total of 250.00 gives 12.50. The total is
            // stored without taking it off.
            const int nota = ++m_notaFiscal;
            // One parts posting in ten gets a 5% discount, without a draw of its own, so that the
            // rest of the data stays as the seed made it.
            const Decimal desconto = nota % 10 == 0 ? (total * Decimal::fromRaw(500)).roundHalfEven(2) : Decimal();
            cab.grava({data, numero, veic.codigo, QVariant::fromValue(total), m_m.inicioDia[size_t(v)][size_t(m_m.dia(data))],
                       codigo, QString::number(nota), QVariant::fromValue(desconto), data, empenho(), veic.secretaria});
        });
        return cab.linhas();
    }

    int servicos() {
        Gravador cab(m_db, QStringLiteral("Servicos"),
                     Campos({"Data servico", "Numero servico", "Veiculo", "Total servico", "Codigo", "Nota_fiscal",
                             "Data_empenho", "Numero_empenho", "Kmveiculo", "Codigo secretaria"}));
        Gravador itens(m_db, QStringLiteral("Item servico"),
                       Campos({"Data servico", "Numero servico", "Veiculo", "Tipo_servico", "Codigo servico", "Qtd_hora",
                               "Total", "Codigo secretaria"}));
        NumeraPorDia(m_m, m_db, "Contador_servico", m_m.q.servicos, [&](const QDate& data, const QString& numero) {
            const int v = veiculo();
            const VeiculoGerado& veic = m_m.veiculos[size_t(v)];
            Decimal total;
            for (size_t s : Varios(m_a, m_m.servicos.size(), 3)) {
                const ItemCatalogo& serv = m_m.servicos[s];
                // Raw Decimal units are ten-thousandths, so 5000 is half an hour and the draw
                // covers 0.5 to 8 hours.
                const Decimal horas = Decimal::fromRaw(qint64(m_a.entre(1, 16)) * 5000); // half hours
                // Each line is rounded before it is added, so the header's total equals the sum of
                // the stored items. Half an hour at 33.33 is 16.665, which rounds to the even
                // cent, 16.66.
                const Decimal valor = (horas * serv.valor).roundHalfEven(2);
                total += valor;
                itens.grava({data, numero, veic.codigo, serv.tipo, serv.codigo, horas.toDouble(), QVariant::fromValue(valor),
                             veic.secretaria});
            }
            cab.grava({data, numero, veic.codigo, QVariant::fromValue(total), fornecedor(), QString::number(++m_notaFiscal),
                       data, empenho(), m_m.inicioDia[size_t(v)][size_t(m_m.dia(data))], veic.secretaria});
        });
        return cab.linhas();
    }

    // Service orders, numbered NNNN/YYYY in the order of their dates; items are parts of type 2.
    int orcamentos() {
        Gravador cab(m_db, QStringLiteral("Orcamento"),
                     Campos({"Data", "Numero_orcamento", "Codigo_v", "Codigo secretaria", "Codigo_m",
                             "Nome_secretario_transporte", "Codigo", "Texto_ordem"}));
        Gravador itens(m_db, QStringLiteral("Orcamento_item"),
                       Campos({"Numero_orcamento", "N_item", "Codigo_p", "Descricao", "Quantidade", "Valor"}));
        // The pointers refer to the model's own list, which does not change here. At least one
        // type 2 part must exist, as Varios needs something to choose from.
        std::vector<const ItemCatalogo*> pecas;
        for (const ItemCatalogo& p : m_m.pecas)
            if (p.tipo.startsWith(u'2')) pecas.push_back(&p);
        std::vector<int> dias;
        for (int i = 0; i < m_m.q.orcamentos; ++i) dias.push_back(m_a.entre(0, m_m.primeiroDia().daysInYear() - 1));
        // Sorting before any number is given makes 0001 the earliest order of the year.
        std::sort(dias.begin(), dias.end());
        const QString secretario = Nomes::pessoa(m_a);
        for (size_t i = 0; i < dias.size(); ++i) {
            const QString numero = Codigo(int(i) + 1, 4) + u'/' + QString::number(m_m.opcoes.exercicio);
            const VeiculoGerado& veic = m_m.veiculos[size_t(veiculo())];
            const QString forn = fornecedor();
            // The three-argument form of arg fills the places in one pass, so a percent mark
            // inside a description is not taken for a placeholder.
            cab.grava({m_m.primeiroDia().addDays(dias[i]), numero, veic.codigo, veic.secretaria, veic.motorista, secretario,
                       forn, QStringLiteral("AUTORIZAMOS O FORNECEDOR %1 A EXECUTAR OS SERVIÇOS NO VEÍCULO %2 PLACA %3.")
                                 .arg(forn, veic.descricao, veic.placa)});
            // Item numbers restart at 1 for each order, and Valor is the price of one unit, not
            // multiplied by the quantity.
            int item = 0;
            for (size_t p : Varios(m_a, pecas.size(), 5))
                itens.grava({numero, Codigo(++item, 3), pecas[p]->codigo, pecas[p]->descricao, double(m_a.entre(1, 4)),
                             QVariant::fromValue(pecas[p]->valor)});
        }
        return cab.linhas();
    }

    // One trip out per vehicle and day at most: it leaves at the day's first odometer and returns
    // at its last, around that day's fill-ups. One trip in twenty is still out.
    void viagens(ResumoMunicipio& r) {
        Gravador saida(m_db, QStringLiteral("Viagem"),
                       Campos({"Dt_saida", "Numero saida", "Veiculo", "Motorista", "Natureza", "Kmsaida", "Percuso"}));
        Gravador retorno(m_db, QStringLiteral("Retorno"), Campos({"Dt_retorno", "Numero retorno", "Veiculo", "Kmretorno"}));
        // Starts as an invalid date, so the first posting always counts as a new day. Clearing the
        // set at each change of date is enough because a day's trips arrive together.
        QDate diaAtual;
        std::set<int> doDia;
        NumeraPorDia(m_m, m_db, "Contador_saida", m_m.q.viagens, [&](const QDate& data, const QString& numero) {
            if (data != diaAtual) {
                diaAtual = data;
                doDia.clear();
            }
            // With every vehicle already out that day, the redraw loop below would never find a
            // free one, so this must be tested first.
            if (doDia.size() >= m_m.veiculos.size())
                throw engine::DbError(3001, QStringLiteral("Viagens demais por dia para a frota gerada."),
                                      QStringLiteral("GeraMunicipio"));
            int v = veiculo();
            while (!doDia.insert(v).second) v = veiculo();
            VeiculoGerado& veic = m_m.veiculos[size_t(v)];
            const int d = m_m.dia(data);
            saida.grava({data, numero, veic.codigo, veic.motorista, m_m.naturezas[size_t(m_a.entre(0, int(m_m.naturezas.size()) - 1))].codigo,
                         m_m.inicioDia[size_t(v)][size_t(d)] + 1, m_a.um(Nomes::percursos())});
            // The chance is in thousandths. This return leaves only the callback, so the trip
            // stays without a return row and the vehicle's last odometer is untouched.
            if (m_a.chance(50)) return;
            // Reads the next day's starting odometer, so `inicioDia` needs one entry past the last
            // day of the year. A day that starts at 1,000 and is followed by 1,120 gives a
            // departure at 1,001 and a return at 1,119.
            const double volta = m_m.inicioDia[size_t(v)][size_t(d) + 1] - 1;
            retorno.grava({data, numero, veic.codigo, volta});
            veic.ultimoKm = std::max(veic.ultimoKm, volta);
        });
        r.viagens = saida.linhas();
        r.retornos = retorno.linhas();
    }

    int multas() {
        Gravador g(m_db, QStringLiteral("Multas"),
                   Campos({"Codigo_v", "Codigo_m", "Local_infracao", "Data_infracao", "Hora_infracao", "Infracao",
                           "Natureza_pontos", "Vencimento_multa", "Data_cadastro", "Codigo secretaria", "Digitador",
                           "Multa_paga", "Valor_multa"}));
        // Amounts are in cents; multiplying by 100 turns them into raw Decimal units, so 8838
        // becomes 883800, or 88.38.
        const struct {
            const char* natureza;
            int centavos;
        } naturezas[] = {{"LEVE (3)", 8838}, {"MÉDIA (4)", 13016}, {"GRAVE (5)", 19523}, {"GRAVÍSSIMA (7)", 29347}};
        std::vector<int> dias;
        for (int i = 0; i < m_m.q.multas; ++i) dias.push_back(m_a.entre(0, m_m.primeiroDia().daysInYear() - 1));
        std::sort(dias.begin(), dias.end());
        for (int dia : dias) {
            const VeiculoGerado& veic = m_m.veiculos[size_t(veiculo())];
            const QDate data = m_m.primeiroDia().addDays(dia);
            const auto& nat = naturezas[m_a.entre(0, 3)];
            // Six fines in ten are paid. Those get a Data_cadastro 5 to 40 days after the
            // infraction, before the 45-day due date; for the others the invalid QVariant leaves
            // the field Null and one draw fewer is made.
            const bool paga = m_a.chance(600);
            g.grava({veic.codigo, veic.motorista, m_a.um(Nomes::locais()), data,
                     QStringLiteral("%1:%2").arg(m_a.entre(6, 22), 2, 10, QLatin1Char('0')).arg(m_a.entre(0, 59), 2, 10, QLatin1Char('0')),
                     m_a.um(Nomes::infracoes()), QString::fromUtf8(nat.natureza), data.addDays(45),
                     paga ? QVariant(data.addDays(m_a.entre(5, 40))) : QVariant(), veic.secretaria,
                     QStringLiteral("ADMINISTRADOR"), paga ? QStringLiteral("SIM") : QStringLiteral("NAO"),
                     QVariant::fromValue(Decimal::fromRaw(qint64(nat.centavos) * 100))});
        }
        return g.linhas();
    }

    engine::Database& m_db;
    // Not const, because viagens raises `ultimoKm` in it.
    Municipio& m_m;
    Aleatorio m_a;
    // Incremented before use, so the first invoice is 10001; services continue where parts
    // stopped.
    int m_notaFiscal = 10000;
    int m_empenho = 0;
};

} // namespace

void GravaManutencao(engine::Database& db, Municipio& m, ResumoMunicipio& r) {
    Manutencao(db, m).grava(r);
}

} // namespace zov::municipio
