/*
 * Prints the vehicles due for an oil or a tyre change, one class serving both reports. A
 * DefinicaoTroca supplies the texts, the kind of change and the layout in millimetres.
 * ConsultaBase and Condicao give the SQL and its criterion; Cabecalho sets vgPosLin to the top of
 * the body, and the other print methods write at vgPosLin without assigning it. Values are fetched
 * from vgLinhas by field name, so the names in the query and those in LinhaSecretaria and Veiculo
 * must agree.
 */
#include "reports/lists/CorpoTroca.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

// Shared by both layouts for the title block and the footer. The rules under the column titles and
// the secretariat counts take their right ends from the model instead, up to 285.71 on the tyre
// page.
constexpr double kDireita = 283.59;      // right end of the title block and of the rules
const QString kMascaraKm = QStringLiteral("999.999.999.999");
const QString kMascaraData = QStringLiteral("99/99/9999");
// The least blank between a column's value and the next column (mm).
constexpr double kFolga = 1.5;

} // namespace

// The definition is a function-local static, built at the first call and alive until the program
// ends. CorpoTroca relies on that, because it stores references and copies nothing.
const DefinicaoTroca& TrocaOleo() {
    static const DefinicaoTroca d{
        434, "frmRel00434", 31370, "Relatório de Troca de Óleo", "RELATÓRIO DE TROCA DE ÓLEO",
        " Relatório de Troca de Óleo", lancamentos::kTrocaOleo,
        {.xEsquerda = 4.23, .yVortan = 12.69, .yFamilia = 16.93, .yEntidade = 21.16, .yTitulo = 25.39,
         .yReguaTitulo = 29.5, .topo = 30.68,
         .xCodigoSecretaria = 29.62, .larguraCodigoSecretaria = 6, .xDescricaoSecretaria = 38.09,
         .xPlacaTit = 11.64, .xVeiculoTit = 29.0, .xMotoristaTit = 102.64, .xKmRodarTit = 194.31,
         .xKmTrocarTit = 223.82, .xKmUltimoTit = 255.39, .xDataTit = 260.31,
         .x1ReguaColunas = 11.11, .x2ReguaColunas = 283.59,
         .xPlaca = 11.64, .xCodigo = 29.0, .xDescricao = 35.5, .xMotorista = 102.64, .xKmRodar = 193.5,
         .xKmTrocar = 222.94, .xKmUltimo = 253.62, .xData = 264.55,
         .x2ReguaSecao = 283.59, .xQuantidade = 46.56}};
    return d;
}

// The tyre positions are not the oil ones plus a fixed shift: xPlaca moves by 2.11 mm (11.64 to
// 13.75) but xDataTit by 1.10 mm (260.31 to 261.41). Change each page's numbers separately.
const DefinicaoTroca& TrocaPneu() {
    static const DefinicaoTroca d{
        437, "frmFrm437", 31660, "Relatório de Troca de Pneu", "RELATÓRIO DE TROCA DE PNEU",
        " Relatório de Troca de Pneu", lancamentos::kTrocaPneu,
        {.xEsquerda = 6.34, .yVortan = 15.87, .yFamilia = 20.1, .yEntidade = 24.33, .yTitulo = 28.57,
         .yReguaTitulo = 32.5, .topo = 33.86,
         .xCodigoSecretaria = 31.74, .larguraCodigoSecretaria = 7, .xDescricaoSecretaria = 40.21,
         .xPlacaTit = 13.75, .xVeiculoTit = 31.12, .xMotoristaTit = 104.76, .xKmRodarTit = 196.42,
         .xKmTrocarTit = 225.94, .xKmUltimoTit = 257.51, .xDataTit = 261.41,
         .x1ReguaColunas = 12.69, .x2ReguaColunas = 285.18,
         .xPlaca = 13.75, .xCodigo = 31.12, .xDescricao = 37.61, .xMotorista = 104.76, .xKmRodar = 195.42,
         .xKmTrocar = 225.05, .xKmUltimo = 255.74, .xData = 266.66,
         .x2ReguaSecao = 285.71, .xQuantidade = 48.67}};
    return d;
}

// Both m_def and m_m refer into the caller's definition, so it must outlive this object; a
// temporary would leave them dangling.
CorpoTroca::CorpoTroca(const DefinicaoTroca& definicao)
    : CorpoBlocosSecretaria({.limite = kLimite, .antesContagem = 0.79, .geral = {kContagem}}), m_def(definicao),
      m_m(definicao.modelo) {
    // Sorting by secretariat first keeps the vehicles of one secretariat in consecutive rows,
    // which a count per secretariat needs; the plate orders them inside the group.
    vgOrdemBase = QStringLiteral("[Codigo secretaria], Placa");
}

QString CorpoTroca::TituloLog() const {
    return QString::fromUtf8(m_def.tituloLog);
}

QString CorpoTroca::TabelaPrincipal() const {
    return QString::fromUtf8(m_def.tipo.tabela);
}

// The due list with the names the page prints, under the work table's name, so that a user's
// filter written on that table's fields reads the same.
QString CorpoTroca::ConsultaBase() const {
    // The LEFT JOINs keep a due vehicle in the list even when its vehicle, driver or secretariat
    // code has no match; the joined name is then null. The outer SELECT makes the joined names
    // plain fields, so a condition can use them without the inner aliases d, v, m and s.
    return QStringLiteral("SELECT * FROM (SELECT d.*, v.Descricao_v AS Descricao_v, m.Nome AS Nome, "
                          "s.Descricao AS Descricao FROM (((") +
           lancamentos::SqlTrocasDevidas(m_def.tipo) +
           QStringLiteral(") AS d LEFT JOIN Veiculo AS v ON v.Codigo_v = d.Codigo_v) "
                          "LEFT JOIN Motorista AS m ON m.Codigo_m = d.Codigo_m) "
                          "LEFT JOIN Secretaria AS s ON s.[Codigo secretaria] = d.[Codigo secretaria]) AS ") +
           TabelaPrincipal();
}

// The criterion follows the field at every run: an emptied field lists every secretariat again.
CondicaoPropria CorpoTroca::Condicao() const {
    // A code of blanks counts as empty. Otherwise the trimmed code travels as the parameter of the
    // question mark and is not pasted into the SQL: " 05 " is compared as "05".
    const QString codigo = secretaria.trimmed();
    if (codigo.isEmpty())
        return {};
    return {QStringLiteral("[Codigo secretaria] = ?"), {codigo}};
}

void CorpoTroca::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    const double x = m_m.xEsquerda;
    // A const base format: the bold line works on its own copy, so the weight does not carry over
    // to the lines printed after it.
    const Formato centrado = Formato().Limite(kDireita).Centro(kDireita);
    s.ImprimeItem(QStringLiteral("VORTAN"), x, m_m.yVortan, Formato(centrado).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA"), x, m_m.yFamilia, centrado);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), x, m_m.yEntidade, centrado);
    s.ImprimeItem(QString::fromUtf8(m_def.titulo), x, m_m.yTitulo, centrado);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), x, m_m.yTitulo, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), 25, m_m.yTitulo, Formato().Limite(16), kMascaraData);
    NumeroDaPagina(s, pagina, 270, 279, m_m.yTitulo);
    Regua(s, x, m_m.yReguaTitulo, kDireita, m_m.yReguaTitulo);
    // The footer rule at 182 mm lies 2 mm below kLimite, the limit given to the base class for the
    // body.
    Rodape(s, {182, x, kDireita, 183, 283, 100, x, 40});
    // Each page's body starts from here, so the position must be set before any block is printed;
    // otherwise the first block would use the place left by the previous page.
    vgPosLin = AjustaAlturaTexto(m_m.topo);
    ComecaPagina();
}

void CorpoTroca::ContagemSecretaria(output::SaidaRelatorio& s, int contagem) {
    const double y = vgPosLin;
    // The rule is drawn kContagem below the line on which the count is then printed; both use the
    // same vgPosLin.
    Regua(s, m_m.xEsquerda, y + kContagem, m_m.x2ReguaSecao, y + kContagem);
    Contagem(s, QStringLiteral("Quantidade na Secretaria:"), 48, contagem);
}

void CorpoTroca::ContagemGeral(output::SaidaRelatorio& s, int contagem) {
    Contagem(s, QStringLiteral("Quantidade Geral:"), 30, contagem);
}

void CorpoTroca::LinhaSecretaria(output::SaidaRelatorio& s, int linha) {
    const Formato negrito = Formato().Peso(700);
    s.ImprimeItem(QStringLiteral("SECRETARIA:"), m_m.xEsquerda, vgPosLin, Formato(negrito).Limite(24));
    s.ImprimeItem(vgLinhas.Valor(linha, QStringLiteral("Codigo secretaria")), m_m.xCodigoSecretaria, vgPosLin,
                  Formato(negrito).Limite(m_m.larguraCodigoSecretaria));
    s.ImprimeItem(vgLinhas.Valor(linha, QStringLiteral("Descricao")), m_m.xDescricaoSecretaria, vgPosLin,
                  Formato(negrito).Limite(107));
}

void CorpoTroca::TitulosColunas(output::SaidaRelatorio& s) {
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("PLACA"), m_m.xPlacaTit, y, Formato().Limite(12));
    s.ImprimeItem(QStringLiteral("VEICULO"), m_m.xVeiculoTit, y, Formato().Limite(18));
    s.ImprimeItem(QStringLiteral("MOTORISTA"), m_m.xMotoristaTit, y, Formato().Limite(23));
    // For right-aligned items x is the right edge and the limit extends to its left. On the oil
    // page the last kilometre title ends at 255.39, clear of the date title at 260.31.
    s.ImprimeItem(QStringLiteral("KM RODAR"), m_m.xKmRodarTit, y, Formato().Limite(25).Direita());
    s.ImprimeItem(QStringLiteral("KM PARA TROCAR"), m_m.xKmTrocarTit, y, Formato().Limite(27).Direita());
    s.ImprimeItem(QStringLiteral("KM ÚLTIMO ABAST."), m_m.xKmUltimoTit, y, Formato().Limite(30).Direita());
    s.ImprimeItem(QStringLiteral("DT ABASTECIDO"), m_m.xDataTit, y, Formato().Limite(25));
    Regua(s, m_m.x1ReguaColunas, y + 3.7, m_m.x2ReguaColunas, y + 3.7);
}

void CorpoTroca::Veiculo(output::SaidaRelatorio& s, int linha) {
    const double y = vgPosLin;
    const auto valor = [this, linha](const char* campo) { return vgLinhas.Valor(linha, QString::fromUtf8(campo)); };
    const Formato km = Formato().Limite(24).Direita();
    // Each value stays inside its column, so that neighbours never run together: the code column
    // leaves room for an 8-character plate of wide letters ("WWM-8888").
    s.ImprimeItem(valor("Placa"), m_m.xPlaca, y, Formato().Limite(m_m.xCodigo - m_m.xPlaca - kFolga));
    // The width is the distance to the next column less kFolga: on the oil page 35.5 - 29.0 - 1.5
    // = 5 mm for the code. Moving a column in the model therefore resizes its left neighbour too.
    s.ImprimeItem(valor("Codigo_v"), m_m.xCodigo, y, Formato().Limite(m_m.xDescricao - m_m.xCodigo - kFolga));
    s.ImprimeItem(valor("Descricao_v"), m_m.xDescricao, y, Formato().Limite(m_m.xMotorista - m_m.xDescricao - kFolga));
    s.ImprimeItem(valor("Nome"), m_m.xMotorista, y, Formato().Limite(67));
    // The tyre report reads Km_oleo as well, so the due query must deliver this field name for
    // both kinds of change.
    s.ImprimeItem(valor("Km_oleo"), m_m.xKmRodar, y, km, kMascaraKm);
    s.ImprimeItem(valor("Odometro_troca"), m_m.xKmTrocar, y, km, kMascaraKm);
    s.ImprimeItem(valor("Kmrodados"), m_m.xKmUltimo, y, km, kMascaraKm);
    s.ImprimeItem(valor("Data abastece"), m_m.xData, y, Formato().Limite(18), kMascaraData);
}

// Both counts put their figure at xQuantidade, whatever the width of the label, so the figures
// line up down the page.
void CorpoTroca::Contagem(output::SaidaRelatorio& s, const QString& rotulo, double largura, int contagem) {
    const Formato negrito = Formato().Peso(700);
    s.ImprimeItem(rotulo, m_m.xEsquerda, vgPosLin, Formato(negrito).Limite(largura));
    s.ImprimeItem(contagem, m_m.xQuantidade, vgPosLin, Formato(negrito).Limite(12), QStringLiteral("9999"));
}

} // namespace zov::reports
