#include "output/frmGrafico.h"

#include "core/base/Recursos.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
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
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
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

QChart* Pizza(const DadosGrafico& d) {
    auto* chart = new QChart;
    auto* serie = new QPieSeries;
    for (int p = 0; p < d.pontos; ++p) {
        // The slice says its value as the grid shows it.
        QString nome = d.legendas.value(p, QString::number(p + 1));
        if (const QString texto = d.textos.value(p); !texto.isEmpty())
            nome += QStringLiteral(": ") + texto;
        QPieSlice* fatia = serie->append(nome, d.Valor(0, p));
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
    for (int s = 0; s < d.conjuntos; ++s) {
        auto* conjunto = new QBarSet(d.conjuntos > 1 ? Legenda(d, s) : d.config.tituloY);
        for (int p = 0; p < d.pontos; ++p)
            *conjunto << d.Valor(s, p);
        serie->append(conjunto);
    }
    serie->setLabelsVisible(d.config.rotulos && d.pontos * d.conjuntos <= 60);
    chart->addSeries(serie);
    auto* categorias = new QBarCategoryAxis;
    categorias->append(d.rotulos.isEmpty() ? QStringList() : d.rotulos.mid(0, d.pontos));
    auto* valores = new QValueAxis;
    const bool deitado = d.config.tipo == 3;
    chart->addAxis(categorias, deitado ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valores, deitado ? Qt::AlignBottom : Qt::AlignLeft);
    serie->attachAxis(categorias);
    serie->attachAxis(valores);
    categorias->setTitleText(d.config.tituloX);
    valores->setTitleText(d.config.tituloY);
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
    eixoX->setRange(1, std::max(2, d.pontos));
    eixoX->setTickCount(std::min(d.pontos, 12) < 2 ? 2 : std::min(d.pontos, 12));
    eixoX->setLabelFormat(QStringLiteral("%d"));
    double minimo = 0, maximo = 1;
    for (double v : d.valores) {
        minimo = std::min(minimo, v);
        maximo = std::max(maximo, v);
    }
    eixoY->setRange(minimo, maximo * 1.05);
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
        serie->setPointLabelsVisible(d.config.rotulos && d.pontos <= 40);
        QPen caneta = serie->pen();
        caneta.setWidth(d.config.linhasGrossas ? 3 : 1);
        serie->setPen(caneta);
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
    chart->setTitle(d.config.titulo);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Bar labels, point labels and axes in the program's number format (6,29; 1.500,25).
    chart->setLocale(LocaleGrafico());
    chart->setLocalizeNumbers(true);
    if (d.config.monocromatico)
        chart->setTheme(QChart::ChartThemeHighContrast);
    else if (d.config.pastel)
        chart->setTheme(QChart::ChartThemeBlueIcy);
    chart->setBackgroundPen(d.config.bordas ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
    chart->legend()->setVisible(d.config.legendaCores || t <= 2 || d.conjuntos > 1);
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

frmGrafico* frmGrafico::GraficoTela(FonteGrade& grade, bool consulta, QWidget* parent,
                                    const std::function<void(const QString&)>& aviso) {
    const int atual = grade.LinhaAtual();
    DadosGrafico dados = DadosGrafico::DaGrade(grade, consulta);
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

bool frmGrafico::SalvaFigura(const QString& arquivo) {
    const QByteArray formato = FormatoFigura(arquivo);
    if (formato.isEmpty())
        return false;
    const QSize tamanho = gra1->width() > 50 ? gra1->size() : QSize(640, 480);
    if (formato == "SVG") {
        QSvgGenerator svg;
        svg.setFileName(arquivo);
        svg.setSize(tamanho);
        svg.setViewBox(QRect(QPoint(0, 0), tamanho));
        svg.setTitle(windowTitle());
        QPainter p;
        if (!p.begin(&svg))
            return false;
        gra1->render(&p);
        return p.end();
    }
    return Figura(tamanho).save(arquivo, formato.constData());
}

void frmGrafico::Imprime(QPrinter& impressora) {
    // Drawn at a window size of 1000 × 750 pixels and scaled to the page's width.
    const QImage figura = Figura(QSize(1000, 750));
    QPainter p(&impressora);
    const QRect area = p.viewport();
    const QSize alvo = figura.size().scaled(area.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(area.topLeft(), alvo), figura);
    p.end();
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
