/*
 * Describes four registry windows as data: each function returns a DefinicaoCatalogo with the
 * table, the captions, the boxes, the options and the rules. Rules and options refer to boxes by
 * their position in the field list, counted from 0, so the order of that list ties the parts
 * together. The small test functions at the top are plugged into rules that need more than a
 * filled box. The two windows for responsible persons share one builder.
 */
#include "registries/Cadastros.h"

#include "core/base/Numeros.h"
#include "registries/CamposRegistro.h"
#include "shell/entrada/ValoresCampo.h"

#include <QDate>

namespace zov::registries {

namespace {

using namespace campos;

// An empty box fails too, since an empty value converts to an invalid date; a rule with this test
// therefore makes the date required.
bool DataValida(const QVariant& valor, const QString&) {
    return valor.toDate().isValid();
}

// The empty text is refused before ValidaCpf sees it, which makes the number required whatever
// ValidaCpf says of an empty one.
bool CpfPreenchidoValido(const QVariant&, const QString& texto) {
    return !texto.isEmpty() && core::ValidaCpf(texto);
}

// The text goes straight to ValidaCpf, so the answer for an empty box is the one ValidaCpf gives.
bool CpfValidoOuVazio(const QVariant&, const QString& texto) {
    return core::ValidaCpf(texto);
}

// Refuses an empty box first, as CpfPreenchidoValido does.
bool CnpjPreenchidoValido(const QVariant&, const QString& texto) {
    return !texto.isEmpty() && core::ValidaCnpj(texto);
}

// marcador is the position of the hidden box made by Oculto: 15 for drivers and 10 for suppliers.
// It has to follow that box when fields are inserted before it.
shell::OpcoesEntrada Numerada(int marcador) {
    shell::OpcoesEntrada o;
    o.numerada = true;
    o.caixaMarcador = marcador;
    o.recarregaNaSaida = true;
    return o;
}

// A window of one row: no browse grid, no filter row.
DefinicaoCatalogo LinhaUnica(long formID, const char* tabela, int titulo, const char* tituloPadrao, int legenda) {
    // The name's caption number is derived from the CPF's by adding 2, so 33625 for the CPF gives
    // 33627 for the name. The CPF rule brings its own test; the name's rule has none.
    shell::OpcoesEntrada o;
    o.browse = false;
    o.filtroLinha = false;
    return {formID,
            QString::fromUtf8(tabela),
            QString(),
            titulo,
            QString::fromUtf8(tituloPadrao),
            {Texto("Cpf", legenda, "CPF", "999.999.999-99"), Texto("Nome", legenda + 2, "Nome", "@!", 420)},
            o,
            // The rules name the boxes by their labels.
            {{0, shell::MensagemInvalido(QStringLiteral("CPF")), CpfValidoOuVazio},
             {1, shell::MensagemVazio(QStringLiteral("Nome"))}},
            1};
}

} // namespace

// The rules count from 0 over this field list: 1 is the name, 7 the CPF, 15 the hidden box and 16
// the mobile number, whose rule is listed right after the name's. A field inserted in the middle
// shifts the numbers behind it, in the rules and in the marker alike.
DefinicaoCatalogo Motoristas() {
    shell::CampoEntrada observacao = Memo("Observacao", 13293, "Observação", 400, "@!");
    observacao.enterMaiusculas = true;
    DefinicaoCatalogo d{
        308,
        QStringLiteral("Motorista"),
        QStringLiteral("Codigo motorista"),
        13260,
        QStringLiteral("Motoristas"),
        {Codigo("Codigo_m", 13265, "Código", "9999"), Texto("Nome", 13267, "Nome", "@!", 420),
         Texto("Apelido", 13269, "Apelido", "@!", 180), Texto("Endereco", 13271, "Endereço", "@!", 360),
         Texto("Bairro", 13273, "Bairro", "@!", 180), Data("Dt_nasci", 13275, "Data de Nascimento"),
         Texto("Rg", 13277, "Identidade", "@!", 140), Texto("Cpf", 13279, "Cpf", "999.999.999-99"),
         Texto("Habilitacao", 13281, "Nº Habilitação", "@!", 140), Texto("Categoria", 13283, "Categoria", "@!", 50),
         Texto("Registro da habilitacao", 13285, "Registro Habilitação", "@!", 140),
         Data("Dthabilita", 13287, "Data Habilitação"), Data("Dt_expedi", 13289, "Data Validade"),
         Data("Dtexsaude", 13291, "Exa. Saúde Válido até"), observacao, Oculto(),
         Texto("Celular", 13295, "Celular", "99999-9999"), Lista("Moto_tipo", 13297, "Contratação:", "EFETIVO|CONTRATADO|CEDIDO")},
        Numerada(15),
        // The rules name the boxes by their captions.
        {{1, {}},
         {16, {}},
         {5, {}, DataValida},
         {7, {}, CpfPreenchidoValido},
         {8, {}},
         {9, {}},
         {10, {}},
         {11, {}, DataValida},
         {12, {}, DataValida},
         {13, {}, DataValida}},
        16};
    d.opcoes.colunasFormulario = 2;
    d.opcoes.figuraFundo = 13259;
    // Each entry gives a table, the column in it that refers to the driver and a plural name for
    // its records. The column is not the same everywhere: Viagem uses "Motorista", the other three
    // "Codigo_m".
    d.usos = {{QStringLiteral("Viagem"), QStringLiteral("Motorista"), QStringLiteral("saídas de veículos")},
              {QStringLiteral("Multas"), QStringLiteral("Codigo_m"), QStringLiteral("multas")},
              {QStringLiteral("Orcamento"), QStringLiteral("Codigo_m"), QStringLiteral("orçamentos")},
              {QStringLiteral("Veiculo"), QStringLiteral("Codigo_m"), QStringLiteral("veículos")}};
    return d;
}

// Positions 1, 2 and 9 are the name, the activity and the CNPJ. The CNPJ must be filled and valid,
// while the CPF at 8 has no rule.
DefinicaoCatalogo Fornecedores() {
    DefinicaoCatalogo d{
        381,
        QStringLiteral("Fornecedor"),
        QStringLiteral("Indice_forne"),
        24220,
        QStringLiteral("Fornecedor/Serviços"),
        {Codigo("Codigo", 24225, "Codigo", "99999"), Texto("Nome", 24227, "Nome/Razão Social", "@!", 420),
         Texto("Atividade", 24229, "Atividade", "@!", 420), Texto("Endereco", 24231, "Endereço", "@!", 360),
         Texto("Bairro", 24233, "Bairro", "@!", 180), Texto("Cep", 24235, "Cep", "99999-999"),
         Texto("Cidade", 24237, "Cidade", "@!", 240), Texto("Fone", 24239, "Fone/Fax", "(999)#999-9999"),
         Texto("Cpf", 24241, "Cpf", "999.999.999-99"), Texto("Cnpj", 24243, "Cnpj", "99.999.999/9999-99"), Oculto()},
        Numerada(10),
        {{1, {}},
         {2, {}},
         {9, {}, CnpjPreenchidoValido}},
        9};
    d.opcoes.filtroLinha = false;
    d.opcoes.figuraFundo = 24219;
    // The supplier is referred to by the column "Codigo" in all three tables.
    d.usos = {{QStringLiteral("Reposicao"), QStringLiteral("Codigo"), QStringLiteral("reposições de peças")},
              {QStringLiteral("Servicos"), QStringLiteral("Codigo"), QStringLiteral("serviços")},
              {QStringLiteral("Orcamento"), QStringLiteral("Codigo"), QStringLiteral("orçamentos")}};
    return d;
}

// The last number is the caption of the CPF box; LinhaUnica takes the name's from it, here 33627.
DefinicaoCatalogo ResponsavelAbastecimento() {
    return LinhaUnica(445, "Responsavel_abastece", 33620, "Responsável pelo Abastecimento", 33625);
}

// Same layout as the fuelling window on its own table, with captions 33765 and 33767.
DefinicaoCatalogo ResponsavelServico() {
    return LinhaUnica(446, "Responsavel_servico", 33760, "Responsável pelo Serviço", 33765);
}

} // namespace zov::registries
