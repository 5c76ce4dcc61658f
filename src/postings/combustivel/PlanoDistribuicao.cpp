#include "postings/combustivel/PlanoDistribuicao.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "postings/base/ContadorDiario.h"
#include "postings/combustivel/GravacaoAbastecimento.h"

#include <cmath>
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
};

struct LinhaPlano {
    QString veiculo;
    QDate data;
    double quantidade = 0;
    double valor = 0;
    QString numero;
};

double Arredonda3(double valor) {
    return Decimal::fromDouble(valor).roundHalfEven(3).toDouble();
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

int GeraDistribuicao(const Distribuicao& d, int exercicio) {
    // The vehicle list of this build lives in memory: no table shared with other stations.
    std::vector<VeiculoPlano> veiculos;
    auto rs = Banco().OpenRecordset(
        QStringLiteral("SELECT [Codigo_v], [Tanque] FROM [Veiculo] WHERE [Codigo secretaria] = ? AND [Codigo_c] = ? "
                       "ORDER BY [Codigo_v]"),
        {d.secretaria, d.combustivel});
    for (; !rs->Eof(); rs->MoveNext()) {
        VeiculoPlano v{rs->Fields(0).Value().toString(), rs->Fields(1).Value().toInt()};
        if (v.tanque <= 0)
            throw engine::DbError(engine::Erro::Generico,
                                  QStringLiteral("O veículo %1 não tem a capacidade do tanque cadastrada: a "
                                                 "distribuição não foi planejada e o plano anterior foi mantido.")
                                      .arg(v.codigo),
                                  kOrigem);
        veiculos.push_back(v);
    }
    const QDate inicio(exercicio, d.mes.toInt(), 1);
    if (!inicio.isValid())
        throw engine::DbError(engine::Erro::Generico, QStringLiteral("Mês %1 inválido.").arg(d.mes), kOrigem);
    engine::UnidadeTrabalho unidade(Banco().workspace());
    Banco().Execute(QStringLiteral("DELETE FROM [Distribui_carros] WHERE [Mes] = ? AND [Codigo secretaria] = ? AND "
                                   "[Codigo_c] = ?"),
                    {d.mes, d.secretaria, d.combustivel});
    int linhas = 0;
    for (const VeiculoPlano& v : veiculos) {
        const int n = Abastecimentos(d.litroCarro, v.tanque);
        const double quantidade = Arredonda3(d.litroCarro / n);
        const double valor = Arredonda3(d.valorCarro / n);
        QDate data = inicio;
        for (int k = 0; k < n; ++k, data = data.addDays(Passo(n)), ++linhas)
            Banco().Execute(QStringLiteral("INSERT INTO [Distribui_carros] ([Mes], [Codigo secretaria], [Codigo_c], "
                                           "[Codigo_v], [Tanque], [Dias], [Data], [Qtd_posta], [Valor]) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {d.mes, d.secretaria, d.combustivel, v.codigo, v.tanque, data.day(), data, quantidade, valor});
    }
    unidade.commit();
    return linhas;
}

bool ExisteLancamentoDistribuicao(const Distribuicao& d) {
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT [Numero abastece] FROM [Abastecimento] WHERE [Codigo_trava] = ?"),
                                    {d.Trava()});
    return !rs->Eof();
}

int CriaLancamentosDistribuicao(const Distribuicao& d, int exercicio) {
    std::vector<LinhaPlano> plano;
    auto rs = Banco().OpenRecordset(
        QStringLiteral("SELECT [Codigo_v], [Data], [Qtd_posta], [Valor] FROM [Distribui_carros] WHERE [Mes] = ? AND "
                       "[Codigo secretaria] = ? AND [Codigo_c] = ? ORDER BY [Codigo_v], [Data]"),
        {d.mes, d.secretaria, d.combustivel});
    for (; !rs->Eof(); rs->MoveNext())
        plano.push_back({rs->Fields(0).Value().toString(), rs->Fields(1).Value().toDate(),
                         rs->Fields(2).Value().toDouble(), rs->Fields(3).Value().toDouble(), {}});
    if (plano.empty()) return 0;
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
    // The numbers first, each drawn in this station's turn, before the postings' own transaction.
    for (LinhaPlano& l : plano) l.numero = GeraNumeroLancamento(Contador::Abastece, l.data);
    auto maior = Banco().OpenRecordset(QStringLiteral("SELECT Max([Autorizacao]) FROM [Abastecimento]"));
    qint64 controle = maior->Eof() ? 0 : maior->Fields(0).Value().toString().toLongLong();
    const QString tipo = CampoDe(QStringLiteral("SELECT [Tipo combustivel] FROM [Combustivel] WHERE [Codigo_c] = ?"),
                                 d.combustivel).toString();
    engine::UnidadeTrabalho unidade(Banco().workspace());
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
        ItemAbastecimento item{tipo, d.combustivel, Decimal::fromDouble(l.quantidade), {},
                               Decimal::fromDouble(l.valor),
                               ModalidadeDoVeiculo(Banco(), l.veiculo).toString()};
        InsereAbastecimento(Banco(), c, {item});
        Banco().Execute(QStringLiteral("UPDATE [Distribui_carros] SET [Numero abastece] = ? WHERE [Mes] = ? AND "
                                       "[Codigo secretaria] = ? AND [Codigo_c] = ? AND [Codigo_v] = ? AND [Data] = ?"),
                        {l.numero, d.mes, d.secretaria, d.combustivel, l.veiculo, l.data});
    }
    unidade.commit();
    return static_cast<int>(plano.size());
}

} // namespace zov::lancamentos::PlanoDistribuicao
