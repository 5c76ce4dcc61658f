// The posting windows' print buttons, pressed by keys on a saved posting: the requisition window
// opens with the posting's number, aimed at the printer, OK ready; Space on OK prints that posting.
#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "output/SelecaoImpressora.h"
#include "output/Costuras.h"
#include "output/SuperficiePagina.h"
#include "output/TelaRelatorioBase.h"
#include "output/UnidadeRelatorios.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/combustivel/frmFrm00322.h"
#include "postings/manutencao/JanelaManutencao.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/trips/frmRel00343.h"
#include "shell/tela/CodigosTela.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

// Fixture for the print-button tests. SetUp fills the database through plain SQL, Imprime goes
// from a posting window to its report window by keyboard, and Ok prints that report and hands back
// the text of the PDF. The calls must come in that order, because Ok relies on the focus that
// Imprime has waited for.
class BotoesImpressao : public ::testing::Test {
protected:
    void SetUp() override {
        ::AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel() + lancamentos::JanelasManutencao() +
                                              reports::JanelasRelatoriosViagens());
        // The lookup rows come first, since the postings inserted below refer to them by code:
        // vehicle '001', secretariat '01', supplier '00001', part '0001', fuel '001' and service
        // '0001'. A code changed here must also be changed in Postagens.
        for (const char* sql :
             {"UPDATE Usuario SET Nome = 'PREFEITURA MUNICIPAL DE TESTE', Exercicio = '2026', Trel = 0",
              "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
              "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('001', 'AMBULANCIA', "
              "'AAA1111', '01')",
              "INSERT INTO Fornecedor (Codigo, Nome) VALUES ('00001', 'AUTO PECAS')",
              "INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0001', '2', 'FILTRO DE AR')",
              "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1', 'GASOLINA')",
              "INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao, Valor_hora) VALUES ('0001', '3', "
              "'MOTOR', 40)"})
            a->Executa(QString::fromUtf8(sql));
        // Postagens picks its INSERTs by table name, and any name other than the first two falls
        // into the Servicos branch.
        for (const char* tabela : {"Abastecimento", "Reposicao", "Servicos"})
            Postagens(QString::fromLatin1(tabela));
        // The UPDATE above went straight to the table, so the shared Usuario recordset is read
        // again to pick up the new name, year and Trel.
        core::gTbUsuario->Requery();
        // Only the path is set here; the file appears when a report prints. Each test gets its own
        // temporary folder, so no output is shared between tests.
        m_pdf = m_pasta.filePath(QStringLiteral("requisicao.pdf"));
        // A station with a printer: the reports open aimed at it (their prints go to m_pdf).
        output::DefineImpressoraDoPrograma(QStringLiteral("Impressora de Teste"));
    }
    // The windows go first: the printer callback that Imprime installs captures this fixture and
    // reads m_pdf, so no report window may outlive it. The printer name is global to the program
    // and is cleared so that it doesn't leak into the next test.
    void TearDown() override {
        a.reset();
        output::DefineImpressoraDoPrograma({});
    }

    // Two postings of each kind, 03.15.001 and 03.16.001, each with one item.
    void Postagens(const QString& tabela) {
        // The number starts with the month and day of its date: #03/15/2026# (month first) goes
        // with 03.15.001. Both numbers are 9 characters long and begin with "03.1", and the tests
        // below depend on both facts.
        for (const auto& [data, numero] : {std::pair{"#03/15/2026#", "03.15.001"}, std::pair{"#03/16/2026#", "03.16.001"}}) {
            if (tabela == QStringLiteral("Abastecimento")) {
                a->Executa(QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, "
                                          "Autorizacao, Kmrodados, [Codigo secretaria]) VALUES (%1, '%2', '001', '1', 100, '01')")
                               .arg(QString::fromLatin1(data), QString::fromLatin1(numero)));
                // The item repeats the date, number and vehicle of its header, the columns the two
                // tables have in common. If one of them differed, the item would no longer match
                // its posting.
                a->Executa(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                                          "[Tipo combustivel], Codigo_c, Qtd_posta, Total) VALUES (%1, '%2', '001', '1', "
                                          "'001', 10, 60)")
                               .arg(QString::fromLatin1(data), QString::fromLatin1(numero)));
            } else if (tabela == QStringLiteral("Reposicao")) {
                a->Executa(QStringLiteral("INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Codigo, "
                                          "Nota_fiscal) VALUES (%1, '%2', '001', '00001', 'NF')")
                               .arg(QString::fromLatin1(data), QString::fromLatin1(numero)));
                a->Executa(QStringLiteral("INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, "
                                          "[Tipo reposicao], Codigo_p, Qtd_peca, Total) VALUES (%1, '%2', '001', '2', "
                                          "'0001', 1, 30)")
                               .arg(QString::fromLatin1(data), QString::fromLatin1(numero)));
            } else {
                a->Executa(QStringLiteral("INSERT INTO Servicos ([Data servico], [Numero servico], Veiculo, Codigo, "
                                          "Nota_fiscal) VALUES (%1, '%2', '001', '00001', 'NF')")
                               .arg(QString::fromLatin1(data), QString::fromLatin1(numero)));
                a->Executa(QStringLiteral("INSERT INTO [Item servico] ([Data servico], [Numero servico], Veiculo, "
                                          "Tipo_servico, [Codigo servico], Qtd_hora, Total) VALUES (%1, '%2', '001', "
                                          "'3', '0001', 1, 40)")
                               .arg(QString::fromLatin1(data), QString::fromLatin1(numero)));
            }
        }
    }

    // Presses the print button by keys; returns the report window it brought forward, checked as
    // pre-filled with numero, aimed at destino (the printer when the station has one), its OK focused.
    output::TelaRelatorioBase* Imprime(QPushButton* botao, const QString& classe, const QString& numero,
                                       int destino = output::Destino::Impressora) {
        EXPECT_TRUE(botao->isEnabled());
        botao->setFocus();
        // The key click is delivered synchronously, so the report window must already be the
        // active subwindow when the next line looks for it.
        QTest::keyClick(botao, Qt::Key_Space);
        QMdiSubWindow* sub = a->principal->AreaTelas()->activeSubWindow();
        auto* relatorio = sub ? dynamic_cast<output::TelaRelatorioBase*>(sub->widget()) : nullptr;
        // Null covers both no active window and an active window that isn't a report, for instance
        // when the posting window stayed in front. ADD_FAILURE is used because the ASSERT macros
        // can't return from a function that yields a value; callers stop on the null.
        if (!relatorio) {
            ADD_FAILURE() << "no report window";
            return nullptr;
        }
        EXPECT_EQ(relatorio->objectName(), classe);
        EXPECT_EQ(relatorio->findChild<QLineEdit*>(QStringLiteral("txtCp(5)"))->text(), numero);
        EXPECT_TRUE(relatorio->opcFrame0Cp[destino]->isChecked());
        // Focus may arrive only after the window is shown, so it is waited for. Without this, the
        // Space sent later to the application's focus widget could land on another control.
        EXPECT_TRUE(zov::teste::EsperaQue([relatorio] { return relatorio->botOk->hasFocus(); }));
        // The report's callbacks are replaced before OK is pressed. Any text sent to mensagem
        // fails the test, while informa is silenced.
        relatorio->mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
        relatorio->informa = [](const QString&) {};
        // Printing goes to a PDF at m_pdf instead of a real printer. The path is read when the
        // report asks for its surface, not when the callback is installed.
        relatorio->criaImpressora = [this] { return std::make_unique<output::SuperficieImpressora>(QString(), m_pdf); };
        return relatorio;
    }
    // Space on the focused OK; the PDF's text.
    QString Ok(output::TelaRelatorioBase& /*relatorio, whose OK has the focus*/) {
        // Removes the PDF of an earlier print, so that a print that writes nothing can't pass on
        // old text.
        QFile::remove(m_pdf);
        // The key goes to whichever widget has the focus, not to the report passed in, so nothing
        // may move the focus between Imprime and this call.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        return output::teste::TextoPdf(m_pdf);
    }

    std::unique_ptr<AmbienteJanelas> a;
    QTemporaryDir m_pasta;
    QString m_pdf;
};

// One posting window paired with the report its button opens. The titles carry accents and are
// decoded as UTF-8; the two window names are plain ASCII and are read as Latin-1.
struct CasoBotao {
    const char* janela;
    const char* relatorio;
    const char* titulo;
    int campo; // a header box the user may change
};

// Joins the fixture to the case parameter, so each TEST_P below runs once per CasoBotao.
class BotaoDaPostagem : public BotoesImpressao, public ::testing::WithParamInterface<CasoBotao> {};

// The posting window of the case; its print button.
QPushButton* BotaoImprimir(shell::TelaEntrada* janela) {
    // The two window types share no common way to reach the button here, so each is tried in turn.
    // A null window or one of another type gives null.
    if (auto* manutencao = dynamic_cast<lancamentos::JanelaManutencao*>(janela))
        return manutencao->Botao(0);
    if (auto* abastecimento = dynamic_cast<lancamentos::frmFrm00322*>(janela))
        return abastecimento->Botao(0);
    return nullptr;
}

TEST_P(BotaoDaPostagem, ImprimeAPostagemMostrada) {
    const CasoBotao c = GetParam();
    shell::TelaEntrada* janela = a->Abre(QString::fromLatin1(c.janela));
    ASSERT_NE(janela, nullptr);
    QPushButton* botao = BotaoImprimir(janela);
    ASSERT_NE(botao, nullptr);
    // The number is read from the window, so the test doesn't depend on which of the two postings
    // it opens on.
    const QString numero = janela->txtCp(1)->text();
    ASSERT_EQ(numero.size(), 9) << numero.toStdString();
    // The posting not on screen: with 03.15.001 shown, this is 03.16.001. Its absence from the PDF
    // proves that the print was limited to one posting.
    const QString outro = numero == QStringLiteral("03.15.001") ? QStringLiteral("03.16.001") : QStringLiteral("03.15.001");
    output::TelaRelatorioBase* relatorio = Imprime(botao, QString::fromLatin1(c.relatorio), numero);
    ASSERT_NE(relatorio, nullptr);
    const QString texto = Ok(*relatorio);
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(numero));
    EXPECT_FALSE(texto.contains(outro));
}

// On a station with no printer the report opens on "Vídeo", and OK shows the posting.
TEST_P(BotaoDaPostagem, SemImpressoraAbreNoVideo) {
    // A station without a printer, whatever this machine has.
    auto semImpressora = output::costuras::ImpressoraDaEstacao.EmTeste([] { return QString(); });
    // Undoes the printer name given in SetUp, which would otherwise still count as a printer for
    // the station.
    output::DefineImpressoraDoPrograma({});
    ASSERT_FALSE(output::HaImpressoraNaEstacao());
    const CasoBotao c = GetParam();
    shell::TelaEntrada* janela = a->Abre(QString::fromLatin1(c.janela));
    ASSERT_NE(janela, nullptr);
    const QString numero = janela->txtCp(1)->text();
    output::TelaRelatorioBase* relatorio =
        Imprime(BotaoImprimir(janela), QString::fromLatin1(c.relatorio), numero, output::Destino::Video);
    ASSERT_NE(relatorio, nullptr);
    EXPECT_FALSE(relatorio->opcFrame0Cp[output::Destino::Impressora]->isChecked());
    // Ok isn't used here because this run goes to the screen and writes no PDF; the page count of
    // the preview is checked instead.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_GT(relatorio->Moldura().preview.vgContaPg, 0);
}

// The print button acts on a saved posting only: not while a new one is typed nor while the one
// shown has unsaved changes.
TEST_P(BotaoDaPostagem, SoNaPostagemGravada) {
    const CasoBotao c = GetParam();
    shell::TelaEntrada* janela = a->Abre(QString::fromLatin1(c.janela));
    ASSERT_NE(janela, nullptr);
    QPushButton* botao = BotaoImprimir(janela);
    ASSERT_NE(botao, nullptr);
    EXPECT_TRUE(botao->isEnabled());
    a->Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    // Pending events run before the button is read, so that a queued update of its state isn't
    // missed.
    QApplication::processEvents();
    EXPECT_FALSE(botao->isEnabled()) << "a new posting being typed";
    a->Menu(QStringLiteral("Menu_Cancela"));
    QApplication::processEvents();
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_TRUE(botao->isEnabled());
    // A change typed into a box of the saved posting (the block number, the odometer).
    QLineEdit* caixa = janela->txtCp(c.campo);
    QTest::keyClick(caixa, Qt::Key_F2); // a saved posting is altered after F2
    caixa->setFocus();
    QApplication::processEvents();
    // The old content is selected and deleted first, so the box ends up holding just "7" whatever
    // the posting had in it.
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    QTest::keyClicks(caixa, QStringLiteral("7"));
    // Tab takes the focus out of the box, which ends the edit before the window's state is
    // checked.
    QTest::keyClick(caixa, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);
    EXPECT_FALSE(botao->isEnabled()) << "unsaved changes";
    a->Menu(QStringLiteral("Menu_Cancela"));
    QApplication::processEvents();
    EXPECT_TRUE(botao->isEnabled());
}

// The last value is the index given to txtCp for the box to alter: 2 in the fuel window, 4 in the
// other two.
INSTANTIATE_TEST_SUITE_P(
    BotoesImpressao, BotaoDaPostagem,
    ::testing::Values(CasoBotao{"frmFrm00322", "frmRel00343", "REQUISIÇÃO DE ABASTECIMENTO E LUBRIFICANTE", 2},
                      CasoBotao{"frmFrm00324", "frmRel00345", "REPOSIÇÃO DE PEÇAS", 4},
                      CasoBotao{"frmFrm00326", "frmRel00347", "REQUISIÇÃO DE SERVIÇOS", 4}));

// The fuel requisition left in "Período" by the user prints the fill-up its button was pressed for.
TEST_F(BotoesImpressao, RequisicaoDeixadaNoPeriodoImprimeOAbastecimento) {
    auto* abastecimento = dynamic_cast<lancamentos::frmFrm00322*>(a->Abre(QStringLiteral("frmFrm00322")));
    ASSERT_NE(abastecimento, nullptr);
    const QString numero = abastecimento->txtCp(1)->text();
    output::TelaRelatorioBase* primeira = Imprime(abastecimento->Botao(0), QStringLiteral("frmRel00343"), numero);
    ASSERT_NE(primeira, nullptr);
    auto* requisicao = dynamic_cast<reports::frmRel00343*>(primeira);
    ASSERT_NE(requisicao, nullptr);
    requisicao->Option2->setFocus();
    QTest::keyClick(requisicao->Option2, Qt::Key_Space);
    ASSERT_TRUE(requisicao->Option2->isChecked());
    // Typed as digits only, day first: 01032026 to 31032026 is the whole of March 2026. Both
    // postings fall inside it, so a print still in period mode would cover the two.
    QTest::keyClicks(requisicao->Data1.caixa, QStringLiteral("01032026"));
    QTest::keyClicks(requisicao->Data2.caixa, QStringLiteral("31032026"));
    // Brings the posting window back before its button is pressed again.
    a->Abre(QStringLiteral("frmFrm00322"));
    // The same pointer is expected: the second press reuses the open report window, with the
    // user's period choice still in it, and must set it back to the single posting.
    EXPECT_EQ(Imprime(abastecimento->Botao(0), QStringLiteral("frmRel00343"), numero), primeira);
    EXPECT_TRUE(requisicao->Option1->isChecked());
    const QString texto = Ok(*requisicao);
    EXPECT_TRUE(texto.contains(numero));
    // Both numbers begin with "03.1", so one match means one posting, printed once; a count of 2
    // would mean that the other had come along.
    EXPECT_EQ(texto.count(QStringLiteral("03.1")), 1) << texto.toStdString();
}

} // namespace
} // namespace zov::teste
