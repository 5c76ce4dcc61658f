/*
 * Draws Brazilian registration numbers and plates from the caller's random stream. The generators
 * draw the free digits, append the computed check digits and add the mask where there is one.
 */
#include "municipio/Documentos.h"

#include "municipio/Aleatorio.h"

namespace zov::municipio {

namespace {

QString Digitos(Aleatorio& a, int quantos) {
    QString s;
    for (int i = 0; i < quantos; ++i) s += QChar(u'0' + a.entre(0, 9));
    return s;
}

// Modulus 11 with the weights given, from the first digit: 0 when the rest is below 2, else 11 - rest.
int DigitoModulo11(const QString& digitos, const int* pesos) {
    int soma = 0;
    for (int i = 0; i < digitos.size(); ++i) soma += digitos[i].digitValue() * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool TodosIguais(const QString& s) {
    return s.count(s[0]) == s.size();
}

} // namespace

QString GeraCpf(Aleatorio& a) {
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    QString n;
    do n = Digitos(a, 9);
    while (TodosIguais(n)); // a repeated digit is a well-known invalid CPF
    n += QChar(u'0' + DigitoModulo11(n, p1));
    // The second digit also covers the first, already appended to n, which is why p2 has one
    // weight more than p1.
    n += QChar(u'0' + DigitoModulo11(n, p2));
    return n.left(3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3) + u'-' + n.mid(9, 2);
}

QString GeraCnpj(Aleatorio& a) {
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    QString n;
    do n = Digitos(a, 8);
    while (TodosIguais(n));
    // Only the eight drawn digits are tested for repetition; this fixed part still counts in both
    // check digits.
    n += QStringLiteral("0001");
    n += QChar(u'0' + DigitoModulo11(n, p1));
    n += QChar(u'0' + DigitoModulo11(n, p2));
    return n.left(2) + u'.' + n.mid(2, 3) + u'.' + n.mid(5, 3) + u'/' + n.mid(8, 4) + u'-' + n.mid(12, 2);
}

int DigitoRenavam(const QString& dezDigitos) {
    static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i) soma += dezDigitos[i].digitValue() * pesos[i];
    // For 0012345678 the weighted sum is 156, and 1,560 leaves a rest of 9, the check digit.
    const int digito = (soma * 10) % 11;
    return digito == 10 ? 0 : digito;
}

bool ValidaRenavam(const QString& renavam) {
    // The length comes first because the check digit is read at index 10.
    if (renavam.size() != 11) return false;
    for (const QChar c : renavam)
        if (!c.isDigit()) return false;
    return renavam[10].digitValue() == DigitoRenavam(renavam.left(10));
}

QString GeraRenavam(Aleatorio& a) {
    const QString n = QStringLiteral("00") + Digitos(a, 8);
    return n + QChar(u'0' + DigitoRenavam(n));
}

QString GeraPlaca(Aleatorio& a, std::set<QString>& usadas) {
    for (;;) {
        QString placa;
        for (int i = 0; i < 3; ++i) placa += QChar(u'A' + a.entre(0, 25));
        placa += u'-' + Digitos(a, 4);
        // The insertion fails for a plate already in the set, and the loop then draws a new one.
        if (usadas.insert(placa).second) return placa;
    }
}

} // namespace zov::municipio
