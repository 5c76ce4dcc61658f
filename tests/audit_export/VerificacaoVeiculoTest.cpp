/*
 * Checks which findings TestaVeiculo reports for one vehicle, with their exact text and order.
 * Each case takes a fresh passing vehicle from Limpo(), lets muda change one or more fields, and
 * compares the findings with the expected list as "CAMPO|CRITICA" strings. Because the starting
 * vehicle passes, which the "limpo" case itself confirms, a finding can be put down to the case's
 * own change. The cases keep a field with no value (kNulo) apart from one with empty text
 * (kVazio), because several rules treat the two differently.
 */
#include "audit_export/arquivos/VerificacaoVeiculo.h"

#include <gtest/gtest.h>

#include <functional>

namespace zov::audit_export {
namespace {

// A vehicle the court's files take whole: no test fails.
VeiculoVerificado Limpo() {
    // Built anew on each call, so one case's change cannot reach another. temLocacao and temCessao
    // keep their defaults, and the cases without a contract or a term rely on those being false.
    VeiculoVerificado v;
    // Eight characters with the hyphen. The rule wants at least 7, so "ABC1234" passes too and
    // "ABC123", with 6, fails.
    v.placa = QStringLiteral("ABC-1234");
    // Exactly 17 characters, the shortest length accepted; chassi_16 drops the last one.
    v.chassi = QStringLiteral("9BWZZZ377VT004251");
    v.marca = QStringLiteral("FORD");
    v.tipoVeiculo = QStringLiteral("A-Automóvel");
    v.codigoCombustivel = QStringLiteral("001");
    v.anofab = QStringLiteral("2019");
    v.anomodelo = QStringLiteral("2020");
    v.cor = QStringLiteral("AZUL");
    v.odometro = 1500.0;
    // An own vehicle must have an asset number, so the "proprio" cases change only tombo and leave
    // this field alone.
    v.tipoVinculo = QStringLiteral("P- Próprio");
    // Kept as text because the leading zero counts towards the 11 characters. Length alone is not
    // enough: eleven zeros are refused as well.
    v.renavam = QStringLiteral("01234567890");
    v.cidadeEmplacamento = QStringLiteral("PATOS");
    v.ufEmplacamento = QStringLiteral("PB");
    v.tombo = QStringLiteral("123");
    v.situacao = QStringLiteral("1-Em uso");
    v.finalidade = QStringLiteral("3-Transporte de Servidores");
    return v;
}

// A default QVariant, for which isValid() is false: the field has no value at all.
const QVariant kNulo;
// A valid QVariant holding text of length zero. The difference decides cases both ways: an empty
// plate fails and a null one passes, while an empty city passes and a null one fails.
const QVariant kVazio = QStringLiteral("");

struct Caso {
    // Becomes the last part of the test's name, so it must be unique in the list and use only
    // letters, digits and underscores, as GoogleTest requires.
    const char* nome;
    // Changes the passing vehicle in place; fields it does not touch keep the values from Limpo().
    std::function<void(VeiculoVerificado&)> muda;
    // "CAMPO|CRITICA" of every row expected, in order; empty: the vehicle passes.
    std::vector<const char*> criticas;
};

// GoogleTest finds this through the namespace of Caso, so it has to stay beside the type. Failure
// messages then show the case name instead of the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class TestesDoVeiculo : public ::testing::TestWithParam<Caso> {};

TEST_P(TestesDoVeiculo, CriticasNaOrdemDosTestes) {
    VeiculoVerificado v = Limpo();
    GetParam().muda(v);
    QStringList obtidas;
    for (const CriticaTCE& c : TestaVeiculo(v)) {
        EXPECT_EQ(c.tabela, QStringLiteral("VEICULO"));
        // v is read after muda has run, so the finding must carry the plate as the case left it. A
        // plate with no value is expected as empty text; placa_nula itself gives no finding, so
        // that branch matters only when a null plate is combined with another change.
        EXPECT_EQ(c.placa, v.placa.isValid() ? v.placa.toString() : QString());
        obtidas << c.campo + u'|' + c.critica;
    }
    QStringList esperadas;
    // The expected texts hold accented letters such as those in "FABRICAÇÃO", which are several
    // bytes each in UTF-8; decoding them byte by byte would never match.
    for (const char* e : GetParam().criticas)
        esperadas << QString::fromUtf8(e);
    // Comparing whole lists makes a missing, extra or misplaced finding fail. For a passing
    // vehicle this is the only check that runs, as the loop above has nothing to visit.
    EXPECT_EQ(obtidas, esperadas);
}

// Shared by two cases because the tests for empty text and for no value report the same field and
// text. Each case expects the line once, so the two tests must not both fire.
const char* kVinculoVazio = "TIPO DE VINCULO|CAMPO VAZIO";

// Limits are tried from both sides where length decides: the make "VW" fails with 2 characters and
// "KIA" passes with 3. The function at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Casos, TestesDoVeiculo,
    ::testing::Values(
        Caso{"limpo", [](VeiculoVerificado&) {}, {}},
        // 1 plate
        Caso{"placa_curta", [](auto& v) { v.placa = QStringLiteral("ABC123"); }, {"PLACA|CAMPO MENOR QUE 7 CARACTERES"}},
        Caso{"placa_vazia", [](auto& v) { v.placa = kVazio; }, {"PLACA|CAMPO MENOR QUE 7 CARACTERES"}},
        Caso{"placa_nula", [](auto& v) { v.placa = kNulo; }, {}},
        Caso{"placa_7", [](auto& v) { v.placa = QStringLiteral("ABC1234"); }, {}},
        // 2 chassis
        Caso{"chassi_16", [](auto& v) { v.chassi = QStringLiteral("9BWZZZ377VT00425"); },
             {"CHASSI|CAMPO MENOR QUE 17 CARACTERES OU VAZIO"}},
        Caso{"chassi_vazio", [](auto& v) { v.chassi = kVazio; }, {"CHASSI|CAMPO MENOR QUE 17 CARACTERES OU VAZIO"}},
        Caso{"chassi_nulo", [](auto& v) { v.chassi = kNulo; }, {}},
        // 3 make
        Caso{"marca_2", [](auto& v) { v.marca = QStringLiteral("VW"); }, {"MARCA|CAMPO MENOR QUE 3 CARACTERES OU VAZIO"}},
        Caso{"marca_3", [](auto& v) { v.marca = QStringLiteral("KIA"); }, {}},
        Caso{"marca_vazia", [](auto& v) { v.marca = kVazio; }, {"MARCA|CAMPO MENOR QUE 3 CARACTERES OU VAZIO"}},
        // 4, 5 vehicle type and fuel: empty text only
        Caso{"tipo_vazio", [](auto& v) { v.tipoVeiculo = kVazio; }, {"TIPO DE VEICULO|CAMPO VAZIO"}},
        Caso{"tipo_nulo", [](auto& v) { v.tipoVeiculo = kNulo; }, {}},
        Caso{"combustivel_vazio", [](auto& v) { v.codigoCombustivel = kVazio; }, {"TIPO DE COMBUSTIVEL|CAMPO VAZIO"}},
        Caso{"combustivel_nulo", [](auto& v) { v.codigoCombustivel = kNulo; }, {}},
        // 6, 7 years: zero, empty, letters and no value all fail
        Caso{"anofab_zero", [](auto& v) { v.anofab = QStringLiteral("0"); }, {"ANO FABRICAÇÃO|CAMPO VAZIO"}},
        Caso{"anofab_letras", [](auto& v) { v.anofab = QStringLiteral("ABCD"); }, {"ANO FABRICAÇÃO|CAMPO VAZIO"}},
        Caso{"anofab_nulo", [](auto& v) { v.anofab = kNulo; }, {"ANO FABRICAÇÃO|CAMPO VAZIO"}},
        Caso{"anomodelo_vazio", [](auto& v) { v.anomodelo = kVazio; }, {"ANO MODELO|CAMPO VAZIO"}},
        Caso{"anomodelo_nulo", [](auto& v) { v.anomodelo = kNulo; }, {"ANO MODELO|CAMPO VAZIO"}},
        // 8 colour
        Caso{"cor_2", [](auto& v) { v.cor = QStringLiteral("AZ"); }, {"COR|CAMPO VAZIO"}},
        Caso{"cor_nula", [](auto& v) { v.cor = kNulo; }, {}},
        // 9 odometer
        Caso{"odometro_zero", [](auto& v) { v.odometro = 0.0; }, {"ODOMETRO|CAMPO ZERADO"}},
        Caso{"odometro_nulo", [](auto& v) { v.odometro = kNulo; }, {}},
        // 10, 16 bond: empty text and no value are different tests; 11, 12 lease and cession
        Caso{"vinculo_vazio", [](auto& v) { v.tipoVinculo = kVazio; }, {kVinculoVazio}},
        Caso{"vinculo_nulo", [](auto& v) { v.tipoVinculo = kNulo; }, {kVinculoVazio}},
        Caso{"locado_sem_contrato",
             [](auto& v) {
                 v.tipoVinculo = QStringLiteral("L-Locado");
                 // Emptied to show that a leased vehicle needs no asset number: the missing
                 // contract is the only finding expected, whereas an own vehicle with the same
                 // empty tombo is reported.
                 v.tombo = kVazio;
             },
             {"TIPO DE VINCULO|CONTRATO DE LOCAÇÃO NÃO CADASTRADO PARA ESTE VEICULO"}},
        Caso{"locado_com_contrato",
             [](auto& v) {
                 v.tipoVinculo = QStringLiteral("L-Locado");
                 v.tombo = kVazio;
                 // With the contract present the list is empty, although tombo is still empty.
                 v.temLocacao = true;
             },
             {}},
        Caso{"cedido_sem_termo", [](auto& v) { v.tipoVinculo = QStringLiteral("C-Cedido por terceiros"); },
             {"TIPO DE VINCULO|TERMO DE CESSÃO NÃO CADASTRADO PARA ESTE VEICULO"}},
        Caso{"cedido_com_termo_sem_tombo",
             [](auto& v) {
                 v.tipoVinculo = QStringLiteral("C-Cedido por terceiros");
                 // Settles the cession finding, so that the one left comes from tombo alone. A
                 // ceded vehicle needs an asset number even with its term, and "0" counts as none.
                 v.temCessao = true;
                 v.tombo = QStringLiteral("0");
             },
             {"No. DO TOMBAMENTO|CAMPO VAZIO"}},
        // 13 Renavam
        Caso{"renavam_10", [](auto& v) { v.renavam = QStringLiteral("0123456789"); },
             {"RENAVAM|CAMPO MENOR QUE 11 CARACTERES OU VAZIO"}},
        Caso{"renavam_zeros", [](auto& v) { v.renavam = QStringLiteral("00000000000"); },
             {"RENAVAM|CAMPO MENOR QUE 11 CARACTERES OU VAZIO"}},
        Caso{"renavam_nulo", [](auto& v) { v.renavam = kNulo; }, {"RENAVAM|CAMPO MENOR QUE 11 CARACTERES OU VAZIO"}},
        // 14, 15, 18, 19: no value only; empty text passes
        Caso{"cidade_vazia", [](auto& v) { v.cidadeEmplacamento = kVazio; }, {}},
        Caso{"cidade_nula", [](auto& v) { v.cidadeEmplacamento = kNulo; }, {"CIDADE DE EMPLACAMENTO|CAMPO VAZIO"}},
        Caso{"uf_nula", [](auto& v) { v.ufEmplacamento = kNulo; }, {"UF EMPLACAMENTO|CAMPO VAZIO"}},
        Caso{"uf_vazia", [](auto& v) { v.ufEmplacamento = kVazio; }, {}},
        Caso{"situacao_nula", [](auto& v) { v.situacao = kNulo; }, {"SITUAÇÃO DO VEICULO|CAMPO VAZIO"}},
        Caso{"situacao_vazia", [](auto& v) { v.situacao = kVazio; }, {}},
        Caso{"finalidade_nula", [](auto& v) { v.finalidade = kNulo; }, {"FINALIDADE DE USO|CAMPO VAZIO"}},
        Caso{"finalidade_vazia", [](auto& v) { v.finalidade = kVazio; }, {}},
        // 17 asset number: own and ceded only
        Caso{"proprio_tombo_zero", [](auto& v) { v.tombo = QStringLiteral("0"); }, {"No. DO TOMBAMENTO|CAMPO VAZIO"}},
        Caso{"proprio_tombo_vazio", [](auto& v) { v.tombo = kVazio; }, {"No. DO TOMBAMENTO|CAMPO VAZIO"}},
        Caso{"proprio_tombo_nulo", [](auto& v) { v.tombo = kNulo; }, {"No. DO TOMBAMENTO|CAMPO VAZIO"}},
        // Several findings of one vehicle come in the order of the tests.
        Caso{"varios",
             [](auto& v) {
                 v.placa = QStringLiteral("AB1");
                 // Changed before the colour and the odometer but expected last, which shows that
                 // the order follows the tests and not the changes.
                 v.finalidade = kNulo;
                 v.cor = kVazio;
                 v.odometro = 0.0;
             },
             {"PLACA|CAMPO MENOR QUE 7 CARACTERES", "COR|CAMPO VAZIO", "ODOMETRO|CAMPO ZERADO",
              "FINALIDADE DE USO|CAMPO VAZIO"}}),
    [](const ::testing::TestParamInfo<Caso>& p) { return std::string(p.param.nome); });

} // namespace
} // namespace zov::audit_export
