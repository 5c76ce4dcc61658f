/*
 * Describes the hourly services window as data for JanelaManutencao and adds a proposed value to
 * its item rows. An edit in the grid calls PropoeValor, which asks CalculaTotalItem for hours
 * times the hourly value and writes the result into the row. m_proposto remembers the last
 * proposal, which is how a typed value is told from a computed one. ValidaItem then refuses a row
 * whose value is not above zero.
 */
#include "postings/manutencao/frmFrm00326.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

namespace zov::lancamentos {

namespace {

using namespace registries::campos;
namespace consultas = registries::consultas;

constexpr const char* kTiposServico =
    "1 - CONSERTOS DE CAMARAS E PNEUS|2 - LAVAGEM E LUBRIFICAÇÃO|3 - SERVIÇOS MECÂNICOS";

DefinicaoManutencao Servicos() {
    DefinicaoManutencao d;
    d.formId = 326;
    d.relatorio = QStringLiteral("frmRel00347");
    d.textoTitulo = 15270;
    d.titulo = QStringLiteral("Outros Serviços");
    d.tabela = QStringLiteral("Servicos");
    d.indice = QStringLiteral("Data servico");
    d.contador = Contador::Servico;
    d.larguraFixa = 13680;
    d.alturaFixa = 7155;
    d.figuraFundo = 15269;
    d.campos = {
        Data("Data servico", 15275, "Data"),
        Texto("Numero servico", 15277, "Nº Serviço", "99.99.999"),
        consultas::ComConsulta(Codigo("Veiculo", 15279, "Veículo", "999"), consultas::Veiculos()),
        Numero("Total servico", 15281, "Total do Serviço R$", "999.999.999,99"),
        ComInclusaoRapida(consultas::ComConsulta(Codigo("Codigo", 15288, "Serviço", "99999"), consultas::Fornecedores()),
                          "frmFrm00381"),
        Texto("Nota_fiscal", 15287, "Nota Fiscal de Serviço", "@!"),
        Oculto(),
        Data("Data_empenho", 15293, "Data de Empenho"),
        Empenho(15295, "Empenho"),
        Codigo("Envio", 15297, "Mês de Envio ao TCE", "999999"),
        Numero("Kmveiculo", 15299, "Odometro", "999.999.999.999"),
    };
    // These numbers are places in d.campos counted from 0, such as supplier 4, hidden box 6 and
    // odometer 10. Adding or moving a field above means renumbering here.
    d.caixaFornecedor = 4;
    d.caixaKm = 10;
    d.caixaRetorno = 6;
    d.caixaDataEmpenho = 7;
    d.caixaNumeroEmpenho = 8;
    d.caixaEnvio = 9;
    d.fornecedorObrigatorio = false;
    d.itens = LigacaoServicos();
    d.indiceItens = QStringLiteral("Item data servico");
    d.colunas = {
        {QStringLiteral("Tipo_servico"), QStringLiteral("Tipo de Serviço"), 0, QString(), false, 235, {},
         QString::fromUtf8(kTiposServico)},
        // The service types of the row's kind.
        {QStringLiteral("Codigo servico"), QStringLiteral("Descrição do Serviço"), 0, QStringLiteral("9999"), true, 413,
         {}, {}, consultas::ServicosDoTipo(), shell::PelasCelulas({0})},
        {QStringLiteral("Qtd_hora"), QStringLiteral("Qtd Horas"), 1, QStringLiteral("9999,99"), false, 67},
        {QStringLiteral("Total"), QStringLiteral("Valor R$"), 1, QStringLiteral("999.999.999,99"), false, 124},
    };
    d.pesquisas = {
        {QStringLiteral("Pesquisa Número"), QStringLiteral("Digite o número do serviço"),
         QStringLiteral("Pesquisa Número Serviço"), QStringLiteral("Numero servico"),
         QStringLiteral("Número do Serviço não encontrado!"), true},
    };
    return d;
}

} // namespace

frmFrm00326::frmFrm00326(QWidget* parent) : JanelaManutencao(Servicos(), parent) {
    setObjectName(QStringLiteral("frmFrm00326"));
    // The grid is used at once, so the base constructor must have built it from the definition by
    // now.
    Detalhe()->aoEditar = [this](int coluna, QVariantList& linha) { PropoeValor(coluna, linha); };
}

Decimal frmFrm00326::CalculaTotalItem(const QString& servico, Decimal horas) {
    // Without hours or a service the result is zero, so the query is spared.
    if (horas == Decimal() || servico.isEmpty()) return {};
    auto rs = core::gBD[0]->OpenRecordset(
        QStringLiteral("SELECT Valor_hora FROM Tipo_servico WHERE [Codigo servico] = ?"), {servico});
    // A service type with a null Valor_hora counts as zero, like one that is not registered.
    if (rs->Eof() || rs->Fields(0).Value().isNull()) return {};
    // For example, 2.5 hours at 33.33 make 83.325, which is rounded to 83.32 because 2 is the even
    // digit.
    return (horas * rs->Fields(0).Value().value<Decimal>()).roundHalfEven(2);
}

// A value still empty, or still the last one proposed, follows the hours and the service type.
void frmFrm00326::PropoeValor(int coluna, QVariantList& linha) {
    // Only the service (1) and the hours (2) enter the calculation, so an edit of the value itself
    // never triggers a new proposal.
    if (coluna != 1 && coluna != 2) return;
    const QVariant atual = linha.value(kColunaValor);
    // With 2 hours at 50.00 the proposal is 100.00. Changing to 3 hours finds 100.00 still there
    // and writes 150.00, but a typed 140.00 differs from the proposal and stays.
    if (!shell::Vazio(atual) && ComoDecimal(atual) != m_proposto) return;
    // A cleared service or zero hours gives a proposal of 0, which replaces the earlier one.
    m_proposto = CalculaTotalItem(linha.value(1).toString(), ComoDecimal(linha.value(2)));
    linha[kColunaValor] = QVariant::fromValue(m_proposto);
}

// Returns the first failure in column order, or an empty string to accept. Hours are not checked:
// a row without them passes when a value above zero was typed.
QString frmFrm00326::ValidaItem(const QVariantList& linha) {
    const shell::GradeDetalhe& itens = *Detalhe();
    if (shell::Vazio(linha.value(0))) return shell::MensagemVazio(itens.Coluna(0).legenda);
    if (shell::Vazio(linha.value(1))) return shell::MensagemVazio(itens.Coluna(1).legenda);
    if (ComoDecimal(linha.value(kColunaValor)) <= Decimal()) return shell::MensagemInvalido(itens.Coluna(kColunaValor).legenda);
    return {};
}

} // namespace zov::lancamentos
