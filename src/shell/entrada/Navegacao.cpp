/*
 * Moves a window's record set for the navigation commands and fills the shared selector of record
 * orders. Navega runs each step through Tenta, which turns an engine error into false, then brings
 * a set that ran past either end back towards a record and has the window show the result.
 * PreencheIndices reads the index names from the table's definition and writes them to
 * gComboIndices and gListaIndices, while gJanelaDosIndices remembers whose orders those are.
 * LimpaSeletorOrdem resets all three together.
 */
#include "shell/entrada/Navegacao.h"

#include "core/base/SqlTexto.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Index.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "platform/ui/CursorEspera.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/TelaRegistros.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace zov::shell {

namespace {

constexpr int kTextoSemOrdem = 140;
constexpr int kTextoSemOrdemPropria = 143;

// Runs a move; a failure of the engine is passed over (false).
template <typename F> bool Tenta(F&& mover) {
    try {
        mover();
        return true;
    } catch (const engine::DbError& e) {
        // A wait for another station that the user gave up is told, once the move has ended (the
        // error box shows one box for a giving up, whichever failure of it comes first).
        if (e.numero() == engine::Erro::OperacaoCancelada) {
            // The error's parts are copied because the lambda runs from the event loop, when the
            // caught exception no longer exists.
            const core::DBox::ErroPendente erro{e.origem(), e.numero(), e.descricao()};
            QTimer::singleShot(0, qApp, [erro] {
                core::DBox& caixa = core::DBox::Compartilhado();
                caixa.NumErro(erro.Numero);
                caixa.Pendente = erro;
                caixa.Show();
            });
        }
        return false; // a move that fails leaves the set where it stands; the caller goes on
    }
}

} // namespace

void Navega(TelaRegistros& janela, int codigo) {
    const platform::CursorEspera cursor;
    const TelaOcupada ocupada(true);
    engine::Recordset* rs = janela.vgTb.get();
    if (rs) {
        // A successful step back leaves codigo at AposExclusao, which the switch below passes
        // through without a second move. Only a step that throws becomes a move to the first
        // record.
        if (codigo == CodigoNavega::AposExclusao && !Tenta([rs] { rs->MovePrevious(); }))
            codigo = CodigoNavega::Primeiro;
        switch (codigo) {
        case CodigoNavega::Primeiro: Tenta([rs] { rs->MoveFirst(); }); break;
        case CodigoNavega::Anterior: Tenta([rs] { rs->MovePrevious(); }); break;
        case CodigoNavega::Seguinte: Tenta([rs] { rs->MoveNext(); }); break;
        case CodigoNavega::Ultimo: Tenta([rs] { rs->MoveLast(); }); break;
        default: break;
        }
        // A step past the end comes back: Seguinte on the last of five records reaches Eof, and
        // MoveLast returns to the fifth. Eof is tested before Bof, so a set that is at both tries
        // only MoveLast.
        if (rs->Eof()) {
            Tenta([rs] { rs->MoveLast(); });
        } else if (rs->Bof()) {
            if (codigo == CodigoNavega::AposExclusao) {
                Tenta([rs] {
                    rs->MoveNext();
                    if (!rs->Eof()) rs->MoveNext();
                });
            } else {
                Tenta([rs] { rs->MoveFirst(); });
            }
        }
    }
    // Runs even without a record set or after a failed move, and outside Tenta, so an engine error
    // thrown here reaches the caller.
    janela.Reposition();
}

QStringList IndicesSelecionaveis(engine::Database& banco, const QString& tabela) {
    QStringList nomes;
    const engine::TableDef def = banco.DefinicaoTabela(tabela);
    for (int i = 0; i < def.Indexes.Count(); ++i) {
        const engine::Index& ind = def.Indexes[i];
        if (ind.Foreign || ind.Name.contains(u'~')) continue;
        nomes.append(ind.Name);
    }
    return nomes;
}

bool LeituraEmRepousoAdiada(const engine::DbError& e) {
    return e.numero() == engine::Erro::TravaTabela || e.numero() == engine::Erro::OperacaoCancelada;
}

namespace {
// A QPointer turns null when its window is destroyed, so a later window at the same address is not
// taken for the old one.
QPointer<QWidget> gJanelaDosIndices; // the window whose orders the selector lists
} // namespace

void PreencheIndices(TelaRegistros& janela) {
    FormataCampos* seletor = gComboIndices;
    engine::Database* banco = core::gBD[janela.vgDbAtual].get();
    if (!seletor || !banco || janela.vgIdentTab.isEmpty()) {
        LimpaSeletorOrdem();
        return;
    }
    // Read before the selector is touched: kept out, it keeps this window's orders as they were.
    QStringList nomes;
    try {
        nomes = IndicesSelecionaveis(*banco, janela.vgIdentTab);
    } catch (const engine::DbError& e) {
        if (!LeituraEmRepousoAdiada(e)) throw;
        // Orders listed for another window would mislead here, so they are cleared; this window's
        // own stay.
        if (gJanelaDosIndices != janela.Janela()) LimpaSeletorOrdem();
        return;
    }
    gListaIndices.clear();
    seletor->Clear();
    seletor->AddItem(core::TextoRecurso(kTextoSemOrdem));
    seletor->AddItem(janela.vgUltimaOrdem.isEmpty() ? core::TextoRecurso(kTextoSemOrdemPropria) : janela.vgUltimaOrdemComTit);
    for (const QString& nome : std::as_const(nomes)) {
        seletor->AddItem(core::CorrigeNomeIndice(nome, core::gBancos[janela.vgDbAtual]));
        // Every name ends with the separator, the last included: indexes A and B give "A|B|". The
        // two fixed entries added above have no name here, so the selector's third entry matches
        // the first name.
        gListaIndices += nome + u'|';
    }
    seletor->ListIndex(janela.vgIndEmUso);
    gJanelaDosIndices = janela.Janela();
}

void LimpaSeletorOrdem() {
    gJanelaDosIndices = nullptr;
    gListaIndices.clear();
    if (gComboIndices) gComboIndices->Clear();
}

QString CamposDoIndice(engine::Database& banco, const QString& tabela, const QString& indice) {
    const engine::TableDef def = banco.DefinicaoTabela(tabela);
    for (int i = 0; i < def.Indexes.Count(); ++i) {
        // Compares with the engine's name, not the caption shown in the selector, and also finds
        // indexes that IndicesSelecionaveis leaves out.
        if (def.Indexes[i].Name.compare(indice, Qt::CaseInsensitive) == 0) return def.Indexes[i].Fields;
    }
    return {};
}

} // namespace zov::shell
