// The registry windows' boxes as a user meets them: a click into a box and typing, the arrows on a
// fixed list after moving between records, typing in an open list, texts longer than their field,
// the mobile number and the odometer; what the window stores is read back from the file.
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "postings/combustivel/JanelasCombustivel.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/popups/frmGMCale.h"

#include <QApplication>
#include <algorithm>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace zov::teste {
namespace {

// Boxes of the vehicles window.
constexpr int kDtseguro = 11;
constexpr int kOdometro = 12;
constexpr int kUf = 16;

class DigitacaoCampos : public ::testing::Test {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

bool FocoEm(QWidget* w) {
    return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 2000);
}

// A click of the mouse into a box, at the place of its character `posicao`, as the window system
// delivers it: the box takes the focus from the click.
void ClicaNaCaixa(QLineEdit* caixa, int posicao) {
    const int antes = caixa->cursorPosition();
    caixa->setCursorPosition(posicao);
    const QPoint lugar = caixa->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    caixa->setCursorPosition(antes);
    QTest::mouseClick(caixa, Qt::LeftButton, {}, lugar);
    QApplication::processEvents();
}

// Two complete vehicles, the first from Paraná and still without its insurance date, the second
// from São Paulo.
void InsereVeiculos(AmbienteJanelas& a) {
    for (const char* linha :
         {"'001', 'ONIBUS ESCOLAR', 'PREFEITURA', 'ABC1D23', '9BWZZZ377VT004251', 'SOBRAL', 'PR', Null",
          "'002', 'AMBULANCIA', 'PREFEITURA', 'XYZ9K88', '9BWZZZ377VT004252', 'SOBRAL', 'SP', #05/10/2025#"})
        a.Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Proprietario, Placa, Chassi, "
                                 "Cidade_emplacamento, Uf_emplacamento, Dtseguro, Codigo_c, Anofab, Anomodelo, "
                                 "Capacidade, Cor, "
                                 "Odometro, [Codigo secretaria], Cadastro, Marca, Tipo_veiculo, Tipo_vinculo, Tombo, "
                                 "Tipo_carro, Virou, Conservacao, Tanque, Renavam, Ativo, Situacao_veiculo, Finalidade, "
                                 "Envio) VALUES (") +
                  QString::fromUtf8(linha) +
                  QStringLiteral(", '001', '2019', '2020', 44, 'AMARELO', 1000, '01', #01/02/2025#, 'VOLKS', "
                                 "'A-Automóvel', 'P- Próprio', '123', '1-OFICIAL', 'NAO', 'BOM', 150, "
                                 "'12345678901', 'SIM', '1-Em uso', '1-Transporte Escolar', '012025')"));
}

// Editing a stored vehicle: its insurance date box is empty, so entering it writes today's date;
// the click that enters it selects that date and "15082025" typed replaces it. The odometer takes
// whole kilometres: "45678,5" is refused from the decimal mark on.
TEST_F(DigitacaoCampos, ClickIntoTheDateBoxAndTypedOdometerAreStoredAsTyped) {
    AmbienteJanelas a;
    InsereVeiculos(a);
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    DigitaCampo(*janela, 10, QStringLiteral("azul"), false);
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);

    QLineEdit* data = janela->txtCp(kDtseguro);
    ClicaNaCaixa(data, 8);
    ASSERT_TRUE(FocoEm(data));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(data->text(), hoje);
    EXPECT_EQ(data->selectedText(), hoje);
    QTest::keyClicks(data, QStringLiteral("15082025"));
    EXPECT_EQ(data->text(), QStringLiteral("15/08/2025"));

    QLineEdit* odometro = janela->txtCp(kOdometro);
    ClicaNaCaixa(odometro, 2);
    ASSERT_TRUE(FocoEm(odometro));
    QTest::keyClicks(odometro, QStringLiteral("45678,5"));
    EXPECT_EQ(odometro->text(), QStringLiteral("45.678"));
    QTest::keyClick(odometro, Qt::Key_Tab);

    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_TRUE(a.erros.empty());
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Format(Dtseguro, 'yyyy-mm-dd') & '|' & Odometro & '|' & Cor "
                                        "FROM Veiculo WHERE Codigo_v = '001'")),
              QStringList{QStringLiteral("2025-08-15|45678|AZUL")});
}

// A new fill-up: entering its empty date box by a click writes today's date selected, and the
// date typed replaces it; the odometer refuses "45678,5" from the decimal mark on.
TEST_F(DigitacaoCampos, ANewFillUpTakesTheDateAndOdometerAsTyped) {
    AmbienteJanelas a(lancamentos::JanelasCombustivel());
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00322"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    janela->txtCp(5)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QLineEdit* data = janela->txtCp(0);
    ClicaNaCaixa(data, 6);
    ASSERT_TRUE(FocoEm(data));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(data->selectedText(), hoje);
    QTest::keyClicks(data, QStringLiteral("15082025"));
    EXPECT_EQ(data->text(), QStringLiteral("15/08/2025"));
    QLineEdit* odometro = janela->txtCp(4);
    ClicaNaCaixa(odometro, 0);
    ASSERT_TRUE(FocoEm(odometro));
    odometro->selectAll();
    QTest::keyClicks(odometro, QStringLiteral("45678,5"));
    EXPECT_EQ(odometro->text(), QStringLiteral("45.678"));
    a.Menu(QStringLiteral("Menu_Cancela"));
}

// The arrows on the state list step from the state the record shows: after choosing in the first
// vehicle and moving to the second, Up gives the state before the second vehicle's.
TEST_F(DigitacaoCampos, ArrowsOnAFixedListStepFromTheRecordShown) {
    AmbienteJanelas a;
    InsereVeiculos(a);
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    QLineEdit* uf = janela->txtCp(kUf);
    ASSERT_EQ(uf->text(), QStringLiteral("PR"));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    uf->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocoEm(uf));
    QTest::keyClick(uf, Qt::Key_Down);
    EXPECT_EQ(uf->text(), QStringLiteral("PE"));
    a.Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(uf->text(), QStringLiteral("PR"));

    a.Menu(QStringLiteral("Menu_Seguinte"));
    ASSERT_EQ(uf->text(), QStringLiteral("SP"));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    uf->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocoEm(uf));
    QTest::keyClick(uf, Qt::Key_Up);
    EXPECT_EQ(uf->text(), QStringLiteral("SC"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Uf_emplacamento FROM Veiculo ORDER BY Codigo_v")),
              (QStringList{QStringLiteral("PR"), QStringLiteral("SC")}));
}

// The state list opened with F4 drops under the box as wide as its items; "PR" typed in it finds
// Paraná and Enter chooses it.
TEST_F(DigitacaoCampos, TypingInTheOpenStateListChoosesTheState) {
    AmbienteJanelas a;
    InsereVeiculos(a);
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Seguinte"));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    QLineEdit* uf = janela->txtCp(kUf);
    uf->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocoEm(uf));
    QTest::keyClick(uf, Qt::Key_F4);
    shell::frmGMCale& lista = a.popups->JanelaLista(janela->Campo(kUf));
    ASSERT_TRUE(lista.isVisible());
    ASSERT_TRUE(FocoEm(lista.lst()));
    const int telaEsquerda = uf->screen()->geometry().left();
    EXPECT_EQ(lista.geometry().left(), std::max(uf->mapToGlobal(QPoint(0, 0)).x(), telaEsquerda));
    EXPECT_GE(lista.width(), uf->width());
    QTest::keyClicks(lista.lst(), QStringLiteral("PR"));
    QTest::keyClick(lista.lst(), Qt::Key_Return);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(uf->text(), QStringLiteral("PR"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Uf_emplacamento FROM Veiculo WHERE Codigo_v = '002'")),
              QStringList{QStringLiteral("PR")});
}

// The appointment act ("Portaria") of a secretariat holds 10 characters: a longer text typed stops
// at the tenth, and the secretariat is saved (the database never sees a text too long).
TEST_F(DigitacaoCampos, ATextLongerThanItsFieldStopsAtTheFieldsLength) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, 1, QStringLiteral("secretaria de saude"));
    DigitaCampo(*janela, 2, QStringLiteral("jose da silva"));
    QLineEdit* portaria = janela->txtCp(3);
    ClicaNaCaixa(portaria, 0);
    ASSERT_TRUE(FocoEm(portaria));
    QTest::keyClicks(portaria, QStringLiteral("Portaria 123/2025"));
    EXPECT_EQ(portaria->text(), QStringLiteral("PORTARIA 1"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.erros.empty());
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Matricula FROM Secretaria")), QStringList{QStringLiteral("PORTARIA 1")});
}

// A mobile number with its area code, eleven digits, is stored whole in the mobile's mask.
TEST_F(DigitacaoCampos, AMobileNumberWithItsAreaCodeIsStoredWhole) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00308"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    const std::pair<int, const char*> campos[] = {
        {16, "43999887766"}, {1, "joao da silva"}, {5, "15031980"}, {7, "52998224725"}, {8, "12345"},
        {9, "d"},           {10, "998877"},       {11, "01012000"}, {12, "01012030"},   {13, "01012027"},
    };
    for (const auto& [campo, texto] : campos) DigitaCampo(*janela, campo, QString::fromUtf8(texto));
    EXPECT_EQ(janela->txtCp(16)->text(), QStringLiteral("(43)99988-7766"));
    EscolheItem(*janela, 17, QStringLiteral("EFETIVO"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Celular FROM Motorista")), QStringList{QStringLiteral("(43)99988-7766")});
}

} // namespace
} // namespace zov::teste
