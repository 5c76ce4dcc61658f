/*
 * Defines the registry list reports as data: screen number, texts, paper, table, order and
 * columns. ListaSecretarias stands alone, while the four auxiliary lists start from the common
 * values of Auxiliar and then set what differs. ListaAuxiliar picks one of them by screen number.
 * Callers receive references to statics that are built once and stay valid until the program ends.
 */
#include "reports/lists/ListasCadastro.h"

namespace zov::reports {

const DefinicaoLista& ListaSecretarias() {
    static const DefinicaoLista lista{
        .tela = 328, .textoBase = 15450, .legenda = "Relação de Secretarias", .filtroComTitulo = true,
        .titulo = "RELAÇÃO DE SECRETARIAS", .tituloLog = " Relação de Secretarias",
        .papel = {196.9841, 286.8078, 1, 9}, .modelo = kModeloListaAlta, .titulosAntes = true,
        .alturaLinha = 3.43,
        .tabela = "Secretaria",
        .colunas = {
            {.campo = "Codigo secretaria", .x = 6.34, .largura = 7, .titulo = {"Código", 3.17, 13}},
            {.campo = "Descricao", .x = 15.87, .largura = 84, .titulo = {"Descrição", 15.87, 24, 24.49}},
            {.campo = "Responsavel", .x = 101.58, .largura = 58, .titulo = {"Responsável", 101.58, 24, 24.49}},
            {.campo = "Matricula", .x = 162.96, .largura = 31, .titulo = {"Portaria", 162.96, 15, 24.49}},
        },
    };
    return lista;
}

namespace {

// What the four auxiliary lists share: the page model, the printer's text-mode preset, A4.
DefinicaoLista Auxiliar(long tela, int textoBase, const char* legenda, const char* tabela, const char* titulo) {
    // Returned by value, so each list can change its copy without touching the others. Fields not
    // named here, the columns among them, keep their defaults until the calling function sets
    // them.
    return {.tela = tela, .textoBase = textoBase, .legenda = legenda, .usaTrel = true, .titulo = titulo,
            .tituloLog = QStringLiteral(" ") + QString::fromUtf8(legenda), .papel = {202.8924, 269.2064, 1, 9},
            .tabela = tabela};
}

DefinicaoLista Naturezas() {
    DefinicaoLista l = Auxiliar(331, 16350, "Relação das Naturezas de Viagens", "Natureza", "RELAÇÃO DAS NATUREZAS DE VIAGENS");
    l.colunas = {{.campo = "Descricao", .x = 2.11, .largura = 186}};
    return l;
}

DefinicaoLista TiposServico() {
    DefinicaoLista l = Auxiliar(332, 16650, "Relação de Tipos de Serviços", "Tipo_servico", "RELAÇÃO DE TIPOS DE SERVIÇOS");
    // Replaces just the paper code; the width and height set by Auxiliar stay as they are.
    l.papel.codigo = 1; // Letter
    l.colunas = {
        {.campo = "Tipo_servico", .x = 1.05, .largura = 78, .titulo = {"Tipo de Serviço", 1.05, 33}, .desde = 5},
        {.campo = "Descricao", .x = 83.59, .largura = 110, .titulo = {"Descrição do Serviço", 83.59, 39}},
    };
    return l;
}

DefinicaoLista Pecas() {
    DefinicaoLista l = Auxiliar(333, 16950, "Relação de Peças de Reposição", "Pecas", "RELAÇÃO DE PEÇAS DE REPOSIÇÃO");
    l.titulosAntes = true;
    // Every part, by description: no filter chooses the rows.
    l.filtroDoUsuario = false;
    l.ordemFixa = "descricao";
    l.colunas = {
        {.campo = "Tipo pecas", .x = 1.05, .largura = 65, .titulo = {"Tipo de Peça", 1.05, 40}, .desde = 5},
        {.campo = "Descricao", .x = 73.01, .largura = 120, .titulo = {"Descrição da Peça", 73.01, 31}},
    };
    return l;
}

DefinicaoLista Combustiveis() {
    DefinicaoLista l = Auxiliar(334, 17250, "Relação de Combustível e Lubrificantes", "Combustivel",
                                "RELAÇÃO DE COMBUSTÍVEL E LUBRIFICANTES");
    l.titulosAntes = true;
    // Groups the rows by type, then by code inside a type. The brackets are needed because the
    // field name contains a space.
    l.ordemFixa = "[Tipo combustivel], codigo_c";
    // The second column joins two fields, Codigo_c and Descricao, under the one title "Descrição",
    // sharing its 63 mm.
    l.colunas = {
        {.campo = "Tipo combustivel", .x = 1.05, .largura = 42, .titulo = {"Tipo", 1.05, 21}, .desde = 5},
        {.campo = "Codigo_c", .x = 63.49, .largura = 63, .titulo = {"Descrição", 63.49, 24}, .segundoCampo = "Descricao"},
    };
    return l;
}

} // namespace

const DefinicaoLista& ListaAuxiliar(long formId) {
    // The order of this array must follow the screen numbers 331 to 334, because the lookup below
    // computes the index from the number.
    static const DefinicaoLista listas[] = {Naturezas(), TiposServico(), Pecas(), Combustiveis()};
    // Screen 333 gives index 2, the parts list. Number 331 and any number outside the range give
    // the first entry, Naturezas, so an unknown number is not reported as an error.
    return formId >= 332 && formId <= 334 ? listas[formId - 331] : listas[0];
}

} // namespace zov::reports
