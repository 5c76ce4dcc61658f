// The trip report windows: their criteria checks as a table, the period boxes' defaults, and the
// posting windows' print buttons pressed by keys, which open the protocol with the posting's number
// and print that one posting.
#include "FixtureViagens.h"
#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "apoio/RespostaMensagem.h"
#include "reports/PeriodoPorTeclas.h"

#include "registries/AmbienteJanelas.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "shell/tela/CodigosTela.h"
#include "output/EstadoSaida.h"
#include "postings/viagens/LancamentosViagens.h"
#include "postings/viagens/frmFrm00318.h"
#include "postings/viagens/frmFrm00319.h"
#include "reports/trips/CorpoRequisicao.h"
#include "reports/trips/CorpoViagens.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/trips/frmRel00338.h"
#include "reports/trips/frmRel00339.h"
#include "reports/trips/frmRel00340.h"
#include "reports/trips/frmRel00341.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace {

// Makes the window run into a PDF file, its messages kept.
template <typename Janela>
void ParaPdf(Janela& j, const QString& arquivo, QStringList& mensagens) {
    j.mensagem = [&mensagens](bool, const QString& t) { mensagens << t; };
    j.informa = [](const QString&) {};
    j.opcFrame0Cp[output::Destino::Arquivo]->click();
    j.txtFormato->setCurrentIndex(output::Exporta::Pdf);
    j.txtArquivo->setText(arquivo);
}

void Digita(QLineEdit* caixa, const QString& texto) {
    caixa->setFocus();
    QApplication::processEvents();
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    QTest::keyClicks(caixa, texto);
}

} // namespace

class JanelasViagens : public FixtureViagens {};

TEST_F(JanelasViagens, NumeroDoMovimentoRecusado) {
    frmRel00338 saida;
    frmRel00340 retorno;
    // The requisitions' wording, each window naming its own box.
    const QString kSaidaInvalida = QStringLiteral(
        "Informe no Nº do Movimento de Saída o mês (MM), o mês e o dia (MM.DD) ou o número completo (MM.DD.NNN)!");
    const QString kRetornoInvalido = QStringLiteral(
        "Informe no Nº do Movimento o mês (MM), o mês e o dia (MM.DD) ou o número completo (MM.DD.NNN)!");
    const struct {
        output::TelaRelatorioBase* janela;
        QLineEdit* caixa;
        const char* digitado;
        QString mensagem; // empty: accepted
    } casos[] = {
        {&saida, saida.txtNumero, "", "É necessário informar o Nº do Movimento de Saída"},
        {&saida, saida.txtNumero, "0", kSaidaInvalida},
        {&saida, saida.txtNumero, "041", kSaidaInvalida},
        {&saida, saida.txtNumero, "041500", kSaidaInvalida},
        {&saida, saida.txtNumero, "04", ""},
        {&saida, saida.txtNumero, "0415", ""},
        {&saida, saida.txtNumero, "0415001", ""},
        {&retorno, retorno.txtNumero, "", "É necessário informar o Nº do Movimento"},
        {&retorno, retorno.txtNumero, "04150", kRetornoInvalido},
        {&retorno, retorno.txtNumero, "05", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        Digita(c.caixa, QString::fromLatin1(c.digitado));
        EXPECT_EQ(c.janela->Executar(0), c.mensagem);
        if (!c.mensagem.isEmpty()) {
            EXPECT_TRUE(c.caixa->hasFocus() || !c.janela->isVisible());
        }
    }
}

// A number cut short after a run that printed is refused by OK: nothing is written.
TEST_F(JanelasViagens, NumeroCurtoDepoisDeUmaCorridaNaoImprime) {
    frmRel00338 j;
    QStringList mensagens;
    const QString pdf = pasta.filePath(QStringLiteral("protocolo.pdf"));
    ParaPdf(j, pdf, mensagens);
    Digita(j.txtNumero, QStringLiteral("04"));
    j.botOk_Click();
    ASSERT_TRUE(QFile::exists(pdf)) << mensagens.join(u';').toStdString();
    EXPECT_EQ(output::teste::PaginasPdf(pdf), 3);
    QFile::remove(pdf);
    Digita(j.txtNumero, QStringLiteral("041"));
    j.botOk_Click();
    EXPECT_EQ(mensagens.value(mensagens.size() - 1), MensagemNumeroInvalido(RotuloNumeroSaida()));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(JanelasViagens, PeriodoRecusado) {
    frmRel00339 saidas;
    frmRel00341 retornos;
    const struct {
        TelaPeriodoViagem* janela;
        const char* inicio;
        const char* fim;
        QString mensagem;
    } casos[] = {
        {&saidas, "", "30/04/2026", "É necessário informar o Período Inicial"},
        {&saidas, "01/04/2026", "", "Informe o Período Final correto!"},
        {&saidas, "15/04/2026", "14/04/2026", "Informe o Período Final correto!"},
        {&saidas, "15/04/2026", "15/04/2026", ""},
        {&saidas, "31/02/2026", "15/04/2026", "É necessário informar o Período Inicial"},
        {&retornos, "15/04/2026", "14/04/2026", "É necessário informar o Período Final correto!"},
        {&retornos, "01/04/2026", "30/04/2026", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.fim);
        c.janela->txtInicio->setText(QString::fromLatin1(c.inicio));
        c.janela->txtFim->setText(QString::fromLatin1(c.fim));
        EXPECT_EQ(c.janela->Executar(0), c.mensagem);
    }
}

// Entering the empty initial date writes today; entering the final date writes the last day of the
// initial date's month, which the user may then type over.
TEST_F(JanelasViagens, DatasDoPeriodoAoEntrar) {
    frmRel00339 j;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j, zov::teste::kGuardaMs));
    j.txtInicio->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(j.txtInicio->text(), zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    const struct {
        const char* inicio;
        const char* fim;
    } casos[] = {{"15022024", "29/02/2024"}, {"31122023", "31/12/2023"}, {"31012023", "31/01/2023"}, {"30042024", "30/04/2024"}};
    for (const auto& c : casos) {
        Digita(j.txtInicio, QString::fromLatin1(c.inicio));
        j.txtFim->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(j.txtFim->text(), QString::fromLatin1(c.fim)) << c.inicio;
    }
    Digita(j.txtFim, QStringLiteral("10052024"));
    j.txtVeiculo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(j.txtFim->text(), QStringLiteral("10/05/2024")) << "a date typed into the final box stays";
}

// OK with the initial date left empty: once the message is answered the focus is back in the
// initial box, which offers today's date wholly selected, so that the date typed next replaces it;
// a date typed at the box's start after Home takes the places of the offered one's digits.
TEST_F(JanelasViagens, DataDigitadaAposARecusaDoInicioSubstituiAOferecida) {
    const QString hoje = zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy"));
    const struct {
        const char* caso;
        bool home;
    } casos[] = {{"selecionada", false}, {"Home", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        frmRel00339 j;
        j.show();
        j.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j, zov::teste::kGuardaMs));
        Digita(j.txtInicio, QString());
        zov::teste::RespostaMensagem resposta;
        QTest::mouseClick(j.botOk, Qt::LeftButton);
        EXPECT_EQ(resposta.texto, QStringLiteral("É necessário informar o Período Inicial"));
        // The window system gives the window back its activation once the box is gone.
        j.activateWindow();
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return j.txtInicio->hasFocus(); }));
        EXPECT_EQ(j.txtInicio->text(), hoje);
        EXPECT_EQ(j.txtInicio->selectedText(), hoje);
        if (c.home) QTest::keyClick(j.txtInicio, Qt::Key_Home);
        QTest::keyClicks(j.txtInicio, QStringLiteral("01032026"));
        EXPECT_EQ(j.txtInicio->text(), QStringLiteral("01/03/2026"));
    }
}

// "Retorno por Período": the final date typed replaces the one offered on entering its box.
TEST_F(JanelasViagens, DataFinalDigitadaSubstituiAOferecida) {
    frmRel00341 j;
    teclas::DigitaPeriodoPorTeclas(j, j.txtInicio, j.txtFim, QStringLiteral("É necessário informar o Período Final correto!"));
}

// The period window with a vehicle typed runs its trips only.
TEST_F(JanelasViagens, PeriodoEVeiculoDaJanela) {
    frmRel00339 j;
    QStringList mensagens;
    const QString pdf = pasta.filePath(QStringLiteral("periodo.pdf"));
    ParaPdf(j, pdf, mensagens);
    j.txtInicio->setText(QStringLiteral("01/01/2026"));
    j.txtFim->setText(QStringLiteral("31/12/2026"));
    Digita(j.txtVeiculo, QStringLiteral("002"));
    EXPECT_TRUE(j.labVeiculo->text().contains(QStringLiteral("AMBULANCIA")));
    j.botOk_Click();
    const QString texto = output::teste::TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("04.15.002")));
    EXPECT_TRUE(texto.contains(QStringLiteral("05.02.001")));
    EXPECT_FALSE(texto.contains(QStringLiteral("04.15.001")));
}

// The posting windows' print buttons, by keys: the protocol opens with the posting's number and OK
// ready, and prints that one posting even when the window was left with a month in its box.
class BotoesDeImpressao : public ::testing::Test {
protected:
    static void SetUpTestSuite() { output::teste::AplicacaoDeTeste(); }
    void SetUp() override {
        a = std::make_unique<zov::teste::AmbienteJanelas>(lancamentos::JanelasViagens() + JanelasRelatoriosViagens());
        a->Executa(QStringLiteral("DELETE FROM Usuario"));
        a->unidade.insere(0, QStringLiteral("Usuario"),
                          {{"Nome", "PREFEITURA MUNICIPAL DE TESTE"}, {"Exercicio", QString::number(zov::core::Hoje().year())}});
        core::gTbUsuario->MoveFirst();
        DadosViagens(a->unidade);
    }
    void TearDown() override { a.reset(); }

    // Presses the posting's print button with the space bar; the report window brought forward.
    template <typename Relatorio>
    Relatorio* Imprime(QPushButton* botao) {
        EXPECT_TRUE(botao->isEnabled());
        botao->setFocus();
        QTest::keyClick(botao, Qt::Key_Space);
        QApplication::processEvents();
        QMdiSubWindow* ativa = a->principal->AreaTelas()->activeSubWindow();
        return ativa ? dynamic_cast<Relatorio*>(ativa->widget()) : nullptr;
    }
    // OK by the keyboard, to a PDF; the posting numbers printed.
    QString RodaOk(output::TelaRelatorioBase& r, const QString& nome) {
        QStringList mensagens;
        const QString pdf = a->unidade.pasta() + u'/' + nome;
        ParaPdf(r, pdf, mensagens);
        r.botOk->setFocus();
        QTest::keyClick(r.botOk, Qt::Key_Space);
        EXPECT_TRUE(zov::teste::EsperaQue([&] { return QFile::exists(pdf); })) << mensagens.join(u';').toStdString();
        return output::teste::TextoPdf(pdf);
    }
    std::unique_ptr<zov::teste::AmbienteJanelas> a;
};

TEST_F(BotoesDeImpressao, SaidaImprimeOProtocoloDaViagem) {
    // The window left with a month in its box.
    auto* antes = dynamic_cast<frmRel00338*>(a->principal->AbreJanela(QStringLiteral("frmRel00338"), shell::AcaoMenu::Relatorio));
    ASSERT_NE(antes, nullptr);
    Digita(antes->txtNumero, QStringLiteral("04"));

    auto* j = dynamic_cast<lancamentos::frmFrm00318*>(a->Abre(QStringLiteral("frmFrm00318")));
    ASSERT_NE(j, nullptr);
    const QString numero = j->txtCp(lancamentos::frmFrm00318::kNumero)->text();
    ASSERT_FALSE(numero.isEmpty());
    auto* r = Imprime<frmRel00338>(j->Botao(0));
    ASSERT_EQ(r, antes);
    EXPECT_EQ(r->txtNumero->text(), numero);
    EXPECT_TRUE(zov::teste::EsperaQue([r] { return r->botOk->hasFocus(); }));
    const QString texto = RodaOk(*r, QStringLiteral("saida.pdf"));
    EXPECT_TRUE(texto.contains(numero));
    EXPECT_EQ(texto.count(QStringLiteral("PROTOCOLO DE VIAGENS - SAÍDA")), 1) << "that one trip";
}

// Opened from the menu, a report window stands in its first criterion box, where Ctrl+A selects the
// text (the menu's Cancelar belongs to the data windows) and the next keys replace it.
TEST_F(BotoesDeImpressao, JanelaDoMenuAbreNoPrimeiroCriterio) {
    auto* r = dynamic_cast<frmRel00338*>(a->principal->AbreJanela(QStringLiteral("frmRel00338"), shell::AcaoMenu::Relatorio));
    ASSERT_NE(r, nullptr);
    QLineEdit* numero = r->txtNumero;
    EXPECT_TRUE(zov::teste::EsperaQue([numero] { return numero->hasFocus(); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nenhum");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("04"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(numero->selectedText(), numero->displayText());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("05"));
    EXPECT_TRUE(numero->text().startsWith(QStringLiteral("05"))) << numero->text().toStdString();
}

TEST_F(BotoesDeImpressao, RetornoImprimeOProtocoloDoRetorno) {
    auto* j = dynamic_cast<lancamentos::frmFrm00319*>(a->Abre(QStringLiteral("frmFrm00319")));
    ASSERT_NE(j, nullptr);
    const QString numero = j->txtCp(lancamentos::frmFrm00319::kNumero)->text();
    ASSERT_FALSE(numero.isEmpty());
    auto* r = Imprime<frmRel00340>(j->Botao(0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->txtNumero->text(), numero);
    EXPECT_TRUE(zov::teste::EsperaQue([r] { return r->botOk->hasFocus(); }));
    const QString texto = RodaOk(*r, QStringLiteral("retorno.pdf"));
    EXPECT_TRUE(texto.contains(numero));
    EXPECT_EQ(texto.count(QStringLiteral("PROTOCOLO DE VIAGENS - RETORNO")), 1) << "that one return";

    // A return being typed is not printed.
    ASSERT_EQ(a->Abre(QStringLiteral("frmFrm00319")), j);
    a->Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(j->vgSituacao, shell::SituacaoTela::Incluindo);
    j->txtCp(lancamentos::frmFrm00319::kData)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(j->Botao(0)->isEnabled());
}
