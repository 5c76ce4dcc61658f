// Every window of the program's descriptor lists, on a screen of 1366 by 768 pixels with the
// program's fonts: opened on an empty unit, then on a small generated municipality (walking through
// its first records, its grid view, and each box measured against the widest value it takes). No
// text may be cut (labels, buttons, group titles, tabs, captions, column headers, box values; a grid
// cell only with a tool tip giving it whole, and never beside room its column could take), no control may stand outside its window or on another,
// the window must fit the work area, a grid must not hide rows over empty room, and the window
// carries the program's icon. Every failure
// is listed, one line each, under its window. The main window's status line and the unit selection
// at start-up are looked at the same way, with their longest values. With ZOV_CAPTURAS naming a
// folder, a picture of each window is saved there.
#include "Legibilidade.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "AplicacaoTeste.h"
#include "admin/gestao/frmFrm00371.h"
#include "programa/JanelasDoPrograma.h"
#include "platform/ui/FonteDaAplicacao.h"
#include "platform/ui/IconeDoPrograma.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/TarvoGrid.h"
#include "registries/Catalogos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/ferramentas/LigacaoFerramentas.h"
#include "shell/inicio/ListaUnidades.h"
#include "shell/inicio/frmSelempre.h"
#include "shell/sessao/PreparaSessao.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace zov::teste {
namespace {

// The offscreen platform takes its screens from a configuration file named in the platform's
// name, and the font configuration is read once: both are set before the application is made.
void TelaDe1366Por768() {
    static QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("tela.json"));
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
                    "screens": [{"name": "tela", "x": 0, "y": 0, "width": 1366, "height": 768,
                                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    if (qApp) return;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + arquivo).toLocal8Bit());
    // And a machine whose default font is another than the windows' own: they look the same there.
    qputenv("FONTCONFIG_FILE", ZOV_SOURCE_DIR "/tests/fixtures/fontes/outra-padrao.conf");
}

shell::ListaJanelas Programa() {
    return programa::JanelasDoPrograma([] { return static_cast<shell::mdiZOV*>(nullptr); });
}

// The windows that can be made without another window in front of them (the search and the graph
// settings act on the active data window or graph).
std::vector<std::string> Janelas() {
    std::vector<std::string> classes;
    for (const shell::DescritorJanela& d : Programa())
        if (d.fabrica && d.classe != QLatin1String("frmProcura") && d.classe != QLatin1String("frmConfGraf"))
            classes.push_back(d.classe.toStdString());
    return classes;
}

// The program's windows besides the registries' and the tools' (which the environment adds itself).
shell::ListaJanelas Demais() {
    QSet<QString> jaPostas;
    for (const shell::DescritorJanela& d : registries::JanelasCadastros() + shell::JanelasFerramentas({})) jaPostas.insert(d.classe);
    shell::ListaJanelas demais;
    for (const shell::DescritorJanela& d : Programa())
        if (!jaPostas.contains(d.classe)) demais << d;
    return demais;
}

enum class Dados { Vazia, Municipio };

// A text with accents and an apostrophe, as long as a box takes.
QString TextoLargo(int tamanho) {
    const QString base = QStringLiteral("D'ÁVILA JOÃO ÇÉU ");
    QString t;
    while (t.size() < tamanho) t += base;
    t = t.left(tamanho);
    if (t.endsWith(u' ')) t[t.size() - 1] = u'X';
    return t;
}

// Free texts longer than this scroll in their box, as a remark does; shorter ones are read whole.
constexpr int kTextoLido = 60;

// The widest value box i takes as shown: the longest item of its list, its mask with every digit
// a 9, or a text as long as its field.
QString ValorMaisLargo(const shell::TelaEntrada& janela, int i, const QLineEdit& caixa) {
    const shell::CampoEntrada& d = janela.Definicao(i);
    if (!d.lista.isEmpty()) {
        QString maior;
        for (const QString& item : d.lista.split(u'|'))
            if (caixa.fontMetrics().horizontalAdvance(item) > caixa.fontMetrics().horizontalAdvance(maior)) maior = item;
        return maior;
    }
    const QString mascara = d.mascara;
    const bool digitos = !mascara.isEmpty() && !mascara.startsWith(u'@') &&
                         std::all_of(mascara.begin(), mascara.end(), [](QChar c) { return !c.isLetter() || c == u'9'; });
    if (digitos || shell::EhNumerico(d.tipo)) {
        QString t = mascara;
        t.replace(u'#', u'9');
        return t.isEmpty() ? QStringLiteral("999999999") : t;
    }
    if (d.tipo == shell::kMemo || caixa.maxLength() > kTextoLido) return {};
    return TextoLargo(caixa.maxLength());
}

// Each box of a data window against the widest value its field takes.
QStringList CaixasEstreitas(const shell::TelaEntrada& janela) {
    QStringList falhas;
    for (int i = 0; i < janela.Campos(); ++i) {
        QLineEdit* caixa = janela.txtCp(i);
        if (!caixa || !caixa->isVisibleTo(&janela) || janela.Definicao(i).campo.isEmpty()) continue;
        const QString valor = ValorMaisLargo(janela, i, *caixa);
        if (valor.isEmpty()) continue;
        const int moldura = caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caixa);
        const int tem = caixa->contentsRect().width() - 2 * moldura - 4;
        const int precisa = caixa->fontMetrics().horizontalAdvance(valor);
        if (precisa > tem + 1)
            falhas << QStringLiteral("caixa %1 não mostra \"%2\": precisa de %3 px, tem %4 px")
                          .arg(caixa->objectName(), valor).arg(precisa).arg(tem);
    }
    return falhas;
}

// The window's own icon, in its title bar and the window system's lists: the program's.
QStringList IconeAlheio(const QWidget& moldura) {
    const QIcon icone = moldura.windowIcon();
    const QImage programa = platform::IconeDoPrograma().pixmap(32).toImage();
    if (!icone.isNull() && !programa.isNull() && icone.pixmap(32).toImage() == programa) return {};
    return {QStringLiteral("a janela não mostra o ícone do programa")};
}

class LayoutJanelas : public ::testing::TestWithParam<std::tuple<Dados, std::string>> {
protected:
    static void SetUpTestSuite() {
        TelaDe1366Por768();
        AplicacaoDeTeste();
    }
    static void TearDownTestSuite() { ambiente.reset(); }

    void SetUp() override {
        const Dados dados = std::get<0>(GetParam());
        if (!ambiente || dadosDoAmbiente != dados) {
            ambiente.reset();
            ambiente = std::make_unique<AmbienteJanelas>(Demais(), AmbienteJanelas::LigaServicos{},
                                                         [dados](core::teste::UnidadeDeTeste& u) {
                                                             if (dados == Dados::Municipio) u.usaMunicipio(0.01, 1, 2026);
                                                         });
            dadosDoAmbiente = dados;
            ambiente->principal->showMaximized();
            QApplication::processEvents();
        }
        classe = QString::fromStdString(std::get<1>(GetParam()));
        fase = dados == Dados::Vazia ? QStringLiteral("vazia") : QStringLiteral("municipio");
    }

    // Opens the window as its menu item does; a modal one as a top-level window left open.
    QWidget* Abre() {
        shell::DescritorJanela descritor;
        for (const shell::DescritorJanela& d : Programa())
            if (d.classe == classe) descritor = d;
        if (descritor.tipo != shell::TipoJanela::Modal) return ambiente->principal->AbreJanela(classe, shell::AcaoMenu::Entrada);
        for (const shell::DescritorJanela& d : Demais() + registries::JanelasCadastros() +
                                                   shell::JanelasFerramentas([] { return ambiente->principal.get(); }))
            if (d.classe == classe && d.fabrica) descritor = d;
        QWidget* janela = descritor.fabrica();
        if (!janela) return nullptr;
        janela->setParent(ambiente->principal.get(), janela->windowFlags() | Qt::Window);
        janela->show();
        QApplication::processEvents();
        return janela;
    }

    // What the window shows now, checked and pictured.
    void Olha(QWidget& janela, const QString& vista) {
        QWidget* moldura = janela.parentWidget() && qobject_cast<QMdiSubWindow*>(janela.parentWidget()) ? janela.parentWidget() : &janela;
        const QRect area = qobject_cast<QMdiSubWindow*>(moldura) ? ambiente->principal->AreaTelas()->viewport()->rect()
                                                                : moldura->screen()->availableGeometry();
        QApplication::processEvents();
        falhas << Legibilidade(*moldura, area).Falhas() << IconeAlheio(*moldura);
        if (auto* tela = qobject_cast<shell::TelaEntrada*>(&janela); tela && !tela->vgEmBrowse) falhas << CaixasEstreitas(*tela);
        const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
        if (!pasta.isEmpty() && !capturadas.contains(vista)) {
            QDir().mkpath(pasta);
            moldura->grab().save(QStringLiteral("%1/%2-%3-%4.png").arg(pasta, classe, fase, vista));
            capturadas.insert(vista);
        }
    }

    void Fecha(QPointer<QWidget> janela) {
        if (!janela) return;
        ambiente->respostaSaida = shell::RespostaSaida::Nao;
        QWidget* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget()) ? janela->parentWidget() : janela.data();
        moldura->close();
        if (!zov::teste::EsperaQue([&] { return janela.isNull() || !janela->isVisible(); })) ADD_FAILURE() << "a janela não fechou";
        if (janela && janela->isWindow()) delete janela.data();
        ambiente->mensagens.clear();
        ambiente->erros.clear();
    }

    static inline std::unique_ptr<AmbienteJanelas> ambiente;
    static inline Dados dadosDoAmbiente = Dados::Vazia;
    QString classe, fase;
    QStringList falhas;
    QSet<QString> capturadas;
};

constexpr int kRegistrosVistos = 12; // records walked through in each data window

TEST_P(LayoutJanelas, TudoLegivel) {
    QPointer<QWidget> janela = Abre();
    ASSERT_TRUE(janela) << "a janela não abriu";
    Olha(*janela, QStringLiteral("form"));
    if (auto* tela = qobject_cast<shell::TelaEntrada*>(janela.data()); tela && std::get<0>(GetParam()) == Dados::Municipio) {
        for (int r = 0; r < kRegistrosVistos; ++r) {
            QAction* seguinte = ambiente->principal->Item(QStringLiteral("Menu_Seguinte"));
            if (!seguinte || !seguinte->isEnabled() || !tela->isVisible()) break;
            seguinte->trigger();
            QApplication::processEvents();
            Olha(*janela, QStringLiteral("form"));
        }
        QAction* grade = ambiente->principal->Item(QStringLiteral("Menu_Browse"));
        if (tela->dbgBrowse() && grade && grade->isEnabled()) {
            grade->trigger();
            QApplication::processEvents();
            Olha(*janela, QStringLiteral("grade"));
            if (tela->vgEmBrowse) grade->trigger();
        }
    }
    Fecha(janela);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " textos ou controles ilegíveis em " << classe.toStdString() << " ("
                                  << fase.toStdString() << "):\n  " << falhas.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Janelas, LayoutJanelas,
                         ::testing::Combine(::testing::Values(Dados::Vazia, Dados::Municipio), ::testing::ValuesIn(Janelas())),
                         [](const ::testing::TestParamInfo<std::tuple<Dados, std::string>>& i) {
                             return (std::get<0>(i.param) == Dados::Vazia ? "Vazia_" : "Municipio_") + std::get<1>(i.param);
                         });

// The windows around the work area: the main window's status line and the unit selection at
// start-up, with the longest values they show.
class JanelasDaSessao : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TelaDe1366Por768();
        AplicacaoDeTeste();
    }
    void SetUp() override {
        ambiente = std::make_unique<AmbienteJanelas>(Demais());
        ambiente->principal->showMaximized();
        QApplication::processEvents();
    }
    void TearDown() override { ambiente.reset(); }

    static QRect AreaDaTela(QWidget& janela) { return janela.screen()->availableGeometry(); }

    std::unique_ptr<AmbienteJanelas> ambiente;
};

// A folder as deep as a unit's data folder on a shared drive gets.
QString PastaFunda(int niveis) {
    QString pasta = QStringLiteral("/srv/prefeitura");
    for (int i = 0; i < niveis; ++i) pasta += QStringLiteral("/secretaria_de_administracao_%1").arg(i);
    return pasta + u'/';
}

struct CasoLinhaStatus {
    const char* nome;
    int niveis; // of the data folder
    bool inteira; // the whole text fits the line
};

class LinhaStatus : public JanelasDaSessao, public ::testing::WithParamInterface<CasoLinhaStatus> {};

// The status line keeps the unit, the user and the version whole; a folder too long for the line
// gives up its middle, and the whole text is the line's tool tip.
TEST_P(LinhaStatus, VersaoInteira) {
    const CasoLinhaStatus caso = GetParam();
    const QString pastaAntes = core::gDirBancos[0], unidadeAntes = core::gFirmaNome;
    core::gDirBancos[0] = PastaFunda(caso.niveis);
    core::gFirmaNome = QStringLiteral("PREFEITURA MUNICIPAL DE LAGOA SECA");
    shell::PreparaSessao().AtualizaTitulo(ambiente->principal.get());
    QApplication::processEvents();
    auto* linha = ambiente->principal->findChild<QLabel*>(QStringLiteral("Label(0)"));
    ASSERT_TRUE(linha);
    const QString inteiro = shell::TextoLinhaStatus(core::gFirmaNome, core::gDirBancos[0], core::gUsuario, shell::VersaoPrograma());
    core::gDirBancos[0] = pastaAntes;
    const QString unidade = std::exchange(core::gFirmaNome, unidadeAntes);
    const QStringList falhas = Legibilidade(*ambiente->principal, AreaDaTela(*ambiente->principal)).Falhas();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n  ")).toStdString();
    const QString versao = inteiro.section(QStringLiteral(" | "), -1);
    EXPECT_TRUE(linha->text().endsWith(versao)) << linha->text().toStdString();
    EXPECT_TRUE(linha->text().startsWith(unidade + QStringLiteral(" | "))) << linha->text().toStdString();
    EXPECT_EQ(linha->text() == inteiro, caso.inteira) << linha->text().toStdString();
    EXPECT_EQ(linha->toolTip(), caso.inteira ? QString() : inteiro);
}

INSTANTIATE_TEST_SUITE_P(Sessao, LinhaStatus,
                         ::testing::Values(CasoLinhaStatus{"PastaCurta", 0, true}, CasoLinhaStatus{"PastaFunda", 8, false}),
                         [](const auto& i) { return std::string(i.param.nome); });

// A message of the status line is read whole at the usual window sizes, beside the user's line of a
// long unit in a deep folder: the message has the room first, the user's line gives way (elided,
// whole in its tool tip), a message longer than the rest wraps; none lies on the other.
TEST_F(JanelasDaSessao, MensagemDaLinhaDeEstadoInteira) {
    const QString mensagens[] = {
        QStringLiteral("Registro travado: tecle F2 ou Alterar para editar"),
        QStringLiteral("Distribuição travada: 12 abastecimentos gerados por ela já estão lançados. Para alterá-la, "
                       "exclua esses abastecimentos em Lançamentos > Lançar Abastecimento."),
        QStringLiteral("Distribuição travada: 12 abastecimentos gerados por ela já estão lançados. Para alterá-la, "
                       "exclua esses abastecimentos em Lançamentos > Lançar Abastecimento. Distribuição travada: 12 "
                       "abastecimentos gerados por ela já estão lançados."),
    };
    const QString pastaAntes = core::gDirBancos[0], unidadeAntes = core::gFirmaNome;
    core::gDirBancos[0] = PastaFunda(3);
    core::gFirmaNome = QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE SÃO JOÃO D'ÁVILA DO CARIRI PARAIBANO 2026");
    shell::mdiZOV& principal = *ambiente->principal;
    shell::PreparaSessao().AtualizaTitulo(&principal);
    auto* usuario = principal.findChild<QLabel*>(QStringLiteral("Label(0)"));
    auto* estado = principal.findChild<QLabel*>(QStringLiteral("labEstado"));
    ASSERT_TRUE(usuario && estado);
    // The main window as wide as a screen of 1024 and of 800 pixels, its frame inside the work area.
    for (const QSize tamanho : {QSize(1020, 700), QSize(796, 560)}) {
        principal.showNormal();
        principal.move(0, 0);
        principal.resize(tamanho);
        for (const QString& mensagem : mensagens) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(tamanho.width()).arg(tamanho.height()).arg(mensagem.left(30)).toStdString());
            platform::LinhaEstado::Informa(mensagem);
            ASSERT_TRUE(EsperaQue([&] {
                QApplication::processEvents();
                return estado->isVisible() && principal.width() == tamanho.width();
            }));
            QApplication::processEvents();
            EXPECT_EQ(estado->text(), mensagem);
            const QStringList falhas = Legibilidade(principal, AreaDaTela(principal)).Falhas();
            EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n  ")).toStdString();
            const QRect deEstado(estado->mapTo(&principal, QPoint()), estado->size());
            const QRect deUsuario(usuario->mapTo(&principal, QPoint()), usuario->size());
            EXPECT_TRUE(principal.rect().contains(deEstado));
            EXPECT_FALSE(deEstado.intersects(deUsuario));
            if (usuario->text() != usuario->toolTip() && !usuario->toolTip().isEmpty()) {
                EXPECT_EQ(usuario->toolTip(), shell::TextoLinhaStatus(core::gFirmaNome, core::gDirBancos[0], core::gUsuario,
                                                                     shell::VersaoPrograma()));
            }
        }
    }
    platform::LinhaEstado::Informa(QString());
    core::gDirBancos[0] = pastaAntes;
    core::gFirmaNome = unidadeAntes;
    principal.showMaximized();
}

// Two units of the longest name a clerk types, one per working year, in deep data folders: the
// list both unit choosers show.
const QString kNomeLongo = QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE SÃO JOÃO D'ÁVILA DO CARIRI PARAIBANO");

void DuasUnidadesLongas(shell::ListaUnidades& lista) {
    ASSERT_TRUE(lista.CriaSeAusente());
    lista.Adiciona({kNomeLongo + QStringLiteral(" 2026"), PastaFunda(3)});
    lista.Adiciona({kNomeLongo + QStringLiteral(" 2027"), PastaFunda(4)});
}

struct NomeAoLado {
    const char* janela;
    const char* cadastro; // the record the code names, with the longest name its table holds
    int caixa;            // the code box
    const char* codigo;
};

// The x of each field caption of a data window: one value a column of the form.
QSet<int> ColunasDoFormulario(const shell::TelaEntrada& janela) {
    QSet<int> colunas;
    for (int i = 0; i < janela.Campos(); ++i)
        if (auto* legenda = janela.findChild<QLabel*>(QStringLiteral("Label(%1)").arg(i)); legenda && legenda->isVisibleTo(&janela))
            colunas.insert(legenda->mapTo(&janela, QPoint()).x());
    return colunas;
}

// The name a code box names never drives the form: a name of 78 characters leaves the columns side
// by side and the window inside the work area, every text legible; the label beside the box shows
// the name's start in a bounded room and gives it whole in its tool tip.
TEST_F(JanelasDaSessao, NomeLongoAoLadoDoCodigoNaoEmpilhaAsColunas) {
    const QString longo = QStringLiteral("SECRETARIA MUNICIPAL DE DESENVOLVIMENTO ECONÔMICO, TURISMO, CIÊNCIA E TECNOLOGIA");
    const NomeAoLado casos[] = {
        {"frmFrm00307", "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', ?)", 13, "01"},
        {"frmFrm00379", "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', ?)", 12, "01"},
        {"frmFrm00307", "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - COMBUSTÍVEL', ?)",
         6, "001"},
    };
    ambiente->Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'SAUDE')"));
    for (const NomeAoLado& c : casos) {
        SCOPED_TRACE(std::string(c.janela) + " " + c.codigo);
        ambiente->unidade.executa(0, QStringLiteral("DELETE FROM Secretaria WHERE [Codigo secretaria] = '01'"));
        ambiente->unidade.executa(0, QStringLiteral("DELETE FROM Combustivel"));
        ambiente->unidade.executa(0, QString::fromUtf8(c.cadastro), {longo.left(78)});
        shell::TelaEntrada* janela = ambiente->Abre(QString::fromUtf8(c.janela));
        ASSERT_NE(janela, nullptr);
        auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        ASSERT_NE(moldura, nullptr);
        const QRect area = ambiente->principal->AreaTelas()->viewport()->rect();
        ambiente->Menu(QStringLiteral("Menu_Inclui"));
        const QSet<int> colunas = ColunasDoFormulario(*janela);
        ASSERT_GE(colunas.size(), 2);
        DigitaCampo(*janela, c.caixa, QString::fromUtf8(c.codigo));
        auto* nome = janela->findChild<QLabel*>(QStringLiteral("labFdo%1").arg(c.caixa));
        ASSERT_NE(nome, nullptr);
        EXPECT_EQ(nome->toolTip(), longo.left(78));
        EXPECT_TRUE(nome->text().endsWith(QStringLiteral("…"))) << nome->text().toStdString();
        EXPECT_TRUE(longo.startsWith(nome->text().chopped(1))) << nome->text().toStdString();
        EXPECT_EQ(ColunasDoFormulario(*janela).size(), colunas.size()) << "as colunas do formulário foram empilhadas";
        EXPECT_TRUE(area.contains(moldura->geometry())) << "a janela saiu da área de trabalho";
        const QStringList falhas = Legibilidade(*moldura, area).Falhas();
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n  ")).toStdString();
        if (c.caixa != 6) {
            DigitaCampo(*janela, c.caixa, QStringLiteral("02"));
            EXPECT_EQ(nome->text(), QStringLiteral("SAUDE"));
            EXPECT_TRUE(nome->toolTip().isEmpty());
        }
        ambiente->confirma = true;
        ambiente->Menu(QStringLiteral("Menu_Cancela"));
        EXPECT_EQ(ColunasDoFormulario(*janela).size(), colunas.size());
        moldura->close();
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return ambiente->principal->AreaTelas()->subWindowList().isEmpty(); }));
    }
}

// The windows are drawn in the program's font, not in the machine's default one.
TEST_F(JanelasDaSessao, FonteDoProgramaNaoADaMaquina) {
    ASSERT_NE(QFontInfo(QFont(QStringLiteral("Sans Serif"))).family(), platform::FonteDaAplicacao().family())
        << "a fonte padrão desta máquina de teste é a do programa: o caso não se dá";
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), platform::FonteDaAplicacao().family());
    shell::TelaEntrada* janela = ambiente->Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    for (const QLabel* legenda : janela->findChildren<QLabel*>())
        ASSERT_EQ(QFontInfo(legenda->font()).family(), platform::FonteDaAplicacao().family()) << legenda->objectName().toStdString();
    AmbienteJanelas::Fecha(janela);
}

// On a screen smaller than the one the windows are laid out for, a window taller and wider than the
// work area stands at its top left and the area scrolls to the rest of it: its last control comes
// into view.
TEST_F(JanelasDaSessao, JanelaMaiorQueAAreaRolaNaArea) {
    shell::mdiZOV& principal = *ambiente->principal;
    principal.showNormal();
    principal.move(0, 0);
    principal.resize(640, 420);
    QMdiArea* area = principal.AreaTelas();
    ASSERT_TRUE(EsperaQue([&] {
        QApplication::processEvents();
        return principal.width() == 640;
    }));
    shell::TelaEntrada* janela = ambiente->Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    ASSERT_NE(moldura, nullptr);
    QApplication::processEvents();
    const QRect vista = area->viewport()->rect();
    ASSERT_GT(moldura->height(), vista.height()) << "a janela cabe na área: o caso não se dá";
    EXPECT_EQ(moldura->geometry().topLeft(), vista.topLeft());
    ASSERT_TRUE(area->verticalScrollBar()->isVisible()) << "a área não rola";
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_LE(moldura->geometry().bottom(), area->viewport()->rect().bottom()) << "o fim da janela não aparece";
    EXPECT_LE(moldura->geometry().right(), area->viewport()->rect().right()) << "o fim da janela não aparece";
    AmbienteJanelas::Fecha(janela);
    principal.showMaximized();
}

// The unit selection at start-up shows two units of long names, told apart by their names, and
// their folders (a deep one elided in the middle, whole in its tool tip), its buttons inside it.
TEST_F(JanelasDaSessao, SelecaoDeUnidade) {
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    shell::ListaUnidades lista(programa.path() + u'/', core::gDBEngine().Workspaces(0));
    DuasUnidadesLongas(lista);
    shell::frmSelempre janela(lista, {}, nullptr);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const QStringList falhas = Legibilidade(janela, AreaDaTela(janela)).Falhas();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " textos ou controles ilegíveis em frmSelempre:\n  "
                                  << falhas.join(QStringLiteral("\n  ")).toStdString();
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
    if (!pasta.isEmpty()) janela.grab().save(pasta + QStringLiteral("/frmSelempre.png"));
    janela.hide();
}

// "Mudar Unidade Gestora" lists the same two units from the program folder: both names whole, so
// the 2026 and the 2027 unit are told apart, and the window inside the screen.
TEST_F(JanelasDaSessao, MudarUnidadeGestora) {
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    const QString dirAntes = std::exchange(core::gDirAplicacao, programa.path() + u'/');
    shell::ListaUnidades lista(core::gDirAplicacao, core::gDBEngine().Workspaces(0));
    DuasUnidadesLongas(lista);
    admin::frmFrm00371 janela(ambiente->principal.get());
    janela.show();
    const bool exposta = QTest::qWaitForWindowExposed(&janela);
    core::gDirAplicacao = dirAntes;
    ASSERT_TRUE(exposta);
    auto* unidades = janela.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_TRUE(unidades);
    ASSERT_EQ(unidades->topLevelItemCount(), 2) << "a lista de unidades não foi lida";
    const int colunaNome = unidades->header()->sectionSize(0);
    for (int i = 0; i < unidades->topLevelItemCount(); ++i) {
        const QString nome = unidades->topLevelItem(i)->text(0);
        EXPECT_LE(unidades->fontMetrics().horizontalAdvance(nome) + 2 * unidades->style()->pixelMetric(QStyle::PM_FocusFrameHMargin),
                  colunaNome)
            << "nome cortado: " << nome.toStdString();
    }
    const QStringList falhas = Legibilidade(janela, AreaDaTela(janela)).Falhas();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " textos ou controles ilegíveis em frmFrm00371:\n  "
                                  << falhas.join(QStringLiteral("\n  ")).toStdString();
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
    if (!pasta.isEmpty()) janela.grab().save(pasta + QStringLiteral("/frmFrm00371-unidades.png"));
    janela.hide();
}

} // namespace
} // namespace zov::teste
