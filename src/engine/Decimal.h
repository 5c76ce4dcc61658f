#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace zov {

// Exact fixed-point number with 4 decimal places, the precision of the engine's currency type:
// an int64 count of ten-thousandths. Products and quotients are computed on 128 bits and rounded
// half to even to 4 places, as the engine's currency arithmetic does.
// Every operation that leaves the int64 range throws std::overflow_error; division by zero
// throws std::domain_error.
class Decimal {
public:
    static constexpr int kCasas = 4;
    static constexpr std::int64_t kEscala = 10000;

    constexpr Decimal() = default;
    constexpr Decimal(int inteiro) : bruto_(std::int64_t{inteiro} * kEscala) {}

    static Decimal fromRaw(std::int64_t decimosDeMilesimo);
    static Decimal fromInteger(std::int64_t inteiro);
    // Rounded half to even to 4 places; NaN and values out of range throw std::overflow_error.
    static Decimal fromDouble(double valor);
    // Parses an optional sign, digits with optional thousands separators and one decimal separator.
    // More than 4 decimals are rounded half to even. Empty or malformed text gives nullopt.
    static std::optional<Decimal> parse(QStringView texto, QChar separadorDecimal = u',',
                                        QChar separadorMilhar = u'.');

    std::int64_t raw() const { return bruto_; }
    double toDouble() const;
    // Integer part after rounding half to even, like the engine's conversion to a whole number.
    std::int64_t toInteger() const;

    // Rounds to `casas` places (0 to 4): ties to the even neighbour / ties away from zero.
    Decimal roundHalfEven(int casas) const;
    Decimal roundHalfUp(int casas) const;

    // Text with exactly `casas` places (rounded half away from zero, as the screens' formats do),
    // the given decimal separator and, when not null, the thousands separator.
    QString format(int casas, QChar separadorDecimal = u',', QChar separadorMilhar = QChar()) const;

    Decimal operator-() const;
    Decimal operator+(Decimal outro) const;
    Decimal operator-(Decimal outro) const;
    Decimal operator*(Decimal outro) const;
    Decimal operator/(Decimal outro) const;
    Decimal& operator+=(Decimal outro) { return *this = *this + outro; }
    Decimal& operator-=(Decimal outro) { return *this = *this - outro; }
    Decimal& operator*=(Decimal outro) { return *this = *this * outro; }
    Decimal& operator/=(Decimal outro) { return *this = *this / outro; }

    friend constexpr bool operator==(Decimal a, Decimal b) = default;
    friend constexpr std::strong_ordering operator<=>(Decimal a, Decimal b) { return a.bruto_ <=> b.bruto_; }

private:
    std::int64_t bruto_ = 0;
};

// A stored money or quantity value as a decimal: currency comes back as Decimal, a double is
// rounded half to even to 4 places (fromDouble); Null, or anything not a number, gives 0.
Decimal ValorDecimal(const QVariant& valor);

} // namespace zov

Q_DECLARE_METATYPE(zov::Decimal)
