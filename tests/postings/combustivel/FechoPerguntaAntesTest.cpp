// Closing a window whose item row is still being typed asks first and stores nothing before the
// answer: Sim saves the row (its checks and their questions come after the close's question), Não
// drops it, Cancelar keeps the window open with what was typed. Driven by the real windows and the
// title bar's close button; what was stored is read back with a query of its own.
#include "JanelaDeItens.h"
#include "registries/DigitacaoJanela.h"

#include "shell/entrada/AmbienteEntrada.h"
#include "shell/tela/CodigosTela.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyleOptionTitleBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

// The close button of a window's title bar clicked as the clerk clicks it: the pointer comes over
// it, the press takes the focus to the frame (a cell's editor commits its text and closes), the
// release closes.
void ClicaNoFechoDaMoldura(QWidget& janela) {
    auto* moldura = qobject_cast<QMdiSubWindow*>(janela.parentWidget());
    ASSERT_NE(moldura, nullptr);
    QStyleOptionTitleBar opcao;
    opcao.initFrom(moldura);
    opcao.subControls = QStyle::SC_All;
    opcao.titleBarFlags = moldura->windowFlags();
    opcao.titleBarState = moldura->windowState();
    opcao.rect = QRect(0, 0, moldura->width(), moldura->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, moldura));
    const QPoint lugar =
        moldura->style()->subControlRect(QStyle::CC_TitleBar, &opcao, QStyle::SC_TitleBarCloseButton, moldura).center();
    QMouseEvent sobre(QEvent::MouseMove, lugar, moldura->mapToGlobal(lugar), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(moldura, &sobre);
    QTest::mousePress(moldura, Qt::LeftButton, {}, lugar);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), moldura) << "the press did not take the focus to the frame";
    QTest::mouseRelease(moldura, Qt::LeftButton, {}, lugar);
}

// The fill-up with a monthly limit that its new item (10 litres at 7,99) goes past: the row's
// check asks whether to post it.
GradeItens AbastecimentoComLimite() {
    GradeItens g = kGrades[0];
    g.cabecalho.push_back("INSERT INTO Veiculo_saldo1 (Codigo_v, Data, Placa) VALUES ('001', '2024-01-02', 'ABC1234')");
    g.cabecalho.push_back("INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '03/2024', 50)");
    g.nova.back().second = "7,99";
    return g;
}

struct CasoFecho {
    GradeItens grade;
    const char* total; // the header's total as stored after the row (none: the window keeps none)
    int perguntasDaLinha; // questions the row's checks ask when it is saved
    shell::RespostaSaida resposta;
};

const char* NomeDaResposta(shell::RespostaSaida r) {
    switch (r) {
    case shell::RespostaSaida::Sim: return "Sim";
    case shell::RespostaSaida::Nao: return "Nao";
    case shell::RespostaSaida::Cancelar: return "Cancelar";
    }
    return "";
}

void PrintTo(const CasoFecho& c, std::ostream* os) {
    *os << c.grade.nome << " / " << NomeDaResposta(c.resposta);
}

class FechoComLinhaPendente : public ::testing::TestWithParam<CasoFecho> {};

// The last cell is left with its editor open and the window closed by its title bar: the close's
// question comes before anything is stored or checked. Não stores nothing and closes; Cancelar keeps
// the window with the row being typed, which the next save stores; Sim runs the row's checks (the
// monthly limit's question) and stores the row (and the header's total).
TEST_P(FechoComLinhaPendente, NadaGravadoAntesDaResposta) {
    const CasoFecho& c = GetParam();
    JanelaDeItens j(c.grade);
    ASSERT_NE(j.janela, nullptr);
    int perguntasAntes = -1;
    QStringList linhasAntes{QStringLiteral("(not asked)")};
    shell::Ambiente().pergunta = [&](QWidget*, const QString&, const QString&) {
        perguntasAntes = static_cast<int>(j.a->perguntas.size());
        linhasAntes = j.Linhas();
        return c.resposta;
    };
    j.AbreTrava();
    for (auto it = c.grade.nova.begin(); it + 1 != c.grade.nova.end(); ++it)
        DigitaNaCelula(j.Grade(), j.LinhaNova(), it->first, QString::fromUtf8(it->second));
    ASSERT_NE(j.DigitaSemConfirmar(j.LinhaNova(), c.grade.nova.back().first, QString::fromUtf8(c.grade.nova.back().second)),
              nullptr);
    QPointer<shell::TelaEntrada> janela = j.janela;
    ClicaNoFechoDaMoldura(*janela);
    const bool fecha = c.resposta != shell::RespostaSaida::Cancelar;
    EXPECT_TRUE(EsperaQue([&] { return !janela == fecha; })) << "the window " << (fecha ? "stayed open" : "closed");
    QApplication::processEvents();

    EXPECT_EQ(linhasAntes, QStringList{}) << "the row was stored before the close's question";
    EXPECT_EQ(perguntasAntes, 0) << "a check asked before the close's question";
    const QString total = QStringLiteral("SELECT 'R$' & [Total abastece] FROM Abastecimento");
    if (c.resposta == shell::RespostaSaida::Sim) {
        EXPECT_EQ(j.Linhas(), QStringList{QString::fromUtf8(c.grade.gravada)});
        EXPECT_EQ(j.a->perguntas.size(), c.perguntasDaLinha) << j.a->perguntas.join(u'\n').toStdString();
        if (c.total) { EXPECT_EQ(j.a->Consulta(total), QStringList{QString::fromUtf8(c.total)}); }
        return;
    }
    EXPECT_EQ(j.Linhas(), QStringList{});
    EXPECT_TRUE(j.a->perguntas.isEmpty()) << j.a->perguntas.join(u'\n').toStdString();
    if (c.total) { EXPECT_EQ(j.a->Consulta(total), QStringList{QStringLiteral("R$0")}); }
    if (c.resposta == shell::RespostaSaida::Nao) return;

    // Cancelar: the window stays with the row being typed, the focus in its grid, and the next
    // save stores what was typed.
    ASSERT_FALSE(janela.isNull());
    EXPECT_LT(janela->vgSituacao, 0) << "the row being typed was given up";
    EXPECT_EQ(QApplication::focusWidget(), &j.Grade());
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(j.Linhas(), QStringList{QString::fromUtf8(c.grade.gravada)});
    if (c.total) { EXPECT_EQ(j.a->Consulta(total), QStringList{QString::fromUtf8(c.total)}); }
    shell::Ambiente().pergunta = [](QWidget*, const QString&, const QString&) { return shell::RespostaSaida::Nao; };
}

std::vector<CasoFecho> CasosFecho() {
    std::vector<CasoFecho> casos;
    for (shell::RespostaSaida r : {shell::RespostaSaida::Sim, shell::RespostaSaida::Nao, shell::RespostaSaida::Cancelar}) {
        casos.push_back({AbastecimentoComLimite(), "R$79,9", 1, r});
        casos.push_back({kGrades[1], nullptr, 0, r}); // a vehicle's contracts
        casos.push_back({kGrades[3], nullptr, 0, r}); // the monthly limits
    }
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Grades, FechoComLinhaPendente, ::testing::ValuesIn(CasosFecho()),
                         [](const ::testing::TestParamInfo<CasoFecho>& i) {
                             return std::to_string(i.index % 3) + "_" + NomeDaResposta(i.param.resposta);
                         });

} // namespace
} // namespace zov::teste
