#pragma once

#include <QString>

namespace zov::core {

// Users' passwords as kept in the field Senha of PW~Usuarios: never the password itself nor a
// reversible form of it, but PBKDF2-HMAC-SHA256 with a random salt of its own, written as
// "pbkdf2-sha256$<iterations>$<salt in base64>$<derived key in base64>" (about 90 characters).
class SenhaProtegida {
public:
    // Work factor of new passwords: a guess costs an attacker this many HMAC rounds.
    static constexpr int kIteracoes = 600000;
    static constexpr int kBytesSal = 16;
    static constexpr int kBytesChave = 32;

    // The kept form of `senha` (taken as UTF-8) with a fresh salt from the system's secure random
    // source. Never fails; `iteracoes` below 1 counts as 1.
    static QString Gera(const QString& senha, int iteracoes = kIteracoes);

    // True exactly when `guardada` is a kept form (as Gera writes it, whatever its iteration count)
    // of `senha`. A malformed or foreign text gives false. Compares in constant time.
    static bool Confere(const QString& senha, const QString& guardada);

    // True when `guardada` has the shape Gera writes (it may still be damaged).
    static bool EhProtegida(const QString& guardada);
};

} // namespace zov::core
