// The vehicle report windows driven as a user drives them: each from its menu item, and the
// service-order document from the service-order window's print button, by keys.
#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"

#include "core/base/Separadores.h"
#include "output/SelecaoImpressora.h"
#include "output/SuperficiePagina.h"
#include "output/TelaRelatorioBase.h"
#include "output/UnidadeRelatorios.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/vehicles/frmRel00419.h"

#include <QCheckBox>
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

// Gives each test its own main window and data: two service orders that share vehicle, secretariat
// and supplier but differ in number, date and item. The item's description and value found in the
// printed PDF therefore tell which order was printed.
class JanelasVeiculosOs : public ::testing::Test {
protected:
    void SetUp() override {
        ::AplicacaoDeTeste();
        // The values expected in the PDF are written with a decimal comma, such as 12,500.
        core::DefineSepDecimal(QStringLiteral(","));
        // Both window lists are needed, because the first test goes from a maintenance window to a
        // report window.
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasManutencao() + reports::JanelasRelatoriosVeiculos());
        // Dates between # signs are month first: #03/15/2026# is 15 March. The item rows point to
        // their order by Numero_orcamento, so the numbers must match in both tables.
        for (const char* sql :
             {"UPDATE Usuario SET Nome = 'PREFEITURA MUNICIPAL DE TESTE', Exercicio = '2026', Trel = 0, Codigo_municipio = '043'",
              "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
              "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('001', 'AMBULANCIA', "
              "'AAA1111', '01')",
              "INSERT INTO Fornecedor (Codigo, Nome) VALUES ('00001', 'AUTO PECAS')",
              "INSERT INTO Orcamento (Data, Numero_orcamento, Codigo_v, [Codigo secretaria], Codigo) VALUES "
              "(#03/15/2026#, '0001/2026', '001', '01', '00001')",
              "INSERT INTO Orcamento (Data, Numero_orcamento, Codigo_v, [Codigo secretaria], Codigo) VALUES "
              "(#03/16/2026#, '0002/2026', '001', '01', '00001')",
              "INSERT INTO Orcamento_item (Numero_orcamento, N_item, Descricao, Quantidade, Valor) VALUES "
              "('0001/2026', '001', 'FILTRO DE AR', 1, 12.5)",
              "INSERT INTO Orcamento_item (Numero_orcamento, N_item, Descricao, Quantidade, Valor) VALUES "
              "('0002/2026', '001', 'PASTILHA DE FREIO', 2, 80)"})
            a->Executa(QString::fromUtf8(sql));
        // Only the path is set here; the file appears when a test prints, so its existence can
        // serve as evidence of printing.
        m_pdf = m_pasta.filePath(QStringLiteral("ordem.pdf"));
        // This setting lives outside the fixture, which is why TearDown puts it back to empty.
        output::DefineImpressoraDoPrograma(QStringLiteral("Impressora de Teste"));
    }
    void TearDown() override {
        // The windows go first, while the folder they print into still exists. Left to the
        // destructors, m_pasta would be removed before a, since members are destroyed in reverse
        // order of declaration.
        a.reset();
        output::DefineImpressoraDoPrograma({});
    }

    std::unique_ptr<AmbienteJanelas> a;
    QTemporaryDir m_pasta;
    QString m_pdf;
};

// The print button of the order shown opens the document's window with the order's number, OK
// focused; the user checks "Com Valores >>", picks the printer and confirms: that order prints,
// with its value and total, and no other.
TEST_F(JanelasVeiculosOs, BotaoDaOrdemImprimeAOrdemMostrada) {
    shell::TelaEntrada* ordem = a->Abre(QStringLiteral("frmFrm00417"));
    ASSERT_NE(ordem, nullptr);
    auto* botao = ordem->findChild<QPushButton*>(QStringLiteral("Botao(0)"));
    ASSERT_NE(botao, nullptr);
    ASSERT_TRUE(botao->isEnabled());
    const QString numero = ordem->txtCp(1)->text();
    // Either order may be the one shown on opening. The test takes the number from the window and
    // derives the other from it, so it does not depend on which record comes first.
    ASSERT_TRUE(numero == QStringLiteral("0001/2026") || numero == QStringLiteral("0002/2026")) << numero.toStdString();
    const QString outra = numero == QStringLiteral("0001/2026") ? QStringLiteral("0002/2026") : QStringLiteral("0001/2026");

    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Space);
    QMdiSubWindow* sub = a->principal->AreaTelas()->activeSubWindow();
    // The cast gives null both when no window is active and when the active one is of another
    // class, so one assertion covers the two.
    auto* relatorio = sub ? dynamic_cast<reports::frmRel00419*>(sub->widget()) : nullptr;
    ASSERT_NE(relatorio, nullptr);
    EXPECT_EQ(relatorio->findChild<QLineEdit*>(QStringLiteral("txtCp(4)"))->text(), numero);
    // Focus can arrive only after events are processed, so the test waits for it instead of
    // reading it once.
    EXPECT_TRUE(zov::teste::EsperaQue([relatorio] { return relatorio->botOk->hasFocus(); }));
    // No message is expected on this path, so one that appears fails the test with its text.
    relatorio->mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    relatorio->informa = [](const QString&) {};
    // The printer surface is given a file path, so choosing the printer leaves a PDF that the test
    // can read.
    relatorio->criaImpressora = [this] { return std::make_unique<output::SuperficieImpressora>(QString(), m_pdf); };

    relatorio->Check1->setFocus();
    // Space toggles the box, so the assertion after it also relies on the box starting unchecked.
    QTest::keyClick(relatorio->Check1, Qt::Key_Space);
    ASSERT_TRUE(relatorio->Check1->isChecked());
    relatorio->opcFrame0Cp[output::Destino::Impressora]->setFocus();
    QTest::keyClick(relatorio->opcFrame0Cp[output::Destino::Impressora], Qt::Key_Space);
    ASSERT_TRUE(relatorio->opcFrame0Cp[output::Destino::Impressora]->isChecked());
    relatorio->botOk->setFocus();
    QTest::keyClick(relatorio->botOk, Qt::Key_Space);

    const QString texto = output::teste::TextoPdf(m_pdf);
    EXPECT_TRUE(texto.contains(numero)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(outra));
    const bool primeira = numero == QStringLiteral("0001/2026");
    EXPECT_TRUE(texto.contains(primeira ? QStringLiteral("FILTRO DE AR") : QStringLiteral("PASTILHA DE FREIO")));
    // The value is looked for with three decimals: 12.5 as 12,500 for the first order, and 80 as
    // 80,000 for the second. The latter is the stored Valor, not its product with the quantity of
    // 2.
    EXPECT_TRUE(texto.contains(primeira ? QStringLiteral("12,500") : QStringLiteral("80,000"))) << texto.toStdString();
}

// Each window from its menu item. The service-order item is shown to one municipality only (the
// main window's rule): its window opens through the report opener, as the item opens it.
TEST_F(JanelasVeiculosOs, CadaJanelaPeloMenu) {
    // Nothing is closed between rounds, so each one looks at the active window, which must be the
    // one its item has just opened.
    for (const auto& [menu, classe] : {std::pair{"Menu_364(0)", "frmRel00364"}, std::pair{"Menu_364(10)", "frmRel00362"},
                                       std::pair{"Menu_364(14)", "frmRel00426"}}) {
        a->Menu(QString::fromLatin1(menu));
        QMdiSubWindow* sub = a->principal->AreaTelas()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << menu;
        EXPECT_EQ(sub->widget()->objectName(), QString::fromLatin1(classe)) << menu;
    }
    const shell::ListaJanelas janelas = reports::JanelasRelatoriosVeiculos();
    const auto ordem = std::find_if(janelas.begin(), janelas.end(),
                                    [](const shell::DescritorJanela& d) { return d.classe == QStringLiteral("frmRel00419"); });
    // This has to stop the test, since the next line dereferences the iterator.
    ASSERT_NE(ordem, janelas.end());
    EXPECT_EQ(ordem->itemMenu, QStringLiteral("Menu_364(2)"));
}

// A number typed by keys into the window prints that order; one that matches no order prints
// nothing and warns the user.
TEST_F(JanelasVeiculosOs, NumeroDigitadoNaJanela) {
    a->principal->AbreJanela(QStringLiteral("frmRel00419"), shell::AcaoMenu::Relatorio);
    QMdiSubWindow* sub = a->principal->AreaTelas()->activeSubWindow();
    auto* relatorio = sub ? dynamic_cast<reports::frmRel00419*>(sub->widget()) : nullptr;
    ASSERT_NE(relatorio, nullptr);
    QStringList avisos;
    // Warnings are collected instead of failing at once, because the second half of the test
    // expects one.
    relatorio->mensagem = [&avisos](bool, const QString& t) { avisos << t; };
    relatorio->informa = [](const QString&) {};
    relatorio->criaImpressora = [this] { return std::make_unique<output::SuperficieImpressora>(QString(), m_pdf); };
    // The printer stays selected for both confirmations below.
    relatorio->opcFrame0Cp[output::Destino::Impressora]->click();

    QLineEdit* caixa = relatorio->findChild<QLineEdit*>(QStringLiteral("txtCp(4)"));
    caixa->setFocus();
    // Only digits are typed; the box puts in the slash, so 00022026 reads 0002/2026.
    QTest::keyClicks(caixa, QStringLiteral("00022026"));
    EXPECT_EQ(caixa->text(), QStringLiteral("0002/2026"));
    relatorio->botOk->setFocus();
    QTest::keyClick(relatorio->botOk, Qt::Key_Space);
    const QString texto = output::teste::TextoPdf(m_pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("PASTILHA DE FREIO"))) << avisos.join(u';').toStdString();
    // Check1 is left untouched here, so the item prints without its value.
    EXPECT_FALSE(texto.contains(QStringLiteral("80,000"))) << "values only when asked";
    // With the list still empty at this point, the single warning counted at the end can only come
    // from the second number.
    EXPECT_TRUE(avisos.isEmpty());

    // Without this, the PDF of the first print would still be there and the existence check below
    // would fail.
    QFile::remove(m_pdf);
    caixa->setFocus();
    // The old number is cleared first, so that the new digits are not typed into it.
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    // Becomes 0009/2026, which neither of the two seeded orders has.
    QTest::keyClicks(caixa, QStringLiteral("00092026"));
    relatorio->botOk->setFocus();
    QTest::keyClick(relatorio->botOk, Qt::Key_Space);
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_EQ(avisos.size(), 1);
}

} // namespace
} // namespace zov::teste
