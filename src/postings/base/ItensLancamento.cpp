/*
 * Keeps posting headers and their items consistent for each header and item pair described by a
 * LigacaoItens. The SQL is built from that description, so one set of functions serves fill-ups,
 * parts and services. Writers change an item first and then call AjustaTotalCabecalho in the same
 * transaction, which moves the header's total and compares it with the stored items. Deletion
 * removes the items together with their header.
 */
#include "postings/base/ItensLancamento.h"

#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "postings/base/Costuras.h"

namespace zov::lancamentos {

namespace {

const QString kOrigem = QStringLiteral("ZOV.Lancamentos");

// "[A] = ? AND [B] = ?" over the key fields.
QString CondicaoChave(const LigacaoItens& ligacao) {
    // For fill-ups this gives "[Data abastece] = ? AND [Numero abastece] = ? AND [Veiculo] = ?".
    // The brackets are needed for names with spaces, and the same text fits both tables because
    // they share the key names.
    QStringList partes;
    for (const QString& campo : ligacao.camposChave)
        partes << QStringLiteral("[%1] = ?").arg(campo);
    return partes.join(QStringLiteral(" AND "));
}

// Run before a write touches anything: the key must have one value per key field, or the
// placeholders would not match, and a transaction must be open, so that an item and its header's
// total are kept or undone together.
void ExigeTransacao(engine::Database& banco, const LigacaoItens& ligacao, const engine::Parametros& chave) {
    if (chave.size() != ligacao.camposChave.size())
        throw engine::DbError(engine::Erro::Generico,
                              QStringLiteral("Chave incompleta para %1.").arg(ligacao.tabelaCabecalho), kOrigem);
    if (banco.workspace().nivelTransacao() == 0)
        throw engine::DbError(engine::Erro::SemTransacao,
                              QStringLiteral("Os itens de %1 só podem ser gravados dentro de uma transação.")
                                  .arg(ligacao.tabelaCabecalho),
                              kOrigem);
}

// A header's total that is not the sum of its items, just adjusted: a mistake of the write paths,
// or figures broken before by another station or tool.
void AvisaTotalDivergente(const LigacaoItens& ligacao, const engine::Parametros& chave, Decimal total, Decimal soma) {
    // A test's hook replaces both the log and the assertion, so the test can go on after a
    // divergence.
    if (costuras::TotalDivergente) {
        costuras::TotalDivergente(ligacao, chave, total, soma);
        return;
    }
    QStringList partes;
    for (const QVariant& v : chave) partes << v.toString();
    // Logged before the assertion, which ends a debug build, so the figures are already written
    // out by then.
    qWarning("%s %s: total %s diferente da soma dos itens %s", qPrintable(ligacao.tabelaCabecalho),
             qPrintable(partes.join(u' ')), qPrintable(total.format(3)), qPrintable(soma.format(3)));
    Q_ASSERT_X(false, "AjustaTotalCabecalho", "total do cabeçalho diferente da soma dos itens");
}

} // namespace


const LigacaoItens& LigacaoAbastecimento() {
    // Built once, on the first call, and alive until the program ends, so callers may keep the
    // reference. The order of the key fields is the order in which each `chave` must give its
    // values: date, number, vehicle.
    static const LigacaoItens ligacao{QStringLiteral("Abastecimento"), QStringLiteral("Item abastece"),
                                      {QStringLiteral("Data abastece"), QStringLiteral("Numero abastece"),
                                       QStringLiteral("Veiculo")},
                                      QStringLiteral("Total abastece"), QStringLiteral("Total")};
    return ligacao;
}

const LigacaoItens& LigacaoReposicao() {
    static const LigacaoItens ligacao{QStringLiteral("Reposicao"), QStringLiteral("Item reposicao"),
                                      {QStringLiteral("Data reposicao"), QStringLiteral("Numero reposicao"),
                                       QStringLiteral("Veiculo")},
                                      QStringLiteral("Total reposicao"), QStringLiteral("Total")};
    return ligacao;
}

const LigacaoItens& LigacaoServicos() {
    static const LigacaoItens ligacao{QStringLiteral("Servicos"), QStringLiteral("Item servico"),
                                      {QStringLiteral("Data servico"), QStringLiteral("Numero servico"),
                                       QStringLiteral("Veiculo")},
                                      QStringLiteral("Total servico"), QStringLiteral("Total")};
    return ligacao;
}

// The pair must name a header total field, since the name goes straight into the SELECT and the
// UPDATE. Call it once per item change: a second call for the same change would add the difference
// twice.
Decimal AjustaTotalCabecalho(engine::Database& banco, const LigacaoItens& ligacao, const engine::Parametros& chave,
                             Decimal totalAntigo, Decimal totalNovo) {
    ExigeTransacao(banco, ligacao, chave);
    const QString condicao = CondicaoChave(ligacao);
    auto rs = banco.OpenRecordset(
        QStringLiteral("SELECT [%1] FROM [%2] WHERE %3").arg(ligacao.campoTotalCabecalho, ligacao.tabelaCabecalho, condicao),
        chave);
    // Without this check the UPDATE would match no row and the item would be left without a
    // header, with no error raised.
    if (rs->Eof())
        throw engine::DbError(engine::Erro::SemRegistroAtual,
                              QStringLiteral("O lançamento deste item não existe mais em %1.").arg(ligacao.tabelaCabecalho),
                              kOrigem);
    // Only the difference is applied: with 150.000 stored and an item going from 40.000 to 55.500,
    // the total becomes 165.500. Deleting that item later passes 55.500 and 0, giving 110.000.
    const Decimal total = (ValorDecimal(rs->Fields(0).Value()) + (totalNovo - totalAntigo)).roundHalfEven(3);
    rs.reset();
    // Values are bound by position: the new total belongs to the SET placeholder, so it comes
    // before the key values of the WHERE.
    engine::Parametros valores{QVariant::fromValue(total)};
    valores += chave;
    banco.Execute(
        QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE %3").arg(ligacao.tabelaCabecalho, ligacao.campoTotalCabecalho, condicao),
        valores);
    // The header total equals the sum of its items after every item written or deleted.
    if (const Decimal soma = SomaItensDoCabecalho(banco, ligacao, chave); soma != total)
        AvisaTotalDivergente(ligacao, chave, total, soma);
    return total;
}

// Only reads, so unlike the writing functions it asks for no transaction and does not check the
// key's size.
Decimal SomaItensDoCabecalho(engine::Database& banco, const LigacaoItens& ligacao, const engine::Parametros& chave) {
    auto rs = banco.OpenRecordset(
        QStringLiteral("SELECT [%1] FROM [%2] WHERE %3").arg(ligacao.campoTotalItem, ligacao.tabelaItens, CondicaoChave(ligacao)),
        chave);
    Decimal soma;
    // Rounded at each step, as the header's total is after each item, so that the two can be
    // compared for exact equality.
    for (; !rs->Eof(); rs->MoveNext()) soma = (soma + ValorDecimal(rs->Fields(0).Value())).roundHalfEven(3);
    return soma;
}


int ExcluiItensDoCabecalho(engine::Database& banco, const LigacaoItens& ligacao, const engine::Parametros& chave) {
    ExigeTransacao(banco, ligacao, chave);
    banco.Execute(QStringLiteral("DELETE FROM [%1] WHERE %2").arg(ligacao.tabelaItens, CondicaoChave(ligacao)), chave);
    // Read straight after the DELETE, before another statement can replace the count.
    return banco.RecordsAffected();
}

void ExcluiLancamento(engine::Database& banco, const LigacaoItens& ligacao, const engine::Parametros& chave) {
    // Opened first because ExcluiItensDoCabecalho refuses to run outside a transaction; its check
    // also stops an incomplete key before either table is touched.
    engine::UnidadeTrabalho unidade(banco.workspace());
    ExcluiItensDoCabecalho(banco, ligacao, chave);
    banco.Execute(QStringLiteral("DELETE FROM [%1] WHERE %2").arg(ligacao.tabelaCabecalho, CondicaoChave(ligacao)), chave);
    unidade.commit();
}

} // namespace zov::lancamentos
