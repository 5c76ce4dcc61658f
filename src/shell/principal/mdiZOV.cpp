#include "shell/principal/mdiZOV.h"

#include "core/direitos/MenusLogin.h"
#include "core/ui/FiguraRecurso.h"

#include "core/base/Ini.h"
#include "core/base/Numeros.h"
#include "core/base/Recursos.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/cTooltips.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "platform/ui/IconeDoPrograma.h"
#include "platform/ui/LinhaEstado.h"
#include "shell/principal/LinhaUsuario.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/campos/ContextoCampos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/Recusas.h"
#include "shell/janelas/AbridorRelatorios.h"
#include "shell/principal/AbridorJanelas.h"
#include "shell/principal/AreaCliente.h"
#include "shell/principal/RecusaNasTelas.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/PosicaoTela.h"
#include "shell/tela/TelaRegistros.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zov::shell {

FormataCampos* gComboIndices = nullptr;
QWidget* gCtPainelUsuario = nullptr;
LinhaUsuario* gCtLabUsuario = nullptr;

namespace {

constexpr QChar kEspacoDuro(0x00A0);
constexpr int kMargemAreaTrabalho = 40; // pixels left free right of and below the window at load
constexpr int kMargemTelaTwips = 720;   // without a work area: the screen less this, each way
constexpr double kRefreshPadrao = 25;   // seconds
constexpr int kEsperaFechoMs = 2000;    // the longest the exit waits for a window to end its close
constexpr int kRefreshMaximo = 86400;   // seconds; keeps the interval within an int of milliseconds
constexpr int kTextoNomeAplicacao = 1020;
// The service-order report is offered to one municipality only.
constexpr const char* kMenuOrdemServico = "Menu_364(2)";
constexpr const char* kMunicipioOrdemServico = "043";
// The database-wide commands, items and buttons alike: one state for all (EstadoBotoes::ComandosDoBanco).
constexpr std::initializer_list<const char*> kComandosDoBanco = {
    "Menu_Frmcompa", "Menu_Frm00369", "Menu_Frm00371", "Menu_Frm00374", "Botao(1)", "Botao(2)"};

// Size of the order selector in pixels: the background label, the box inside it and the list button.
// The width is the least one: the box grows to show its fixed items whole.
constexpr int kLarguraSeletor = 150;
constexpr int kAlturaSeletor = 24;
constexpr int kLarguraBotaoLista = 18;
constexpr int kFolgaTextoSeletor = 12; // pixels: the box's frame and text margins, both sides
// The selector's fixed items: no order, and the window's own order before one is built.
constexpr int kTextoSemOrdem = 140;
constexpr int kTextoSemOrdemPropria = 143;

QString Texto(int numero) {
    return numero > 0 ? core::TextoRecurso(numero) : QString();
}

void Chama(const std::function<void()>& f) {
    if (f) f();
}

bool EhBotaoNumerado(const QString& nome) {
    return nome.startsWith(QLatin1String("Botao("));
}

// Number of the window state as the settings keep it: 0 normal, 1 minimised, 2 maximised.
int NumeroEstado(const QWidget& janela) {
    if (janela.isMinimized()) return 1;
    if (janela.isMaximized()) return 2;
    return 0;
}

// What the field controllers read of the main window: its active window, the window of a field
// and the Save button. Installed by the main window for its life.
class ContextoPrincipal : public QObject, public ContextoCampos {
public:
    explicit ContextoPrincipal(mdiZOV* principal) : QObject(principal), m_principal(principal) {
        ContextoCampos::DefineAtual(this);
    }
    ~ContextoPrincipal() override {
        if (ContextoCampos::Atual() == this) ContextoCampos::DefineAtual(nullptr);
    }

    std::optional<Janela> JanelaAtiva() const override { return Estado(m_principal->TelaAtiva()); }

    std::optional<Janela> JanelaDoCampo(const QWidget* campo) const override {
        for (const QWidget* w = campo; w; w = w->parentWidget()) {
            if (const auto* tela = dynamic_cast<const Tela*>(w)) return Estado(tela);
        }
        return std::nullopt;
    }

    bool SalvarDisponivel() const override {
        const QWidget* barra = m_principal->findChild<QWidget*>(QStringLiteral("panTools"));
        const QWidget* salva = m_principal->Botao(QStringLiteral("botSalva"));
        return barra && barra->isVisible() && salva && salva->isEnabled();
    }

private:
    static std::optional<Janela> Estado(const Tela* tela) {
        if (!tela) return std::nullopt;
        Janela estado{tela->vgCaracteristica, tela->vgSituacao, tela->vgTipo, false, -1};
        if (const auto* registros = dynamic_cast<const TelaRegistros*>(tela)) {
            estado.vgTemAlteracao = registros->vgTemAlteracao;
            estado.vgUltimoTabIndex = registros->vgUltimoTabIndex;
        }
        return estado;
    }

    mdiZOV* m_principal;
};

} // namespace

mdiZOV::mdiZOV(ServicosPrincipal servicos, QWidget* parent)
    : QMainWindow(parent), m_servicos(std::move(servicos)),
      m_botoes(std::make_unique<ControleBotoes>(*this)), m_registro(m_servicos.janelas) {
    setObjectName(QStringLiteral("mdiZOV"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timRefresh"));
    connect(m_timer, &QTimer::timeout, this, &mdiZOV::AoTimer);
    m_area = new AreaCliente(this);
    m_area->local = [this] { return Local(); };
    m_abridor = std::make_unique<AbridorJanelas>(this, m_area, m_registro.Fabricas(), m_servicos.previewDe);
    MontaComandos();
    MontaMenus();
    if (core::gSincronizandoMenus) return;
    // A posting window's print button opens its report's own window, pre-filled.
    m_relatorios = std::make_unique<AbridorRelatorios>(
        m_registro, [this](const QString& classe) { return m_abridor->Abre(classe, AcaoMenu::Entrada); });
    AbridorRelatorios::DefineAtual(m_relatorios.get());

    vgCaracteristica = CaracteristicaTela::Outra;
    vgTipo = TipoTela::Principal;
    vgFormID = NumeroTela::mdiZOV;
    vgSituacao = SituacaoTela::Navegando;
    // The main window, the windows of its work area and every dialog opened over them show the
    // program's icon.
    platform::InstalaIconeDoPrograma();

    MontaBarra();
    MontaSeletorOrdem();
    MontaPainelUsuario();
    MontaLayout();
    AplicaFigurasETextos();
    LeTempoRefresh();
    const QString estadoSalvo = core::LeIni(QStringLiteral("Opcoes"), QStringLiteral("WindowState"), core::gArqIni);
    if (estadoSalvo == QLatin1String("2")) setWindowState(Qt::WindowMaximized);
    DefineSessao();
    DimensionaJanela();
    const QString nome = core::gNomeAplicacao.isEmpty() ? Texto(kTextoNomeAplicacao) : core::gNomeAplicacao;
    setWindowTitle(nome + kEspacoDuro);
    m_area->Figura(Figura(kFiguraAreaCliente));
    CentralizaForm(*this);
    LeConfiguracaoTela(*this, Local());
    Marca(QStringLiteral("Menu_Ajuda"), core::gAjudaAtiva != 0);
    core::gPrimeiraVez = true;
    LigaControleBotoes();
    new ContextoPrincipal(this);
    qApp->installEventFilter(this);
    qApp->installEventFilter(new platform::CaretNoInicio(this));
    // The windows left open when the databases could not be opened again refuse as the menus do.
    if (m_servicos.bancoFechado)
        qApp->installEventFilter(
            new RecusaNasTelas(*m_area, m_servicos.bancoFechado, [this](const QString& motivo) { MostraRecusa(motivo); },
                               findChild<QWidget*>(QStringLiteral("SeletorOrdem"))));
    // A window the user left in its normal state opens in the size it had then; otherwise it
    // opens maximised.
    const bool normalSalva = estadoSalvo == QLatin1String("0") &&
                             !core::LeIni(SecaoTela(*this, Local()), QStringLiteral("Width"), core::gArqIni).isEmpty();
    if (!normalSalva) setWindowState(windowState() | Qt::WindowMaximized);
}

mdiZOV::~mdiZOV() {
    if (m_relatorios && AbridorRelatorios::Atual() == m_relatorios.get()) AbridorRelatorios::DefineAtual(nullptr);
    if (gComboIndices == m_seletor.get()) gComboIndices = nullptr;
    if (gCtPainelUsuario == m_painelUsuario) gCtPainelUsuario = nullptr;
    if (gCtLabUsuario == m_labUsuario) gCtLabUsuario = nullptr;
    m_botoes->aplica = nullptr;
    m_botoes->telaAtiva = nullptr;
    m_botoes->aplicaReparo = nullptr;
    m_botoes->aplicaTrava = nullptr;
    platform::LinhaEstado::Define(nullptr);
    // The fields must stop reading this window before its children go.
    for (QObject* filho : children()) {
        if (auto* contexto = dynamic_cast<ContextoPrincipal*>(filho)) {
            delete contexto;
            break;
        }
    }
}

// --- Building ---------------------------------------------------------------------------------

void mdiZOV::MontaComandos() {
    auto naAtiva = [this](const std::function<void(Tela&)>& f) {
        return [this, f] {
            if (Tela* t = TelaAtiva(); t && f) f(*t);
        };
    };
    m_comandos = {
        {QStringLiteral("SalvaDados"), [this] { Chama(m_servicos.salvaDados); }},
        {QStringLiteral("CancelaAlteracoes"),
         [this] { Chama(m_servicos.cancelaPedido ? m_servicos.cancelaPedido : m_servicos.cancelaAlteracoes); }},
        {QStringLiteral("IncluiRegistro"), [this] { Chama(m_servicos.incluiRegistro); }},
        {QStringLiteral("ExcluiRegistro"), [this] { Chama(m_servicos.excluiRegistro); }},
        {QStringLiteral("ApagaColunas"), [this] { Chama(m_servicos.apagaColunas); }},
        {QStringLiteral("RemontaGrade"), [this] { Chama(m_servicos.remontaGrade); }},
        {QStringLiteral("FiltraRegistros"), [this] { FiltraRegistros(false); }},
        {QStringLiteral("TotalizaTela"), naAtiva([this](Tela& t) {
             if (m_servicos.totalizaTela) m_servicos.totalizaTela(t);
         })},
        {QStringLiteral("GraficoTela"), naAtiva([this](Tela& t) {
             if (m_servicos.graficoTela) m_servicos.graficoTela(t);
         })},
        {QStringLiteral("ImprimeForm"), [this] { Chama(m_servicos.imprimeForm); }},
        {QStringLiteral("CorrigeOrtografia"), [this] { Chama(m_servicos.corrigeOrtografia); }},
        {QStringLiteral("ReparaBD"), [this] { Chama(m_servicos.reparaBD); }},
        {QStringLiteral("ConfiguraImpressora"), [this] { Chama(m_servicos.configuraImpressora); }},
        {QStringLiteral("AtualizaVersao"), [this] { Chama(m_servicos.atualizaVersao); }},
        // Leaving as closing the window does: pending changes asked first, then the unload with
        // the exit with backup.
        {QStringLiteral("Sair"), [this] { close(); }},
        {QStringLiteral("LiberaAlteracao"), [this] { m_botoes->LiberaAlteracao(); }},
        {QStringLiteral("LigaDesligaRepeticao"), naAtiva([](Tela& t) { t.LigaDesligaRepeticao(); })},
        {QStringLiteral("RepeticaoBotao"), naAtiva([this](Tela& t) {
             if (!vgPriVez) t.LigaDesligaRepeticao();
         })},
        {QStringLiteral("BarraFerramentas"), [this] { TrocaBarraFerramentas(); }},
        {QStringLiteral("AjudaAtiva"), [this] { TrocaAjudaAtiva(); }},
        {QStringLiteral("AlternaGrade"), [this] { AlternaVisao(false); }},
        {QStringLiteral("AlternaGradeBotao"), [this] { AlternaVisao(true); }},
    };
    for (int codigo = 0; codigo <= 3; ++codigo) {
        m_comandos.insert(QStringLiteral("Navega%1").arg(codigo), naAtiva([this, codigo](Tela& t) {
                              if (m_servicos.navega) m_servicos.navega(t, codigo);
                          }));
    }
}

void mdiZOV::FiltraRegistros(bool abreNaOrdem) {
    if (m_servicos.filtraRegistros) m_servicos.filtraRegistros(abreNaOrdem);
}

bool mdiZOV::Disponivel(AcaoMenu acao, const char* alvo) const {
    switch (acao) {
    case AcaoMenu::Entrada:
    case AcaoMenu::Modal:
    case AcaoMenu::Relatorio:
    case AcaoMenu::NaoModal:
        return m_abridor->Existe(QString::fromUtf8(alvo));
    case AcaoMenu::Programa: {
        const QString programa = QString::fromUtf8(alvo);
        return m_servicos.programas.contains(programa) || QFileInfo(CaminhoPrograma(programa)).isExecutable();
    }
    case AcaoMenu::Comando: {
        // The tools the program may lack: their items stay disabled until the service exists.
        const QHash<QString, bool> ferramentas = {
            {QStringLiteral("CorrigeOrtografia"), static_cast<bool>(m_servicos.corrigeOrtografia)},
            {QStringLiteral("AtualizaVersao"), static_cast<bool>(m_servicos.atualizaVersao)},
            {QStringLiteral("ReparaBD"), static_cast<bool>(m_servicos.reparaBD)},
            {QStringLiteral("ImprimeForm"), static_cast<bool>(m_servicos.imprimeForm)},
        };
        return ferramentas.value(QString::fromUtf8(alvo), true);
    }
    default:
        return true;
    }
}

void mdiZOV::MontaMenus() {
    QHash<QString, QMenu*> menus;
    for (const ItemMenu& item : TabelaMenuPrincipal()) {
        const QString nome = QString::fromUtf8(item.nome);
        const QString titulo = QString::fromUtf8(item.titulo);
        QMenu* pai = item.pai ? menus.value(QString::fromUtf8(item.pai)) : nullptr;
        QAction* acao = nullptr;
        if (item.acao == AcaoMenu::Submenu) {
            auto* menu = new QMenu(titulo, pai ? static_cast<QWidget*>(pai) : this);
            menu->setObjectName(nome);
            if (pai) {
                pai->addMenu(menu);
            } else if (nome == QLatin1String(kMenuGrade)) {
                m_menuGrade = menu;
            } else {
                menuBar()->addMenu(menu);
            }
            menus.insert(nome, menu);
            acao = menu->menuAction();
        } else if (item.acao == AcaoMenu::Separador) {
            acao = pai->addSeparator();
        } else {
            acao = pai->addAction(titulo);
            if (item.atalho) {
                const QKeySequence atalho(QString::fromLatin1(item.atalho));
                acao->setShortcut(atalho);
                m_atalhos.insert(atalho[0].toCombined());
            }
            const AcaoMenu tipo = item.acao;
            const QString alvo = QString::fromUtf8(item.alvo);
            connect(acao, &QAction::triggered, this, [this, tipo, alvo] { Executa(tipo, alvo); });
        }
        acao->setObjectName(nome);
        const QString tag = TagMenu(item);
        if (!tag.isEmpty()) acao->setProperty("Tag", tag);
        const bool disponivel = Disponivel(item.acao, item.alvo);
        m_disponivel.insert(nome, disponivel);
        if (!disponivel) acao->setEnabled(false);
        m_itens.append(acao);
        m_porNome.insert(nome, acao);
    }
    for (const char* marcavel : {"Menu_Barra", "Menu_Ajuda", "Menu_Browse", "Menu_Repeticao"})
        m_porNome.value(QLatin1String(marcavel))->setCheckable(true);
}

void mdiZOV::MontaBarra() {
    m_panTools = new platform::TarvoPainel(this);
    m_panTools->setObjectName(QStringLiteral("panTools"));
    // A bar wider than the window is cut at the right edge instead of widening the window, so the
    // window keeps the size the user gave it.
    m_panTools->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The buttons keep their own size; the panel shows as many as fit.
    m_filaBotoes = new QWidget(m_panTools);
    m_filaBotoes->setObjectName(QStringLiteral("filaBotoes"));
    auto* linha = new QHBoxLayout(m_filaBotoes);
    linha->setContentsMargins(2, 2, 2, 2);
    linha->setSpacing(1);
    for (const BotaoBarra& botao : TabelaBotoesPrincipal()) {
        const QString nome = QString::fromLatin1(botao.nome);
        if (nome == QLatin1String("Botao(0)")) linha->addSpacing(8);
        auto* b = new platform::TarvoBotao(m_filaBotoes);
        b->setObjectName(nome);
        b->setFocusPolicy(Qt::NoFocus);
        b->LegendaAbaixo(true);
        const bool disponivel = Disponivel(botao.acao, botao.alvo);
        m_disponivel.insert(nome, disponivel);
        b->setEnabled(disponivel);
        const BotaoBarra* linhaTabela = &botao;
        connect(b, &platform::TarvoBotao::Click, this, [this, linhaTabela] { ClicaBotao(*linhaTabela); });
        linha->addWidget(b);
        m_botoesBarra.insert(nome, b);
    }
    m_botoesBarra.value(QStringLiteral("botRepeticao"))->setCheckable(true);
    m_botoesBarra.value(QStringLiteral("botBrowse"))->setCheckable(true);
    m_botoesBarra.value(QStringLiteral("Botao(4)"))->setCheckable(true);
    connect(m_botoesBarra.value(QStringLiteral("botCancela")), &QPushButton::pressed, this,
            [this] { Chama(m_servicos.marcaCancelaLinha); });
    // The database-wide buttons are enabled by the tool-bar refresh; until then they rest.
    for (int i = 1; i <= 4; ++i)
        m_botoesBarra.value(QStringLiteral("Botao(%1)").arg(i))->setEnabled(false);
}

void mdiZOV::MontaSeletorOrdem() {
    auto* caixa = new QWidget(m_filaBotoes);
    caixa->setObjectName(QStringLiteral("SeletorOrdem"));
    m_labFdoSeletor = new QLabel(caixa);
    m_labFdoSeletor->setObjectName(QStringLiteral("labFdo0"));
    m_txtSeletor = new QLineEdit(caixa);
    m_txtSeletor->setObjectName(QStringLiteral("txtCp(0)"));
    int larguraTexto = 0;
    for (const QString& item : {core::TextoRecursoOu(kTextoSemOrdem, QStringLiteral("(Sem ordem)")),
                                core::TextoRecursoOu(kTextoSemOrdemPropria, QStringLiteral("(Ordem personalizada...)"))})
        larguraTexto = std::max(larguraTexto, m_txtSeletor->fontMetrics().horizontalAdvance(item));
    const int largura = std::max(kLarguraSeletor, larguraTexto + kFolgaTextoSeletor + kLarguraBotaoLista + 3);
    caixa->setFixedSize(largura, kAlturaSeletor);
    m_labFdoSeletor->setGeometry(0, 0, largura, kAlturaSeletor);
    // The backdrop drawn under the box and its button: clicks go to them.
    m_labFdoSeletor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_txtSeletor->setGeometry(1, 1, largura - kLarguraBotaoLista - 2, kAlturaSeletor - 2);
    // An index name longer than the box is read whole in its tip.
    connect(m_txtSeletor, &QLineEdit::textChanged, m_txtSeletor, &QWidget::setToolTip);
    m_botSeletor = new QToolButton(caixa);
    m_botSeletor->setObjectName(QStringLiteral("bottxtCampo0"));
    m_botSeletor->setGeometry(largura - kLarguraBotaoLista - 1, 1, kLarguraBotaoLista, kAlturaSeletor - 2);
    const QPixmap lista = Figura(kFiguraBotaoLista);
    if (lista.isNull()) {
        m_botSeletor->setArrowType(Qt::DownArrow);
    } else {
        m_botSeletor->setIcon(QIcon(lista));
    }
    m_seletor = std::make_unique<FormataCampos>();
    m_seletor->CtPri(m_txtSeletor);
    m_seletor->CtFdo(m_labFdoSeletor);
    m_seletor->CtBot(m_botSeletor);
    m_seletor->DataType(0);
    m_seletor->Mask(QString());
    m_txtSeletor->setEnabled(false);
    m_botSeletor->setEnabled(false);
    // After the navigation buttons, before Botao(0).
    auto* linha = static_cast<QHBoxLayout*>(m_filaBotoes->layout());
    linha->insertWidget(linha->indexOf(m_botoesBarra.value(QStringLiteral("botUltimo"))) + 1, caixa);
}

void mdiZOV::MontaPainelUsuario() {
    m_painelUsuario = new platform::TarvoPainel(this);
    m_painelUsuario->setObjectName(QStringLiteral("Painel(0)"));
    m_painelUsuario->setFrameShape(QFrame::StyledPanel);
    auto* linha = new QHBoxLayout(m_painelUsuario);
    linha->setContentsMargins(6, 2, 6, 2);
    m_labUsuario = new LinhaUsuario(m_painelUsuario);
    m_labUsuario->setObjectName(QStringLiteral("Label(0)"));
    // A long status text gives up the middle of its folder (LinhaUsuario): it never sets the
    // window's least width.
    m_labUsuario->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    linha->addWidget(m_labUsuario, 1);
    // The state of the edit lock and why a key was refused, beside the user's line.
    m_labEstado = new QLabel(m_painelUsuario);
    m_labEstado->setObjectName(QStringLiteral("labEstado"));
    m_labEstado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labEstado->hide();
    linha->addWidget(m_labEstado);
    platform::LinhaEstado::Define([principal = QPointer<mdiZOV>(this)](const QString& texto) {
        if (!principal || !principal->m_labEstado) return;
        principal->m_labEstado->setText(texto);
        principal->AjustaEstado();
    });
}

// The message of the status line has the room first: the user's line gives way (it elides itself,
// whole in its tool tip) down to a quarter of the line, and a message longer than the rest wraps
// onto more lines, the line growing with them. A refusal is so read whole at any window width.
void mdiZOV::AjustaEstado() {
    if (!m_labEstado || !m_painelUsuario) return;
    const QString texto = m_labEstado->text();
    m_labEstado->setVisible(!texto.isEmpty());
    if (texto.isEmpty()) return;
    const QLayout* linha = m_painelUsuario->layout();
    const QMargins margens = linha->contentsMargins();
    const int largura = m_painelUsuario->contentsRect().width() - margens.left() - margens.right() - linha->spacing();
    const int precisa = m_labEstado->fontMetrics().horizontalAdvance(texto) + 2 * m_labEstado->margin() + 2;
    const int cabe = std::max(0, largura - largura / 4);
    // Wrapped only when it must: a line that fits keeps the status line one line high.
    m_labEstado->setWordWrap(precisa > cabe);
    m_labEstado->setFixedWidth(std::min(precisa, cabe));
}

void mdiZOV::MontaLayout() {
    auto* centro = new QWidget(this);
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(m_panTools);
    coluna->addWidget(m_area, 1);
    // The status line along the bottom edge.
    coluna->addWidget(m_painelUsuario);
    setCentralWidget(centro);
}

// Pictures first, then the tips and captions, each in the order of the button table; the user
// panel's picture and caption come between Botao(2) and Botao(3).
void mdiZOV::AplicaFigurasETextos() {
    m_panTools->Picture(Figura(kFiguraBarra));
    for (const BotaoBarra& botao : TabelaBotoesPrincipal()) {
        platform::TarvoBotao* b = m_botoesBarra.value(QString::fromLatin1(botao.nome));
        if (botao.figura) b->Picture(Figura(botao.figura));
        if (botao.figura2) b->Picture2(Figura(botao.figura2));
        if (QLatin1String(botao.nome) == QLatin1String("Botao(2)"))
            m_painelUsuario->Picture(Figura(kFiguraPainelUsuario));
    }
    vgTooltips = std::make_unique<core::cTooltips>();
    vgTooltips->Create();
    for (const BotaoBarra& botao : TabelaBotoesPrincipal()) {
        platform::TarvoBotao* b = m_botoesBarra.value(QString::fromLatin1(botao.nome));
        const QString dica = Texto(botao.dica);
        if (botao.dica) vgTooltips->AddTool(b, 0, dica);
        QString titulo = Texto(botao.titulo);
        // Without its picture a button shows a text, so that it can still be told apart.
        if (titulo.isEmpty() && b->Picture().isNull()) titulo = dica.section(QLatin1Char('|'), 0, 0);
        b->setText(titulo);
        if (QLatin1String(botao.nome) == QLatin1String("Botao(2)"))
            m_labUsuario->Mostra(Texto(kTextoPainelUsuario));
    }
    AjustaLegendas();
}

// Captions under the pictures while the whole row fits the window; pictures alone when it does not
// (each button keeps its tip), so that no button falls off the edge of a narrow screen.
void mdiZOV::AjustaLegendas() {
    if (!m_filaBotoes) return;
    auto mostra = [this](bool visivel) {
        for (platform::TarvoBotao* b : std::as_const(m_botoesBarra))
            b->LegendaVisivel(visivel);
    };
    mostra(true);
    const bool cabem = m_filaBotoes->sizeHint().width() <= width();
    if (!cabem) mostra(false);
    m_filaBotoes->adjustSize();
    m_panTools->setFixedHeight(m_filaBotoes->height());
}

void mdiZOV::LeTempoRefresh() {
    const QString chave = QStringLiteral("Tempo refresh");
    double segundos = core::NumeroInicial(core::LeIni(QStringLiteral("Opcoes"), chave, core::gArqIni));
    // A negative period would stop the timer for good: it is treated as a missing one.
    if (segundos <= 0) {
        segundos = kRefreshPadrao;
        if (!core::gArqIni.isEmpty())
            core::GravaIni(QStringLiteral("Opcoes"), chave, QStringLiteral("25"), core::gArqIni);
    }
    m_timer->setInterval(qRound(std::min<double>(segundos, kRefreshMaximo) * 1000));
}

void mdiZOV::DefineSessao() {
    gComboIndices = m_seletor.get();
    gCtPainelUsuario = m_painelUsuario;
    gCtLabUsuario = m_labUsuario;
    // Marks the sequence numbers this session reserves: a random part, this window and this process.
    core::gIdentificacao = QRandomGenerator::global()->generateDouble() * 1e10 +
                           static_cast<double>(reinterpret_cast<quintptr>(this) & 0xFFFFFFu) +
                           static_cast<double>(QCoreApplication::applicationPid());
}

void mdiZOV::DimensionaJanela() {
    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    if (area.isValid()) {
        resize(area.right() + 1 - kMargemAreaTrabalho, area.bottom() + 1 - kMargemAreaTrabalho);
    } else {
        const int px = kMargemTelaTwips * tela->logicalDotsPerInchX() / 1440;
        const int py = kMargemTelaTwips * tela->logicalDotsPerInchY() / 1440;
        resize(tela->size().width() - px, tela->size().height() - py);
    }
}

// --- Tool-bar state ----------------------------------------------------------------------------

void mdiZOV::LigaControleBotoes() {
    m_botoes->aplica = [this](const EstadoBotoes& estado) { AplicaEstado(estado); };
    m_botoes->ambiente = [this] {
        return m_servicos.ambiente ? m_servicos.ambiente()
                                   : AmbienteBotoes{core::gTemImpressora, OrdemServicoPermitida()};
    };
    m_botoes->telaAtiva = [this] { return TelaAtiva(); };
    m_botoes->aplicaReparo = [this](bool ligado) {
        Habilita(QStringLiteral("Menu_Repara"), ligado);
        for (const char* nome : kComandosDoBanco)
            Habilita(QLatin1String(nome), m_botoes->Estado().ComandosDoBanco);
    };
    m_botoes->aplicaTrava = [this](int trava) { MostraTrava(trava); };
}

// The edit lock is seen: the Alterar button stays down while it is open, and the status line
// tells its state, so that no one types into a locked record unawares.
void mdiZOV::MostraTrava(int trava) {
    Marca(QStringLiteral("Botao(4)"), trava == 1);
    if (trava < 0) {
        if (m_labEstado) m_labEstado->clear();
        AjustaEstado();
        return;
    }
    const Tela* ativa = TelaAtiva();
    platform::LinhaEstado::Informa(trava == 1 ? TextoEdicaoLiberada()
                                              : TextoRegistroTravado(ativa ? ativa->Janela() : nullptr));
}

void mdiZOV::Habilita(const QString& nome, bool ligado) {
    const bool efetivo = ligado && m_disponivel.value(nome, true);
    if (QAction* a = m_porNome.value(nome)) a->setEnabled(efetivo);
    if (platform::TarvoBotao* b = m_botoesBarra.value(nome)) b->setEnabled(efetivo);
}

void mdiZOV::Marca(const QString& nome, bool marcado) {
    if (QAction* a = m_porNome.value(nome)) a->setChecked(marcado);
    if (platform::TarvoBotao* b = m_botoesBarra.value(nome)) b->setChecked(marcado);
}

void mdiZOV::AplicaEstado(const EstadoBotoes& e) {
    const struct {
        bool ligado;
        std::initializer_list<const char*> nomes;
    } linhas[] = {
        {e.Salva, {"botSalva", "Menu_Salva"}},
        {e.Cancela, {"botCancela", "Menu_Cancela"}},
        {e.Exclui, {"botExclui", "Menu_Exclui"}},
        {e.Inclui, {"botInclui", "Menu_Inclui"}},
        {e.Procura, {"botProcura", "Menu_Procura"}},
        {e.Ortografia, {"Menu_Ortog"}},
        {e.Repeticao, {"botRepeticao", "Menu_Repeticao"}},
        {e.Navegacao,
         {"botPrimeiro", "botAnterior", "botSeguinte", "botUltimo", "Menu_Primeiro", "Menu_Anterior",
          "Menu_Seguinte", "Menu_Ultimo"}},
        {e.Filtra, {"Menu_Filtra"}},
        {e.Browse, {"botBrowse", "Menu_Browse"}},
        {e.Total, {"botTotal", "Menu_Total", "Menu_Grafa", "Menu_ApagaCol"}},
        {e.Imprime, {"Menu_Imprime"}},
        {e.ConfiguraGrafico, {"Menu_ConfGraf"}},
        {e.Consulta, {"botConsulta", "Menu_Consulta"}},
        {e.Info, {"Menu_Info"}},
        {e.ComandosDoBanco, kComandosDoBanco},
        {e.ConfiguraImpressora, {"Botao(8)", "Menu_ConfImp"}},
    };
    for (const auto& linha : linhas) {
        for (const char* nome : linha.nomes)
            Habilita(QLatin1String(nome), linha.ligado);
    }
    Marca(QStringLiteral("botRepeticao"), e.RepeticaoPressionada);
    Marca(QStringLiteral("Menu_Repeticao"), e.RepeticaoPressionada);
    Marca(QStringLiteral("botBrowse"), e.BrowsePressionado);
    Marca(QStringLiteral("Menu_Browse"), e.BrowsePressionado);
    if (QAction* os = m_porNome.value(QLatin1String(kMenuOrdemServico))) os->setVisible(e.OrdemServicoVisivel);
    // Botao(0), the exit, is never touched by the refresh; Botao(1) and Botao(2) are set with their
    // items above.
    for (int i = 3; i <= 4; ++i)
        Habilita(QStringLiteral("Botao(%1)").arg(i), e.Botao[static_cast<size_t>(i)]);
    if (m_txtSeletor) m_txtSeletor->setEnabled(e.SeletorOrdem);
    if (m_botSeletor) m_botSeletor->setEnabled(e.SeletorOrdem);
    if (e.AtualizaIndices) Chama(m_servicos.preencheIndices);
}

// --- Rights ------------------------------------------------------------------------------------

void mdiZOV::AplicaDireitosMenus() {
    const auto direitoMenu = [this](const QString& tag) {
        return !m_servicos.permissaoMenu || m_servicos.permissaoMenu(tag);
    };
    for (QAction* acao : std::as_const(m_itens)) {
        const QString tag = acao->property("Tag").toString();
        if (!tag.isEmpty()) acao->setVisible(direitoMenu(tag));
    }
    for (const core::MenuDaTabela& linha : m_registro.MenusDasTabelas()) {
        QAction* acao = Item(linha.menu);
        if (!acao) continue;
        const bool consulta = !m_servicos.consultaPermitida || m_servicos.consultaPermitida(0, linha.tabela);
        acao->setVisible(consulta && direitoMenu(acao->property("Tag").toString()));
    }
    if (QAction* os = Item(QLatin1String(kMenuOrdemServico))) os->setVisible(OrdemServicoPermitida());
}

bool mdiZOV::OrdemServicoPermitida() const {
    const QAction* item = Item(QLatin1String(kMenuOrdemServico));
    if (!item || !m_servicos.codigoMunicipio) return false;
    if (m_servicos.codigoMunicipio().trimmed() != QLatin1String(kMunicipioOrdemServico)) return false;
    if (m_servicos.consultaPermitida && !m_servicos.consultaPermitida(0, QStringLiteral("Orcamento"))) return false;
    return !m_servicos.permissaoMenu || m_servicos.permissaoMenu(item->property("Tag").toString());
}

// --- Openers -----------------------------------------------------------------------------------

QWidget* mdiZOV::AbreJanela(const QString& classe, AcaoMenu modo) {
    return m_abridor->Abre(classe, modo);
}

namespace {

// What runs without the unit's database: the programs started apart, and the commands of the main
// window's own look and of the printer. Every window and every record command reads it.
bool PrecisaDoBanco(AcaoMenu acao, const QString& alvo) {
    switch (acao) {
    case AcaoMenu::Submenu:
    case AcaoMenu::Separador:
    case AcaoMenu::Programa:
        return false;
    case AcaoMenu::Comando:
        return !QSet<QString>{QStringLiteral("Sair"), QStringLiteral("BarraFerramentas"), QStringLiteral("AjudaAtiva"),
                              QStringLiteral("ConfiguraImpressora")}
                    .contains(alvo);
    default:
        return true;
    }
}

} // namespace

bool mdiZOV::RecusaSemBanco() {
    return RecusaSemBanco(AcaoMenu::Comando, QString());
}

QString mdiZOV::MotivoSemBanco() const {
    return m_servicos.bancoFechado ? m_servicos.bancoFechado() : QString();
}

bool mdiZOV::RecusaSemBanco(AcaoMenu acao, const QString& alvo) {
    if (!m_servicos.bancoFechado || !PrecisaDoBanco(acao, alvo)) return false;
    const QString motivo = m_servicos.bancoFechado();
    if (motivo.isEmpty()) return false;
    MostraRecusa(motivo);
    return true;
}

namespace {

// The commands that work on a whole database: the restore and the repair may replace its file, the
// change of unit reopens the databases, the new year and the bulk correction rewrite whole tables.
// None of them may run under a window that holds record sets or typing of those databases.
bool ComandoDoBanco(const QString& alvo) {
    static const QSet<QString> comandos = {QStringLiteral("frmCompactador"), QStringLiteral("frmFrm00369"),
                                           QStringLiteral("frmFrm00371"), QStringLiteral("frmFrm00374"),
                                           QStringLiteral("ReparaBD")};
    return comandos.contains(alvo);
}

} // namespace

// Whatever road asks for it (the item, its button, a shortcut, a window's call), a database-wide
// command waits until no data window is open; their items and buttons are off meanwhile.
bool mdiZOV::RecusaComJanelas(const QString& alvo) {
    if (m_botoes->ReparoHabilitado() || !ComandoDoBanco(alvo)) return false;
    platform::LinhaEstado::Recusa(QStringLiteral("Feche as janelas abertas antes de usar este comando."));
    return true;
}

void mdiZOV::MostraRecusa(const QString& motivo) {
    core::DBox& caixa = core::DBox::Compartilhado();
    caixa.Erro(engine::DbError(engine::Erro::BancoFechado, motivo, QStringLiteral("ZOV.Principal")));
    caixa.Show();
}

void mdiZOV::Executa(AcaoMenu acao, const QString& alvo, bool incluiDepois) {
    if (RecusaSemBanco(acao, alvo)) return;
    if (RecusaComJanelas(alvo)) return;
    switch (acao) {
    case AcaoMenu::Modal:
    case AcaoMenu::Entrada:
    case AcaoMenu::Relatorio:
    case AcaoMenu::NaoModal:
        // A window that refuses to open says why and leaves the main window as it was.
        try {
            if (AbreJanela(alvo, acao) && incluiDepois && acao != AcaoMenu::Modal) Chama(m_servicos.incluiRegistro);
        } catch (const engine::DbError& e) {
            core::DBox& caixa = core::DBox::Compartilhado();
            caixa.Erro(e);
            caixa.Show();
        } catch (const std::exception& e) {
            QMessageBox::critical(this, core::gTituloMsg,
                                  QStringLiteral("A janela %1 não pôde ser aberta: %2")
                                      .arg(alvo, QString::fromLocal8Bit(e.what())));
        }
        break;
    case AcaoMenu::Programa:
        IniciaPrograma(alvo);
        break;
    case AcaoMenu::Comando:
        ExecutaComando(alvo);
        break;
    case AcaoMenu::Submenu:
    case AcaoMenu::Separador:
        break;
    }
}

void mdiZOV::ExecutaComando(const QString& comando) {
    const auto f = m_comandos.value(comando);
    if (f) f();
}

void mdiZOV::ClicaBotao(const BotaoBarra& botao) {
    const QString nome = QString::fromLatin1(botao.nome);
    if (!EhBotaoNumerado(nome)) {
        Executa(botao.acao, QString::fromUtf8(botao.alvo), botao.incluiDepois);
        return;
    }
    if (vgPriVez) return;
    vgPriVez = true;
    Executa(botao.acao, QString::fromUtf8(botao.alvo), botao.incluiDepois);
    vgPriVez = false;
}

QString mdiZOV::CaminhoPrograma(const QString& programa) {
    // By full path in the program folder, never looked up on the search path.
    const QString pasta = core::gDirAplicacao.isEmpty() ? QCoreApplication::applicationDirPath() : core::gDirAplicacao;
    return QDir(pasta).absoluteFilePath(programa);
}

void mdiZOV::IniciaPrograma(const QString& programa) {
    const QString caminho = CaminhoPrograma(programa);
    const bool iniciou = m_servicos.iniciaPrograma
                             ? m_servicos.iniciaPrograma(caminho)
                             : QProcess::startDetached(caminho, {}, QFileInfo(caminho).absolutePath());
    if (!iniciou)
        QMessageBox::warning(this, core::gTituloMsg,
                             QStringLiteral("Não foi possível iniciar o programa \"%1\".").arg(programa));
}

// --- Commands of the main window itself --------------------------------------------------------

void mdiZOV::AlternaVisao(bool doBotao) {
    Tela* janela = TelaAtiva();
    if (!janela || (doBotao && vgPriVez)) return;
    janela->vgEmBrowse = ~janela->vgEmBrowse;
    if (m_servicos.alternaGrade) m_servicos.alternaGrade(*janela);
    m_botoes->AtualizaBotoes(*janela, SituacaoTela::Navegando, !doBotao);
    // The window takes the focus back from the tool bar into the control it had (the grid or the
    // form's field), not onto itself, where keys would move nothing.
    if (doBotao) DevolveFoco(janela->Janela());
}

QString mdiZOV::SecaoGeral() const {
    return core::gEstacao + QStringLiteral("Geral");
}

void mdiZOV::PoeTiraBarra() {
    const bool visivel = core::gBarraFerramentas != 0;
    Marca(QStringLiteral("Menu_Barra"), visivel);
    if (m_panTools) m_panTools->setVisible(visivel);
}

void mdiZOV::TrocaBarraFerramentas() {
    core::gBarraFerramentas = core::gBarraFerramentas != 0 ? 0 : -1;
    PoeTiraBarra();
    if (!core::gArqIni.isEmpty())
        core::GravaIni(SecaoGeral(), QStringLiteral("Barra ferramentas"),
                       QString::number(core::gBarraFerramentas), core::gArqIni);
}

void mdiZOV::TrocaAjudaAtiva() {
    core::DefineAjudaAtiva(core::gAjudaAtiva != 0 ? 0 : -1);
    Marca(QStringLiteral("Menu_Ajuda"), core::gAjudaAtiva != 0);
    if (!core::gArqIni.isEmpty())
        core::GravaIni(SecaoGeral(), QStringLiteral("Ajuda ativa"), QString::number(core::gAjudaAtiva),
                       core::gArqIni);
}

void mdiZOV::MostraJanelaPrincipal() {
    PoeTiraBarra();
    Marca(QStringLiteral("Menu_Ajuda"), core::gAjudaAtiva != 0);
    m_timer->start();
    show();
}

void mdiZOV::AoTimer() {
    Chama(m_servicos.refrescaTelas);
    const platform::TarvoBotao* inclui = m_botoesBarra.value(QStringLiteral("botInclui"));
    const bool incluiLigado = inclui && inclui->isEnabled();
    // The change of unit and the backup keep their items' state (off while a data window is open):
    // the timer must not switch them back on.
    const EstadoBotoes& estado = m_botoes->Estado();
    for (const char* nome : kComandosDoBanco)
        Habilita(QLatin1String(nome), estado.ComandosDoBanco);
    Habilita(QStringLiteral("Botao(3)"), !incluiLigado);
    // Alterar follows the last refresh too: it stands on the one record of a single-record window,
    // which has no insert, and must not turn grey there while the lock it opened is still open.
    Habilita(QStringLiteral("Botao(4)"), estado.Botao[4]);
}

// --- Lookup ------------------------------------------------------------------------------------

QAction* mdiZOV::Item(const QString& nome) const {
    return m_porNome.value(nome);
}

platform::TarvoBotao* mdiZOV::Botao(const QString& nome) const {
    return m_botoesBarra.value(nome);
}

QMdiArea* mdiZOV::AreaTelas() const {
    return m_area;
}

Tela* mdiZOV::TelaAtiva() const {
    if (!m_area) return nullptr;
    QMdiSubWindow* sub = m_area->currentSubWindow();
    return sub ? dynamic_cast<Tela*>(sub->widget()) : nullptr;
}

LocalConfiguracao mdiZOV::Local() const {
    return {core::gArqIni, core::gEstacao};
}

QPixmap mdiZOV::Figura(int numero) const {
    if (m_servicos.figura) return m_servicos.figura(numero);
    return core::FiguraRecurso(numero);
}

// --- Window events -----------------------------------------------------------------------------

bool mdiZOV::event(QEvent* evento) {
    // The frame is known once the window is shown: the window, frame and all, stays in the work area.
    if (evento->type() == QEvent::Show && !core::gSincronizandoMenus) CabeNaAreaDisponivel(this);
    if (evento->type() == QEvent::WindowActivate && !core::gSincronizandoMenus && !m_descarregada) {
        Chama(m_servicos.preparaSessao);
        if (!TelaAtiva()) m_botoes->AtualizaBotoes(*this, SituacaoTela::Navegando);
    }
    return QMainWindow::event(evento);
}

namespace {

// Whether w stands in a data window (a window of records, whose menu keys are the record's commands).
bool EmJanelaDeDados(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (dynamic_cast<const TelaRegistros*>(w)) return true;
    return false;
}

} // namespace

// A key of the menu typed in a box of a data window (Ctrl+A, Ctrl+E and the like are editing keys
// of a text box; there they are Cancelar, Excluir), or in the order selector, which is never typed
// into: a clerk who has just chosen an order goes on with the menu's keys from there. In a report's
// criteria they stay the box's own: Ctrl+A selects its text.
bool mdiZOV::TeclaDoMenu(QObject* objeto, QEvent* evento) const {
    const auto* widget = qobject_cast<QWidget*>(objeto);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int combinada =
        QKeyCombination(tecla->modifiers() & ~Qt::KeypadModifier, Qt::Key(tecla->key())).toCombined();
    return widget && widget->window() == this && m_atalhos.contains(combinada) &&
           (EmJanelaDeDados(widget) || widget == m_txtSeletor);
}

bool mdiZOV::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Resize && objeto == m_painelUsuario) AjustaEstado();
    // Left unaccepted, the override sends the key to the menu item: Ctrl+A is Cancelar in a box too,
    // as the menu shows it, never the box's select-all. A key whose item is off now (Cancelar with
    // nothing being typed) then reaches the box as a key press: it is the menu's key all the same,
    // and the box does nothing with it.
    if ((evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) && TeclaDoMenu(objeto, evento))
        return true;
    return QMainWindow::eventFilter(objeto, evento);
}

void mdiZOV::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    if (core::gSincronizandoMenus) return;
    AjustaLegendas();
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    QScreen* tela = screen();
    if (!tela) return;
    const QSize minimo(tela->size().width() / 3, tela->size().height() / 3);
    const QSize novo = size().expandedTo(minimo);
    if (novo != size()) resize(novo);
}

void mdiZOV::closeEvent(QCloseEvent* evento) {
    if (core::gSincronizandoMenus) {
        evento->accept();
        return;
    }
    if (!m_descarregada && !PodeFechar()) {
        evento->ignore();
        return;
    }
    Descarrega();
    evento->accept();
}

// --- Close and unload --------------------------------------------------------------------------

bool mdiZOV::PodeFechar() {
    if (core::gSincronizandoMenus) return true;
    if (m_area && ContaTelas() > 0 && isVisible()) {
        for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
            Tela* janela = dynamic_cast<Tela*>(sub->widget());
            if (!janela) continue;
            m_area->setActiveSubWindow(sub);
            const bool fica = ConfirmaSaida(
                *janela, m_servicos.pergunta, [this] { Chama(m_servicos.salvaDados); },
                [this] { Chama(m_servicos.cancelaAlteracoes); });
            if (!fica) continue;
            if (sub->isMinimized()) sub->showNormal();
            m_area->setActiveSubWindow(sub);
            DevolveFoco(sub->widget());
            m_botoes->AtualizaBotoes(*janela, janela->vgSituacao);
            return false;
        }
    }
    FechaDemais();
    return true;
}

// Closes every other window, one at a time, letting each finish its own close before the next.
void mdiZOV::FechaDemais() {
    QList<QPointer<QWidget>> abertas;
    if (m_area) {
        for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder))
            abertas.append(sub);
    }
    abertas.append(m_abridor->ForaDaArea());
    for (const QPointer<QWidget>& janela : std::as_const(abertas)) {
        if (!janela) continue;
        janela->close();
        // A data window ends its close a timer tick after it is asked. What follows (the next
        // window, the exit's backup question) waits until it is gone: still the active window, it
        // would own that question and be deleted inside the question's loop, the question with it.
        // A window that stays open (its question answered Cancelar) is left as it is.
        QDeadlineTimer prazo(kEsperaFechoMs);
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } while (janela && !prazo.hasExpired());
    }
}

void mdiZOV::Descarrega() {
    if (m_descarregada || core::gSincronizandoMenus) return;
    m_descarregada = true;
    SalvaConfiguracaoTela(*this, Local());
    m_timer->stop();
    if (!core::gArqIni.isEmpty())
        core::GravaIni(QStringLiteral("Opcoes"), QStringLiteral("WindowState"),
                       QString::number(NumeroEstado(*this)), core::gArqIni);
    FechaDemais();
    if (gComboIndices == m_seletor.get()) gComboIndices = nullptr;
    gCtPainelUsuario = nullptr;
    gCtLabUsuario = nullptr;
    vgTooltips.reset();
    if (m_servicos.registraLog) {
        for (int banco = 0; banco < core::kNumBancos; ++banco)
            m_servicos.registraLog(banco, core::TextoRecurso(kTextoSaida));
    }
    Chama(m_servicos.saiComBackup);
}

} // namespace zov::shell
