/*
 * Describes two entry windows as data, one for leased vehicles and one for ceded ones: table,
 * boxes, and the rules JanelaCatalogo runs before a save. Boxes are known only by their position
 * in the field list, counted from 0, so rules and document tests all depend on that order. The
 * small predicates judge one box's content, and Documento switches a rule on or off by what
 * another box holds.
 */
#include "registries/Cessoes.h"

#include "core/base/Numeros.h"
#include "engine/Decimal.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/entrada/ValoresCampo.h"

#include <QDate>

namespace zov::registries {

namespace {

using namespace campos;

// The first character is what counts: Documento here and JanelaCessao both compare it with 1 or 2,
// so renumbering a choice means changing both.
constexpr const char* kDocumentos = "1-CNPJ|2-CPF";
constexpr const char* kInclusao = "1-SIM|0-NÃO";

// A rule with a test skips the plain not-empty check, so an empty date has to be refused here:
// toDate then gives an invalid QDate.
bool DataValida(const QVariant& valor, const QString&) {
    return valor.toDate().isValid();
}

bool CpfVazioOuValido(const QVariant&, const QString& texto) {
    return core::ValidaCpf(texto);
}

bool CnpjVazioOuValido(const QVariant&, const QString& texto) {
    return core::ValidaCnpj(texto);
}

// A month of sending left empty is the required rule's to refuse; one typed must be a month.
bool EnvioVazioOuValido(const QVariant&, const QString& texto) {
    return texto.trimmed().isEmpty() || shell::MesDeEnvioValido(texto);
}

// Strictly above zero: 0,00 is refused, and so is a box without a value.
bool Positivo(const QVariant& valor, const QString&) {
    return valor.isValid() && valor.value<Decimal>().raw() > 0;
}

// The kind of document in box tipo begins with inicio ("1" CNPJ, "2" CPF).
std::function<bool(const JanelaCatalogo&)> Documento(int tipo, char inicio) {
    // With "2-CPF" in box 4, Documento(4, '2') answers true and Documento(4, '1') false, so only
    // the CPF is checked. An empty kind turns both off, but the rule on the kind itself stands
    // earlier in the list and has refused it by then.
    return [tipo, inicio](const JanelaCatalogo& janela) { return janela.TextoCampo(tipo).startsWith(QLatin1Char(inicio)); };
}

// The browse grid shows the ceded party's document before the purpose and the month of sending.
shell::CampoEntrada NaColuna(shell::CampoEntrada campo, int coluna) {
    campo.colunaBrowse = coluna;
    return campo;
}

shell::OpcoesEntrada Digitada() {
    shell::OpcoesEntrada o;
    o.colunasFormulario = 2;
    return o;
}

} // namespace

// Box 4 is the kind of document, 5 the CPF, 6 the CNPJ, 9 the monthly value and 13 the month of
// sending. A field inserted ahead of these shifts the rule numbers, the Documento arguments and
// the closing 13, the position of the last box.
DefinicaoCatalogo VeiculosLocados() {
    return {443,
            QStringLiteral("Veiculo_locado"),
            QStringLiteral("Locados"),
            32920,
            QStringLiteral("Veículos Locados"),
            {Texto("Cpf_gestor", 32925, "CPF do Gestor Responsável", "999.999.999-99"),
             Texto("Numero_contrato", 32927, "Número do Contrato", "@!", 140),
             Data("Data_contrato", 32929, "Data do Contrato"), consultas::ComConsulta(Codigo("Codigo_v", 32931, "Veículo", "999"), consultas::Veiculos()),
             Lista("Tipo_doc", 32933, "Física/Jurídica", kDocumentos), Texto("Doc1", 32935, "Cpf", "999.999.999-99"),
             Texto("Doc2", 32937, "CNPJ", "99.999.999/9999-99"), Texto("Nome_empresa", 32939, "Nome da Empresa", "@!", 360),
             Lista("Tipo_remuneracao", 32941, "Pagamento por", "1-QUILOMETRO|2-PREÇO FIXO"),
             Numero("Valor_mensal", 32943, "Valor Mensal", "999.999.999,99"),
             Lista("Locacao_manutencao", 32945, "Locação com Manutenção", kInclusao),
             Lista("Locacao_motorista", 32947, "Locação com Motorista", kInclusao),
             Lista("Locacao_combustivel", 32949, "Locação com Combustivel", kInclusao),
             ComNota(Codigo("Envio", 32951, "Mês de Envio a TCE", "999999"), 32953)},
            Digitada(),
            // The rules name the boxes by their captions.
            {{0, {}, CpfVazioOuValido},
             {1, {}},
             {2, {}, DataValida},
             {3, {}},
             {4, {}},
             {5, {}, CpfVazioOuValido, Documento(4, '2')},
             {6, {}, CnpjVazioOuValido, Documento(4, '1')},
             {7, {}},
             {8, {}},
             {9, {}, Positivo},
             {10, {}},
             {11, {}},
             {12, {}},
             {13, shell::MensagemEnvioInvalido(), EnvioVazioOuValido}},
            13};
}

// Here the kind of document is box 10, the CPF 11 and the CNPJ 12. Box 9 has two rules, run last:
// the first refuses an empty month, the second a typed text that is no month. Box 8, the purpose,
// has no rule and may stay empty. NaColuna changes the grid only: boxes 10, 11, 12, 13, 9 and 8
// take columns 8 to 13.
DefinicaoCatalogo VeiculosCedidos() {
    return {444,
            QStringLiteral("Veiculo_cedido"),
            QStringLiteral("Cedidos"),
            33310,
            QStringLiteral("Veículos Cedidos"),
            {Texto("Termo_cessao", 33315, "Número do Termo de Cessão", "@!", 140), Data("Data_cessao", 33317, "Data"),
             consultas::ComConsulta(Codigo("Codigo_v", 33319, "Veículo", "999"), consultas::Veiculos()), Codigo("Municipio_cedente", 33321, "Codigo do Municipio Cedente", "999"),
             Data("Data_inicio", 33323, "Data de Incio"), Data("Data_final", 33325, "Data Terimino"),
             Texto("Cpf_responsavel", 33327, "CPF do Responsável", "999.999.999-99"),
             Texto("Nome_responsavel", 33329, "Nome do Responsável", "@!", 360), NaColuna(Memo("Objetivo", 33331, "Objetivo da Cessão"), 13),
             NaColuna(ComNota(Codigo("Envio", 33333, "Mês de Envio ao TCE", "999999"), 33335), 12),
             NaColuna(Lista("Tipo_doc", 33336, "Tipo de Documento", kDocumentos), 8),
             NaColuna(Texto("Doc1", 33338, "CPF", "999.999.999-99"), 9),
             NaColuna(Texto("Doc2", 33340, "CNPJ", "99.999.999/9999-99"), 10),
             NaColuna(Texto("Nome", 33342, "Nome do Cedente", "@!", 360), 11)},
            Digitada(),
            // The rules name the boxes by their captions.
            {{0, {}},
             {1, {}, DataValida},
             {2, {}},
             {3, {}},
             {4, {}, DataValida},
             {5, {}, DataValida},
             {6, {}, CpfVazioOuValido},
             {7, {}},
             {10, {}},
             {11, {}, CpfVazioOuValido, Documento(10, '2')},
             {12, {}, CnpjVazioOuValido, Documento(10, '1')},
             {13, {}},
             {9, {}},
             {9, shell::MensagemEnvioInvalido(), EnvioVazioOuValido}},
            13};
}

} // namespace zov::registries
