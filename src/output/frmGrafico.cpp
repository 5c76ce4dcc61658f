#include "output/frmGrafico.h"

#include "core/base/Recursos.h"
#include "engine/DbError.h"
#include "output/ExportadorRelatorio.h"
#include "output/RotulosGrafico.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPercentBarSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPolarChart>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QMouseEvent>
#include <QSvgGenerator>
#include <QBuffer>
#include <QDir>
#include <QVBoxLayout>

namespace zov::output {

namespace {

QString Legenda(const DadosGrafico& d, int i) {
    return d.legendas.value(i, QString::number(i + 1));
}

void Grades(QAbstractAxis* eixoX, QAbstractAxis* eixoY, int grade) {
    if (eixoX)
        eixoX->setGridLineVisible(grade == 2 || grade == 3);
    if (eixoY)
        eixoY->setGridLineVisible(grade == 1 || grade == 3);
}

// The value axis writes its numbers with the decimals of the values' mask.
void FormatoEixo(QValueAxis& eixo, const DadosGrafico& d) {
    if (d.casas >= 0) eixo.setLabelFormat(QStringLiteral("%.") + QString::number(d.casas) + u'f');
}

// The value axis from zero (or the lowest value) to the highest, with room beyond them for the
// values' texts, at round steps. empilhado: the highest is a column's sum.
// folga: the room, as a share of the values' span (a text beside a lying bar takes more).
void FaixaComFolga(QValueAxis& eixo, const DadosGrafico& d, bool empilhado, double folga = 0.15) {
    double minimo = 0, maximo = 0;
    for (int p = 0; p < d.pontos; ++p) {
        double positivos = 0, negativos = 0;
        for (int s = 0; s < d.conjuntos; ++s) {
            const double v = d.Valor(s, p);
            if (empilhado) {
                (v >= 0 ? positivos : negativos) += v;
            } else {
                positivos = std::max(positivos, v);
                negativos = std::min(negativos, v);
            }
        }
        maximo = std::max(maximo, positivos);
        minimo = std::min(minimo, negativos);
    }
    if (maximo == minimo) maximo = minimo + 1;
    const double espaco = (maximo - minimo) * folga;
    eixo.setRange(minimo < 0 ? minimo - espaco : minimo, maximo > 0 ? maximo + espaco : maximo);
    eixo.applyNiceNumbers();
}

// The legend's markers name the slices, or the sets, in full (LegendaEmColunas lays them out).
void NomeiaMarcas(QChart& chart, const DadosGrafico& d) {
    const QList<QLegendMarker*> marcas = chart.legend()->markers();
    for (int i = 0; i < marcas.size(); ++i) {
        const QString nome = d.config.tipo <= 2 || d.conjuntos > 1 || BarraPorNome(d) ? Legenda(d, i) : d.config.tituloY;
        marcas[i]->setLabel(nome);
    }
}

QChart* Pizza(const DadosGrafico& d) {
    auto* chart = new QChart;
    auto* serie = new QPieSeries;
    for (int p = 0; p < d.pontos; ++p) {
        // The slice says its value as the grid shows it; the legend names it.
        QPieSlice* fatia = serie->append(d.textos.value(p), d.Valor(0, p));
        fatia->setLabelVisible(d.config.rotulos);
        const int j = d.config.destaque;
        fatia->setExploded((j == 1 && p == 0) || j == 2 || (j == 3 && p == d.pontos - 1));
    }
    if (d.config.tipo == 1)
        serie->setHoleSize(0.35);
    chart->addSeries(serie);
    return chart;
}

QChart* Barras(const DadosGrafico& d) {
    auto* chart = new QChart;
    QAbstractBarSeries* serie = nullptr;
    switch (d.config.tipo) {
    case 3: serie = new QHorizontalBarSeries; break;
    case 5: serie = new QStackedBarSeries; break;
    case 10: serie = new QPercentBarSeries; break;
    default: serie = new QBarSeries; break;
    }
    QStringList nomes;
    if (BarraPorNome(d)) {
        // One set of values: each is a bar of its own, named in the legend as a pie's slice is,
        // over the one category of the values' title.
        for (int p = 0; p < d.pontos; ++p) {
            auto* conjunto = new QBarSet(Legenda(d, p));
            *conjunto << d.Valor(0, p);
            serie->append(conjunto);
        }
        serie->setBarWidth(0.9);
        nomes << d.config.tituloY;
    } else {
        for (int s = 0; s < d.conjuntos; ++s) {
            auto* conjunto = new QBarSet(Legenda(d, s));
            for (int p = 0; p < d.pontos; ++p)
                *conjunto << d.Valor(s, p);
            serie->append(conjunto);
        }
        nomes = d.rotulos.mid(0, d.pontos);
    }
    // The values are written by RotulosValores, through the grid's masks.
    serie->setLabelsVisible(false);
    chart->addSeries(serie);
    auto* categorias = new QBarCategoryAxis;
    categorias->append(nomes);
    new RotulosCategorias(*chart, *categorias, nomes);
    auto* valores = new QValueAxis;
    const bool deitado = d.config.tipo == 3;
    chart->addAxis(categorias, deitado ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valores, deitado ? Qt::AlignBottom : Qt::AlignLeft);
    serie->attachAxis(categorias);
    serie->attachAxis(valores);
    categorias->setTitleText(d.config.tituloX);
    valores->setTitleText(d.config.tituloY);
    FormatoEixo(*valores, d);
    if (d.config.tipo != 10) FaixaComFolga(*valores, d, d.config.tipo == 5, deitado ? 0.35 : 0.15);
    if (deitado)
        Grades(valores, categorias, d.config.grade);
    else
        Grades(categorias, valores, d.config.grade);
    return chart;
}

QChart* Linhas(const DadosGrafico& d) {
    QChart* chart = d.config.tipo == 9 ? new QPolarChart : new QChart;
    auto* eixoX = new QValueAxis;
    auto* eixoY = new QValueAxis;
    if (d.config.tipo == 9) {
        static_cast<QPolarChart*>(chart)->addAxis(eixoX, QPolarChart::PolarOrientationAngular);
        static_cast<QPolarChart*>(chart)->addAxis(eixoY, QPolarChart::PolarOrientationRadial);
    } else {
        chart->addAxis(eixoX, Qt::AlignBottom);
        chart->addAxis(eixoY, Qt::AlignLeft);
    }
    // Half a step beyond the first and the last point, so that their values' texts have room.
    eixoX->setRange(0.5, std::max(2, d.pontos) + 0.5);
    eixoX->setTickType(QValueAxis::TicksDynamic);
    eixoX->setTickAnchor(1);
    eixoX->setTickInterval(std::max(1, (d.pontos + 11) / 12));
    eixoX->setLabelFormat(QStringLiteral("%.0f"));
    FaixaComFolga(*eixoY, d, false);
    for (int s = 0; s < d.conjuntos; ++s) {
        QXYSeries* serie = nullptr;
        if (d.config.tipo == 8)
            serie = new QScatterSeries;
        else if (d.config.tipo == 11)
            serie = new QSplineSeries;
        else
            serie = new QLineSeries;
        for (int p = 0; p < d.pontos; ++p)
            serie->append(p + 1, d.Valor(s, p));
        serie->setName(d.conjuntos > 1 ? Legenda(d, s) : d.config.tituloY);
        serie->setPointLabelsVisible(false);
        QAbstractSeries* final = serie;
        if (d.config.tipo == 7) {
            auto* area = new QAreaSeries(static_cast<QLineSeries*>(serie));
            area->setName(serie->name());
            final = area;
        }
        chart->addSeries(final);
        final->attachAxis(eixoX);
        final->attachAxis(eixoY);
    }
    eixoX->setTitleText(d.config.tituloX);
    eixoY->setTitleText(d.config.tituloY);
    FormatoEixo(*eixoY, d);
    Grades(eixoX, eixoY, d.config.grade);
    return chart;
}

} // namespace

QChart* MontaGrafico(const DadosGrafico& d) {
    QChart* chart = nullptr;
    const int t = d.config.tipo;
    if (t <= 2)
        chart = Pizza(d);
    else if (t == 3 || t == 4 || t == 5 || t == 10)
        chart = Barras(d);
    else
        chart = Linhas(d);
    chart->setAnimationOptions(QChart::NoAnimation);
    // The axes in the program's number format (6,29; 1.500,25), grouped as the values' mask groups.
    QLocale local = LocaleGrafico();
    if (!d.agrupa) local.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(local);
    chart->setLocalizeNumbers(true);
    if (d.config.monocromatico)
        chart->setTheme(QChart::ChartThemeHighContrast);
    else if (d.config.pastel)
        chart->setTheme(QChart::ChartThemeBlueIcy);
    // The lines' width after the theme, which gives each set its colour: a pen set before it keeps
    // its own colour, and every set would be drawn in the same black.
    for (QAbstractSeries* serie : chart->series()) {
        auto* linha = qobject_cast<QXYSeries*>(serie);
        auto* area = qobject_cast<QAreaSeries*>(serie);
        if (!linha && !area) continue;
        QPen caneta = linha ? linha->pen() : area->pen();
        caneta.setWidth(d.config.linhasGrossas ? 3 : 1);
        if (linha)
            linha->setPen(caneta);
        else
            area->setPen(caneta);
    }
    chart->setBackgroundPen(d.config.bordas ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
    // After the theme, which gives the markers their slices' labels and colours again and sets the
    // title's font.
    NomeiaMarcas(*chart, d);
    if (d.config.legendaCores || t <= 2 || d.conjuntos > 1 || BarraPorNome(d))
        new LegendaEmColunas(*chart);
    else
        chart->legend()->setVisible(false);
    new TituloEmLinhas(*chart, d.config.titulo);
    if (auto* pizza = qobject_cast<QPieSeries*>(chart->series().value(0)))
        new RotulosPizza(*chart, *pizza, d.config.rotulos);
    else
        new RotulosValores(*chart, d);
    return chart;
}

frmGrafico::frmGrafico(DadosGrafico dados, QWidget* parent) : QWidget(parent), m_dados(std::move(dados)) {
    vgTipo = shell::TipoTela::Grafico;
    vgFormID = 4;
    vgCaracteristica = shell::CaracteristicaTela::Grafico;
    setObjectName(QStringLiteral("frmGrafico"));
    gra1 = new QChartView(this);
    gra1->setObjectName(QStringLiteral("gra1"));
    gra1->setRenderHint(QPainter::Antialiasing);
    gra1->viewport()->installEventFilter(this);
    // The window's keys (Esc) reach it from the moment it opens: the chart takes the focus.
    gra1->setFocusPolicy(Qt::StrongFocus);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(gra1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(gra1);
    resize(5430 / 15, 4400 / 15);
    setMinimumSize(2500 / 15, 2500 / 15);
    Redesenha();
    SalvaDados();
}

frmGrafico::~frmGrafico() = default;

void frmGrafico::closeEvent(QCloseEvent* evento) {
    if (aoFechar)
        aoFechar();
    QWidget::closeEvent(evento);
}

// Esc closes the graph, as it closes every other window of the work area.
void frmGrafico::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

bool frmGrafico::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == gra1->viewport() && evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton && aoBotaoDireito) {
        aoBotaoDireito();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

frmGrafico* frmGrafico::GraficoTela(FonteGrade& grade, bool consulta, QWidget* parent,
                                    const std::function<void(const QString&)>& aviso) {
    const int atual = grade.LinhaAtual();
    // Every bar of one state: the rows graphed (the selected ones, else every row) read again
    // together, never the pages the grid keeps (each as the file stood when it was first shown).
    // Every row of a grid of more than a graph draws is refused for its size before any is read.
    const QList<int> escolhidas = grade.LinhasSelecionadas();
    const bool cabe = !escolhidas.isEmpty() || grade.Linhas() <= DadosGrafico::kMaisPontos;
    DadosGrafico dados;
    try {
        dados = DadosGrafico::DaGrade(FonteGradeLida(grade, escolhidas, cabe), consulta);
    } catch (const engine::DbError& e) {
        grade.DefineLinhaAtual(atual);
        if (aviso)
            aviso(e.descricao());
        return nullptr;
    }
    grade.DefineLinhaAtual(atual);
    if (dados.recusa != 0) {
        QApplication::beep();
        if (aviso)
            aviso(dados.TextoRecusa());
        return nullptr;
    }
    auto* janela = new frmGrafico(std::move(dados), parent);
    QString titulo = grade.Titulo();
    if (titulo.contains(u'-'))
        titulo = titulo.mid(titulo.indexOf(u'-') + 2);
    const QString prefixo = core::LeRecurso(2900);
    janela->setWindowTitle((prefixo.isEmpty() ? QStringLiteral("Gráfico - ") : prefixo) + titulo);
    janela->vgQueryAtual = grade.Titulo();
    return janela;
}

void frmGrafico::Redesenha() {
    QChart* antigo = gra1->chart();
    gra1->setChart(MontaGrafico(m_dados));
    delete antigo;
}

void frmGrafico::AplicaConfiguracao(const ConfiguracaoGrafico& config) {
    m_dados.config = config;
    RestauraDados();
    Redesenha();
}

void frmGrafico::SalvaDados() {
    m_salvos.clear();
    for (double v : m_dados.valores)
        m_salvos << float(v);
}

void frmGrafico::RestauraDados() {
    for (int i = 0; i < m_salvos.size() && i < m_dados.valores.size(); ++i)
        m_dados.valores[i] = m_salvos[i];
}

QImage frmGrafico::Figura(const QSize& tamanho) {
    // The graph as the window shows it, at the size asked.
    const QSize antes = gra1->size();
    gra1->resize(tamanho);
    const QImage imagem = gra1->grab().toImage();
    gra1->resize(antes);
    return imagem;
}

QByteArray frmGrafico::FormatoFigura(const QString& arquivo) {
    const QString extensao = QFileInfo(arquivo).suffix().toLower();
    if (extensao == QLatin1String("bmp")) return "BMP";
    if (extensao == QLatin1String("png")) return "PNG";
    if (extensao == QLatin1String("jpg") || extensao == QLatin1String("jpeg")) return "JPEG";
    if (extensao == QLatin1String("svg")) return "SVG";
    return {};
}

bool frmGrafico::SalvaFigura(const QString& arquivo, QString* erro) {
    const QByteArray formato = FormatoFigura(arquivo);
    if (formato.isEmpty())
        return false;
    const QSize tamanho = gra1->width() > 50 ? gra1->size() : QSize(640, 480);
    QString falha;
    if (formato == "SVG") {
        // Drawn in memory and written whole: the SVG writer tells no failure of its file.
        QByteArray dados;
        QBuffer buffer(&dados);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(tamanho);
        svg.setViewBox(QRect(QPoint(0, 0), tamanho));
        svg.setTitle(windowTitle());
        QPainter p;
        const bool desenhou = p.begin(&svg);
        if (desenhou)
            gra1->render(&p);
        if (!desenhou || !p.end())
            falha = QStringLiteral("Não foi possível gravar o arquivo \"%1\": a figura não pôde ser desenhada em SVG.")
                        .arg(QDir::toNativeSeparators(arquivo));
        else
            falha = platform::GravaArquivo(arquivo, dados);
    } else {
        falha = GravaImagem(Figura(tamanho), arquivo, formato.constData());
    }
    if (erro)
        *erro = falha;
    return falha.isEmpty();
}

void frmGrafico::Desenha(QPainter& pintor, const QRectF& alvo, const QSize& tamanho) {
    const QSize antes = gra1->size();
    gra1->resize(tamanho);
    // The layout of the new size (plot area, legend, value texts) is made before drawing.
    if (gra1->chart()) gra1->chart()->resize(tamanho);
    QSizeF destino = QSizeF(tamanho).scaled(alvo.size(), Qt::KeepAspectRatio);
    gra1->render(&pintor, QRectF(alvo.topLeft(), destino), QRect(QPoint(0, 0), tamanho));
    gra1->resize(antes);
    if (gra1->chart()) gra1->chart()->resize(antes);
}

void frmGrafico::LeConfiguracaoGrafico(const LeChave& le) {
    const auto inteiro = [&](const char* chave, int atual) {
        bool ok = false;
        const int v = le(QString::fromLatin1(chave)).toInt(&ok);
        return ok ? v : atual;
    };
    ConfiguracaoGrafico& c = m_dados.config;
    // The graph's own shape wins over the saved type, style and titles; the line width, the bottom
    // title and, for a pie, the grid style stay as saved.
    c.linhasGrossas = inteiro("ThickLines", c.linhasGrossas) != 0;
    c.tituloX = le(QStringLiteral("BottomTitle")).left(200);
    if (c.tipo <= 2)
        c.grade = inteiro("GridStyle", c.grade);
    Redesenha();
}

void frmGrafico::SalvaConfiguracaoGrafico(const GravaChave& grava) {
    const ConfiguracaoGrafico& c = m_dados.config;
    grava(QStringLiteral("GraphType"), QString::number(c.tipo));
    grava(QStringLiteral("NumSets"), QString::number(m_dados.conjuntos));
    grava(QStringLiteral("NumPoints"), QString::number(m_dados.pontos));
    grava(QStringLiteral("GraphStyle"), QString::number(c.estilo));
    grava(QStringLiteral("GridStyle"), QString::number(c.grade));
    grava(QStringLiteral("ThickLines"), c.linhasGrossas ? QStringLiteral("1") : QStringLiteral("0"));
    grava(QStringLiteral("Labels"), c.rotulos ? QStringLiteral("1") : QStringLiteral("0"));
    grava(QStringLiteral("GraphTitle"), c.titulo.left(200));
    grava(QStringLiteral("LeftTitle"), c.tituloY.left(200));
    grava(QStringLiteral("BottomTitle"), c.tituloX.left(200));
    grava(QStringLiteral("ExtraData"), QString::number(c.destaque));
}

} // namespace zov::output
