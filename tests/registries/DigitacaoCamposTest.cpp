// The registry windows' boxes as a user meets them: a click into a box and typing, the arrows on a
// fixed list after moving between records, typing in an open list, texts longer than their field,
// the mobile number and the odometer; what the window stores is read back from the file.
#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "platform/ui/LinhaEstado.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "shell/campos/Recusas.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/popups/frmGMCale.h"

#include <QApplication>
#include <algorithm>
#include <functional>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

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
    return zov::teste::EsperaQue([w] { return QApplication::focusWidget() == w; });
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
    const QString hoje = zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy"));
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
    const QString hoje = zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy"));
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

// A mobile number, nine digits, is stored in the mobile's mask "99999-9999".
TEST_F(DigitacaoCampos, AMobileNumberIsStoredInItsMask) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00308"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    const std::pair<int, const char*> campos[] = {
        {16, "999887766"}, {1, "joao da silva"}, {5, "15031980"}, {7, "52998224725"}, {8, "12345"},
        {9, "d"},           {10, "998877"},       {11, "01012000"}, {12, "01012030"},   {13, "01012027"},
    };
    for (const auto& [campo, texto] : campos) DigitaCampo(*janela, campo, QString::fromUtf8(texto));
    EXPECT_EQ(janela->txtCp(16)->text(), QStringLiteral("99988-7766"));
    EscolheItem(*janela, 17, QStringLiteral("EFETIVO"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Celular FROM Motorista")), QStringList{QStringLiteral("99988-7766")});
}

// A driver as the generator writes one: the mobile number without its area code, in the mask.
void InsereMotorista(AmbienteJanelas& a) {
    a.Executa(QStringLiteral(
        "INSERT INTO Motorista (Codigo_m, Nome, Dt_nasci, Cpf, Habilitacao, Categoria, [Registro da habilitacao], "
        "Dthabilita, Dt_expedi, Dtexsaude, Celular, Moto_tipo) VALUES ('0001', 'JOAO DA SILVA', #03/15/1980#, "
        "'529.982.247-25', '12345', 'D', '998877', #01/10/2022#, #01/10/2027#, #06/30/2026#, '98860-4280', "
        "'EFETIVO')"));
}

// The stored mobile number is shown as stored, never its digits moved into an area code; a new
// one typed takes the same shape and is stored so. The licence's dates stand in their own boxes.
TEST_F(DigitacaoCampos, AStoredMobileNumberIsShownAsStoredAndRetypedInItsMask) {
    AmbienteJanelas a;
    InsereMotorista(a);
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00308"));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->txtCp(16)->text(), QStringLiteral("98860-4280"));
    EXPECT_EQ(janela->Legenda(QStringLiteral("Dthabilita")), QStringLiteral("Data Habilitação"));
    EXPECT_EQ(janela->Legenda(QStringLiteral("Dt_expedi")), QStringLiteral("Data Validade"));
    EXPECT_EQ(janela->txtCp(11)->text(), QStringLiteral("10/01/2022"));
    EXPECT_EQ(janela->txtCp(12)->text(), QStringLiteral("10/01/2027"));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    DigitaCampo(*janela, 16, QStringLiteral("988771234"));
    EXPECT_EQ(janela->txtCp(16)->text(), QStringLiteral("98877-1234"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Celular FROM Motorista")), QStringList{QStringLiteral("98877-1234")});
    EXPECT_EQ(janela->txtCp(16)->text(), QStringLiteral("98877-1234"));
}

// A mobile number stored longer than the box's mask (with its area code) is shown as stored up to
// the box's length, and a save of another box keeps it whole: it is never written back cut.
TEST_F(DigitacaoCampos, AStoredTextLongerThanItsBoxIsNeverWrittenBackCut) {
    AmbienteJanelas a;
    InsereMotorista(a);
    a.Executa(QStringLiteral("UPDATE Motorista SET Celular = '(83)98860-4280'"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00308"));
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(QStringLiteral("(83)98860-4280").startsWith(janela->txtCp(16)->text()));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    DigitaCampo(*janela, 2, QStringLiteral("joca"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Apelido & '|' & Celular FROM Motorista")),
              QStringList{QStringLiteral("JOCA|(83)98860-4280")});
}

// The status line's texts while one box is typed into: each text shown, in order.
struct FalasDaLinha {
    QStringList textos;
    FalasDaLinha() {
        platform::LinhaEstado::Define([this](const QString& t) { textos << t; });
    }
    ~FalasDaLinha() { platform::LinhaEstado::Define(nullptr); }
};

// A refusal names its box: typing on at the end of a full box tells once what the box kept, and a
// number past its mask names the box and the mask.
TEST_F(DigitacaoCampos, ARefusalNamesItsBoxAndIsToldOnce) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    QLineEdit* portaria = janela->txtCp(3);
    portaria->setFocus();
    ASSERT_TRUE(FocoEm(portaria));
    {
        FalasDaLinha falas;
        QTest::keyClicks(portaria, QStringLiteral("Portaria 123/2025"));
        EXPECT_EQ(falas.textos, QStringList{QStringLiteral("Portaria: texto cortado em 10 caracteres: \"PORTARIA 1\"")});
    }
    a.Menu(QStringLiteral("Menu_Cancela"));

    shell::TelaEntrada* combustiveis = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(combustiveis, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    QLineEdit* valor = combustiveis->txtCp(3);
    valor->setFocus();
    ASSERT_TRUE(FocoEm(valor));
    QTest::keyClicks(valor, QStringLiteral("123456789"));
    EXPECT_EQ(platform::LinhaEstado::Ultimo(),
              QStringLiteral("Valor/Litro aceita só o formato 99.999.999,999: a tecla digitada não foi aceita"));
    a.Menu(QStringLiteral("Menu_Cancela"));
}

// Ctrl+A in a box is the menu's Cancelar, in a text box and in a number box alike: it asks before
// it drops the edit, "Não" keeps what was typed, "Sim" drops it and closes the edit lock.
TEST_F(DigitacaoCampos, CtrlAIsCancelarAndAsksFirst) {
    AmbienteJanelas a;
    InsereVeiculos(a);
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Seguinte"));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    DigitaCampo(*janela, 10, QStringLiteral("azul"), false);
    QLineEdit* cor = janela->txtCp(10);
    a.confirma = false;
    QTest::keyClick(cor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(a.perguntas, QStringList{QStringLiteral("Descartar as alterações feitas neste registro?")});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);
    EXPECT_EQ(cor->text(), QStringLiteral("AZUL"));
    cor->selectAll();
    QTest::keyClicks(cor, QStringLiteral("verde"));
    EXPECT_EQ(cor->text(), QStringLiteral("VERDE"));

    QLineEdit* odometro = janela->txtCp(kOdometro);
    odometro->setFocus();
    ASSERT_TRUE(FocoEm(odometro));
    odometro->selectAll();
    QTest::keyClicks(odometro, QStringLiteral("2500"));
    EXPECT_EQ(odometro->text(), QStringLiteral("2.500"));
    QTest::keyClick(odometro, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(a.perguntas.size(), 2);
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);
    EXPECT_EQ(odometro->text(), QStringLiteral("2.500"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Cor & '|' & Odometro FROM Veiculo WHERE Codigo_v = '002'")),
              QStringList{QStringLiteral("VERDE|2500")});

    a.perguntas.clear();
    a.confirma = true;
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    DigitaCampo(*janela, 10, QStringLiteral("preto"), false);
    QTest::keyClick(cor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(a.perguntas.size(), 1);
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_FALSE(shell::gAlteracaoLiberada);
    EXPECT_EQ(cor->text(), QStringLiteral("VERDE"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Cor FROM Veiculo WHERE Codigo_v = '002'")), QStringList{QStringLiteral("VERDE")});
}

// A box of a data window where Ctrl+A is typed.
struct CaixaDoCtrlA {
    const char* caso;
    // The box, given the window; the browse view is shown first when `emGrade`.
    std::function<QWidget*(AmbienteJanelas&, shell::TelaEntrada&)> caixa;
    bool emGrade = false;
};

class CtrlAEmCadaCaixa : public DigitacaoCampos, public ::testing::WithParamInterface<CaixaDoCtrlA> {};

QString TextoDaCaixa(QWidget* caixa) {
    if (auto* linha = qobject_cast<QLineEdit*>(caixa)) return linha->text();
    return {};
}

QString SelecaoDaCaixa(QWidget* caixa) {
    if (auto* linha = qobject_cast<QLineEdit*>(caixa)) return linha->selectedText();
    return {};
}

// Ctrl+A is Cancelar and nothing else in every box of a data window: with a record at rest (the menu's
// Cancelar has nothing to drop) the key leaves the box as it was, its text neither selected nor
// changed; with the record being typed it asks, and "Não" keeps what was typed, which the save stores.
TEST_P(CtrlAEmCadaCaixa, NuncaSelecionaOTextoDaCaixa) {
    AmbienteJanelas a;
    InsereVeiculos(a);
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Seguinte"));
    if (GetParam().emGrade) a.Menu(QStringLiteral("Menu_Browse"));
    QWidget* caixa = GetParam().caixa(a, *janela);
    ASSERT_NE(caixa, nullptr);
    caixa->setFocus();
    ASSERT_TRUE(FocoEm(caixa));
    if (GetParam().emGrade) QTest::keyClicks(caixa, QStringLiteral("00"));
    if (auto* linha = qobject_cast<QLineEdit*>(caixa)) linha->setCursorPosition(0);
    const QString antes = TextoDaCaixa(caixa);
    a.confirma = false;
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(SelecaoDaCaixa(caixa), QString());
    EXPECT_EQ(TextoDaCaixa(caixa), antes);
    EXPECT_EQ(a.perguntas, QStringList{});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);

    if (GetParam().emGrade) return;
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    DigitaCampo(*janela, 10, QStringLiteral("azul"), false);
    caixa->setFocus();
    ASSERT_TRUE(FocoEm(caixa));
    if (auto* linha = qobject_cast<QLineEdit*>(caixa)) linha->setCursorPosition(0);
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(a.perguntas, QStringList{QStringLiteral("Descartar as alterações feitas neste registro?")});
    EXPECT_EQ(SelecaoDaCaixa(caixa), QString());
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Cor FROM Veiculo WHERE Codigo_v = '002'")), QStringList{QStringLiteral("AZUL")});
}

INSTANTIATE_TEST_SUITE_P(
    Caixas, CtrlAEmCadaCaixa,
    ::testing::Values(
        CaixaDoCtrlA{"Texto", [](AmbienteJanelas&, shell::TelaEntrada& j) -> QWidget* { return j.txtCp(kUf); }},
        CaixaDoCtrlA{"Data", [](AmbienteJanelas&, shell::TelaEntrada& j) -> QWidget* { return j.txtCp(kDtseguro); }},
        CaixaDoCtrlA{"Numero", [](AmbienteJanelas&, shell::TelaEntrada& j) -> QWidget* { return j.txtCp(kOdometro); }},
        CaixaDoCtrlA{"FiltroDaGrade", [](AmbienteJanelas&, shell::TelaEntrada& j) -> QWidget* { return j.txtCpBrw(1); },
                     true}),
    [](const auto& linha) { return std::string(linha.param.caso); });

// The look-up list dropped by F4 heads its columns by the captions the windows give those fields.
TEST_F(DigitacaoCampos, ALookUpListIsHeadedByTheWindowsCaptions) {
    AmbienteJanelas a;
    InsereVeiculos(a);
    a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                             "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA COMUM', 6.19)"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    constexpr int kCombustivel = 6;
    QLineEdit* combustivel = janela->txtCp(kCombustivel);
    combustivel->setFocus();
    ASSERT_TRUE(FocoEm(combustivel));
    QTest::keyClick(combustivel, Qt::Key_F4);
    shell::ListaConsulta* lista = janela->Consulta(kCombustivel);
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(zov::teste::EsperaQue([lista] { return lista->isVisible(); }));
    const QAbstractItemModel* modelo = lista->Grade()->model();
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c) titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Descrição"), QStringLiteral("Código")}));
    QTest::keyClick(lista->Grade(), Qt::Key_Escape);
}

// The status line follows the lock of the active window: open after F2, closed again after the
// save, and nothing once no data window is left.
TEST_F(DigitacaoCampos, TheStatusLineFollowsTheLockOfTheActiveWindow) {
    AmbienteJanelas a;
    InsereMotorista(a);
    auto* linha = a.principal->findChild<QLabel*>(QStringLiteral("labEstado"));
    ASSERT_NE(linha, nullptr);
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00308"));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(linha->text(), shell::TextoRegistroTravado());
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    EXPECT_EQ(linha->text(), shell::TextoEdicaoLiberada());
    DigitaCampo(*janela, 2, QStringLiteral("joca"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_FALSE(shell::gAlteracaoLiberada);
    EXPECT_EQ(linha->text(), shell::TextoRegistroTravado());
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Apelido FROM Motorista")), QStringList{QStringLiteral("JOCA")});

    QTest::keyClicks(janela->txtCp(2), QStringLiteral("x"));
    EXPECT_EQ(linha->text(), shell::TextoRegistroTravado());
    janela->close();
    ASSERT_TRUE(zov::teste::EsperaQue([&a] { return a.principal->TelaAtiva() == nullptr; }));
    EXPECT_EQ(linha->text(), QString());
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// A key typed before a character of a full masked box, and what the box and the file then hold.
struct SobreposicaoNaCaixa;
std::ostream& operator<<(std::ostream& os, const SobreposicaoNaCaixa& c);

struct SobreposicaoNaCaixa {
    const char* caso;
    int caixa;           // a box of the drivers window
    int caret;           // characters after Home
    const char* teclas;
    const char* mostrado;
    const char* gravado; // licence date | licence validity | mobile, as the file holds them
    const char* recusa;  // the refusal the status line told while the keys were typed; "" none
};

std::ostream& operator<<(std::ostream& os, const SobreposicaoNaCaixa& c) {
    return os << c.caso;
}

class SobreposicaoEmCaixaCheia : public DigitacaoCampos, public ::testing::WithParamInterface<SobreposicaoNaCaixa> {};

// Home (or a click before the first character) in a full date or mobile box, then digits: each
// digit takes the place of the character at the caret, as a masked box does, and the save stores
// what the box shows. A letter in a date is still refused and told.
TEST_P(SobreposicaoEmCaixaCheia, ADigitTakesThePlaceOfTheCharacterAtTheCaret) {
    const SobreposicaoNaCaixa& c = GetParam();
    AmbienteJanelas a;
    InsereMotorista(a);
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00308"));
    ASSERT_NE(janela, nullptr);
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    QLineEdit* caixa = janela->txtCp(c.caixa);
    ClicaNaCaixa(caixa, 0);
    ASSERT_TRUE(FocoEm(caixa));
    QTest::keyClick(caixa, Qt::Key_Home);
    for (int i = 0; i < c.caret; ++i) QTest::keyClick(caixa, Qt::Key_Right);
    {
        FalasDaLinha falas;
        QTest::keyClicks(caixa, QString::fromUtf8(c.teclas));
        EXPECT_EQ(falas.textos.filter(QStringLiteral("não foi aceit")).join(u'|'), QString::fromUtf8(c.recusa));
    }
    EXPECT_EQ(caixa->text(), QString::fromUtf8(c.mostrado));
    QTest::keyClick(caixa, Qt::Key_Tab);
    // A refused key changed nothing: there is nothing to save.
    if (!*c.recusa) a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Format(Dthabilita, 'dd/mm/yyyy') & '|' & Format(Dt_expedi, "
                                        "'dd/mm/yyyy') & '|' & Celular FROM Motorista")),
              QStringList{QString::fromUtf8(c.gravado)});
    EXPECT_EQ(caixa->text(), QString::fromUtf8(c.mostrado));
}

INSTANTIATE_TEST_SUITE_P(
    Caixas, SobreposicaoEmCaixaCheia,
    ::testing::Values(
        SobreposicaoNaCaixa{"DiaDaData", 11, 0, "15", "15/01/2022", "15/01/2022|10/01/2027|98860-4280", ""},
        SobreposicaoNaCaixa{"DataInteira", 12, 0, "31122028", "31/12/2028", "10/01/2022|31/12/2028|98860-4280", ""},
        SobreposicaoNaCaixa{"MesDaData", 12, 2, "03", "10/03/2027", "10/01/2022|10/03/2027|98860-4280", ""},
        SobreposicaoNaCaixa{"Celular", 16, 0, "97", "97860-4280", "10/01/2022|10/01/2027|97860-4280", ""},
        SobreposicaoNaCaixa{"LetraNaData", 11, 0, "x", "10/01/2022", "10/01/2022|10/01/2027|98860-4280",
                            "Data Habilitação aceita só o formato 99/99/9999: a tecla digitada não foi aceita"}),
    [](const auto& linha) { return std::string(linha.param.caso); });

// A text cut at its box's width right after a blank is stored without that blank, and the box
// shows after the save what the file holds.
TEST_F(DigitacaoCampos, ATextCutAfterABlankIsStoredAndShownWithoutIt) {
    const std::pair<const char*, const char*> casos[] = {
        {"Portaria 123/2025", "PORTARIA 1"},
        {"ato de 01 2025", "ATO DE 01"},
    };
    for (const auto& [digitado, gravado] : casos) {
        SCOPED_TRACE(digitado);
        AmbienteJanelas a;
        shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
        ASSERT_NE(janela, nullptr);
        a.Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, 1, QStringLiteral("secretaria de saude"));
        DigitaCampo(*janela, 2, QStringLiteral("jose da silva"));
        DigitaCampo(*janela, 3, QString::fromUtf8(digitado), false);
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_TRUE(a.erros.empty());
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT '[' & Matricula & ']' FROM Secretaria")),
                  QStringList{QStringLiteral("[%1]").arg(QString::fromUtf8(gravado))});
        EXPECT_EQ(janela->txtCp(3)->text(), QString::fromUtf8(gravado));
    }
}

// --- Ctrl+A in the secretariats window -----------------------------------------------------------

// Boxes of the secretariats window.
constexpr int kDescricao = 1;
constexpr int kResponsavel = 2;
// The organ grid's column of the organ's name.
constexpr int kNomeOrgao = 2;

// Where the clerk stands when Ctrl+A is typed.
enum class Momento { Repouso, SoF2, CaixaAlterada, CelulaEmEdicao };

struct CtrlANaSecretaria {
    const char* caso;
    Momento momento;
    const char* pergunta;    // what Cancelar asks ("" nothing)
    const char* mostrado;    // the box or the cell after Ctrl+A and the letter S typed next
    const char* gravado;     // Descricao|Responsavel read back after Gravar
};

class CtrlAEmSecretarias : public DigitacaoCampos, public ::testing::WithParamInterface<CtrlANaSecretaria> {};

// Ctrl+A is the menu's Cancelar wherever the clerk stands in the secretariats window, the question
// shown as a box that takes the focus: "Não" keeps what was typed, and the key selects nothing, so
// the letter typed next goes on after the caret instead of replacing the box's text.
TEST_P(CtrlAEmSecretarias, CancelaSemSelecionarOTexto) {
    const CtrlANaSecretaria& c = GetParam();
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) VALUES ('01', 'OBRAS', 'ANA')"));
    a.PerguntasModais();
    a.confirma = false;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    ASSERT_EQ(janela->txtCp(kResponsavel)->text(), QStringLiteral("ANA"));
    if (c.momento != Momento::Repouso) QTest::keyClick(janela->txtCp(kDescricao), Qt::Key_F2);
    if (c.momento == Momento::CaixaAlterada) DigitaCampo(*janela, kDescricao, QStringLiteral("saude"));
    QLineEdit* caixa = janela->txtCp(kResponsavel);
    if (c.momento == Momento::CelulaEmEdicao) {
        platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
        grade.setFocus();
        ASSERT_TRUE(FocoEm(&grade));
        grade.setCurrentIndex(grade.model()->index(0, kNomeOrgao));
        QTest::keyClick(&grade, Qt::Key_G);
        caixa = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(caixa, nullptr);
        QTest::keyClicks(caixa, QStringLiteral("ab"));
    } else {
        caixa->setFocus();
        ASSERT_TRUE(FocoEm(caixa));
    }
    caixa->end(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(a.perguntas, *c.pergunta ? QStringList{QString::fromUtf8(c.pergunta)} : QStringList{});
    ASSERT_TRUE(FocoEm(caixa));
    EXPECT_EQ(caixa->selectedText(), QString());
    QTest::keyClick(caixa, Qt::Key_S);
    EXPECT_EQ(caixa->text(), QString::fromUtf8(c.mostrado));
    QTest::keyClick(caixa, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Descricao & '|' & Responsavel FROM Secretaria")),
              QStringList{QString::fromUtf8(c.gravado)});
}

INSTANTIATE_TEST_SUITE_P(
    Secretarias, CtrlAEmSecretarias,
    ::testing::Values(
        CtrlANaSecretaria{"Repouso", Momento::Repouso, "", "ANA", "OBRAS|ANA"},
        // F2 alone has typed nothing: Cancelar has nothing to drop.
        CtrlANaSecretaria{"SoF2", Momento::SoF2, "", "ANAS", "OBRAS|ANAS"},
        CtrlANaSecretaria{"CaixaAlterada", Momento::CaixaAlterada, "Descartar as alterações feitas neste registro?",
                          "ANAS", "SAUDE|ANAS"},
        CtrlANaSecretaria{"CelulaEmEdicao", Momento::CelulaEmEdicao,
                          "Descartar as alterações feitas neste item? Só o item é descartado: o registro continua "
                          "gravado como está.",
                          "GABS", "OBRAS|ANA"}),
    [](const auto& linha) { return std::string(linha.param.caso); });

// Cancelar with an organ row pending asks about the item alone, and speaks of the header's changes
// only when entering the grid saved them: after a box changed it did (the status line said so),
// after F2 alone nothing of the header was saved. "Sim" drops the row; the header stays as stored.
TEST_F(DigitacaoCampos, ThePendingItemQuestionSpeaksOnlyOfWhatWasSaved) {
    const struct {
        const char* caso;
        const char* descricao; // typed into the header before the grid ("" F2 alone)
        const char* linha;     // the status line on entering the grid
        const char* pergunta;
        const char* gravado;
    } casos[] = {
        {"CaixaAlterada", "saude", "Registro gravado ao entrar nos itens: cada item é gravado ao sair da linha ou em Gravar",
         "Descartar as alterações feitas neste item? Só o item é descartado: o registro continua gravado como está, "
         "com o que foi alterado nele antes de entrar nos itens.",
         "SAUDE"},
        {"SoF2", "", "Edição liberada: o registro pode ser alterado",
         "Descartar as alterações feitas neste item? Só o item é descartado: o registro continua gravado como está.",
         "OBRAS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        AmbienteJanelas a;
        a.Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) VALUES ('01', 'OBRAS', 'ANA')"));
        shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
        ASSERT_NE(janela, nullptr);
        QTest::keyClick(janela->txtCp(kDescricao), Qt::Key_F2);
        if (*c.descricao) DigitaCampo(*janela, kDescricao, QString::fromUtf8(c.descricao));
        platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
        grade.setFocus();
        ASSERT_TRUE(FocoEm(&grade));
        EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString::fromUtf8(c.linha));
        grade.setCurrentIndex(grade.model()->index(0, kNomeOrgao));
        QTest::keyClicks(&grade, QStringLiteral("gab"));
        a.confirma = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(a.perguntas, QStringList{QString::fromUtf8(c.pergunta)});
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Descricao FROM Secretaria")), QStringList{QString::fromUtf8(c.gravado)});
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Count(*) FROM Orgao")), QStringList{QStringLiteral("0")});
    }
}

} // namespace
} // namespace zov::teste
