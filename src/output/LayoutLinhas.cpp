/*
 * Turns the items collected for one page into text rows, either as HTML tables or as Word
 * paragraphs. Both outputs sort their own copy of the items with OrdenaTabela and group it by row;
 * the groups hold pointers into that copy, so it must not be resized or sorted again while they
 * are in use. The HTML path keeps the row numbers and fills gaps with spacers, while the Word path
 * first has LinhasFechadas close up the space that tall rows take.
 */
#include "output/LayoutLinhas.h"

#include "output/FontesRelatorio.h"
#include "platform/saida/DocumentoDocx.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

namespace zov::output {

// Non-breaking blanks keep runs of blanks from collapsing in the browser. Letters from 160 up go
// out as numbers (é as 233), so they do not depend on the file's encoding.
QString CodificaHtml(const QString& texto) {
    QString r;
    r.reserve(texto.size() * 2);
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        case u' ': r += QStringLiteral("&nbsp;"); break;
        default:
            if (c.unicode() >= 160)
                r += QStringLiteral("&#%1;").arg(c.unicode());
            else
                r += c;
        }
    }
    return r;
}

QString CorHtml(const QColor& cor) {
    return QStringLiteral("#%1%2%3")
        .arg(cor.red(), 2, 16, QChar(u'0'))
        .arg(cor.green(), 2, 16, QChar(u'0'))
        .arg(cor.blue(), 2, 16, QChar(u'0'))
        .toUpper();
}

// The limits are inclusive: 12 gives 3, 12.5 gives 4. A font sized in pixels has a pointSizeF of
// -1 and so gives 1.
int TamanhoHtml(double pontos) {
    if (pontos <= 9) return 1;
    if (pontos <= 10) return 2;
    if (pontos <= 12) return 3;
    if (pontos <= 16) return 4;
    if (pontos <= 20.5) return 5;
    if (pontos <= 24) return 6;
    return 7;
}

void LayoutLinhas::OrdenaTabela(std::vector<ItemColetado>& itens) {
    std::stable_sort(itens.begin(), itens.end(), [](const ItemColetado& a, const ItemColetado& b) {
        if (a.linha != b.linha)
            return a.linha < b.linha;
        if (a.xMm != b.xMm)
            return a.xMm < b.xMm;
        return a.ordem < b.ordem;
    });
}

namespace {

QString Celula(const ItemColetado& item, int largura) {
    QString alinha;
    if (item.alinhamento == 1)
        alinha = QStringLiteral(" align=center");
    else if (item.alinhamento == 2)
        alinha = QStringLiteral(" align=right");
    QString borda = QStringLiteral(" border=\"%1\"").arg(item.borda);
    if (item.borda > 0 && item.corBorda.isValid())
        borda += QStringLiteral(" bordercolor=\"%1\"").arg(CorHtml(item.corBorda));
    QString abre = QStringLiteral("<font face=\"%1\" size=\"%2\" color=\"%3\">")
                       .arg(FamiliaDoLayout(item.fonte))
                       .arg(TamanhoHtml(item.fonte.pointSizeF()))
                       .arg(CorHtml(item.cor));
    QString fecha;
    const auto estilo = [&](bool ligado, const char* tag) {
        if (ligado) {
            abre += QStringLiteral("<%1>").arg(QLatin1String(tag));
            fecha.prepend(QStringLiteral("</%1>").arg(QLatin1String(tag)));
        }
    };
    estilo(item.fonte.bold(), "B");
    estilo(item.fonte.italic(), "I");
    estilo(item.fonte.underline(), "U");
    estilo(item.fonte.strikeOut(), "S");
    // The texts go in through one arg call, which fills them in a single pass; with chained calls
    // a "%1" in the item's own text would be replaced too.
    return QStringLiteral("<td width=\"%1\"%2%3>%4%5%6</font></td>")
        .arg(largura)
        .arg(alinha, borda, abre, CodificaHtml(item.texto), fecha);
}

} // namespace

QString LayoutLinhas::TabelasHtml(std::vector<ItemColetado> itens, double pxPorMm,
                                  double alturaLinhaPx, int maxLinhas) {
    OrdenaTabela(itens);
    std::map<int, std::vector<const ItemColetado*>> porLinha;
    for (const ItemColetado& i : itens)
        porLinha[i.linha].push_back(&i);
    QStringList saida;
    QString tabelaAberta;
    int colunasAnteriores = 1;
    // Rows past maxLinhas are dropped, and since the loop starts at 1, so are items on a row below
    // 1.
    const int ultimaLinha = porLinha.empty() ? 0 : std::min(maxLinhas, porLinha.rbegin()->first);
    const auto fechaTabela = [&] {
        if (!tabelaAberta.isEmpty())
            saida << QStringLiteral("</table>");
        tabelaAberta.clear();
    };
    // One width for every table of the page: the right edge of its widest row.
    double larguraPagina = 1;
    for (const ItemColetado& i : itens)
        larguraPagina = std::max(larguraPagina, (i.xMm + i.larguraMm) * pxPorMm);
    for (int linha = 1; linha <= ultimaLinha; ++linha) {
        const auto it = porLinha.find(linha);
        if (it == porLinha.end()) {
            // No table is open before the first filled row, so an empty row there is a line break;
            // later ones span the cells of the last filled row, spacers included.
            if (tabelaAberta.isEmpty()) {
                saida << QStringLiteral("<br>");
            } else {
                saida << QStringLiteral("  <tr>")
                      << QStringLiteral("    <td height=\"%1\"colspan=\"%2\"></td>")
                             .arg(std::lround(alturaLinhaPx))
                             .arg(colunasAnteriores)
                      << QStringLiteral("  </tr>");
            }
            continue;
        }
        QStringList celulas;
        double posicao = 0;
        int borda = 0;
        for (const ItemColetado* item : it->second) {
            borda = std::max(borda, item->borda);
            const double inicio = item->xMm * pxPorMm;
            // posicao is the right edge reached so far. At 4 px per mm, a borderless item at 10
            // mm, 20 mm wide, gets a spacer of 41 and a width of 80, and posicao becomes 120. An
            // item that starts before posicao gets no spacer and follows its neighbour directly.
            const double lacuna = inicio - posicao;
            if (lacuna >= 1) {
                const int g = std::max(1, int(std::lround(lacuna)) - 4 * item->borda + 1);
                celulas << QStringLiteral("    <td width=\"%1\" border=0>&nbsp;</td>").arg(g);
            }
            const int largura = std::max(1, int(std::lround(item->larguraMm * pxPorMm)));
            celulas << QStringLiteral("    ") + Celula(*item, largura);
            posicao = std::max(posicao, inicio) + largura;
        }
        const QString abre = QStringLiteral("<table width=\"%1\" border=\"%2\" cellpadding=\"0\" "
                                            "cellspacing=\"0\" hspace=\"0\" bordercolor=\"#FFFFFF\">")
                                 .arg(std::lround(std::max(posicao, larguraPagina)))
                                 .arg(borda);
        // Only width and border vary in the tag, so a new table starts where the thickest border
        // changes or the cells push a row past larguraPagina.
        if (abre != tabelaAberta) {
            fechaTabela();
            saida << abre;
            tabelaAberta = abre;
        }
        saida << QStringLiteral("  <tr>") << celulas << QStringLiteral("  </tr>");
        colunasAnteriores = int(celulas.size());
    }
    fechaTabela();
    saida << QStringLiteral("<br>") << QStringLiteral("<hr>");
    return saida.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Needs sorted items, as a block opens whenever the row number changes. The result points into
// ordenados, which must outlive it.
std::vector<std::pair<int, std::vector<const ItemColetado*>>>
LayoutLinhas::LinhasFechadas(const std::vector<ItemColetado>& ordenados, double alturaLinhaMm) {
    std::vector<std::pair<int, std::vector<const ItemColetado*>>> blocos;
    std::vector<double> alturas;
    for (const ItemColetado& i : ordenados) {
        if (blocos.empty() || blocos.back().first != i.linha) {
            blocos.push_back({i.linha, {}});
            alturas.push_back(0);
        }
        blocos.back().second.push_back(&i);
        alturas.back() = std::max(alturas.back(), i.alturaMm);
    }
    if (alturaLinhaMm <= 0)
        return blocos;
    for (size_t j = 0; j < blocos.size(); ++j) {
        if (alturas[j] <= alturaLinhaMm)
            continue;
        // With 4 mm rows, a 12.5 mm item covers int(3.125) = 3 rows, so 2 are extra; less than two
        // full rows gives none.
        const int extra = int(alturas[j] / alturaLinhaMm) - 1;
        if (extra <= 0)
            continue;
        // Each row is tested against the one before it, already moved. After a tall row 5 with 2
        // extra, rows 8 and 9 become 6 and 7. A row 7 directly after it would become 5 and still
        // be a separate block; a row 6 would stay.
        for (size_t k = j + 1; k < blocos.size(); ++k)
            if (blocos[k].first - extra >= blocos[k - 1].first)
                blocos[k].first -= extra;
    }
    return blocos;
}

void LayoutLinhas::ParagrafosWord(std::vector<ItemColetado> itens, const QFont& fonteBase, double alturaLinhaMm,
                                  platform::DocumentoDocx& doc) {
    OrdenaTabela(itens);
    platform::EstiloDocx base;
    base.familia = FamiliaDoLayout(fonteBase);
    base.pontos = fonteBase.pointSizeF();
    int ultima = 0; // the last row typed
    for (const auto& [linha, daLinha] : LinhasFechadas(itens, alturaLinhaMm)) {
        // A first item on row 3 gets two empty paragraphs above it; a row moved up to the previous
        // row's number gets none.
        for (int vazia = ultima + 1; vazia < linha; ++vazia)
            doc.Paragrafo({}, base);
        ultima = linha;
        QList<double> tabs;
        for (const ItemColetado* item : daLinha)
            tabs << std::round(item->xMm * 100) / 100; // the left edge, to 0.01 mm
        doc.Paragrafo(tabs, base);
        // One tab precedes each text, so the nth text lands on the nth stop; both loops must take
        // the items in the same order.
        for (const ItemColetado* item : daLinha) {
            platform::EstiloDocx e;
            e.familia = FamiliaDoLayout(item->fonte);
            e.pontos = item->fonte.pointSizeF();
            e.negrito = item->fonte.bold();
            e.italico = item->fonte.italic();
            e.sublinhado = item->fonte.underline();
            e.riscado = item->fonte.strikeOut();
            e.cor = item->cor;
            doc.Tab(e);
            doc.Texto(item->texto, e);
        }
    }
}

} // namespace zov::output
