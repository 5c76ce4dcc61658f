#pragma once

#include "shell/campos/BuscaDigitada.h"
#include "shell/campos/FormataCampos.h"
#include "shell/popups/ModeloLista.h"
#include "shell/popups/RegistrosLista.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QTableView;

namespace zov::shell {

class CalendarioMes;

// The pop-up a field drops under itself: a fixed list (list box `lst`), a list of the rows of a
// record set (grid `grdLst`, read row by row from the record set) or a month calendar. Every field
// owns its own; it serves that field (`CtTransfer`). It closes when the user clicks elsewhere.
//
// Keys while it shows a list: the arrows, Page Up/Down, Home and End move the current row without
// choosing; typing searches (the typed part shown over the row's first cell); Enter or a click
// chooses and closes; Esc closes without a change. The calendar's keys are CalendarioMes's.
class frmGMCale : public QWidget {
    Q_OBJECT

public:
    explicit frmGMCale(FormataCampos& campo);

    FormataCampos* CtTransfer() const { return ctTransfer_; }
    // 0 calendar, 1 fixed list, 2 record-set list; -1 until set up.
    int OqMostrar() const { return oqMostrar_; }
    // Rows of the record-set list when it was opened (at most 8 counted for a filtered table).
    int vgGrdCount() const { return vgGrdCount_; }

    void IniciaCale(int oq);
    // Opens the list under the field (the field's rectangle in screen pixels). False when there
    // is nothing to show.
    bool AbreLista(const QRect& campo);
    // Opens the calendar on the field's date (today when the field holds none).
    void AbreCalendario(const QRect& campo);

    // Record-set list services of the field.
    QString SelecionaItem(const QVariant& valor);
    // Reads the record set again (a dynaset is queried again), refreshes the grid and answers the
    // display text of the field's value.
    QString Remonta();
    QString SearchListBox(const QString& texto, bool vgVenDoGrid);
    void MoveLista(int passo);
    // Writes the grid's current row into the field; with descarrega the window closes.
    void PegaSelecao(bool descarrega);

    QListWidget* lst() const { return lst_; }
    QTableView* grdLst() const { return grdLst_; }
    CalendarioMes* Calendario() const { return calendario_; }
    QString BuscaGrade() const { return buscaGrade_.Texto(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    bool PosicionaLst(bool vgSoAbre);
    void AcertaTmCol();
    void MostraBusca(const QString& texto);
    void LimpaBusca();
    void Fecha();
    void EscolheItem(int linha);
    void EscolheDia(const QDate& dia);
    bool TeclaDoMenu(const QKeyEvent* evento);
    bool TeclaNaLista(QKeyEvent* evento);
    bool TeclaNaGrade(QKeyEvent* evento);
    void VaiParaLinha(int linha);
    void Mostra(QSize tamanho, const QRect& campo, bool aDireita);
    int LarguraDosItens(int larguraCampo) const;

    QPointer<FormataCampos> ctTransfer_;
    FormataCampos& campo_;
    int oqMostrar_ = -1;
    int vgGrdCount_ = 0;
    RegistrosLista registros_;
    ModeloLista modelo_;
    QListWidget* lst_;
    QTableView* grdLst_;
    QLabel* txtSele_;
    QWidget* labMouse_;
    CalendarioMes* calendario_ = nullptr;
    BuscaDigitada buscaGrade_;
    BuscaDigitada buscaLista_;
    int larguraInicial_ = 0;
};

} // namespace zov::shell
