// The main window's printer set-up and the graph of a window's grid, reached through the main
// window's menus, tool bar and keys as the user reaches them.
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "AplicacaoTeste.h"

#include "core/sessao/Sessao.h"
#include "output/DadosGrafico.h"
#include "output/SelecaoImpressora.h"
#include "output/Costuras.h"
#include "output/frmConfGraf.h"
#include "output/frmGrafico.h"
#include "output/grade/Costuras.h"
#include "output/grade/GradeDaTela.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/entrada/TelaEntrada.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScopedValueRollback>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QXYSeries>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QProcess>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zov::teste {
namespace {

// Counts the dialogs of type T that are shown and closes each once its event loop runs (the
// command that opens it blocks in exec() meanwhile), after passo has looked at it.
template <class T>
class DialogosMostrados : public QObject {
public:
    explicit DialogosMostrados(std::function<void(T&)> passo = {}) : m_passo(std::move(passo)) {
        qApp->installEventFilter(this);
    }
    ~DialogosMostrados() override { qApp->removeEventFilter(this); }
    int vezes = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            if (auto* dialogo = qobject_cast<T*>(objeto)) {
                ++vezes;
                QMetaObject::invokeMethod(
                    this,
                    [this, dialogo = QPointer<T>(dialogo)] {
                        if (!dialogo) return;
                        if (m_passo) m_passo(*dialogo);
                        dialogo->reject();
                    },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void(T&)> m_passo;
};

// "Configurar Impressora" in the menu and the tool bar's printer button open the printer set-up
// of the report windows.
TEST(SaidaDaJanela, ConfigurarImpressoraPeloMenuEPelaBarra) {
    AplicacaoDeTeste();
    QScopedValueRollback impressora(core::gTemImpressora, true);
    AmbienteJanelas a({}, output::LigaSaidaGrade);
    DialogosMostrados<QPrintDialog> configuracao;
    a.Menu(QStringLiteral("Menu_ConfImp"));
    EXPECT_EQ(configuracao.vezes, 1);
    platform::TarvoBotao* botao = a.principal->Botao(QStringLiteral("Botao(8)"));
    ASSERT_NE(botao, nullptr);
    ASSERT_TRUE(botao->isEnabled());
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(configuracao.vezes, 2);
}

// A text drawn on a graph, where it stands in the graph's window.
struct TextoNoGrafico {
    QString texto;
    QRectF lugar;
};

// Every text the graph shows (title, axes, legend, values), each with the rectangle its letters
// take in the view (the text item's margins left out).
QList<TextoNoGrafico> TextosVisiveis(QChartView& vista) {
    QList<TextoNoGrafico> textos;
    for (QGraphicsItem* item : vista.scene()->items()) {
        if (!item->isVisible()) continue;
        QString texto;
        qreal margem = 0;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) {
            texto = t->toPlainText();
            margem = t->document()->documentMargin();
        } else if (auto* simples = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            texto = simples->text();
        }
        if (texto.trimmed().isEmpty()) continue;
        const QRectF cena = item->sceneBoundingRect().adjusted(margem, margem, -margem, -margem);
        textos << TextoNoGrafico{texto, vista.mapFromScene(cena).boundingRect()};
    }
    return textos;
}

// The text of a PDF file as pdftotext reads it, in reading order.
QString TextoDoPdf(const QString& pdf) {
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.waitForFinished(-1));
    return QString::fromUtf8(texto.readAllStandardOutput());
}

// A graph of "Consumo por secretaria" whose legend holds nomes: the points' (slices, the bars of one
// set) when conjuntos is 1, else the sets' (three months each).
output::DadosGrafico GraficoDeNomes(const QStringList& nomes, int tipo, int conjuntos) {
    output::DadosGrafico d;
    d.config.tipo = tipo;
    d.config.titulo = QStringLiteral("Consumo por secretaria");
    d.conjuntos = conjuntos;
    d.pontos = conjuntos == 1 ? int(nomes.size()) : 3;
    d.legendas = nomes;
    d.rotulos = QStringList{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março")};
    for (int i = 0; i < d.conjuntos * d.pontos; ++i) {
        d.valores << 100 + 10 * i;
        d.textos << QString::number(100 + 10 * i);
    }
    return d;
}

// The graph's window made that size, once its graph has followed (a window on a loaded machine may
// lay the graph out later); its view.
QChartView& Redimensiona(output::frmGrafico& grafico, const QSize& tamanho) {
    grafico.resize(tamanho);
    QChartView& vista = *grafico.gra1;
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return vista.chart()->size().toSize() == vista.viewport()->size(); }));
    QApplication::processEvents();
    return vista;
}

// Eight long names in a graph's legend (the slices of a pie, the bars of one set, eight sets of
// bars or lines): every name reads whole inside the picture, none on another, in the window (as it
// opens and made smaller; the saved picture is the window's) and in the print, whose PDF holds each
// name whole.
TEST(LegendaDoGrafico, OitoNomesLongosInteirosNaJanelaENaImpressao) {
    AplicacaoDeTeste();
    const QStringList nomes{
        QStringLiteral("SECRETARIA MUNICIPAL DE OBRAS E SERVIÇOS URBANOS"),
        QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE E SANEAMENTO BÁSICO"),
        QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO, CULTURA E ESPORTES"),
        QStringLiteral("SECRETARIA MUNICIPAL DE AGRICULTURA E ABASTECIMENTO"),
        QStringLiteral("SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL E CIDADANIA"),
        QStringLiteral("SECRETARIA MUNICIPAL DE TRANSPORTES E TRÂNSITO"),
        QStringLiteral("SECRETARIA MUNICIPAL DE MEIO AMBIENTE E TURISMO"),
        QStringLiteral("GABINETE DO PREFEITO E PROCURADORIA GERAL DO MUNICÍPIO")};
    const struct {
        const char* nome;
        int tipo;
        int conjuntos; // 1: the names are the points' (slices, bars); else the sets'
    } graficos[] = {{"pizza", 2, 1}, {"barras de um conjunto", 4, 1}, {"barras de oito conjuntos", 4, 8},
                    {"linhas de oito conjuntos", 6, 8}};
    QTemporaryDir pasta;
    for (const auto& g : graficos) {
        SCOPED_TRACE(g.nome);
        output::frmGrafico grafico(GraficoDeNomes(nomes, g.tipo, g.conjuntos));
        grafico.show();
        // Each set in a colour of its own, as its legend entry shows it.
        QSet<QRgb> cores;
        for (QAbstractSeries* serie : grafico.gra1->chart()->series())
            if (auto* linha = qobject_cast<QXYSeries*>(serie)) cores << linha->pen().color().rgb();
        if (g.tipo == 6) { EXPECT_GT(cores.size(), 1); }
        // The size the window opens with, and a window the user made smaller.
        for (const QSize& tamanho : {QSize(640, 480), QSize(480, 360)}) {
            SCOPED_TRACE(tamanho.width());
            QChartView& vista = Redimensiona(grafico, tamanho);
            EXPECT_EQ(vista.chart()->size().toSize(), vista.viewport()->size()) << "o gráfico passa da janela";
            const QList<TextoNoGrafico> textos = TextosVisiveis(vista);
            const QRectF figura(QPointF(0, 0), vista.viewport()->size());
            QList<QRectF> lugares;
            for (const QString& nome : nomes) {
                const auto achado = std::find_if(textos.cbegin(), textos.cend(),
                                                 [&](const TextoNoGrafico& t) { return t.texto.simplified() == nome; });
                if (achado == textos.cend()) {
                    ADD_FAILURE() << nome.toStdString() << " não está inteiro na figura";
                    continue;
                }
                EXPECT_TRUE(figura.contains(achado->lugar)) << nome.toStdString() << " fora da figura";
                for (const QRectF& outro : std::as_const(lugares))
                    EXPECT_FALSE(outro.intersects(achado->lugar)) << nome.toStdString() << " sobre outro nome";
                lugares << achado->lugar;
            }
        }

        const QString pdf = pasta.filePath(QStringLiteral("%1.pdf").arg(g.nome));
        {
            QPdfWriter escritor(pdf);
            escritor.setPageOrientation(QPageLayout::Landscape);
            QPainter pintor(&escritor);
            grafico.Desenha(pintor, pintor.viewport(), QSize(1000, 750));
        }
        const QString lido = TextoDoPdf(pdf).simplified();
        for (const QString& nome : nomes) EXPECT_TRUE(lido.contains(nome)) << nome.toStdString() << " em " << lido.toStdString();
    }
}

// Ten names as long as a whole grid row, as sets of bars: where they cannot all be whole beside
// the plot, each is cut to the lines its place holds (the whole name in its tool tip), and the
// legend keeps to a third of the width: it never covers the plot, its values or itself, and
// never leaves the picture.
TEST(LegendaDoGrafico, DezNomesMuitoLongosCortadosSemCobrirOGrafico) {
    AplicacaoDeTeste();
    QStringList nomes;
    for (int i = 1; i <= 10; ++i)
        nomes << QStringLiteral("LINHA %1 SECRETARIA MUNICIPAL DE OBRAS, SERVIÇOS URBANOS, SAÚDE, EDUCAÇÃO E "
                                "ASSISTÊNCIA SOCIAL DO DISTRITO DE SÃO JOSÉ D'ÁGUA BRANCA E REGIÃO")
                     .arg(i, 2, 10, QLatin1Char('0'));
    output::frmGrafico grafico(GraficoDeNomes(nomes, 4, int(nomes.size())));
    grafico.show();
    for (const QSize& tamanho : {QSize(640, 480), QSize(480, 360)}) {
        SCOPED_TRACE(tamanho.width());
        QChartView& vista = Redimensiona(grafico, tamanho);
        const QRectF figura(QPointF(0, 0), vista.viewport()->size());
        const QRectF plot = vista.mapFromScene(vista.chart()->plotArea()).boundingRect();
        EXPECT_GE(plot.width(), figura.width() * 0.4) << "a legenda espreme o gráfico";
        QList<QRectF> entradas, valores;
        for (QGraphicsItem* item : vista.scene()->items()) {
            auto* texto = dynamic_cast<QGraphicsSimpleTextItem*>(item);
            if (!texto || !texto->isVisible() || texto->text().isEmpty()) continue;
            const QRectF lugar = vista.mapFromScene(texto->sceneBoundingRect()).boundingRect();
            if (!texto->text().startsWith(QStringLiteral("LINHA "))) {
                valores << lugar;
                continue;
            }
            const QString numero = texto->text().mid(6, 2);
            const QString inteiro = nomes.value(numero.toInt() - 1);
            SCOPED_TRACE(numero.toStdString());
            if (texto->text().simplified() != inteiro) { EXPECT_EQ(texto->toolTip(), inteiro); }
            EXPECT_TRUE(figura.contains(lugar)) << "fora da figura";
            EXPECT_FALSE(plot.intersects(lugar)) << "sobre o gráfico";
            for (const QRectF& outra : std::as_const(entradas)) EXPECT_FALSE(outra.intersects(lugar)) << "sobre outro nome";
            entradas << lugar;
        }
        EXPECT_EQ(entradas.size(), nomes.size());
        for (const QRectF& valor : std::as_const(valores))
            for (const QRectF& entrada : std::as_const(entradas)) EXPECT_FALSE(valor.intersects(entrada)) << "valor sobre a legenda";
    }
}

class GraficoDaJanela : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* linha : {"'001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.29", "'002', '1 - COMBUSTÍVEL', 'DIESEL', 5.9",
                                  "'003', '2 - LUBRIFICANTE', 'OLEO', 30",
                                  "'004', '2 - LUBRIFICANTE', 'OLEO HIDRAULICO PARA MAQUINAS PESADAS', 1234.5"})
            a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) VALUES (%1)")
                          .arg(QString::fromUtf8(linha)));
        janela = a.Abre(QStringLiteral("frmFrm00309"));
        ASSERT_NE(janela, nullptr);
        a.Menu(QStringLiteral("Menu_Browse"));
        grade = janela->dbgBrowse();
        ASSERT_NE(grade, nullptr);
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return grade->isVisible() && grade->model()->rowCount() == 4; }));
    }

    // The grid row that shows this text in one of its cells.
    int Linha(const QString& texto) const {
        for (int l = 0; l < grade->model()->rowCount(); ++l)
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                if (grade->model()->index(l, c).data().toString() == texto) return l;
        ADD_FAILURE() << "no row shows " << texto.toStdString();
        return 0;
    }

    // The user picks the rows that show these texts with the mouse (Ctrl adds one) and presses
    // Ctrl+G in the grid.
    output::frmGrafico* GrafaLinhas(const QStringList& textos) {
        int coluna = 0;
        while (grade->isColumnHidden(coluna)) ++coluna;
        for (int i = 0; i < textos.size(); ++i) {
            const QRect celula = grade->visualRect(grade->model()->index(Linha(textos[i]), coluna));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              celula.center());
        }
        QTest::keyClick(grade, Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        return dynamic_cast<output::frmGrafico*>(a.principal->TelaAtiva());
    }

    QApplication& app = AplicacaoDeTeste();
    AmbienteJanelas a{output::JanelasSaida([this] { return a.principal.get(); }), output::LigaSaidaGrade};
    shell::TelaEntrada* janela = nullptr;
    platform::TarvoGrid* grade = nullptr;
    QTemporaryDir pasta;
    QStringList perguntas, avisos, informados, auditoria;
    bool pdfAceito = true;

    // The print command's boxes, answered and recorded here.
    decltype(output::costuras::PerguntaDaImpressao)::Troca m_pergunta =
        output::costuras::PerguntaDaImpressao.EmTeste([this](QWidget*, const QString& t) {
            perguntas << t;
            return !t.startsWith(QStringLiteral("Não há impressora")) || pdfAceito;
        });
    decltype(output::costuras::AvisoDaImpressao)::Troca m_aviso =
        output::costuras::AvisoDaImpressao.EmTeste([this](QWidget*, const QString& t) { avisos << t; });
    decltype(output::costuras::InformaDaImpressao)::Troca m_informa =
        output::costuras::InformaDaImpressao.EmTeste([this](QWidget*, const QString& t) { informados << t; });
    decltype(output::costuras::RegistroDaImpressao)::Troca m_registro =
        output::costuras::RegistroDaImpressao.EmTeste([this](int, const QString& l) { auditoria << l; });
    decltype(output::costuras::ArquivoDoPdf)::Troca m_arquivoPdf =
        output::costuras::ArquivoDoPdf.EmTeste([this](QWidget*) { return pasta.filePath(QStringLiteral("grafico.pdf")); });
};

// Ctrl+G graphs the rows chosen: the fuel's value only (its type "1 - COMBUSTÍVEL" and its
// description name the slices), written as the grid writes it, in a window that reads.
TEST_F(GraficoDaJanela, GrafaAsLinhasEscolhidasSoComValoresNumericos) {
    output::frmGrafico* grafico = GrafaLinhas({QStringLiteral("GASOLINA"), QStringLiteral("OLEO")});
    ASSERT_NE(grafico, nullptr) << avisos.join(u';').toStdString();
    const output::DadosGrafico& d = grafico->Dados();
    EXPECT_EQ(d.conjuntos, 1);
    ASSERT_EQ(d.pontos, 2);
    QList<double> valores = d.valores;
    std::sort(valores.begin(), valores.end());
    EXPECT_EQ(valores, (QList<double>{6.29, 30}));
    auto* pizza = qobject_cast<QPieSeries*>(grafico->gra1->chart()->series().value(0));
    ASSERT_NE(pizza, nullptr);
    ASSERT_EQ(pizza->slices().size(), 2);
    const QList<QLegendMarker*> marcas = grafico->gra1->chart()->legend()->markers(pizza);
    ASSERT_EQ(marcas.size(), 2);
    QString gasolina, oleo;
    for (int i = 0; i < 2; ++i)
        (marcas[i]->label().contains(QStringLiteral("GASOLINA")) ? gasolina : oleo) =
            marcas[i]->label() + u'|' + pizza->slices()[i]->label();
    EXPECT_TRUE(gasolina.contains(QStringLiteral("1 - COMBUSTÍVEL"))) << gasolina.toStdString();
    EXPECT_TRUE(gasolina.contains(QStringLiteral("6,29"))) << gasolina.toStdString();
    EXPECT_FALSE(gasolina.contains(QStringLiteral("6.29"))) << gasolina.toStdString();
    EXPECT_TRUE(oleo.contains(QStringLiteral("OLEO"))) << oleo.toStdString();
    EXPECT_TRUE(oleo.contains(QStringLiteral("30"))) << oleo.toStdString();

    // Opened at a size that reads, inside the work area.
    auto* moldura = qobject_cast<QMdiSubWindow*>(grafico->parentWidget());
    ASSERT_NE(moldura, nullptr);
    const QRect area = a.principal->AreaTelas()->viewport()->rect();
    EXPECT_GE(moldura->width(), std::min(640, area.width()));
    EXPECT_GE(moldura->height(), std::min(480, area.height()));
    EXPECT_TRUE(area.contains(moldura->geometry())) << moldura->geometry().width() << "x" << moldura->geometry().height();

    // The graph opens with the keyboard's focus, and Esc closes it, as it closes every window of
    // the work area.
    const QPointer<QMdiSubWindow> fechada(moldura);
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return grafico->isAncestorOf(QApplication::focusWidget()); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nenhum");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return fechada.isNull() || !fechada->isVisible(); }));
    EXPECT_EQ(dynamic_cast<output::frmGrafico*>(a.principal->TelaAtiva()), nullptr);
}

// With the graph active its commands are offered: save its picture in the format its name says,
// "Co&nfigurar" its settings, print it; back on the grid window they follow that window.
TEST_F(GraficoDaJanela, GravarConfigurarEImprimirComOGraficoAtivo) {
    output::frmGrafico* grafico = GrafaLinhas({QStringLiteral("GASOLINA"), QStringLiteral("DIESEL")});
    ASSERT_NE(grafico, nullptr) << avisos.join(u';').toStdString();
    for (const char* item : {"Menu_Salva", "Menu_ConfGraf", "Menu_Imprime"})
        EXPECT_TRUE(a.principal->Item(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_TRUE(a.principal->Botao(QStringLiteral("botSalva"))->isEnabled());

    auto* moldura = qobject_cast<QMdiSubWindow*>(grafico->parentWidget());
    a.principal->AreaTelas()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(janela->parentWidget()));
    QApplication::processEvents();
    EXPECT_FALSE(a.principal->Item(QStringLiteral("Menu_ConfGraf"))->isEnabled());
    a.principal->AreaTelas()->setActiveSubWindow(moldura);
    QApplication::processEvents();
    EXPECT_TRUE(a.principal->Item(QStringLiteral("Menu_ConfGraf"))->isEnabled());

    DialogosMostrados<output::frmConfGraf> configuracao;
    a.Menu(QStringLiteral("Menu_ConfGraf"));
    EXPECT_EQ(configuracao.vezes, 1);

    // Each picture is what its extension says; a name without one is a bitmap; a format the
    // graph does not write is refused with the formats it does, and nothing is written.
    const struct {
        const char* nome;
        const char* gravado;
        QByteArray cabeca;
    } figuras[] = {
        {"g.png", "g.png", QByteArray("\x89PNG\r\n", 6)}, {"g.JPG", "g.JPG", QByteArray("\xFF\xD8\xFF", 3)},
        {"g.bmp", "g.bmp", QByteArray("BM")},             {"g", "g.bmp", QByteArray("BM")},
        {"g.svg", "g.svg", QByteArray("<?xml")},          {"g.gif", nullptr, {}},
    };
    for (const auto& f : figuras) {
        SCOPED_TRACE(f.nome);
        avisos.clear();
        informados.clear();
        auto figura = output::costuras::ArquivoDaFigura.EmTeste([&](QWidget*) { return pasta.filePath(QString::fromLatin1(f.nome)); });
        a.Menu(QStringLiteral("Menu_Salva"));
        if (!f.gravado) {
            EXPECT_EQ(avisos.size(), 1);
            EXPECT_FALSE(QFile::exists(pasta.filePath(QString::fromLatin1(f.nome))));
            continue;
        }
        QFile arquivo(pasta.filePath(QString::fromLatin1(f.gravado)));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.read(f.cabeca.size()), f.cabeca);
        EXPECT_GT(arquivo.size(), 1000);
        EXPECT_EQ(informados.size(), 1);
    }

    // No printer at this station: the PDF is offered; declined, nothing printed and no audit line;
    // accepted, the PDF holds the graph and the audit line records the print.
    // A station without a printer, whatever this machine has.
    auto semImpressora = output::costuras::ImpressoraDaEstacao.EmTeste([] { return QString(); });
    output::DefineImpressoraDoPrograma(QString());
    avisos.clear();
    const QString pdf = pasta.filePath(QStringLiteral("grafico.pdf"));
    for (const bool aceita : {false, true}) {
        SCOPED_TRACE(aceita);
        pdfAceito = aceita;
        perguntas.clear();
        auditoria.clear();
        a.Menu(QStringLiteral("Menu_Imprime"));
        ASSERT_EQ(perguntas.size(), 2);
        EXPECT_EQ(perguntas[0], QStringLiteral("Imprimir ") + grafico->windowTitle().toUpper() + u'?');
        EXPECT_TRUE(perguntas[1].contains(QStringLiteral("PDF")));
        EXPECT_EQ(auditoria.size(), aceita ? 1 : 0);
        QFile arquivo(pdf);
        EXPECT_EQ(arquivo.open(QIODevice::ReadOnly), aceita);
        if (aceita) { EXPECT_EQ(arquivo.read(5), QByteArray("%PDF-")); }
    }
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u';').toStdString();
}

// The tool bar's printer button is the printer set-up, with the graph active as with any window:
// it opens the set-up "Configurar Impressora" opens, and the graph stays the active window.
TEST_F(GraficoDaJanela, BotaoDaImpressoraComOGraficoAtivo) {
    QScopedValueRollback impressora(core::gTemImpressora, true);
    output::frmGrafico* grafico = GrafaLinhas({QStringLiteral("GASOLINA"), QStringLiteral("DIESEL")});
    ASSERT_NE(grafico, nullptr) << avisos.join(u';').toStdString();
    platform::TarvoBotao* botao = a.principal->Botao(QStringLiteral("Botao(8)"));
    ASSERT_NE(botao, nullptr);
    ASSERT_TRUE(botao->isEnabled());
    DialogosMostrados<QPrintDialog> configuracao;
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(configuracao.vezes, 1);
    a.Menu(QStringLiteral("Menu_ConfImp"));
    EXPECT_EQ(configuracao.vezes, 2);
    EXPECT_EQ(a.principal->TelaAtiva(), grafico);
}

// The graph as it opens reads whole: every text (a long title, axes, legend, values) inside the picture,
// none cut short or covering another; the values are written as the grid shows them, through the
// column's mask ("1.234,500", never "1234.5"), on the slices, the bars and the points alike. The
// print, a PDF on a station without a printer, holds the same texts and says it holds a graph.
TEST_F(GraficoDaJanela, TextosInteirosDentroDaFiguraComAMascaraDaGrade) {
    const QStringList linhas{QStringLiteral("GASOLINA"), QStringLiteral("DIESEL"), QStringLiteral("OLEO"),
                             QStringLiteral("OLEO HIDRAULICO PARA MAQUINAS PESADAS")};
    output::frmGrafico* grafico = GrafaLinhas(linhas);
    ASSERT_NE(grafico, nullptr) << avisos.join(u';').toStdString();
    int valor = -1;
    for (int c = 0; c < grade->Cols(); ++c)
        if (grade->Colunas()[c].DataField == QLatin1String("Valor")) valor = c;
    ASSERT_GE(valor, 0);
    QStringList naGrade; // the values as the grid shows them
    for (const QString& l : linhas) naGrade << grade->model()->index(Linha(l), valor).data().toString();
    ASSERT_TRUE(naGrade.contains(QStringLiteral("1.234,500"))) << naGrade.join(u' ').toStdString();

    const struct {
        int tipo;
        const char* nome;
        bool todos; // every value has room for its text
    } tipos[] = {{2, "pizza", false},      {1, "rosca", false},          {4, "barras", true},
                 {3, "deitadas", true},     {5, "empilhadas", false},     {10, "percentuais", false},
                 {6, "linhas", true},       {7, "areas", true},           {8, "pontos", true},
                 {9, "polar", false},       {11, "curvas", true}};
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.nome);
        output::ConfiguracaoGrafico config = grafico->Dados().config;
        config.tipo = t.tipo;
        // A title of 80 characters, as long as the settings dialog takes.
        config.titulo = QStringLiteral("Consumo de combustíveis e lubrificantes da frota municipal por secretaria, 2026");
        grafico->AplicaConfiguracao(config);
        QChartView& vista = *grafico->gra1;
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return vista.chart()->size().toSize() == vista.viewport()->size(); }));
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        const QList<TextoNoGrafico> textos = TextosVisiveis(vista);
        const QRectF figura(QPointF(0, 0), vista.viewport()->size());
        QStringList mostrados;
        for (int i = 0; i < textos.size(); ++i) {
            const TextoNoGrafico& visto = textos[i];
            mostrados << visto.texto;
            EXPECT_TRUE(figura.adjusted(-1, -1, 1, 1).contains(visto.lugar))
                << visto.texto.toStdString() << " fora da figura";
            EXPECT_FALSE(visto.texto.contains(QStringLiteral("...")) || visto.texto.contains(QChar(0x2026)))
                << visto.texto.toStdString() << " cortado";
            for (int j = i + 1; j < textos.size(); ++j)
                EXPECT_FALSE(visto.lugar.adjusted(1, 1, -1, -1).intersects(textos[j].lugar.adjusted(1, 1, -1, -1)))
                    << visto.texto.toStdString() << " cobre " << textos[j].texto.toStdString();
        }
        for (const QString& v : naGrade)
            if (t.todos || v == QLatin1String("1.234,500")) {
                EXPECT_TRUE(mostrados.contains(v)) << v.toStdString() << " em " << mostrados.join(u'|').toStdString();
            }
        for (const QString& m : mostrados)
            EXPECT_FALSE(m.contains(QStringLiteral("1234"))) << m.toStdString();
    }

    // A station without a printer, whatever this machine has.
    auto semImpressora = output::costuras::ImpressoraDaEstacao.EmTeste([] { return QString(); });
    output::DefineImpressoraDoPrograma(QString());
    a.Menu(QStringLiteral("Menu_Imprime"));
    const QString pdf = pasta.filePath(QStringLiteral("grafico.pdf"));
    EXPECT_EQ(informados, QStringList{QStringLiteral("Gráfico gravado no arquivo \"%1\".").arg(QDir::toNativeSeparators(pdf))});
    const QString lido = TextoDoPdf(pdf);
    for (const QString& v : naGrade) EXPECT_TRUE(lido.contains(v)) << v.toStdString() << " em " << lido.toStdString();
}

// With the graph active the main window's commands act on it however the user reaches them: the
// tool bar's save button and Ctrl+S typed on the graph save its picture; the right button on the
// graph opens its settings (also when another window was active).
// A graph saved where its file cannot be written is told with the file and the system's cause, in
// every format (the SVG and picture writers tell no cause of their own), and nothing is announced.
TEST_F(GraficoDaJanela, GraficoQueNaoSeGravaDizACausa) {
    output::frmGrafico* grafico = GrafaLinhas({QStringLiteral("GASOLINA"), QStringLiteral("DIESEL")});
    ASSERT_NE(grafico, nullptr) << avisos.join(u';').toStdString();
    for (const char* nome : {"falta/g.png", "falta/g.svg", "falta/g.jpg"}) {
        SCOPED_TRACE(nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(nome));
        auto figura = output::costuras::ArquivoDaFigura.EmTeste([&](QWidget*) { return arquivo; });
        informados.clear();
        avisos.clear();
        QTest::mouseClick(a.principal->Botao(QStringLiteral("botSalva")), Qt::LeftButton);
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo ou a pasta não existe.")
                                          .arg(QDir::toNativeSeparators(arquivo))});
        EXPECT_TRUE(informados.isEmpty());
    }
}

TEST_F(GraficoDaJanela, BotaoDireitoBarraETeclasAgemNoGrafico) {
    output::frmGrafico* grafico = GrafaLinhas({QStringLiteral("GASOLINA"), QStringLiteral("DIESEL")});
    ASSERT_NE(grafico, nullptr) << avisos.join(u';').toStdString();
    auto* moldura = qobject_cast<QMdiSubWindow*>(grafico->parentWidget());
    ASSERT_NE(moldura, nullptr);
    QWidget* vista = grafico->gra1->viewport();
    const struct {
        const char* nome;
        std::function<void()> comando;
    } caminhos[] = {
        {"botSalva", [&] { QTest::mouseClick(a.principal->Botao(QStringLiteral("botSalva")), Qt::LeftButton); }},
        {"Ctrl+S", [&] {
             // The user clicks the graph, then types the keys.
             QTest::mouseClick(vista, Qt::LeftButton, Qt::NoModifier, vista->rect().center());
             QTest::keyClick(vista, Qt::Key_S, Qt::ControlModifier);
         }},
    };
    for (const auto& c : caminhos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(c.nome).remove(u'+') + QStringLiteral(".png"));
        auto figura = output::costuras::ArquivoDaFigura.EmTeste([&](QWidget*) { return arquivo; });
        informados.clear();
        c.comando();
        EXPECT_TRUE(QFile::exists(arquivo));
        EXPECT_EQ(informados,
                  QStringList{QStringLiteral("Gráfico gravado no arquivo \"%1\".").arg(QDir::toNativeSeparators(arquivo))});
    }

    // The settings dialog last: the offscreen platform leaves no window active once it closes.
    for (const bool outraAtiva : {false, true}) {
        SCOPED_TRACE(outraAtiva);
        if (outraAtiva) {
            a.principal->AreaTelas()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(janela->parentWidget()));
            ASSERT_TRUE(zov::teste::EsperaQue([&] { return a.principal->TelaAtiva() != grafico; }));
        }
        DialogosMostrados<output::frmConfGraf> configuracao;
        QTest::mouseClick(vista, Qt::RightButton, Qt::NoModifier, vista->rect().center());
        EXPECT_EQ(configuracao.vezes, 1);
        EXPECT_EQ(a.principal->TelaAtiva(), grafico);
    }
}

} // namespace
} // namespace zov::teste
