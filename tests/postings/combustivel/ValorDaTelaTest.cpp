// What the clerk sees is what is stored: a cell still being typed is saved by every way of saving,
// the edit lock is seen and a key into a locked box or cell is answered, a box or cell takes no
// more than its mask and says so, and the focus follows the clerk. Driven by keys on the real
// windows; what was stored is read back with a query of its own.
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "GradesDeItens.h"
#include "JanelaDeItens.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/Recusas.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

namespace Sit = shell::SituacaoTela;

struct SalvaComEditorAberto {
    const GradeItens* grade;
    Gravacao gravacao;
};

void PrintTo(const SalvaComEditorAberto& c, std::ostream* os) {
    *os << c.grade->nome << " / " << NomeDe(c.gravacao);
}

class EditorAberto : public ::testing::TestWithParam<SalvaComEditorAberto> {};

// Every way of saving first hands the cell still being typed to the row: the value stored is the
// value on the screen, in every item grid (new row and changed row).
TEST_P(EditorAberto, CelulaDigitadaEGravada) {
    const SalvaComEditorAberto& c = GetParam();
    JanelaDeItens j(*c.grade);
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    Celulas anteriores(c.grade->nova.begin(), c.grade->nova.end() - 1);
    for (const auto& [coluna, texto] : anteriores)
        DigitaNaCelula(j.Grade(), j.LinhaNova(), coluna, QString::fromUtf8(texto));
    const auto& [ultima, texto] = c.grade->nova.back();
    QLineEdit* editor = j.DigitaSemConfirmar(j.LinhaNova(), ultima, QString::fromUtf8(texto));
    ASSERT_NE(editor, nullptr);
    j.Grava(c.gravacao, editor);
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.Linhas(), QStringList{QString::fromUtf8(c.grade->gravada)});
    if (!j.janela) return;

    // A stored row changed, saved with the editor still open.
    EXPECT_EQ(j.janela->vgSituacao, Sit::Navegando);
    if (!shell::gAlteracaoLiberada) j.AbreTrava();
    editor = j.DigitaSemConfirmar(0, c.grade->troca.first, QString::fromUtf8(c.grade->troca.second));
    ASSERT_NE(editor, nullptr);
    j.Grava(c.gravacao, editor);
    EXPECT_EQ(j.Linhas(), QStringList{QString::fromUtf8(c.grade->trocada)});
}

std::vector<SalvaComEditorAberto> CasosEditorAberto() {
    std::vector<SalvaComEditorAberto> casos;
    for (const GradeItens& g : kGrades)
        for (Gravacao w : {Gravacao::CtrlS, Gravacao::BarraDeFerramentas, Gravacao::Menu, Gravacao::Fechamento})
            casos.push_back({&g, w});
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Grades, EditorAberto, ::testing::ValuesIn(CasosEditorAberto()),
                         [](const ::testing::TestParamInfo<SalvaComEditorAberto>& i) {
                             return std::to_string(i.index / 4) + "_" + NomeDe(i.param.gravacao);
                         });

struct CancelaComLinhaPendente {
    const GradeItens* grade;
    bool pelaBarra; // the tool bar's Cancelar; otherwise the menu's
};

void PrintTo(const CancelaComLinhaPendente& c, std::ostream* os) {
    *os << c.grade->nome << (c.pelaBarra ? " / Barra" : " / Menu");
}

class LinhaPendente : public ::testing::TestWithParam<CancelaComLinhaPendente> {};

// Cancelar with an item row pending asks first, as it does for a record being typed, about the item
// alone (its record is stored): "Não" keeps the row (new, with a list dropped and closed by Esc on
// the way) in edit and the next save stores it; "Sim" drops a changed row and the stored row stays
// as it was.
TEST_P(LinhaPendente, CancelarPerguntaAntesDeDescartar) {
    const CancelaComLinhaPendente& c = GetParam();
    const QStringList pergunta{shell::TextoConfirmaCancelamentoItem(false)};
    JanelaDeItens j(*c.grade);
    ASSERT_NE(j.janela, nullptr);
    const auto cancela = [&] {
        if (c.pelaBarra)
            j.a->principal->Botao(QStringLiteral("botCancela"))->click();
        else
            j.a->Menu(QStringLiteral("Menu_Cancela"));
        QApplication::processEvents();
    };
    j.AbreTrava();
    const int nova = j.LinhaNova();
    for (const auto& [coluna, texto] : c.grade->nova) DigitaNaCelula(j.Grade(), nova, coluna, QString::fromUtf8(texto));
    j.Grade().setCurrentIndex(j.Grade().model()->index(nova, 0));
    QTest::keyClick(&j.Grade(), Qt::Key_F4);
    if (shell::ListaConsulta* lista = j.janela->Detalhe()->Lista(0); lista && lista->isVisible())
        QTest::keyClick(lista->Grade(), Qt::Key_Escape);
    ASSERT_LT(j.janela->vgSituacao, 0) << "the row was not taken in edit";

    j.a->confirma = false;
    cancela();
    EXPECT_EQ(j.a->perguntas, pergunta);
    EXPECT_LT(j.janela->vgSituacao, 0) << "the row was dropped";
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.Linhas(), QStringList{QString::fromUtf8(c.grade->gravada)});

    if (!shell::gAlteracaoLiberada) j.AbreTrava();
    DigitaNaCelula(j.Grade(), 0, c.grade->troca.first, QString::fromUtf8(c.grade->troca.second));
    ASSERT_LT(j.janela->vgSituacao, 0) << "the change was not taken in edit";
    j.a->perguntas.clear();
    j.a->confirma = true;
    cancela();
    EXPECT_EQ(j.a->perguntas, pergunta);
    EXPECT_EQ(j.janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(j.Linhas(), QStringList{QString::fromUtf8(c.grade->gravada)});
}

std::vector<CancelaComLinhaPendente> CasosLinhaPendente() {
    std::vector<CancelaComLinhaPendente> casos;
    for (const GradeItens& g : kGrades)
        for (bool barra : {false, true}) casos.push_back({&g, barra});
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Grades, LinhaPendente, ::testing::ValuesIn(CasosLinhaPendente()),
                         [](const ::testing::TestParamInfo<CancelaComLinhaPendente>& i) {
                             return std::to_string(i.index / 2) + (i.param.pelaBarra ? "_Barra" : "_Menu");
                         });

// The edit lock is seen (the Alterar button down, the status line) and a key into a locked box or
// cell is answered at once; F2 in a grid opens the lock and never the cell's editor.
TEST(TravaDeEdicao, VistaERespondida) {
    JanelaDeItens j(kGrades[3]); // the monthly limits: a header and its rows
    ASSERT_NE(j.janela, nullptr);
    auto* alterar = j.a->principal->Botao(QStringLiteral("Botao(4)"));
    EXPECT_FALSE(alterar->isChecked());
    EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoRegistroTravado());

    // A key into a locked box: nothing kept, and told.
    QLineEdit* placa = j.janela->txtCp(2);
    const QString antes = placa->text();
    platform::LinhaEstado::Informa(QString());
    placa->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(placa, QStringLiteral("X"));
    EXPECT_EQ(placa->text(), antes);
    EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoRegistroTravado());

    // A key into a locked cell opens no editor, and is told.
    platform::LinhaEstado::Informa(QString());
    platform::TarvoGrid& grade = j.Grade();
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(j.LinhaNova(), 1));
    QTest::keyClick(&grade, Qt::Key_5);
    EXPECT_FALSE(grade.EmEdicao());
    EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoRegistroTravado());

    // F2 in the grid opens the lock, the focus stays in the grid and no editor opens.
    QTest::keyClick(&grade, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(shell::gAlteracaoLiberada);
    EXPECT_FALSE(grade.EmEdicao());
    EXPECT_EQ(QApplication::focusWidget(), &grade);
    EXPECT_TRUE(alterar->isChecked());
    EXPECT_EQ(LinhaDeEstado(*j.a), shell::TextoEdicaoLiberada());
    DigitaNaCelula(grade, j.LinhaNova(), 0, QStringLiteral("03/2024"));
    DigitaNaCelula(grade, j.LinhaNova(), 1, QStringLiteral("500"));
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(j.Linhas(), QStringList{QStringLiteral("001|03/2024|500")});
}

// A number typed into a cell with its thousands marks is read as a box reads it: a point before
// one or two decimals is the decimal mark, before three (in a column of two decimals) a thousands
// mark; with a comma the points are thousands marks. What the row stores is what was meant.
TEST(NumeroNaCelula, PontoLidoComoNaCaixa) {
    JanelaDeItens j(kGrades[3]); // the monthly limits: the value has two decimals
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"5.5", "5,5"}, {"12.34", "12,34"}, {"1.234", "1234"}, {"1.234,5", "1234,5"}, {"1.234.567,89", "1234567,89"},
        {"1.234.5", "1234,5"},
    };
    QStringList esperadas;
    int mes = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        const QString competencia = QStringLiteral("%1/2024").arg(++mes, 2, 10, QChar(u'0'));
        DigitaNaCelula(j.Grade(), j.LinhaNova(), 0, competencia);
        DigitaNaCelula(j.Grade(), j.LinhaNova(), 1, QString::fromUtf8(c.digitado));
        j.a->Menu(QStringLiteral("Menu_Salva"));
        EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
        esperadas << QStringLiteral("001|%1|%2").arg(competencia, QString::fromUtf8(c.gravado));
    }
    EXPECT_EQ(j.Linhas(), esperadas);
}

// A cell takes no more than its mask: a digit past the quantity's "99.999,999" is refused with a
// beep and its reason, a paste that does not fit is refused whole, and the line total follows the
// quantity kept.
TEST(MascaraDaCelula, NaoTomaMaisQueAMascara) {
    JanelaDeItens j(kGrades[0]); // the fill-up: type, fuel, quantity, price, total
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    DigitaNaCelula(j.Grade(), j.LinhaNova(), 0, QStringLiteral("1 - COMBUSTÍVEL"));
    DigitaNaCelula(j.Grade(), j.LinhaNova(), 1, QStringLiteral("001"));
    platform::LinhaEstado::Informa(QString());
    QLineEdit* editor = j.DigitaSemConfirmar(j.LinhaNova(), 2, QStringLiteral("999999999"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("99999"));
    EXPECT_EQ(platform::LinhaEstado::Ultimo(),
              QStringLiteral("Qtd. Posta aceita só o formato 99.999,999: a tecla digitada não foi aceita"));
    QApplication::clipboard()->setText(QStringLiteral("1234567"));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("99999")) << "a paste that does not fit is refused whole";
    EXPECT_EQ(platform::LinhaEstado::Ultimo(),
              QStringLiteral("Qtd. Posta aceita só o formato 99.999,999: o valor não foi aceito"));
    // The widest quantity the mask takes, and the line total following it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12,345"));
    QTest::keyClick(editor, Qt::Key_Return);
    DigitaNaCelula(j.Grade(), j.LinhaNova(), 3, QStringLiteral("2"));
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Qtd_posta & '|' & Total FROM [Item abastece]")),
              QStringList{QStringLiteral("12,345|24,69")});
}

// A box takes no more than its field: keys past it and a paste too long are refused and told, and
// nothing longer than the box shows is stored.
TEST(MascaraDaCaixa, TextoQueNaoCabeERecusadoComAviso) {
    JanelaDeItens j(kGrades[3]);
    ASSERT_NE(j.janela, nullptr);
    j.a->Menu(QStringLiteral("Menu_Inclui"));
    QLineEdit* placa = j.janela->txtCp(2);
    const int tamanho = placa->maxLength();
    ASSERT_GT(tamanho, 0);
    ASSERT_LT(tamanho, 100);
    placa->setFocus();
    QApplication::processEvents();
    platform::LinhaEstado::Informa(QString());
    QApplication::clipboard()->setText(QString(300, u'A'));
    QTest::keyClick(placa, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(placa->text().isEmpty());
    EXPECT_FALSE(platform::LinhaEstado::Ultimo().isEmpty()) << "a paste refused without a word";
    platform::LinhaEstado::Informa(QString());
    QTest::keyClicks(placa, QString(tamanho + 1, u'B'));
    EXPECT_EQ(placa->text(), QString(tamanho, u'B'));
    EXPECT_FALSE(platform::LinhaEstado::Ultimo().isEmpty()) << "a key refused without a word";
}

// The focus follows the clerk: a click into the grid of a new record saves the header and leaves
// the focus in the grid, so the rows typed next go there.
TEST(FocoDoUsuario, CliqueNaGradeDeNovoRegistroFicaNaGrade) {
    JanelaDeItens j(kGrades[3]);
    ASSERT_NE(j.janela, nullptr);
    j.a->Executa(QStringLiteral("DELETE FROM Veiculo_saldo1"));
    j.a->Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(j.janela->vgSituacao, Sit::Incluindo);
    DigitaCampo(*j.janela, 0, QStringLiteral("001"));
    DigitaCampo(*j.janela, 1, QStringLiteral("02012024"), false);
    platform::TarvoGrid& grade = j.Grade();
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(grade.model()->index(0, 0)).center());
    QApplication::processEvents();
    ASSERT_EQ(j.janela->vgSituacao, Sit::Navegando) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Codigo_v FROM Veiculo_saldo1")), QStringList{QStringLiteral("001")});
    EXPECT_EQ(QApplication::focusWidget(), &grade);
    QTest::keyClicks(&grade, QStringLiteral("032024"));
    EXPECT_EQ(j.janela->txtCp(0)->text(), QStringLiteral("001")) << "typing went into the vehicle box";
}

// After a message the focus is in the box it is about, its text selected: retyping replaces it,
// also when the box had the focus already (typed, then Ctrl+S).
TEST(FocoDoUsuario, MensagemSelecionaOTextoDaCaixa) {
    JanelaDeItens j(kGrades[3]);
    ASSERT_NE(j.janela, nullptr);
    j.a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*j.janela, 0, QStringLiteral("999"), false);
    j.a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(j.a->mensagens.value(0), QStringLiteral("Não existe veículo com o código 999!"));
    QLineEdit* veiculo = j.janela->txtCp(0);
    ASSERT_EQ(QApplication::focusWidget(), veiculo);
    EXPECT_EQ(veiculo->selectedText(), veiculo->text());
    QTest::keyClicks(veiculo, QStringLiteral("001"));
    EXPECT_EQ(veiculo->text(), QStringLiteral("001"));
}

// A click into an empty masked date box puts the caret at its start, so no digit typed is lost.
TEST(FocoDoUsuario, CliqueEmCaixaDeDataVaziaComecaNoInicio) {
    JanelaDeItens j(kGrades[3]);
    QWidget relatorio;
    auto* outra = new QLineEdit(&relatorio);
    auto* data = new QLineEdit(&relatorio);
    data->setInputMask(QStringLiteral("99/99/9999"));
    data->setGeometry(0, 40, 200, 24);
    MostraAtiva(relatorio);
    outra->setFocus();
    QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(150, 12));
    ASSERT_TRUE(data->hasFocus());
    EXPECT_EQ(data->cursorPosition(), 0);
    QTest::keyClicks(data, QStringLiteral("15082025"));
    EXPECT_EQ(data->text(), QStringLiteral("15/08/2025"));
}

} // namespace
} // namespace zov::teste
