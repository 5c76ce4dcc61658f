#pragma once

#include "shell/campos/PopupsCampo.h"
#include "shell/popups/frmGMCalc.h"
#include "shell/popups/frmGMCale.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <memory>

namespace zov::shell {

// The program's pop-ups of the entry fields: each field's own list window (made on first use,
// kept until the field ends), a calendar made anew at each opening, and the one calculator shared
// by all fields (dropped when a field that used it ends). Installed once where the program is
// wired together: PopupsCampo::DefineAtual(&popups).
class PopupsCampos : public QObject, public PopupsCampo {
    Q_OBJECT

public:
    PopupsCampos();
    ~PopupsCampos() override;

    void AbreLista(FormataCampos& campo, QPoint lugar) override;
    void AbreCalendario(FormataCampos& campo, QPoint lugar) override;
    void AbreCalculadora(FormataCampos& campo, QPoint lugar) override;
    QString SelecionaItem(FormataCampos& campo, const QVariant& valor) override;
    QString PesquisaLista(FormataCampos& campo, const QString& texto) override;
    void MoveLista(FormataCampos& campo, int passo) override;
    bool EncheLstRs(FormataCampos& campo) override;
    QString Remonta(FormataCampos& campo) override;

    // The field's list window (JanelaLista), made on first use.
    frmGMCale& JanelaLista(FormataCampos& campo);
    // The field's calendar while it is open; nullptr otherwise.
    frmGMCale* Calendario(const FormataCampos& campo) const;
    // The shared calculator; nullptr until first opened.
    frmGMCalc* Calculadora() const { return calculadora_; }

private:
    void Acompanha(FormataCampos& campo);

    QHash<const QObject*, QPointer<frmGMCale>> listas_;
    QHash<const QObject*, QPointer<frmGMCale>> calendarios_;
    QSet<const QObject*> usaramCalculadora_;
    QPointer<frmGMCalc> calculadora_;
};

} // namespace zov::shell
