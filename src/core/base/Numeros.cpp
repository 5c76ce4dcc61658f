/*
 * Turns typed text into numbers and computes and checks modulus-11 digits. ValorNumerico rewrites
 * the text to a "." decimal point, following the global gSepDecimal, and NumeroInicial then has a
 * LeitorNumero scan it from left to right. Both document checks strip punctuation with
 * LimpaDocumento and get their digits from DigitoDoResto, the CPF one by way of DigitoModulo11 and
 * the CNPJ one with its own weights.
 */
#include "core/base/Numeros.h"

#include "core/base/Separadores.h"

namespace zov::core {

namespace {

// Drops the punctuation of a formatted document number and its trailing blanks.
QString LimpaDocumento(const QString& texto) {
    QString limpo = texto;
    limpo.removeIf([](QChar c) { return QStringLiteral("./-,:").contains(c); });
    qsizetype fim = limpo.size();
    // Only trailing blanks go: a leading or inner one stays, counts as 0 and still takes up a
    // weight.
    while (fim > 0 && limpo.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return limpo.left(fim);
}

int ValorDoDigito(QChar c) {
    return c.isDigit() ? c.digitValue() : 0;
}

// A sum of 16 leaves 5 and gives "6"; a remainder of 1 would give 10, which is not one digit, so
// it becomes 0.
QString DigitoDoResto(int soma) {
    const int resto = soma % 11;
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

// pos_ only moves forward, so after a successful Aceita the accepted character is at pos_ - 1.
class LeitorNumero {
public:
    explicit LeitorNumero(const QString& texto) {
        for (QChar c : texto)
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
                c != QLatin1Char('\r'))
                texto_ += c;
    }

    double Le() {
        QString numero;
        if (Aceita(QStringLiteral("+-"))) numero += texto_.at(pos_ - 1);
        const qsizetype inicioDigitos = numero.size();
        numero += Digitos();
        if (Aceita(QStringLiteral("."))) numero += QLatin1Char('.') + Digitos();
        // A lone sign, a lone "." or both together hold no digit and count as 0.
        if (numero.size() == inicioDigitos || numero.mid(inicioDigitos) == QLatin1String(".")) return 0.0;
        if (Aceita(QStringLiteral("EeDd"))) {
            QString expoente;
            if (Aceita(QStringLiteral("+-"))) expoente += texto_.at(pos_ - 1);
            const QString digitos = Digitos();
            if (!digitos.isEmpty()) numero += QLatin1Char('e') + expoente + digitos;
        }
        return numero.toDouble();
    }

private:
    bool Aceita(const QString& conjunto) {
        if (pos_ < texto_.size() && conjunto.contains(texto_.at(pos_))) {
            ++pos_;
            return true;
        }
        return false;
    }

    QString Digitos() {
        const qsizetype inicio = pos_;
        while (pos_ < texto_.size() && texto_.at(pos_) >= QLatin1Char('0') &&
               texto_.at(pos_) <= QLatin1Char('9'))
            ++pos_;
        return texto_.mid(inicio, pos_ - inicio);
    }

    QString texto_;
    qsizetype pos_ = 0;
};

} // namespace

double NumeroInicial(const QString& texto) {
    return LeitorNumero(texto).Le();
}

double ValorNumerico(const QString& texto) {
    QString normal = texto;
    if (gSepDecimal == QLatin1String(",")) {
        // The points must go first; after the replacement the decimal point would be removed with
        // them.
        normal.remove(QLatin1Char('.'));
        normal.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        normal.remove(QLatin1Char(','));
    }
    return NumeroInicial(normal);
}

double ValorOuZero(const QString& texto) {
    return texto.isEmpty() ? 0.0 : ValorNumerico(texto);
}

float MaiorValor(const QList<double>& valores) {
    float maior = 0.0f;
    for (double valor : valores)
        if (valor > maior) maior = static_cast<float>(valor);
    return maior;
}

QString DigitoModulo11(const QString& texto) {
    const QString limpo = LimpaDocumento(texto);
    if (limpo.isEmpty()) return {};
    int soma = 0;
    int peso = 2;
    // The weight keeps growing past 9 instead of starting again at 2. For "123" the sum is 3*2 +
    // 2*3 + 1*4 = 16.
    for (qsizetype i = limpo.size() - 1; i >= 0; --i, ++peso)
        soma += ValorDoDigito(limpo.at(i)) * peso;
    return DigitoDoResto(soma);
}

bool ValidaCpf(const QString& texto) {
    const QString limpo = LimpaDocumento(texto);
    if (limpo.isEmpty()) return true;
    if (limpo.size() < 3) return false;
    const QString corpo = limpo.left(limpo.size() - 2);
    const QString d1 = DigitoModulo11(corpo);
    // The second digit also covers the first, which takes weight 2 and moves the others up by one.
    const QString d2 = DigitoModulo11(corpo + d1);
    return limpo.right(2) == d1 + d2;
}

bool ValidaCnpj(const QString& texto) {
    const QString limpo = LimpaDocumento(texto);
    if (limpo.isEmpty()) return true;
    if (limpo.size() != 14) return false;
    // One table serves both digits: the first skips the leading 6 and uses 5 to 2 over twelve
    // digits, the second uses all thirteen, with d1 under the last 2.
    static constexpr int kPesos[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma1 = 0;
    for (int i = 0; i < 12; ++i)
        soma1 += ValorDoDigito(limpo.at(i)) * kPesos[i + 1];
    const int d1 = DigitoDoResto(soma1).toInt();
    int soma2 = 0;
    for (int i = 0; i < 12; ++i)
        soma2 += ValorDoDigito(limpo.at(i)) * kPesos[i];
    soma2 += d1 * kPesos[12];
    const int d2 = DigitoDoResto(soma2).toInt();
    return ValorDoDigito(limpo.at(12)) == d1 && ValorDoDigito(limpo.at(13)) == d2;
}

} // namespace zov::core
