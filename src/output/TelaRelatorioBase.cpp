/*
 * Builds the window where the clerk chooses where a report goes, which pages, how many copies, the
 * format and the filter, and then runs it to the preview, the printer, a file or a mail. The
 * constructor builds the widgets, Carrega fills them and opens the data, and botOk_Click checks
 * the choices and hands them to the run. The widgets are not read directly by the run:
 * AtualizaVariaveis(1) copies them into the vg fields, and HabilitaOpcoes, the checks and
 * ProssegueExecucao work from those fields, so the copy has to come first. The flag vgPriVez is
 * true while the window loads or a run is under way, and the widget handlers that change state do
 * nothing meanwhile. Filter and order are held by both the window and m_corpo, and DefineFiltro
 * keeps the two equal.
 */
#include "output/TelaRelatorioBase.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "core/base/Relogio.h"
#include "core/base/SqlTexto.h"
#include "core/dialogos/LogoLateral.h"
#include "core/auditoria/Auditoria.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "output/EstadoSaida.h"
#include "output/ListaPaginas.h"
#include "output/SelecaoImpressora.h"
#include "platform/ui/CursorEspera.h"
#include "shell/ferramentas/frmFiltra.h"
#include "shell/tela/ConfiguracaoTela.h"
#include "shell/tela/PosicaoTela.h"
#include "shell/tela/RespostaExecutar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>


namespace zov::output {

namespace {

// The widgets a grid's item holds, a row of boxes laid out together included.
void JuntaCampos(QLayoutItem* item, QList<QWidget*>& campos) {
    // An item is a widget, a nested layout or a spacer. Nested layouts are walked recursively and
    // a spacer adds nothing, so the list ends up holding widgets alone.
    if (QWidget* campo = item->widget())
        campos << campo;
    else if (QLayout* fila = item->layout())
        for (int i = 0; i < fila->count(); ++i)
            JuntaCampos(fila->itemAt(i), campos);
}
// The panel's row of the box that shows the user's filter ("Critério").
constexpr int kLinhaDoFiltro = 6;

// Loading, saving and placing the window must use the same pair, or the settings would be written
// in one place and looked for in another. It is built on each call, so it follows the current
// values of the two globals.
shell::LocalConfiguracao Local() {
    return {core::gArqIni, core::gEstacao};
}

// The folder of the default output file (the program folder is often not writable): the clerk's
// documents folder, else the home folder, and only when neither can be written the temporary folder
// every user of the machine shares, where a fixed name such as "Temp.docx" could be another user's.
QString PastaPadrao() {
    // writableLocation may answer an empty string and does not promise that the folder exists, so
    // the name, the folder and the right to write are each tested before a candidate is taken.
    for (const QString& pasta : {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()}) {
        if (!pasta.isEmpty() && QFileInfo(pasta).isDir() && QFileInfo(pasta).isWritable()) return pasta;
    }
    return QDir::tempPath();
}

} // namespace

// m_moldura is bound to the object m_corpo owns, so corpo must not be null, and m_corpo has to be
// declared before m_moldura in the class: members are initialised in declaration order, not in the
// order of this list.
TelaRelatorioBase::TelaRelatorioBase(long formId, int textoBase, const QString& titulo,
                                     std::unique_ptr<CorpoConsulta> corpo, QWidget* parent)
    : JanelaSaida(parent), m_textoBase(textoBase), m_titulo(titulo), m_corpo(std::move(corpo)), m_moldura(*m_corpo) {
    vgFormID = formId;
    vgTipo = shell::TipoTela::Relatorio;
    vgCaracteristica = shell::CaracteristicaTela::Outra;
    vgDbAtual = 0;
    // Stays true until Carrega has filled the widgets, so that setting them by code is not taken
    // for a choice of the clerk.
    vgPriVez = true;
    // The id is padded with zeros to five digits: 42 gives frmRel00042.
    setObjectName(QStringLiteral("frmRel%1").arg(formId, 5, 10, QChar(u'0')));
    // Both callbacks capture the window, not values: the log line goes to the database that
    // vgDbAtual names when the callback runs, even if it changed after construction.
    m_moldura.aviso = [this](const QString& texto) { mensagem(false, texto); };
    m_moldura.registraLog = [this](const QString& texto) { core::RegistraLog(vgDbAtual, texto); };
    MontaTela();
}

// A box that loses the focus while the window's children are deleted still announces it, after this
// part of the window is gone: nothing a child sends may reach the window from here on.
TelaRelatorioBase::~TelaRelatorioBase() {
    // findChildren goes down the whole tree. The lambdas connected with this window as their
    // context count as connections to it, so they are cut as well.
    for (QObject* filho : findChildren<QObject*>())
        filho->disconnect(this);
}

// The window's texts are numbered from m_textoBase: with a base of 7000, offset 5 reads resource
// 7005. A base of zero or less reads no resource, and an empty resource falls back to the default
// text, so a caption is not lost for want of a translation.
QString TelaRelatorioBase::TextoRecurso(int deslocamento, const QString& padrao) const {
    if (m_textoBase <= 0)
        return padrao;
    const QString t = core::LeRecurso(m_textoBase + deslocamento);
    return t.isEmpty() ? padrao : t;
}

void TelaRelatorioBase::MontaTela() {
    m_picLogotipo = new QLabel(this);
    m_picLogotipo->setObjectName(QStringLiteral("picLogotipo"));
    m_picLogotipo->setFixedWidth(28);
    Painel = new QWidget(this);
    Painel->setObjectName(QStringLiteral("Painel(0)"));

    // The index goes into both the array and the object name, as in Frame(2). EmCriterio finds the
    // criteria's frame by such a name, so the names are not mere decoration.
    const auto frame = [this](int i, int desl, const char* texto) {
        m_frames[i] = new QGroupBox(TextoRecurso(desl, QString::fromUtf8(texto)), Painel);
        m_frames[i]->setObjectName(QStringLiteral("Frame(%1)").arg(i));
        return m_frames[i];
    };
    // The parent matters: radio buttons exclude each other among siblings, so one group's choice
    // leaves the others alone. A change toggles two buttons, the old one off and the new one on;
    // reacting to the one switched on handles the change once.
    const auto opcao = [this](QGroupBox* pai, const char* nome, int i, int desl, const char* texto) {
        auto* r = new QRadioButton(TextoRecurso(desl, QString::fromUtf8(texto)), pai);
        r->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i));
        connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            if (ligado && !vgPriVez) {
                AtualizaVariaveis(1);
                HabilitaOpcoes();
            }
        });
        return r;
    };

    QGroupBox* f0 = frame(0, 5, "Destino do relatório");
    auto* g0 = new QGridLayout(f0);
    const char* destinos[] = {"Vídeo", "Impressora", "Arquivo", "Destinatário de Correio"};
    // The position in this array is the value stored in vgDestino and the index used with the
    // Destino constants, so the captions must keep that order. The grid is two by two: index 3
    // lands in row 1, column 1.
    for (int i = 0; i < 4; ++i) {
        opcFrame0Cp[i] = opcao(f0, "opcFrame0Cp", i, 6 + i, destinos[i]);
        g0->addWidget(opcFrame0Cp[i], i / 2, i % 2);
    }
    QGroupBox* f1 = frame(1, 10, "Intervalo de páginas");
    auto* g1 = new QHBoxLayout(f1);
    opcFrame1Cp[0] = opcao(f1, "opcFrame1Cp", 0, 11, "Todas");
    opcFrame1Cp[1] = opcao(f1, "opcFrame1Cp", 1, 12, "Páginas");
    txtPaginas = new QLineEdit(f1);
    txtPaginas->setObjectName(QStringLiteral("txtCp(0)"));
    txtPaginas->setToolTip(QStringLiteral("Exemplo: 1,3;5-7"));
    g1->addWidget(opcFrame1Cp[0]);
    g1->addWidget(opcFrame1Cp[1]);
    g1->addWidget(txtPaginas, 1);
    QGroupBox* f2 = frame(2, 13, "Número de cópias");
    auto* g2 = new QHBoxLayout(f2);
    txtCopias = new QSpinBox(f2);
    txtCopias->setObjectName(QStringLiteral("txtCp(1)"));
    // Zero can be entered here. ConfereDestino refuses it when the destination is the printer, and
    // eventFilter turns it into 1 when the box receives the focus.
    txtCopias->setRange(0, 9999);
    txtCopias->setValue(1);
    g2->addWidget(txtCopias);
    QGroupBox* f3 = frame(3, 14, "Tipo de impressão");
    auto* g3 = new QHBoxLayout(f3);
    opcFrame3Cp[0] = opcao(f3, "opcFrame3Cp", 0, 15, "Gráfico");
    opcFrame3Cp[1] = opcao(f3, "opcFrame3Cp", 1, 16, "Texto");
    g3->addWidget(opcFrame3Cp[0]);
    g3->addWidget(opcFrame3Cp[1]);

    // A negative offset takes the given text as it is, without looking for a resource. Index 3 is
    // not created here, because the object name Label(3) belongs to labImpressora.
    const auto rotulo = [this](int i, int desl, const char* texto) {
        m_rotulos[i] = new QLabel(desl < 0 ? QString::fromUtf8(texto) : TextoRecurso(desl, QString::fromUtf8(texto)), Painel);
        m_rotulos[i]->setObjectName(QStringLiteral("Label(%1)").arg(i));
        return m_rotulos[i];
    };
    rotulo(0, 17, "Formato arquivo de saída");
    rotulo(1, 18, "Arquivo de saída");
    rotulo(2, 19, "Impressora padrão");
    rotulo(4, 24, "Critério");
    txtFormato = new QComboBox(Painel);
    txtFormato->setObjectName(QStringLiteral("txtCp(2)"));
    txtFormato->addItems(FormatosExporta());
    // No format is chosen at the start: FocoFormato picks one when the box gets the focus, and
    // ConfereDestino refuses a mail while the index is still -1. The handler is connected further
    // down, so this change sets nothing off.
    txtFormato->setCurrentIndex(-1);
    txtArquivo = new QLineEdit(Painel);
    txtArquivo->setObjectName(QStringLiteral("txtCp(3)"));
    bottxtCampo3 = new QToolButton(Painel);
    bottxtCampo3->setObjectName(QStringLiteral("bottxtCampo3"));
    bottxtCampo3->setText(QStringLiteral("..."));
    labImpressora = new QLabel(Painel);
    labImpressora->setObjectName(QStringLiteral("Label(3)"));
    labImpressora->setFrameShape(QFrame::StyledPanel);
    txtCriterio = new QLineEdit(Painel);
    txtCriterio->setObjectName(QStringLiteral("txtCp(4)"));
    txtCriterio->setReadOnly(true);

    const auto botao = [this](const char* nome, const char* texto, int desl, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), Painel);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(TextoRecurso(desl, QString::fromUtf8(dica)));
        return b;
    };
    botConfImp = botao("botConfImp", "Impressora...", 20, "Configurar a impressora");
    botFiltra = botao("botFiltra", "Filtro...", 21, "Escolher o filtro e a ordem");
    botOk = botao("botOk", "OK", 22, "Emitir o relatório");
    botCancela = botao("botCancela", "Fechar", 23, "Fechar a janela");
    botOk->setDefault(true);

    auto* grade = new QGridLayout(Painel);
    grade->addWidget(f0, 0, 0, 1, 3);
    grade->addWidget(f1, 1, 0, 1, 3);
    grade->addWidget(f2, 2, 0);
    grade->addWidget(f3, 2, 1, 1, 2);
    grade->addWidget(m_rotulos[0], 3, 0);
    grade->addWidget(txtFormato, 3, 1, 1, 2);
    grade->addWidget(m_rotulos[1], 4, 0);
    grade->addWidget(txtArquivo, 4, 1);
    grade->addWidget(bottxtCampo3, 4, 2);
    grade->addWidget(m_rotulos[2], 5, 0);
    grade->addWidget(labImpressora, 5, 1);
    grade->addWidget(botConfImp, 5, 2);
    grade->addWidget(m_rotulos[4], kLinhaDoFiltro, 0);
    grade->addWidget(txtCriterio, kLinhaDoFiltro, 1, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(botFiltra);
    botoes->addStretch();
    botoes->addWidget(botOk);
    botoes->addWidget(botCancela);
    // Row 8 is left for the report's own criteria (AcrescentaCriterios).
    grade->addLayout(botoes, 9, 0, 1, 3);

    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_picLogotipo);
    l->addWidget(Painel, 1);

    connect(botOk, &QPushButton::clicked, this, [this] { botOk_Click(); });
    connect(botCancela, &QPushButton::clicked, this, [this] { FechaJanela(); });
    connect(botConfImp, &QPushButton::clicked, this, [this] {
        if (ConfiguraImpressora(this))
            labImpressora->setText(ImpressoraPadrao());
    });
    connect(botFiltra, &QPushButton::clicked, this, [this] {
        if (!vgPriVez)
            FiltraRelatorio();
    });
    connect(bottxtCampo3, &QToolButton::clicked, this, [this] {
        if (!vgPriVez)
            EscolheArquivoSaida();
    });
    // A new format also changes the file name: FocoArquivo gives the typed name the new extension,
    // or proposes a name when the box is empty and the report is not to be mailed.
    connect(txtFormato, &QComboBox::currentIndexChanged, this, [this] {
        if (vgPriVez)
            return;
        AtualizaVariaveis(1);
        FocoArquivo();
        HabilitaOpcoes();
    });
    connect(txtArquivo, &QLineEdit::editingFinished, this, [this] {
        if (!vgPriVez)
            AtualizaVariaveis(1);
    });
    connect(txtPaginas, &QLineEdit::editingFinished, this, [this] {
        if (!vgPriVez)
            AtualizaVariaveis(1);
    });
    // These three boxes react to receiving the focus, which has no signal of its own, so the
    // window watches their events in eventFilter.
    txtArquivo->installEventFilter(this);
    txtFormato->installEventFilter(this);
    txtCopias->installEventFilter(this);
}

// The cast relies on the grid MontaTela gave to Painel. Row 8 lies between the filter's row and
// the buttons in row 9, so the criteria appear above the buttons without moving anything.
void TelaRelatorioBase::AcrescentaCriterios(QWidget* criterios) {
    criterios->setParent(Painel);
    static_cast<QGridLayout*>(Painel->layout())->addWidget(criterios, 8, 0, 1, 3);
}

// Mounts the report's own criteria in one of three places: straight into the panel's grid on the
// filter's row, in a box above the buttons, or in a box below everything. The box is a titled
// frame or a plain widget without margins. The frame is returned so that the caller can add to it;
// the result is null when there is none.
QGroupBox* TelaRelatorioBase::DefineCriterios(DefinicaoCriterios definicao) {
    const bool naLinhaDoFiltro = definicao.posicao == PosicaoCriterios::NaLinhaDoFiltro;
    if (!definicao.filtroDoUsuario || naLinhaDoFiltro) {
        SemFiltro();
        // A window whose criteria stand for the filter numbers its texts without the filter
        // button: OK's and Fechar's tool tips right after the printer button's, then its captions.
        botOk->setToolTip(TextoRecurso(21, QStringLiteral("Emitir o relatório")));
        botCancela->setToolTip(TextoRecurso(22, QStringLiteral("Fechar a janela")));
    }
    if (!definicao.logotipo)
        EscondeLogotipo();
    auto* painel = static_cast<QGridLayout*>(Painel->layout());
    QGroupBox* quadro =
        naLinhaDoFiltro || !definicao.moldura ? nullptr : QuadroCriterios(Painel, definicao.titulo);
    QWidget* caixa = quadro;
    if (!naLinhaDoFiltro && !definicao.moldura) {
        caixa = new QWidget(Painel);
        new QGridLayout(caixa);
        caixa->layout()->setContentsMargins(0, 0, 0, 0);
    }
    QWidget& pai = caixa ? *caixa : *Painel;
    auto& grade = caixa ? *static_cast<QGridLayout*>(caixa->layout()) : *painel;
    // Taken before the criteria are mounted, so that the panel's new children can be told from the
    // old ones when the Tab order is set.
    const QList<QWidget*> antes = Painel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    int linha = caixa ? 0 : kLinhaDoFiltro;
    for (auto& criterio : definicao.criterios) {
        const int itensAntes = grade.count();
        // Monta returns the row where the next criterion starts, which lets one criterion take
        // several rows.
        linha = criterio->Monta(pai, grade, linha);
        // A grid appends its new items at the end. If it held 12 items and the criterion added 2,
        // items 12 and 13 are its own, and their widgets are what EmCriterio later recognises as
        // criteria.
        for (int i = itensAntes; i < grade.count(); ++i)
            JuntaCampos(grade.itemAt(i), criterio->campos);
        criterio->mudou = [this] {
            if (!vgPriVez)
                HabilitaOpcoes();
        };
    }
    m_criterios = std::move(definicao.criterios);
    if (naLinhaDoFiltro) {
        // Tab reaches the criteria where it reached the filter's box, not after the buttons.
        QWidget* anterior = txtCriterio;
        // Each new box that Tab can reach is chained after the previous one, starting from
        // txtCriterio. That box is hidden by now but still holds its place in the focus chain.
        for (QWidget* campo : Painel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!antes.contains(campo) && (campo->focusPolicy() & Qt::TabFocus)) {
                QWidget::setTabOrder(anterior, campo);
                anterior = campo;
            }
    } else if (definicao.posicao == PosicaoCriterios::AcimaDosBotoes) {
        AcrescentaCriterios(caixa);
    } else {
        // The buttons sit in row 9, so rowCount() is at least 10 and the box lands below them.
        painel->addWidget(caixa, painel->rowCount(), 0, 1, 3);
    }
    return quadro;
}

// The widgets are hidden, not deleted, because other methods go on reading and writing them. They
// are renamed so that txtCp(4) and Label(4) no longer find them and are free for the report's own
// criteria.
void TelaRelatorioBase::SemFiltro() {
    botFiltra->hide();
    txtCriterio->hide();
    txtCriterio->setObjectName(QStringLiteral("txtCriterio"));
    m_rotulos[4]->hide();
    m_rotulos[4]->setObjectName(QStringLiteral("LabelCriterio"));
}

// Turns the read-only filter box into one the clerk types in; AtualizaVariaveis(1) carries its
// text into vgCriterio. The flag keeps MostraFiltroNaCaixa from writing the filter over what was
// typed.
void TelaRelatorioBase::CriterioNaCaixa(const QString& rotulo) {
    m_criterioNaCaixa = true;
    botFiltra->hide();
    m_rotulos[4]->setText(rotulo);
    txtCriterio->setReadOnly(false);
    txtCriterio->clear();
}

// The filter written with the field titles is preferred when the report asks for it and there is
// one; otherwise the raw filter is shown.
void TelaRelatorioBase::MostraFiltroNaCaixa() {
    if (!m_criterioNaCaixa)
        txtCriterio->setText(FiltroComTitulo() && !vgUltimoFiltroComTit.isEmpty() ? vgUltimoFiltroComTit
                                                                                 : vgUltimoFiltro);
}

void TelaRelatorioBase::EscondeLogotipo() {
    m_picLogotipo->hide();
}

QString TelaRelatorioBase::ConfereCriterios() {
    return PrimeiraRecusa(&CriterioRelatorio::Confere);
}

// Runs one check, given as a pointer to member, over the criteria in their mounted order and stops
// at the first refusal, so the clerk gets one message at a time. An empty text means that none
// refused.
QString TelaRelatorioBase::PrimeiraRecusa(RecusaCriterio (CriterioRelatorio::*confere)() const) {
    for (const auto& criterio : m_criterios) {
        // A criterion without an emUso function counts as in use. One that says it is not in use
        // is skipped, so a value left in it cannot block the run.
        if (criterio->emUso && !criterio->emUso())
            continue;
        if (const RecusaCriterio recusa = (*criterio.*confere)())
            return recusa.Recusa();
    }
    return {};
}

// The criteria copy their values first and the window's own CopiaCriterios comes last, so it can
// build on them or replace them.
void TelaRelatorioBase::PassaCriterios() {
    for (const auto& criterio : m_criterios)
        criterio->Copia();
    CopiaCriterios();
}

void TelaRelatorioBase::Carrega() {
    platform::CursorEspera cursor;
    vgPriVez = true;
    setWindowTitle(TextoRecurso(0, m_titulo));
    const QString prefixo = core::LeRecurso(7505);
    vgFP->setWindowTitle((prefixo.isEmpty() ? QStringLiteral("Visualização - ") : prefixo) + windowTitle());
    // The preview's picture takes the size of the report's paper before anything is drawn on it.
    vgFP->picAux.DefinePapel(m_corpo->PapelRelatorio());
    vgVisivel = true;
    labImpressora->setText(ImpressoraPadrao());
    m_logo = std::make_unique<core::LogoLateral>();
    m_logo->Logotipo(QStringLiteral("VORTAN"));
    m_logo->PicLogo(m_picLogotipo);
    // The body needs its database number before AbreTabela is called below.
    m_corpo->vgDbAtual = vgDbAtual;
    vgSQL = m_corpo->TabelaPrincipal();
    // A failure to open is shown but does not stop the loading: the window still appears, and the
    // filter button is disabled further down if there is no recordset.
    try {
        if (core::gBD[size_t(vgDbAtual)])
            m_corpo->AbreTabela();
    } catch (const engine::DbError& e) {
        mensagem(true, QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao()));
    }
    shell::LeConfiguracaoTela(*this, Local());
    // A saved filter or order: the first run reads the query with it.
    m_corpo->DefineFiltro(vgUltimoFiltro, vgUltimaOrdem);
    m_corpo->vgMudouCriterio = !vgUltimoFiltro.isEmpty() || !vgUltimaOrdem.isEmpty();
    // Comes after the saved configuration is read, so destination, page range and print type start
    // on their first choice whatever was restored.
    Executar(4);
    AtualizaVariaveis(1);
    HabilitaOpcoes();
    MostraFiltroNaCaixa();
    txtCopias->setValue(1);
    botFiltra->setEnabled(m_corpo->Registros() != nullptr);
    vgSituacao = shell::SituacaoTela::Navegando;
    cursor.Desliga();
    // From here on the handlers react, including those set off by the option changes just below.
    vgPriVez = false;
    // When the entity's Trel field is 1, a report that uses it starts with the second print type,
    // and with the printer as destination if the station has one.
    if (UsaTrel() && CampoEntidade(QStringLiteral("Trel")).toInt() == 1) {
        // A station without printer keeps the preview: an OK then shows the report, not a refusal.
        MiraImpressora();
        opcFrame3Cp[1]->setChecked(true);
    }
    AtualizaVariaveis(1);
    HabilitaOpcoes();
}

// A widget of the criteria: in their frame, or one of theirs placed without a frame.
bool TelaRelatorioBase::EmCriterio(const QWidget* w) const {
    if (!w)
        return false;
    // When the criteria have a frame it decides alone, and the lists of loose widgets are not
    // consulted. The frame itself does not count as one of its own descendants.
    if (const auto* quadro = findChild<QGroupBox*>(QStringLiteral("Frame(4)")))
        return quadro->isAncestorOf(w);
    for (const auto& criterio : m_criterios)
        for (const QWidget* campo : criterio->campos)
            if (campo == w || campo->isAncestorOf(w))
                return true;
    return false;
}

void TelaRelatorioBase::FocaPrimeiroCriterio() {
    // The focus chain's order, the order Tab follows. A report without criteria starts on its first
    // option (the destination), so the arrows choose at once: the window itself takes no keys.
    QWidget* primeiro = nullptr;
    // The focus chain is a ring, so the walk ends when it comes back to the window.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // Passes over what Tab could not stop at, and over widgets outside this window.
        // isVisibleTo asks whether the widget would show once the window does, so the answer holds
        // even before the window is on the screen.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this) || !isAncestorOf(w)) continue;
        if (EmCriterio(w)) {
            w->setFocus();
            return;
        }
        if (!primeiro) primeiro = w;
    }
    if (primeiro) primeiro->setFocus(Qt::TabFocusReason);
}

void TelaRelatorioBase::MiraImpressora() {
    if (HaImpressoraNaEstacao())
        opcFrame0Cp[Destino::Impressora]->setChecked(true);
}

// The run uses the parsed list, not the text. An empty list is refused by ConfereDestino when a
// page range was asked for.
void TelaRelatorioBase::setVgIntervalPag(const QString& texto) {
    vgPaginas = LeListaPaginas(texto);
}

// Mode 0 writes the fields into the widgets, and other values read the widgets into the fields.
// Code that changes a widget and then needs the field has to call this with 1 in between.
void TelaRelatorioBase::AtualizaVariaveis(int modo) {
    if (modo == 0) {
        // The clamp keeps a value out of range from indexing past the buttons: a vgDestino of 7
        // checks button 3 and -1 checks button 0.
        opcFrame0Cp[std::clamp(vgDestino, 0, 3)]->setChecked(true);
        opcFrame1Cp[std::clamp(vgModoPaginas, 0, 1)]->setChecked(true);
        opcFrame3Cp[std::clamp(vgTipoImpressao, 0, 1)]->setChecked(true);
        txtCopias->setValue(vgCopias);
        txtFormato->setCurrentIndex(vgFormato);
        txtArquivo->setText(vgArqSaida);
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (opcFrame0Cp[i]->isChecked())
            vgDestino = i;
    vgModoPaginas = opcFrame1Cp[1]->isChecked() ? 1 : 0;
    vgTipoImpressao = opcFrame3Cp[1]->isChecked() ? 1 : 0;
    setVgIntervalPag(txtPaginas->text());
    vgCopias = txtCopias->value();
    vgFormato = txtFormato->currentIndex();
    // The field is worked out from the trimmed text and the format, so it may differ from what the
    // box shows.
    vgArqSaida = ArquivoDoFormato(txtArquivo->text().trimmed(), vgFormato);
    vgCriterio = txtCriterio->text();
}

// Decides from the vg fields and not from the widgets, so AtualizaVariaveis(1) has to run before
// it or the boxes would follow the previous choice.
void TelaRelatorioBase::HabilitaOpcoes() {
    const bool arquivo = vgDestino == Destino::Arquivo || vgDestino == Destino::Correio;
    txtPaginas->setEnabled(vgModoPaginas == 1);
    m_frames[2]->setEnabled(vgDestino == Destino::Impressora);
    // The print type matters for a file only in these four formats; ProssegueExecucao applies text
    // mode to the same ones, and the two lists must change together.
    const bool formatoDesenhado = vgFormato == Exporta::Html || vgFormato == Exporta::Jpeg ||
                                  vgFormato == Exporta::Gif || vgFormato == Exporta::Bmp;
    m_frames[3]->setEnabled(!arquivo || formatoDesenhado);
    for (QWidget* w : std::initializer_list<QWidget*>{txtFormato, txtArquivo, bottxtCampo3, m_rotulos[0], m_rotulos[1]})
        w->setEnabled(arquivo);
    // Mail can be chosen only when the program has installed the function that opens it.
    opcFrame0Cp[Destino::Correio]->setEnabled(static_cast<bool>(abreEmail));
}

// Replaces the extension, or adds one when there is none. With the extension docx, /tmp/a.b/rel
// becomes /tmp/a.b/rel.docx and rel.old becomes rel.docx: the dot is sought in the file name
// alone, so one in a folder's name is left untouched. A format without an extension, or an empty
// name, returns the text unchanged.
QString TelaRelatorioBase::SegueExtensao(const QString& arquivo, int formato) {
    const QString ext = ExtensaoExporta(formato);
    if (ext.isEmpty() || arquivo.isEmpty())
        return arquivo;
    const QFileInfo info(arquivo);
    const QString nome = info.fileName();
    const qsizetype ponto = nome.lastIndexOf(u'.');
    const QString pasta = arquivo.left(arquivo.size() - nome.size());
    return pasta + (ponto < 0 ? nome + u'.' + ext : nome.left(ponto + 1) + ext);
}

QString TelaRelatorioBase::NomeAnexo(const QString& arquivoSaida, int formato, const QString& titulo) {
    QString nome = QFileInfo(arquivoSaida.trimmed()).fileName();
    if (nome.isEmpty()) { // a name the recipient understands, that is one file name
        nome = titulo;
        // Separators in a title would turn the name into a path: "Rel. 01/02" becomes "Rel.
        // 01-02". Control characters are replaced the same way.
        for (QChar& c : nome)
            if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
                c = u'-';
        nome = nome.trimmed();
        // A leading dot would hide the file on Unix. A title made of dots alone ends up empty here
        // and gets the fixed name below.
        while (nome.startsWith(u'.'))
            nome.remove(0, 1);
    }
    if (nome.isEmpty())
        nome = QStringLiteral("Relatorio");
    // The reader's mail program opens the attachment by its extension: it must be the format's.
    // A title's own dots ("Rel. de Veículos") are kept: the extension is added after them.
    if (arquivoSaida.trimmed().isEmpty() && !ExtensaoExporta(formato).isEmpty())
        return nome + u'.' + ExtensaoExporta(formato);
    return SegueExtensao(nome, formato);
}

void TelaRelatorioBase::FocoFormato() {
    if (txtFormato->currentIndex() < 0) {
        // Blocks the index signal, since its handler would call FocoArquivo and propose a file
        // name when the clerk has merely entered the format box.
        const QSignalBlocker b(txtFormato);
        txtFormato->setCurrentIndex(Exporta::Html);
    }
    AtualizaVariaveis(1);
    HabilitaOpcoes();
}

void TelaRelatorioBase::FocoArquivo() {
    // With no format chosen the index is -1, and format 0 is used to form the name.
    const int formato = std::max(0, txtFormato->currentIndex());
    QString arquivo = txtArquivo->text().trimmed();
    // A mailed report is written to the e-mail's own temporary folder: no file of the user's is
    // proposed (a name typed here only names the attachment).
    if (!arquivo.isEmpty())
        arquivo = SegueExtensao(arquivo, formato);
    else if (!opcFrame0Cp[Destino::Correio]->isChecked())
        arquivo = QDir(PastaPadrao()).filePath(QStringLiteral("Temp.") + ExtensaoExporta(formato));
    txtArquivo->setText(arquivo);
    AtualizaVariaveis(1);
    HabilitaOpcoes();
}

void TelaRelatorioBase::EscolheArquivoSaida() {
    const QString nome = QFileDialog::getSaveFileName(this, core::LeRecurso(8650).isEmpty() ? QStringLiteral("Arquivo de saída") : core::LeRecurso(8650),
                                                      txtArquivo->text().isEmpty() ? PastaPadrao() : txtArquivo->text(),
                                                      QStringLiteral("Todos (*)"));
    // Cancelling the dialog returns an empty name, and the box keeps what it had.
    if (nome.isEmpty())
        return;
    txtArquivo->setText(nome);
    FocoArquivo();
}

// Returns the first refusal, or an empty text when the destination is complete. The offending box
// gets the focus before the return, because botOk_Click then selects the text of the box that
// holds it.
QString TelaRelatorioBase::ConfereDestino() {
    if (vgModoPaginas == 1 && vgPaginas.isEmpty()) {
        txtPaginas->setFocus();
        return QStringLiteral("Esta informação é necessária");
    }
    if (vgDestino == Destino::Impressora && vgCopias <= 0) {
        txtCopias->setFocus();
        return QStringLiteral("Número de cópias tem que ser maior que ZERO!");
    }
    if (vgDestino == Destino::Correio && vgFormato < 0) { // the format is what the mail needs
        txtFormato->setFocus();
        return QStringLiteral("Escolha o formato do arquivo a enviar.");
    }
    if (vgDestino == Destino::Arquivo && vgArqSaida.trimmed().isEmpty()) {
        txtArquivo->setFocus();
        return QStringLiteral("Nome do arquivo não pode ser vazio!");
    }
    return {};
}

// Takes an operation code: 0 checks everything before a run, 4 puts the options on their defaults,
// 5 shows the fields in the widgets. The result is a refusal to show, and an empty text means go
// ahead, which is also the answer to an unknown code.
QString TelaRelatorioBase::Executar(int vgOq) {
    switch (vgOq) {
    case 0:
        AtualizaVariaveis(1);
        if (QString recusa = ConfereCriterios(); !recusa.isEmpty())
            return recusa;
        if (QString recusa = ConfereDestino(); !recusa.isEmpty())
            return recusa;
        // Comes last, so these checks run only once the criteria and the destination have been
        // accepted.
        return PrimeiraRecusa(&CriterioRelatorio::ConfereDados);
    case 4: {
        // The previous value is put back rather than false: during Carrega the flag is already
        // true and has to stay so until the loading ends.
        const bool antes = vgPriVez;
        vgPriVez = true;
        opcFrame0Cp[0]->setChecked(true);
        opcFrame1Cp[0]->setChecked(true);
        opcFrame3Cp[0]->setChecked(true);
        vgPriVez = antes;
        AtualizaVariaveis(1);
        return {};
    }
    case 5:
        AtualizaVariaveis(0);
        HabilitaOpcoes();
        return {};
    default:
        return {};
    }
}

// Copies the window's choices into the body and the frame and then runs the pages on the given
// surface. The returned text is the error, and is empty when the run went well.
QString TelaRelatorioBase::ProssegueExecucao(SuperficiePagina& saida, int vgNumPg, int vgExporta,
                                             const QString& arquivo, bool email) {
    // One issue time a run: a page shown again or printed from the preview keeps the run's.
    if (m_moldura.NovaCorrida(saida, vgNumPg))
        m_corpo->vgDataEmissao = core::Agora();
    m_corpo->vgModo.tipoImpressao = vgTipoImpressao;
    m_corpo->vgModo.exporta = vgExporta;
    PassaCriterios();
    m_moldura.tituloJanela = windowTitle();
    const bool arquivoOuCorreio = vgExporta != Exporta::Nenhum;
    // Text mode is allowed when nothing is exported, for Html, and for the picture formats. The
    // range test relies on the picture formats being numbered in a row from Jpeg to Bmp; in
    // another format the choice of text is ignored.
    const bool tipoLivre = !arquivoOuCorreio || vgExporta == Exporta::Html ||
                           (vgExporta >= Exporta::Jpeg && vgExporta <= Exporta::Bmp);
    m_moldura.modoTexto = tipoLivre && vgTipoImpressao == 1;
    // Zero copies is refused for the printer only, so a run to another destination can arrive here
    // with 0 and is made once.
    m_moldura.copias = std::max(1, vgCopias);
    // An empty list stands for the whole report, so a list typed earlier has no effect once
    // "Todas" is chosen.
    m_moldura.vgPaginas = vgModoPaginas == 1 ? vgPaginas : QList<int>{};
    // The window is marked busy during the run and then returns to the state it had, whichever
    // that was.
    const int situacao = vgSituacao;
    vgSituacao = shell::SituacaoTela::Ocupada;
    const QString r = Executa(m_moldura, saida, vgNumPg, vgExporta, arquivo, email);
    vgSituacao = situacao;
    vgQueryAtual = m_corpo->vgQueryAtual;
    return r;
}

QString TelaRelatorioBase::ProssegueExecucao(SuperficiePagina& saida, int vgNumPg) {
    return ProssegueExecucao(saida, vgNumPg, Exporta::Nenhum, QString(), false);
}

// Writes the attachment into the folder it is given. NomeAnexo returns a bare file name without
// separators, so the file cannot land outside that folder.
QString TelaRelatorioBase::EnviaEMailRel(const QString& pasta) {
    const QString caminho = QDir(pasta).filePath(NomeAnexo(vgArqSaida, vgFormato, windowTitle()));
    return ProssegueExecucao(vgFP->picAux, Navega::RelatorioInteiro, vgFormato, caminho, true);
}

void TelaRelatorioBase::botOk_Click() {
    if (vgPriVez)
        return;
    // Locks the window for the whole run, so a second click on OK is ignored. The lock is not
    // released by itself: every return below sets the flag back to false, and a new one must do
    // the same, or the window would stop answering.
    vgPriVez = true;
    const QString msg = Executar(0);
    if (!msg.isEmpty()) {
        // A database error arrives encoded in the same text as a plain refusal. It is taken apart
        // here and shown as number and description.
        if (shell::RespostaExecutar::EhTextoErro(msg)) {
            const auto e = shell::RespostaExecutar::Interpreta(msg);
            mensagem(true, QStringLiteral("%1 - %2").arg(e.numero).arg(e.descricao));
        } else {
            mensagem(true, msg);
        }
        // The box the refusal names holds its text selected, so that what the clerk types next
        // replaces it (in a date's mask the caret would stand after the slashes, and take nothing).
        // The window's own focus child: the message box may still hold the activation.
        if (auto* caixa = qobject_cast<QLineEdit*>(focusWidget()); caixa && isAncestorOf(caixa))
            caixa->selectAll();
        vgPriVez = false;
        return;
    }
    m_moldura.preview = EstadoPreview{};
    QString resultado;
    QString onde; // where the output went, said at its end
    switch (vgDestino) {
    case Destino::Video:
        vgFP->cboEscala->setCurrentIndex(3);
        resultado = ProssegueExecucao(vgFP->picAux, Navega::RelatorioInteiro, Exporta::Nenhum, {}, false);
        break;
    case Destino::Impressora: {
        // Without a printer there is nothing to run: the clerk is told, the window is unlocked,
        // and the result messages at the end are skipped.
        auto impressora = NovaImpressora();
        if (!impressora) {
            AvisaSemImpressora();
            vgPriVez = false;
            return;
        }
        resultado = ProssegueExecucao(*impressora, Navega::RelatorioInteiro, Exporta::Nenhum, {}, false);
        // The text is built here because the printer object lives only inside this case.
        onde = TextoImpresso(*impressora);
        break;
    }
    case Destino::Arquivo:
        resultado = ProssegueExecucao(vgFP->picAux, Navega::RelatorioInteiro, vgFormato, vgArqSaida, false);
        if (!vgArqExportados.isEmpty())
            onde = TextoArquivos(vgArqExportados);
        break;
    case Destino::Correio:
        // The mail function receives this window and takes over from here, so this path returns
        // without the messages that close the other destinations.
        if (abreEmail) {
            EscondeParaEMail();
            abreEmail(*this);
        }
        vgNenhumaPagina = 2;
        vgPriVez = false;
        return;
    }
    // A failed run says why: the page routine's error is shown, never taken for "nothing to print".
    if (!resultado.isEmpty()) {
        mensagem(true, resultado);
    } else if (vgNenhumaPagina != 0) {
        mensagem(false, TextoSemDados());
    } else if (vgDestino == Destino::Video) {
        MostraPrevia();
    } else if (!onde.isEmpty()) {
        InformaSaida(onde);
    }
    vgPriVez = false;
}

void TelaRelatorioBase::FiltraRelatorio() {
    engine::Recordset* registros = m_corpo->Registros();
    if (!registros)
        return;
    // The filter dialog exchanges its values through these globals: the window's current ones go
    // in before it opens, and whatever the dialog leaves there is read back afterwards. If it
    // leaves them alone, the same filter is simply set again.
    shell::gUltimoFiltroTransf = vgUltimoFiltro;
    shell::gUltimoFiltroComTitTransf = vgUltimoFiltroComTit;
    shell::gUltimaOrdemTransf = vgUltimaOrdem;
    shell::gUltimaOrdemComTitTransf = vgUltimaOrdemComTit;
    {
        // The block destroys the dialog, which was given the body's recordset, before DefineFiltro
        // passes the body a new filter.
        shell::frmFiltra dialogo(this);
        dialogo.IniciaTabDoFiltro(vgSQL, *registros);
        dialogo.exec();
    }
    DefineFiltro(shell::gUltimoFiltroTransf, shell::gUltimaOrdemTransf, shell::gUltimoFiltroComTitTransf,
                 shell::gUltimaOrdemComTitTransf);
}

void TelaRelatorioBase::DefineFiltro(const QString& filtro, const QString& ordem, const QString& filtroComTit,
                                     const QString& ordemComTit) {
    m_corpo->DefineFiltro(filtro, ordem);
    // Filter and order are taken back from the body, not from the parameters, so the window shows
    // and saves exactly what the query will use. The titled versions are for display and are
    // merely trimmed here.
    vgUltimoFiltro = m_corpo->vgUltimoFiltro;
    vgUltimaOrdem = m_corpo->vgUltimaOrdem;
    vgUltimoFiltroComTit = filtroComTit.trimmed();
    vgUltimaOrdemComTit = ordemComTit.trimmed();
    MostraFiltroNaCaixa();
}

bool TelaRelatorioBase::eventFilter(QObject* objeto, QEvent* evento) {
    // Focus that moves while the window loads or a run is under way must not change names or
    // formats, hence the flag.
    if (evento->type() == QEvent::FocusIn && !vgPriVez) {
        if (objeto == txtFormato)
            FocoFormato();
        else if (objeto == txtArquivo)
            FocoArquivo();
        else if (objeto == txtCopias && txtCopias->value() == 0)
            txtCopias->setValue(1);
    }
    return QWidget::eventFilter(objeto, evento);
}

void TelaRelatorioBase::AoFechar() {
    shell::SalvaConfiguracaoTela(*this, Local());
}

void TelaRelatorioBase::showEvent(QShowEvent* evento) {
    JanelaSaida::showEvent(evento);
    // A window hidden and shown again stays where the clerk left it; placing it and choosing its
    // first focus happen on the first show only.
    if (m_posta)
        return;
    m_posta = true;
    PoeNaArea();
    // Once the opener has given the window the focus, the clerk types into its first criterion;
    // a posting window that opened it on OK keeps OK, a box focused meanwhile (an opener's choice, a
    // refusal) keeps the focus.
    QTimer::singleShot(0, this, [this, aoMostrar = QPointer<QWidget>(focusWidget())] {
        QWidget* foco = focusWidget();
        // The focus moves on only if it is nowhere, on the window itself, or still on the widget
        // that had it at show time, provided that this is neither OK nor a criterion.
        if (foco == botOk || EmCriterio(foco) || (foco && foco != this && foco != aoMostrar))
            return;
        FocaPrimeiroCriterio();
    });
}

void TelaRelatorioBase::PoeNaArea() {
    if (!shell::LePosicaoSalva(*this, Local()))
        shell::CentralizaForm(*this);
    // Done for a saved position too, since it may come from a larger screen or one no longer
    // connected.
    shell::CabeNaAreaDisponivel(shell::MolduraDe(this));
}

void TelaRelatorioBase::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // The logo is created in Carrega, and a resize may come before that.
    if (m_logo)
        m_logo->Draw();
}

} // namespace zov::output
