#pragma once

#include <QPoint>
#include <QString>
#include <QVariant>

namespace zov::shell {

class FormataCampos;

// The pop-ups a field controller opens under its field: the look-up list, the month calendar and
// the calculator. The program installs one implementation (DefineAtual) where it is wired
// together; without one the controller only emits its Oferece* signals and record-set lists show
// no text. The pop-ups live in a library above the controller, so the controller reaches them only
// through this interface.
class PopupsCampo {
public:
    virtual ~PopupsCampo() = default;

    // The look-up button (or F4): a pop-up placed against the field, whose top-left is `lugar`.
    virtual void AbreLista(FormataCampos& campo, QPoint lugar) = 0;
    virtual void AbreCalendario(FormataCampos& campo, QPoint lugar) = 0;
    virtual void AbreCalculadora(FormataCampos& campo, QPoint lugar) = 0;
    // Record-set lists: the display text of a bound value (empty when no row has it), the typed
    // search (returns the search text to keep), Up (-1) and Down (+1) from the field, and the
    // building of the list's columns (false drops the field's record set).
    virtual QString SelecionaItem(FormataCampos& campo, const QVariant& valor) = 0;
    virtual QString PesquisaLista(FormataCampos& campo, const QString& texto) = 0;
    virtual void MoveLista(FormataCampos& campo, int passo) = 0;
    virtual bool EncheLstRs(FormataCampos& campo) = 0;
    // Reads the list's record set again and answers the display text of the field's value.
    virtual QString Remonta(FormataCampos& campo) = 0;

    // The program's pop-ups; nullptr until installed. Not owned.
    static PopupsCampo* Atual();
    static void DefineAtual(PopupsCampo* popups);
};

} // namespace zov::shell
