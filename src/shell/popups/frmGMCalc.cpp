/*
 * Drives a pop-up calculator that edits the value of a number field. Abre loads the field's value
 * and digit limits into conta_; after that the mouse and the calculator keys both end in Clica,
 * since a key clicks its button, and a disabled button therefore blocks both. conta_ does the
 * arithmetic and Atualiza copies its state to the widgets. Confirma writes the display into the
 * field, Desiste does not, and both hide the window and give the focus back. Hiding clears
 * ctTransfer_, so these two copy the pointer before they call hide().
 */
#include "shell/popups/frmGMCalc.h"

#include "core/base/Separadores.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/AtalhoDoMenu.h"
#include "shell/popups/PosicaoPopup.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov::shell {

namespace {

// Button indexes in the order of the 5 by 5 key pad.
constexpr std::array<int, 25> kDisposicao = {
    15, 12, 13, 14, 18, //
    9,  10, 11, 20, 17, //
    6,  7,  8,  21, 19, //
    3,  4,  5,  22, 16, //
    2,  1,  0,  23, 24,
};

// Maps a button index to its caption. Indexes 2 to 11 are the digits, so 7 gives "5"; from 12 on
// the list is read at index - 12, so 18 gives "√" and 24 gives "OK". An index above 24 would run
// past the list.
QString Legenda(int indice) {
    if (indice == 0) return QStringLiteral("=");
    if (indice == 1) return core::gSepDecimal;
    if (indice <= 11) return QString::number(indice - 2);
    static const QStringList outras = {QStringLiteral("MR"), QStringLiteral("M-"), QStringLiteral("M+"),
                                       QStringLiteral("MC"), QStringLiteral("±"),  QStringLiteral("%"),
                                       QStringLiteral("√"),  QStringLiteral("C"),  QStringLiteral("÷"),
                                       QStringLiteral("×"),  QStringLiteral("−"),  QStringLiteral("+"),
                                       QStringLiteral("OK")};
    return outras.at(indice - 12);
}

} // namespace

frmGMCalc::frmGMCalc() : QWidget(nullptr, Qt::Popup), lab_(new QLabel(this)), labMemo_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmGMCalc"));
    auto* coluna = new QVBoxLayout(this);
    // The margin keeps the widgets clear of the border that paintEvent draws along the edges.
    coluna->setContentsMargins(5, 5, 5, 5);
    coluna->setSpacing(3);
    auto* visor = new QHBoxLayout;
    labMemo_->setObjectName(QStringLiteral("labMemo"));
    // The width is fixed so that the display keeps its size when the memory text appears or goes.
    labMemo_->setFixedWidth(labMemo_->fontMetrics().horizontalAdvance(QStringLiteral("MM")));
    lab_->setObjectName(QStringLiteral("lab"));
    lab_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lab_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lab_->setAutoFillBackground(true);
    QPalette paleta = lab_->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    paleta.setColor(QPalette::WindowText, Qt::black);
    lab_->setPalette(paleta);
    lab_->setMinimumHeight(lab_->fontMetrics().height() + 6);
    visor->addWidget(labMemo_);
    visor->addWidget(lab_, 1);
    coluna->addLayout(visor);
    auto* teclado = new QGridLayout;
    teclado->setSpacing(2);
    const int lado = fontMetrics().height() + 10;
    for (int i = 0; i < static_cast<int>(kDisposicao.size()); ++i) {
        // i is the place in the grid and indice the button's identity: i = 9 is row 1, column 4,
        // and holds button 17, "%". Each index from 0 to 24 occurs once in kDisposicao, so no
        // entry of bot_ stays null.
        const int indice = kDisposicao.at(static_cast<size_t>(i));
        auto* botao = new QPushButton(Legenda(indice), this);
        botao->setObjectName(QStringLiteral("bot%1").arg(indice));
        botao->setFixedSize(lado + 6, lado);
        botao->setAutoDefault(false);
        botao->installEventFilter(this);
        connect(botao, &QPushButton::clicked, this, [this, indice] { Clica(indice); });
        bot_.at(static_cast<size_t>(indice)) = botao;
        teclado->addWidget(botao, i / 5, i % 5);
    }
    coluna->addLayout(teclado);
    adjustSize();
}

void frmGMCalc::Abre(FormataCampos& campo, const QRect& retangulo) {
    ctTransfer_ = &campo;
    const Mascara& mascara = campo.MascaraAnalisada();
    const QVariant valor = campo.Value();
    // A value that is not a Decimal, such as a Null, starts the calculation at zero.
    const Decimal numero = valor.metaType() == QMetaType::fromType<Decimal>() ? valor.value<Decimal>() : Decimal(0);
    conta_.IniciaCalc(numero, mascara.DigitosInteiros, mascara.DigitosDecimais);
    // The window outlives a single use, so the separator's caption is read again at each opening.
    bot(1)->setText(core::gSepDecimal);
    Atualiza();
    setGeometry(QRect(LugarDoPopup(retangulo, size(), Alinhamento::Direita), size()));
    campo.PopupAberto(true);
    // hideEvent disabled the window when it last closed; without this the buttons would stay dead.
    setEnabled(true);
    show();
    activateWindow();
    bot(kOk)->setFocus(Qt::PopupFocusReason);
}

void frmGMCalc::Clica(int indice) {
    if (indice == kOk) {
        Confirma();
        return;
    }
    conta_.Pressiona(indice);
    Atualiza();
    // A clicked button may have taken the focus; it returns to OK so that the next Enter confirms
    // instead of repeating that button.
    bot(kOk)->setFocus(Qt::OtherFocusReason);
}

void frmGMCalc::Atualiza() {
    lab_->setText(conta_.Visor());
    labMemo_->setText(conta_.Memoria());
    for (int i = 0; i < kOk; ++i)
        bot(i)->setEnabled(conta_.Habilitado(i));
    bot(kOk)->setEnabled(!conta_.EmErro());
}

void frmGMCalc::Confirma() {
    if (conta_.EmErro()) return;
    FormataCampos* campo = ctTransfer_;
    hide();
    if (!campo) return;
    campo->SetFocus();
    // Hiding does not reset conta_, so the display still holds the result here.
    campo->Text(conta_.Visor());
}

void frmGMCalc::Desiste() {
    FormataCampos* campo = ctTransfer_;
    hide();
    if (campo) campo->SetFocus();
}

// A click outside closes a pop-up without passing through Confirma or Desiste, so the field is
// released here, where every way of closing arrives.
void frmGMCalc::hideEvent(QHideEvent* evento) {
    ctTransfer_ = nullptr;
    setEnabled(false);
    QWidget::hideEvent(evento);
}

bool frmGMCalc::Tecla(QKeyEvent* evento) {
    // A key of the menu closes the calculator as Esc does, and the menu item acts.
    if (QAction* acao = AcaoDoAtalho(ctTransfer_ ? ctTransfer_->CtPri() : nullptr, evento)) {
        // Closing first puts the focus back on the field before the action runs. The action was
        // already looked up, so clearing ctTransfer_ does no harm.
        Desiste();
        acao->trigger();
        return true;
    }
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        Desiste();
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        auto* focado = qobject_cast<QPushButton*>(focusWidget());
        if (focado && focado->isEnabled()) focado->click();
        return true;
    }
    int indice = -1;
    // Inverse of Legenda's digit rule: key 7 gives index 9, whose caption is 9 - 2 = 7.
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) indice = 2 + (tecla - Qt::Key_0);
    if (tecla == Qt::Key_Period || tecla == Qt::Key_Comma) indice = 1;
    if (tecla == Qt::Key_Slash) indice = Calculadora::kDivide;
    if (tecla == Qt::Key_Asterisk) indice = Calculadora::kMultiplica;
    if (tecla == Qt::Key_Minus) indice = Calculadora::kSubtrai;
    if (tecla == Qt::Key_Plus) indice = Calculadora::kSoma;
    if (tecla == Qt::Key_Equal) indice = Calculadora::kIgual;
    if (tecla == Qt::Key_C) indice = Calculadora::kLimpa;
    // Keys without a button, such as Tab and the arrows, are left to Qt's own focus handling.
    if (indice < 0) return false;
    // The key of a disabled button does nothing but still counts as handled.
    if (bot(indice)->isEnabled()) bot(indice)->click();
    return true;
}

bool frmGMCalc::eventFilter(QObject* objeto, QEvent* evento) {
    // The window sees every key before its buttons.
    if (evento->type() == QEvent::KeyPress && Tecla(static_cast<QKeyEvent*>(evento))) return true;
    return QWidget::eventFilter(objeto, evento);
}

void frmGMCalc::keyPressEvent(QKeyEvent* evento) {
    if (!Tecla(evento)) QWidget::keyPressEvent(evento);
}

void frmGMCalc::paintEvent(QPaintEvent* evento) {
    QWidget::paintEvent(evento);
    // A raised border: white at the top and left, black at the bottom and right.
    QPainter p(this);
    // The black lines are drawn after the white ones, so they win at the corners the two share.
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(1, 1, width() - 1, 1);
    p.drawLine(1, 1, 1, height() - 1);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(1, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 1, width() - 1, height() - 1);
}

} // namespace zov::shell
