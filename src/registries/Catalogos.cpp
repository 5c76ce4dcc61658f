/*
 * Lists the registry windows for the main program and defines the simpler ones as data. The first
 * helpers build field rows and options, the functions after them return one catalogue definition
 * each, and three factory makers turn a window class or a definition into a function that opens
 * the window. JanelasCadastros ties these to screen numbers, menu items and tables. No window is
 * created while the list is built; that waits until a factory is called.
 */
#include "registries/Catalogos.h"

#include "registries/Cadastros.h"
#include "registries/Cessoes.h"
#include "registries/JanelaCatalogo.h"
#include "registries/frmFrm00305.h"
#include "registries/frmFrm00307.h"
#include "registries/frmFrm00379.h"
#include "registries/frmFrm00427.h"
#include "registries/JanelaCessao.h"
#include "registries/frmFrm00311.h"
#include "registries/frmFrm00416.h"
#include "shell/campos/TipoCampo.h"

namespace zov::registries {

namespace {

using shell::CampoEntrada;
using shell::OpcoesEntrada;

// The mask comes before the caption number here, unlike the builder of the same name in
// CamposRegistro.h, and the caption is fixed as "Código". Codes are zero-filled, so under the mask
// "999" a 7 becomes "007".
CampoEntrada Codigo(const char* campo, const char* mascara, int legenda) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kTexto, .mascara = QString::fromUtf8(mascara),
            .legenda = legenda, .legendaPadrao = QStringLiteral("Código"), .zeros = true};
}

// The column is fixed as Descricao and only the caption varies: the municipalities show "Nome"
// over that same column.
CampoEntrada Descricao(int legenda, const char* padrao = "Descrição") {
    return {.campo = QStringLiteral("Descricao"), .tipo = shell::kTexto, .mascara = QStringLiteral("@!"),
            .legenda = legenda, .legendaPadrao = QString::fromUtf8(padrao), .largura = 400, .mascaraFiltro = 200};
}

// The items are given in one text, separated by "|", and no mask is set.
CampoEntrada Lista(const char* campo, int legenda, const char* padrao, const char* itens) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kTexto, .legenda = legenda,
            .legendaPadrao = QString::fromUtf8(padrao), .lista = QString::fromUtf8(itens)};
}

// The mask leaves three decimals, as fuel prices per litre need. calculadora is on for the fuel
// price and off for the hourly rate of services.
CampoEntrada Valor(const char* campo, int legenda, const char* padrao, bool calculadora) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kNumero, .mascara = QStringLiteral("99.999.999,999"),
            .legenda = legenda, .legendaPadrao = QString::fromUtf8(padrao), .calculadora = calculadora,
            .mascaraFiltro = 14};
}

// largura and altura: the fixed size after load in twips (0 none).
OpcoesEntrada Numerada(int figuraFundo, int largura = 0, int altura = 0) {
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make one pixel: the fuel window's
    // 9195 by 2430 comes to 613 by 162 pixels.
    OpcoesEntrada o;
    o.numerada = true;
    o.figuraFundo = figuraFundo;
    o.larguraFixa = largura;
    o.alturaFixa = altura;
    return o;
}

// The rules name positions 1 and 2, the type and the description; the code at 0 and the price at 3
// have none.
DefinicaoCatalogo Combustiveis() {
    return {309, QStringLiteral("Combustivel"), QStringLiteral("Codigo combustivel"), 12490,
            QStringLiteral("Combustível e Lubrificantes"),
            {Codigo("Codigo_c", "999", 12495),
             Lista("Tipo combustivel", 12497, "Tipo", "1 - COMBUSTÍVEL|2 - LUBRIFICANTE|3 - FLEX"),
             Descricao(12499), Valor("Valor", 12501, "Valor/Litro", true)},
            Numerada(12489, 9195, 2430),
            {{1, {}}, {2, {}}},
            3,
            {},
            {{1, QStringLiteral("Label(4)"), 12503, QStringLiteral("Cadastrar: DIESEL COMUM ou DIESEL S10")},
             {2, QStringLiteral("Label(5)"), 12504, QStringLiteral("200 Caracteres")}}};
}

DefinicaoCatalogo Naturezas() {
    OpcoesEntrada o = Numerada(13659);
    // Position 2 is the field without a column at the end of the list, so the marker has to move
    // along if a box is added before it.
    o.caixaMarcador = 2;
    o.recarregaNaSaida = true;
    return {310, QStringLiteral("Natureza"), QStringLiteral("Codigo natureza"), 13660,
            QStringLiteral("Natureza de Viagens"),
            {Codigo("Codigo_n", "999", 13665), Descricao(13667), CampoEntrada{.filtro = false}},
            o,
            {{0, {}}, {1, {}}},
            1};
}

// Rules cover the type and the description, at positions 1 and 2. The hourly value may be left
// without a rule of its own here.
DefinicaoCatalogo TiposServico() {
    return {312, QStringLiteral("Tipo_servico"), QStringLiteral("Codigo servico"), 13800,
            QStringLiteral("Tipos de Serviços"),
            {Codigo("Codigo servico", "9999", 13805),
             Lista("Tipo_servico", 13807, "Tipo de Serviço",
                   "1 - CONSERTOS DE CAMARAS E PNEUS|2 - LAVAGEM E LUBRIFICAÇÃO|3 - SERVIÇOS MECÂNICOS"),
             Descricao(13809), Valor("Valor_hora", 13811, "Valor da Hora", false)},
            Numerada(13799, 8850, 2490),
            {{1, {}}, {2, {}}},
            3};
}

// Only the width is fixed; the height stays at its default 0, which sets none.
DefinicaoCatalogo Pecas() {
    return {313, QStringLiteral("Pecas"), QStringLiteral("Codigo peca"), 13970, QStringLiteral("Peças de Reposição"),
            {Codigo("Codigo_p", "9999", 13975),
             Lista("Tipo pecas", 13977, "Tipo de Peça", "1 - CAMARAS|2 - REPOSIÇÃO DE PEÇAS|3 - TROCA DE ÓLEO|4 - PNEU"),
             Descricao(13979)},
            Numerada(13969, 8865),
            {{1, {}}, {2, {}}},
            2};
}

// The options are built directly instead of through Numerada, so numerada is not switched on, and
// the code at position 0 has a rule beside the name's.
DefinicaoCatalogo Municipios() {
    return {314, QStringLiteral("Municipio"), QStringLiteral("Codigo municipio"), 14140, QStringLiteral("Município"),
            {Codigo("Codigo_municipio", "999", 14145), Descricao(14147, "Nome")},
            OpcoesEntrada{.figuraFundo = 14139},
            {{0, {}},
             {1, {}}},
            1};
}

template <typename Janela>
std::function<QWidget*()> Fabrica() {
    // Each call makes a new window without a parent, so whoever calls the factory takes charge of
    // it.
    return [] { return new Janela(); };
}

// Takes the function, not its result, so the definition is built afresh each time the window is
// opened and the list itself stays cheap to build.
std::function<QWidget*()> Catalogo(DefinicaoCatalogo (*definicao)()) {
    return [definicao] { return new JanelaCatalogo(definicao()); };
}

// Works as Catalogo does, with the box positions copied into the factory, since the argument is
// gone by the time the window is opened.
std::function<QWidget*()> Cessao(DefinicaoCatalogo (*definicao)(), CaixasCessao caixas) {
    return [definicao, caixas] { return new JanelaCessao(definicao(), caixas); };
}

} // namespace

shell::ListaJanelas JanelasCadastros() {
    using shell::TipoJanela;
    const auto e = TipoJanela::Entrada;
    // An entry gives the window's name, its screen number, menu item, title, kind, tables and
    // factory. The name need not be that of a C++ class: "frmFrm00308" opens a JanelaCatalogo with
    // the drivers' definition. For such windows the screen number stands here and in the
    // definition, as 309 does in Combustiveis, so a change has to touch both. The two cession
    // windows share one class but order their fields differently, hence the separate positions:
    // the document type is box 4 for rented vehicles and box 10 for ceded ones.
    return {
        {"frmFrm00314", 314, "Menu_Frm00314", "Município", e, {"Municipio"}, Catalogo(Municipios)},
        {"frmFrm00305", 305, "Menu_Frm00305", "Dados da Prefeitura", e, {"Usuario"}, Fabrica<frmFrm00305>()},
        {"frmFrm00445", 445, "Menu_Frm00445", "Responsável pelo Abastecimento", e, {"Responsavel_abastece"},
         Catalogo(ResponsavelAbastecimento)},
        {"frmFrm00446", 446, "Menu_Frm00446", "Responsável pelo Serviço", e, {"Responsavel_servico"},
         Catalogo(ResponsavelServico)},
        {"frmFrm00309", 309, "Menu_Frm00309", "Combustível e Lubrificantes", e, {"Combustivel"},
         Catalogo(Combustiveis)},
        {"frmFrm00311", 311, "Menu_Frm00311", "Secretarias", e, {"Secretaria"}, Fabrica<frmFrm00311>()},
        {"frmFrm00379", 379, "Menu_Frm00379", "Contratos com Postos", e, {"Contrato"}, Fabrica<frmFrm00379>()},
        {"frmFrm00308", 308, "Menu_Frm00308", "Motoristas", e, {"Motorista"}, Catalogo(Motoristas)},
        {"frmFrm00307", 307, "Menu_Frm00307", "Veículos", e, {"Veiculo"}, Fabrica<frmFrm00307>()},
        {"frmFrm00443", 443, "Menu_Frm00443", "Veículos Locados", e, {"Veiculo_locado"},
         Cessao(VeiculosLocados, {.tipoDoc = 4, .cpf = 5, .cnpj = 6, .data = 2, .envio = 13})},
        {"frmFrm00444", 444, "Menu_Frm00444", "Veículos Cedidos", e, {"Veiculo_cedido"},
         Cessao(VeiculosCedidos, {.tipoDoc = 10, .cpf = 11, .cnpj = 12, .data = 1, .envio = 9})},
        {"frmFrm00310", 310, "Menu_Frm00310", "Natureza de Viagens", e, {"Natureza"}, Catalogo(Naturezas)},
        {"frmFrm00312", 312, "Menu_Frm00312", "Tipos de Serviços", e, {"Tipo_servico"}, Catalogo(TiposServico)},
        {"frmFrm00313", 313, "Menu_Frm00313", "Peças de Reposição", e, {"Pecas"}, Catalogo(Pecas)},
        {"frmFrm00381", 381, "Menu_Frm00381", "Fornecedor/Serviços", e, {"Fornecedor"}, Catalogo(Fornecedores)},
        {"frmFrm00416", 416, "Menu_Frm00416", "Coordenador de Transporte", e, {"Coordenador"},
         Fabrica<frmFrm00416>()},
        {"frmFrm00427", 427, "Menu_Frm00427", "Escala de Ambulâncias", e, {"Escala"}, Fabrica<frmFrm00427>()},
    };
}

} // namespace zov::registries
