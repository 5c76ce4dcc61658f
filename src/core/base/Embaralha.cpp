/*
 * Scrambles bytes by combining each with a byte of a repeating key and folding the result out of
 * the control ranges. The text version goes through Windows-1252, and CriptoNome adds the fixed
 * width around it. Every path checks the key first, because Dobra ends only with a valid one.
 */
#include "core/base/Embaralha.h"

#include "core/base/Cp1252.h"
#include "core/base/Textos.h"

namespace zov::core {

namespace {

constexpr int kLarguraNome = 25;

// With bit 7 forced on, a key byte in 0-31 or 128-159 becomes 128-159, which the fold loop can
// send back and forth for ever.
void ValidaChave(const QByteArray& chave) {
    if (chave.isEmpty()) throw ChaveInvalida("Chave de embaralhamento vazia.");
    for (const char c : chave) {
        const auto codigo = static_cast<unsigned char>(c);
        if (codigo < 32 || (codigo >= 128 && codigo <= 159)) {
            throw ChaveInvalida("Chave de embaralhamento com caractere de código " + std::to_string(codigo) +
                                " não permitido.");
        }
    }
}

// Needs k in 160-255, which ends the loop by the second pass. With k = 193, 65 gives 128, folds to
// 0 and returns 193; the same k takes 193 through 0 and 128 back to 65.
unsigned char Dobra(unsigned char codigo, unsigned char k) {
    int a = codigo;
    for (;;) {
        a ^= k;
        if (a < 31) {
            a += 128;
        } else if (a > 127 && a < 159) {
            a -= 128;
        } else {
            return static_cast<unsigned char>(a);
        }
    }
}

} // namespace

QByteArray Embaralha(const QByteArray& texto, const QByteArray& chave) {
    ValidaChave(chave);
    QByteArray resultado(texto.size(), Qt::Uninitialized);
    qsizetype i = 0;
    for (qsizetype j = 0; j < texto.size(); ++j) {
        const auto k = static_cast<unsigned char>(static_cast<unsigned char>(chave.at(i)) | 0x80);
        resultado[j] = static_cast<char>(Dobra(static_cast<unsigned char>(texto.at(j)), k));
        i = (i + 1) % chave.size();
    }
    return resultado;
}

QString Embaralha(const QString& texto, const QString& chave) {
    return Cp1252::Decodifica(Embaralha(Cp1252::Codifica(texto), Cp1252::Codifica(chave)));
}

QString CriptoNome(const QString& valor, const QString& chave) {
    // Through the code page first, so that the width counts the bytes that are scrambled.
    const QString emCp1252 = Cp1252::Decodifica(Cp1252::Codifica(valor));
    const QString alinhado = AlinhaEsquerda(emCp1252, kLarguraNome, QStringLiteral("+"));
    QString resultado = SemBrancosFinais(SemBrancosIniciais(Embaralha(alinhado, chave)));
    // Unscrambling brings the padding back as "+", removed here. A "+" cut from a scrambled value
    // is put back by the next call's padding.
    while (resultado.endsWith(u'+'))
        resultado.chop(1);
    return resultado;
}

} // namespace zov::core
