/*
 * Drives the button state machine with a fake main window and a fake entry window, and reads the
 * results back from the windows, the stored state and a refresh counter. The fixture plugs
 * callbacks into the machine: one counts the refreshes, the other names the active window. Tests
 * put a window into a situation with AtualizaBotoes, send it a change, a lock or an opening or
 * closing, and check what moved. The ready flag and the edit-lock flag are globals that the
 * machine and the tests share.
 */
#include "TelaDeTeste.h"

#include "shell/tela/CicloTela.h"
#include "shell/tela/ControleBotoes.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace zov::shell;
using namespace zov::shell::teste;

namespace {

// The main window and one entry window at rest on a record, with a state machine whose refreshes are
// counted.
class MaquinaTest : public ::testing::Test {
protected:
    void SetUp() override {
        principal.vgFormID = NumeroTela::mdiZOV;
        janela.vgTipo = TipoTela::EntradaComGrade;
        janela.vgCaracteristica = CaracteristicaTela::Entrada;
        janela.vgTemInclusao = janela.vgTemAlteracao = janela.vgTemExclusao = true;
        janela.registros = {3, false, false};
        // The main window's flag is sampled inside the callback because it is down again once
        // AtualizaBotoes returns; afterwards only this copy shows that it was up.
        botoes.aplica = [this](const EstadoBotoes&) {
            ++refrescos;
            priVezDuranteAplica = principal.vgPriVez;
        };
        botoes.telaAtiva = [this]() { return ativa; };
        // Globals outlive the fixture, so a value left by one test would otherwise leak into the
        // next.
        gTelaPronta = false;
        gAlteracaoLiberada = false;
    }

    // Must stay above botoes, which is built from it: members are initialised in the order of
    // declaration.
    DialogoFalso principal;
    JanelaFalsa janela;
    ControleBotoes botoes{principal};
    // The callback reads this pointer at each call, so a test can change the active window midway,
    // even to null.
    Tela* ativa = &janela;
    int refrescos = 0;
    bool priVezDuranteAplica = false;
};

TEST_F(MaquinaTest, RefreshStoresTheStateAndGuardsTheMainWindow) {
    botoes.AtualizaBotoes(janela, SituacaoTela::Navegando);
    EXPECT_EQ(refrescos, 1);
    EXPECT_TRUE(priVezDuranteAplica);
    EXPECT_FALSE(principal.vgPriVez);
    EXPECT_TRUE(gTelaPronta);
    EXPECT_EQ(janela.vgSituacao, SituacaoTela::Navegando);
    EXPECT_EQ(janela.ligaDesliga, 1);
    EXPECT_TRUE(botoes.Estado().Inclui);

    botoes.AtualizaBotoes(janela, SituacaoTela::Ocupada);
    EXPECT_FALSE(gTelaPronta);
    EXPECT_EQ(janela.vgSituacao, SituacaoTela::Ocupada);
    EXPECT_TRUE(botoes.Estado().Botao[1]);
}

TEST_F(MaquinaTest, OnlyTheFirstChangeAfterRestStartsAnEdit) {
    botoes.AtualizaBotoes(janela, SituacaoTela::Navegando);
    botoes.MarcaAlteracao(janela);
    EXPECT_EQ(janela.vgSituacao, SituacaoTela::Alterando);
    EXPECT_EQ(refrescos, 2);
    // The window is already in Alterando, so this second change causes no refresh and the count
    // stays at 2.
    botoes.MarcaAlteracao(janela);
    EXPECT_EQ(refrescos, 2);
    EXPECT_TRUE(botoes.Estado().Salva);
}

TEST_F(MaquinaTest, ChangeWhileInsertingStaysInserting) {
    botoes.AtualizaBotoes(janela, SituacaoTela::Incluindo);
    // Raised by hand, so that a lowered ready flag cannot be what keeps the window in Incluindo.
    gTelaPronta = true;
    botoes.MarcaAlteracao(janela);
    EXPECT_EQ(janela.vgSituacao, SituacaoTela::Incluindo);
}

TEST_F(MaquinaTest, ChangesMadeByTheFrameworkDoNotCount) {
    botoes.AtualizaBotoes(janela, SituacaoTela::Navegando);
    gTelaPronta = false; // a record operation runs
    botoes.MarcaAlteracao(janela);
    EXPECT_EQ(janela.vgSituacao, SituacaoTela::Navegando);
    EXPECT_EQ(refrescos, 1);
}

TEST_F(MaquinaTest, BarRefreshesOnlyForTheActiveWindow) {
    JanelaFalsa outra;
    botoes.AtualizaBarra(outra);
    EXPECT_EQ(refrescos, 0);
    botoes.AtualizaBarra(janela);
    EXPECT_EQ(refrescos, 1);
}

TEST_F(MaquinaTest, EditLockShowsTheRecordAgain) {
    botoes.LiberaAlteracao();
    EXPECT_TRUE(gAlteracaoLiberada);
    EXPECT_EQ(janela.codigos, QList<int>{OperacaoTela::MostraRegistro});
    EXPECT_EQ(janela.reposicoes, 1);
    // Locking shows the record again just as unlocking does, hence the second repositioning.
    botoes.BloqueiaAlteracao();
    EXPECT_FALSE(gAlteracaoLiberada);
    EXPECT_EQ(janela.reposicoes, 2);

    // With no active window there is no record to show again, but the flag must still change.
    ativa = nullptr;
    botoes.LiberaAlteracao();
    EXPECT_TRUE(gAlteracaoLiberada);
}

TEST_F(MaquinaTest, ReadOnlyMarkSparesTheFilterBoxes) {
    // The window is the parent and deletes both fields.
    auto* campo = new QLineEdit(&janela);
    auto* filtro = new QLineEdit(&janela);
    DefineTag(filtro, QStringLiteral("BRW"));

    botoes.AtualizaBotoes(janela, SituacaoTela::Navegando);
    EXPECT_EQ(MarcaDe(campo), 0); // on a record with the alter right
    janela.vgTemAlteracao = false;
    botoes.AtualizaBotoes(janela, SituacaoTela::Navegando);
    EXPECT_EQ(MarcaDe(campo), -1);
    // An invalid value means the property was never set, a stricter check than reading a mark of
    // 0.
    EXPECT_FALSE(filtro->property(kPropriedadeAjuda).isValid());
    // Inserting opens the field although the alter right is still off.
    botoes.AtualizaBotoes(janela, SituacaoTela::Incluindo);
    EXPECT_EQ(MarcaDe(campo), 0);
}

TEST_F(MaquinaTest, DatabaseCommandsOnlyWhileNoDataWindowIsOpen) {
    bool reparo = true;
    botoes.aplicaReparo = [&reparo](bool ligado) { reparo = ligado; };
    botoes.AtualizaBotoes(principal, SituacaoTela::Navegando);
    EXPECT_TRUE(botoes.Estado().ComandosDoBanco);

    ServicosInicio inicio;
    inicio.botoes = &botoes;
    IniciaTela(janela, inicio);
    EXPECT_FALSE(reparo);
    // At once, before any refresh: the timer's tick applies what the state holds.
    EXPECT_FALSE(botoes.Estado().ComandosDoBanco);
    EXPECT_FALSE(botoes.Estado().Botao[1]);
    EXPECT_FALSE(botoes.Estado().Botao[2]);
    botoes.AtualizaBotoes(janela, SituacaoTela::Navegando);
    EXPECT_FALSE(botoes.Estado().ComandosDoBanco);
    EXPECT_FALSE(botoes.Estado().Botao[1]) << "the change of unit under an open data window";
    EXPECT_FALSE(botoes.Estado().Botao[2]) << "the restore under an open data window";

    ServicosFecho fecho;
    fecho.botoes = &botoes;
    // The count includes the window being closed: 2 means another screen remains, 1 means this was
    // the last.
    fecho.contaTelas = [] { return 2; };
    FechaTela(janela, fecho);
    EXPECT_FALSE(reparo) << "closing one of two screens leaves the tool bar alone";

    fecho.contaTelas = [] { return 1; };
    FechaTela(janela, fecho);
    EXPECT_TRUE(reparo);
    EXPECT_TRUE(botoes.Estado().ComandosDoBanco);
    EXPECT_TRUE(botoes.Estado().Botao[1]);
    EXPECT_TRUE(botoes.Estado().Botao[2]);
    EXPECT_FALSE(botoes.Estado().Inclui) << "no record command remains";
    EXPECT_EQ(principal.vgSituacao, SituacaoTela::Navegando);
}

} // namespace
