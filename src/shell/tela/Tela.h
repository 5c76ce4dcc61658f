#pragma once

#include "shell/tela/CodigosTela.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zov::core {
class cTooltips;
}

namespace zov::shell {

class GradeConfiguravel;

// The screen contract: what the main window and the screen routines read, write and call on every
// window they drive. A window derives from its Qt widget class first and from Tela (or one of its
// heirs, TelaRegistros and TelaRelatorio) second:
//     class frmFrm00311 : public QWidget, public TelaRegistros { ... };
// Flags hold true where the stored settings and properties hold -1, and false for 0.
//
// Optional methods return false when the window does not offer them (the default); a caller treats
// that as "the method did nothing" and goes on.
class Tela {
public:
    Tela();
    virtual ~Tela();
    Tela(const Tela&) = delete;
    Tela& operator=(const Tela&) = delete;

    int vgTipo = TipoTela::Principal;                 // TipoTela
    long vgFormID = 0;                                // screen number (NumeroTela for tool windows)
    int vgSituacao = SituacaoTela::Navegando;         // SituacaoTela
    int vgCaracteristica = CaracteristicaTela::Outra; // CaracteristicaTela
    bool vgPriVez = false; // the window is setting its own controls: change events are ignored
    int vgEmBrowse = 0;    // 0 form view; any other value grid view (-1, or 1 in a consult window)
    int vgDbAtual = 0;     // index of the window's database in the table of databases
    QString vgIdentTab;    // main table: the key of the rights and sequence rows too
    bool vgTemFiltro = false;
    std::unique_ptr<core::cTooltips> vgTooltips; // made by the window at load

    // The operation hook. Answers:
    //  - empty: go on;
    //  - an error text: source "|" number " - " description (RespostaExecutar builds and reads it);
    //  - for OperacaoTela::Concorrencia, the concurrency text (caption "|" 3600 or 3601 "|" text);
    //  - any other text: a validation message naming the field, shown unchanged.
    // Must leave vgPriVez as it found it. The default answers every code with the empty text.
    virtual QString Executar(int vgOq);

    // Optional methods; each returns false when the window does not offer it.
    // Lays the filter boxes over the grid columns; soLargura only when the caller gives it.
    virtual bool AjustaCampos(std::optional<bool> soLargura = std::nullopt);
    // Finds the previous current record again after the record set was reopened.
    virtual bool SincronizaTabela();
    // Whether existing records are altered only with the edit lock open (F2 or Alterar).
    virtual bool UsaTravaEdicao() const { return false; }
    // Commits the pending detail-grid row, or cancels it when vgSituacao is CancelaLinha.
    virtual bool Grid_LostFocus(int index);
    // Fills the full look-up list of field index before it drops down.
    virtual bool AbreTabelaCbo(int index);
    // Enables the window's own buttons from the user's rights, after every tool-bar refresh.
    virtual bool LigaDesligaBotoes();
    // Switches the repeat-fields mode (vgRepeticao) and refreshes the tool bar.
    virtual bool LigaDesligaRepeticao();

    // The grids whose sizes the settings keep: the browse grid (nullptr when none) and the detail
    // grids Grid(0), Grid(1), ... in their order. The defaults offer none.
    virtual GradeConfiguravel* dbgBrowseConfiguravel();
    virtual QList<GradeConfiguravel*> GridConfiguraveis();

    // The graph window's own settings keys ("GraphType", "GraphTitle", "ExtraData", ...), read and
    // written by the screen settings when vgCaracteristica is 5. le gives a key's value (empty when
    // missing), grava writes one. The defaults do nothing.
    using LeChave = std::function<QString(const QString& chave)>;
    using GravaChave = std::function<void(const QString& chave, const QString& valor)>;
    virtual void LeConfiguracaoGrafico(const LeChave& le);
    virtual void SalvaConfiguracaoGrafico(const GravaChave& grava);

    // Controls the placement routines lay out. The defaults find the window's child of the object
    // name "Painel(0)" (the entry panel), "picLogotipo" (the side logo), "picFundo" (the strip
    // holding the filter boxes) and "dbgBrowse" (the browse grid); nullptr when there is none.
    virtual QWidget* ControlePainel();
    virtual QWidget* ControleLogotipo();
    virtual QWidget* ControleFaixaFiltro();
    virtual QWidget* ControleGradeBrowse();
    // The control in which a pending detail-grid row is being typed (its grid), where a question
    // about that row gives the focus back; nullptr when no row is pending (the default).
    virtual QWidget* ControleDaLinhaPendente();

    // The widget that is this window (nullptr only while it is being built or destroyed).
    QWidget* Janela();
    const QWidget* Janela() const;

    // The window's caption up to its first non-breaking space.
    QString TituloCurto() const;
};

// True when the window's state is a detail-grid row state (negative).
inline bool EstadoDeLinha(int situacao) {
    return situacao < 0;
}

// The window's widget's Tag (a dynamic property "Tag", empty when unset).
QString TagDe(const QWidget* controle);
void DefineTag(QWidget* controle, const QString& tag);

} // namespace zov::shell
