#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "shell/entrada/ListaConsulta.h"
#include "shell/tela/CodigosTela.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

const char* const kRegistros[] = {
    "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA COMUM')",
    "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('002', '2 - LUBRIFICANTE', 'OLEO 20W50')",
    "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('003', '3 - FLEX', 'ETANOL E GASOLINA')",
    "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
    "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCAÇÃO')",
    "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOAO')",
    "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0002', 'ANA')",
    "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('001', 'AMBULANCIA', 'HXK4B21')",
    "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('002', 'ONIBUS', 'ABC1D23')",
};

// A box with a look-up list: the rows it offers, what the user types in the open list, and the code
// and description the choice gives.
struct CasoConsulta {
    const char* classe;
    int campo;
    int linhas;
    const char* digitado;
    const char* codigo;
    const char* descricao;
};

const CasoConsulta kConsultas[] = {
    {"frmFrm00307", 6, 2, "eta", "003", "ETANOL E GASOLINA"}, // fuels only: no lubricant
    {"frmFrm00307", 13, 2, "educa", "02", "EDUCAÇÃO"},       // accents ignored
    {"frmFrm00307", 21, 2, "jo", "0001", "JOAO"},
    {"frmFrm00379", 12, 2, "sau", "01", "SAUDE"},
    {"frmFrm00443", 3, 2, "abc", "002", "ABC1D23 - ONIBUS"},
    {"frmFrm00444", 2, 2, "hx", "001", "HXK4B21 - AMBULANCIA"},
    {"frmFrm00427", 1, 2, "abc", "002", "ABC1D23 - ONIBUS"},
};

void PrintTo(const CasoConsulta& c, std::ostream* os) {
    *os << c.classe << " box " << c.campo;
}

class ConsultaRegistros : public ::testing::TestWithParam<CasoConsulta> {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

// F4 drops the list (read only then), typing finds the row, Enter writes its code into the box as
// a typed edit and the label shows the record; the button drops it too; a box that cannot be typed
// into drops nothing.
TEST_P(ConsultaRegistros, F4ListaEscolheECodigoVaiParaACaixa) {
    const CasoConsulta& c = GetParam();
    AmbienteJanelas a;
    for (const char* sql : kRegistros) a.Executa(QString::fromUtf8(sql));
    shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
    ASSERT_NE(janela, nullptr);
    shell::ListaConsulta* lista = janela->Consulta(c.campo);
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(lista->Carregada());

    a.Menu(QStringLiteral("Menu_Inclui"));
    QLineEdit* caixa = janela->txtCp(c.campo);
    caixa->setFocus();
    QApplication::processEvents();
    QTest::keyClick(caixa, Qt::Key_F4);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_TRUE(lista->Carregada());
    EXPECT_EQ(lista->Linhas(), c.linhas);
    QTest::keyClicks(lista->Grade(), QString::fromUtf8(c.digitado));
    QTest::keyClick(lista->Grade(), Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(caixa->text(), QString::fromUtf8(c.codigo));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("labFdo%1").arg(c.campo))->text(), QString::fromUtf8(c.descricao));
    EXPECT_EQ(QApplication::focusWidget(), caixa);

    // The button drops it on the row chosen; Esc closes it without a change.
    janela->findChild<QToolButton*>(QStringLiteral("bottxtCampo%1").arg(c.campo))->click();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->Grade()->currentIndex().row() >= 0, true);
    QTest::keyClick(lista->Grade(), Qt::Key_Escape);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(caixa->text(), QString::fromUtf8(c.codigo));

    // Browsing with the edit lock closed: the box takes no choice.
    a.Menu(QStringLiteral("Menu_Cancela"));
    QApplication::processEvents();
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    janela->AbreConsulta(c.campo);
    EXPECT_FALSE(lista->isVisible());
}

// A record shown names its codes beside their boxes at once, each read alone (the lists stay unread);
// a code typed follows, and a code of no record leaves the label empty.
TEST(ConsultaDescricao, RegistroMostradoTrazAsDescricoesSemLerAsListas) {
    AplicacaoDeTeste();
    AmbienteJanelas a;
    for (const char* sql : kRegistros) a.Executa(QString::fromUtf8(sql));
    a.Executa(QStringLiteral("UPDATE Veiculo SET Codigo_c = '003', [Codigo secretaria] = '02', Codigo_m = '0002'"));
    a.Executa(QStringLiteral("UPDATE Veiculo SET [Codigo secretaria] = '01' WHERE Codigo_v = '002'"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    const auto rotulo = [&](int campo) {
        return janela->findChild<QLabel*>(QStringLiteral("labFdo%1").arg(campo))->text();
    };
    const struct {
        int campo;
        const char* descricao;
    } casos[] = {{6, "ETANOL E GASOLINA"}, {13, "EDUCAÇÃO"}, {21, "ANA"}};
    for (const auto& c : casos) {
        EXPECT_EQ(rotulo(c.campo), QString::fromUtf8(c.descricao)) << c.campo;
        EXPECT_FALSE(janela->Consulta(c.campo)->Carregada()) << c.campo;
    }
    // Moved in the grid view (the form hidden), the form shown again names the record it shows.
    a.Menu(QStringLiteral("Menu_Browse"));
    ASSERT_NE(janela->vgEmBrowse, 0);
    a.Menu(QStringLiteral("Menu_Seguinte"));
    a.Menu(QStringLiteral("Menu_Browse"));
    ASSERT_EQ(janela->vgEmBrowse, 0);
    EXPECT_EQ(rotulo(13), QStringLiteral("SAUDE"));
    a.Menu(QStringLiteral("Menu_Anterior"));
    EXPECT_EQ(rotulo(13), QStringLiteral("EDUCAÇÃO"));
    QTest::keyClick(janela, Qt::Key_F2);
    DigitaCampo(*janela, 13, QStringLiteral("1"));
    EXPECT_EQ(rotulo(13), QStringLiteral("SAUDE"));
    DigitaCampo(*janela, 13, QStringLiteral("9"));
    EXPECT_EQ(rotulo(13), QString());
}

INSTANTIATE_TEST_SUITE_P(Cadastros, ConsultaRegistros, ::testing::ValuesIn(kConsultas),
                         [](const auto& caso) {
                             return std::string(caso.param.classe) + "_" + std::to_string(caso.param.campo);
                         });

} // namespace
} // namespace zov::teste
