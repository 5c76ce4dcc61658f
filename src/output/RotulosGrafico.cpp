#include "output/RotulosGrafico.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QtMath>

#include <algorithm>
#include <cmath>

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

void RotulosValores::Posiciona() {
    const QRectF area = m_chart.plotArea();
    QList<QRectF> ocupados;
    for (int i = 0; i < m_textos.size(); ++i) {
        QGraphicsSimpleTextItem* texto = m_textos[i];
        const QRectF lugar = Lugar(i / m_dados.pontos, i % m_dados.pontos, texto->boundingRect().size());
        const QRectF comFolga = lugar.adjusted(-kFolga, -kFolga, kFolga, kFolga);
        const bool cabe = lugar.isValid() && area.contains(lugar) &&
                          std::none_of(ocupados.cbegin(), ocupados.cend(),
                                       [&](const QRectF& outro) { return outro.intersects(comFolga); });
        texto->setVisible(cabe);
        if (!cabe) continue;
        texto->setPos(lugar.topLeft());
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

QString QuebraEmLinhas(const QString& texto, const QFont& fonte, qreal largura) {
    const QFontMetricsF medidas(fonte);
    QStringList linhas;
    QString linha;
    for (const QString& palavra : texto.simplified().split(u' ', Qt::SkipEmptyParts)) {
        const QString junta = linha.isEmpty() ? palavra : linha + u' ' + palavra;
        if (!linha.isEmpty() && medidas.horizontalAdvance(junta) > largura) {
            linhas << linha.toHtmlEscaped();
            linha = palavra;
        } else {
            linha = junta;
        }
    }
    if (!linha.isEmpty()) linhas << linha.toHtmlEscaped();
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
    const qreal largura = m_chart.size().width() - 40;
    const QString quebrado = largura > 0 ? QuebraEmLinhas(m_titulo, m_chart.titleFont(), largura) : m_titulo.toHtmlEscaped();
    if (quebrado != m_chart.title()) m_chart.setTitle(quebrado);
}

} // namespace zov::output
