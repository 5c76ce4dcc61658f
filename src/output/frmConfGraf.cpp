/*
 * Lets the user edit a graph's settings and see them on a small sample chart before they reach the
 * real graph. CarregaConfiguracao copies the graph's settings into the controls, Configuracao
 * reads the controls back, and AtualizaPrevia draws the sample from that result. Changing a
 * control redraws the sample, while m_carregando silences the redraws during a load. The graph
 * itself is only read until OK hands it the new settings.
 */
#include "output/frmConfGraf.h"

#include "core/base/Recursos.h"
#include "output/frmGrafico.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zov::output {

namespace {

QString Texto(int numero, const char* padrao) {
    const QString t = core::LeRecurso(numero);
    return t.isEmpty() ? QString::fromUtf8(padrao) : t;
}

// Callers use an item's position as its value, so a resource text must keep the order and number
// of the default's items.
QStringList Lista(int numero, const char* padrao) {
    return Texto(numero, padrao).split(u'|');
}

// Style counts of each graph type (1..11).
constexpr int kEstilos[] = {8, 8, 6, 8, 2, 8, 8, 3, 1, 8, 4};

// The position in this list plus one is the type number: "Linhas" is at position 5 and is type 6.
// kEstilos follows the same order.
const char* kTipos = "Pizza 3D|Pizza|Barras horizontais|Barras|Barras empilhadas|Linhas|Áreas|Pontos|Polar|"
                     "Barras percentuais|Curvas";

} // namespace

// Returns an index into the cboDestaca list: 0 none, 1 first, 2 all, 3 last. A flagged middle
// point gives 2 at once, even when others are not flagged. The last point turns 0 into 3 and 1
// into 2, so {true, false, true} gives 2 and {false, false, true} gives 3. A single flagged point
// counts as the first.
int frmConfGraf::EscolhaDestaque(const QList<bool>& destacados) {
    int j = 0;
    const int n = int(destacados.size());
    for (int i = 1; i <= n; ++i) {
        if (!destacados[i - 1])
            continue;
        if (i == 1)
            j = 1;
        else if (i != n)
            return 2;
        else
            j = 3 - j;
    }
    return j;
}

frmConfGraf::frmConfGraf(frmGrafico& grafico, QWidget* parent) : QDialog(parent), m_grafico(grafico) {
    setObjectName(QStringLiteral("frmConfGraf"));
    setModal(true);
    setWindowTitle(Texto(2670, "Configurar - ") + grafico.windowTitle());
    m_deslocamento = grafico.Dados().conjuntos > 1 ? 3 : 0;

    cboTipoGraf = new QComboBox(this);
    cboTipoGraf->addItems(Lista(2310, kTipos).mid(m_deslocamento));
    cboTipoGraf->setToolTip(Texto(2160, "Tipo do gráfico"));
    cboEstilo = new QComboBox(this);
    cboDestaca = new QComboBox(this);
    cboDestaca->addItems(Lista(2320, "Nenhuma|Primeira|Todas|Última"));
    auto* fraGrade = new QGroupBox(Texto(2030, "Grades"), this);
    fraGrade->setObjectName(QStringLiteral("fraGrade"));
    auto* lg = new QHBoxLayout(fraGrade);
    const char* grades[] = {"Nenhuma", "Horizontal", "Vertical", "Ambas"};
    for (int i = 0; i < 4; ++i) {
        opcGrade[i] = new QRadioButton(Texto(2040 + 10 * i, grades[i]), fraGrade);
        lg->addWidget(opcGrade[i]);
        connect(opcGrade[i], &QRadioButton::toggled, this, [this] { AtualizaPrevia(); });
    }
    txtTitGraf = new QLineEdit(this);
    txtTitFundo = new QLineEdit(this);
    txtTitEsq = new QLineEdit(this);
    for (QLineEdit* e : {txtTitGraf, txtTitFundo, txtTitEsq}) {
        e->setMaxLength(80);
        connect(e, &QLineEdit::editingFinished, this, [this] { AtualizaPrevia(); });
    }
    const char* checks[] = {"Usar bordas", "Tonalidade pastel", "Legendas a cores", "Monocromático", "Exibir rótulos"};
    for (int i = 0; i < 5; ++i) {
        chkConfGraf[i] = new QCheckBox(Texto(2110 + 10 * i, checks[i]), this);
        chkConfGraf[i]->setObjectName(QStringLiteral("chkConfGraf(%1)").arg(i));
        // The five boxes share this handler. A disabled box keeps its tick, so the choice returns
        // when monochrome is cleared; Configuracao ignores it meanwhile.
        connect(chkConfGraf[i], &QCheckBox::toggled, this, [this] {
            // Monochrome leaves no room for a pastel palette or a coloured legend.
            chkConfGraf[1]->setEnabled(!chkConfGraf[3]->isChecked());
            chkConfGraf[2]->setEnabled(!chkConfGraf[3]->isChecked());
            AtualizaPrevia();
        });
    }
    m_previa = new QChartView(this);
    m_previa->setToolTip(Texto(2220, "Exemplo"));
    m_previa->setMinimumSize(260, 200);
    botOk = new QPushButton(QStringLiteral("OK"), this);
    botOk->setToolTip(Texto(2180, "Aplicar ao gráfico"));
    botCancela = new QPushButton(QStringLiteral("Cancelar"), this);
    botCancela->setToolTip(Texto(2190, "Fechar sem mudar o gráfico"));
    botRestaura = new QPushButton(QStringLiteral("Restaurar"), this);
    botRestaura->setToolTip(Texto(2200, "Voltar às configurações do gráfico"));

    auto* g = new QGridLayout(this);
    // The row counter moves on with the last widget of each row. It reaches 12 after the checks,
    // so the preview spans rows 0 to 11 and the buttons take row 12.
    int l = 0;
    g->addWidget(new QLabel(Texto(2000, "Tipo do gráfico"), this), l, 0);
    g->addWidget(cboTipoGraf, l++, 1);
    g->addWidget(new QLabel(Texto(2020, "Estilo do gráfico"), this), l, 0);
    g->addWidget(cboEstilo, l++, 1);
    g->addWidget(new QLabel(Texto(2010, "Destaca fatias"), this), l, 0);
    g->addWidget(cboDestaca, l++, 1);
    g->addWidget(fraGrade, l++, 0, 1, 2);
    g->addWidget(new QLabel(Texto(2080, "Título do gráfico"), this), l, 0);
    g->addWidget(txtTitGraf, l++, 1);
    g->addWidget(new QLabel(Texto(2090, "Título a usar no eixo X"), this), l, 0);
    g->addWidget(txtTitFundo, l++, 1);
    g->addWidget(new QLabel(Texto(2100, "Título a usar no eixo Y"), this), l, 0);
    g->addWidget(txtTitEsq, l++, 1);
    for (QCheckBox* c : chkConfGraf)
        g->addWidget(c, l++, 0, 1, 2);
    g->addWidget(m_previa, 0, 2, l, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(botOk);
    botoes->addWidget(botCancela);
    botoes->addWidget(botRestaura);
    g->addLayout(botoes, l, 0, 1, 3);

    // Connected only now because filling the combo boxes above already changes their index, and
    // the handlers use controls and a preview that did not exist yet.
    connect(cboTipoGraf, &QComboBox::currentIndexChanged, this, [this] { MudaTipo(); });
    connect(cboEstilo, &QComboBox::currentIndexChanged, this, [this] { AtualizaPrevia(); });
    connect(cboDestaca, &QComboBox::currentIndexChanged, this, [this] { AtualizaPrevia(); });
    connect(botOk, &QPushButton::clicked, this, [this] {
        m_grafico.AplicaConfiguracao(Configuracao());
        accept();
    });
    connect(botCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(botRestaura, &QPushButton::clicked, this, [this] { CarregaConfiguracao(); });
    CarregaConfiguracao();
}

// The type goes first, because MudaTipo refills the style list and returns it to the first entry;
// a style set earlier would be lost.
void frmConfGraf::CarregaConfiguracao() {
    m_carregando = true;
    const ConfiguracaoGrafico& c = m_grafico.Dados().config;
    // With several data sets, type 6 gives 6 - 1 - 3 = 2, the third entry offered. A type that is
    // not offered falls back to the first.
    cboTipoGraf->setCurrentIndex(std::max(0, c.tipo - 1 - m_deslocamento));
    // Called directly because setCurrentIndex emits nothing when the index stays the same, as when
    // restoring without a change of type.
    MudaTipo();
    cboEstilo->setCurrentIndex(std::clamp(c.estilo, 0, cboEstilo->count() - 1));
    opcGrade[std::clamp(c.grade, 0, 3)]->setChecked(true);
    chkConfGraf[0]->setChecked(c.bordas);
    chkConfGraf[1]->setChecked(c.pastel);
    chkConfGraf[2]->setChecked(c.legendaCores);
    chkConfGraf[3]->setChecked(c.monocromatico);
    chkConfGraf[4]->setChecked(c.rotulos);
    txtTitGraf->setText(c.titulo.left(80));
    txtTitFundo->setText(c.tituloX.left(80));
    txtTitEsq->setText(c.tituloY.left(80));
    cboDestaca->setCurrentIndex(-1);
    cboDestaca->setCurrentIndex(c.destaque);
    // Cleared before the call below, which would otherwise return at once; the whole load then
    // costs one redraw.
    m_carregando = false;
    AtualizaPrevia();
}

void frmConfGraf::MudaTipo() {
    const int t = cboTipoGraf->currentIndex() + m_deslocamento;
    // Here t counts from zero, so 0 and 1 are the two pies: they have slices to pull out but no
    // axes, hence no grid lines.
    cboDestaca->setEnabled(t < 2);
    for (QRadioButton* o : opcGrade)
        o->parentWidget()->setEnabled(t >= 2);
    // Refilling the list changes its index several times; blocking the signals leaves the single
    // redraw at the end.
    const QSignalBlocker b(cboEstilo);
    cboEstilo->clear();
    for (int s = 0; s < kEstilos[std::clamp(t, 0, 10)]; ++s)
        cboEstilo->addItem(QStringLiteral("Estilo %1").arg(s + 1));
    cboEstilo->setCurrentIndex(0);
    AtualizaPrevia();
}

ConfiguracaoGrafico frmConfGraf::Configuracao() const {
    // Starts from the graph's own settings, so a field that no control sets keeps its value.
    ConfiguracaoGrafico c = m_grafico.Dados().config;
    c.tipo = cboTipoGraf->currentIndex() + m_deslocamento + 1;
    // Styles count from zero: the item "Estilo 5" is style 4, the number the line width test below
    // compares.
    c.estilo = std::max(0, cboEstilo->currentIndex());
    for (int i = 0; i < 4; ++i)
        if (opcGrade[i]->isChecked())
            c.grade = i;
    c.bordas = chkConfGraf[0]->isChecked();
    // The tick may still be set on the disabled box, so monochrome is tested here as well.
    c.pastel = chkConfGraf[1]->isChecked() && !chkConfGraf[3]->isChecked();
    c.legendaCores = chkConfGraf[2]->isChecked() && !chkConfGraf[3]->isChecked();
    c.monocromatico = chkConfGraf[3]->isChecked();
    c.rotulos = chkConfGraf[4]->isChecked();
    c.titulo = txtTitGraf->text().left(80);
    c.tituloX = txtTitFundo->text().left(80);
    c.tituloY = txtTitEsq->text().left(80);
    c.destaque = cboDestaca->isEnabled() ? std::max(0, cboDestaca->currentIndex()) : 0;
    // Type 6 style 4 draws thin lines; every other choice thick ones.
    c.linhasGrossas = !(c.tipo == 6 && c.estilo == 4);
    return c;
}

void frmConfGraf::AtualizaPrevia() {
    if (m_carregando)
        return;
    // Sample values: "95-76-87-58-56-40-23-30-10".
    const QList<double> amostra = {95, 76, 87, 58, 56, 40, 23, 30, 10};
    DadosGrafico d;
    d.conjuntos = m_grafico.Dados().conjuntos > 1 ? 3 : 1;
    d.pontos = m_grafico.Dados().pontos > 1 ? 3 : 1;
    // Three sets of three points use all nine samples; one set of three points uses 95, 76 and 87.
    d.valores = amostra.mid(0, d.conjuntos * d.pontos);
    for (double v : d.valores) d.textos << LocaleGrafico().toString(v, 'f', 0);
    d.casas = 0;
    // The sample gets legends only when the graph has them: the letters A, B and C in place of the
    // real names.
    if (!m_grafico.Dados().legendas.isEmpty())
        for (int i = 0; i < std::max(d.conjuntos, d.pontos); ++i)
            d.legendas << QString(QChar(65 + i));
    d.rotulos = d.legendas;
    d.config = Configuracao();
    // QChartView::setChart gives the previous chart back to the caller, so it is deleted here,
    // after the view has let go of it.
    QChart* antigo = m_previa->chart();
    m_previa->setChart(MontaGrafico(d));
    delete antigo;
}

} // namespace zov::output
