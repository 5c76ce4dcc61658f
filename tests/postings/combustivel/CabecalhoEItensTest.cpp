// A fill-up's header and its item grid as a clerk types them together: every save stores the whole
// window or refuses with its message, the header stored by entering the grid is told and Cancelar
// says what it drops, defaults are seen before the save and never put in by a refusal, litres are
// shown to the thousandth, and a distribution whose fill-ups exist says why it cannot be edited.
// Driven by keys on the real windows; what was stored is read back with a query of its own.
#include "JanelaDeItens.h"
#include "registries/DigitacaoJanela.h"

#include "platform/ui/LinhaEstado.h"
#include "shell/campos/Recusas.h"
#include "shell/tela/CodigosTela.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

namespace Sit = shell::SituacaoTela;

enum { kData = 0, kOdometro = 4, kMotorista = 11, kPagamento = 15 };

const QString kPagamentoPadrao = QStringLiteral("1-Autorização para Faturamento Mensal");

// A fill-up the March distribution generated: no odometer, price per litre nor payment type.
GradeItens Gerado() {
    GradeItens g = kGrades[0];
    g.cabecalho = {
        "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, [Codigo secretaria], Envio, "
        "Codigo_trava, [Total abastece]) VALUES ('2024-03-15', '03.15.001', '001', '01', '032024', '0301001', 119.8)",
        "INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
        "Qtd_posta, Total, [Codigo secretaria]) VALUES ('2024-03-15', '03.15.001', '001', '1 - COMBUSTÍVEL', '001', "
        "20, 119.8, '01')"};
    return g;
}

// The fill-up with one stored item: 10 litres of fuel 001.
GradeItens ComUmItem() {
    GradeItens g = kGrades[0];
    g.cabecalho.push_back("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                          "[Tipo combustivel], Codigo_c, Qtd_posta, Valor_litro, Total, Numero_contrato) VALUES "
                          "('2024-03-15', '03.15.001', '001', '1 - COMBUSTÍVEL', '001', 10, 5.99, 59.9, 'CT1')");
    return g;
}

class ItemPendente : public ::testing::TestWithParam<Gravacao> {};

// An item changed (the row pending), then the date: the move to the date box saves the row, and
// the save of the header is refused for the odometer the generated fill-up lacks, with the date
// kept on screen; with the odometer typed the save stores the date, and the items follow it.
TEST_P(ItemPendente, GravacaoGuardaOCabecalhoOuRecusa) {
    JanelaDeItens j(Gerado());
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    DigitaNaCelula(j.Grade(), 0, 2, QStringLiteral("25"));
    DigitaNaCelula(j.Grade(), 0, 3, QStringLiteral("5,99"));
    ASSERT_LT(j.janela->vgSituacao, 0) << "the row was not taken in edit";
    DigitaCampo(*j.janela, kData, QStringLiteral("20032024"), false);
    EXPECT_EQ(j.Linhas(), QStringList{QStringLiteral("001|25")}) << "the row was not saved on leaving it";
    j.Grava(GetParam(), j.janela->txtCp(kData));
    EXPECT_EQ(j.a->mensagens, QStringList{QStringLiteral("Odometro inválido!")});
    EXPECT_EQ(QApplication::focusWidget(), j.janela->txtCp(kOdometro));
    EXPECT_EQ(j.janela->txtCp(kData)->text(), QStringLiteral("20/03/2024")) << "the date typed was dropped";
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Day([Data abastece]) FROM Abastecimento")),
              QStringList{QStringLiteral("15")});

    j.a->mensagens.clear();
    DigitaCampo(*j.janela, kOdometro, QStringLiteral("1600"), false);
    j.Grava(GetParam(), j.janela->txtCp(kOdometro));
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Day([Data abastece]) & '|' & Kmrodados FROM Abastecimento")),
              QStringList{QStringLiteral("20|1600")});
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Day([Data abastece]) & '|' & Qtd_posta FROM [Item abastece]")),
              QStringList{QStringLiteral("20|25")});
}

INSTANTIATE_TEST_SUITE_P(Abastecimento, ItemPendente,
                         ::testing::Values(Gravacao::CtrlS, Gravacao::BarraDeFerramentas, Gravacao::Menu),
                         [](const ::testing::TestParamInfo<Gravacao>& i) { return std::string(NomeDe(i.param)); });

// A header changed and the click into its grid: the header is stored then, and the status line says
// so; with an item pending Cancelar asks about the item alone and drops it, and the window shows
// the header as stored.
TEST(EntradaNaGrade, CabecalhoGravadoEDitoCancelarDescartaSoOItem) {
    JanelaDeItens j(ComUmItem());
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    DigitaCampo(*j.janela, kMotorista, QStringLiteral("maria"), false);
    platform::TarvoGrid& grade = j.Grade();
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(grade.model()->index(0, 2)).center());
    QApplication::processEvents();
    ASSERT_EQ(j.janela->vgSituacao, Sit::Navegando) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Nome FROM Abastecimento")), QStringList{QStringLiteral("MARIA")});
    EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoGravadoParaItens());

    DigitaNaCelula(grade, 0, 2, QStringLiteral("20"));
    ASSERT_LT(j.janela->vgSituacao, 0) << "the row was not taken in edit";
    EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoItemEmEdicao());
    j.a->confirma = true;
    j.a->principal->Botao(QStringLiteral("botCancela"))->click();
    QApplication::processEvents();
    EXPECT_EQ(j.a->perguntas, QStringList{shell::TextoConfirmaCancelamentoItem(true)});
    EXPECT_EQ(j.Linhas(), QStringList{QStringLiteral("001|10")});
    EXPECT_EQ(j.janela->txtCp(kMotorista)->text(), QStringLiteral("MARIA"));
    // The lock stays open after an item's Cancelar, as the status line says: the header takes keys
    // and the save stores them. A record's Cancelar closes it, and the status line says that.
    EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoEdicaoLiberada());
    DigitaCampo(*j.janela, kMotorista, QStringLiteral("jose"), false);
    EXPECT_EQ(j.janela->txtCp(kMotorista)->text(), QStringLiteral("JOSE"));
    j.a->Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(j.a->perguntas.value(1), QStringLiteral("Descartar as alterações feitas neste registro?"));
    EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoRegistroTravado());
    EXPECT_EQ(j.janela->txtCp(kMotorista)->text(), QStringLiteral("MARIA"));
    DigitaCampo(*j.janela, kMotorista, QStringLiteral("ana"), false);
    EXPECT_EQ(j.janela->txtCp(kMotorista)->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Nome FROM Abastecimento")), QStringList{QStringLiteral("MARIA")});
}

// The ways a clerk asks for Cancelar.
enum class Cancelamento { CtrlA, BarraDeFerramentas, Menu };

void Cancela(JanelaDeItens& j, Cancelamento como) {
    switch (como) {
    case Cancelamento::CtrlA: QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier); break;
    case Cancelamento::BarraDeFerramentas: j.a->principal->Botao(QStringLiteral("botCancela"))->click(); break;
    case Cancelamento::Menu: j.a->Menu(QStringLiteral("Menu_Cancela")); break;
    }
    QApplication::processEvents();
}

const char* NomeDe(Cancelamento c) {
    switch (c) {
    case Cancelamento::CtrlA: return "CtrlA";
    case Cancelamento::BarraDeFerramentas: return "Barra";
    case Cancelamento::Menu: return "Menu";
    }
    return "";
}

class CancelarComEditorAberto : public ::testing::TestWithParam<Cancelamento> {};

// A new row refused when the clerk moves to a stored row is told once. Cancelar's question, which
// takes the focus from the cell editor opened meanwhile on the stored row, hands that editor's text
// to the rows neither then (the refusal told again over the question) nor after: "Não" leaves the
// editor open with what was typed, "Sim" drops the pending row alone and the stored row stays.
TEST_P(CancelarComEditorAberto, RecusaDitaUmaVezEEditorNaoGravado) {
    JanelaDeItens j(ComUmItem());
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    j.a->MensagensModais();
    j.a->PerguntasModais();
    DigitaNaCelula(j.Grade(), j.LinhaNova(), 2, QStringLiteral("20")); // no fuel: the row is refused
    ASSERT_LT(j.janela->vgSituacao, 0) << "the row was not taken in edit";
    QLineEdit* editor = j.DigitaSemConfirmar(0, 2, QStringLiteral("3"));
    ASSERT_EQ(j.a->mensagens.size(), 1) << j.a->mensagens.join(u'\n').toStdString();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    const QStringList recusa = j.a->mensagens;
    const QString pergunta = shell::TextoConfirmaCancelamentoItem(false);

    j.a->confirma = false;
    Cancela(j, GetParam());
    EXPECT_EQ(j.a->mensagens, recusa) << "the refusal was told again";
    EXPECT_EQ(j.a->perguntas, QStringList{pergunta});
    EXPECT_LT(j.janela->vgSituacao, 0) << "the pending row was dropped";
    EXPECT_TRUE(j.Grade().EmEdicao()) << "the editor was closed";
    EXPECT_EQ(editor->text(), QStringLiteral("3"));

    j.a->confirma = true;
    if (GetParam() == Cancelamento::CtrlA) editor->setFocus();
    Cancela(j, GetParam());
    EXPECT_EQ(j.a->mensagens, recusa) << "the refusal was told again";
    EXPECT_EQ(j.a->perguntas, (QStringList{pergunta, pergunta}));
    EXPECT_EQ(j.janela->vgSituacao, Sit::Navegando);
    EXPECT_FALSE(j.Grade().EmEdicao());
    EXPECT_EQ(j.Linhas(), QStringList{QStringLiteral("001|10")});
    EXPECT_EQ(j.janela->Detalhe()->Linhas(), 2) << "the stored row and the new row's place";
}

INSTANTIATE_TEST_SUITE_P(Abastecimento, CancelarComEditorAberto,
                         ::testing::Values(Cancelamento::CtrlA, Cancelamento::BarraDeFerramentas, Cancelamento::Menu),
                         [](const ::testing::TestParamInfo<Cancelamento>& i) { return std::string(NomeDe(i.param)); });

// The payment type the generated fill-up lacks is in its box as soon as the edit begins, seen
// before the save; a refused save changes nothing on the screen and stores nothing; the save that
// goes through stores what was seen.
TEST(PadroesAntesDaGravacao, VistosAntesERecusaNaoOsPoe) {
    JanelaDeItens j(Gerado());
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    DigitaCampo(*j.janela, kData, QStringLiteral("20032024"), false);
    EXPECT_EQ(j.janela->txtCp(kPagamento)->text(), kPagamentoPadrao) << "the default is not seen before the save";
    j.a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(j.a->mensagens, QStringList{QStringLiteral("Odometro inválido!")});
    EXPECT_EQ(j.janela->txtCp(kPagamento)->text(), kPagamentoPadrao);
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Len(Tipo_pagamento & '') FROM Abastecimento")),
              QStringList{QStringLiteral("0")});
    j.a->mensagens.clear();
    DigitaCampo(*j.janela, kOdometro, QStringLiteral("1600"), false);
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Tipo_pagamento FROM Abastecimento")), QStringList{kPagamentoPadrao});
}

// A click into the grid whose header save is refused: the focus is left in the box the message is
// about, never moved to the form's first box, so the value typed next goes where the message asked.
TEST(EntradaNaGrade, RecusaDoCabecalhoDeixaOFocoNaCaixaDaMensagem) {
    JanelaDeItens j(Gerado());
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    DigitaCampo(*j.janela, kMotorista, QStringLiteral("maria"), false);
    platform::TarvoGrid& grade = j.Grade();
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(grade.model()->index(0, 2)).center());
    QApplication::processEvents();
    EXPECT_EQ(j.a->mensagens, QStringList{QStringLiteral("Odometro inválido!")});
    EXPECT_EQ(QApplication::focusWidget(), j.janela->txtCp(kOdometro));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1600"));
    j.a->mensagens.clear();
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Kmrodados & '|' & Nome & '|' & Day([Data abastece]) FROM Abastecimento")),
              QStringList{QStringLiteral("1600|MARIA|15")});
}

// The contract displays show litres to the thousandth, as stored: 30.000 contracted, 20.878,081
// filled before and 10 now.
TEST(ExibicoesDoContrato, LitrosComTresCasas) {
    GradeItens g = kGrades[0];
    g.cabecalho = {g.cabecalho[1],
                   "INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '001', 30000)",
                   "INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                   "Codigo_c, Qtd_posta, Total, Numero_contrato) VALUES ('2024-02-01', '02.01.001', '001', "
                   "'1 - COMBUSTÍVEL', '001', 20878.081, 125000, 'CT1')"};
    JanelaDeItens j(g);
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    for (const auto& [coluna, texto] : g.nova) DigitaNaCelula(j.Grade(), j.LinhaNova(), coluna, QString::fromUtf8(texto));
    j.a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    const auto exibidas = [&] {
        QStringList textos;
        for (const char* nome : {"Vcontrato", "Vcolocado", "Vsaldo"})
            if (auto* caixa = j.janela->findChild<QLineEdit*>(QString::fromLatin1(nome))) textos << caixa->text();
        return textos;
    };
    EXPECT_TRUE(EsperaQue([&] { return !exibidas().value(1).isEmpty(); })) << "the displays were not filled";
    EXPECT_EQ(exibidas(), (QStringList{QStringLiteral("30.000,000"), QStringLiteral("20.888,081"),
                                     QStringLiteral("9.111,919")}));
}

// A distribution whose fill-ups were generated: F2 leaves the lock closed and says why and what
// frees it, and so does a key into a box or a cell of its plan.
TEST(DistribuicaoTravada, F2DizPorQueNaoAbre) {
    GradeItens g = kGrades[4];
    g.cabecalho.push_back("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Codigo_trava) "
                          "VALUES ('2024-03-01', '03.01.001', '001', '0301001')");
    g.cabecalho.push_back("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Codigo_trava) "
                          "VALUES ('2024-03-16', '03.16.001', '001', '0301001')");
    JanelaDeItens j(g);
    ASSERT_NE(j.janela, nullptr);
    const QString motivo = QStringLiteral("Distribuição travada: 2 abastecimentos gerados por ela já estão lançados. "
                                          "Para alterá-la, exclua esses abastecimentos em Lançamentos > Lançar "
                                          "Abastecimento.");
    platform::LinhaEstado::Informa(QString());
    j.AbreTrava();
    EXPECT_FALSE(shell::gAlteracaoLiberada);
    EXPECT_FALSE(j.a->principal->Botao(QStringLiteral("Botao(4)"))->isChecked());
    EXPECT_EQ(LinhaDeEstado(*j.a), motivo);

    platform::LinhaEstado::Informa(QString());
    QLineEdit* valor = j.janela->txtCp(4);
    const QString antes = valor->text();
    valor->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(valor, QStringLiteral("9"));
    EXPECT_EQ(valor->text(), antes);
    EXPECT_EQ(LinhaDeEstado(*j.a), motivo);

    platform::LinhaEstado::Informa(QString());
    DigitaNaCelula(j.Grade(), j.LinhaNova(), 0, QStringLiteral("001"));
    EXPECT_EQ(LinhaDeEstado(*j.a), motivo);
}

} // namespace
} // namespace zov::teste
