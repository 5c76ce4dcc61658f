#pragma once

#include <QString>

#include <cstdint>

namespace zov::core {

// Work factor of Argon2id: memory in KiB, passes over it and lanes (each lane its own thread).
struct CustoSenha {
    std::uint32_t memoriaKiB = 0;
    std::uint32_t passadas = 0;
    std::uint32_t linhas = 0;

    // 19 MiB and 2 passes (the least memory and passes OWASP recommends for Argon2id), in two lanes
    // so that two cores share the work: a login is answered in well under half a second.
    static constexpr CustoSenha Recomendado() { return {19456, 2, 2}; }
    // The cheapest Argon2id accepts: only for test suites, which hash many passwords.
    static constexpr CustoSenha DeTeste() { return {8, 1, 1}; }

    // True when every part reaches the part of `outro`.
    bool Alcanca(const CustoSenha& outro) const {
        return memoriaKiB >= outro.memoriaKiB && passadas >= outro.passadas && linhas >= outro.linhas;
    }
};

// Users' passwords as kept in the field Senha of PW~Usuarios: never the password itself nor a
// reversible form of it, but Argon2id (libargon2) with a random 16-byte salt of its own, in the
// library's encoded form "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>" (97
// characters at the recommended cost; the field holds 128).
//
// Hashes of the earlier form "pbkdf2-sha256$<iterations>$<salt b64>$<key b64>" (PBKDF2-HMAC-SHA256,
// checked through OpenSSL) are still accepted; PrecisaRefazer tells the login to rewrite them.
class SenhaProtegida {
public:
    static constexpr int kBytesSal = 16;
    static constexpr int kBytesChave = 32;

    // The work factor of new hashes: CustoSenha::Recomendado() unless a test suite lowered it
    // (costuras::CustoDaSenha).
    static CustoSenha Custo();

    // The kept form of `senha` (taken as UTF-8) with a fresh salt from the system's secure random
    // source, at Custo(). Throws std::runtime_error when the library refuses (out of memory).
    static QString Gera(const QString& senha);

    // True exactly when `guardada` is a kept form, of either kind, of `senha`. A malformed or
    // foreign text gives false. Compares in constant time.
    static bool Confere(const QString& senha, const QString& guardada);

    // True when `guardada` has the shape of a kept form of either kind (it may still be damaged).
    static bool EhProtegida(const QString& guardada);

    // True when `guardada` should be written again after a successful check: the earlier PBKDF2
    // form, or an Argon2id hash weaker than Custo() in memory, passes or lanes.
    static bool PrecisaRefazer(const QString& guardada);
};

} // namespace zov::core
