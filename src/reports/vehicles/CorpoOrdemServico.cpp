/*
 * Lays out service orders on a fixed form, with the reading kept apart from the drawing.
 * AbreConsulta loads the orders through the base class, then the coordinator's row and the items
 * of each order into members. Drawing a page takes Cabecalho first, which prints the fixed form
 * and sets vgPosLin, then Linha, which measures from that position, adds the order's values
 * through DadosDaOrdem and prints the item rows. vgLinhaPagina and m_total carry an order over
 * from one page to the next: the first is the item to go on from, the second the sum of the items
 * already printed.
 */
#include "reports/vehicles/CorpoOrdemServico.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/FontesRelatorio.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;
using output::Regua;

namespace {

const QString kMascaraQuantidade = QStringLiteral("999999,999");
// Used for the item values and for the total in Fecho, which also share the position 192.95 and
// the width 21, so the figures stand in one column.
const QString kMascaraValor = QStringLiteral("99.999.999,999");

// The form's left and right edges, where its rules run.
constexpr double kX1 = 19.04;
// The right vertical rule is drawn at 194.63, just short of this edge, so the horizontal rules
// reach it.
constexpr double kX2 = 194.7;

Formato Negrito(double pontos, double mm) {
    return Formato().Tamanho(pontos).Peso(700).Limite(mm);
}
// Sets no width limit; each caller adds its own Limite.
Formato Estreita() {
    return Formato().Fonte(QStringLiteral("Arial Narrow"));
}

// A field that is not in the map gives an empty text, so an order whose vehicle is not found still
// prints the labels, with nothing after them.
QString Texto(const QVariantMap& linha, const char* campo) {
    return linha.value(QString::fromUtf8(campo)).toString();
}

} // namespace

CorpoOrdemServico::CorpoOrdemServico() {
    vgOrdemBase = QStringLiteral("Numero_orcamento");
    // The free text breaks into lines in the width and font it is printed in.
    m_texto.DefineLargura(9780);
    // These must agree with how DadosDaOrdem prints the text (weight 700, width 172.48): with
    // another font, weight or width here, the lines would break at places that do not suit the
    // printed width.
    QFont fonte = output::FonteRelatorio(QStringLiteral("MS Sans Serif"), 8.25);
    fonte.setWeight(QFont::Bold);
    m_texto.DefineFonte(fonte);
}

// The number goes as a bound value, trimmed of blanks at both ends. An empty vgNumero does not
// drop the condition, so it does not stand for every order.
CondicaoPropria CorpoOrdemServico::Condicao() const {
    return {QStringLiteral("Numero_orcamento = ?"), {vgNumero.trimmed()}};
}

int CorpoOrdemServico::AbreConsulta() {
    const int linhas = CorpoPorCriterio::AbreConsulta();
    // The coordinator's row as it stands when the run starts: the name under the first signature
    // line and the picture at the top of the form (none when the field holds no picture).
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT Nome_coordenador, Foto FROM Coordenador"), engine::dbOpenSnapshot);
    // Cleared before the row is looked at: with no row in Coordenador, the name and picture of an
    // earlier run would otherwise stay on the form.
    m_coordenador = {};
    m_foto = QImage();
    if (!rs->Eof()) {
        m_coordenador = rs->Fields(0).Value();
        const QByteArray dados = rs->Fields(1).Value().toByteArray();
        if (!dados.isEmpty())
            m_foto = QImage::fromData(dados);
    }
    // Every order's items, read here with the orders: a page laid out later reads nothing.
    m_itens.assign(size_t(linhas), {});
    // LeItens takes the order's number from Campo(i), so this has to come after the base class has
    // opened the orders.
    for (int i = 0; i < linhas; ++i)
        m_itens[size_t(i)] = LeItens(i);
    m_total = Decimal();
    return linhas;
}

// The same four registries that DadosDaOrdem looks up; keep the two in step.
QList<CadastroUsado> CorpoOrdemServico::CadastrosUsados() const {
    return {kVeiculos, kMotoristas, kSecretarias, kFornecedores};
}

// Puts back the sum that ValorPagina gave, so that a page starting at item k goes on from the sum
// of items 0 to k-1. A value that cannot become a Decimal counts as zero.
void CorpoOrdemServico::DefineValorPagina(const QVariant& valor) {
    m_total = valor.canConvert<Decimal>() ? valor.value<Decimal>() : Decimal();
}

void CorpoOrdemServico::Cabecalho(output::SaidaRelatorio& s, int) {
    // Not the first row but the top of the signature block: Linha draws its rules from here and
    // then goes back up to the item area.
    vgPosLin = AjustaAlturaTexto(247.08);
    Regua(s, kX1, 8.58, kX2, 8.58);
    Regua(s, kX1, 8.46, kX1, 275.69);
    Regua(s, 194.63, 8.46, 194.63, 275.69);
    for (double y : {34.39, 43.91, 60.84, 69.31, 77.77, 86.24, 92.59, 97.88})
        Regua(s, kX1, y, kX2, y);
    Regua(s, 29.62, 92.59, 29.62, 247.01);
    Regua(s, 153.96, 92.59, 153.96, 247.08);
    Regua(s, 174.63, 92.59, 174.63, 247.08);
    Regua(s, 67.19, 247.08, 67.19, 267.12);
    Regua(s, 109.59, 247.08, 109.59, 267.19);
    Regua(s, 151.85, 247.08, 151.85, 267.19);
    // The std::pair written out in the first entry gives the list its type; with bare braces alone
    // it would not compile.
    for (auto [x1, x2] : {std::pair{21.16, 65.6}, {69.84, 106.87}, {111.11, 148.14}, {152.64, 192.59}})
        Regua(s, x1, 254.49, x2, 254.49);

    // Also skips a picture whose bytes could not be decoded, since QImage::fromData then gives a
    // null image.
    if (!m_foto.isNull())
        s.ImprimeItem(m_foto, 21.16, 10.58, Formato().Figura(QString(), 35.97, 21.69));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 58.2, 12.69, Negrito(13.5, 134));
    s.ImprimeItem(QStringLiteral("SECRETARIA DE TRANSPORTES"), 58.73, 23.28, Negrito(9.75, 135).Centro(134.92));
    s.ImprimeItem(QStringLiteral("ORDEM DE SERVIÇO:"), 21.16, 35.97, Negrito(13.5, 60));
    s.ImprimeItem(QStringLiteral("Data:"), 110.05, 35.97, Negrito(13.5, 18));
    s.ImprimeItem(QStringLiteral("Hora:"), 155.55, 35.97, Negrito(13.5, 16));
    s.ImprimeItem(QStringLiteral("SECRETARIA:"), 21.16, 70.89, Negrito(12, 34));
    s.ImprimeItem(QStringLiteral("MOTORISTA / RESPONSÁVEL:"), 21.16, 79.36, Negrito(12, 73));
    s.ImprimeItem(QStringLiteral("DESCRIÇÃO DOS ITENS"), 20.1, 86.77, Negrito(12, 174).Centro(173.54));
    s.ImprimeItem(QStringLiteral("ITEM"), 21.16, 93.79, Largura(12));
    s.ImprimeItem(QStringLiteral("DESCRIÇÃO DAS PEÇAS/SERVIÇOS"), 32.8, 93.91, Largura(99).Centro(99.47));
    s.ImprimeItem(QStringLiteral("QUANTIDADE"), 154.99, 93.91, Largura(20));
    s.ImprimeItem(QStringLiteral("VALOR"), 178.99, 93.91, Largura(12));

    s.ImprimeItem(m_coordenador, 21.16, 255.02, Estreita().Tamanho(9).Limite(44).Centro(44.44));
    s.ImprimeItem(QStringLiteral("Coordenador de Transportes"), 20.63, 259.25, Largura(45).Centro(44.97));
    s.ImprimeItem(QStringLiteral("Secretario"), 69.84, 255.02, Largura(37).Centro(37.03));
    s.ImprimeItem(QStringLiteral("Empresa Prestadora"), 111.11, 259.25, Largura(37).Centro(37.03));
    s.ImprimeItem(QStringLiteral("de Serviços"), 111.11, 262.99, Largura(37).Centro(37.03));
    s.ImprimeItem(QStringLiteral("Secretario de Transporte"), 154.49, 259.25, Largura(37).Centro(37.03));
    // Used again below for the address without a box, so the two boxed lines each work on a copy.
    const Formato faixa = Estreita().Peso(700).Limite(174).Centro(173.54);
    s.ImprimeItem(QStringLiteral("A DESCRIÇÃO DOS SERVIÇOS ACIMA RELACIONADOS E SUPOSTAMENTE ( PREVIAMENTE ) "
                                 "ANALISADA PELOS MECANICOS DESTA"),
                  20.1, 267.72, Formato(faixa).Caixa(20.1, 267.72, 173.54, 4.23, 14737632));
    s.ImprimeItem(QStringLiteral("COORDENADORIA DE TRANSPORTES"), 20.1, 271.42,
                  Formato(faixa).Caixa(20.1, 271.42, 173.54, 4.23, 14737632));
    // A null field becomes an empty text, so the labels of the address line are printed even when
    // the entity's data is incomplete.
    const auto e = [](const char* campo) { return output::CampoEntidade(QString::fromUtf8(campo)).toString(); };
    s.ImprimeItem(e("Endereco") + QStringLiteral(", Bairro: ") + e("Bairro") + QStringLiteral(" - Cep: ") + e("Cep") +
                      QStringLiteral(" - Fone: ") + e("Fone") + QStringLiteral(" - ") + e("Municipio") +
                      QStringLiteral("-Ceará - CNPJ: ") + e("Cgc"),
                  20.1, 276.19, faixa, QStringLiteral("@!"));
}

// The order's own values on the form; on every page of the order, so that a continuation page
// is the same form.
void CorpoOrdemServico::DadosDaOrdem(output::SaidaRelatorio& s, int i) {
    // The order row holds only codes; the names and the vehicle's data come from the registries by
    // these keys.
    const QVariantMap veiculo = Cadastro(kVeiculos, Campo(i, QStringLiteral("Codigo_v")));
    const QVariantMap motorista = Cadastro(kMotoristas, Campo(i, QStringLiteral("Codigo_m")));
    const QVariantMap secretaria = Cadastro(kSecretarias, Campo(i, QStringLiteral("Codigo secretaria")));
    const QVariantMap fornecedor = Cadastro(kFornecedores, Campo(i, QStringLiteral("Codigo")));

    s.ImprimeItem(Campo(i, QStringLiteral("Numero_orcamento")), 80.42, 35.97, Negrito(13.5, 33));
    s.ImprimeItem(Campo(i, QStringLiteral("Data")), 124.86, 35.97, Negrito(13.5, 34), QStringLiteral("99/99/9999"));
    s.ImprimeItem(Campo(i, QStringLiteral("Hora")), 170.37, 35.97, Negrito(13.5, 24), QStringLiteral("99:99:99"));

    // Every line of the free text is printed, also past the band the form gives it.
    m_texto.DefineTexto(Campo(i, QStringLiteral("Texto_ordem")).toString());
    const Formato linhaTexto = Formato().Peso(700).Justifica(172.48);
    double y = AjustaAlturaTexto(45.5);
    double anterior = 0;
    // The bound is inclusive: ContaLinhasMemo is used as the index of the last line, not as a
    // count.
    for (int l = 0, ultima = m_texto.ContaLinhasMemo(); l <= ultima; ++l) {
        double h = s.ImprimeItem(m_texto.ExtraiLinhaMemo(l), 21.16, y, linhaTexto);
        if (h <= 0) // a blank line keeps the height of a written one
            h = anterior > 0 ? anterior : 3.7;
        y += AjustaAlturaTexto(h);
        // Keeps the substituted height too, so several blank lines in a row all take the height of
        // the last written one; blank lines at the start take 3.7 each.
        anterior = h;
    }

    s.ImprimeItem(QStringLiteral("VEÍCULO: ") + Texto(veiculo, "Descricao_v") + QStringLiteral("  Chassi: ") +
                      Texto(veiculo, "Chassi") + QStringLiteral("  Ano: ") + Texto(veiculo, "Anofab") + u'/' +
                      Texto(veiculo, "Anomodelo") + QStringLiteral("  Placa: ") + Texto(veiculo, "Placa"),
                  21.16, 63.43, Negrito(9, 170));
    s.ImprimeItem(secretaria.value(QStringLiteral("Descricao")), 56.08, 70.89, Negrito(12, 135));
    s.ImprimeItem(motorista.value(QStringLiteral("Nome")), 91, 79.36, Negrito(12, 101));
    s.ImprimeItem(fornecedor.value(QStringLiteral("Nome")), 111.11, 255.02, Estreita().Limite(39).Centro(39.15));
    // This name is stored in the order itself, unlike the coordinator's, which is read from its
    // table at each run.
    s.ImprimeItem(Campo(i, QStringLiteral("Nome_secretario_transporte")), 153.96, 255.02,
                  Estreita().Limite(40).Centro(39.68));
}

std::vector<CorpoOrdemServico::Item> CorpoOrdemServico::LeItens(int i) const {
    std::vector<Item> itens;
    auto rs = Banco().OpenRecordset(
        QStringLiteral("SELECT * FROM Orcamento_item WHERE Numero_orcamento = ? ORDER BY N_item"),
        engine::Parametros{Campo(i, QStringLiteral("Numero_orcamento")).toString()}, engine::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        itens.push_back({rs->Fields(QStringLiteral("N_item")).Value(), rs->Fields(QStringLiteral("Descricao")).Value(),
                         rs->Fields(QStringLiteral("Quantidade")).Value(), rs->Fields(QStringLiteral("Valor")).Value()});
    return itens;
}

double CorpoOrdemServico::Linha(output::SaidaRelatorio& s, int i) {
    // Must be read before the loop, because vgLinhaPagina is overwritten when the page fills up.
    const int primeiro = vgLinhaPagina; // the item this page goes on from; 0 on the order's first page
    if (primeiro == 0)
        m_total = Decimal();
    DadosDaOrdem(s, i);
    const double topo = vgPosLin;
    for (double d : {0.0, 20.1, 28.57})
        Regua(s, kX1, topo + d, kX2, topo + d);
    // Back from the signature block to the first row: 247.08 - 148.68 = 98.40, which is
    // kPrimeiraLinha.
    vgPosLin = topo + AjustaAlturaTexto(-148.68);
    const std::vector<Item>& itens = m_itens[size_t(i)];
    const int n = int(itens.size());
    if (n == 0) // no items: the item area stays empty, with no mechanic's line nor total
        return 0;
    // The first row of a page is printed without asking for room, so each page moves on by at
    // least one item; otherwise a row that never fits would ask for new pages without end.
    for (int k = primeiro; k < n; ++k) {
        // The rows stay inside the item area; the next page goes on from the row that did not fit.
        if (k > primeiro && !Cabe(3.7, kFimItens)) {
            // Item k has not been added to m_total yet; the next page prints it and adds it, so no
            // item is counted twice.
            vgLinhaPagina = k;
            return 0;
        }
        const Item& item = itens[size_t(k)];
        const double y = vgPosLin;
        // Summed whether or not vgComValores is set; a null value adds nothing.
        if (!output::EhNulo(item.valor))
            m_total += ValorDecimal(item.valor);
        Regua(s, kX1, y + 3.7, kX2, y + 3.7);
        s.ImprimeItem(item.numero, 21.69, y, Largura(7));
        s.ImprimeItem(item.descricao, 32.27, y, Largura(120));
        s.ImprimeItem(item.quantidade, 170.91, y, Largura(18).Direita(), kMascaraQuantidade);
        if (vgComValores)
            s.ImprimeItem(item.valor, 192.95, y, Largura(21).Direita(), kMascaraValor);
        vgPosLin += AjustaAlturaTexto(3.7);
        vgPosLin += AjustaAlturaTexto(1);
    }
    // Takes back the gap after the last row and goes 0.52 below its rule. If AjustaAlturaTexto
    // leaves heights as they are, a single row at 98.40 moves vgPosLin to 103.10 and p is 102.62.
    const double p = vgPosLin - AjustaAlturaTexto(1) + AjustaAlturaTexto(0.52);
    // The mechanic's line and the total never stand on the signature block: after rows that
    // filled the area they open the next page, where they stand alone under the heading.
    if (primeiro < n && p + AjustaAlturaTexto(11.1) > kFimItens + 1e-9) {
        // One past the last item: on the next page the loop prints no row and the test above is
        // false, so the closing is printed there and no further page is asked for. m_total already
        // holds all the items.
        vgLinhaPagina = n;
        return 0;
    }
    Fecho(s, p);
    vgPosLin = p + AjustaAlturaTexto(10.84);
    vgPosLin += AjustaAlturaTexto(1);
    return 0;
}

// p is the height of the total; the mechanic's line lies below it. Linha keeps 11.1 free under p
// for this block, so anything added lower down needs that figure raised as well.
void CorpoOrdemServico::Fecho(output::SaidaRelatorio& s, double p) {
    Regua(s, 77.77, p + 6.87, 138.09, p + 6.87);
    s.ImprimeItem(QStringLiteral("Mecânico"), 77.77, p + 7.4, Largura(60).Centro(60.31));
    if (vgComValores)
        s.ImprimeItem(QVariant::fromValue(m_total), 192.95, p, Largura(21).Direita(), kMascaraValor);
}

} // namespace zov::reports
