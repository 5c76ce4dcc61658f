#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "engine/Recordset.h"
#include "postings/base/Exercicio.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "postings/viagens/LancamentosViagens.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

// The date box and the number box of every posting window below.
enum { kData = 0, kNumero = 1 };

struct DataRecusada {
    const char* janela;
    const char* digitada;
    const QString& mensagem;
    const char* corrigida; // a date of the working year
    const char* numero;    // the number it draws
};

void PrintTo(const DataRecusada& c, std::ostream* os) {
    *os << c.janela << ' ' << c.digitada;
}

class DataLancamento : public ::testing::TestWithParam<DataRecusada> {};

// A date refused on Enter (not a date, or a year other than the working year) keeps the new posting
// on screen with what was typed, the focus in the date box and its text selected; nothing is drawn
// or stored. The corrected date then draws the number and the Enter moves on.
TEST_P(DataLancamento, DataRecusadaFicaParaCorrecao) {
    const DataRecusada& caso = GetParam();
    AplicacaoDeTeste();
    AmbienteJanelas a(lancamentos::JanelasManutencao() + lancamentos::JanelasViagens());
    a.Executa(QStringLiteral("UPDATE Usuario SET Exercicio = '2024', Numeracao = 'AUTOMÁTICA'"));
    core::gTbUsuario->MoveFirst();
    auto* janela = dynamic_cast<shell::TelaEntrada*>(a.Abre(QString::fromLatin1(caso.janela)));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    QLineEdit* data = janela->txtCp(kData);

    DigitaCampo(*janela, kData, QString::fromLatin1(caso.digitada), false);
    QTest::keyClick(data, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(a.mensagens, QStringList{caso.mensagem});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(QApplication::focusWidget(), data);
    EXPECT_EQ(data->selectedText(), data->text());
    EXPECT_TRUE(janela->txtCp(kNumero)->text().remove(u'.').trimmed().isEmpty());

    QTest::keyClicks(data, QString::fromLatin1(caso.corrigida));
    QTest::keyClick(data, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(a.mensagens, QStringList{caso.mensagem});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QString::fromLatin1(caso.numero));
    EXPECT_NE(QApplication::focusWidget(), data);
    a.Menu(QStringLiteral("Menu_Cancela"));
}

INSTANTIATE_TEST_SUITE_P(
    Janelas, DataLancamento,
    ::testing::Values(
        DataRecusada{"frmFrm00324", "31022024", lancamentos::kTextoDataInvalida, "15032024", "03.15.001"},
        DataRecusada{"frmFrm00324", "15032023", lancamentos::kTextoAnoIncompativel, "15032024", "03.15.001"},
        DataRecusada{"frmFrm00326", "31022024", lancamentos::kTextoDataInvalida, "15032024", "03.15.001"},
        DataRecusada{"frmFrm00326", "15032023", lancamentos::kTextoAnoIncompativel, "15032024", "03.15.001"},
        DataRecusada{"frmFrm00318", "31022024", lancamentos::kTextoDataInvalida, "15032024", "03.15.001"},
        DataRecusada{"frmFrm00318", "15032023", lancamentos::kTextoAnoIncompativel, "15032024", "03.15.001"}));

} // namespace
} // namespace zov::teste
