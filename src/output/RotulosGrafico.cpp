#include "output/RotulosGrafico.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QScopedValueRollback>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zov::output {

namespace {

// Room left around a text, so that two texts never touch.
constexpr qreal kFolga = 2;

bool Barras(int tipo) {
    return tipo == 3 || tipo == 4 || tipo == 5 || tipo == 10;
}

// A point at a distance from another along an angle counted clockwise from twelve o'clock, as the
// pie counts its slices.
QPointF Desloca(qreal angulo, qreal distancia) {
    return {std::sin(qDegreesToRadians(angulo)) * distancia, -std::cos(qDegreesToRadians(angulo)) * distancia};
}

} // namespace

RotulosValores::RotulosValores(QChart& chart, const DadosGrafico& dados)
    : QObject(&chart), m_chart(chart), m_dados(dados) {
    if (!m_dados.config.rotulos) return;
    for (int i = 0; i < m_dados.conjuntos * m_dados.pontos; ++i) {
        auto* texto = new QGraphicsSimpleTextItem(m_dados.textos.value(i), &m_chart);
        texto->setZValue(1000);
        m_textos << texto;
    }
    connect(&m_chart, &QChart::plotAreaChanged, this, &RotulosValores::Posiciona);
    Posiciona();
}

QRectF RotulosValores::Lugar(int s, int p, const QSizeF& tamanho) const {
    const QList<QAbstractSeries*> series = m_chart.series();
    const int tipo = m_dados.config.tipo;
    const double v = m_dados.Valor(s, p);
    QRectF r(QPointF(), tamanho);
    if (!Barras(tipo)) {
        QAbstractSeries* serie = series.value(s);
        if (!serie) return {};
        const QPointF ponto = m_chart.mapToPosition(QPointF(p + 1, v), serie);
        r.moveCenter(ponto);
        r.moveBottom(ponto.y() - 4);
        return r;
    }
    auto* barras = qobject_cast<QAbstractBarSeries*>(series.value(0));
    if (!barras) return {};
    // One set drawn as a bar per value over one category: the value's bar is its set.
    int conjuntos = m_dados.conjuntos;
    if (BarraPorNome(m_dados)) {
        s = p;
        p = 0;
        conjuntos = m_dados.pontos;
    }
    if (tipo == 5 || tipo == 10) {
        // Stacked: the middle of the value's own piece of the column.
        double base = 0, total = 0;
        for (int i = 0; i < conjuntos; ++i) {
            const double outro = BarraPorNome(m_dados) ? m_dados.Valor(0, i) : m_dados.Valor(i, p);
            total += std::abs(outro);
            if (i < s && (outro >= 0) == (v >= 0)) base += outro;
        }
        double meio = base + v / 2;
        if (tipo == 10) {
            if (total == 0) return {};
            meio = meio / total * 100;
        }
        r.moveCenter(m_chart.mapToPosition(QPointF(p, meio), barras));
        return r;
    }
    // Side by side: each set's bar takes its share of the category's bar width.
    const qreal largura = barras->barWidth();
    const qreal meio = p - largura / 2 + (s + 0.5) * largura / conjuntos;
    if (tipo == 3) {
        const QPointF ponta = m_chart.mapToPosition(QPointF(v, meio), barras);
        r.moveCenter(ponta);
        if (v >= 0)
            r.moveLeft(ponta.x() + 3);
        else
            r.moveRight(ponta.x() - 3);
        return r;
    }
    const QPointF ponta = m_chart.mapToPosition(QPointF(meio, v), barras);
    r.moveCenter(ponta);
    if (v >= 0)
        r.moveBottom(ponta.y() - 2);
    else
        r.moveTop(ponta.y() + 2);
    return r;
}

qreal RotulosValores::LarguraBarra() const {
    const int tipo = m_dados.config.tipo;
    if (!Barras(tipo) || tipo == 3 || tipo == 5 || tipo == 10)
        return 0;
    auto* barras = qobject_cast<QAbstractBarSeries*>(m_chart.series().value(0));
    if (!barras)
        return 0;
    const int conjuntos = BarraPorNome(m_dados) ? m_dados.pontos : m_dados.conjuntos;
    const qreal passo = barras->barWidth() / std::max(1, conjuntos);
    return std::abs(m_chart.mapToPosition(QPointF(passo, 0), barras).x() - m_chart.mapToPosition(QPointF(0, 0), barras).x());
}

void RotulosValores::Posiciona() {
    const QRectF area = m_chart.plotArea();
    const qreal barra = LarguraBarra();
    QList<QRectF> ocupados;
    for (int i = 0; i < m_textos.size(); ++i) {
        QGraphicsSimpleTextItem* texto = m_textos[i];
        // A text wider than its standing bar (many bars, or a small page) is written upright over it,
        // so that it does not run over the bars beside it.
        const QSizeF tamanho = texto->boundingRect().size();
        const bool empe = barra > 0 && tamanho.width() > barra;
        texto->setRotation(empe ? -90 : 0);
        const QRectF lugar = Lugar(i / m_dados.pontos, i % m_dados.pontos, empe ? tamanho.transposed() : tamanho);
        const QRectF comFolga = lugar.adjusted(-kFolga, -kFolga, kFolga, kFolga);
        const bool cabe = lugar.isValid() && area.contains(lugar) &&
                          std::none_of(ocupados.cbegin(), ocupados.cend(),
                                       [&](const QRectF& outro) { return outro.intersects(comFolga); });
        texto->setVisible(cabe);
        if (!cabe) continue;
        // Turned a quarter to the left about its corner, the text spans up from where it stands.
        texto->setPos(empe ? lugar.bottomLeft() : lugar.topLeft());
        ocupados << comFolga;
    }
}

RotulosPizza::RotulosPizza(QChart& chart, QPieSeries& serie, bool visiveis)
    : QObject(&chart), m_chart(chart), m_serie(serie), m_visiveis(visiveis) {
    connect(&m_chart, &QChart::plotAreaChanged, this, &RotulosPizza::Ajusta);
    Ajusta();
}

void RotulosPizza::Ajusta() {
    const QRectF area = m_chart.plotArea();
    if (area.width() <= 0 || area.height() <= 0) return;
    const QList<QPieSlice*> fatias = m_serie.slices();
    struct Rotulo {
        qreal angulo;
        QSizeF tamanho;
        qreal afasta; // how far the slice is pulled out, as a share of the radius
    };
    QList<Rotulo> rotulos;
    for (QPieSlice* fatia : fatias) {
        qreal angulo = std::fmod(fatia->startAngle() + fatia->angleSpan() / 2, 360.0);
        // The label's arm never points straight down: it keeps 10 degrees off the bottom.
        if (angulo > 170 && angulo < 180) angulo = 170;
        if (angulo > 180 && angulo < 190) angulo = 190;
        const QSizeF tamanho = QFontMetricsF(fatia->labelFont()).boundingRect(fatia->label()).size() +
                               QSizeF(4 + 2 * kFolga, 2 + 2 * kFolga);
        rotulos << Rotulo{angulo, tamanho, fatia->isExploded() ? fatia->explodeDistanceFactor() : 0};
    }
    // The largest radius at which every label, beyond its slice and arm, stays inside the area.
    const qreal metadeW = area.width() / 2, metadeH = area.height() / 2;
    const qreal intervalo = 5; // between the slice and its arm
    qreal raio = std::min(metadeW, metadeH) * 0.7;
    if (m_visiveis) {
        for (const Rotulo& r : rotulos) {
            const qreal braco = fatias.value(0) ? fatias[0]->labelArmLengthFactor() : 0.15;
            const qreal fator = 1 + braco + r.afasta;
            const qreal seno = std::abs(std::sin(qDegreesToRadians(r.angulo)));
            const qreal cosseno = std::cos(qDegreesToRadians(r.angulo));
            if (seno > 1e-6) raio = std::min(raio, (metadeW - r.tamanho.width() - intervalo * seno) / (fator * seno));
            const qreal alto = cosseno > 0 ? metadeH - r.tamanho.height() : metadeH;
            if (std::abs(cosseno) > 1e-6)
                raio = std::min(raio, (alto - intervalo * std::abs(cosseno)) / (fator * std::abs(cosseno)));
        }
    }
    const qreal tamanho = std::clamp(raio / std::min(metadeW, metadeH), 0.2, 0.7);
    if (!qFuzzyCompare(m_serie.pieSize(), tamanho)) m_serie.setPieSize(tamanho);
    if (!m_visiveis) return;
    // A label that would cover one already placed is hidden (its value stays in the legend).
    raio = tamanho * std::min(metadeW, metadeH);
    const QPointF centro = area.center();
    QList<QRectF> ocupados;
    for (int i = 0; i < fatias.size(); ++i) {
        const Rotulo& r = rotulos[i];
        const qreal braco = fatias[i]->labelArmLengthFactor();
        const QPointF ponta = centro + Desloca(r.angulo, raio * (1 + r.afasta) + intervalo) + Desloca(r.angulo, raio * braco);
        QRectF lugar(QPointF(), r.tamanho);
        lugar.moveBottom(ponta.y() + kFolga);
        if (r.angulo < 180)
            lugar.moveLeft(ponta.x() - kFolga);
        else
            lugar.moveRight(ponta.x() + kFolga);
        const bool livre = std::none_of(ocupados.cbegin(), ocupados.cend(),
                                        [&](const QRectF& outro) { return outro.intersects(lugar); });
        fatias[i]->setLabelVisible(livre);
        if (livre) ocupados << lugar;
    }
}

QStringList LinhasDoTexto(const QString& texto, const QFont& fonte, qreal largura) {
    const QFontMetricsF medidas(fonte);
    QStringList linhas;
    QString linha;
    for (const QString& palavra : texto.simplified().split(u' ', Qt::SkipEmptyParts)) {
        const QString junta = linha.isEmpty() ? palavra : linha + u' ' + palavra;
        if (!linha.isEmpty() && medidas.horizontalAdvance(junta) > largura) {
            linhas << linha;
            linha = palavra;
        } else {
            linha = junta;
        }
    }
    if (!linha.isEmpty()) linhas << linha;
    return linhas;
}

QString QuebraEmLinhas(const QString& texto, const QFont& fonte, qreal largura) {
    QStringList linhas = LinhasDoTexto(texto, fonte, largura);
    for (QString& linha : linhas) linha = linha.toHtmlEscaped();
    return linhas.join(QStringLiteral("<br>"));
}

RotulosCategorias::RotulosCategorias(QChart& chart, QBarCategoryAxis& eixo, QStringList nomes)
    : QObject(&chart), m_chart(chart), m_eixo(eixo), m_nomes(std::move(nomes)) {
    connect(&m_chart, &QChart::plotAreaChanged, this, &RotulosCategorias::Ajusta);
}

void RotulosCategorias::Ajusta() {
    if (m_nomes.isEmpty()) return;
    const bool deitado = m_eixo.orientation() == Qt::Vertical;
    // Beside horizontal bars the names take at most a quarter of the graph's width.
    // A category's label has the share of one more than the categories (the axis counts the
    // boundaries between them), less its padding.
    const qreal largura =
        deitado ? m_chart.size().width() / 4 : m_chart.plotArea().width() / (m_nomes.size() + 1) - 12;
    if (largura <= 0) return;
    QStringList quebrados;
    for (const QString& nome : std::as_const(m_nomes)) quebrados << QuebraEmLinhas(nome, m_eixo.labelsFont(), largura);
    if (quebrados == m_eixo.categories()) return;
    m_eixo.setCategories(quebrados);
}

TituloEmLinhas::TituloEmLinhas(QChart& chart, QString titulo)
    : QObject(&chart), m_chart(chart), m_titulo(std::move(titulo)) {
    connect(&m_chart, &QChart::plotAreaChanged, this, &TituloEmLinhas::Ajusta);
    Ajusta();
}

void TituloEmLinhas::Ajusta() {
    // The title stands between the chart's margins (the right one holds the legend's room).
    const QMargins margens = m_chart.margins();
    const qreal largura = m_chart.size().width() - margens.left() - margens.right() - 20;
    const QString quebrado = largura > 0 ? QuebraEmLinhas(m_titulo, m_chart.titleFont(), largura) : m_titulo.toHtmlEscaped();
    if (quebrado != m_chart.title()) m_chart.setTitle(quebrado);
}

namespace {

// Pixels between the legend's parts: a colour square and its name, two entries, two columns, the
// legend and the plot area.
constexpr qreal kEntreMarcaENome = 5;
constexpr qreal kEntreEntradas = 4;
constexpr qreal kEntreColunas = 12;
constexpr qreal kAntesDaLegenda = 10;

// The legend never takes more than this share of the graph's width: the plot area, which also
// gives room to its axes, keeps the rest.
constexpr qreal kParteDaLegenda = 1.0 / 3;

} // namespace

// Where every entry of the legend stands, for one font and one width of its names.
struct PlanoLegenda {
    QFont fonte;
    QStringList textos;      // each name broken into lines
    QList<QPointF> posicoes; // of each entry's square, from the legend's top-left corner
    QSizeF tamanho;
    bool cabe = false;       // every entry within the height given
    bool vazia = false;      // no room for even one line per entry: no legend is drawn
};

namespace {

// The side of an entry's colour square for the legend's font.
qreal LadoDaMarca(const QFont& fonte) {
    return QFontMetricsF(fonte).height() * 0.75;
}

// The entries' texts (lines joined by line ends) placed down a column, each new column at the
// right of the last: a column ends before an entry (not the first) when novaColuna(index, y,
// height) says so.
template <typename NovaColuna>
PlanoLegenda ColocaEntradas(const QStringList& textos, const QFont& fonte, NovaColuna novaColuna) {
    PlanoLegenda plano;
    plano.fonte = fonte;
    plano.cabe = true;
    const qreal lado = LadoDaMarca(fonte);
    // Each entry measured as the item that draws it measures itself.
    QGraphicsSimpleTextItem medida;
    medida.setFont(fonte);
    qreal x = 0, y = 0, larguraColuna = 0, maisAlta = 0;
    for (int i = 0; i < textos.size(); ++i) {
        medida.setText(textos[i]);
        const qreal alturaEntrada = std::max(lado, medida.boundingRect().height());
        const bool quebra = novaColuna(i, y, alturaEntrada); // asked of every entry, the first too
        if (i > 0 && quebra) {
            x += larguraColuna + kEntreColunas;
            y = 0;
            larguraColuna = 0;
        }
        plano.textos << medida.text();
        plano.posicoes << QPointF(x, y);
        larguraColuna = std::max(larguraColuna, lado + kEntreMarcaENome + medida.boundingRect().width());
        y += alturaEntrada;
        maisAlta = std::max(maisAlta, y);
        y += kEntreEntradas;
    }
    plano.tamanho = QSizeF(x + larguraColuna, maisAlta);
    return plano;
}

// The entries down a column while it is no taller than altura, then on in a new column at its
// right; each name broken into lines no wider than largura.
PlanoLegenda PlanejaLegenda(const QStringList& nomes, const QFont& fonte, qreal largura, qreal altura) {
    QStringList textos;
    for (const QString& nome : nomes) textos << LinhasDoTexto(nome, fonte, largura).join(u'\n');
    bool cabe = true;
    PlanoLegenda plano = ColocaEntradas(textos, fonte, [&](int, qreal y, qreal alturaEntrada) {
        if (alturaEntrada > altura) cabe = false;
        return y > 0 && y + alturaEntrada > altura; // the column is full
    });
    plano.cabe = cabe;
    return plano;
}

// The lines of a name no wider than largura, at most maximo of them: a name that needs more ends
// its last line in "…" (as does a word wider than the column).
QStringList LinhasCortadas(const QString& nome, const QFont& fonte, qreal largura, int maximo) {
    const QFontMetricsF medidas(fonte);
    QStringList linhas = LinhasDoTexto(nome, fonte, largura);
    if (linhas.size() > maximo) {
        const QString resto = QStringList(linhas.mid(maximo - 1)).join(u' ');
        linhas = linhas.mid(0, maximo - 1);
        linhas << resto;
    }
    for (QString& linha : linhas)
        if (medidas.horizontalAdvance(linha) > largura) linha = medidas.elidedText(linha, Qt::ElideRight, largura);
    return linhas;
}

// When no layout of whole names fits beside the plot area (many long names, a small window), the
// legend keeps to its share of the width and to the height: columns as many as give each name the
// most lines, each name cut to the lines its place holds. The whole names stay in the entries'
// tool tips. With no room for one line per entry there is no legend.
PlanoLegenda PlanejaLegendaCortada(const QStringList& nomes, const QFont& fonte, qreal largura, qreal altura) {
    const qreal lado = LadoDaMarca(fonte);
    const qreal menorTexto = QFontMetricsF(fonte).averageCharWidth() * 8;
    QGraphicsSimpleTextItem medida;
    medida.setFont(fonte);
    const auto alturaDe = [&](int linhas) {
        medida.setText(QStringList(linhas, QStringLiteral("X")).join(u'\n'));
        return std::max(lado, medida.boundingRect().height());
    };
    int melhorColunas = 0, melhorLinhas = 0;
    const int n = int(nomes.size());
    for (int colunas = 1; colunas <= n; ++colunas) {
        const qreal texto = (largura - (colunas - 1) * kEntreColunas) / colunas - lado - kEntreMarcaENome;
        if (texto < menorTexto) break;
        const int porColuna = (n + colunas - 1) / colunas;
        const qreal cadaUma = (altura - (porColuna - 1) * kEntreEntradas) / porColuna;
        int linhas = 0;
        while (linhas < 20 && alturaDe(linhas + 1) <= cadaUma) ++linhas;
        if (linhas > melhorLinhas) {
            melhorLinhas = linhas;
            melhorColunas = colunas;
        }
    }
    PlanoLegenda plano;
    plano.fonte = fonte;
    if (melhorLinhas == 0) {
        plano.vazia = true;
        return plano;
    }
    const int porColuna = (n + melhorColunas - 1) / melhorColunas;
    const qreal texto = (largura - (melhorColunas - 1) * kEntreColunas) / melhorColunas - lado - kEntreMarcaENome;
    QStringList textos;
    for (const QString& nome : nomes) textos << LinhasCortadas(nome, fonte, texto, melhorLinhas).join(u'\n');
    return ColocaEntradas(textos, fonte, [porColuna](int i, qreal, qreal) { return i % porColuna == 0; });
}

} // namespace

LegendaEmColunas::LegendaEmColunas(QChart& chart) : QObject(&chart), m_chart(chart), m_margens(chart.margins()) {
    QLegend& legenda = *chart.legend();
    const QList<QLegendMarker*> marcas = legenda.markers();
    for (QLegendMarker* marca : marcas) {
        Entrada e;
        e.nome = marca->label();
        // A line's marker has no fill: its square takes the line's colour.
        const QBrush cor = marca->brush().style() == Qt::NoBrush ? QBrush(marca->pen().color()) : marca->brush();
        e.marca = new QGraphicsRectItem(&m_chart);
        e.marca->setBrush(cor);
        e.marca->setPen(QPen(cor.color().darker(130), 1));
        e.marca->setZValue(1000);
        e.texto = new QGraphicsSimpleTextItem(&m_chart);
        e.texto->setBrush(legenda.labelBrush());
        e.texto->setZValue(1000);
        m_entradas << e;
    }
    legenda.setVisible(false);
    // The legend's room is taken from the plot area, never added to the graph: the graph stays the
    // size of its window or picture (its layout would otherwise ask for the legend's room on top of
    // the axes' and the title's least sizes, and grow beyond them).
    m_chart.setMinimumSize(QSizeF(1, 1));
    connect(&m_chart, &QChart::plotAreaChanged, this, &LegendaEmColunas::Ajusta);
    connect(&m_chart, &QGraphicsWidget::geometryChanged, this, &LegendaEmColunas::Ajusta);
    Ajusta();
}

PlanoLegenda LegendaEmColunas::Planeja(qreal largura, qreal altura) const {
    QStringList nomes;
    for (const Entrada& e : m_entradas) nomes << e.nome;
    const QFont original = m_chart.legend()->font();
    const qreal maxima = largura * kParteDaLegenda;
    // Of the names broken at 28, 20 or 14 letters, or left at 40, the narrowest legend that fits
    // beside the plot area, with the legend's font or, failing that, a smaller one down to 6 points:
    // the plot area keeps as much room as it can.
    PlanoLegenda plano;
    const qreal pontos = original.pointSizeF() > 0 ? original.pointSizeF() : 9;
    for (qreal tamanho = pontos; tamanho >= std::min<qreal>(6, pontos); tamanho -= 1) {
        QFont fonte = original;
        fonte.setPointSizeF(tamanho);
        const qreal letras = QFontMetricsF(fonte).averageCharWidth();
        std::optional<PlanoLegenda> melhor;
        for (const qreal parte : {28.0, 20.0, 14.0, 40.0}) {
            plano = PlanejaLegenda(nomes, fonte, std::min(letras * parte, maxima), altura);
            if (plano.cabe && plano.tamanho.width() <= maxima &&
                (!melhor || plano.tamanho.width() < melhor->tamanho.width()))
                melhor = plano;
        }
        if (melhor) return *melhor;
    }
    QFont menor = original;
    menor.setPointSizeF(std::min<qreal>(6, pontos));
    return PlanejaLegendaCortada(nomes, menor, maxima, altura);
}

void LegendaEmColunas::Ajusta() {
    if (m_ajustando || m_entradas.isEmpty()) return;
    const QScopedValueRollback guarda(m_ajustando, true);
    const QSizeF tamanho = m_chart.size();
    if (tamanho.width() <= 0 || tamanho.height() <= 0) return;
    // From the plot area's top (below the title) to the graph's bottom.
    const QRectF area = m_chart.plotArea();
    const qreal topo = area.height() > 0 ? area.top() : m_margens.top();
    const qreal altura = tamanho.height() - m_margens.bottom() / 2.0 - topo;
    if (altura <= 0) return;
    const PlanoLegenda plano = Planeja(tamanho.width(), altura);
    const QPointF canto(tamanho.width() - m_margens.right() - plano.tamanho.width(),
                        topo + std::max<qreal>(0, (altura - plano.tamanho.height()) / 2));
    const qreal lado = LadoDaMarca(plano.fonte);
    const qreal recuo = (QFontMetricsF(plano.fonte).height() - lado) / 2;
    for (int i = 0; i < m_entradas.size(); ++i) {
        const Entrada& e = m_entradas[i];
        const QPointF lugar = canto + plano.posicoes.value(i);
        e.marca->setRect(QRectF(lugar + QPointF(0, recuo), QSizeF(lado, lado)));
        e.texto->setFont(plano.fonte);
        e.texto->setText(plano.textos.value(i));
        e.texto->setPos(lugar + QPointF(lado + kEntreMarcaENome, 0));
        const bool inteiro = e.texto->text().simplified() == e.nome.simplified();
        e.texto->setToolTip(inteiro ? QString() : e.nome);
        e.marca->setToolTip(e.texto->toolTip());
        e.marca->setVisible(!plano.vazia);
        e.texto->setVisible(!plano.vazia);
    }
    QMargins margens = m_margens;
    if (!plano.vazia)
        margens.setRight(m_margens.right() + int(std::ceil(plano.tamanho.width() + kAntesDaLegenda)));
    if (margens == m_chart.margins()) return;
    m_chart.setMargins(margens);
    // The plot area gives up the legend's room now, before the graph is drawn or grabbed.
    if (QGraphicsLayout* layout = m_chart.layout()) layout->activate();
}

} // namespace zov::output
