// The window descriptors of the whole program against the main window's menu and tool bar, the
// windows they make, the menu rights they give, and the report opener built on them.

#include "programa/JanelasDoPrograma.h"
#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/base/Costuras.h"
#include "core/base/Recursos.h"
#include "core/dialogos/LeitorTextos.h"
#include "reports/lists/RelatoriosListas.h"
#include "shell/campos/PopupsCampo.h"
#include "shell/janelas/AbridorRelatorios.h"
#include "shell/janelas/RegistroJanelas.h"
#include "shell/popups/PopupsCampos.h"
#include "shell/principal/AbridorJanelas.h"
#include "shell/principal/ConfereJanelas.h"
#include "shell/tela/Tela.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zov::shell {
namespace {

ListaJanelas Programa() {
    return programa::JanelasDoPrograma([] { return static_cast<mdiZOV*>(nullptr); });
}

DescritorJanela& De(ListaJanelas& lista, const QString& classe) {
    for (DescritorJanela& d : lista)
        if (d.classe == classe) return d;
    throw std::runtime_error(("sem descritor: " + classe).toStdString());
}

TEST(JanelasDoPrograma, MenuBarraEDescritoresConcordam) {
    EXPECT_EQ(DivergenciasDoMenu(RegistroJanelas(Programa())), QStringList{});
}

// Each way a descriptor can disagree with another or with the menu is reported.
struct Desacordo {
    const char* nome;
    std::function<void(ListaJanelas&)> muda;
    const char* aviso;
};

class Desacordos : public ::testing::TestWithParam<Desacordo> {};

TEST_P(Desacordos, SaoApontados) {
    ListaJanelas lista = Programa();
    GetParam().muda(lista);
    const QStringList divergencias = DivergenciasDoMenu(RegistroJanelas(lista));
    EXPECT_TRUE(divergencias.contains(QString::fromUtf8(GetParam().aviso))) << divergencias.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    JanelasDoPrograma, Desacordos,
    ::testing::Values(
        Desacordo{"ItemSemDescritor",
                  [](ListaJanelas& l) { l.removeIf([](const DescritorJanela& d) { return d.classe == "frmFrm00307"; }); },
                  "O item Menu_Frm00307 abre frmFrm00307, que não tem descritor."},
        Desacordo{"BotaoSemDescritor",
                  [](ListaJanelas& l) { l.removeIf([](const DescritorJanela& d) { return d.classe == "frmCompactador"; }); },
                  "O botão Botao(2) abre frmCompactador, que não tem descritor."},
        Desacordo{"ClasseDuasVezes",
                  [](ListaJanelas& l) {
                      DescritorJanela d = De(l, "frmFrm00309");
                      d.formulario = 9309;
                      d.itemMenu.clear();
                      l.append(d);
                  },
                  "A classe frmFrm00309 tem dois descritores (telas 309 e 9309)."},
        Desacordo{"NumeroDeTelaDuasVezes",
                  [](ListaJanelas& l) { l.append({"frmFrm09999", 307, {}, "Outra", TipoJanela::Entrada}); },
                  "A tela 307 é de frmFrm00307 e de frmFrm09999."},
        Desacordo{"NumeroDoItemDiferente", [](ListaJanelas& l) { De(l, "frmFrm00308").formulario = 9308; },
                  "O item Menu_Frm00308 tem o número 308, mas frmFrm00308 é a tela 9308."},
        Desacordo{"ItemDeOutraJanela", [](ListaJanelas& l) { De(l, "frmFrm00310").itemMenu = "Menu_Frm00312"; },
                  "O item Menu_Frm00312 abre frmFrm00312, não frmFrm00310."},
        Desacordo{"ItemQueNaoExiste", [](ListaJanelas& l) { De(l, "frmRel00328").itemMenu = "Menu_Rel09999"; },
                  "O item Menu_Rel09999 de frmRel00328 não está no menu."},
        Desacordo{"OutroModoDeAbrir", [](ListaJanelas& l) { De(l, "frmRel00328").tipo = TipoJanela::Entrada; },
                  "O item Menu_Rel00328 abre frmRel00328 de outro modo que o seu descritor."}),
    [](const ::testing::TestParamInfo<Desacordo>& caso) { return caso.param.nome; });

// The login's table rights: thirty-nine tables gate seventy-five menu items, each item once.
TEST(JanelasDoPrograma, DireitosDosItensPorTabela) {
    QSet<QString> tabelas, itens;
    for (const core::MenuDaTabela& m : RegistroJanelas(Programa()).MenusDasTabelas()) {
        tabelas.insert(m.tabela);
        EXPECT_FALSE(itens.contains(m.menu)) << m.menu.toStdString();
        itens.insert(m.menu);
    }
    EXPECT_EQ(tabelas.size(), 39);
    EXPECT_EQ(itens.size(), 75);
}

// Windows made on a unit with its databases open.
class JanelasFeitas : public ::testing::Test {
protected:
    // Before the fixture is made: a fixture's members may be windows.
    static void SetUpTestSuite() { AplicacaoDeTeste(); }
    void SetUp() override {
        AplicacaoDeTeste();
        ASSERT_TRUE(unidade.abre());
        PopupsCampo::DefineAtual(&popups);
    }
    void TearDown() override { PopupsCampo::DefineAtual(nullptr); }

    core::teste::UnidadeDeTeste unidade;
    PopupsCampos popups;
};

// Every built window carries its descriptor's screen number and its class as object name.
TEST_F(JanelasFeitas, CadaJanelaTemONumeroDoSeuDescritor) {
    const RegistroJanelas registro(Programa());
    const auto fabricas = registro.Fabricas();
    int feitas = 0, comFabrica = 0;
    QStringList vazias;
    for (const DescritorJanela& d : registro.Janelas()) {
        if (!d.fabrica) continue;
        ++comFabrica;
        SCOPED_TRACE(d.classe.toStdString());
        std::unique_ptr<QWidget> janela(fabricas.value(d.classe)());
        if (!janela) {
            vazias << d.classe;
            continue;
        }
        EXPECT_EQ(janela->objectName(), d.classe);
        auto* tela = dynamic_cast<Tela*>(janela.get());
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->vgFormID, d.formulario);
        ++feitas;
    }
    // Every built window but the search and the graph settings, which need an active data window
    // and an active graph.
    EXPECT_EQ(vazias, (QStringList{QStringLiteral("frmProcura"), QStringLiteral("frmConfGraf")}));
    EXPECT_EQ(feitas, comFabrica - vazias.size());
}

// Every caption, label and tool tip that a window reads by number when it opens is in the program's
// ZOV.RES: a number that is not there shows the code's built-in default text, or a column name, or nothing.
TEST_F(JanelasFeitas, CadaTextoLidoAoAbrirEstaNoArquivoDeRecursos) {
    const RegistroJanelas registro(Programa());
    const auto fabricas = registro.Fabricas();
    QString janelaAtual;
    std::map<qint32, QStringList> ausentes;
    std::optional ausencia(core::costuras::AusenciaDeTexto.EmTeste([&](qint32 numero) {
        if (numero > 0 && !ausentes[numero].contains(janelaAtual)) ausentes[numero] << janelaAtual;
    }));
    const auto leitorAnterior = core::DefineLeitorTextos([](int numero) { return core::LeRecurso(numero); });
    for (const DescritorJanela& d : registro.Janelas()) {
        if (!d.fabrica) continue;
        janelaAtual = d.classe;
        std::unique_ptr<QWidget> janela(fabricas.value(d.classe)());
        if (!janela) continue;
        janela->show();
        QApplication::processEvents();
        janela->hide();
    }
    core::DefineLeitorTextos(leitorAnterior);
    ausencia.reset();
    QString lista;
    for (const auto& [numero, janelas] : ausentes)
        lista += QStringLiteral("%1 (%2)\n").arg(numero).arg(janelas.join(QStringLiteral(", ")));
    EXPECT_TRUE(ausentes.empty()) << ausentes.size() << " textos ausentes:\n" << lista.toStdString();
}

// The report opener over the registry list reports, in a client area as the main window has it.
class Relatorios : public JanelasFeitas {
protected:
    void SetUp() override {
        JanelasFeitas::SetUp();
        registro = RegistroJanelas(reports::JanelasRelatoriosListas() +
                                   ListaJanelas{{"frmFrm00307", 307, "Menu_Frm00307", "Veículos", TipoJanela::Entrada,
                                                 {}, [] { return new QWidget; }},
                                                {"frmRel00338", 338, "Menu_338(0)", "Protocolo de Saída",
                                                 TipoJanela::Relatorio}});
        abridor = std::make_unique<AbridorJanelas>(&area, &area, registro.Fabricas(), nullptr);
        relatorios = std::make_unique<AbridorRelatorios>(
            registro, [this](const QString& classe) { return abridor->Abre(classe, AcaoMenu::Entrada); });
        area.resize(900, 700);
        area.show();
    }

    QMdiArea area;
    RegistroJanelas registro;
    std::unique_ptr<AbridorJanelas> abridor;
    std::unique_ptr<AbridorRelatorios> relatorios;
};

TEST_F(Relatorios, AbreORelatorioPreenchidoComSeuBotaoOkPronto) {
    EXPECT_TRUE(relatorios->Existe("frmRel00328"));
    QWidget* janela = relatorios->Abre("frmRel00328", CriterioDoRelatorio("txtCp(4)", "01"));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmRel00328"));
    ASSERT_NE(area.activeSubWindow(), nullptr);
    EXPECT_EQ(area.activeSubWindow()->widget(), janela);
    EXPECT_EQ(janela->findChild<QLineEdit*>("txtCp(4)")->text(), QStringLiteral("01"));
    EXPECT_TRUE(zov::teste::EsperaQue([janela] { return janela->findChild<QPushButton*>("botOk")->hasFocus(); }));

    // One window per report: asked again, the same window takes the new criterion.
    EXPECT_EQ(relatorios->Abre("frmRel00328", CriterioDoRelatorio("txtCp(4)", "02")), janela);
    EXPECT_EQ(janela->findChild<QLineEdit*>("txtCp(4)")->text(), QStringLiteral("02"));
    EXPECT_EQ(area.subWindowList().size(), 1);
}

TEST_F(Relatorios, SoAbreRelatoriosFeitos) {
    int preenchidos = 0;
    const auto conta = [&preenchidos](QWidget&) { ++preenchidos; };
    for (const char* classe : {"frmRel00338", "frmFrm00307", "frmRel09999"}) {
        SCOPED_TRACE(classe);
        EXPECT_FALSE(relatorios->Existe(classe));
        EXPECT_EQ(relatorios->Abre(classe, conta), nullptr);
    }
    EXPECT_EQ(preenchidos, 0);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

// A print button asks the program's opener; without one (no main window) nothing is offered.
TEST_F(Relatorios, BotaoDeImpressaoSegueOAbridorDoPrograma) {
    EXPECT_FALSE(RelatorioDisponivel("frmRel00328"));
    EXPECT_EQ(AbreRelatorioPreenchido("frmRel00328", "txtCp(4)", "01"), nullptr);
    AbridorRelatorios::DefineAtual(relatorios.get());
    EXPECT_TRUE(RelatorioDisponivel("frmRel00328"));
    EXPECT_FALSE(RelatorioDisponivel("frmRel00338"));
    EXPECT_NE(AbreRelatorioPreenchido("frmRel00328", "txtCp(4)", "01"), nullptr);
    AbridorRelatorios::DefineAtual(nullptr);
}

} // namespace
} // namespace zov::shell
