/*
 * Gives a form's input box, with its label, button, scroll bar, title and shape, one common face:
 * typed value, mask, look-up list, locking and key handling. Events of the box come in through
 * eventFilter, where a key goes through KeyDown and KeyPress to the mask filter or the list
 * search, and the box is written once the result is accepted. Values set by the program go through
 * Value, which raises priVez_ so that Change reports no edit. A list is either a fixed set of
 * items held here or records fetched through the pop-up helper, and ComLstExt tells which.
 * Refusals go to the status line, and the last one is shared by all the fields, so that an edit in
 * one box can withdraw the message of another.
 */
#include "shell/campos/FormataCampos.h"
#include "shell/campos/RazaoDoFoco.h"

#include "platform/ui/LinhaEstado.h"
#include "shell/campos/Recusas.h"

#include "core/base/Datas.h"
#include "core/base/Numeros.h"
#include "core/base/Separadores.h"
#include "core/base/Textos.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "shell/campos/ContextoCampos.h"
#include "shell/campos/ControleCampo.h"
#include "shell/campos/FiltroTecla.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/campos/PopupsCampo.h"
#include "shell/campos/TeclaDoSistema.h"
#include "shell/campos/TipoCampo.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTime>
#include <stdexcept>

namespace zov::shell {

namespace {

// Holds the function that finds a database by number, one for all fields. It is empty until
// DefineBancos fills it, so callers test it before calling.
std::function<engine::Database*(int)>& Bancos() {
    static std::function<engine::Database*(int)> bancos;
    return bancos;
}

int InteiroDe(const QVariant& valor) {
    // A Decimal sits in the QVariant as a custom type, which toInt() turns to 0 unless a converter
    // is registered, so it is unpacked by hand first.
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return static_cast<int>(valor.value<Decimal>().toInteger());
    return valor.toInt();
}

// The first field of an index key: upper case, without brackets, direction sign or further fields.
QString PrimeiroCampoDoIndice(const QString& campos) {
    // Upper case lets TableDef compare names without regard to case. "+[Codigo];Nome" goes to
    // "+CODIGO;NOME", then "+CODIGO", then "CODIGO"; the sign is stripped last, once it is sure to
    // stand at the start.
    QString campo = campos.toUpper();
    campo.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    campo = campo.section(QLatin1Char(';'), 0, 0);
    if (campo.startsWith(QLatin1Char('+')) || campo.startsWith(QLatin1Char('-'))) campo.remove(0, 1);
    return campo;
}

// The mark may be on the field's own tag or on the box's "Tag" property; either is enough.
// GotFocus leaves a box so marked unlocked while the record is merely being browsed.
bool EhFiltroDaGrade(const QWidget* ct, const QString& tag) {
    return tag == QLatin1String("BRW") || (ct && ct->property("Tag").toString() == QLatin1String("BRW"));
}

// The box whose refusal the status line shows last, and that refusal.
struct RecusaDeCaixa {
    // Turns null by itself when the field is destroyed, so AceitouMudanca can compare it without
    // touching a dead object.
    QPointer<const QObject> caixa;
    QString motivo;
};

// One record for the whole program, written by MostraRecusa and read by AceitouMudanca, so that a
// field can withdraw a refusal told by another.
RecusaDeCaixa& UltimaRecusa() {
    static RecusaDeCaixa recusa;
    return recusa;
}

} // namespace

FormataCampos::FormataCampos(QObject* parent) : QObject(parent) {}

FormataCampos::~FormataCampos() {
    if (ctPri_) ctPri_->removeEventFilter(this);
    // A box that is gone leaves no refusal of its own on the status line.
    RetiraRecusa();
}

// --- Bound controls --------------------------------------------------------------------------------

void FormataCampos::CtPri(QWidget* controle) {
    // The old box is let go first; otherwise its events and text changes would go on reaching this
    // field after the new one is bound.
    if (ctPri_) {
        ctPri_->removeEventFilter(this);
        disconnect(ctPri_, nullptr, this, nullptr);
    }
    ctPri_ = controle;
    if (!controle) return;
    visible_ = true;
    // The read-only state the box already has becomes the field's own lock. A control that gives
    // no answer leaves locked_ as it was.
    if (auto travado = controle::Locked(controle)) locked_ = *travado;
    controle->installEventFilter(this);
    // Each edit is put to Change(), which answers false while priVez_ is up; that is how values
    // written by the program stay out of Alterado.
    auto mudou = [this] {
        if (Change()) emit Alterado();
    };
    if (auto* linha = qobject_cast<QLineEdit*>(controle))
        connect(linha, &QLineEdit::textChanged, this, mudou);
    if (auto* texto = qobject_cast<QTextEdit*>(controle))
        connect(texto, &QTextEdit::textChanged, this, mudou);
    if (auto* plano = qobject_cast<QPlainTextEdit*>(controle))
        connect(plano, &QPlainTextEdit::textChanged, this, mudou);
    // toggled fires for a mark set by code as well as for a click, so here too it is priVez_ that
    // tells the two apart.
    if (auto* botao = qobject_cast<QAbstractButton*>(controle))
        connect(botao, &QAbstractButton::toggled, this, mudou);
}

void FormataCampos::CtFdo(QLabel* rotulo) {
    ctFdo_ = rotulo;
    if (!rotulo) return;
    // The label comes to the front of its siblings but stays behind the field's own box.
    rotulo->raise();
    // Done after the label's raise(), which would otherwise leave the label over the box. raise()
    // orders widgets within one parent, hence the test.
    if (ctPri_ && ctPri_->parentWidget() == rotulo->parentWidget()) ctPri_->raise();
}

void FormataCampos::CtBot(QAbstractButton* botao) {
    // Also covers binding the same button again: without it each click would run botClick twice.
    if (ctBot_) disconnect(ctBot_, nullptr, this, nullptr);
    ctBot_ = botao;
    if (botao) connect(botao, &QAbstractButton::clicked, this, &FormataCampos::botClick);
}

void FormataCampos::CtScr(QAbstractSlider* barra) {
    if (ctScr_) disconnect(ctScr_, nullptr, this, nullptr);
    ctScr_ = barra;
    if (barra) connect(barra, &QAbstractSlider::valueChanged, this, &FormataCampos::ScrChange);
}

// --- Stored and forwarded properties ----------------------------------------------------------------

void FormataCampos::Mask(const QString& mascara) {
    mask_ = mascara;
    AnalisaMascara();
}

void FormataCampos::AnalisaMascara() {
    // A field with a list takes no mask. The mask text itself is dropped, so emptying the list
    // later does not bring it back, and length 0, read here as no limit, lets the longest item
    // fit.
    if (!listFields_.isEmpty()) {
        mask_.clear();
        mascara_ = Mascara::Analisa(QString(), dataType_);
        if (dataType_ != kMemo) controle::DefineMaxLength(ctPri_, 0);
        return;
    }
    // mascara_ is the parsed form of mask_ for the current dataType_, so the three have to agree.
    // A pattern without '@' also fixes the length of the box: a MascaraInterna of "99:99" allows 5
    // characters. Memos keep their own length.
    mascara_ = Mascara::Analisa(mask_, dataType_);
    if (!mask_.contains(QLatin1Char('@')) && !mask_.isEmpty() && ctPri_ && dataType_ != kMemo)
        controle::DefineMaxLength(ctPri_, static_cast<int>(mascara_.MascaraInterna.size()));
}

void FormataCampos::Alignment(int alinhamento) {
    if (alinhamento == alignment_) return;
    alignment_ = alinhamento;
    if (auto* linha = qobject_cast<QLineEdit*>(ctPri_.data())) {
        // 1 is right, 2 is centre and every other number is left.
        const Qt::Alignment lado = alinhamento == 1   ? Qt::AlignRight
                                   : alinhamento == 2 ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
        linha->setAlignment(lado | Qt::AlignVCenter);
    }
}

// A field without a box counts as locked, so callers need no test of their own. This covers the
// field's own lock and the mark on the box; a lock put on the control alone, as GotFocus does, is
// seen by ControleSomenteLeitura instead.
bool FormataCampos::Locked() const {
    return !ctPri_ || TemMarcaSomenteLeitura(ctPri_) || locked_;
}

void FormataCampos::Locked(bool travado) {
    locked_ = travado;
    controle::DefineLocked(ctPri_, travado);
    if (!ctPri_) return;
    // Tab and Enter go on to the next box the user types; a click still enters this one (to read or
    // copy its text).
    if (travado && !politicaAntesDeTravar_) {
        // The policy is saved on the first lock alone; a second Locked(true) would save the
        // reduced one, and unlocking would then restore that. A StrongFocus box becomes
        // ClickFocus, and a box that took Tab but no click becomes NoFocus.
        politicaAntesDeTravar_ = ctPri_->focusPolicy();
        ctPri_->setFocusPolicy((*politicaAntesDeTravar_ & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus);
    } else if (!travado && politicaAntesDeTravar_) {
        ctPri_->setFocusPolicy(*politicaAntesDeTravar_);
        politicaAntesDeTravar_.reset();
    }
}

bool FormataCampos::SomenteLeitura() const {
    return Locked();
}

// Asks the control itself, whatever locked_ says. It can be true while Locked() is false, when
// GotFocus has closed the box because its record is not being edited; the key and paste paths test
// it for that case.
bool FormataCampos::ControleSomenteLeitura() const {
    return TemMarcaSomenteLeitura(ctPri_) || controle::Locked(ctPri_).value_or(false);
}

void FormataCampos::Visible(bool visivel) {
    visible_ = visivel;
    for (QWidget* ct :
         {ctPri_.data(), static_cast<QWidget*>(ctBot_.data()), static_cast<QWidget*>(ctScr_.data()),
          static_cast<QWidget*>(ctTit_.data()), ctShp_.data()})
        if (ct) ct->setVisible(visivel);
    // An option button's label is left alone here; MostraValor uses it to show the option's
    // number.
    if (ctFdo_ && dataType_ != kBotaoOpcao) ctFdo_->setVisible(visivel);
}

bool FormataCampos::Enabled() const {
    return ctPri_ && ctPri_->isEnabled();
}

void FormataCampos::Enabled(bool habilitado) {
    for (QWidget* ct :
         {ctPri_.data(), static_cast<QWidget*>(ctBot_.data()), static_cast<QWidget*>(ctScr_.data()),
          static_cast<QWidget*>(ctFdo_.data()), static_cast<QWidget*>(ctTit_.data())})
        if (ct) ct->setEnabled(habilitado);
}

int FormataCampos::MaxLength() const {
    return controle::MaxLength(ctPri_);
}

void FormataCampos::MaxLength(int tamanho) {
    if (dataType_ != kMemo) controle::DefineMaxLength(ctPri_, tamanho);
}

void FormataCampos::LimitaAoCampo(int tamanho) {
    // The column size may tighten the box but not widen it: for a column of 40, a box without
    // limit or with 60 goes to 40, and one with 10 stays at 10. Lists and types other than text
    // are left out.
    if (tamanho <= 0 || dataType_ != kTexto || !listFields_.isEmpty()) return;
    const int atual = MaxLength();
    if (atual <= 0 || atual > tamanho) controle::DefineMaxLength(ctPri_, tamanho);
}

QString FormataCampos::Caption() const {
    return ctTit_ ? ctTit_->text() : QString();
}

void FormataCampos::Caption(const QString& titulo) {
    if (ctTit_) ctTit_->setText(titulo);
}

QColor FormataCampos::CaptionColor() const {
    return ctTit_ ? ctTit_->palette().color(QPalette::WindowText) : QColor(Qt::black);
}

void FormataCampos::CaptionColor(const QColor& cor) {
    if (!ctTit_) return;
    QPalette paleta = ctTit_->palette();
    paleta.setColor(QPalette::WindowText, cor);
    ctTit_->setPalette(paleta);
}

QFont FormataCampos::CaptionFont() const {
    return ctTit_ ? ctTit_->font() : Font();
}

void FormataCampos::CaptionFont(const QFont& fonte) {
    if (ctTit_) ctTit_->setFont(fonte);
}

QFont FormataCampos::Font() const {
    return ctPri_ ? ctPri_->font() : QFont();
}

void FormataCampos::Font(const QFont& fonte) {
    if (ctPri_) ctPri_->setFont(fonte);
}

QColor FormataCampos::BackColor() const {
    return ctPri_ ? ctPri_->palette().color(QPalette::Base) : QColor();
}

void FormataCampos::BackColor(const QColor& cor) {
    if (!ctPri_) return;
    QPalette paleta = ctPri_->palette();
    // Both roles are set because Qt's text boxes paint their background with Base, while other
    // widgets use Window.
    paleta.setColor(QPalette::Base, cor);
    paleta.setColor(QPalette::Window, cor);
    ctPri_->setPalette(paleta);
}

QColor FormataCampos::ForeColor() const {
    return ctPri_ ? ctPri_->palette().color(QPalette::Text) : QColor();
}

void FormataCampos::ForeColor(const QColor& cor) {
    if (!ctPri_) return;
    QPalette paleta = ctPri_->palette();
    paleta.setColor(QPalette::Text, cor);
    paleta.setColor(QPalette::WindowText, cor);
    ctPri_->setPalette(paleta);
}

QString FormataCampos::PasswordChar() const {
    auto* linha = qobject_cast<QLineEdit*>(ctPri_.data());
    // The character given to the setter is not kept, just whether there was one, so any password
    // box reads back as "*".
    return linha && linha->echoMode() == QLineEdit::Password ? QStringLiteral("*") : QString();
}

void FormataCampos::PasswordChar(const QString& caracter) {
    if (auto* linha = qobject_cast<QLineEdit*>(ctPri_.data()))
        linha->setEchoMode(caracter.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

QString FormataCampos::SelText() const {
    return controle::TextoSelecionado(ctPri_);
}

void FormataCampos::SelText(const QString& texto) {
    controle::SubstituiSelecao(ctPri_, texto);
}

int FormataCampos::SelStart() const {
    return controle::InicioSelecao(ctPri_);
}

void FormataCampos::SelStart(int inicio) {
    // Moving the start drops the selection, so a caller that wants one sets SelStart first and
    // SelLength after it.
    controle::DefineSelecao(ctPri_, inicio, 0);
}

int FormataCampos::SelLength() const {
    return controle::TamanhoSelecao(ctPri_);
}

void FormataCampos::SelLength(int tamanho) {
    controle::DefineSelecao(ctPri_, SelStart(), tamanho);
}

int FormataCampos::Height() const {
    return ctPri_ ? ctPri_->height() : 0;
}

void FormataCampos::Height(int altura) {
    if (ctPri_) ctPri_->resize(ctPri_->width(), altura);
}

int FormataCampos::Width() const {
    if (ctFdo_) return ctFdo_->width();
    return ctPri_ ? ctPri_->width() : 0;
}

void FormataCampos::Width(int largura) {
    if (ctPri_) ctPri_->resize(largura, ctPri_->height());
}

int FormataCampos::Left() const {
    if (ctFdo_) return ctFdo_->x();
    return ctPri_ ? ctPri_->x() : 0;
}

void FormataCampos::Left(int x) {
    if (ctFdo_) {
        // The box moves by the same step as its label, which keeps the gap between them: with the
        // label at 10 and the box at 14, Left(30) gives a step of 20 and puts the box at 34. Top
        // does the same downwards.
        const int passo = x - ctFdo_->x();
        ctFdo_->move(x, ctFdo_->y());
        if (ctPri_) ctPri_->move(ctPri_->x() + passo, ctPri_->y());
    } else if (ctPri_) {
        ctPri_->move(x, ctPri_->y());
    }
}

int FormataCampos::Top() const {
    if (ctFdo_) return ctFdo_->y();
    return ctPri_ ? ctPri_->y() : 0;
}

void FormataCampos::Top(int y) {
    if (ctFdo_) {
        const int passo = y - ctFdo_->y();
        ctFdo_->move(ctFdo_->x(), y);
        if (ctPri_) ctPri_->move(ctPri_->x(), ctPri_->y() + passo);
    } else if (ctPri_) {
        ctPri_->move(ctPri_->x(), y);
    }
}

int FormataCampos::Min() const {
    return ctScr_ ? ctScr_->minimum() : 0;
}

void FormataCampos::Min(int valor) {
    if (ctScr_) ctScr_->setMinimum(valor);
}

int FormataCampos::Max() const {
    return ctScr_ ? ctScr_->maximum() : 32767;
}

void FormataCampos::Max(int valor) {
    if (ctScr_) ctScr_->setMaximum(valor);
}

int FormataCampos::SmallChange() const {
    return ctScr_ ? ctScr_->singleStep() : 0;
}

void FormataCampos::SmallChange(int valor) {
    if (ctScr_) ctScr_->setSingleStep(valor);
}

int FormataCampos::LargeChange() const {
    return ctScr_ ? ctScr_->pageStep() : 0;
}

void FormataCampos::LargeChange(int valor) {
    if (ctScr_) ctScr_->setPageStep(valor);
}

QString FormataCampos::Name() const {
    return ctPri_ ? ctPri_->objectName() : QString();
}

int FormataCampos::Index() const {
    const QVariant indice = ctPri_ ? ctPri_->property("Index") : QVariant();
    return indice.isValid() ? indice.toInt() : -1;
}

QString FormataCampos::DataField() const {
    // A property present on the box wins even when it is empty; the label is asked when the box
    // has none.
    if (ctPri_ && ctPri_->property("DataField").isValid()) return ctPri_->property("DataField").toString();
    return ctFdo_ ? ctFdo_->property("DataField").toString() : QString();
}

void FormataCampos::SetFocus() {
    if (ctPri_) ctPri_->setFocus(Qt::OtherFocusReason);
}

// --- Value and text ------------------------------------------------------------------------------

QString FormataCampos::FormatText(const QString& texto) const {
    return FormatoCampo(mascara_, mask_, stuffChar_, !listFields_.isEmpty()).FormatText(texto);
}

QString FormataCampos::Text() const {
    return controle::Texto(ctPri_);
}

bool FormataCampos::MostraGuardado(const QVariant& guardado) const {
    // Tells whether the box still shows the stored value, by formatting that value and comparing
    // texts. Lists and types other than text and numbers answer false, so the caller must not read
    // false as proof of an edit.
    if (!listFields_.isEmpty() || (dataType_ != kTexto && !EhNumerico(dataType_))) return false;
    const QString mostrado = FormatText(TextoSimplesDoValor(guardado));
    const int tamanho = MaxLength();
    // The box may have cut a long text when it was shown, so the stored one is cut alike: with a
    // limit of 5, "ABCDEFG" is compared as "ABCDE".
    return Text() == (dataType_ == kTexto && tamanho > 0 ? mostrado.left(tamanho) : mostrado);
}

void FormataCampos::Text(const QString& texto) {
    // An empty text skips the formatting, so no mask is applied to a box being cleared. Unlike
    // Value(), this setter does not raise priVez_, so a new text here counts as an edit.
    const QString mostrado = texto.isEmpty() ? texto : FormatText(texto);
    // In a list of records the value is the key in vgValueAtual and not the text, so clearing the
    // box has to clear the key too, or Value() would go on returning it.
    if (dataType_ != kBotaoOpcao && texto.isEmpty() && ComLstExt()) vgValueAtual = QVariant();
    controle::DefineTexto(ctPri_, mostrado);
    if (!listFields_.isEmpty() && !ComLstExt()) lista_.Selecionado = ItemMostrado();
}

QVariant FormataCampos::ValorVazio() const {
    // Stands in for a record list with nothing chosen, so that the caller still gets the type it
    // expects. Types without a case here, dates among them, give an invalid QVariant.
    switch (dataType_) {
    case kTexto:
    case kMemo:
        return QString(QLatin1String(""));
    case kNumero:
    case kNumeroComBarra:
        return QVariant::fromValue(Decimal(0));
    case kBotaoOpcao:
        return 0;
    case kCaixaMarcacao:
        return false;
    default:
        return {};
    }
}

QVariant FormataCampos::Value() const {
    // With a list of records the value is the bound key; the text in the box is just its
    // description.
    if (ComLstExt()) return vgValueAtual.isValid() ? vgValueAtual : ValorVazio();
    switch (dataType_) {
    case kTexto:
    case kMemo:
        return Text();
    case kNumero:
        // A number field with a fixed list is worth the zero-based position of the item. After
        // AddItem("Sim") and AddItem("Não"), choosing "Não" gives 1, whereas a text field with the
        // same list gives "Não" itself.
        if (!listFields_.isEmpty()) return lista_.Selecionado;
        [[fallthrough]];
    case kNumeroComBarra:
    case kData:
        return FormatoCampo(mascara_, mask_, stuffChar_).ValorDoTexto(Text());
    case kCaixaMarcacao:
        return controle::ValorMarcacao(ctPri_);
    case kBotaoOpcao:
        return controle::ValorMarcacao(ctPri_) != 0;
    default:
        return {};
    }
}

void FormataCampos::Value(const QVariant& valor) {
    // The flag is put back as it was rather than lowered, so that a value set from inside another
    // muted write does not end the muting early.
    const bool anterior = priVez_;
    priVez_ = true;
    const bool mostrou = MostraValor(valor);
    // The original is taken from the first value shown after setOriginalValue_ is raised, as given
    // and before formatting. A value that could not be shown leaves the flag up for the next one.
    if (mostrou && setOriginalValue_) {
        originalValue_ = valor;
        setOriginalValue_ = false;
    }
    priVez_ = anterior;
}

// Writes a value into the field by its mode and type; false when it cannot be shown.
bool FormataCampos::MostraValor(const QVariant& valor) {
    if (ComLstExt()) {
        // The key is kept even if no item matches it, so Value() returns what was stored whatever
        // text is shown.
        vgValueAtual = valor;
        controle::DefineTexto(ctPri_, SelecionaItem(valor));
        return true;
    }
    const bool nulo = !valor.isValid() || valor.isNull();
    switch (dataType_) {
    case kNumeroComBarra: {
        if (!ctScr_) return true;
        if (nulo) return false;
        const double numero = core::ValorNumerico(TextoSimplesDoValor(valor));
        // A number out of range is refused here because the slider would silently clamp it: with 0
        // to 100, a value of 150 leaves box and bar as they were.
        if (numero < ctScr_->minimum() || numero > ctScr_->maximum()) return false;
        // Moving the bar runs ScrChange at once; priVez_, raised by Value(), keeps that from
        // pulling the focus to this box.
        ctScr_->setValue(qRound(numero));
        controle::DefineTexto(ctPri_, QString::number(ctScr_->value()));
        return true;
    }
    case kData:
        controle::DefineTexto(ctPri_, FormatoCampo(mascara_, mask_, stuffChar_).TextoDoValor(valor));
        return true;
    case kCaixaMarcacao:
        // A null value leaves the mark as it stands; it does not clear it.
        if (!nulo) {
            const int marcado = core::Vazio(valor) ? 0 : 1;
            if (controle::ValorMarcacao(ctPri_) != marcado) controle::DefineValorMarcacao(ctPri_, marcado);
        }
        return true;
    case kBotaoOpcao:
        // Giving an option button any value selects it; the value itself is not looked at. The
        // label then shows the number from bookMark_, with a space in the place of the sign: 3
        // gives " 3" and -3 gives "-3".
        controle::DefineValorMarcacao(ctPri_, 1);
        if (!Locked() && ctFdo_) {
            const int opcao = bookMark_.toInt();
            ctFdo_->setText(opcao >= 0 ? QLatin1Char(' ') + QString::number(opcao) : QString::number(opcao));
        }
        return true;
    default:
        break;
    }
    if (!listFields_.isEmpty() && (dataType_ == kNumero || EhValorNumerico(valor))) {
        // The value is a position in the list, and null stands for -1, no item. With three items,
        // 1 shows the second, -2 is refused, and 5 leaves box and selection alone yet still
        // returns true, so Value() may take it as the original.
        const int posicao = nulo ? -1 : InteiroDe(valor);
        if (posicao < -1) return false;
        if (posicao < lista_.Itens.size()) {
            lista_.Selecionado = posicao;
            controle::DefineTexto(ctPri_, lista_.TextoDoItem(posicao));
        }
        return true;
    }
    controle::DefineTexto(ctPri_, FormatText(TextoSimplesDoValor(valor)));
    // A fixed list shown by its item's text: the arrows step from that item.
    if (!listFields_.isEmpty()) lista_.Selecionado = ItemMostrado();
    return true;
}

// --- Look-up data --------------------------------------------------------------------------------

void FormataCampos::ListFields(const QString& campos) {
    listFields_ = campos;
    // Setting a list drops any mask the field had; an empty list leaves the mask in force.
    if (!listFields_.isEmpty() && !mask_.isEmpty()) AnalisaMascara();
    PreparaLista();
}

void FormataCampos::PreparaLista() {
    if (ComLstExt()) {
        // Without usable records both the set and its table go, and from then on ComLstExt() is
        // false. The record set must not be used after this point without a new test.
        if (!EncheLstRs()) {
            vgRsLista.reset();
            vgTableLista.reset();
        }
        const bool anterior = priVez_;
        priVez_ = true;
        // Writes the description of the key already held, muted by priVez_, because refilling a
        // list is not an edit by the user.
        controle::DefineTexto(ctPri_, SelecionaItem(vgValueAtual));
        priVez_ = anterior;
        return;
    }
    // With a bound column, listFields_ holds column names and not items, so the fixed list is
    // filled from nothing.
    lista_.Preenche(boundColumn_.isEmpty() ? listFields_ : QString());
    lista_.Selecionado = lista_.Procura(Text());
}

void FormataCampos::Refresh() {
    if (!ComLstExt()) {
        PreparaLista();
        return;
    }
    // Remonta rebuilds the list of records and gives back the text to show; without a pop-up
    // helper the box is left untouched.
    PopupsCampo* popups = PopupsCampo::Atual();
    if (!popups) return;
    const QString texto = popups->Remonta(*this);
    const bool anterior = priVez_;
    priVez_ = true;
    controle::DefineTexto(ctPri_, texto);
    priVez_ = anterior;
}

bool FormataCampos::ComLstExt() const {
    // True once records, bound column and shown columns are all in place. Until then the same
    // field behaves as a fixed list or a plain box, so these properties can be set in any order
    // only if no value is read in between.
    return vgRsLista && !boundColumn_.isEmpty() && !listFields_.isEmpty();
}

void FormataCampos::Filter(const QString& filtro) {
    if (filtro == filter_) return;
    filter_ = filtro;
    PreparaFiltroLista();
}

void FormataCampos::PreparaFiltroLista() {
    // -1 means no filter, and it is replaced at the very end, when every condition has been read.
    // The filter is prepared for records opened as a table alone. "[Empresa]=3 AND
    // Nome='O''Brien'" fills slot 0 with Empresa and 3 (a numeric column), slot 1 with Nome and
    // O'Brien, and ends with UltimoFiltro at 1.
    UltimoFiltro = -1;
    if (!vgRsLista || filter_.isEmpty() || !vgTpTabela) return;
    static const QRegularExpression separador(QStringLiteral(" AND "),
                                              QRegularExpression::CaseInsensitiveOption);
    const QStringList partes = filter_.split(separador);
    // The slots are a fixed array, so a filter with more conditions than slots is not prepared at
    // all, rather than in part.
    if (partes.size() > static_cast<qsizetype>(CamposFiltro.size())) return;
    try {
        for (qsizetype i = 0; i < partes.size(); ++i) {
            const QString& parte = partes.at(i);
            // The part is cut at its first '=', so a further one stays in the value. A part
            // without '=' is taken whole as the field name, with an empty value.
            const qsizetype igual = parte.indexOf(QLatin1Char('='));
            QString campo = parte.left(igual < 0 ? parte.size() : igual).trimmed();
            campo.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            QString valor = igual < 0 ? QString() : parte.mid(igual + 1).trimmed();
            // A text literal as the quoting helper writes it: 'O''Brien' is O'Brien.
            if (valor.size() >= 2 && valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\'')))
                valor = valor.mid(1, valor.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            const int tipo = vgRsLista->Fields(campo).Type;
            CamposFiltro[i] = campo;
            // The value takes the kind of its column: text, date, or a plain number for every
            // other type.
            ValoresFiltro[i] = tipo == engine::dbText   ? QVariant(valor)
                               : tipo == engine::dbDate ? core::TextoParaData(valor)
                                                        : QVariant(core::ValorNumerico(valor));
        }
    } catch (const std::exception&) {
        // An error part way, such as a field name the records do not have, leaves UltimoFiltro at
        // -1, so the slots already written are not counted.
        return;
    }
    UltimoFiltro = static_cast<int>(partes.size()) - 1;
}

void FormataCampos::RecordSource(std::unique_ptr<engine::Recordset>& registros) {
    // Takes ownership, leaving the caller's pointer null; a null one just removes the list. The
    // old table goes as well, so TableDef must be called after this, which also sets the
    // vgTpTabela it depends on.
    vgTpTabela = false;
    vgRsLista.reset();
    vgTableLista.reset();
    vgRsLista = std::move(registros);
    if (!vgRsLista) return;
    vgTpTabela = vgRsLista->Type() == engine::dbOpenTable;
    if (EncheLstRs()) {
        PreparaFiltroLista();
    } else {
        vgRsLista.reset();
        vgTableLista.reset();
    }
}

engine::TableDef* FormataCampos::TableDef() const {
    return vgRsLista ? vgTableLista.get() : nullptr;
}

void FormataCampos::TableDef(std::unique_ptr<engine::TableDef>& tabela) {
    // Takes ownership of the table, then looks for two indexes: one that begins with the bound
    // column, for finding a key, and one that begins with the first shown column. For
    // "Nome|Cidade" that column is NOME. Foreign indexes are passed over, and when several fit,
    // the last one stays.
    vgTableLista = std::move(tabela);
    if (!vgTableLista || !vgTpTabela || (boundColumn_.isEmpty() && indexField_.isEmpty())) return;
    const QString ligado = boundColumn_.toUpper();
    const QString mostrado = listFields_.section(QLatin1Char('|'), 0, 0).toUpper();
    for (const engine::Index& indice : vgTableLista->Indexes) {
        if (indice.Foreign) continue;
        const QString campo = PrimeiroCampoDoIndice(indice.Fields);
        if (campo == ligado) indexBound_ = indice.Name;
        if (campo == mostrado) indexField_ = indice.Name;
    }
}

std::unique_ptr<engine::Recordset> FormataCampos::OpenRecordSet(const QString& sql) const {
    return OpenRecordSet(sql, QVariantList());
}

engine::Database* FormataCampos::BancoDaConsulta() const {
    return Bancos() ? Bancos()(qualBD_) : nullptr;
}

std::unique_ptr<engine::Recordset> FormataCampos::OpenRecordSet(const QString& sql, const QVariantList& valores) const {
    engine::Database* banco = BancoDaConsulta();
    // A missing database is thrown as an error, so callers have to catch it rather than test the
    // result.
    if (!banco) throw std::runtime_error("Banco de dados não aberto para a consulta do campo.");
    if (valores.isEmpty()) return banco->OpenRecordset(sql, engine::dbOpenDynaset);
    return banco->OpenRecordset(sql, valores, engine::dbOpenDynaset);
}

void FormataCampos::DefineBancos(std::function<engine::Database*(int)> bancos) {
    // Replaces the finder for every field, those already created included.
    Bancos() = std::move(bancos);
}

void FormataCampos::AddItem(const QString& item) {
    // Items are added by hand only to a field without a row source. listFields_ and Itens grow
    // together, "A" then "B" giving "A|B" and two items, because a filled listFields_ is what
    // marks the field as a list.
    if (!rowSource_.isEmpty()) return;
    listFields_ += (listFields_.isEmpty() ? QString() : QStringLiteral("|")) + item;
    lista_.Itens << item;
}

void FormataCampos::Clear() {
    if (!rowSource_.isEmpty()) return;
    if (!listFields_.isEmpty()) {
        // With listFields_ empty the field stops being a list and takes typed text, until an item
        // is added or a list set again.
        listFields_.clear();
        lista_ = ListaFixa();
    }
    controle::DefineTexto(ctPri_, QString());
}

QString FormataCampos::List(int posicao) const {
    return posicao >= 0 && posicao < lista_.Itens.size() ? lista_.Itens.at(posicao) : QString();
}

void FormataCampos::List(int posicao, const QString& texto) {
    if (posicao < 0 || posicao >= lista_.Itens.size()) return;
    lista_.Itens[posicao] = texto;
    // If the item rewritten is the chosen one, the box is brought up to date; otherwise its text
    // would no longer match any selection.
    if (posicao == lista_.Selecionado) controle::DefineTexto(ctPri_, lista_.TextoDoItem(posicao));
}

int FormataCampos::ListIndex() const {
    return static_cast<int>(lista_.Itens.indexOf(TextoSimplesDoValor(Value())));
}

void FormataCampos::ListIndex(int posicao) {
    // A list named but not yet split into items is filled now; otherwise the position would fall
    // outside an empty list and be ignored.
    if (lista_.Itens.isEmpty() && !listFields_.isEmpty()) PreparaLista();
    PoeItem(posicao);
}

void FormataCampos::PoeItem(int posicao) {
    if (posicao < 0 || posicao >= lista_.Itens.size()) return;
    // Set before the text, because Text() asks ItemMostrado(), which keeps the current selection
    // if its text matches. With two equal items, the position chosen is the one that stays.
    lista_.Selecionado = posicao;
    const int anterior = vgNaoEClick;
    // Holds -2 just while the text is written, so code run by the resulting Alterado can see it,
    // and then goes back to its former value.
    vgNaoEClick = -2;
    Text(lista_.TextoDoItem(posicao));
    vgNaoEClick = anterior;
}

// --- Keys ----------------------------------------------------------------------------------------

void FormataCampos::MoveFoco(bool adiante) {
    if (!ctPri_) return;
    QWidget* janela = ctPri_->window();
    // The focus chain is a ring, so coming back to this box means no other can take the focus.
    // Hidden and disabled widgets are passed over, and so are locked fields, whose Tab policy
    // Locked() has taken away.
    for (QWidget* w = ctPri_;;) {
        w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == ctPri_) return;
        if (w->window() == janela && w->isVisibleTo(janela) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// Decides one key and returns what is left of it: 0 when it was used or refused here, tecla when
// the control should treat it. codigo is a character, kTeclaDelete, or -1 and -2 for the down and
// up arrows, which KeyDown passes in.
int FormataCampos::FiltraTecla(int codigo, int tecla) {
    const bool marcacao = dataType_ == kCaixaMarcacao || dataType_ == kBotaoOpcao;
    // A box without a limit of its own is held to 32000 characters.
    const int limite = marcacao ? 0 : (MaxLength() > 0 ? MaxLength() : 32000);
    if (codigo == kVkEnter || codigo == -1 || codigo == -2) {
        // A memo of several lines takes Enter and the arrows for its lines; a memo in a line box
        // has none, and moves on as every other box.
        if (dataType_ == kMemo && !qobject_cast<QLineEdit*>(ctPri_.data())) return tecla;
        // This comes before the read-only test so that the arrows can still leave a locked box; -2
        // goes back, and the others go on.
        MoveFoco(codigo != -2);
        return 0;
    }
    if (SomenteLeitura()) {
        if (codigo == kTeclaDelete) RecusaTravado();
        return 0;
    }
    if (!marcacao) {
        // These are the control characters of copy (3), paste (22) and cut (24). A cut copies
        // first and then goes on as a Delete, so that the mask decides on the removal as it does
        // for the Delete key.
        if (codigo == 3 || codigo == 24)
            QGuiApplication::clipboard()->setText(controle::TextoSelecionado(ctPri_));
        if (codigo == 3) return 0;
        if (codigo == 24) codigo = kTeclaDelete;
        if (codigo == 22) {
            Cola();
            return 0;
        }
    }
    // A memo kept in capitals ("@!") takes each letter as its capital, accented ones too, so the
    // text is stored as shown whether or not an Enter confirms it.
    if (dataType_ == kMemo && mascara_.SoMaiusculas && codigo >= 32 && !ControleSomenteLeitura()) {
        const QString digitado(QChar(static_cast<char16_t>(codigo)));
        // Characters that have no different capital, such as digits or an "A", go on to the memo;
        // "ç" is written here as "Ç" and its key is used up.
        if (digitado.toUpper() != digitado) {
            controle::SubstituiSelecao(ctPri_, digitado.toUpper());
            AceitouMudanca(false);
            return 0;
        }
    }
    if (marcacao) return tecla;
    if (dataType_ == kMemo) {
        // The memo takes the key itself: a character or an erasure changes it.
        if ((codigo >= 32 || codigo == kTeclaBackspace || codigo == kTeclaDelete) && !ControleSomenteLeitura())
            AceitouMudanca(false);
        return tecla;
    }
    if (ControleSomenteLeitura()) {
        RecusaTravado();
        return 0;
    }
    // The filter works on this copy of text, caret and selection; the box is written further down,
    // so a refused key leaves it untouched.
    EstadoTexto estado{Text(), SelStart(), SelLength()};
    // The run of a refused decimal mark, and a decimal mark typed as the thousands mark, last while
    // the box stands as the last key left it.
    const bool comoDeixada = estado.Tamanho == 0 && estado.Texto == textoFracao_ && estado.Inicio == caretFracao_;
    estado.FracaoRecusada = fracaoRecusada_ && comoDeixada;
    estado.MilharComoDecimal = milharComoDecimal_ && comoDeixada;
    const FiltroTecla filtro(mascara_, limite);
    const bool recusada = filtro.Aplica(estado, codigo);
    // Kept before the refusal is tested: the run of refused keys has to be remembered precisely
    // when this key was refused.
    fracaoRecusada_ = estado.FracaoRecusada;
    milharComoDecimal_ = estado.MilharComoDecimal;
    textoFracao_ = estado.Texto;
    caretFracao_ = estado.Inicio;
    // A key that left the box as it was, caret and selection included (a digit typed over the same
    // digit moves the caret), and that the mask has no place for is refused.
    const bool semEfeito = estado.Texto == Text() && estado.Inicio == SelStart() && estado.Tamanho == SelLength();
    if (recusada || (semEfeito && codigo > 0 && filtro.ForaDaMascara(QChar(codigo)))) {
        RecusaSemLugar(limite, true);
        return 0;
    }
    // This and the test of corrige look at the box as it was before the key. After the write the
    // texts would be equal and the selection gone.
    const bool mudou = estado.Texto != Text();
    // Keys typed on after a refused one do not make the refusal untrue ("B-77/2026" into a box of
    // digits keeps "772026", not what was typed); a correction (an erasure, a selection typed over)
    // does.
    const bool corrige = codigo == kTeclaBackspace || codigo == kTeclaDelete || SelLength() > 0;
    controle::DefineTexto(ctPri_, estado.Texto);
    controle::DefineSelecao(ctPri_, estado.Inicio, estado.Tamanho);
    if (mudou) AceitouMudanca(corrige);
    return 0;
}

QString FormataCampos::TextoDigitado(const QString& texto) const {
    const bool comMascara = dataType_ != kMemo && (!mascara_.MascaraInterna.isEmpty() || mascara_.SoLetras);
    if (comMascara) {
        // Types the text, character by character, into an empty state that is not the box, so the
        // result is what the mask would let a user enter. Characters the filter refuses are
        // dropped without a message.
        EstadoTexto estado{QString(), 0, 0};
        const FiltroTecla filtro(mascara_, MaxLength() > 0 ? MaxLength() : 32000);
        QString teclas = texto;
        // Thousands marks are taken out first, so the filter meets digits and the decimal mark
        // alone: with '.' as gSepMilhar, "1.234,50" is typed as "1234,50".
        if (EhNumerico(dataType_)) teclas.remove(core::gSepMilhar);
        for (QChar c : std::as_const(teclas)) filtro.Aplica(estado, c.unicode());
        return estado.Texto;
    }
    if (mascara_.SoMaiusculas) return texto.toUpper();
    if (mascara_.SoMinusculas) return texto.toLower();
    return texto;
}

void FormataCampos::Cola() {
    QString texto = QGuiApplication::clipboard()->text();
    const bool comMascara = dataType_ != kMemo && (!mascara_.MascaraInterna.isEmpty() || mascara_.SoLetras);
    if (comMascara) {
        if (texto.isEmpty()) return;
        if (ControleSomenteLeitura()) {
            RecusaTravado();
            return;
        }
        const int limite = MaxLength() > 0 ? MaxLength() : 32000;
        EstadoTexto estado{Text(), SelStart(), SelLength()};
        // True means refused, and nothing has been written to the box by then: a paste into a mask
        // goes in whole or not at all.
        if (FiltroTecla(mascara_, limite).Cola(estado, texto)) {
            RecusaSemLugar(limite, false);
            return;
        }
        controle::DefineTexto(ctPri_, estado.Texto);
        controle::DefineSelecao(ctPri_, estado.Inicio, 0);
        AceitouMudanca(true);
        return;
    }
    // Line breaks and capitals are settled before the length is measured, since both may change
    // the text that goes in.
    if (qobject_cast<QLineEdit*>(ctPri_.data())) texto = core::NumaLinha(texto);
    if (mascara_.SoMaiusculas)
        texto = texto.toUpper();
    else if (mascara_.SoMinusculas)
        texto = texto.toLower();
    // A text longer than the box holds is refused whole: the box would cut it.
    const int limite = MaxLength() > 0 ? MaxLength() : 32000;
    // The selected part is replaced, so it does not count: 8 characters with 3 selected and 6
    // pasted make 11, too many for a limit of 10.
    if (dataType_ != kMemo && Text().size() - SelLength() + texto.size() > limite) {
        RecusaSemLugar(limite, false);
        return;
    }
    controle::SubstituiSelecao(ctPri_, texto);
    AceitouMudanca(true);
}

// A key or paste into a box the record's lock (or the window) keeps from change: told at once.
void FormataCampos::RecusaTravado() const {
    if (locked_) {
        platform::LinhaEstado::Recusa(QStringLiteral("%1 não é digitado: o programa o preenche")
                                          .arg(NomeNaRecusa().isEmpty() ? QStringLiteral("Este campo") : NomeNaRecusa()));
        return;
    }
    // A record that no lock opens says why, rather than asking for F2.
    const QString motivo = MotivoSemAlteracao(ctPri_);
    platform::LinhaEstado::Recusa(motivo.isEmpty() ? TextoRegistroTravado(ctPri_) : motivo);
}

QString FormataCampos::NomeNaRecusa() const {
    // The title shown to the user comes first, then nomeDoCampo_. Both may be empty.
    const QString legenda = Caption();
    return legenda.isEmpty() ? nomeDoCampo_ : legenda;
}

// A key or paste the box has no room for, or its mask does not take: told at once, and once: the
// keys typed on into the box as it stands are refused without telling it again.
void FormataCampos::RecusaSemLugar(int limite, bool tecla) {
    // Tells a character pattern from a mask that begins with "@" or "I@": "99:99" is a pattern,
    // "@!" and "I@!" are not. A pattern is named in the message; without one the length is given
    // as the reason.
    const bool padrao = !mask_.isEmpty() && !mask_.startsWith(u'@') && !(mask_.startsWith(u'I') && mask_.mid(1).startsWith(u'@'));
    const QString texto = Text();
    const QString motivo = padrao  ? (tecla ? TextoTeclaForaDaMascara(NomeNaRecusa(), mask_) : TextoForaDaMascara(NomeNaRecusa(), mask_))
                           : tecla ? TextoCortado(NomeNaRecusa(), limite, texto)
                                   : TextoNaoCabe(NomeNaRecusa(), limite);
    // Same text, same caret and the same reason still on the line make it a repeat. If another
    // message has taken the line since, the refusal is told again.
    const bool repetida = tecla && texto == textoRecusado_ && SelStart() == caretRecusado_ &&
                          platform::LinhaEstado::Ultimo() == motivo;
    // A paste clears this memory, so the next refused key is told even if the box has not changed.
    textoRecusado_ = tecla ? texto : QString();
    caretRecusado_ = tecla ? SelStart() : -1;
    MostraRecusa(motivo, false, !repetida);
}

// Leaving a box whose text is no value it takes is answered at once, naming the box (the save
// refuses it too).
void FormataCampos::AvisaAoSair() {
    const QString motivo = ForaDoFormato();
    if (motivo.isEmpty()) return;
    MostraRecusa(motivo, true);
}

void FormataCampos::MostraRecusa(const QString& motivo, bool deSaida, bool mostra) {
    if (mostra) platform::LinhaEstado::Recusa(motivo);
    // Recorded even when nothing new is shown, because the line still holds this reason and a
    // later correction must be able to withdraw it. deSaida marks a refusal of the value left in
    // the box, which any accepted change ends.
    recusaMostrada_ = motivo;
    recusaDeSaida_ = deSaida;
    UltimaRecusa() = {this, motivo};
}

void FormataCampos::RetiraRecusa() {
    // Lowered before the early return, so the mark does not outlive a refusal that is already
    // gone.
    recusaDeSaida_ = false;
    if (recusaMostrada_.isEmpty()) return;
    platform::LinhaEstado::Retira(recusaMostrada_);
    recusaMostrada_.clear();
}

// A refusal speaks of one box as it stood. Its own box withdraws it once a correction changes it,
// or any change when it told of the value left there; a key typed on after a refused one keeps it
// (the box does not hold what was typed). Another box edited as the clerk meant withdraws it too:
// the clerk has moved on, and the line would tell of a box no longer in hand.
void FormataCampos::AceitouMudanca(bool corrige) {
    RecusaDeCaixa& ultima = UltimaRecusa();
    if (ultima.caixa && ultima.caixa != this) {
        platform::LinhaEstado::Retira(ultima.motivo);
        ultima = {};
    }
    if (corrige || recusaDeSaida_) RetiraRecusa();
}

QString FormataCampos::ForaDoFormato() const {
    // An empty result means nothing to object to. Blank boxes, lists and boxes other than a
    // QLineEdit pass at once; a required field is not this method's concern.
    const QString texto = Text().trimmed();
    if (texto.isEmpty() || !listFields_.isEmpty() || !qobject_cast<QLineEdit*>(ctPri_.data())) return {};
    if (dataType_ == kData) {
        // A time box ("99:99") is left to its window's rules.
        const bool data = !mask_.contains(u':');
        // Value() gives an invalid QVariant when the text cannot be read as a date, and that is
        // the whole test.
        return data && !Value().isValid() ? TextoDataInvalida(NomeNaRecusa(), texto) : QString();
    }
    if (dataType_ != kTexto || !stuffChar_.isEmpty() || mask_.contains(u'@')) return {};
    const QString& mascara = mascara_.MascaraInterna;
    if (!mascara.contains(u'9')) return {};
    // Completeness can be judged place by place only in a mask made of '9', '#' and literals; one
    // with any other mark is let through.
    for (QChar m : mascara)
        if (m != u'9' && m != u'#' && !Mascara::EhLiteral(m)) return {};
    if (aceitaParcial_) return {};
    // Read again without trimming, as each place of the text has to line up with its place in the
    // mask. For "99:99", "12:3" has nothing at index 4 and is incomplete, while "25:00" has all
    // its digits and fails at the clock test below. A '#' may stay blank.
    const QString t = Text();
    for (int i = 0; i < mascara.size(); ++i)
        if (mascara[i] == u'9' && (i >= t.size() || !t[i].isDigit())) return TextoIncompleto(NomeNaRecusa(), mask_);
    // A time of day kept as text is one a clock shows.
    if (mascara == QStringLiteral("99:99") && !QTime::fromString(t.left(5), QStringLiteral("HH:mm")).isValid())
        return TextoHoraInvalida(NomeNaRecusa(), t);
    return {};
}

void FormataCampos::KeyPress(int& keyAscii) {
    // The key goes in and out by reference, and 0 on return means it was used up or refused, which
    // TrataTecla passes on to the box.
    if (keyAscii == 0) return;
    if (SomenteLeitura()) {
        // Tab, Enter, Esc and a copy are no typing.
        if (keyAscii != kVkTab && keyAscii != kVkEnter && keyAscii != 27 && keyAscii != 3) RecusaTravado();
        keyAscii = 0;
        return;
    }
    if (!listFields_.isEmpty()) {
        if (keyAscii == kVkEnter) {
            MoveFoco(true);
        } else if (keyAscii != kVkBackspace && keyAscii != kVkTab && keyAscii != '\'') {
            // In a list, typing searches instead of writing. The keys gather in textoBusca_: "B"
            // and then "r" look for "Br". When nothing is found the gathered text is emptied, and
            // the next key starts a new search.
            const QString procurado = textoBusca_.Acrescenta(QChar(keyAscii));
            if (ComLstExt()) {
                textoBusca_.Guarda(PesquisaLista(procurado));
            } else {
                const int achado = lista_.Pesquisa(procurado);
                textoBusca_.Guarda(achado < 0 ? QString() : procurado);
                // A key that begins no item is told, never dropped in silence.
                if (achado < 0 && keyAscii >= 32) MostraRecusa(TextoForaDaLista(NomeNaRecusa(), procurado), false);
                if (achado >= 0) {
                    // Comes before the item is written, so an old refusal has left the line when
                    // Alterado runs.
                    AceitouMudanca(true);
                    PoeItem(achado);
                    // Selects the letters typed so far, 2 of them for "Br", to show how much has
                    // matched. It follows PoeItem because writing a new text would undo the
                    // selection.
                    controle::DefineSelecao(ctPri_, 0, static_cast<int>(procurado.size()));
                }
            }
        }
        keyAscii = 0;
        return;
    }
    keyAscii = FiltraTecla(keyAscii, keyAscii);
}

bool FormataCampos::TeclaDeNavegacao(int keyCode) const {
    // The keys a read-only box still obeys, as they move the caret or the focus and change no
    // text.
    switch (keyCode) {
    case kVkLeft:
    case kVkRight:
    case kVkUp:
    case kVkDown:
    case kVkPageUp:
    case kVkPageDown:
    case kVkHome:
    case kVkEnd:
        return true;
    default:
        return false;
    }
}

// The item of the fixed list the box shows: the selected one while the box shows it, else the
// item equal to the box's text (a window may have written the text itself); -1 when none.
int FormataCampos::ItemMostrado() const {
    const QString texto = Text();
    // The chosen position is tried first because items may be equal: in "A", "B", "A" with 2
    // chosen, searching by text could give another position.
    if (lista_.Selecionado >= 0 && lista_.TextoDoItem(lista_.Selecionado) == texto) return lista_.Selecionado;
    return lista_.Procura(texto);
}

void FormataCampos::KeyDownLista(int& keyCode) {
    if (keyCode == kVkDown || keyCode == kVkUp) {
        textoBusca_.Limpa();
        const int passo = keyCode == kVkDown ? 1 : -1;
        if (ComLstExt()) {
            MoveLista(passo);
        } else {
            // From the item shown, whatever was chosen in this box before.
            lista_.Selecionado = ItemMostrado();
            // The arrows stop at both ends and do not wrap. With nothing shown the position is -1,
            // so Down goes to the first item and Up does nothing.
            if (lista_.Selecionado + passo >= 0 && lista_.Selecionado + passo < lista_.Itens.size())
                PoeItem(lista_.Selecionado + passo);
        }
    } else if (keyCode == kVkF4) {
        if (ctBot_) ctBot_->click();
    } else if (keyCode < 48 && keyCode != kVkEspaco && keyCode != kVkShift) {
        // Keys below 48, other than space and Shift, end the search under way. Delete and
        // Backspace clear the whole choice, and through Text() the key of a record list too, since
        // part of an item's text is no valid value.
        textoBusca_.Limpa();
        if (keyCode == kVkDelete || keyCode == kVkBackspace) {
            lista_.Selecionado = -1;
            Text(QString());
        }
    }
    // Zero marks the key as used. Enter and the keys that move the caret along the line are left
    // as they are; a key that yields a character still goes to KeyPress, whatever is set here.
    if (keyCode != kVkEnter && keyCode != kVkLeft && keyCode != kVkRight && keyCode != kVkHome &&
        keyCode != kVkEnd)
        keyCode = 0;
}

void FormataCampos::KeyDown(int& keyCode, int shift) {
    if (keyCode == 0) return;
    // Check boxes and option buttons keep their own keys even if a list is set.
    const bool lista = !listFields_.isEmpty() && dataType_ != kCaixaMarcacao && dataType_ != kBotaoOpcao;
    if (SomenteLeitura()) {
        // A list field marked read-only must not change its value with the arrows either.
        if (!TeclaDeNavegacao(keyCode) || (lista && (keyCode == kVkUp || keyCode == kVkDown))) {
            keyCode = 0;
            return;
        }
    }
    if (lista && ctPri_ && ctPri_->isEnabled()) {
        KeyDownLista(keyCode);
        return;
    }
    if (keyCode == kVkF4) {
        if (ctBot_) ctBot_->click();
    } else if (keyCode == kVkDelete) {
        keyCode = FiltraTecla(kTeclaDelete, keyCode);
    } else if (keyCode == kVkUp) {
        // In boxes other than a memo of several lines, the vertical arrows act as moves between
        // fields, -2 to the previous and -1 to the next.
        keyCode = FiltraTecla(-2, keyCode);
    } else if (keyCode == kVkDown) {
        keyCode = FiltraTecla(-1, keyCode);
    } else if (keyCode == kVkTab && (shift & kCtrl)) {
        keyCode = 0;
    }
}

// --- Focus, changes and the look-up button ---------------------------------------------------------

void FormataCampos::PintaForma(bool comFoco) {
    if (!ctShp_) return;
    const QColor cor = comFoco ? colorOnFocus_ : colorNoFocus_;
    const int estilo = comFoco ? fillStyleOnFocus_ : fillStyleNoFocus_;
    // Fill style 0 is solid and any other is transparent; the border takes the colour in both
    // cases.
    const QString fundo = estilo == 0 ? cor.name() : QStringLiteral("transparent");
    ctShp_->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid %2;").arg(fundo, cor.name()));
}

void FormataCampos::GotFocus() {
    textoBusca_.Limpa();
    // What is remembered about refused decimal marks belongs to one stay in the box, so each entry
    // starts afresh.
    fracaoRecusada_ = false;
    milharComoDecimal_ = false;
    PintaForma(true);
    if (dataType_ <= kNumeroComBarra && selectOnFocus_)
        controle::DefineSelecao(ctPri_, 0, static_cast<int>(Text().size()));
    if (ContextoCampos* contexto = ContextoCampos::Atual()) {
        const auto ativa = contexto->JanelaAtiva();
        const auto propria = contexto->JanelaDoCampo(ctPri_);
        if (ativa && propria && ativa->vgCaracteristica == 1 && propria->vgCaracteristica == 1) {
            // While the active window is in situation 1 with no change pending, the control alone
            // is closed to typing; locked_ keeps its value, and that is how the else branch can
            // restore the field's own state on a later entry.
            if (ativa->vgSituacao == 1 && !ativa->vgTemAlteracao) {
                if (!EhFiltroDaGrade(ctPri_, tag_)) controle::DefineLocked(ctPri_, true);
            } else {
                controle::DefineLocked(ctPri_, Locked());
            }
        }
        contexto->TiraFoco();
    }
    // Raised at the end of the entry steps; botClick waits for it before opening a pop-up.
    temFoco_ = true;
}

bool FormataCampos::PonteiroSobreAuxiliares() const {
    // Climbs from the widget under the pointer to its parents, so a child placed inside the button
    // or the bar counts as well.
    for (const QWidget* w = QApplication::widgetAt(QCursor::pos()); w; w = w->parentWidget())
        if ((ctBot_ && w == ctBot_) || (ctScr_ && w == ctScr_)) return true;
    return false;
}

// A line box of types 0 to 3 that selects its text on entering.
bool FormataCampos::SelecionaAoClicar() const {
    return dataType_ <= kNumeroComBarra && selectOnFocus_ && qobject_cast<QLineEdit*>(ctPri_.data());
}

bool FormataCampos::LostFocus(Qt::FocusReason razao) {
    popupAberto_ = false;
    cliqueDeEntrada_ = false;
    // A press on the field's own button leaves the text as typed for the look-up; a Tab while the
    // pointer merely rests on that button formats it as any other leaving does.
    if (razao == Qt::MouseFocusReason && PonteiroSobreAuxiliares()) return false;
    ContextoCampos* contexto = ContextoCampos::Atual();
    const auto propria = contexto ? contexto->JanelaDoCampo(ctPri_) : std::nullopt;
    const bool navegando = propria && propria->vgTipo == 1 && propria->vgSituacao == 1;
    const bool semFormato =
        dataType_ == kCaixaMarcacao || dataType_ == kBotaoOpcao || dataType_ == kMemoFabricante;
    if (formatLostFocus_ && !semFormato && !navegando) {
        // Formatting rewrites the text but is no edit, so Change is muted meanwhile. The check of
        // the value comes after it and therefore judges the text as finally shown.
        priVez_ = true;
        const QString formatado = FormatText(Text());
        if (formatado != Text()) controle::DefineTexto(ctPri_, formatado);
        priVez_ = false;
        AvisaAoSair();
        if (dataType_ == kData && SaidaDoUsuario(razao) && !ForaDoFormato().isEmpty()) emit DataRecusadaAoSair();
    }
    PintaForma(false);
    bool ultimo = false;
    if (contexto && contexto->SalvarDisponivel() && ctPri_) {
        const auto ativa = contexto->JanelaAtiva();
        const QVariant ordem = ctPri_->property("TabIndex");
        // True when saving is available and this box has the window's last TabIndex; eventFilter
        // then emits SaiuDoUltimoCampo. A box without that property is not taken as the last.
        ultimo = ativa && ordem.isValid() && ordem.toInt() == ativa->vgUltimoTabIndex;
    }
    temFoco_ = false;
    return ultimo;
}

bool FormataCampos::Change() {
    if (priVez_) return false;
    if (dataType_ == kCaixaMarcacao || dataType_ == kBotaoOpcao) return true;
    // Keeps the bar in step with the typed number. With a range of 10 to 50, the "1" on the way to
    // "15" stays although it is too small, while "60" is replaced by the bar's value. The bar
    // signals real changes alone, so the calls between Change and ScrChange come to an end.
    if (dataType_ == kNumeroComBarra && ctScr_) {
        const double numero = core::ValorNumerico(Text());
        if (numero >= ctScr_->minimum() && numero <= ctScr_->maximum())
            ctScr_->setValue(qRound(numero));
        else if (numero > ctScr_->maximum())
            controle::DefineTexto(ctPri_, QString::number(ctScr_->value()));
    }
    return true;
}

void FormataCampos::MouseDown() {
    textoBusca_.Limpa();
}

void FormataCampos::ScrChange() {
    if (SomenteLeitura() || !ctScr_) return;
    controle::DefineTexto(ctPri_, FormatText(QString::number(ctScr_->value())));
    // A bar moved by the user hands the focus to the box; one moved by Value() does not.
    if (!priVez_ && ctPri_) ctPri_->setFocus(Qt::OtherFocusReason);
}

void FormataCampos::botClick() {
    if (!ctPri_) return;
    ctPri_->setFocus(Qt::MouseFocusReason);
    // Lets pending events run, 100 rounds at most, until GotFocus has raised temFoco_. If it never
    // does, this click opens nothing, but the flag is raised so that the next one need not wait.
    for (int passo = 0; passo < 100 && !temFoco_; ++passo)
        QCoreApplication::processEvents();
    if (!temFoco_) {
        temFoco_ = true;
        return;
    }
    if (SomenteLeitura()) return;
    const QWidget* referencia = ctFdo_ ? static_cast<QWidget*>(ctFdo_.data()) : ctPri_.data();
    const QPoint lugar = referencia->mapToGlobal(QPoint(0, 0));
    // Without a list, a date opens the calendar and a number the calculator; other types have
    // nothing to offer.
    if (listFields_.isEmpty()) {
        if (dataType_ == kData) AbreCalendario(lugar);
        if (EhNumerico(dataType_)) AbreCalculadora(lugar);
        return;
    }
    if (ComLstExt() || !lista_.Itens.isEmpty()) AbreLista(lugar);
}

// --- Hooks of the pop-ups ------------------------------------------------------------------------

void FormataCampos::AbreLista(QPoint lugar) {
    // The signal goes out first, so its direct listeners have run before the helper opens its own
    // window. The calendar and the calculator follow the same order.
    emit OfereceLista(lugar);
    if (PopupsCampo* popups = PopupsCampo::Atual()) popups->AbreLista(*this, lugar);
}

void FormataCampos::AbreCalendario(QPoint lugar) {
    emit OfereceCalendario(lugar);
    if (PopupsCampo* popups = PopupsCampo::Atual()) popups->AbreCalendario(*this, lugar);
}

void FormataCampos::AbreCalculadora(QPoint lugar) {
    usouCalculadora_ = true;
    emit OfereceCalculadora(lugar);
    if (PopupsCampo* popups = PopupsCampo::Atual()) popups->AbreCalculadora(*this, lugar);
}

QString FormataCampos::SelecionaItem(const QVariant& valor) {
    PopupsCampo* popups = PopupsCampo::Atual();
    return popups ? popups->SelecionaItem(*this, valor) : QString();
}

QString FormataCampos::PesquisaLista(const QString& texto) {
    PopupsCampo* popups = PopupsCampo::Atual();
    return popups ? popups->PesquisaLista(*this, texto) : QString();
}

void FormataCampos::MoveLista(int passo) {
    if (PopupsCampo* popups = PopupsCampo::Atual()) popups->MoveLista(*this, passo);
}

bool FormataCampos::EncheLstRs() {
    PopupsCampo* popups = PopupsCampo::Atual();
    // Without a helper the answer is true, so RecordSource and PreparaLista keep the records
    // instead of discarding them.
    return popups ? popups->EncheLstRs(*this) : true;
}

// --- Events of the bound control -----------------------------------------------------------------

void FormataCampos::TrataTecla(QKeyEvent* evento, bool& consumido) {
    // Select-all is no typing: the mask has nothing to say to it, in any box.
    if (evento->matches(QKeySequence::SelectAll)) {
        controle::DefineSelecao(ctPri_, 0, static_cast<int>(Text().size()));
        consumido = true;
        return;
    }
    consumido = false;
    const int codigo = CodigoDaTecla(evento);
    const int shift = ShiftDaTecla(evento);
    // Tab and Esc belong to the window; Ctrl+Tab is swallowed by KeyDown.
    if ((codigo == kVkTab && !(shift & kCtrl)) || codigo == 27) return;
    const int caracter = CaracterDaTecla(evento);
    // Copy, cut and paste are whole commands of KeyPress, also when typed as Shift+Delete or
    // Shift+Insert: KeyDown must not delete the selection first.
    const bool areaTransferencia = caracter == 3 || caracter == 22 || caracter == 24;
    int keyCode = codigo;
    // KeyDown sees the key and KeyPress its character. When there is a character, KeyPress alone
    // decides whether the box still gets the event.
    if (!areaTransferencia) KeyDown(keyCode, shift);
    if (caracter != 0) {
        int keyAscii = caracter;
        KeyPress(keyAscii);
        consumido = keyAscii == 0;
        return;
    }
    // A key with no code of its own starts at 0, which would look like one used up by KeyDown; the
    // first test leaves it to the box.
    consumido = codigo != 0 && keyCode == 0;
}

bool FormataCampos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != ctPri_) return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn: {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Focus merely lent is no entry: it neither selects the text nor resets the state.
        // FocusOut applies the same test, so entries and departures stay paired.
        if (FocoEmprestado(razao)) return false;
        // The control first takes the focus in its own way, so that the selection made here stays.
        static_cast<QObject*>(ctPri_.data())->event(evento);
        GotFocus();
        // The click that brings the focus keeps the text selected. So does the first click into a
        // box the program gave the focus to (the cursor back in the box after a save or a message),
        // before any key: to the clerk that click enters the box, as Tab does, and the figure typed
        // next replaces the one shown instead of going into it.
        cliqueDeEntrada_ = razao == Qt::MouseFocusReason || razao == Qt::OtherFocusReason;
        // The box has already had this event through the direct call above; true keeps Qt from
        // delivering it a second time.
        return true;
    }
    case QEvent::FocusOut: {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        if (FocoEmprestado(razao)) return false;
        if (LostFocus(razao)) emit SaiuDoUltimoCampo();
        return false;
    }
    case QEvent::KeyPress: {
        cliqueDeEntrada_ = false; // typing has begun in the box: a click now places the caret
        bool consumido = false;
        TrataTecla(static_cast<QKeyEvent*>(evento), consumido);
        return consumido;
    }
    case QEvent::MouseButtonPress: {
        MouseDown();
        // The click that brings the focus keeps the whole text selected, so what is typed next
        // replaces it (a date box filled with today's date on entering is typed over whole).
        const bool entrada = cliqueDeEntrada_;
        cliqueDeEntrada_ = false;
        // Holds back the left press in a box that selects its text on entry. The moves and the
        // release that follow are held back too, so that the box does not see half a click and
        // start a selection of its own.
        cliqueRetido_ = entrada && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton &&
                        SelecionaAoClicar();
        return cliqueRetido_;
    }
    case QEvent::MouseMove:
        return cliqueRetido_;
    case QEvent::MouseButtonRelease: {
        const bool retido = cliqueRetido_;
        cliqueRetido_ = false;
        return retido;
    }
    default:
        return false;
    }
}

} // namespace zov::shell
