#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "postings/base/Exercicio.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/combustivel/frmFrm00322.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zov::teste {
namespace {

enum { kData = 0, kNumero = 1, kBloco = 2 };

struct DataRecusada {
    const char* digitada;
    const QString& mensagem;
    Qt::Key sai; // Enter, or Tab (the number is the program's to fill either way)
    // The message shown as a modal box, which runs the events already posted while it is open
    // (what the Tab set going for the box it reached, before the focus is back in the date).
    bool caixaModal = false;
};

// A new fill-up of working year 2024 with automatic numbering, its window open.
class NovoAbastecimento : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        ambiente = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel());
        ambiente->Executa(QStringLiteral("UPDATE Usuario SET Exercicio = '2024', Numeracao = 'AUTOMÁTICA'"));
        core::gTbUsuario->MoveFirst();
        janela = dynamic_cast<lancamentos::frmFrm00322*>(ambiente->Abre(QStringLiteral("frmFrm00322")));
        ASSERT_NE(janela, nullptr);
        ambiente->Menu(QStringLiteral("Menu_Inclui"));
    }
    std::unique_ptr<AmbienteJanelas> ambiente;
    lancamentos::frmFrm00322* janela = nullptr;
};

class DataAbastecimento : public NovoAbastecimento, public ::testing::WithParamInterface<DataRecusada> {};

// A date refused on Enter or Tab (not a date, or a year other than the working year) keeps the new
// posting on screen with the focus in the date box; the corrected date then draws the number and
// moves on, and no other box complains of the number meanwhile.
TEST_P(DataAbastecimento, DataRecusadaFicaParaCorrecao) {
    AmbienteJanelas& a = *ambiente;
    QLineEdit* data = janela->txtCp(kData);
    if (GetParam().caixaModal) a.MensagensModais();

    DigitaCampo(*janela, kData, QString::fromLatin1(GetParam().digitada), false);
    QTest::keyClick(data, GetParam().sai);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(a.mensagens, QStringList{GetParam().mensagem});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(QApplication::focusWidget(), data);
    EXPECT_EQ(data->selectedText(), data->text());
    EXPECT_EQ(data->text().remove(u'/'), QString::fromLatin1(GetParam().digitada));
    EXPECT_TRUE(janela->txtCp(kNumero)->text().remove(u'.').trimmed().isEmpty());

    QTest::keyClicks(data, QStringLiteral("15032024"));
    QTest::keyClick(data, GetParam().sai);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(a.mensagens, QStringList{GetParam().mensagem});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("03.15.001"));
    // The Enter goes on to the next box the user types, past the number the program filled.
    EXPECT_EQ(QApplication::focusWidget(), janela->txtCp(kBloco));
}

INSTANTIATE_TEST_SUITE_P(Datas, DataAbastecimento,
                         ::testing::Values(DataRecusada{"31022024", lancamentos::kTextoDataInvalida, Qt::Key_Return},
                                           DataRecusada{"15032023", lancamentos::kTextoAnoIncompativel, Qt::Key_Return},
                                           DataRecusada{"31022024", lancamentos::kTextoDataInvalida, Qt::Key_Tab},
                                           DataRecusada{"15032023", lancamentos::kTextoAnoIncompativel, Qt::Key_Tab},
                                           DataRecusada{"31022024", lancamentos::kTextoDataInvalida, Qt::Key_Tab, true},
                                           DataRecusada{"15032023", lancamentos::kTextoAnoIncompativel, Qt::Key_Tab, true},
                                           DataRecusada{"31022024", lancamentos::kTextoDataInvalida, Qt::Key_Return, true}));

// Typed through with Tab, a new posting gets its number on leaving the date and reaches the block
// number box, past the number, without a complaint about the number.
using DataAbastecimentoTab = NovoAbastecimento;

TEST_F(DataAbastecimentoTab, NumeroAoSairDaDataSemQueixa) {
    DigitaCampo(*janela, kData, QStringLiteral("15032024"));
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("03.15.001"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), janela->txtCp(kBloco));
    EXPECT_EQ(ambiente->mensagens, QStringList{});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
}

} // namespace
} // namespace zov::teste
