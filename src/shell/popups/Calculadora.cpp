/*
 * Runs a calculator as a state machine driven by Pressiona, which checks Habilitado and then edits
 * the display or carries out an operation. The display text is the working number: results are
 * formatted into it and mostly read back, so later steps use the places shown. An operator moves
 * the display into the accumulator and waits for a second operand, and Calcula joins the two. The
 * flags tell whether the next digit starts a new number or extends the present one. IniciaCalc
 * must come first, since it sets the digit counts and the first display.
 */
#include "shell/popups/Calculadora.h"

#include "core/base/Separadores.h"

#include <cmath>
#include <stdexcept>

namespace zov::shell {

const QString Calculadora::kMaskError = QStringLiteral("Mask Error");
const QString Calculadora::kDivisaoPorZero = QStringLiteral("Divisão por zero");
const QString Calculadora::kValorInvalido = QStringLiteral("Valor inválido");

namespace {
QChar SepDecimal() {
    return core::gSepDecimal.isEmpty() ? QLatin1Char(',') : core::gSepDecimal.at(0);
}
} // namespace

void Calculadora::IniciaCalc(const Decimal& valor, int digitosInteiros, int digitosDecimais) {
    inteiros_ = digitosInteiros > 0 ? digitosInteiros : 12;
    decimais_ = std::clamp(digitosDecimais, 0, Decimal::kCasas);
    valorVisor_ = valor;
    memoria_ = Decimal(0);
    contaLimpa_ = 0;
    // This leaves the accumulator alone while contaLimpa_ is 0, so the state of an earlier
    // calculation is cleared separately below.
    InicializaDisplay();
    esperaOperando_ = false;
    operacaoPendente_ = 0;
    acumulador_ = Decimal(0);
}

// Width in characters, with one place for the separator: 12 integer and 2 decimal digits give 15.
// A minus sign has no place of its own and uses up one of these.
int Calculadora::TamanhoFormato() const {
    return decimais_ > 0 ? inteiros_ + 1 + decimais_ : inteiros_;
}

QString Calculadora::Formata(const Decimal& valor) const {
    QString texto = valor.format(decimais_, SepDecimal());
    // Without decimals the format has no "0" place: zero shows as an empty display.
    if (decimais_ == 0 && (texto == QLatin1String("0") || texto == QLatin1String("-0"))) texto.clear();
    return texto;
}

// Only a value too long for the mask changes valorVisor_ here, and it leaves erro_ false, so the
// calculation can go on with 0. Callers that need the shown, rounded number read it back with
// NumeroDoVisor.
void Calculadora::MostraValor(const Decimal& valor) {
    erro_ = false;
    visor_ = Formata(valor);
    if (visor_.size() > TamanhoFormato()) {
        visor_ = kMaskError;
        valorVisor_ = Decimal(0);
    }
}

// Drops the pending operation and its operand but keeps the memory. Operators are ignored while
// erro_ is set; the next digit clears it through NovoNumeroSePreciso.
void Calculadora::MostraErro(const QString& texto) {
    visor_ = texto;
    erro_ = true;
    valorVisor_ = Decimal(0);
    acumulador_ = Decimal(0);
    operacaoPendente_ = 0;
    esperaOperando_ = false;
    modoDecimal_ = false;
    novoNumero_ = true;
}

Decimal Calculadora::NumeroDoVisor() const {
    if (erro_ || visor_ == kMaskError) return Decimal(0);
    return Decimal::parse(visor_, SepDecimal(), QChar()).value_or(Decimal(0));
}

void Calculadora::InicializaDisplay() {
    MostraValor(valorVisor_);
    modoDecimal_ = false;
    novoNumero_ = false;
    esperaOperando_ = false;
    posDecimal_ = 0;
    // The first clear empties only the display, so 5 + 9, clear, 3 = still gives 8. A second one
    // with no digit between also zeroes the accumulator.
    if (contaLimpa_ > 1) {
        acumulador_ = Decimal(0);
        contaLimpa_ = 0;
    }
}

void Calculadora::TrataNumeros(int digito) {
    const QChar sep = SepDecimal();
    const qsizetype corte = visor_.indexOf(sep);
    QString inteiro = (corte < 0 ? visor_ : visor_.left(corte)).trimmed();
    QString decimais = corte < 0 ? QString() : visor_.mid(corte + 1).trimmed();
    const bool negativo = inteiro.startsWith(QLatin1Char('-'));
    if (negativo) inteiro.remove(0, 1);
    // Leading zeros go before the digit is added, so 7 typed on a display of 0 gives 7, not 07.
    while (inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    if (modoDecimal_) {
        if (decimais.isEmpty()) return;
        // Decimal digits overwrite the places already shown. With two places, 12,00 then
        // separator, 5 and 7 gives 12,50 and 12,57; a further 8 replaces the last place and gives
        // 12,58.
        if (posDecimal_ < decimais.size()) ++posDecimal_;
        decimais[posDecimal_ - 1] = QChar(u'0' + digito);
    } else if (visor_.size() < TamanhoFormato()) {
        inteiro += QChar(u'0' + digito);
    }
    const QString texto = (negativo ? QStringLiteral("-") : QString()) + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) +
                          (decimais.isEmpty() ? QString() : QString(sep) + decimais);
    valorVisor_ = Decimal::parse(texto, sep, QChar()).value_or(Decimal(0));
    MostraValor(valorVisor_);
    valorVisor_ = NumeroDoVisor();
}

void Calculadora::NovoNumeroSePreciso() {
    // In decimal mode the number has already been started by the separator, and a reset here would
    // lose its integer part.
    if ((esperaOperando_ || novoNumero_ || erro_) && !modoDecimal_) {
        valorVisor_ = Decimal(0);
        InicializaDisplay();
    }
}

// With a percentage, the second operand is a share of the accumulator for add and subtract: 200 +
// 10 % gives 220 and 200 - 10 % gives 180. Multiply gives 20, and divide uses 0,1 and gives 2000.
// Without a pending operation nothing happens.
void Calculadora::Calcula(bool percentual) {
    if (operacaoPendente_ == 0) return;
    const Decimal v = percentual ? valorVisor_ : NumeroDoVisor();
    const Decimal cem(100);
    Decimal resultado;
    try {
        switch (operacaoPendente_) {
        case kDivide:
            resultado = acumulador_ / (percentual ? v / cem : v);
            break;
        case kMultiplica:
            resultado = percentual ? acumulador_ * v / cem : acumulador_ * v;
            break;
        case kSubtrai:
            resultado = percentual ? acumulador_ - acumulador_ * v / cem : acumulador_ - v;
            break;
        default:
            resultado = percentual ? acumulador_ + acumulador_ * v / cem : acumulador_ + v;
            break;
        }
    } catch (const std::domain_error&) {
        MostraErro(kDivisaoPorZero);
        return;
    } catch (const std::overflow_error&) {
        MostraErro(kMaskError);
        return;
    }
    MostraValor(resultado);
    // The hidden places are dropped: with two decimals, 10 / 3 goes on as 3,33.
    valorVisor_ = NumeroDoVisor();
    modoDecimal_ = false;
    esperaOperando_ = false;
    operacaoPendente_ = 0;
    acumulador_ = Decimal(0);
    novoNumero_ = true;
}

void Calculadora::Operacao(int botao) {
    if (erro_) return;
    // No second operand has been typed yet, so another operator just replaces the pending one.
    if (esperaOperando_) {
        operacaoPendente_ = botao;
        return;
    }
    // Chained operations run from left to right without precedence: in 2 + 3 * 4 the multiply key
    // first makes 5, and the result is 20.
    if (operacaoPendente_ != 0) {
        Calcula(false);
        if (erro_) return;
    }
    operacaoPendente_ = botao;
    acumulador_ = NumeroDoVisor();
    MostraValor(acumulador_);
    modoDecimal_ = false;
    esperaOperando_ = true;
}

bool Calculadora::Habilitado(int botao) const {
    switch (botao) {
    case kSeparador:
        return decimais_ > 0;
    case kRaiz:
        return valorVisor_ >= Decimal(0);
    case kMemoriaLe:
    case kMemoriaLimpa:
        return memoria_ > Decimal(0);
    case kMemoriaMais:
    case kMemoriaMenos:
        return valorVisor_ > Decimal(0);
    default:
        // Covers the digits and the remaining keys; an index outside 0 to 23 is refused.
        return botao >= 0 && botao <= kSoma;
    }
}

QString Calculadora::Memoria() const {
    return memoria_ > Decimal(0) ? QStringLiteral("M") : QString();
}

void Calculadora::Pressiona(int botao) {
    if (!Habilitado(botao)) return;
    if (botao >= kZero && botao <= kZero + 9) {
        contaLimpa_ = 0;
        NovoNumeroSePreciso();
        TrataNumeros(botao - kZero);
        return;
    }
    try {
        switch (botao) {
        case kSeparador:
            // This comes before modoDecimal_ is set because its reset turns decimal mode off.
            // Pressing the separator again goes back to the first decimal place.
            NovoNumeroSePreciso();
            novoNumero_ = false;
            modoDecimal_ = true;
            posDecimal_ = 0;
            break;
        case kDivide:
        case kMultiplica:
        case kSubtrai:
        case kSoma:
            Operacao(botao);
            break;
        case kIgual:
            Calcula(false);
            break;
        case kPercentual:
            Calcula(true);
            break;
        case kMemoriaLe:
            valorVisor_ = memoria_;
            MostraValor(valorVisor_);
            novoNumero_ = false;
            break;
        case kMemoriaMenos:
            memoria_ -= NumeroDoVisor();
            novoNumero_ = true;
            break;
        case kMemoriaMais:
            memoria_ += NumeroDoVisor();
            novoNumero_ = true;
            break;
        case kMemoriaLimpa:
            memoria_ = Decimal(0);
            novoNumero_ = true;
            break;
        case kTrocaSinal:
            valorVisor_ = -valorVisor_;
            // The sign takes a place: with 3 integer and 2 decimal digits, 999,99 fills the width
            // of 6, so its negative shows the mask error and counts as 0.
            MostraValor(valorVisor_);
            valorVisor_ = NumeroDoVisor();
            break;
        case kRaiz:
            if (valorVisor_ < Decimal(0)) {
                MostraErro(kValorInvalido);
                break;
            }
            // The root is taken in double and then cut to the places shown: with two decimals, the
            // root of 2 goes on as 1,41.
            valorVisor_ = Decimal::fromDouble(std::sqrt(valorVisor_.toDouble()));
            MostraValor(valorVisor_);
            valorVisor_ = NumeroDoVisor();
            modoDecimal_ = false;
            novoNumero_ = true;
            break;
        case kLimpa:
            ++contaLimpa_;
            valorVisor_ = Decimal(0);
            InicializaDisplay();
            break;
        default:
            break;
        }
    } catch (const std::overflow_error&) {
        MostraErro(kMaskError); // a memory or sign change beyond the number's range
    }
}

} // namespace zov::shell
