// What a clerk meets in the boxes of the registries and the fill-up window, on the keys and the
// mouse: a pasted line break stored as the blank shown, the monthly limits in calendar order, the
// edit lock given back by the keyboard, the lists headed by the window's words, a code left by a
// click completed as by Tab, and a click into the box the cursor stands in after a save selecting
// its text. Driven by the real windows; what was stored is read back with a query of its own.
#include "JanelaDeItens.h"
#include "registries/DigitacaoJanela.h"

#include "platform/ui/LinhaEstado.h"
#include "shell/campos/Recusas.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/tela/CodigosTela.h"

#include <QClipboard>
#include <QTableView>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

namespace Sit = shell::SituacaoTela;

// The first column of a query, each value with its line breaks written out, so that a stored break
// is seen in a failure.
QStringList Guardado(const AmbienteJanelas& a, const QString& sql) {
    QStringList valores = a.Consulta(sql);
    for (QString& v : valores) v.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
    return valores;
}

void Cola(QWidget* caixa, const QString& texto) {
    QApplication::clipboard()->setText(texto);
    caixa->setFocus();
    QApplication::processEvents();
    QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
}

struct ColagemEmLinha {
    const char* nome;
    const char* janela;
    int campo;
    const char* guardado; // the query of the stored value
    const char* mostrado; // the text the box shows and stores
};

class ColaQuebraDeLinha : public ::testing::TestWithParam<ColagemEmLinha> {};

// A line break pasted into a box of one line is the blank the box shows, on the screen and stored.
TEST_P(ColaQuebraDeLinha, BoxDeUmaLinhaGuardaOQueMostra) {
    const ColagemEmLinha& c = GetParam();
    JanelaDeItens j(kGrades[0]);
    shell::TelaEntrada* janela = QString::fromUtf8(c.janela) == QStringLiteral("frmFrm00322")
                                     ? j.janela
                                     : j.a->Abre(QString::fromUtf8(c.janela));
    ASSERT_NE(janela, nullptr);
    QTest::keyClick(janela->txtCp(c.campo), Qt::Key_F2);
    Cola(janela->txtCp(c.campo), QStringLiteral("linha um\nlinha dois\r\nfim"));
    const QString mostrado = QString::fromUtf8(c.mostrado);
    EXPECT_EQ(janela->txtCp(c.campo)->text(), mostrado);
    QTest::keyClick(janela->txtCp(c.campo), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(Guardado(*j.a, QString::fromUtf8(c.guardado)), QStringList{mostrado});
}

INSTANTIATE_TEST_SUITE_P(Caixas, ColaQuebraDeLinha,
                         ::testing::Values(ColagemEmLinha{"ResponsavelDaSecretaria", "frmFrm00311", 2,
                                                          "SELECT Responsavel FROM Secretaria", "LINHA UM LINHA DOIS FIM"},
                                           ColagemEmLinha{"PercursoDoAbastecimento", "frmFrm00322", 12,
                                                          "SELECT Percurso FROM Abastecimento", "linha um linha dois fim"}),
                         [](const ::testing::TestParamInfo<ColagemEmLinha>& i) { return std::string(i.param.nome); });

// A vehicle's monthly limits stand in the order of the calendar, by year and then month, whatever
// order they were typed in.
TEST(LimitesMensais, MesesEmOrdemDeAnoEMes) {
    GradeItens limites = kGrades[3];
    for (const char* sql : {"INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '02/2026', 50)",
                            "INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '01/2027', 50)",
                            "INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '12/2025', 50)",
                            "INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '01/2026', 50)"})
        limites.cabecalho.push_back(sql);
    JanelaDeItens j(limites);
    ASSERT_NE(j.janela, nullptr);
    QStringList meses;
    for (int linha = 0; linha < j.LinhaNova(); ++linha) meses << j.Grade().model()->index(linha, 0).data().toString();
    EXPECT_EQ(meses, (QStringList{QStringLiteral("12/2025"), QStringLiteral("01/2026"), QStringLiteral("02/2026"),
                                  QStringLiteral("01/2027")}));
}

// The main window's refresh timer has run once.
void RefrescoDaPrincipal(AmbienteJanelas& a) {
    QTimer* timer = a.principal->timRefresh();
    int vezes = 0;
    const QMetaObject::Connection ligacao = QObject::connect(timer, &QTimer::timeout, [&] { ++vezes; });
    const int intervalo = timer->interval();
    timer->start(0);
    EXPECT_TRUE(EsperaQue([&] { return vezes > 0; }));
    QObject::disconnect(ligacao);
    timer->start(intervalo);
}

// F2 with nothing typed opens the lock and Esc gives it back, the Alterar button and the status
// line saying so at each step, also after the main window's refresh; with the lock given back a key
// into a box is refused and nothing is stored, and the next Esc closes the window.
TEST(TravaDeEdicao, EscDevolveATravaAbertaSemDigitar) {
    for (const char* classe : {"frmFrm00305", "frmFrm00311"}) {
        SCOPED_TRACE(classe);
        JanelaDeItens j(kGrades[0]);
        shell::TelaEntrada* janela = j.a->Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        platform::TarvoBotao* alterar = j.a->principal->Botao(QStringLiteral("Botao(4)"));
        QLineEdit* caixa = janela->txtCp(1);
        const QString antes = caixa->text();
        QTest::keyClick(caixa, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(shell::gAlteracaoLiberada);
        RefrescoDaPrincipal(*j.a);
        EXPECT_TRUE(alterar->isEnabled());
        EXPECT_TRUE(alterar->isChecked());
        EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoEdicaoLiberada());

        QTest::keyClick(caixa, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(shell::gAlteracaoLiberada);
        RefrescoDaPrincipal(*j.a);
        EXPECT_TRUE(alterar->isEnabled());
        EXPECT_FALSE(alterar->isChecked());
        EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoRegistroTravado(janela));
        QTest::keyClicks(caixa, QStringLiteral("x"));
        EXPECT_EQ(caixa->text(), antes);
        EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
        QPointer<shell::TelaEntrada> aberta = janela;
        QTest::keyClick(caixa, Qt::Key_Escape);
        EXPECT_TRUE(EsperaQue([&] { return aberta.isNull(); })) << "the second Esc did not close the window";
    }
}

// The fuel list of a fill-up's item grid is headed by the words the clerk reads, never the
// table's column names.
TEST(ListaDaGrade, CombustiveisComTitulosDaJanela) {
    JanelaDeItens j(kGrades[0]);
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    DigitaNaCelula(j.Grade(), j.LinhaNova(), 0, QStringLiteral("1 - COMBUSTÍVEL"));
    ASSERT_TRUE(j.janela->Detalhe()->AbreLista(j.LinhaNova(), 1));
    shell::ListaConsulta* lista = j.janela->Detalhe()->Lista(1);
    ASSERT_NE(lista, nullptr);
    QStringList titulos;
    for (int c = 0; c < lista->Grade()->model()->columnCount(); ++c)
        titulos << lista->Grade()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Descrição"), QStringLiteral("Código")}));
}

void ClicaEm(QLineEdit* caixa) {
    QTest::mouseClick(caixa, Qt::LeftButton, {}, caixa->rect().center());
    QApplication::processEvents();
}

// A code typed short and left by a click into the next box is completed as Tab completes it: "1"
// in a new fill-up's vehicle becomes 001 and brings the vehicle's secretariat.
TEST(SaidaDaCaixa, CliqueCompletaOCodigoComoTab) {
    JanelaDeItens j(kGrades[0]);
    ASSERT_NE(j.janela, nullptr);
    j.a->Menu(QStringLiteral("Menu_Inclui"));
    enum { kVeiculo = 3, kOdometro = 4, kSecretaria = 7 };
    ClicaEm(j.janela->txtCp(kVeiculo));
    QTest::keyClicks(j.janela->txtCp(kVeiculo), QStringLiteral("1"));
    ClicaEm(j.janela->txtCp(kOdometro));
    EXPECT_EQ(QApplication::focusWidget(), j.janela->txtCp(kOdometro));
    EXPECT_EQ(j.janela->txtCp(kVeiculo)->text(), QStringLiteral("001"));
    EXPECT_EQ(j.janela->txtCp(kSecretaria)->text(), QStringLiteral("01"));
}

// After a save the cursor stands in the box it was saved from; a click into that box selects its
// text as entering it does, so the figure typed next replaces the stored one (an edited fill-up's
// odometer), never goes into it.
TEST(FocoAposGravar, CliqueNaCaixaSelecionaOTexto) {
    JanelaDeItens j(kGrades[0]);
    ASSERT_NE(j.janela, nullptr);
    enum { kOdometro = 4 };
    QLineEdit* odometro = j.janela->txtCp(kOdometro);
    j.AbreTrava();
    DigitaCampo(*j.janela, kOdometro, QStringLiteral("1600"), false);
    QTest::keyClick(odometro, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(j.a->Consulta(QStringLiteral("SELECT Kmrodados FROM Abastecimento")), QStringList{QStringLiteral("1600")})
        << j.a->mensagens.join(u'\n').toStdString();
    ASSERT_EQ(QApplication::focusWidget(), odometro);
    j.AbreTrava();
    ClicaEm(odometro);
    QTest::keyClicks(odometro, QStringLiteral("1700"));
    EXPECT_EQ(odometro->text(), QStringLiteral("1.700"));
    QTest::keyClick(odometro, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Kmrodados FROM Abastecimento")), QStringList{QStringLiteral("1700")});
}

// A key that begins no item of a fixed list is told on the status line, and the box keeps its item;
// a key that finds one takes the refusal back.
TEST(ListaFixa, TeclaForaDaListaEDita) {
    JanelaDeItens j(kGrades[0]);
    j.a->Executa(QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo) VALUES ('0001', 'JOSE', 'EFETIVO')"));
    shell::TelaEntrada* janela = j.a->Abre(QStringLiteral("frmFrm00308"));
    ASSERT_NE(janela, nullptr);
    int campo = -1;
    for (int i = 0; i < janela->Campos(); ++i)
        if (janela->Definicao(i).campo == QStringLiteral("Moto_tipo")) campo = i;
    ASSERT_GE(campo, 0);
    QLineEdit* caixa = janela->txtCp(campo);
    QTest::keyClick(caixa, Qt::Key_F2);
    caixa->setFocus();
    QApplication::processEvents();
    const QString antes = caixa->text();
    QTest::keyClicks(caixa, QStringLiteral("x"));
    EXPECT_EQ(caixa->text(), antes);
    EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoForaDaLista(QStringLiteral("Contratação:"), QStringLiteral("x")));
    QTest::keyClicks(caixa, QStringLiteral("c"));
    EXPECT_EQ(caixa->text(), QStringLiteral("CONTRATADO"));
    EXPECT_NE(LinhaDeEstado(*j.a), shell::TextoForaDaLista(QStringLiteral("Contratação:"), QStringLiteral("x")));
}

} // namespace
} // namespace zov::teste
