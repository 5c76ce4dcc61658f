#include "shell/ferramentas/ComandosGrade.h"

#include "core/dialogos/LeitorTextos.h"
#include "engine/AguardaArquivo.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "core/sessao/Sessao.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/entrada/Navegacao.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/OperacaoDaTela.h"
#include "shell/tela/TelaRegistros.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QSet>

namespace zov::shell {

namespace {

constexpr int kErroExcluido = 3167;
constexpr int kTextoSemColuna = 1535;

// Reads the shown record again from the file (a bookmark set re-reads the row) and shows it.
void Rele(TelaRegistros& janela) {
    engine::Recordset& rs = *janela.vgTb;
    if (rs.RecordCount() == 0 || rs.Bof() || rs.Eof()) return;
    try {
        rs.setBookmark(rs.Bookmark());
    } catch (const engine::DbError& e) {
        if (e.numero() != kErroExcluido) throw;
        Navega(janela, CodigoNavega::AposExclusao);
        return;
    }
    janela.Reposition();
}

QSet<int> ColunasSelecionadas(const platform::TarvoGrid& grade) {
    // Only columns chosen by their titles count: the cell the cursor stands on is no choice.
    QSet<int> colunas;
    for (int c = grade.SelStartCol(); c >= 0 && c <= grade.SelEndCol(); ++c) colunas.insert(c);
    return colunas;
}

} // namespace

void RefrescaTelas(Tela* ativa) {
    // Nobody asked for these reads: a file another station holds leaves the window as it is until a
    // later tick, with no note and without holding the clerk (not even inside another wait's note).
    const engine::LeiturasSemEspera semEspera;
    for (Tela* t : TelasCarregadas()) {
        auto* janela = dynamic_cast<TelaRegistros*>(t);
        if (!janela || janela == ativa || !janela->vgTb || janela->vgTipo != TipoTela::EntradaComGrade ||
            janela->vgPriVez || janela->vgSituacao != SituacaoTela::Navegando ||
            janela->vgCaracteristica != CaracteristicaTela::Entrada || OperacaoDaTela::EmCurso(*janela))
            continue; // a window whose operation runs (its wait runs this timer; the clerk may have
                      // brought another window to the front meanwhile) is read at a later tick
        try {
            Rele(*janela);
        } catch (const engine::DbError& e) {
            // The next tick tries again; the window keeps what it showed.
            qWarning("Janela não relida: %s", e.what());
        }
    }
    core::gDBEngine().Idle();
}

void ApagaColunas(Tela& janela, platform::TarvoGrid& grade, const std::function<void(const QString&)>& aviso) {
    const QSet<int> colunas = ColunasSelecionadas(grade);
    if (colunas.isEmpty()) {
        QApplication::beep();
        const QString texto = core::TextoRecurso(kTextoSemColuna);
        aviso(texto.isEmpty() ? QStringLiteral("Selecione as colunas a apagar.") : texto);
        return;
    }
    for (int c : colunas) grade.ColumnVisible(c, false);
    grade.clearSelection();
    janela.AjustaCampos();
}

void RemontaGrade(platform::TarvoGrid& grade) {
    for (int c = 0; c < grade.Cols(); ++c) grade.ColumnVisible(c, !grade.Colunas()[c].Caption.contains(u'~'));
    grade.clearSelection();
}

} // namespace zov::shell
