/*
 * Checks how a window's place, size, grids, filter and order go to an INI file and come back, and
 * how rectangles are fitted or centred in an area. The fixture gives a case its own temporary
 * folder and a settings location with a station prefix; the cases set up fake windows, save them
 * or plant keys under the window's section, then read the keys into a window. Parameterised suites
 * cover the keys written by kind of window, the index fallback and the fitting. The last cases lay
 * out panels, grids and sub-windows.
 */
#include "TelaDeTeste.h"

#include "core/base/Ini.h"
#include "core/dialogos/Twips.h"
#include "shell/tela/ConfiguracaoTela.h"
#include "shell/tela/PosicaoTela.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace zov::shell;
using namespace zov::shell::teste;
using zov::core::GravaIni;
using zov::core::LeIni;

namespace {

const QString kEstacao = QStringLiteral("EST1 - ");

// ComAplicacao comes first in the base list because bases are built in that order: the application
// must exist before QWidget's constructor runs.
class RelatorioFalso : private ComAplicacao, public QWidget, public TelaRelatorio {};

// A settings file in a temporary folder.
class ConfiguracaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Aplicacao(); // before any window of the case, whatever ran before it in this process
        ASSERT_TRUE(pasta.isValid());
        local = {pasta.filePath(QStringLiteral("UNIDADE.INI")), kEstacao};
    }
    QString Texto() const {
        QFile f(local.arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The caption carries a filter after a non-breaking space. Only the part before it goes into
    // the section name, so a change of filter does not lose the saved settings.
    static void Cadastro(JanelaFalsa& j) {
        j.setObjectName(QStringLiteral("frmFrm00311"));
        j.setWindowTitle(QStringLiteral("Secretarias") + QChar(0xA0) + QStringLiteral(" - Nome = 'X'"));
        j.vgTipo = TipoTela::EntradaComGrade;
        j.vgCaracteristica = CaracteristicaTela::Entrada;
        j.vgTemBrowse = true;
    }
    QString Secao(const QString& nome, const QString& titulo) const {
        return kEstacao + nome + " - " + titulo;
    }

    QTemporaryDir pasta;
    LocalConfiguracao local;
};

TEST_F(ConfiguracaoTest, EntryWindowSettingsRoundTrip) {
    GradeFalsa browse(3), detalhe(2);
    browse.altura = 300;
    // The zero in the middle has to survive: it is written as "0" and read back as 0, not taken
    // for a missing width.
    browse.larguras = {1500, 0, 2200};
    detalhe.altura = 270;
    detalhe.larguras = {800, 900};
    {
        // This window lives only in the block and is gone before the second one is created. The
        // grids are declared outside because it holds bare pointers to them.
        JanelaFalsa j;
        Cadastro(j);
        j.browse = &browse;
        j.grades = {&detalhe};
        j.vgUltimoFiltro = QStringLiteral("[Nome] = 'X'");
        j.vgUltimoFiltroComTit = QStringLiteral("Nome = 'X'");
        j.vgUltimaOrdem = QStringLiteral("[Nome] DESC");
        j.vgUltimaOrdemComTit = QStringLiteral("Nome decrescente");
        j.vgEmBrowse = -1;
        j.vgIndEmUso = 3;
        DefineTag(&j, QStringLiteral("1200;3400"));
        j.move(30, 40);
        j.resize(300, 200);
        SalvaConfiguracaoTela(j, local);
    }
    const QString secao = Secao(QStringLiteral("frmFrm00311"), QStringLiteral("Secretarias"));
    EXPECT_EQ(LeIni(secao, QStringLiteral("Larg dbgBrowse 1"), local.arquivo), QStringLiteral("0"));
    // The key carries the grid's position in the list and then the column, both counted from 0:
    // grid 0, column 1 is the 900 of detalhe.
    EXPECT_EQ(LeIni(secao, QStringLiteral("Larg grd 0 1"), local.arquivo), QStringLiteral("900"));
    EXPECT_EQ(LeIni(secao, QStringLiteral("Alt grd 0"), local.arquivo), QStringLiteral("270"));
    EXPECT_EQ(LeIni(secao, QStringLiteral("Coord ant"), local.arquivo), QStringLiteral("1200;3400"));

    GradeFalsa browse2(3), detalhe2(2);
    JanelaFalsa j;
    Cadastro(j);
    j.browse = &browse2;
    j.grades = {&detalhe2};
    LeConfiguracaoTela(j, local);
    EXPECT_EQ(j.pos(), QPoint(30, 40));
    EXPECT_EQ(j.size(), QSize(300, 200));
    EXPECT_EQ(j.vgUltimoFiltro, QStringLiteral("[Nome] = 'X'"));
    EXPECT_EQ(j.vgUltimoFiltroComTit, QStringLiteral("Nome = 'X'"));
    EXPECT_EQ(j.vgUltimaOrdem, QStringLiteral("[Nome] DESC"));
    EXPECT_EQ(j.vgUltimaOrdemComTit, QStringLiteral("Nome decrescente"));
    EXPECT_EQ(j.vgEmBrowse, -1);
    EXPECT_EQ(j.vgIndEmUso, 3);
    EXPECT_EQ(TagDe(&j), QStringLiteral("1200;3400"));
    EXPECT_EQ(browse2.altura, 300);
    EXPECT_EQ(browse2.larguras, (QList<int>{1500, 0, 2200}));
    EXPECT_EQ(detalhe2.altura, 270);
    EXPECT_EQ(detalhe2.larguras, (QList<int>{800, 900}));
}

// The file holds twips, not pixels. At 96 dpi a pixel is 15 twips, so a left edge of 20 would be
// stored as 300; asking for the screen's own factor keeps the case valid at other resolutions.
TEST_F(ConfiguracaoTest, PositionIsKeptInTwips) {
    JanelaFalsa j;
    Cadastro(j);
    j.move(20, 10);
    j.resize(200, 100);
    SalvaConfiguracaoTela(j, local);
    const QString secao = Secao(QStringLiteral("frmFrm00311"), QStringLiteral("Secretarias"));
    const int tx = zov::core::TwipsPorPixelX(j);
    EXPECT_EQ(LeIni(secao, QStringLiteral("Left"), local.arquivo).toInt(), 20 * tx);
    EXPECT_EQ(LeIni(secao, QStringLiteral("Width"), local.arquivo).toInt(), 200 * tx);
}

// Which keys each kind of window writes.
struct CasoChaves {
    const char* descricao;
    // A function rather than a window: gtest builds the parameter table before the cases run,
    // while a window may only be created once SetUp has made the application.
    std::function<std::unique_ptr<Tela>()> cria;
    QStringList presentes;
    QStringList ausentes;
};

void PrintTo(const CasoChaves& c, std::ostream* os) {
    *os << c.descricao;
}

std::unique_ptr<Tela> Dialogo() {
    auto d = std::make_unique<DialogoFalso>();
    d->setObjectName(QStringLiteral("frmProcura"));
    d->vgTipo = TipoTela::Principal;
    return d;
}

// The filter is set but the order is not; the table still expects "Ultima ordem Com Titulo", so an
// empty order is written too.
std::unique_ptr<Tela> Relatorio() {
    auto r = std::make_unique<RelatorioFalso>();
    r->setObjectName(QStringLiteral("frmRel00338"));
    r->vgTipo = TipoTela::Relatorio;
    r->vgUltimoFiltro = QStringLiteral("[Ano] = 2024");
    return r;
}

std::unique_ptr<Tela> Consulta() {
    auto g = std::make_unique<JanelaFalsa>();
    g->setObjectName(QStringLiteral("frmBrowse"));
    g->vgTipo = TipoTela::GradeConsulta;
    g->vgCaracteristica = CaracteristicaTela::GradeConsulta;
    g->vgIndEmUso = 2;
    return g;
}

std::unique_ptr<Tela> CadastroSemEscolha() {
    auto j = std::make_unique<JanelaFalsa>();
    j->setObjectName(QStringLiteral("frmFrm00311"));
    j->vgTipo = TipoTela::EntradaComGrade;
    j->vgCaracteristica = CaracteristicaTela::Entrada;
    j->vgIndEmUso = 1; // the user's order item, but no order nor filter is set
    return j;
}

class ChavesGravadas : public ConfiguracaoTest, public ::testing::WithParamInterface<CasoChaves> {};

TEST_P(ChavesGravadas, EachKindKeepsItsOwnKeys) {
    const CasoChaves& c = GetParam();
    std::unique_ptr<Tela> janela = c.cria();
    SalvaConfiguracaoTela(*janela, local);
    const QString secao = SecaoTela(*janela, local);
    // The newline before and the equals sign after pin the whole key, so "Ultimo filtro=" does not
    // match a longer key that starts with the same words. The section header stands above the
    // keys, so a newline precedes even the first.
    for (const QString& chave : c.presentes)
        EXPECT_TRUE(Texto().contains(QStringLiteral("\n") + chave + "="))
            << c.descricao << ": " << chave.toStdString();
    // LeIni gives an empty string both for a missing key and for an empty value, so the raw text
    // has to be searched as well.
    for (const QString& chave : c.ausentes)
        EXPECT_TRUE(LeIni(secao, chave, local.arquivo).isEmpty() && !Texto().contains(chave + "="))
            << c.descricao << ": " << chave.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ChavesGravadas,
                         ::testing::Values(CasoChaves{"dialog",
                                                      Dialogo,
                                                      {"Left", "Top", "Width", "Height"},
                                                      {"Ultimo filtro", "Em browse", "Coord ant", "Indice"}},
                                           CasoChaves{"report window",
                                                      Relatorio,
                                                      {"Left", "Ultimo filtro", "Ultima ordem Com Titulo"},
                                                      {"Em browse", "Indice"}},
                                           CasoChaves{"query grid",
                                                      Consulta,
                                                      {"Ultimo filtro", "Em browse", "Coord ant"},
                                                      {"Indice"}},
                                           CasoChaves{"entry on the user's order item without an order",
                                                      CadastroSemEscolha,
                                                      {"Ultima ordem", "Em browse"},
                                                      {"Indice", "Alt dbgBrowse"}}));

TEST_F(ConfiguracaoTest, QueryGridWritesItsViewButDoesNotReadIt) {
    auto g = Consulta();
    GravaIni(SecaoTela(*g, local), QStringLiteral("Em browse"), QStringLiteral("-1"), local.arquivo);
    LeConfiguracaoTela(*g, local);
    EXPECT_EQ(g->vgEmBrowse, 0);
}

TEST_F(ConfiguracaoTest, WindowWithoutBrowseGridReopensInFormView) {
    JanelaFalsa j;
    Cadastro(j);
    j.vgTemBrowse = false;
    GravaIni(SecaoTela(j, local), QStringLiteral("Em browse"), QStringLiteral("-1"), local.arquivo);
    LeConfiguracaoTela(j, local);
    EXPECT_EQ(j.vgEmBrowse, 0);
}

// Three reads of the same file, each with one more condition met. The width 5000 is applied only
// in the last, when a row height is saved and the grid's Tag is "1"; until then the column keeps
// the fake's 1000. The height itself does not depend on the Tag.
TEST_F(ConfiguracaoTest, ColumnWidthsNeedTheRowHeightAndTheGridTag) {
    JanelaFalsa j;
    Cadastro(j);
    GradeFalsa semTag(2, QStringLiteral("0"));
    j.browse = &semTag;
    const QString secao = SecaoTela(j, local);
    GravaIni(secao, QStringLiteral("Larg dbgBrowse 0"), QStringLiteral("5000"), local.arquivo);
    LeConfiguracaoTela(j, local);
    EXPECT_EQ(semTag.larguras.at(0), 1000) << "no \"Alt dbgBrowse\" saved";

    GravaIni(secao, QStringLiteral("Alt dbgBrowse"), QStringLiteral("330"), local.arquivo);
    LeConfiguracaoTela(j, local);
    EXPECT_EQ(semTag.altura, 330);
    EXPECT_EQ(semTag.larguras.at(0), 1000) << "grid Tag is not \"1\"";

    semTag.tag = QStringLiteral("1");
    LeConfiguracaoTela(j, local);
    EXPECT_EQ(semTag.larguras.at(0), 5000);
}

struct CasoIndice {
    const char* salvo; // nullptr: not saved
    const char* indDefault;
    // Index numbers start at 2 for the first name of the list; 1 is the user's own order, and a
    // saved 0 is kept as it is.
    int esperado;
};

class IndiceLido : public ConfiguracaoTest, public ::testing::WithParamInterface<CasoIndice> {};

TEST_P(IndiceLido, MissingIndexFallsBackToTheDefaultIndex) {
    JanelaFalsa j;
    Cadastro(j);
    j.vgIndDefault = QString::fromUtf8(GetParam().indDefault);
    if (GetParam().salvo)
        GravaIni(SecaoTela(j, local), QStringLiteral("Indice"), QString::fromUtf8(GetParam().salvo),
                 local.arquivo);
    LeConfiguracaoTela(j, local, [] {
        return QStringList{QStringLiteral("PrimaryKey"), QStringLiteral("Nome"),
                           QStringLiteral("Codigo_secretaria")};
    });
    EXPECT_EQ(j.vgIndEmUso, GetParam().esperado);
}

// The default codigo_SECRETARIA matches the third name, position 2, whatever its case, so the
// index is 2 + 2 = 4. An empty or unknown default gives 2, the first index. The saved 5 is kept,
// though three names reach only to 4.
INSTANTIATE_TEST_SUITE_P(Casos, IndiceLido,
                         ::testing::Values(CasoIndice{nullptr, "codigo_SECRETARIA", 4},
                                           CasoIndice{nullptr, "", 2}, CasoIndice{nullptr, "Inexistente", 2},
                                           CasoIndice{"0", "Nome", 0}, CasoIndice{"5", "Nome", 5}));

struct CasoArea {
    QRect janela;
    QRect area;
    QPoint esperado;
};

class AjustaNaAreaTabela : public ::testing::TestWithParam<CasoArea> {};

TEST_P(AjustaNaAreaTabela, KeepsTheWindowReachable) {
    const QRect r = AjustaNaArea(GetParam().janela, GetParam().area);
    EXPECT_EQ(r.topLeft(), GetParam().esperado);
    EXPECT_EQ(r.size(), GetParam().janela.size());
}

// At 5000,4000 the corner is pulled back to 800 - 100 = 700 and 600 - 50 = 550. A window larger
// than the area goes to the area's top left corner with its size unchanged. The last row has an
// area that does not start at 0, as a second screen would.
INSTANTIATE_TEST_SUITE_P(Casos, AjustaNaAreaTabela,
                         ::testing::Values(CasoArea{{10, 10, 100, 50}, {0, 0, 800, 600}, {10, 10}},
                                           CasoArea{{5000, 4000, 100, 50}, {0, 0, 800, 600}, {700, 550}},
                                           CasoArea{{-300, -20, 100, 50}, {0, 0, 800, 600}, {0, 0}},
                                           CasoArea{{50, 50, 1000, 700}, {0, 0, 800, 600}, {0, 0}},
                                           CasoArea{{0, 0, 100, 50}, {1920, 30, 800, 600}, {1920, 30}}));

TEST_F(ConfiguracaoTest, SavedPositionOffTheScreenIsBroughtBack) {
    JanelaFalsa j;
    Cadastro(j);
    j.resize(200, 100);
    const QString secao = SecaoTela(j, local);
    GravaIni(secao, QStringLiteral("Left"), QStringLiteral("999999"), local.arquivo);
    GravaIni(secao, QStringLiteral("Top"), QStringLiteral("-999999"), local.arquivo);
    LeConfiguracaoTela(j, local);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(QRect(j.pos(), j.size()))) << j.x() << "," << j.y();
}

// A dialog owned by a smaller window keeps its place on the screen: the owner's rectangle is not
// its area.
TEST_F(ConfiguracaoTest, OwnedDialogKeepsItsPlaceOnTheScreen) {
    // The place 400,250 lies outside the owner's 300 x 200. Fitted to the owner it would end at
    // 300 - 200 = 100 and 200 - 100 = 100, so the result tells which area was used.
    JanelaFalsa dono;
    dono.resize(300, 200);
    JanelaFalsa j;
    Cadastro(j);
    j.setParent(&dono, Qt::Dialog);
    j.resize(200, 100);
    const QString secao = SecaoTela(j, local);
    const int tx = zov::core::TwipsPorPixelX(j);
    const int ty = zov::core::TwipsPorPixelY(j);
    GravaIni(secao, QStringLiteral("Left"), QString::number(400 * tx), local.arquivo);
    GravaIni(secao, QStringLiteral("Top"), QString::number(250 * ty), local.arquivo);
    LeConfiguracaoTela(j, local);
    EXPECT_EQ(j.pos(), QPoint(400, 250));
}

// Half of the free space goes on each side: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250. The
// second area adds its own origin: 100 + 100 = 200 and 20 + 50 = 70.
TEST(Posicao, CentresInTheArea) {
    EXPECT_EQ(Centraliza(QSize(200, 100), QRect(0, 0, 800, 600)).topLeft(), QPoint(300, 250));
    EXPECT_EQ(Centraliza(QSize(200, 100), QRect(100, 20, 400, 200)).topLeft(), QPoint(200, 70));
}

// The children are known by their object names. Panel and logo stand side by side, so the width
// becomes 400 + 30 = 430 and the height 300.
TEST_F(ConfiguracaoTest, WindowIsSizedToItsPanelAndLogo) {
    JanelaFalsa j;
    Cadastro(j);
    auto* painel = new QWidget(&j);
    painel->setObjectName(QStringLiteral("Painel(0)"));
    painel->resize(400, 300);
    auto* logo = new QWidget(&j);
    logo->setObjectName(QStringLiteral("picLogotipo"));
    logo->resize(30, 300);
    PosicionaTela(j, local);
    EXPECT_EQ(j.size(), QSize(430, 300));

    j.resize(600, 500);
    // The logo keeps its 30 pixels at the left and the panel takes the rest, 600 - 30 = 570, at
    // full height. The call is explicit because a window not yet shown gets no resize event.
    RedimensionaTela(j);
    EXPECT_EQ(painel->geometry(), QRect(30, 0, 570, 500));
}

TEST(Posicao, GridFillsTheAreaBelowTheFilterStrip) {
    JanelaFalsa j;
    j.vgTipo = TipoTela::EntradaComGrade;
    j.vgTemBrowse = true;
    j.resize(600, 400);
    auto* grade = new QWidget(&j);
    grade->setObjectName(QStringLiteral("dbgBrowse"));
    auto* faixa = new QWidget(&j);
    faixa->setObjectName(QStringLiteral("picFundo"));
    // Only the strip's height of 25 counts; its width of 10 is stretched to the window's 600, and
    // the grid gets the remaining 400 - 25 = 375.
    faixa->resize(10, 25);

    RedimensionaTela(j);
    EXPECT_NE(grade->geometry(), QRect(0, 25, 600, 375)) << "form view leaves the grid alone";
    j.vgEmBrowse = -1;
    RedimensionaTela(j);
    EXPECT_EQ(grade->geometry(), QRect(0, 25, 600, 375));
    EXPECT_EQ(faixa->geometry(), QRect(0, 0, 600, 25));
}

TEST_F(ConfiguracaoTest, ChildWindowIsPlacedThroughItsSubWindow) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // Created with new and not deleted here: addSubWindow hands the window to its sub-window,
    // which in turn belongs to the area.
    auto* j = new JanelaFalsa;
    Cadastro(*j);
    QMdiSubWindow* sub = area.addSubWindow(j);
    sub->resize(200, 100);
    sub->show();
    ASSERT_EQ(MolduraDe(j), sub);

    CentralizaForm(*j);
    // A sub-window's position is relative to the viewport of the area, so that is the rectangle to
    // centre in.
    const QRect cliente = area.viewport()->rect();
    EXPECT_EQ(sub->pos(), Centraliza(sub->size(), cliente).topLeft());

    sub->move(15, 25);
    SalvaConfiguracaoTela(*j, local);
    sub->move(300, 300);
    LeConfiguracaoTela(*j, local);
    EXPECT_EQ(sub->pos(), QPoint(15, 25));
}

} // namespace
