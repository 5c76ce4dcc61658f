#pragma once

#include "shell/campos/FormataCampos.h"
#include "shell/popups/Calculadora.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace zov::shell {


// The calculator pop-up, one window shared by every number field; it serves one field at a time
// (`CtTransfer`). Starts on the field's value, with the display shaped by the field's mask; OK
// writes the display into the field (formatted by the field's mask), Esc closes without a change,
// and so does a click elsewhere.
//
// Keys: the digits (keypad or main row), the decimal point or comma, / * - +, "=", "C" (clear),
// Enter (the focused button; OK once any button was used) and Esc.
class frmGMCalc : public QWidget {
    Q_OBJECT

public:
    frmGMCalc();

    FormataCampos* CtTransfer() const { return ctTransfer_; }
    // Opens on `campo`, placed against the field's rectangle (screen pixels).
    void Abre(FormataCampos& campo, const QRect& retangulo);

    const Calculadora& Conta() const { return conta_; }
    QLabel* lab() const { return lab_; }
    QLabel* labMemo() const { return labMemo_; }
    QPushButton* bot(int indice) const { return bot_.at(static_cast<size_t>(indice)); }

    static constexpr int kOk = 24;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void Clica(int indice);
    bool Tecla(QKeyEvent* evento);
    void Atualiza();
    void Confirma();
    void Desiste();

    QPointer<FormataCampos> ctTransfer_;
    Calculadora conta_;
    QLabel* lab_;
    QLabel* labMemo_;
    std::array<QPushButton*, 25> bot_{};
};

} // namespace zov::shell
