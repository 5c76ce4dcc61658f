#include "shell/entrada/LigacaoEntrada.h"

#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/Navegacao.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/OperacaoDaTela.h"

#include <QApplication>
#include <QMenu>

#include <optional>

namespace zov::shell {

void LigaEntrada(ServicosPrincipal& servicos, std::function<mdiZOV*()> principal) {
    // semBanco: what the operation does, asked by a window itself (its close's question answered)
    // while the databases are not open: Recusa tells the menu command's refusal and leaves the
    // window with its typing (Sim: nothing is saved); Nada does nothing (Não: the typing goes with
    // the window, as the clerk answered, and no record is read back from a database that is gone).
    enum class SemBanco { Recusa, Nada };
    auto operacao = [principal](void (OperacoesRegistro::*metodo)(), SemBanco semBanco = SemBanco::Recusa) {
        return [principal, metodo, semBanco] {
            mdiZOV* p = principal();
            if (!p) return;
            if (semBanco == SemBanco::Nada && !p->MotivoSemBanco().isEmpty()) return;
            if (p->RecusaSemBanco()) return;
            // Asked while another save or move of the window runs (from its wait's events): not
            // started; a key the clerk pressed meanwhile is answered by a beep.
            std::optional<OperacaoDaTela> vez;
            if (Tela* ativa = p->TelaAtiva()) {
                vez.emplace(*ativa);
                if (!vez->PodeComecar()) {
                    QApplication::beep();
                    return;
                }
            }
            OperacoesRegistro operacoes(p->Botoes(), core::gDBEngine().Workspaces(0));
            (operacoes.*metodo)();
        };
    };
    servicos.incluiRegistro = operacao(&OperacoesRegistro::IncluiRegistro);
    servicos.salvaDados = operacao(&OperacoesRegistro::SalvaDados);
    servicos.cancelaAlteracoes = operacao(&OperacoesRegistro::CancelaAlteracoes, SemBanco::Nada);
    servicos.cancelaPedido = operacao(&OperacoesRegistro::CancelaPedido);
    servicos.excluiRegistro = operacao(&OperacoesRegistro::ExcluiRegistro);
    servicos.marcaCancelaLinha = [principal] {
        mdiZOV* p = principal();
        auto* janela = p ? dynamic_cast<TelaRegistros*>(p->TelaAtiva()) : nullptr;
        if (janela && EstadoDeLinha(janela->vgSituacao)) janela->vgSituacao = SituacaoTela::CancelaLinha;
    };
    // A move takes no hold of the window: its commands are on only while the window is at rest,
    // and no event loop run by an operation of a window at rest takes keys or clicks (the wait's
    // note is modal, the pause between lock retries holds them back, a box is modal), so no move is
    // asked while another operation of the window runs, nor anything else while a move runs.
    servicos.navega = [](Tela& janela, int codigo) {
        if (auto* registros = dynamic_cast<TelaRegistros*>(&janela)) Navega(*registros, codigo);
    };
    servicos.alternaGrade = [](Tela& janela) {
        if (auto* entrada = dynamic_cast<TelaEntrada*>(&janela)) entrada->MostraVisao();
    };

    // The order selector: filled for the active window at every refresh that asks for it; the
    // user's choice reopens the window in that order.
    servicos.preencheIndices = [principal] {
        mdiZOV* p = principal();
        auto* janela = p ? dynamic_cast<TelaRegistros*>(p->TelaAtiva()) : nullptr;
        if (!janela) return LimpaSeletorOrdem();
        if (!gComboIndices) return;
        PreencheIndices(*janela);
        if (gComboIndices->property("zovLigado").toBool()) return;
        gComboIndices->setProperty("zovLigado", true);
        QObject::connect(gComboIndices, &FormataCampos::Alterado, gComboIndices, [principal] {
            mdiZOV* atual = principal();
            if (!atual || atual->vgPriVez) return;
            auto* entrada = dynamic_cast<TelaEntrada*>(atual->TelaAtiva());
            const int item = gComboIndices ? gComboIndices->ListIndex() : -1;
            if (!entrada || item < 0 || item == entrada->vgIndEmUso || entrada->vgSituacao != SituacaoTela::Navegando)
                return;
            if (item == 1 && entrada->vgUltimaOrdem.isEmpty()) {
                // The custom order without one: the user builds it first; the selector shows the
                // window's order as it stands afterwards.
                atual->FiltraRegistros(true);
                atual->vgPriVez = true;
                if (gComboIndices) gComboIndices->ListIndex(entrada->vgIndEmUso);
                atual->vgPriVez = false;
                return;
            }
            entrada->vgIndEmUso = item;
            entrada->ReabreNaOrdem();
        });
    };

    // The record-set look-ups of the fields query the session's open databases.
    FormataCampos::DefineBancos([](int bd) -> engine::Database* {
        return bd >= 0 && bd < core::kNumBancos ? core::gBD[bd].get() : nullptr;
    });

    AmbienteEntrada& a = Ambiente();
    a.botoes = [principal]() -> ControleBotoes* {
        mdiZOV* p = principal();
        return p ? &p->Botoes() : nullptr;
    };
    a.semBanco = [principal] {
        mdiZOV* p = principal();
        return p ? p->MotivoSemBanco() : QString();
    };
    a.salvaDados = servicos.salvaDados;
    a.cancelaAlteracoes = servicos.cancelaAlteracoes;
    a.excluiRegistro = servicos.excluiRegistro;
    a.incluiRegistro = servicos.incluiRegistro;
    a.menuGrade = [principal](QWidget*, const QPoint& lugar) {
        if (mdiZOV* p = principal(); p && p->MenuGrade()) p->MenuGrade()->popup(lugar);
    };
    a.abreJanela = [principal](const QString& classe) -> QWidget* {
        mdiZOV* p = principal();
        return p ? p->AbreJanela(classe, AcaoMenu::Entrada) : nullptr;
    };
}

} // namespace zov::shell
