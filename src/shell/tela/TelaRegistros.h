#pragma once

#include "shell/tela/Tela.h"

#include <QPointer>

namespace zov::engine {
class Recordset;
}

namespace zov::shell {

// Where the window's record set stands, as the tool bar needs it.
struct SituacaoRegistros {
    int quantidade = 0; // RecordCount
    bool bof = true;
    bool eof = true;

    bool TemRegistros() const { return quantidade > 0; }
    // A record is shown: the set holds records and is not past its last one.
    bool NaoPassouDoFim() const { return TemRegistros() && !eof; }
    // The set stands on a record.
    bool NoRegistro() const { return TemRegistros() && !bof && !eof; }
};

// The screen contract of the entry and consult windows (kinds 1 and 2) and of the query grid
// frmBrowse: the record set, the rights flags, the repeat-fields state and the order and filter
// state.
class TelaRegistros : public Tela {
public:
    TelaRegistros();
    ~TelaRegistros() override;

    // The window's record set, opened by AbreTabelaTela and closed by FechaTela.
    std::shared_ptr<engine::Recordset> vgTb;
    QString vgSQL; // the SQL text vgTb was opened from

    // Insert, delete and alter are offered: the window sets them at load, IniciaTela clears each one
    // the user's group lacks.
    bool vgTemInclusao = false;
    bool vgTemExclusao = false;
    bool vgTemAlteracao = false;
    bool vgTemProcura = false; // search by index is offered
    bool vgTemBrowse = false;  // the window has a browse grid (dbgBrowse)
    int vgRepeticao = RepeticaoTela::NaoOferecida;

    // Item of the main window's order selector in force: 0 no order, 1 the user's order, 2 and above
    // the main table's indexes; -1 read from the settings means none was saved.
    int vgIndEmUso = 0;
    QString vgIndDefault;           // name of the main table's default index
    QString vgUltimoFiltro;         // the user's filter as an SQL condition
    QString vgUltimoFiltroComTit;   // the same written with field captions
    QString vgUltimaOrdem;          // the user's order with field names
    QString vgUltimaOrdemComTit;    // the same with captions
    QString vgFiltroInicial;        // a fixed condition always combined with the user's
    QString vgOrdemInicial;         // a fixed order always combined with the user's
    int vgUltimoTabIndex = 0;       // tab index of the last entry field
    QPointer<QWidget> vgFrmImpCons; // the print and consult dialog, made on demand
    QString vgQueryAtual;           // the query grid only: its saved query's SQL text

    // Shows the current record (Executar code 12), refreshes the detail grid and the browse grid's
    // position.
    virtual void Reposition() = 0;
    // Shows again what a save in another window may have changed: the current record (re-read by
    // the caller) and whatever the window shows of other records beside it. The default shows the
    // record (Reposition).
    virtual void Remonta() { Reposition(); }

    // Where vgTb stands. The default reports no records; the windows that own a record set answer
    // from vgTb.
    virtual SituacaoRegistros Registros() const;
};

// The screen contract of the report windows (kind 14) and the parameter dialogs that share their
// members.
class TelaRelatorio : public Tela {
public:
    TelaRelatorio();
    ~TelaRelatorio() override;

    QString vgQueryAtual; // the SQL text of the main query
    QString vgSQL;
    QString vgUltimoFiltro;
    QString vgUltimoFiltroComTit;
    QString vgUltimaOrdem;
    QString vgUltimaOrdemComTit;
};

} // namespace zov::shell
