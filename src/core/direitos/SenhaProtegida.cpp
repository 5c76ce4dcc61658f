/*
 * Hashes passwords for keeping and checks a typed password against a kept text. Gera makes new
 * Argon2id texts at the cost Custo gives, while Confere picks the check by the text's prefix and
 * also takes the earlier PBKDF2 form. Both turn the password into UTF-8, which must stay the same
 * on both sides or kept hashes stop matching. PrecisaRefazer compares the cost stated in the text
 * with the current one, and is meant to be asked after Confere succeeded, while the clear password
 * is still at hand to hash again.
 */
#include "core/direitos/SenhaProtegida.h"

#include "core/direitos/Costuras.h"

#include <argon2.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string>

namespace zov::core {

namespace {

const QString kPrefixoPbkdf2 = QStringLiteral("pbkdf2-sha256");
const QString kPrefixoArgon2 = QStringLiteral("$argon2id$");
constexpr int kMaximoIteracoes = 100000000; // refuses absurd counts from a damaged field
// Refuses a damaged Argon2id field that would ask for more than 4 GiB, more than 64 passes or
// lanes before any memory is taken.
constexpr std::uint32_t kMaximoMemoriaKiB = 4u * 1024 * 1024;
constexpr std::uint32_t kMaximoPassadas = 64;
constexpr std::uint32_t kMaximoLinhas = 64;

// The cost a "$argon2id$v=19$m=..,t=..,p=..$" header states; nothing for another text.
std::optional<CustoSenha> CustoDe(const QString& guardada) {
    static const QRegularExpression forma(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=(\\d{1,10})\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$"));
    const QRegularExpressionMatch m = forma.match(guardada);
    if (!m.hasMatch()) return std::nullopt;
    const CustoSenha custo{std::uint32_t(m.captured(1).toULongLong()), std::uint32_t(m.captured(2).toULongLong()),
                           std::uint32_t(m.captured(3).toULongLong())};
    // The limits themselves are still accepted; a header with m=19456,t=2,p=2 comes out as {19456,
    // 2, 2}.
    if (custo.memoriaKiB > kMaximoMemoriaKiB || custo.passadas > kMaximoPassadas || custo.linhas > kMaximoLinhas)
        return std::nullopt;
    return custo;
}

// Exactly three "$" guarantee the four parts that ConferePbkdf2 indexes without checking.
bool EhPbkdf2(const QString& guardada) {
    return guardada.startsWith(kPrefixoPbkdf2 + u'$') && guardada.count(u'$') == 3;
}

bool ConfereArgon2(const QByteArray& senha, const QString& guardada) {
    if (!CustoDe(guardada)) return false;
    const std::string codificada = guardada.toStdString();
    // The library takes cost and salt from the text itself; a mismatch and an error both count as
    // a wrong password.
    return argon2id_verify(codificada.c_str(), senha.constData(), size_t(senha.size())) == ARGON2_OK;
}

bool ConferePbkdf2(const QByteArray& senha, const QString& guardada) {
    const QStringList partes = guardada.split(u'$');
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    if (!ok || iteracoes < 1 || iteracoes > kMaximoIteracoes) return false;
    // Strict decoding: a stray character fails the check instead of being skipped and yielding
    // another salt or key.
    const auto sal = QByteArray::fromBase64Encoding(partes[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto chave = QByteArray::fromBase64Encoding(partes[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty key would leave CRYPTO_memcmp nothing to compare, which counts as equal.
    if (!sal || !chave || sal.decoded.isEmpty() || chave.decoded.isEmpty()) return false;
    // Derives as many bytes as the kept key has, so the comparison covers the whole key.
    QByteArray derivada(chave.decoded.size(), Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()),
                          reinterpret_cast<const unsigned char*>(sal.decoded.constData()), int(sal.decoded.size()),
                          iteracoes, EVP_sha256(), int(derivada.size()),
                          reinterpret_cast<unsigned char*>(derivada.data())) != 1)
        return false;
    return CRYPTO_memcmp(derivada.constData(), chave.decoded.constData(), size_t(derivada.size())) == 0;
}

} // namespace

CustoSenha SenhaProtegida::Custo() {
    return costuras::CustoDaSenha ? costuras::CustoDaSenha() : CustoSenha::Recomendado();
}

QString SenhaProtegida::Gera(const QString& senha) {
    const CustoSenha custo = Custo();
    const QByteArray texto = senha.toUtf8();
    QByteArray sal(kBytesSal, Qt::Uninitialized);
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    // The length includes the closing zero byte, which the library writes too.
    const size_t tamanho =
        argon2_encodedlen(custo.passadas, custo.memoriaKiB, custo.linhas, kBytesSal, kBytesChave, Argon2_id);
    std::string codificada(tamanho, '\0');
    // The library takes passes before memory, the reverse of CustoSenha's order; as all are
    // integers, a swap would compile unnoticed.
    const int resultado = argon2id_hash_encoded(custo.passadas, custo.memoriaKiB, custo.linhas, texto.constData(),
                                                size_t(texto.size()), sal.constData(), size_t(sal.size()),
                                                kBytesChave, codificada.data(), codificada.size());
    if (resultado != ARGON2_OK) throw std::runtime_error(argon2_error_message(resultado));
    // Going through c_str() ends the text at the zero byte, so no padding is stored.
    return QString::fromLatin1(codificada.c_str());
}

bool SenhaProtegida::EhProtegida(const QString& guardada) {
    return EhPbkdf2(guardada) || guardada.startsWith(kPrefixoArgon2);
}

bool SenhaProtegida::Confere(const QString& senha, const QString& guardada) {
    const QByteArray texto = senha.toUtf8();
    if (guardada.startsWith(kPrefixoArgon2)) return ConfereArgon2(texto, guardada);
    if (EhPbkdf2(guardada)) return ConferePbkdf2(texto, guardada);
    // A text of neither form is refused here, including the older scrambled password, which the
    // caller has to compare itself.
    return false;
}

bool SenhaProtegida::PrecisaRefazer(const QString& guardada) {
    const std::optional<CustoSenha> custo = CustoDe(guardada);
    // CustoDe knows only Argon2id, so a PBKDF2 text yields nothing and asks for rewriting. Each
    // part counts alone: against {19456, 2, 2}, a hash made with {65536, 1, 4} is rewritten for
    // its single pass.
    return !custo || !custo->Alcanca(Custo());
}

} // namespace zov::core
