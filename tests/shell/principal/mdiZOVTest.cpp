/*
 * Drives a real main window, mdiZOV, through its menus, buttons, shortcuts and close, and checks
 * what the user would find: enabled and hidden items, open windows, stored settings and sizes. The
 * Principal fixture gives a case a fresh ini file and known values in the process-wide core
 * globals, plus a set of services whose callbacks the case replaces with lambdas that count or
 * record. A case describes its windows and fills in the services before it calls Cria for the
 * window under test. Data windows are then opened through the menu, started with IniciaTela where
 * the commands must count them as open, and refreshed with AtualizaBotoes before states are
 * compared. Parameterised cases keep their inputs and expected results in small row structures.
 */
#include "apoio/Capturas.h"
#include "apoio/Espera.h"
#include "core/base/Ini.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/Twips.h"
#include "core/dialogos/cTooltips.h"
#include "core/sessao/Sessao.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/TarvoBotao.h"
#include "shell/principal/MenuPrincipal.h"
#include "shell/campos/FormataCampos.h"
#include "shell/principal/mdiZOV.h"
#include "shell/sessao/PreparaSessao.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/ConfiguracaoTela.h"
#include "shell/tela/TelaRegistros.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace zov::shell {
namespace {

// The statics make the application once for the whole process and keep argc and argv alive as long
// as it, since QApplication holds on to them. An application that already exists is used as it is.
// The font is set after that, because it needs the application.
QApplication& Aplicacao() {
    static int argc = 1;
    static char nome[] = "test_shell_principal";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    [[maybe_unused]] static const bool fonte = zov::platform::DefineFonteDaAplicacao();
    Q_UNUSED(app);
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// An entry window with a browse grid whose record set and state the test sets.
class JanelaEntrada : public QWidget, public TelaRegistros {
public:
    // The window grants itself all five commands, so a command found disabled was switched off by
    // the state under test. The title matters too: the exit question and its expected text in the
    // Saida cases contain "Veículos".
    JanelaEntrada() {
        vgTipo = TipoTela::EntradaComGrade;
        vgCaracteristica = CaracteristicaTela::Entrada;
        vgTemInclusao = vgTemExclusao = vgTemAlteracao = vgTemProcura = vgTemBrowse = true;
        setWindowTitle(QStringLiteral("Veículos"));
    }
    void Reposition() override {}
    // Returned by value at each call, so a change to the field shows at the next time the records
    // are asked for.
    SituacaoRegistros Registros() const override { return registros; }
    SituacaoRegistros registros{5, false, false};
};

// A number missing here reads as an empty string, through QHash::value. Texts 1000 and 1001 make
// up the question the Saida cases expect, and 301 is the caption looked for on botSalva.
const QHash<int, QString> kTextos = {
    {294, QStringLiteral("Saída do sistema")},
    {300, QStringLiteral("Grava o registro")},
    {301, QStringLiteral("Gravar")},
    {326, QStringLiteral("Usuário:")},
    {1000, QStringLiteral("Atenção - ")},
    {1001, QStringLiteral("Gravar as alterações?")},
    {1020, QStringLiteral("ZOV")},
};

class Principal : public ::testing::Test {
protected:
    // The application comes first because widgets and pixmaps cannot exist without it. The globals
    // are set again for each case, since an earlier one may have changed them. In the two switches
    // -1 means on and 0 off. The picture service gives null pixmaps, so buttons must fall back on
    // text; cases that need pictures put in FiguraDeTeste.
    void SetUp() override {
        Aplicacao();
        ASSERT_TRUE(pasta.isValid());
        core::gArqIni = pasta.filePath(QStringLiteral("UNIDADE.ini"));
        core::gEstacao = QStringLiteral("EST1 - ");
        core::gNomeAplicacao = QStringLiteral("ZOV");
        core::gBarraFerramentas = -1;
        core::gAjudaAtiva = -1;
        core::gSincronizandoMenus = false;
        anterior = core::DefineLeitorTextos([](int n) { return kTextos.value(n); });
        servicos.figura = [](int) { return QPixmap(); };
    }
    // The text reader and the ini path are global and would outlive the fixture, while the folder
    // they rely on is removed with it.
    void TearDown() override {
        core::DefineLeitorTextos(anterior);
        core::gArqIni.clear();
    }

    // Describes a window of that class made by fabrica.
    void Registra(const QString& classe, std::function<QWidget*()> fabrica) {
        // Adds to the services, so it must run before Cria if the window made there is to know the
        // class.
        servicos.janelas.append({classe, 0, {}, classe, TipoJanela::Entrada, {}, std::move(fabrica)});
    }
    // Describes windows that are entry windows, and counts them.
    void Fabrica(const QString& classe) {
        Registra(classe, [this] {
            // The count tells a window that was brought back from one made anew: a second opening
            // must leave it at 1. The lambda keeps this, which is valid because the main window is
            // local to the test body and goes before the fixture.
            ++criadas;
            return new JanelaEntrada;
        });
    }
    std::unique_ptr<mdiZOV> Cria() { return std::make_unique<mdiZOV>(servicos); }
    // The start of a data window's records, as every data window runs it at its load: from then on
    // a data window is open for the main window's commands.
    static void Inicia(mdiZOV& w, Tela& janela) {
        // The reference cast throws if the window keeps no records, so a wrong window fails the
        // case instead of being started halfway.
        ServicosInicio inicio;
        inicio.botoes = &w.Botoes();
        IniciaTela(dynamic_cast<TelaRegistros&>(janela), inicio);
    }
    QString Le(const QString& secao, const QString& chave) const {
        return core::LeIni(secao, chave, core::gArqIni);
    }

    QTemporaryDir pasta;
    core::LeitorTexto anterior;
    ServicosPrincipal servicos;
    int criadas = 0;
};

// --- Menu tree ---------------------------------------------------------------------------------

struct LinhaMenu {
    // One expected menu item. Items are looked up by object name, and the name need not carry the
    // number in the tag: "Menu_318(1)" has the tag "319|2".
    const char* nome;
    const char* pai; // object name of the menu holding it
    const char* titulo;
    // Two numbers joined by a bar; empty for a separator and for the grid's own items.
    const char* tag;
    // An empty text makes an empty key sequence, which equals that of an item without a shortcut.
    const char* atalho;
};

TEST_F(Principal, MenuTreeCarriesCaptionsTagsAndShortcuts) {
    const LinhaMenu linhas[] = {
        {"Menu_Frm00314", "Menu_304(0)", "&Município", "314|2", ""},
        {"Menu_Frm00443", "Menu_304(0)", "Veículos Locados", "443|2", ""},
        {"Menu_318(1)", "Menu_304(1)", "Retorno da Viagem", "319|2", ""},
        {"Menu_Rel00330", "Menu_N11", "Relação de Motoristas", "330|3", ""},
        {"Menu_384(1)", "Menu_N14", "&Contratos à vencer", "378|3", ""},
        {"Menu_364(14)", "Menu_N18", "Relação de Licenciamento Mensal", "426|3", ""},
        {"Menu_Frm00389", "Menu_304(6)", "Enviar e Receber Backup", "389|2", ""},
        {"Menu_Cancela", "Menu_304(7)", "&Cancelar", "922|2", "Ctrl+A"},
        {"Menu_Repeticao", "Menu_304(7)", "&Repetir campos", "933|2", "F3"},
        {"Menu_Ultimo", "Menu_304(7)", "&Ultimo", "937|2", "F8"},
        {"Menu_Browse", "Menu_304(8)", "Em &grade", "943|2", "F9"},
        {"Menu_N25", "Menu_304(7)", "", "", ""},
        {"Menu_Grd_Tot", "Menu_PropGrade", "&Totalizar a coluna", "", ""},
    };
    auto w = Cria();
    for (const LinhaMenu& l : linhas) {
        SCOPED_TRACE(l.nome);
        QAction* a = w->Item(QString::fromUtf8(l.nome));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(l.titulo));
        EXPECT_EQ(a->property("Tag").toString(), QString::fromLatin1(l.tag));
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(l.atalho)));
        // The holding menu is read from the action's QObject parent, so this also fixes which menu
        // owns the item.
        auto* pai = qobject_cast<QMenu*>(a->parent());
        ASSERT_NE(pai, nullptr);
        EXPECT_EQ(pai->objectName(), QString::fromLatin1(l.pai));
    }
    EXPECT_EQ(w->Item(QStringLiteral("Menu_304(0)"))->property("Tag").toString(), QStringLiteral("304|1"));
    EXPECT_EQ(w->MenuGrade()->objectName(), QStringLiteral("Menu_PropGrade"));

    // The lists are compared whole, so the order of the menus and the place of each mnemonic count
    // as well as the words.
    QStringList barra;
    for (QAction* a : w->menuBar()->actions())
        barra << a->text();
    EXPECT_EQ(barra, (QStringList{"&Informações", "Controle de &Viagens", "&Lançamentos", "&Consulta",
                                  "Im&pressão", "&T C E", "Con&figurações", "&Registros", "&Mostrar"}));

    // Each menu number belongs to one item only: a shared number would share one right.
    QSet<QString> numeros;
    for (QAction* a : w->ItensMenu()) {
        const QString tag = a->property("Tag").toString();
        if (tag.isEmpty()) continue;
        // Keeps the part before the bar, so "319|2" gives "319". Two items with the same number
        // but a different second part would still collide here.
        const QString numero = tag.section(QLatin1Char('|'), 0, 0);
        EXPECT_FALSE(numeros.contains(numero)) << numero.toStdString();
        numeros.insert(numero);
    }
}

TEST_F(Principal, ItemsWithoutTheirWindowAreKeptButDisabled) {
    // Just 307 gets a factory. Item 308 is then the one without a window, and it must stay in
    // sight but be disabled.
    Fabrica(QStringLiteral("frmFrm00307"));
    auto w = Cria();
    EXPECT_TRUE(w->Item(QStringLiteral("Menu_Frm00307"))->isEnabled());
    EXPECT_FALSE(w->Item(QStringLiteral("Menu_Frm00308"))->isEnabled());
    EXPECT_TRUE(w->Item(QStringLiteral("Menu_Frm00308"))->isVisible());
    w->Item(QStringLiteral("Menu_Frm00308"))->trigger(); // nothing to open, nothing happens
    EXPECT_TRUE(w->AreaTelas()->subWindowList().isEmpty());
}

TEST_F(Principal, ProgramItemStartsTheProgramFolderExecutableByFullPathOnlyWhenItExists) {
    // SetUp does not reset the program folder, so its old value is kept here and put back at the
    // end.
    const QString anteriorDir = core::gDirAplicacao;
    core::gDirAplicacao = pasta.path() + QLatin1Char('/');
    QStringList iniciados;
    servicos.iniciaPrograma = [&iniciados](const QString& caminho) {
        iniciados << caminho;
        return true;
    };
    {
        // Made before the file exists. The second window is made after it, so the two show both
        // answers to the same question.
        auto semPrograma = Cria();
        EXPECT_FALSE(semPrograma->Item(QStringLiteral("Menu_Frm00389"))->isEnabled());
    }
    QFile ftp(pasta.filePath(QStringLiteral("FTP")));
    ASSERT_TRUE(ftp.open(QIODevice::WriteOnly));
    ftp.write("#!/bin/sh\n");
    ftp.close();
    // A file made by QFile has no execute permission on Unix, so it is added by hand. The script
    // is not run: the service above just records the path it is given.
    ftp.setPermissions(ftp.permissions() | QFileDevice::ExeOwner);
    auto w = Cria();
    QAction* item = w->Item(QStringLiteral("Menu_Frm00389"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(iniciados, QStringList{QDir(pasta.path()).absoluteFilePath(QStringLiteral("FTP"))});
    core::gDirAplicacao = anteriorDir;
}

TEST_F(Principal, LoadedOnlyForTheRightsBootstrapItBuildsMenusAndNothingElse) {
    int saidas = 0;
    servicos.saiComBackup = [&saidas] { ++saidas; };
    // The flag is up while the window is built and again while it closes. Built this way the
    // window has its whole menu but no tool bar, and closing it must not reach the exit service.
    core::gSincronizandoMenus = true;
    auto w = Cria();
    core::gSincronizandoMenus = false;
    EXPECT_EQ(w->ItensMenu().size(), static_cast<qsizetype>(TabelaMenuPrincipal().size()));
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("panTools")), nullptr);
    core::gSincronizandoMenus = true;
    EXPECT_TRUE(w->close());
    core::gSincronizandoMenus = false;
    EXPECT_EQ(saidas, 0);
    // A window made in the ordinary way writes a default period under this key, as the
    // TempoRefresh cases show; an empty value proves this one left the ini alone.
    EXPECT_FALSE(
        core::LeIni(QStringLiteral("Opcoes"), QStringLiteral("Tempo refresh"), core::gArqIni).size());
}

// --- Rights ------------------------------------------------------------------------------------

struct LinhaDireito {
    // A row denies one menu tag or one table, and ocultos is the complete set of items that must
    // vanish as a result.
    const char* tagNegada;
    const char* tabelaNegada;
    QSet<QString> ocultos;
};

class DireitosMenu : public Principal, public ::testing::WithParamInterface<LinhaDireito> {};

TEST_P(DireitosMenu, HidesExactlyTheDeniedItems) {
    const LinhaDireito& l = GetParam();
    servicos.permissaoMenu = [&l](const QString& tag) { return tag != QLatin1String(l.tagNegada); };
    servicos.consultaPermitida = [&l](int bd, const QString& tabela) {
        return !(bd == 0 && tabela == QLatin1String(l.tabelaNegada));
    };
    // The service-order item is shown to this municipality alone. With another code it would be
    // hidden in every row and spoil the exact comparison.
    servicos.codigoMunicipio = [] { return QStringLiteral("043"); };
    // The rights tables come from the windows' descriptors.
    for (const char* item : {"Menu_Frm00307", "Menu_Rel00329", "Menu_Rel00351", "Menu_Rel00392", "Menu_Rel00393",
                             "Menu_364(14)"})
        servicos.janelas.append({item, 0, item, item, TipoJanela::Entrada, {"Veiculo"}});
    // Two windows read the same table, so denying that one table must hide both of their items.
    for (const char* item : {"Menu_Frm00433", "Menu_Frm437"})
        servicos.janelas.append({item, 0, item, item, TipoJanela::Entrada, {"Tempo_pneu"}});
    auto w = Cria();
    w->AplicaDireitosMenus();
    // The whole set is compared, so an item hidden by mistake fails the case as surely as one left
    // in sight. QAction visibility does not depend on the main window being shown.
    QSet<QString> ocultos;
    for (QAction* a : w->ItensMenu()) {
        if (!a->isVisible()) ocultos.insert(a->objectName());
    }
    EXPECT_EQ(ocultos, l.ocultos);
}

// The row with "904|1" denies a whole menu: the menu's own item is hidden, while the items inside
// it keep their own visibility.
INSTANTIATE_TEST_SUITE_P(Principal, DireitosMenu,
                         ::testing::Values(LinhaDireito{"", "", {}},
                                           LinhaDireito{"307|2", "", {"Menu_Frm00307"}},
                                           LinhaDireito{"904|1", "", {"Menu_304(4)"}},
                                           LinhaDireito{"",
                                                        "Veiculo",
                                                        {"Menu_Frm00307", "Menu_Rel00329", "Menu_Rel00351",
                                                         "Menu_Rel00392", "Menu_Rel00393", "Menu_364(14)"}},
                                           LinhaDireito{"", "Tempo_pneu", {"Menu_Frm00433", "Menu_Frm437"}}));

// A tool the program does not offer (spelling, update download) is a disabled item and button,
// whatever the tool-bar state, instead of a command that silently does nothing.
TEST_F(Principal, ToolsWithoutTheirServiceStayDisabled) {
    auto w = Cria();
    w->Botoes().AtualizaBotoes(*w, 0);
    for (const char* nome : {"Menu_Ortog", "Botao(3)"}) {
        SCOPED_TRACE(nome);
        const QString n = QString::fromLatin1(nome);
        // A name that is neither an item nor a button would otherwise pass without a single check.
        ASSERT_TRUE(w->Item(n) || w->Botao(n));
        if (QAction* a = w->Item(n)) { EXPECT_FALSE(a->isEnabled()); }
        if (auto* b = w->Botao(n)) { EXPECT_FALSE(b->isEnabled()); }
    }
}

// --- Tool-bar state ----------------------------------------------------------------------------

struct LinhaEstado {
    // One state of the bar. The case name becomes the test's name; comJanela chooses between a
    // data window and the main window itself as the target of the refresh; the two lists name menu
    // items, buttons or both.
    const char* caso;
    bool comJanela;
    int situacao;
    QStringList ligados;
    QStringList desligados;
};

class EstadoBarra : public Principal, public ::testing::WithParamInterface<LinhaEstado> {};

TEST_P(EstadoBarra, RefreshReachesActionsAndButtons) {
    const LinhaEstado& l = GetParam();
    for (const char* classe :
         {"frmFrm00307", "frmFrm00371", "frmCompactador", "frmSeleQueries", "frmProcura"})
        Fabrica(QLatin1String(classe));
    // Empty services are enough to make the spelling and update commands available. Without them
    // these would be off in every state, as ToolsWithoutTheirServiceStayDisabled checks.
    servicos.corrigeOrtografia = [] {};
    servicos.atualizaVersao = [] {};
    auto w = Cria();
    // The main window is a Tela too, and it is the one refreshed when no data window is open.
    Tela* alvo = w.get();
    if (l.comJanela) {
        w->Item(QStringLiteral("Menu_Frm00307"))->trigger();
        alvo = w->TelaAtiva();
        ASSERT_NE(alvo, nullptr);
        // The window must be started before the refresh, or the commands would not count it as an
        // open data window.
        Inicia(*w, *alvo);
    }
    w->Botoes().AtualizaBotoes(*alvo, l.situacao);
    for (const QString& nome : l.ligados) {
        SCOPED_TRACE(nome.toStdString());
        // A name may belong to an item, to a button or to both, and whatever is found must have
        // the state. The check after them fails for a name that matches nothing.
        if (QAction* a = w->Item(nome)) {
            EXPECT_TRUE(a->isEnabled());
        }
        if (auto* b = w->Botao(nome)) {
            EXPECT_TRUE(b->isEnabled());
        }
        EXPECT_TRUE(w->Item(nome) || w->Botao(nome));
    }
    for (const QString& nome : l.desligados) {
        SCOPED_TRACE(nome.toStdString());
        if (QAction* a = w->Item(nome)) {
            EXPECT_FALSE(a->isEnabled());
        }
        if (auto* b = w->Botao(nome)) {
            EXPECT_FALSE(b->isEnabled());
        }
        EXPECT_TRUE(w->Item(nome) || w->Botao(nome));
    }
    EXPECT_TRUE(w->Botao(QStringLiteral("Botao(0)"))->isEnabled()); // the exit is never disabled
}

// Botao(1) and Botao(2) are on in the row without a window and off in both rows with one. Save and
// cancel go the other way from moving and inserting: they are on while a record is being added and
// off while browsing.
INSTANTIATE_TEST_SUITE_P(
    Principal, EstadoBarra,
    ::testing::Values(
        LinhaEstado{"SemJanela",
                    false,
                    SituacaoTela::Navegando,
                    {"Menu_Frmcompa", "Menu_Frm00371", "botConsulta", "Menu_Consulta", "Botao(1)", "Botao(2)",
                     "Botao(3)"},
                    {"Menu_Salva", "botSalva", "botCancela", "Menu_Primeiro", "botInclui", "Botao(4)"}},
        LinhaEstado{"Incluindo",
                    true,
                    SituacaoTela::Incluindo,
                    {"botSalva", "Menu_Salva", "botCancela", "Menu_Cancela", "Menu_Ortog"},
                    {"botPrimeiro", "Menu_Seguinte", "botInclui", "Menu_Exclui", "botBrowse", "Botao(4)",
                     "Botao(1)", "Botao(2)"}},
        LinhaEstado{"Navegando",
                    true,
                    SituacaoTela::Navegando,
                    {"botInclui", "Menu_Exclui", "botPrimeiro", "Menu_Ultimo", "botProcura", "Botao(4)"},
                    {"botSalva", "Menu_Cancela", "Botao(3)", "Menu_Frmcompa", "Menu_Frm00371", "Botao(1)",
                     "Botao(2)"}}),
    [](const auto& linha) { return std::string(linha.param.caso); });

// The fields of the active entry window see the main window: a browsing window without the alter
// right locks the field it enters, and leaving its last field while Save is available is reported.
struct LinhaCampo {
    const char* caso;
    bool temAlteracao;
    int situacao;
    // Whether the field must be read-only once it has the focus.
    bool travado;
    // Whether leaving the field must be reported as leaving the last one.
    bool ultimo;
};

class CampoDaJanela : public Principal, public ::testing::WithParamInterface<LinhaCampo> {};

TEST_P(CampoDaJanela, FieldFollowsTheActiveWindow) {
    const LinhaCampo& l = GetParam();
    QLineEdit* caixa = nullptr;
    QLineEdit* outra = nullptr;
    FormataCampos* campo = nullptr;
    // The factory runs when the menu item is triggered, so these three pointers are null until
    // then; they are captured by reference for that reason.
    Registra(QStringLiteral("frmFrm00307"), [&] {
        auto* janela = new JanelaEntrada;
        janela->vgTemAlteracao = l.temAlteracao;
        // Equal to the TabIndex given to caixa below, which makes caixa the last field. The other
        // box has no such property and is there to take the focus away.
        janela->vgUltimoTabIndex = 3;
        auto* coluna = new QVBoxLayout(janela);
        caixa = new QLineEdit(janela);
        caixa->setProperty("TabIndex", 3);
        outra = new QLineEdit(janela);
        coluna->addWidget(caixa);
        coluna->addWidget(outra);
        campo = new FormataCampos(janela);
        campo->CtPri(caixa);
        return janela;
    });
    auto w = Cria();
    w->show();
    w->activateWindow();
    // Focus events reach a box only in an active window, so the case waits for activation before
    // it moves the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), zov::teste::kGuardaMs));
    w->Item(QStringLiteral("Menu_Frm00307"))->trigger();
    Tela* alvo = w->TelaAtiva();
    ASSERT_NE(alvo, nullptr);
    ASSERT_NE(campo, nullptr);
    // The state is set before the focus moves, since the field must read it on entering and
    // leaving.
    w->Botoes().AtualizaBotoes(*alvo, l.situacao);
    QSignalSpy ultimo(campo, &FormataCampos::SaiuDoUltimoCampo);
    caixa->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(caixa->isReadOnly(), l.travado);
    outra->setFocus(Qt::TabFocusReason);
    // Leaving the last field is reported while changing a record, when Save is on. While browsing
    // the same move must give no signal, even with the right to alter.
    EXPECT_EQ(ultimo.count(), l.ultimo ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Principal, CampoDaJanela,
    ::testing::Values(LinhaCampo{"SemDireito", false, SituacaoTela::Navegando, true, false},
                      LinhaCampo{"ComDireito", true, SituacaoTela::Navegando, false, false},
                      LinhaCampo{"Alterando", true, SituacaoTela::Alterando, false, true}),
    [](const auto& linha) { return std::string(linha.param.caso); });

// A menu shortcut typed in a text box reaches its item: Ctrl+S saves, and Ctrl+A is the Cancelar the
// menu shows, never the box's select-all. So in a box of the window and in the order selector, which
// is never typed into: a clerk who has just chosen an order deletes with Ctrl+E from there.
TEST_F(Principal, MenuShortcutsWinOverTheTextBoxOfAWindow) {
    Fabrica(QStringLiteral("frmFrm00307"));
    int cancelamentos = 0;
    int gravacoes = 0;
    servicos.cancelaAlteracoes = [&cancelamentos] { ++cancelamentos; };
    servicos.salvaDados = [&gravacoes] { ++gravacoes; };
    auto w = Cria();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), zov::teste::kGuardaMs));
    w->Item(QStringLiteral("Menu_Frm00307"))->trigger();
    // Parented to the open data window, so it lies inside that window and is deleted with it.
    auto* daJanela = new QLineEdit(w->TelaAtiva()->Janela());
    auto* seletor = w->findChild<QWidget*>(QStringLiteral("SeletorOrdem"))->findChild<QLineEdit*>();
    ASSERT_NE(seletor, nullptr);
    // A disabled box cannot take the focus, so the order selector is enabled by hand to have keys
    // typed into it.
    seletor->setEnabled(true);
    for (QLineEdit* caixa : {daJanela, seletor}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        // Both counts start again for each box, so the 1 expected below belongs to that box alone.
        cancelamentos = gravacoes = 0;
        caixa->setText(QStringLiteral("abc"));
        caixa->setFocus();
        // Save and cancel must be on for their shortcuts to work, and this state turns both on.
        w->Botoes().AtualizaBotoes(*w->TelaAtiva(), SituacaoTela::Alterando);
        QTest::keyClick(caixa, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(gravacoes, 1);
        EXPECT_EQ(w->Item(QStringLiteral("Menu_Cancela"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(cancelamentos, 1);
        // An empty selection shows that Ctrl+A went to the menu and did not also select the text
        // "abc".
        EXPECT_TRUE(caixa->selectedText().isEmpty());
    }
}

// --- Tool bar and switches ---------------------------------------------------------------------

TEST_F(Principal, ToolBarFollowsItsSwitchAndIsStoredPerStation) {
    // Overrides the -1 of SetUp so that the case starts with the bar off, then flips it on and off
    // again.
    core::gBarraFerramentas = 0;
    auto w = Cria();
    QWidget* barra = w->findChild<QWidget*>(QStringLiteral("panTools"));
    ASSERT_NE(barra, nullptr);
    w->PoeTiraBarra();
    EXPECT_TRUE(barra->isHidden());
    EXPECT_FALSE(w->Item(QStringLiteral("Menu_Barra"))->isChecked());
    for (const char* esperado : {"-1", "0"}) {
        w->Item(QStringLiteral("Menu_Barra"))->trigger();
        const bool visivel = QLatin1String(esperado) == QLatin1String("-1");
        // isHidden is asked, not isVisible: the main window is not shown here, and isVisible would
        // be false for its children in either state.
        EXPECT_EQ(barra->isHidden(), !visivel);
        EXPECT_EQ(w->Item(QStringLiteral("Menu_Barra"))->isChecked(), visivel);
        // The station name is the start of the section, so two stations sharing one ini keep
        // separate switches.
        EXPECT_EQ(Le(QStringLiteral("EST1 - Geral"), QStringLiteral("Barra ferramentas")),
                  QLatin1String(esperado));
    }
}

TEST_F(Principal, HelpSwitchFlipsTipsAndIsStored) {
    auto w = Cria();
    EXPECT_TRUE(w->Item(QStringLiteral("Menu_Ajuda"))->isChecked());
    w->Item(QStringLiteral("Menu_Ajuda"))->trigger();
    EXPECT_EQ(core::gAjudaAtiva, 0);
    EXPECT_FALSE(w->vgTooltips->Enabled());
    EXPECT_FALSE(w->Item(QStringLiteral("Menu_Ajuda"))->isChecked());
    EXPECT_EQ(Le(QStringLiteral("EST1 - Geral"), QStringLiteral("Ajuda ativa")), QStringLiteral("0"));
}

TEST_F(Principal, NumberedButtonsIgnoreClicksWhileAnActionRuns) {
    Fabrica(QStringLiteral("frmFrm00322"));
    int inclusoes = 0;
    servicos.incluiRegistro = [&inclusoes] { ++inclusoes; };
    auto w = Cria();
    // This button opens the 322 window and asks for a new record in it, which is why both counts
    // are watched.
    platform::TarvoBotao* lanca = w->Botao(QStringLiteral("Botao(5)"));
    // vgPriVez acts as the busy mark: while it is true a click is dropped. The last check of the
    // case makes sure it is false again after the clicks, or later ones would be lost.
    w->vgPriVez = true;
    // The signal is emitted directly, so the guard in the handler is tested and not the button's
    // enabled state.
    emit lanca->Click();
    EXPECT_EQ(criadas, 0);
    w->vgPriVez = false;
    emit lanca->Click();
    emit lanca->Click(); // the same window again, a second new record
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(inclusoes, 2);
    EXPECT_EQ(w->AreaTelas()->subWindowList().size(), 1);
    EXPECT_FALSE(w->vgPriVez);
}

TEST_F(Principal, EntryOpenerRestoresAMinimisedWindowInsteadOfMakingAnother) {
    Fabrica(QStringLiteral("frmFrm00307"));
    auto w = Cria();
    w->show();
    w->Item(QStringLiteral("Menu_Frm00307"))->trigger();
    QMdiSubWindow* sub = w->AreaTelas()->subWindowList().value(0);
    ASSERT_NE(sub, nullptr);
    // The second opening must find this same window and restore it; the count of factories run and
    // the list of sub-windows both show that no other was made.
    sub->showMinimized();
    w->Item(QStringLiteral("Menu_Frm00307"))->trigger();
    EXPECT_EQ(criadas, 1);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(w->AreaTelas()->subWindowList().size(), 1);
}

TEST_F(Principal, ReportOpenerBringsThePreviewThatStandsInForTheReport) {
    Registra(QStringLiteral("frmRel00329"), [] { return new QWidget; });
    // Null until a preview exists and null again if it is deleted, so the service gives either a
    // live window or none.
    QPointer<QWidget> preview;
    servicos.previewDe = [&preview](QWidget*) { return preview.data(); };
    auto w = Cria();
    w->show();
    QAction* item = w->Item(QStringLiteral("Menu_Rel00329"));
    item->trigger(); // no preview yet: the report's own window
    QMdiSubWindow* relatorio = w->AreaTelas()->currentSubWindow();
    ASSERT_NE(relatorio, nullptr);

    preview = new QWidget;
    QMdiSubWindow* subPreview = w->AreaTelas()->addSubWindow(preview);
    subPreview->showMinimized();
    // Makes the report current again; otherwise the preview could already be in front, and the
    // check after the trigger would prove nothing.
    w->AreaTelas()->setActiveSubWindow(relatorio);
    item->trigger();
    EXPECT_FALSE(subPreview->isMinimized());
    EXPECT_EQ(w->AreaTelas()->currentSubWindow(), subPreview);

    relatorio->showMinimized(); // a minimised report comes back itself, preview or not
    item->trigger();
    EXPECT_FALSE(relatorio->isMinimized());
    EXPECT_EQ(w->AreaTelas()->currentSubWindow(), relatorio);
}

// The preview of a report is a window of its own over the main window, the report's frame hidden
// while it shows: picked again from the menu, the preview comes to the front, active.
TEST_F(Principal, ReportOpenerBringsThePreviewWindowToTheFront) {
    Registra(QStringLiteral("frmRel00329"), [] { return new QWidget; });
    QPointer<QWidget> preview;
    servicos.previewDe = [&preview](QWidget*) { return preview.data(); };
    auto w = Cria();
    w->show();
    QAction* item = w->Item(QStringLiteral("Menu_Rel00329"));
    item->trigger();
    QMdiSubWindow* relatorio = w->AreaTelas()->currentSubWindow();
    ASSERT_NE(relatorio, nullptr);
    // A top-level window without a parent, held by a pointer declared after the main window and so
    // destroyed before it.
    std::unique_ptr<QWidget> janelaDaPrevia(new QWidget(nullptr, Qt::Dialog));
    preview = janelaDaPrevia.get();
    preview->show();
    relatorio->hide();
    w->activateWindow();
    // The main window must really be active first, or the later wait could be met by a preview
    // that never lost its place. Activation comes through events, so both steps wait for it.
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return QApplication::activeWindow() == w.get(); }));
    item->trigger();
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return QApplication::activeWindow() == preview.data(); }));
    EXPECT_FALSE(relatorio->isVisible()) << "the report's empty frame shown again";
}

TEST_F(Principal, ModalOpenerWaitsForTheWindowAndDropsItAfterwards) {
    int criados = 0;
    Registra(QStringLiteral("frmFrm00371"), [&criados] {
        ++criados;
        auto* dialogo = new QDialog;
        // The zero timer fires inside the dialog's own event loop and closes it. Without it the
        // modal opener would wait for a user.
        QTimer::singleShot(0, dialogo, &QDialog::reject);
        return dialogo;
    });
    auto w = Cria();
    QPointer<QWidget> primeiro = w->AbreJanela(QStringLiteral("frmFrm00371"), AcaoMenu::Modal);
    EXPECT_TRUE(primeiro.isNull()); // closed and deleted before the opener returned
    w->Item(QStringLiteral("Menu_Frm00371"))->trigger();
    // A second dialog made by the factory: a modal window is not kept for the next time, unlike an
    // entry window.
    EXPECT_EQ(criados, 2);
    // The tool-bar button opens the same change of unit the same way, never as a data window.
    emit w->Botao(QStringLiteral("Botao(1)"))->Click();
    EXPECT_EQ(criados, 3);
    EXPECT_TRUE(w->AreaTelas()->subWindowList().isEmpty());
}

TEST_F(Principal, ButtonsShowTheirCaptionOrTipWhenThePictureIsMissing) {
    auto w = Cria();
    EXPECT_EQ(w->Botao(QStringLiteral("botSalva"))->text(), QStringLiteral("Gravar"));
    EXPECT_TRUE(w->Botao(QStringLiteral("Botao(8)"))->text().isEmpty());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label(0)"))->text(), QStringLiteral("Usuário:"));
    EXPECT_EQ(gComboIndices != nullptr, true);
    // The title ends in a no-break space, so comparing it with plain "ZOV" would fail.
    EXPECT_TRUE(w->windowTitle() == QStringLiteral("ZOV") + QChar(0xA0));
}

TEST_F(Principal, ActivationAndTimerTickRefreshTheDatabaseButtons) {
    // The period is in seconds, so 0.02 is a tick every 20 ms. It is read when the main window is
    // made and must be stored before Cria.
    core::GravaIni(QStringLiteral("Opcoes"), QStringLiteral("Tempo refresh"), QStringLiteral("0.02"),
                   core::gArqIni);
    for (const char* classe : {"frmFrm00371", "frmCompactador"})
        Fabrica(QLatin1String(classe));
    int sessoes = 0;
    int refrescos = 0;
    servicos.preparaSessao = [&sessoes] { ++sessoes; };
    servicos.refrescaTelas = [&refrescos] { ++refrescos; };
    auto w = Cria();
    QEvent ativa(QEvent::WindowActivate);
    // Sending the event directly delivers it at once and does not depend on the platform
    // activating the window.
    QApplication::sendEvent(w.get(), &ativa);
    EXPECT_EQ(sessoes, 1);
    EXPECT_TRUE(w->Botao(QStringLiteral("Botao(1)"))->isEnabled()); // refreshed for the main window
    // Both buttons are put in the wrong state on purpose. The tick must correct the two of them,
    // which shows that it refreshes the bar and does not just call the service.
    w->Botao(QStringLiteral("Botao(1)"))->setEnabled(false);
    w->Botao(QStringLiteral("Botao(4)"))->setEnabled(true);
    w->timRefresh()->start();
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return refrescos > 0; }));
    w->timRefresh()->stop();
    EXPECT_GE(refrescos, 1);
    EXPECT_TRUE(w->Botao(QStringLiteral("Botao(1)"))->isEnabled()); // botInclui is off
    EXPECT_FALSE(w->Botao(QStringLiteral("Botao(4)"))->isEnabled());
}

// A tool-bar button and the menu item of the same command, by their tables: the same action on the
// same target (the grid view's and the repeat switch's buttons have commands of their own that
// differ only in the button's guard). The grid's pop-up items have their own state.
std::vector<std::pair<QString, QString>> BotoesComItem() {
    // Names the menu command that stands for each button-only command. A target not listed here is
    // looked up as itself, by the default value.
    const QHash<QString, QString> doBotao = {{QStringLiteral("AlternaGradeBotao"), QStringLiteral("AlternaGrade")},
                                             {QStringLiteral("RepeticaoBotao"), QStringLiteral("LigaDesligaRepeticao")}};
    std::vector<std::pair<QString, QString>> pares;
    for (const BotaoBarra& b : TabelaBotoesPrincipal()) {
        const QString alvo = doBotao.value(QString::fromUtf8(b.alvo), QString::fromUtf8(b.alvo));
        for (const ItemMenu& item : TabelaMenuPrincipal()) {
            // An item pairs with a button when both action and target agree. One button may pair
            // with several items, and an item without a target pairs with none.
            if (!item.alvo || item.acao != b.acao || QString::fromUtf8(item.alvo) != alvo) continue;
            if (item.pai && QLatin1String(item.pai) == QLatin1String(kMenuGrade)) continue;
            pares.emplace_back(QString::fromLatin1(b.nome), QString::fromLatin1(item.nome));
        }
    }
    return pares;
}

// A state of the main window and its windows, reached as the clerk reaches it.
struct LinhaBotaoItem {
    const char* caso;
    // Brings the main window to the state; the comparison of buttons with items comes afterwards,
    // in the test body.
    std::function<void(mdiZOV&)> faz;
};

// Opens the data window of the table (as its menu item does) and starts it as its load does.
Tela& AbreDados(mdiZOV& w, const char* item = "Menu_Frm00307") {
    w.Item(QLatin1String(item))->trigger();
    Tela* janela = w.TelaAtiva();
    // An ASSERT cannot be used in a function that returns a value, so the null check is an EXPECT.
    EXPECT_NE(janela, nullptr);
    ServicosInicio inicio;
    inicio.botoes = &w.Botoes();
    IniciaTela(dynamic_cast<TelaRegistros&>(*janela), inicio);
    // The callers start from a window at rest and set their own state over this one.
    w.Botoes().AtualizaBotoes(*janela, SituacaoTela::Navegando);
    return *janela;
}

void Fecha(mdiZOV& w, Tela& janela, int abertas) {
    ServicosFecho fecho;
    fecho.botoes = &w.Botoes();
    // The number of open windows is given, not counted, and it includes the one closing: 2 when
    // another stays open, 1 for the last.
    fecho.contaTelas = [abertas] { return abertas; };
    FechaTela(janela, fecho);
}

const LinhaBotaoItem kBotaoItem[] = {
    {"SemJanela", [](mdiZOV& w) { w.Botoes().AtualizaBotoes(w, SituacaoTela::Navegando); }},
    {"JanelaEmRepouso", [](mdiZOV& w) { AbreDados(w); }},
    {"JanelaIncluindo", [](mdiZOV& w) { w.Botoes().AtualizaBotoes(AbreDados(w), SituacaoTela::Incluindo); }},
    {"JanelaAlterando", [](mdiZOV& w) { w.Botoes().AtualizaBotoes(AbreDados(w), SituacaoTela::Alterando); }},
    {"JanelaEmGrade",
     [](mdiZOV& w) {
         Tela& janela = AbreDados(w);
         // -1 means the grid view is on. It is set directly and followed by a refresh, with no
         // switch command in between.
         janela.vgEmBrowse = -1;
         w.Botoes().AtualizaBotoes(janela, SituacaoTela::Navegando);
     }},
    {"JanelaRelatando", [](mdiZOV& w) { w.Botoes().AtualizaBotoes(AbreDados(w), SituacaoTela::Ocupada); }},
    // A report's load disables the database-wide commands; the main window's own refresh follows.
    {"RelatorioAberto",
     [](mdiZOV& w) {
         w.Botoes().DesabilitaReparo();
         w.Botoes().AtualizaBotoes(w, SituacaoTela::Navegando);
     }},
    // A window opens over the bar last set for the main window: no refresh comes between.
    {"JanelaAbrindo",
     [](mdiZOV& w) {
         w.Botoes().AtualizaBotoes(w, SituacaoTela::Navegando);
         w.Botoes().DesabilitaReparo();
     }},
    {"DuasJanelasUmaFechada",
     [](mdiZOV& w) {
         AbreDados(w);
         Tela& segunda = AbreDados(w, "Menu_Frm00308");
         Fecha(w, segunda, 2);
     }},
    {"UltimaJanelaFechada", [](mdiZOV& w) { Fecha(w, AbreDados(w), 1); }},
};

class BotaoEItem : public Principal, public ::testing::WithParamInterface<LinhaBotaoItem> {};

// Every tool-bar button has its menu item's state, in every state of the windows and after the
// refresh timer's tick: with a data window open the change of unit and the backup are off on the
// tool bar as in the menu.
TEST_P(BotaoEItem, EveryButtonHasItsItemsState) {
    core::GravaIni(QStringLiteral("Opcoes"), QStringLiteral("Tempo refresh"), QStringLiteral("0.02"),
                   core::gArqIni);
    // Buttons that open a window get a factory for it, so that a missing window cannot be the
    // reason for a disabled button or item.
    for (const BotaoBarra& b : TabelaBotoesPrincipal())
        if (b.acao != AcaoMenu::Comando) Fabrica(QString::fromUtf8(b.alvo));
    for (const char* classe : {"frmFrm00307", "frmFrm00308", "frmFrm00369", "frmFrm00374"}) Fabrica(QLatin1String(classe));
    // One chained assignment gives the four services the same empty function. What matters is that
    // they exist, not what they do.
    servicos.corrigeOrtografia = servicos.atualizaVersao = servicos.reparaBD = servicos.imprimeForm = [] {};
    int refrescos = 0;
    servicos.refrescaTelas = [&refrescos] { ++refrescos; };
    auto w = Cria();
    const auto pares = BotoesComItem();
    // Guards against an empty or shrunken list of pairs, with which the loop below would pass
    // without comparing anything.
    ASSERT_GE(pares.size(), 15u);
    const auto confere = [&](const char* quando) {
        // The ASSERTs in this loop leave the lambda and not the test, so the check after the timer
        // still runs when the first one stops early.
        for (const auto& [botao, item] : pares) {
            SCOPED_TRACE((botao + u' ' + item + u' ' + QLatin1String(quando)).toStdString());
            ASSERT_NE(w->Botao(botao), nullptr);
            ASSERT_NE(w->Item(item), nullptr);
            EXPECT_EQ(w->Botao(botao)->isEnabled(), w->Item(item)->isEnabled());
        }
    };
    GetParam().faz(*w);
    confere("após o refresh");
    // Kept from before the tick: the timer's refresh must leave the database-wide commands as they
    // were, not merely equal between bar and menu.
    const bool banco = w->Item(QStringLiteral("Menu_Frmcompa"))->isEnabled();
    EXPECT_EQ(banco, w->Botoes().ReparoHabilitado());
    w->timRefresh()->start();
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return refrescos > 0; }));
    w->timRefresh()->stop();
    confere("após o timer");
    EXPECT_EQ(w->Item(QStringLiteral("Menu_Frmcompa"))->isEnabled(), banco);
}

INSTANTIATE_TEST_SUITE_P(Principal, BotaoEItem, ::testing::ValuesIn(kBotaoItem),
                         [](const auto& linha) { return std::string(linha.param.caso); });

// With a data window open, the database-wide commands refuse whatever road asks for them (a window's
// call, a shortcut of a disabled item): the window stays the only one and the status line says why.
TEST_F(Principal, DatabaseCommandsRefuseWhileADataWindowIsOpen) {
    for (const char* classe : {"frmFrm00307", "frmFrm00371", "frmCompactador", "frmFrm00369"}) Fabrica(QLatin1String(classe));
    auto w = Cria();
    AbreDados(*w);
    // The base for the loop below: the one window made so far is the data window, so a count of 2
    // means that a refused command ran.
    ASSERT_EQ(criadas, 1);
    for (const char* alvo : {"frmCompactador", "frmFrm00371", "frmFrm00369"}) {
        SCOPED_TRACE(alvo);
        // Opened as a window of the area here, so that a command that ran shows at once.
        w->Executa(AcaoMenu::Entrada, QLatin1String(alvo));
        EXPECT_EQ(criadas, 1) << "the command ran";
        EXPECT_EQ(platform::LinhaEstado::Ultimo(), QStringLiteral("Feche as janelas abertas antes de usar este comando."));
    }
}

TEST_F(Principal, GridViewSwitchTogglesTheActiveWindowAndPressesTheButton) {
    Fabrica(QStringLiteral("frmFrm00307"));
    int trocas = 0;
    // The service stands in for the real change of view, so the case needs no records and can
    // count the switches.
    servicos.alternaGrade = [&trocas](Tela&) { ++trocas; };
    auto w = Cria();
    w->Item(QStringLiteral("Menu_Frm00307"))->trigger();
    Tela* janela = w->TelaAtiva();
    // The first trigger turns the grid view on (-1) and the second turns it off (0). The flag, the
    // button and the menu item must agree after both.
    for (int esperado : {-1, 0}) {
        w->Item(QStringLiteral("Menu_Browse"))->trigger();
        EXPECT_EQ(janela->vgEmBrowse, esperado);
        EXPECT_EQ(w->Botao(QStringLiteral("botBrowse"))->isChecked(), esperado != 0);
        EXPECT_EQ(w->Item(QStringLiteral("Menu_Browse"))->isChecked(), esperado != 0);
        EXPECT_EQ(w->Botao(QStringLiteral("botInclui"))->isEnabled(),
                  esperado == 0); // no insert in grid view
    }
    EXPECT_EQ(trocas, 2);
}

// --- Settings ----------------------------------------------------------------------------------

struct LinhaRefresh {
    const char* gravado; // nullptr: no key
    int intervalo;       // ms
    // Shows whether the start-up wrote the default over the stored value or left it alone.
    const char* depois;  // the key afterwards
};

class TempoRefresh : public Principal, public ::testing::WithParamInterface<LinhaRefresh> {};

TEST_P(TempoRefresh, PeriodComesFromTheUnitIni) {
    const LinhaRefresh& l = GetParam();
    if (l.gravado)
        core::GravaIni(QStringLiteral("Opcoes"), QStringLiteral("Tempo refresh"),
                       QString::fromLatin1(l.gravado), core::gArqIni);
    auto w = Cria();
    EXPECT_EQ(w->timRefresh()->interval(), l.intervalo);
    EXPECT_EQ(Le(QStringLiteral("Opcoes"), QStringLiteral("Tempo refresh")), QString::fromLatin1(l.depois));
}

// A missing key, zero, a negative number and a text that is no number all give 25 seconds, and
// "25" is written back. "2.5" gives 2500 ms. In "2,5" the reading stops at the comma, so the
// period is 2000 ms and the key stays as it was.
INSTANTIATE_TEST_SUITE_P(Principal, TempoRefresh,
                         ::testing::Values(LinhaRefresh{nullptr, 25000, "25"}, LinhaRefresh{"0", 25000, "25"},
                                           LinhaRefresh{"abc", 25000, "25"}, LinhaRefresh{"2.5", 2500, "2.5"},
                                           LinhaRefresh{"2,5", 2000, "2,5"},
                                           LinhaRefresh{"-3", 25000, "25"}));

// A window left normal opens again in its size; one left maximised opens maximised, keeping the
// normal size under it.
TEST_F(Principal, SizeAndWindowStateRoundTripThroughTheIni) {
    // The section is made of the station, the window's class and the application name, all fixed
    // by the fixture.
    const QString secao = QStringLiteral("EST1 - mdiZOV - ZOV");
    {
        // Each block is one run of the program: its window is gone at the closing brace, and the
        // next one knows only what the ini holds.
        auto w = Cria();
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized); // nothing saved yet: maximised
        w->setWindowState(Qt::WindowNoState);
        w->resize(640, 480);
        w->Descarrega();
        // Sizes are stored in twips, so the pixels are multiplied by the twips in one pixel: at 15
        // twips, 640 px is stored as 9600.
        const int tx = core::TwipsPorPixelX(*w);
        EXPECT_EQ(Le(secao, QStringLiteral("Width")), QString::number(640 * tx));
        EXPECT_EQ(Le(QStringLiteral("Opcoes"), QStringLiteral("WindowState")), QStringLiteral("0"));
    }
    {
        auto w = Cria();
        EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w->size(), QSize(640, 480));
        w->setWindowState(Qt::WindowMaximized);
        w->Descarrega(); // maximised: the size is not written again
        EXPECT_EQ(Le(QStringLiteral("Opcoes"), QStringLiteral("WindowState")), QStringLiteral("2"));
        EXPECT_EQ(Le(secao, QStringLiteral("Width")), QString::number(640 * core::TwipsPorPixelX(*w)));
    }
    {
        auto w = Cria();
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        // A window that opens maximised must still have the size to return to, which is read from
        // its normal geometry.
        EXPECT_EQ(w->normalGeometry().size(), QSize(640, 480));
    }
}

// Alt and the underlined letter open each menu of the menu bar; no two menus share a letter.
TEST_F(Principal, AltLetterOpensEachMenu) {
    auto w = Cria();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), zov::teste::kGuardaMs));
    QSet<QChar> letras;
    for (QAction* a : w->menuBar()->actions()) {
        const QString texto = a->text();
        // The letter after the ampersand is the mnemonic: "Im&pressão" gives "p". Lower case is
        // used for the comparison, so "P" and "p" would count as the same letter.
        const qsizetype e = texto.indexOf(u'&');
        ASSERT_GE(e, 0) << texto.toStdString();
        const QChar letra = texto.at(e + 1).toLower();
        EXPECT_FALSE(letras.contains(letra)) << texto.toStdString();
        letras.insert(letra);
        // Qt's key codes for the plain letters equal their upper-case character codes, so the
        // letter can be turned into a key directly.
        QTest::keyClick(w.get(), Qt::Key(letra.toUpper().unicode()), Qt::AltModifier);
        EXPECT_TRUE(zov::teste::EsperaQue([&] { return a->menu()->isVisible(); })) << texto.toStdString();
        // The menu is closed and Escape sent so that the menu bar leaves its keyboard mode; the
        // next Alt letter then starts from the window again.
        a->menu()->hide();
        QTest::keyClick(w.get(), Qt::Key_Escape);
    }
    EXPECT_EQ(letras.size(), 9);
}

// The printer set-up follows the printer: without one it is disabled, like the other printing
// commands after the start-up's warning.
TEST_F(Principal, PrinterSetUpFollowsThePrinter) {
    Registra(QStringLiteral("frmProcura"), [] { return new QDialog; });
    auto w = Cria();
    // Off, on and off again: the state must follow the printer in both directions, not just at the
    // first refresh.
    for (const bool temImpressora : {false, true, false}) {
        core::gTemImpressora = temImpressora;
        w->Botoes().AtualizaBotoes(*w, SituacaoTela::Navegando);
        EXPECT_EQ(w->Botao(QStringLiteral("Botao(8)"))->isEnabled(), temImpressora);
        EXPECT_EQ(w->Item(QStringLiteral("Menu_ConfImp"))->isEnabled(), temImpressora);
    }
}

// The service-order report: shown only to municipality "043" with the consult right on "Orcamento"
// and the item's menu right, at login and after every tool-bar refresh.
TEST_F(Principal, ServiceOrderItemFollowsMunicipalityAndRights) {
    // Each condition fails once while the others hold. The row with blanks around the code must be
    // shown, so the code is compared without them.
    const struct {
        const char* municipio;
        bool consulta;
        bool menu;
        bool visivel;
    } casos[] = {{"043", true, true, true},  {" 043 ", true, true, true}, {"044", true, true, false},
                 {"", true, true, false},    {"043", false, true, false}, {"043", true, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.municipio) + (c.consulta ? " consulta" : "") + (c.menu ? " menu" : ""));
        servicos.codigoMunicipio = [&c] { return QString::fromLatin1(c.municipio); };
        // Denies nothing but that table in database 0, so no other right can be what hides the
        // item.
        servicos.consultaPermitida = [&c](int bd, const QString& tabela) {
            return c.consulta || !(bd == 0 && tabela == QLatin1String("Orcamento"));
        };
        servicos.permissaoMenu = [&c](const QString& tag) { return c.menu || tag != QLatin1String("419|3"); };
        auto w = Cria();
        QAction* item = w->Item(QStringLiteral("Menu_364(2)"));
        ASSERT_EQ(item->property("Tag").toString(), QStringLiteral("419|3"));
        w->AplicaDireitosMenus();
        EXPECT_EQ(item->isVisible(), c.visivel);
        // A refresh sets the states of the commands anew and must not bring back an item that the
        // rights have hidden; a second one shows that the result is stable.
        for (int i = 0; i < 2; ++i) {
            w->Botoes().AtualizaBotoes(*w, SituacaoTela::Navegando);
            EXPECT_EQ(item->isVisible(), c.visivel);
        }
    }
}

// The items that start a program stay disabled until that program is there; the remote-support
// program is not part of this system.
TEST_F(Principal, ProgramItemsNeedTheirProgram) {
    {
        auto w = Cria();
        EXPECT_FALSE(w->Item(QStringLiteral("Menu_Frm00389"))->isEnabled());
        EXPECT_FALSE(w->Item(QStringLiteral("Menu_Frm00422"))->isEnabled());
    }
    QStringList iniciados;
    // Lists the program by its bare name. Item 422 needs another one and so stays disabled in the
    // same window.
    servicos.programas = {QStringLiteral("FTP")};
    servicos.iniciaPrograma = [&](const QString& programa) {
        iniciados << programa;
        return true;
    };
    auto w = Cria();
    EXPECT_TRUE(w->Item(QStringLiteral("Menu_Frm00389"))->isEnabled());
    EXPECT_FALSE(w->Item(QStringLiteral("Menu_Frm00422"))->isEnabled());
    w->Item(QStringLiteral("Menu_Frm00389"))->trigger();
    // By its full path in the program folder, never by a bare name.
    ASSERT_EQ(iniciados.size(), 1);
    EXPECT_TRUE(QFileInfo(iniciados[0]).isAbsolute());
    EXPECT_EQ(QFileInfo(iniciados[0]).fileName(), QStringLiteral("FTP"));
}

// --- Close and unload --------------------------------------------------------------------------

struct LinhaSaida {
    const char* caso;
    // The answer given to the question about the pending changes.
    RespostaSaida resposta;
    bool gravacaoResolve; // the save brings the window back to state 1
    // Whether the program must end.
    bool fecha;
    bool peloBotao = false; // "Sair" (Botao(0)) instead of closing the window
};

class Saida : public Principal, public ::testing::WithParamInterface<LinhaSaida> {};

TEST_P(Saida, PendingChangesAreAskedAndCancelKeepsTheProgramOpen) {
    const LinhaSaida& l = GetParam();
    Fabrica(QStringLiteral("frmFrm00307"));
    Fabrica(QStringLiteral("frmFrm00308"));
    QStringList perguntas;
    QStringList linhasLog;
    int saidas = 0;
    servicos.pergunta = [&](QWidget*, const QString& titulo, const QString& texto) {
        // Title and text are joined with a slash, so one comparison later checks the wording of
        // both and the number of questions.
        perguntas << titulo + QLatin1Char('/') + texto;
        return l.resposta;
    };
    // Declared ahead of the lambdas that capture it by reference, and set once the window is open;
    // they run later, while the main window closes.
    Tela* pendente = nullptr;
    servicos.salvaDados = [&] {
        if (l.gravacaoResolve) pendente->vgSituacao = SituacaoTela::Navegando;
    };
    servicos.cancelaAlteracoes = [&] { pendente->vgSituacao = SituacaoTela::Navegando; };
    servicos.registraLog = [&](int bd, const QString& texto) { linhasLog << QString::number(bd) + texto; };
    servicos.saiComBackup = [&] { ++saidas; };
    auto w = Cria();
    w->show();
    w->Item(QStringLiteral("Menu_Frm00307"))->trigger();
    pendente = w->TelaAtiva();
    // The state is set directly, so there are pending changes without any record being edited.
    pendente->vgSituacao = SituacaoTela::Alterando;
    // This also puts the second window in front. The later check that the window with the changes
    // is active would be met by accident without it.
    w->Item(QStringLiteral("Menu_Frm00308"))->trigger(); // at rest: never asked

    if (l.peloBotao) {
        QTest::mouseClick(w->Botao(QStringLiteral("Botao(0)")), Qt::LeftButton);
        // A click gives no result back, so the window's visibility shows whether it closed;
        // close() reports it directly.
        EXPECT_EQ(!w->isVisible(), l.fecha);
    } else {
        EXPECT_EQ(w->close(), l.fecha);
    }
    // A list of exactly one question: the window at rest is not asked about, and the one with
    // changes is not asked about twice.
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Atenção - Veículos/Gravar as alterações?")});
    if (l.fecha) {
        EXPECT_TRUE(w->AreaTelas()->subWindowList().isEmpty());
        // One line for each of the databases 0, 1 and 2, in that order; the recorder puts the
        // number in front of the text.
        EXPECT_EQ(linhasLog, (QStringList{"0Saída do sistema", "1Saída do sistema", "2Saída do sistema"}));
        EXPECT_EQ(saidas, 1);
    } else {
        EXPECT_EQ(w->AreaTelas()->subWindowList().size(), 2);
        EXPECT_EQ(w->TelaAtiva(), pendente); // the window with the changes comes to the front
        EXPECT_TRUE(w->Botao(QStringLiteral("botSalva"))->isEnabled());
        EXPECT_TRUE(linhasLog.isEmpty());
        EXPECT_EQ(saidas, 0);
    }
}

// In GravacaoFalha the answer is yes but the window's state does not change, so the changes are
// still pending and the program must stay open, as if the user had cancelled.
INSTANTIATE_TEST_SUITE_P(Principal, Saida,
                         ::testing::Values(LinhaSaida{"Cancelar", RespostaSaida::Cancelar, false, false},
                                           LinhaSaida{"Descartar", RespostaSaida::Nao, false, true},
                                           LinhaSaida{"GravaComSucesso", RespostaSaida::Sim, true, true},
                                           LinhaSaida{"GravacaoFalha", RespostaSaida::Sim, false, false},
                                           LinhaSaida{"SairCancelar", RespostaSaida::Cancelar, false, false, true},
                                           LinhaSaida{"SairDescartar", RespostaSaida::Nao, false, true, true}),
                         [](const auto& linha) { return std::string(linha.param.caso); });

// --- Picture -----------------------------------------------------------------------------------

// A labelled square standing for resource picture n.
QPixmap FiguraDeTeste(int n) {
    // Numbers 1000 and 1004 give a small plain tile without a label, and 6 gives a large picture.
    // The others are 24 px squares whose hue is spread by the number: 1 gives 37 and 10 gives 370
    // % 360 = 10. Their label is the number modulo 100, so 301 shows "1".
    const bool fundo = n == 1000 || n == 1004;
    const bool cliente = n == 6;
    QPixmap p(cliente ? QSize(400, 300) : fundo ? QSize(8, 8) : QSize(24, 24));
    p.fill(cliente ? QColor(40, 90, 150)
           : fundo ? QColor(225, 230, 240)
                   : QColor::fromHsv((n * 37) % 360, 120, 220));
    if (!fundo) {
        QPainter pintor(&p);
        pintor.setPen(Qt::white);
        pintor.drawText(p.rect(), Qt::AlignCenter,
                        cliente ? QStringLiteral("ZOV") : QString::number(n % 100));
    }
    return p;
}

// On a screen too narrow for the captions the buttons keep only their pictures, so that every
// button stays on the window; with room enough the captions come back.
TEST_F(Principal, NarrowWindowDropsCaptionsSoEveryButtonStays) {
    // Odd numbers from 301 to 335 get a long caption and the rest keep their text. TearDown still
    // restores the reader found by SetUp, since the one returned here is not stored.
    core::DefineLeitorTextos([](int n) {
        return n > 300 && n < 337 && n % 2 == 1 ? QStringLiteral("Legenda comprida %1").arg(n) : kTextos.value(n);
    });
    servicos.figura = FiguraDeTeste;
    auto w = Cria();
    w->MostraJanelaPrincipal();
    // The window is taken out of its maximised state so that the sizes set below have effect.
    w->setWindowState(Qt::WindowNoState);
    auto* fila = w->findChild<QWidget*>(QStringLiteral("filaBotoes"));
    ASSERT_NE(fila, nullptr);
    const auto legendas = [&] { return w->Botao(QStringLiteral("botSalva"))->LegendaVisivel(); };

    w->resize(4000, 700);
    QApplication::processEvents();
    EXPECT_TRUE(legendas());
    // The widths of the row with and without captions are measured, not assumed, since they depend
    // on the font and the style.
    const int comLegendas = fila->sizeHint().width();

    w->resize(300, 700); // smaller than anything: the window keeps its least size
    QApplication::processEvents();
    EXPECT_FALSE(legendas());
    const int soFiguras = fila->sizeHint().width();
    // Makes sure there is a gap of more than 20 px between the two widths. The next size, 10 px
    // above the narrower one, then has room for the pictures but not for the captions.
    ASSERT_LT(soFiguras + 20, comLegendas);

    w->resize(soFiguras + 10, 700);
    QApplication::processEvents();
    EXPECT_FALSE(legendas());
    EXPECT_LE(fila->width(), w->width());
    w->timRefresh()->stop();
}

// --- Size and place ----------------------------------------------------------------------------

QRect AreaDeTrabalho() {
    // The screen less what the desktop keeps for its own bars, which is the room a window can
    // really use.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The status line is written at every activation of the main window (a message box closing gives
// one): the window keeps its size through a hundred of them, however long the status text.
TEST_F(Principal, KeepsItsSizeThroughAHundredMessageBoxes) {
    core::gFirmaNome = QString(300, QLatin1Char('U')); // a status text wider than any screen
    // Declared before the service that refers to it and filled afterwards; an activation then
    // prepares the session for the window under test.
    std::unique_ptr<mdiZOV> w;
    int ativacoes = 0;
    servicos.preparaSessao = [&] {
        ++ativacoes;
        PreparaSessao prepara;
        prepara(w.get());
    };
    w = Cria();
    core::gPrimeiraVez = false; // no first-activation work: no databases here
    w->MostraJanelaPrincipal();
    w->setWindowState(Qt::WindowNoState);
    // Three quarters of the area leaves room to grow, so a window pushed wider by its status text
    // would show it.
    w->resize(AreaDeTrabalho().width() * 3 / 4, AreaDeTrabalho().height() * 3 / 4);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), zov::teste::kGuardaMs));
    QApplication::processEvents();
    const QSize antes = w->size();
    for (int i = 0; i < 100; ++i) {
        // The message box blocks in its own event loop, so the timer is set first and accepts the
        // box from inside that loop.
        QTimer::singleShot(0, [] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) caixa->accept();
        });
        QMessageBox::information(w.get(), QStringLiteral("ZOV"), QStringLiteral("Mensagem %1").arg(i));
        // Activates the main window by hand, so that a round counts even where the platform does
        // not give the focus back.
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
    }
    // At least one for each box; showing the window may add more.
    EXPECT_GE(ativacoes, 100);
    EXPECT_EQ(w->size(), antes);
    // The least width must not follow the long status text, or the window could no longer fit the
    // screen.
    EXPECT_LE(w->minimumSizeHint().width(), AreaDeTrabalho().width());
    w->timRefresh()->stop();
    // SetUp does not reset this global, so the long name is removed here before another case reads
    // it.
    core::gFirmaNome.clear();
}

// The status line ends with the program's version ("1.0.25" shows as "10.25").
TEST_F(Principal, StatusLineShowsTheVersion) {
    auto w = Cria();
    core::gPrimeiraVez = false;
    PreparaSessao prepara;
    prepara(w.get());
    const QString texto = w->findChild<QLabel*>(QStringLiteral("Label(0)"))->text();
    // The version must be the last thing in the line and have just two numbers, as the end anchor
    // and the single dot demand.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\| Versão: \\d+\\.\\d+$")))) << texto.toStdString();
}

// A normal-state size saved on a larger screen, or grown past this one, comes back inside the work
// area; so does one whose position lies outside it.
TEST_F(Principal, SavedSizeLargerThanTheScreenIsBroughtBackInside) {
    const QString secao = QStringLiteral("EST1 - mdiZOV - ZOV");
    const QRect area = AreaDeTrabalho();
    {
        // This window serves to learn the twips per pixel; the values are then stored by hand for
        // the next one to read.
        auto w = Cria();
        const int tx = core::TwipsPorPixelX(*w);
        const int ty = core::TwipsPorPixelY(*w);
        core::GravaIni(QStringLiteral("Opcoes"), QStringLiteral("WindowState"), QStringLiteral("0"), core::gArqIni);
        // Left of the screen by 50 px, while the width below is 14 * 40 = 560 px more than the
        // area: both the place and the size have to be corrected.
        core::GravaIni(secao, QStringLiteral("Left"), QString::number(-50 * tx), core::gArqIni);
        core::GravaIni(secao, QStringLiteral("Top"), QString::number(30 * ty), core::gArqIni);
        core::GravaIni(secao, QStringLiteral("Width"), QString::number((area.width() + 14 * 40) * tx), core::gArqIni);
        core::GravaIni(secao, QStringLiteral("Height"), QString::number((area.height() + 200) * ty), core::gArqIni);
    }
    auto w = Cria();
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    // Checked before and after showing, because the layout can enlarge a window to its least size
    // when it is shown.
    EXPECT_TRUE(area.contains(w->geometry())) << w->x() << "," << w->y() << " " << w->width() << "x" << w->height();
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(w->geometry())) << w->width() << "x" << w->height() << " min "
                                              << w->minimumSizeHint().width() << "x" << w->minimumSizeHint().height()
                                              << " area " << area.width() << "x" << area.height();
}

// An entry window that takes a fixed size larger than any screen when it is first shown, as a
// window with a fixed size or a grid view does.
class JanelaQueCresce : public JanelaEntrada {
protected:
    bool event(QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            // The parent is the frame in the client area. It is resized while the show event is
            // being delivered, so a limit set before showing is not enough to keep the window
            // inside.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->resize(3000, 2000);
        }
        return JanelaEntrada::event(evento);
    }
};

// A child window opens inside the client area, cut down to it when it is larger, and at the place
// saved for it on this station when it has one.
TEST_F(Principal, ChildWindowsOpenInsideTheAreaAtTheirSavedPlace) {
    Registra(QStringLiteral("frmFrm00307"), [] { return new JanelaQueCresce; });
    Registra(QStringLiteral("frmFrm00379"), [] {
        auto* janela = new JanelaEntrada;
        // The title is part of the ini section the place is stored under, so it must match the
        // text used below.
        janela->setWindowTitle(QStringLiteral("Contratos"));
        janela->resize(200, 120);
        return janela;
    });
    auto w = Cria();
    w->MostraJanelaPrincipal();
    w->setWindowState(Qt::WindowNoState);
    w->resize(AreaDeTrabalho().size() * 3 / 4);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), zov::teste::kGuardaMs));
    const int tx = core::TwipsPorPixelX(*w);
    const int ty = core::TwipsPorPixelY(*w);
    // Stored before the child window opens, as the place is looked up at that time, and in twips,
    // so 90 and 40 px are multiplied first.
    core::GravaIni(QStringLiteral("EST1 - frmFrm00379 - Contratos"), QStringLiteral("Left"), QString::number(90 * tx),
                   core::gArqIni);
    core::GravaIni(QStringLiteral("EST1 - frmFrm00379 - Contratos"), QStringLiteral("Top"), QString::number(40 * ty),
                   core::gArqIni);
    // The viewport's own rectangle, the coordinate system in which the frames of the child windows
    // are placed.
    const QRect cliente = w->AreaTelas()->viewport()->rect();

    w->Item(QStringLiteral("Menu_Frm00307"))->trigger();
    // Lets the events caused by opening run, the late growth of the window among them, before the
    // geometry is read.
    QApplication::processEvents();
    QMdiSubWindow* grande = w->AreaTelas()->currentSubWindow();
    ASSERT_NE(grande, nullptr);
    EXPECT_TRUE(cliente.contains(grande->geometry()))
        << grande->x() << "," << grande->y() << " " << grande->width() << "x" << grande->height();

    w->Item(QStringLiteral("Menu_Frm00379"))->trigger();
    QApplication::processEvents();
    QMdiSubWindow* salva = w->AreaTelas()->currentSubWindow();
    // Guards the next check: the current window must be the newly opened one and not the large one
    // still in front.
    ASSERT_NE(salva, grande);
    EXPECT_EQ(salva->pos(), QPoint(90, 40));
    w->timRefresh()->stop();
}

// Draws the main window with a data window open and stores the picture. The sizes and the status
// text are fixed here so that the picture does not depend on saved settings or on a session.
TEST_F(Principal, RendersOffscreen) {
    servicos.figura = FiguraDeTeste;
    Fabrica(QStringLiteral("frmFrm00307"));
    core::gNomeAplicacao = QStringLiteral("ZOV");
    auto w = Cria();
    w->MostraJanelaPrincipal();
    w->setWindowState(Qt::WindowNoState);
    w->resize(1000, 560);
    w->Item(QStringLiteral("Menu_Frm00307"))->trigger();
    w->AreaTelas()->subWindowList().value(0)->resize(360, 220);
    w->findChild<QLabel*>(QStringLiteral("Label(0)"))
        ->setText(QStringLiteral("Unidade: PREFEITURA   Dados: /dados/   Usuário: SUPERVISOR   Versão 1.0"));
    w->Botoes().AtualizaBotoes(*w->TelaAtiva(), SituacaoTela::Navegando);
    QApplication::processEvents();
    // grab renders the widget into a pixmap by itself, so the picture does not depend on what
    // covers the window on the screen.
    const QImage imagem = w->grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    EXPECT_FALSE(core::teste::SalvaCaptura(imagem, QStringLiteral("mdizov.png")).isEmpty());
    w->timRefresh()->stop();
}

} // namespace
} // namespace zov::shell
