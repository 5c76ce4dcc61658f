// The fuel, parts and service requisitions as data: one RequisicaoDesenhada draws each.
#include "reports/trips/RequisicaoDesenhada.h"

namespace zov::reports {

namespace {

// The mask of the date cell in the three definitions; the other cells of a posting's line print
// without one, except the kilometres.
const QString kData = QStringLiteral("99/99/9999");
// The vehicle rows are stored under this name by kCadastroVeiculos and looked up under it by
// DoVeiculo and VeiculoEDescricao, so the three must share it.
const QString kVeiculos = QStringLiteral("Veiculo");

// Reads one field of the posting.
std::function<QVariant(const PostagemLida&)> Campo(const QString& campo) {
    // The name is captured by copy: the function is kept in a static definition and runs long
    // after this call's argument is gone.
    return [campo](const PostagemLida& p) { return p.Campo(campo); };
}

// The vehicle's description (c = 0) or plate (c = 1).
std::function<QVariant(const PostagemLida&)> DoVeiculo(int c) {
    // The posting's Veiculo field gives the key, and c counts the columns after Codigo_v in
    // kCadastroVeiculos. Changing the column order of that SELECT changes what 0 and 1 print.
    return [c](const PostagemLida& p) { return p.Cadastro(kVeiculos, QStringLiteral("Veiculo"), c); };
}

// The vehicle's code and description, separated.
std::function<QVariant(const PostagemLida&)> VeiculoEDescricao(const QString& separador) {
    return [separador](const PostagemLida& p) {
        // A vehicle the registry does not have still prints its code and the separator: code 12
        // with \" - \" gives \"12 - \" and nothing after it.
        return QVariant(p.Campo(QStringLiteral("Veiculo")).toString() + separador +
                        p.Cadastro(kVeiculos, QStringLiteral("Veiculo"), 0).toString());
    };
}

// The key column comes first, then the columns that Cadastro numbers from 0. It is defined after
// kVeiculos because objects at this scope are initialised in the order they are written.
const std::pair<QString, QString> kCadastroVeiculos{kVeiculos,
                                                    QStringLiteral("SELECT Codigo_v, Descricao_v, Placa FROM Veiculo")};

} // namespace

// By number one fill-up per sheet; by period two per sheet. The footer rule stands at 260 mm: no
// line of the body passes it.
const DefinicaoRequisicao& RequisicaoDeAbastecimento() {
    // Built on the first call and kept to the end of the program, so the reference returned stays
    // valid. The designated initialisers must follow the order of the struct's members.
    // colunasItens must give code, quantity and total in that order, because the staged reading
    // takes them by position after the three key columns. The names in campoData and campoNumero
    // stand without brackets, which are added when SQL is built, whereas tabelaItens, colunasItens
    // and ordemItens go into the SQL as written and carry their own. totalQuandoItensSeguem adds
    // the statement that finds postings without items that still get a closing.
    static const DefinicaoRequisicao d{
        .titulo = QStringLiteral("REQUISIÇÃO DE ABASTECIMENTO E LUBRIFICANTE"),
        .tituloLog = QStringLiteral(" Itens abastece"),
        .tabela = QStringLiteral("Abastecimento"),
        .campoData = QStringLiteral("Data abastece"),
        .campoNumero = QStringLiteral("Numero abastece"),
        .tabelaItens = QStringLiteral("[Item abastece]"),
        .colunasItens = QStringLiteral("Codigo_c, Qtd_posta, Total"),
        .ordemItens = QStringLiteral("[Tipo combustivel], Codigo_c"),
        .cadastroItens = QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"),
        .cadastros = {kCadastroVeiculos},
        .totalQuandoItensSeguem = true,
        .modelo = {.limiteBloco = 260, .limiteItem = 260, .limitePrimeiroItem = 260, .folgaPrimeiroItem = 9.52,
                   .limiteFechamento = 260, .limiteMetadeSuperior = 117},
        .cabecalho = {.topo = 29.5, .x2 = 199, .yRodape = 260, .yTextoRodape = 262, .yColunas = 23.5,
                      .x1Colunas = 6.34, .x2Colunas = 198.94, .yReguaColunas = 28,
                      .yMarcaMetade = 154, .passoMetade = 3.43, .antesReguaMetade = 4,
                      .yRodapeMetade = 117, .yTextoRodapeMetade = 119},
        .colunas = {{QStringLiteral("Data"), {6.34, 19}},
                    {QStringLiteral("Número"), {27.51, 22}},
                    {QStringLiteral("Controle/Bloco"), {46.56, 21}},
                    {QStringLiteral("Veículo"), {68.78, 10}},
                    {QStringLiteral("Km Rodados"), {198.13, 23, true}},
                    {QStringLiteral("Placa"), {162.96, 13}}},
        .linhas = {{{{Campo(QStringLiteral("Data abastece")), {6.34, 21}, kData},
                     {Campo(QStringLiteral("Numero abastece")), {27.51, 17}},
                     {Campo(QStringLiteral("Autorizacao")), {65.44, 21, true}},
                     {Campo(QStringLiteral("Veiculo")), {68.78, 7}},
                     {DoVeiculo(0), {77.24, 79}},
                     {Campo(QStringLiteral("Kmrodados")), {198.13, 23, true}, QStringLiteral("999.999.999.999")},
                     {DoVeiculo(1), {158.73, 18}}},
                    4.23}},
        .semItensTabelaVazia = 9.52,
        .antesItens = 2.64,
        .titulosItens = {{QStringLiteral("Descrição do Item"), {75.66, 38, false, 0.79}},
                         {QStringLiteral("Qtd. Posta"), {160.62, 22, true, 0.81}},
                         {QStringLiteral("Valor Total"), {198.13, 23, true, 0.79}}},
        .x1Itens = 75.5, .x2Itens = 198.78, .reguaInferior = 5.29, .alturaItens = 5.82,
        .codigo = {76.19, 7}, .descricao = {85.71, 54}, .quantidade = {160.92, 26, true}, .total = {198.13, 32, true},
        .mascaraQuantidade = QStringLiteral("999.999,999"),
        .antesTotal = 1.05, .x1Total = 172.59, .x2Total = 198.51, .valorTotal = {198.13, 32, true, 0.52},
        .aposTotal = 4.23,
    };
    return d;
}

// One requisition per page, or two per sheet; a discount prints under the total with the net
// value. The body ends at 250 mm, above the footer rule at 251 mm; the total, discount and net
// lines keep to it too.
const DefinicaoRequisicao& RequisicaoDePecas() {
    // limiteItem comes to 250 - 8.99 = 241.01 mm, which keeps room under the items for a plain
    // total: 1.05 mm before it and 4.23 mm for its line, 5.28 mm together. A closing with a
    // discount takes 1.05 + 13 = 14.05 mm, more than that reserve, so its height is worked out per
    // posting in AlturaFechamento. The two gaps for a posting without items add up: 9.52 + 1 =
    // 10.52 mm when the whole item table is empty, 1 mm when only this posting has none.
    static const DefinicaoRequisicao d{
        .titulo = QStringLiteral("REPOSIÇÃO DE PEÇAS"),
        .tituloLog = QStringLiteral(" Itens reposicao"),
        .tabela = QStringLiteral("Reposicao"),
        .campoData = QStringLiteral("Data reposicao"),
        .campoNumero = QStringLiteral("Numero reposicao"),
        .tabelaItens = QStringLiteral("[Item reposicao]"),
        .colunasItens = QStringLiteral("Codigo_p, Qtd_peca, Total"),
        .ordemItens = QStringLiteral("[Tipo reposicao], Codigo_p"),
        .cadastroItens = QStringLiteral("SELECT Codigo_p, Descricao FROM Pecas"),
        .cadastros = {kCadastroVeiculos,
                      {QStringLiteral("Fornecedor"), QStringLiteral("SELECT Codigo, Nome FROM Fornecedor")}},
        .modelo = {.limiteBloco = 250, .limiteItem = 250 - 8.99, .limitePrimeiroItem = 250, .folgaPrimeiroItem = 9.52,
                   .limiteFechamento = 250, .limiteMetadeSuperior = 115},
        .cabecalho = {.topo = 29, .x2 = 198, .yRodape = 251, .yTextoRodape = 252, .yColunas = 24,
                      .x1Colunas = 1.05, .x2Colunas = 198, .yReguaColunas = 28,
                      .yMarcaMetade = 135, .passoMetade = 4.24, .antesReguaMetade = 4.24,
                      .yRodapeMetade = 115, .yTextoRodapeMetade = 117},
        .colunas = {{QStringLiteral("Data"), {1.05, 19}},
                    {QStringLiteral("Número"), {29, 22}},
                    {QStringLiteral("Veículo"), {70, 16}},
                    {QStringLiteral("Placa"), {176.71, 10}}},
        .linhas = {{{{Campo(QStringLiteral("Data reposicao")), {1.05, 21}, kData},
                     {Campo(QStringLiteral("Numero reposicao")), {28, 17}},
                     {VeiculoEDescricao(QStringLiteral(" - ")), {70, 100}},
                     {DoVeiculo(1), {176.71, 22}}},
                    4},
                   {{{[](const PostagemLida& p) {
                          // The posting's Codigo field holds the supplier's key, and column 0
                          // after the key is Nome. An unknown supplier gives a null value, which
                          // becomes empty text below, so the labels and the invoice number still
                          // print.
                          const QVariant fornecedor =
                              p.Cadastro(QStringLiteral("Fornecedor"), QStringLiteral("Codigo"), 0);
                          // Both labels and both values form one text in one cell, so the invoice
                          // number moves right as the supplier's name gets longer. Splitting them
                          // would need a fixed place for the second.
                          return QVariant(QStringLiteral("Fornecedor:  ") + fornecedor.toString() +
                                          QStringLiteral("      Nota Fiscal:  ") +
                                          p.Campo(QStringLiteral("Nota_fiscal")).toString());
                      },
                      {1.05, 200}}},
                    4.23}},
        .semItensTabelaVazia = 9.52,
        .semItens = 1,
        .antesItens = 1.58,
        .titulosItens = {{QStringLiteral("Descrição do Item"), {58.2, 38, false, 0.81}},
                         {QStringLiteral("Quant."), {165.99, 13, true, 0.81}},
                         {QStringLiteral("Valor Total"), {197.24, 20, true, 0.81}}},
        .x1Itens = 58.2, .x2Itens = 197.88, .reguaInferior = 4.9, .alturaItens = 5.82,
        .codigo = {58.2, 10}, .descricao = {68.78, 63}, .quantidade = {167.5, 22, true}, .total = {196.84, 27, true},
        .mascaraQuantidade = QStringLiteral("999.999,99"),
        .antesTotal = 1.05, .x1Total = 150.37, .x2Total = 197.88, .valorTotal = {196.84, 27, true, 0.52},
        .desconto = {.campo = QStringLiteral("Desconto_valor"), .xRotulo = 150, .xValor = 196.84, .limiteValor = 27,
                     .x2Regua = 198},
        .aposTotal = 1,
    };
    return d;
}

// One per page, or two per sheet (always for a month or a day). The footer rule stands at 251 mm:
// the body ends at 250 mm, the services leaving 8.55 mm for the total, which keeps to 250 mm too.
const DefinicaoRequisicao& RequisicaoDeServicos() {
    // limiteItem comes to 250 - 8.55 = 241.45 mm; the total needs 0.52 + 4.23 = 4.75 mm of the
    // space kept. duasPorNumeroParcial makes DuasPorFolha answer true for a month such as \"04\"
    // or a day such as \"04.15\", while a whole number follows the duasPorFolha setting. A posting
    // without items moves down 10.05 mm whether or not the item table is empty, since only
    // semItens is given. The service code's field has a blank in its name, so it is bracketed
    // wherever it is written here.
    static const DefinicaoRequisicao d{
        .titulo = QStringLiteral("REQUISIÇÃO DE SERVIÇOS"),
        .tituloLog = QStringLiteral(" Itens servicos"),
        .tabela = QStringLiteral("Servicos"),
        .campoData = QStringLiteral("Data servico"),
        .campoNumero = QStringLiteral("Numero servico"),
        .tabelaItens = QStringLiteral("[Item servico]"),
        .colunasItens = QStringLiteral("[Codigo servico], Qtd_hora, Total"),
        .ordemItens = QStringLiteral("[Codigo servico]"),
        .cadastroItens = QStringLiteral("SELECT [Codigo servico], Descricao FROM Tipo_servico"),
        .cadastros = {kCadastroVeiculos},
        .duasPorNumeroParcial = true,
        .modelo = {.limiteBloco = 250, .limiteItem = 250 - 8.55, .limitePrimeiroItem = 250, .folgaPrimeiroItem = 10.05,
                   .alturaItem = 3.79, .limiteFechamento = 250, .limiteMetadeSuperior = 115},
        .cabecalho = {.topo = 28, .x2 = 200, .yRodape = 251, .yTextoRodape = 252, .yColunas = 23.5,
                      .x1Colunas = 1.05, .x2Colunas = 200, .yReguaColunas = 27.5,
                      .yMarcaMetade = 134, .passoMetade = 4.23, .antesReguaMetade = 4,
                      .yRodapeMetade = 115, .yTextoRodapeMetade = 117},
        .colunas = {{QStringLiteral("Data"), {7.4, 16}},
                    {QStringLiteral("Número"), {29.62, 20}},
                    {QStringLiteral("Nota Fiscal"), {49, 20}},
                    {QStringLiteral("Veículo"), {73, 20}},
                    {QStringLiteral("Placa"), {182.01, 10}}},
        .linhas = {{{{Campo(QStringLiteral("Data servico")), {7.4, 21}, kData},
                     {Campo(QStringLiteral("Numero servico")), {28, 22}},
                     {Campo(QStringLiteral("Nota_fiscal")), {49, 22}},
                     {VeiculoEDescricao(QStringLiteral(" ")), {73, 100}},
                     {DoVeiculo(1), {182.01, 18}}},
                    4.23}},
        .semItens = 10.05,
        .antesItens = 1.58,
        .titulosItens = {{QStringLiteral("Descrição do Serviço"), {69.84, 41, false, 0.95}},
                         {QStringLiteral("Qtd Horas"), {167, 22, false, 0.95}},
                         {QStringLiteral("Valor Total"), {199.24, 22, true, 0.95}}},
        .x1Itens = 69.84, .x2Itens = 200, .reguaInferior = 5.29, .alturaItens = 6.26,
        .codigo = {69.84, 10}, .descricao = {82.53, 63}, .quantidade = {177, 31, true, 0.08},
        .total = {198.72, 31, true, 0.08},
        .mascaraQuantidade = QStringLiteral("9999,99"),
        .antesTotal = 0.52, .x1Total = 172.48, .x2Total = 200, .valorTotal = {198.72, 31, true, 0.52},
        .aposTotal = 4.23,
    };
    return d;
}

} // namespace zov::reports
