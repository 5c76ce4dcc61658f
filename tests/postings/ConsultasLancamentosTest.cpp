/*
 * Drives the posting windows by keyboard and checks what the user would see: the lists dropped by
 * the header boxes, the sizes of two windows, and the backgrounds and logos. Each test calls
 * AplicacaoDeTeste, builds its own AmbienteJanelas from one or both sets of posting windows, and
 * opens windows by class name. The list tests first insert the rows they search, start a new
 * posting through the menu, then send F4 to the box and the remaining keys to the list's grid. The
 * other two only open windows and measure or grab them.
 */
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/tela/CodigosTela.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <tuple>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

// The code boxes of the posting headers that drop a list of their registry: what the user types in
// the open list and the code the choice puts into the box.
struct CasoLista {
    const char* classe;
    // The same index selects both the list, through Consulta, and the text box, through txtCp.
    int campo;
    // Typed in lower case while the rows hold capitals, so a case passes only if the search
    // ignores case.
    const char* digitado;
    const char* codigo;
};

// These values depend on the rows the test inserts: "hxk" finds plate HXK4B21, so vehicle 001 is
// expected, while "abc" finds ABC1D23 and gives 002. A change to either side needs the other
// changed too.
const CasoLista kListas[] = {
    {"frmFrm00322", 3, "hxk", "001"},   // vehicle by plate
    {"frmFrm00322", 7, "educ", "02"},   // secretariat
    {"frmFrm00324", 2, "hxk", "001"},
    {"frmFrm00324", 5, "oficina", "00002"}, // supplier by name
    {"frmFrm00326", 2, "abc", "002"},
    {"frmFrm00326", 4, "auto", "00001"},
    {"frmFrm00411", 1, "saud", "01"},
    {"frmFrm00411", 2, "diesel", "002"},
    {"frmFrm00417", 2, "hxk", "001"},
    {"frmFrm00417", 3, "educ", "02"},
    {"frmFrm00417", 4, "mar", "0002"},
    {"frmFrm00417", 7, "oficina", "00002"},
    {"frmFrm00417", 6, "ana d'", "ANA D'ARC"}, // the transport secretary: the head's name itself
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoLista; without it a failing case is printed as raw bytes.
void PrintTo(const CasoLista& c, std::ostream* os) {
    *os << c.classe << " box " << c.campo;
}

class ListasLancamentos : public ::testing::TestWithParam<CasoLista> {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

TEST_P(ListasLancamentos, F4ListaEAEscolhaVaiParaACaixa) {
    const CasoLista& c = GetParam();
    AmbienteJanelas a(lancamentos::JanelasCombustivel() + lancamentos::JanelasManutencao());
    // Each table gets two rows, so a search that is ignored or picks the wrong row can end in a
    // different code. The doubled apostrophe in 'ANA D''ARC' is SQL escaping; the stored name has
    // one, which the case for box 6 types.
    for (const char* sql : {
             "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('001', 'AMBULANCIA', 'HXK4B21')",
             "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('002', 'ONIBUS', 'ABC1D23')",
             "INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) VALUES ('01', 'SAUDE', 'ANA D''ARC')",
             "INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) VALUES ('02', 'EDUCAÇÃO', 'BRUNO')",
             "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOAO')",
             "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0002', 'MARIA')",
             "INSERT INTO Fornecedor (Codigo, Nome) VALUES ('00001', 'AUTO PECAS')",
             "INSERT INTO Fornecedor (Codigo, Nome) VALUES ('00002', 'OFICINA DO ZE')",
             "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA')",
             "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('002', '1 - COMBUSTÍVEL', 'DIESEL S10')",
         })
        a.Executa(QString::fromUtf8(sql));
    shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
    ASSERT_NE(janela, nullptr);
    shell::ListaConsulta* lista = janela->Consulta(c.campo);
    ASSERT_NE(lista, nullptr) << "the box has no list";
    a.Menu(QStringLiteral("Menu_Inclui"));
    QLineEdit* caixa = janela->txtCp(c.campo);
    caixa->setFocus();
    // Lets pending focus events run before F4 is sent, so that the box is ready as it would be for
    // a user.
    QApplication::processEvents();
    QTest::keyClick(caixa, Qt::Key_F4);
    ASSERT_TRUE(lista->isVisible());
    QTest::keyClicks(lista->Grade(), QString::fromUtf8(c.digitado));
    QTest::keyClick(lista->Grade(), Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(caixa->text(), QString::fromUtf8(c.codigo));
}

// The fill-up's contract box lists the contracts of the vehicle typed in the posting, read anew at
// each opening: after the vehicle changes, the other vehicle's contracts.
TEST(ContratosDoVeiculo, ListaSegueOVeiculoDoLancamento) {
    AplicacaoDeTeste();
    AmbienteJanelas a(lancamentos::JanelasCombustivel());
    for (const char* sql : {
             "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('001', 'AMBULANCIA', 'HXK4B21')",
             "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('002', 'ONIBUS', 'ABC1D23')",
             "INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', '001/2024')",
             "INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', '007/2024')",
             "INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('002', 'O''B/2024')",
         })
        a.Executa(QString::fromUtf8(sql));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00322"));
    ASSERT_NE(janela, nullptr);
    // Box indexes in this window: the vehicle that filters, and the contract whose list is
    // filtered.
    constexpr int kVeiculo = 3, kContrato = 6;
    shell::ListaConsulta* lista = janela->Consulta(kContrato);
    ASSERT_NE(lista, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    // Both cases run in the same posting and through the same list object, so the order matters:
    // the second finds the list already filled for 001 and must see one row, not two.
    const struct {
        const char* veiculo;
        int linhas;
        const char* digitado;
        const char* contrato;
    } casos[] = {{"001", 2, "007", "007/2024"}, {"002", 1, "o", "O'B/2024"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.veiculo);
        DigitaCampo(*janela, kVeiculo, QString::fromUtf8(c.veiculo));
        QLineEdit* caixa = janela->txtCp(kContrato);
        caixa->setFocus();
        QApplication::processEvents();
        QTest::keyClick(caixa, Qt::Key_F4);
        ASSERT_TRUE(lista->isVisible());
        // Counted before typing, since the keys that follow search the list and could change what
        // it shows.
        EXPECT_EQ(lista->Linhas(), c.linhas);
        QTest::keyClicks(lista->Grade(), QString::fromUtf8(c.digitado));
        QTest::keyClick(lista->Grade(), Qt::Key_Return);
        EXPECT_EQ(caixa->text(), QString::fromUtf8(c.contrato));
    }
}

// The parts-replacement and other-services windows take their fixed size after loading, never
// smaller than their fields need.
TEST(TamanhoLancamentos, ReposicaoEServicosComTamanhoFixo) {
    AplicacaoDeTeste();
    AmbienteJanelas a(lancamentos::JanelasManutencao());
    // Done before the windows open, because the last check of the loop needs room for the whole
    // frame.
    a.principal->resize(1280, 900); // a work area larger than either window
    QApplication::processEvents();
    for (const auto& [classe, largura, altura] : {std::tuple{"frmFrm00324", 10920, 7035}, {"frmFrm00326", 13680, 7155}}) {
        SCOPED_TRACE(classe);
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        // Integer division drops the remainder: for frmFrm00324, (10920 - 200) / 15 gives 714 and
        // (7035 - 470) / 15 gives 437. The size hint wins when it is larger, so the expected size
        // can vary with the fonts of the machine.
        EXPECT_EQ(janela->width(), std::max((largura - 200) / 15, janela->minimumSizeHint().width()));
        EXPECT_EQ(janela->height(), std::max((altura - 470) / 15, janela->minimumSizeHint().height()));
        // Grown after it was placed, it is still wholly inside the work area.
        auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        ASSERT_NE(moldura, nullptr);
        // The frame's geometry is relative to the viewport, so it can be compared with the
        // viewport's own rect. Checking the frame rather than the form also covers the title bar
        // and borders.
        EXPECT_TRUE(moldura->mdiArea()->viewport()->rect().contains(moldura->geometry()))
            << moldura->geometry().x() << "," << moldura->geometry().y() << " " << moldura->width() << "x"
            << moldura->height() << " area " << moldura->mdiArea()->viewport()->width() << "x" << moldura->mdiArea()->viewport()->height();
    }
}

// The posting windows paint their picture behind the form's panel, and those that have one carry
// the side logo strip down their whole left edge, left of everything else.
TEST(AparenciaLancamentos, FiguraDeFundoELogoLateral) {
    AplicacaoDeTeste();
    AmbienteJanelas a(lancamentos::JanelasCombustivel() + lancamentos::JanelasManutencao());
    const struct {
        const char* classe;
        bool logo;
    } casos[] = {{"frmFrm00322", true},  {"frmFrm00406", false}, {"frmFrm00409", false}, {"frmFrm00411", false},
                 {"frmFrm00324", true},  {"frmFrm00326", true},  {"frmFrm00417", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
        ASSERT_NE(janela, nullptr);
        EXPECT_FALSE(janela->Painel()->Picture().isNull());
        QLabel* logo = janela->picLogotipo();
        // Fatal on purpose: if an expected logo is missing, the test stops here instead of using a
        // null pointer below. Windows that should have none leave by the continue.
        ASSERT_EQ(logo != nullptr, c.logo);
        if (!logo) continue;
        EXPECT_EQ(logo->height(), janela->height());
        EXPECT_LE(logo->geometry().right(), janela->Painel()->geometry().left());
        const QImage faixa = logo->grab().toImage();
        // Compares two pixels of the middle column, the third row from the top and the third from
        // the bottom; a strip filled with one flat colour would make them equal and fail.
        EXPECT_NE(faixa.pixel(faixa.width() / 2, 2), faixa.pixel(faixa.width() / 2, faixa.height() - 3));
    }
}

// Builds names such as frmFrm00322_3. GoogleTest requires unique names within a suite, so a second
// case for the same window and box would need something more in its name.
INSTANTIATE_TEST_SUITE_P(Lancamentos, ListasLancamentos, ::testing::ValuesIn(kListas), [](const auto& caso) {
    return std::string(caso.param.classe) + "_" + std::to_string(caso.param.campo);
});

} // namespace
} // namespace zov::teste
