#include "shell/popups/PopupsCampos.h"

#include "shell/campos/FormataCampos.h"
#include "shell/popups/PosicaoPopup.h"
#include "shell/popups/RegistrosLista.h"
#include "shell/popups/frmGMCalc.h"
#include "shell/popups/frmGMCale.h"

namespace zov::shell {

PopupsCampos::PopupsCampos() = default;

PopupsCampos::~PopupsCampos() {
    for (const QPointer<frmGMCale>& janela : std::as_const(listas_))
        delete janela.data();
    for (const QPointer<frmGMCale>& janela : std::as_const(calendarios_))
        delete janela.data();
    delete calculadora_.data();
}

void PopupsCampos::Acompanha(FormataCampos& campo) {
    if (listas_.contains(&campo) || calendarios_.contains(&campo) || usaramCalculadora_.contains(&campo)) return;
    // At the field's end its windows go, and the shared calculator when the field used it.
    connect(&campo, &QObject::destroyed, this, [this](QObject* fim) {
        delete listas_.take(fim).data();
        delete calendarios_.take(fim).data();
        if (usaramCalculadora_.remove(fim)) delete calculadora_.data();
    });
}

frmGMCale& PopupsCampos::JanelaLista(FormataCampos& campo) {
    QPointer<frmGMCale>& janela = listas_[&campo];
    if (!janela) {
        Acompanha(campo);
        janela = new frmGMCale(campo);
    }
    return *janela;
}

frmGMCale* PopupsCampos::Calendario(const FormataCampos& campo) const {
    frmGMCale* janela = calendarios_.value(&campo);
    return janela && janela->isVisible() ? janela : nullptr;
}

void PopupsCampos::AbreLista(FormataCampos& campo, QPoint) {
    if (JanelaLista(campo).AbreLista(RetanguloDoCampo(campo))) campo.GotFocus();
}

void PopupsCampos::AbreCalendario(FormataCampos& campo, QPoint) {
    Acompanha(campo);
    // A calendar is made anew at each opening, on the field's date or today.
    QPointer<frmGMCale>& janela = calendarios_[&campo];
    delete janela.data();
    janela = new frmGMCale(campo);
    janela->AbreCalendario(RetanguloDoCampo(campo));
    campo.GotFocus();
}

void PopupsCampos::AbreCalculadora(FormataCampos& campo, QPoint) {
    Acompanha(campo);
    usaramCalculadora_.insert(&campo);
    if (!calculadora_) calculadora_ = new frmGMCalc;
    calculadora_->Abre(campo, RetanguloDoCampo(campo));
    campo.GotFocus();
}

QString PopupsCampos::SelecionaItem(FormataCampos& campo, const QVariant& valor) {
    // Showing a record must stay cheap: without a list window yet, no window is made for it.
    if (frmGMCale* janela = listas_.value(&campo)) return janela->SelecionaItem(valor);
    return RegistrosLista(campo).TextoDoValor(valor);
}

QString PopupsCampos::PesquisaLista(FormataCampos& campo, const QString& texto) {
    return JanelaLista(campo).SearchListBox(texto, false);
}

void PopupsCampos::MoveLista(FormataCampos& campo, int passo) {
    JanelaLista(campo).MoveLista(passo);
}

QString PopupsCampos::Remonta(FormataCampos& campo) {
    return JanelaLista(campo).Remonta();
}

bool PopupsCampos::EncheLstRs(FormataCampos& campo) {
    // The grid's columns are built when the list opens, from ListFields as it is then.
    if (frmGMCale* janela = listas_.value(&campo)) janela->IniciaCale(2);
    return true;
}

} // namespace zov::shell
