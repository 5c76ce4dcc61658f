#pragma once

#include <QString>

#include <optional>

namespace zov::core {

struct UsuarioAceito {
    QString grupo; // in clear
    QString obs;   // in clear
};

// Checks a login against PW~Usuarios of gBD(0). Name and password are taken in upper case (the
// login dialog types them so). The user is found by its scrambled name and the password verified
// against the kept SenhaProtegida. A row still holding the older scrambled password or an earlier
// hash form is accepted when it matches and is rewritten in the current form at once.
// Answers the user's group and remarks, or nothing for an unknown user or a wrong password.
// Throws engine::DbError when the database cannot be read (closed, locked beyond the wait).
std::optional<UsuarioAceito> VerificaLogin(const QString& usuario, const QString& senha);

} // namespace zov::core
