/*
 * Computes with decimals as whole counts of ten-thousandths. The operators and the rounding widen
 * to 128 bits, so intermediate results are exact, and estreita brings the result back to int64 or
 * throws. One routine, divideArredondando, settles the last digit for products, quotients, parsed
 * text and the two round methods, with a flag that chooses how ties go. Values are not changed in
 * place here: fromRaw wraps each new count.
 */
#include "engine/Decimal.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zov {

namespace {

__extension__ using i128 = __int128;

std::int64_t estreita(i128 valor) {
    if (valor > std::numeric_limits<std::int64_t>::max() || valor < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Decimal fora do intervalo");
    return static_cast<std::int64_t>(valor);
}

// Quotient of n / d rounded to the nearest integer; ties to even or away from zero.
i128 divideArredondando(i128 n, i128 d, bool paraPar) {
    if (d == 0) throw std::domain_error("Divisão por zero");
    // With d positive, n alone gives the sign of the quotient, and d can be compared with the
    // doubled remainder.
    if (d < 0) n = -n, d = -d;
    i128 q = n / d;
    i128 r = n % d;
    if (r == 0) return q;
    // Division truncates toward zero, so q moves one step outward past the half. 25 / 10 leaves q
    // 2 and dobro 10, a tie: it stays 2 with paraPar, as 2 is even, and becomes 3 without.
    i128 dobro = (r < 0 ? -r : r) * 2;
    // Taken from n because q may be 0: -7 / 10 truncates to 0 and has to become -1.
    int sinal = n < 0 ? -1 : 1;
    if (dobro > d || (dobro == d && (!paraPar || (q % 2) != 0))) q += sinal;
    return q;
}

constexpr std::int64_t potencia10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Decimal arredonda(std::int64_t bruto, int casas, bool paraPar) {
    if (casas < 0 || casas > Decimal::kCasas) throw std::invalid_argument("casas decimais fora de 0..4");
    // For 1.2345 (raw 12345) and 2 places the step is 100: the quotient rounds to 123 and gives
    // raw 12300.
    const std::int64_t passo = potencia10(Decimal::kCasas - casas);
    return Decimal::fromRaw(estreita(divideArredondando(bruto, passo, paraPar) * passo));
}

} // namespace

Decimal Decimal::fromRaw(std::int64_t decimosDeMilesimo) {
    Decimal d;
    d.bruto_ = decimosDeMilesimo;
    return d;
}

Decimal Decimal::fromInteger(std::int64_t inteiro) {
    return fromRaw(estreita(i128(inteiro) * kEscala));
}

Decimal Decimal::fromDouble(double valor) {
    const double escalado = std::nearbyint(valor * kEscala); // default rounding mode: ties to even
    // The limit lies just under the int64 maximum, about 9.223e18, so the cast below cannot
    // overflow.
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 9.2e18)
        throw std::overflow_error("Decimal fora do intervalo");
    return fromRaw(static_cast<std::int64_t>(escalado));
}

std::optional<Decimal> Decimal::parse(QStringView texto, QChar separadorDecimal, QChar separadorMilhar) {
    texto = texto.trimmed();
    bool negativo = false;
    if (!texto.isEmpty() && (texto[0] == u'-' || texto[0] == u'+')) {
        negativo = texto[0] == u'-';
        texto = texto.mid(1);
    }
    i128 inteiro = 0, fracao = 0, escalaFracao = 1;
    bool depoisDaVirgula = false, algumDigito = false;
    for (QChar c : texto) {
        if (c.isDigit()) {
            algumDigito = true;
            if (depoisDaVirgula) {
                // Digits past the eighteenth are still checked but no longer counted, which keeps
                // the product with kEscala within 128 bits.
                if (escalaFracao < i128(1000000000000000000))
                    fracao = fracao * 10 + c.digitValue(), escalaFracao *= 10;
            } else {
                inteiro = inteiro * 10 + c.digitValue();
                // Tested at each digit, so that a text of any length cannot overflow the
                // accumulator.
                if (inteiro > i128(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
            }
        } else if (c == separadorDecimal && !depoisDaVirgula) {
            depoisDaVirgula = true;
        } else if (!separadorMilhar.isNull() && c == separadorMilhar && !depoisDaVirgula) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!algumDigito) return std::nullopt;
    // "1,23455" has fracao 23455 over 100000, which is 2345.5 ten-thousandths: the tie goes to
    // 2346 and the total is 12346. A fraction such as ,99999 rounds to 10000 and so carries into
    // the integer part.
    i128 total = inteiro * kEscala + divideArredondando(fracao * kEscala, escalaFracao, true);
    if (negativo) total = -total;
    try {
        return fromRaw(estreita(total));
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

double Decimal::toDouble() const {
    return static_cast<double>(bruto_) / kEscala;
}

std::int64_t Decimal::toInteger() const {
    return roundHalfEven(0).bruto_ / kEscala;
}

Decimal Decimal::roundHalfEven(int casas) const {
    return arredonda(bruto_, casas, true);
}

Decimal Decimal::roundHalfUp(int casas) const {
    return arredonda(bruto_, casas, false);
}

QString Decimal::format(int casas, QChar separadorDecimal, QChar separadorMilhar) const {
    const Decimal r = roundHalfUp(casas);
    // Widened before negating, since the int64 minimum has no positive counterpart.
    const i128 abs = r.bruto_ < 0 ? -i128(r.bruto_) : i128(r.bruto_);
    const auto inteiro = static_cast<unsigned long long>(abs / kEscala);
    const auto fracao = static_cast<unsigned long long>(abs % kEscala);
    QString digitos = QString::number(inteiro);
    if (!separadorMilhar.isNull())
        for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
            digitos.insert(i, separadorMilhar);
    // The sign comes from the rounded value: -0.004 with 2 places prints 0,00 without a minus.
    QString texto = r.bruto_ < 0 ? QStringLiteral("-") + digitos : digitos;
    if (casas > 0)
        texto += separadorDecimal + QStringLiteral("%1").arg(fracao, kCasas, 10, QChar(u'0')).left(casas);
    return texto;
}

Decimal Decimal::operator-() const {
    return fromRaw(estreita(-i128(bruto_)));
}
Decimal Decimal::operator+(Decimal outro) const {
    return fromRaw(estreita(i128(bruto_) + outro.bruto_));
}
Decimal Decimal::operator-(Decimal outro) const {
    return fromRaw(estreita(i128(bruto_) - outro.bruto_));
}

Decimal Decimal::operator*(Decimal outro) const {
    // The raw product carries the scale twice, and the division removes one: 1.5 * 2.25 is 15000 *
    // 22500 / 10000 = 33750, or 3.375.
    return fromRaw(estreita(divideArredondando(i128(bruto_) * outro.bruto_, kEscala, true)));
}

Decimal Decimal::operator/(Decimal outro) const {
    // Scaling the numerator first keeps four places: 1 / 3 gives 3333.
    return fromRaw(estreita(divideArredondando(i128(bruto_) * kEscala, outro.bruto_, true)));
}

Decimal ValorDecimal(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>();
    bool ok = false;
    const double d = valor.toDouble(&ok);
    return ok ? Decimal::fromDouble(d) : Decimal();
}

} // namespace zov
