/*
 * Describes the parts replacement window as data, hands that description to JanelaManutencao and
 * adds two rules for its items. ValidaItem refuses a bad row by returning a message, and
 * DepoisDeItemNovo moves the vehicle's change mark for oil and tyre rows. Both read a row by cell
 * position, so they depend on the column order set in Reposicoes(). The mark also needs the
 * odometer and the vehicle of the posting's current record.
 */
#include "postings/manutencao/frmFrm00324.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/RepeteEmBloqueio.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

namespace zov::lancamentos {

namespace {

using namespace registries::campos;
namespace consultas = registries::consultas;

// The leading digit is more than a label: DepoisDeItemNovo knows oil by 3 and tyres by 4, so
// renumbering these entries changes which rows move a vehicle's mark.
constexpr const char* kTiposReposicao = "1 - CAMARAS|2 - REPOSIÇÃO DE PEÇAS|3 - TROCA DE ÓLEO|4 - PNEU";

DefinicaoManutencao Reposicoes() {
    DefinicaoManutencao d;
    d.formId = 324;
    d.relatorio = QStringLiteral("frmRel00345");
    d.textoTitulo = 15090;
    d.titulo = QStringLiteral("Manutenção de Veículo");
    d.tabela = QStringLiteral("Reposicao");
    d.indice = QStringLiteral("Data reposicao");
    d.contador = Contador::Reposicao;
    d.larguraFixa = 10920;
    d.alturaFixa = 7035;
    d.figuraFundo = 15089;
    // Boxes go by their place in this list, counted from 0: the odometer is 4, the supplier 5 and
    // the hidden box 7. No caixa numbers are set here, so the defaults of DefinicaoManutencao must
    // fit this order.
    d.campos = {
        Data("Data reposicao", 15095, "Data"),
        Texto("Numero reposicao", 15097, "Nº Reposição", "99.99.999"),
        consultas::ComConsulta(Codigo("Veiculo", 15099, "Veículo", "999"), consultas::Veiculos()),
        Numero("Total reposicao", 15101, "Total R$", "999.999.999,99"),
        Numero("Kmveiculo", 15108, "Odometro", "999.999.999.999"),
        ComInclusaoRapida(consultas::ComConsulta(Codigo("Codigo", 15110, "Fornecedor", "99999"), consultas::Fornecedores()),
                          "frmFrm00381"),
        Texto("Nota_fiscal", 15107, "Nota Fiscal", "@!"),
        Oculto(),
        Numero("Desconto_valor", 15115, "Desconto R$", "999.999.999,99"),
        Data("Data_empenho", 15117, "Data do Empenho"),
        Empenho(15119, "Empenho"),
        Codigo("Envio", 15121, "Mês de Envio ao TCE", "999999"),
    };
    d.itens = LigacaoReposicao();
    d.indiceItens = QStringLiteral("Item data reposicao");
    // Cell 0 is the type, 1 the part and 2 the quantity, and kColunaValor must fall on Total. The
    // part lookup is fed from cell 0 as well, so moving a column means changing these positions
    // too.
    d.colunas = {
        {QStringLiteral("Tipo reposicao"), QStringLiteral("Tipo de Reposição"), 0, QString(), false, 192, {},
         QString::fromUtf8(kTiposReposicao)},
        // The parts of the row's type.
        {QStringLiteral("Codigo_p"), QStringLiteral("Descrição da Peça"), 0, QStringLiteral("9999"), true, 292, {}, {},
         consultas::PecasDoTipo(), shell::PelasCelulas({0})},
        {QStringLiteral("Qtd_peca"), QStringLiteral("Quantidade"), 1, QStringLiteral("999.999,99"), false, 73},
        {QStringLiteral("Total"), QStringLiteral("Valor R$"), 1, QStringLiteral("999.999.999,99"), false, 90},
    };
    d.pesquisas = {
        {QStringLiteral("Pesquisa Número"), QStringLiteral("Digite o número da reposição"),
         QStringLiteral("Pesquisa Número Reposição"), QStringLiteral("Numero reposicao"),
         QStringLiteral("Número da Reposição não encontrado!"), true},
        {QStringLiteral("Pesquisa Nota Fiscal"), QStringLiteral("Digite o número da Nota Fiscal"),
         QStringLiteral("Pesquisa Nota Fiscal"), QStringLiteral("NOTAFISCAL"),
         QStringLiteral("Nota Fiscal não encontrado!"), false},
    };
    return d;
}

} // namespace

frmFrm00324::frmFrm00324(QWidget* parent) : JanelaManutencao(Reposicoes(), parent) {
    setObjectName(QStringLiteral("frmFrm00324"));
}

// Checks run in column order and the first failure is returned with that column's caption; an
// empty string accepts the row. Decimal() is zero, so quantity and value must both be above zero.
QString frmFrm00324::ValidaItem(const QVariantList& linha) {
    const shell::GradeDetalhe& itens = *Detalhe();
    if (shell::Vazio(linha.value(0))) return shell::MensagemVazio(itens.Coluna(0).legenda);
    if (shell::Vazio(linha.value(1))) return shell::MensagemVazio(itens.Coluna(1).legenda);
    if (ComoDecimal(linha.value(2)) <= Decimal()) return shell::MensagemInvalido(itens.Coluna(2).legenda);
    if (ComoDecimal(linha.value(kColunaValor)) <= Decimal()) return shell::MensagemInvalido(itens.Coluna(kColunaValor).legenda);
    return {};
}

// The next oil or tyre change falls due at the posting's odometer plus the vehicle's interval. Runs
// after the item's commit: the item stays saved whatever happens here. A vehicle without an
// interval keeps its mark.
void frmFrm00324::DepoisDeItemNovo(const QVariantList& linha) {
    const QString tipo = linha.value(0).toString();
    const bool oleo = tipo.startsWith(u'3');
    // Types 1 and 2 have no change mark, so their rows end here.
    if (!oleo && !tipo.startsWith(u'4')) return;
    const QString intervalo = oleo ? QStringLiteral("Km_oleo") : QStringLiteral("Km_pneu");
    const QString marca = oleo ? QStringLiteral("Odometro_troca") : QStringLiteral("Odometro_troca_pneu");
    try {
        // Odometer and vehicle come from the posting's record, not from the boxes on screen.
        const QVariant km = vgTb->Fields(QStringLiteral("Kmveiculo")).Value();
        const QVariant veiculo = vgTb->Fields(QStringLiteral("Veiculo")).Value();
        shell::RepeteEmBloqueio(
            [&] {
                // The database makes the sum, taking the interval from the vehicle's own row:
                // odometer 50000 and Km_oleo 10000 store 60000 in Odometro_troca. The column names
                // are joined in from the literals chosen above, while the values are bound. A null
                // odometer is sent as 0, because NULL plus the interval would be NULL and wipe the
                // mark.
                core::gBD[0]->Execute(QStringLiteral("UPDATE Veiculo SET ") + marca + QStringLiteral(" = ? + ") +
                                          intervalo + QStringLiteral(" WHERE Codigo_v = ? AND ") + intervalo +
                                          QStringLiteral(" IS NOT NULL"),
                                      {km.isNull() ? QVariant(0.0) : km, veiculo});
            },
            0.2);
    } catch (const engine::DbError& e) {
        // The item is already committed, so a database error is logged and goes no further.
        qWarning("Próxima troca do veículo não gravada: %s", e.what());
    }
}

} // namespace zov::lancamentos
