#include "core/direitos/Login.h"

#include "core/direitos/SenhaProtegida.h"
#include "core/direitos/TabelasDireitos.h"
#include "engine/DbError.h"

namespace zov::core {

using namespace direitos;

namespace {

// A row holding a scrambled password, an earlier PBKDF2 hash or an Argon2id hash weaker than
// today's work factor is rewritten in the current form the first time its user logs in. A
// failure leaves it for the next login.
void ProtegeSenhaAntiga(engine::Recordset& usuarios, const QString& senha) {
    try {
        usuarios.Edit();
        usuarios.Fields(QStringLiteral("Senha")).setValue(SenhaProtegida::Gera(senha));
        usuarios.Update();
    } catch (const engine::DbError&) {
        if (usuarios.EditMode() != 0) usuarios.CancelUpdate();
    }
}

bool SenhaConfere(engine::Recordset& usuarios, const QString& senha) {
    const QString guardada = usuarios.Fields(QStringLiteral("Senha")).Value().toString();
    const bool confere = SenhaProtegida::EhProtegida(guardada)
                             ? SenhaProtegida::Confere(senha, guardada)
                             : !guardada.isEmpty() && guardada == Cifra(senha);
    if (confere && SenhaProtegida::PrecisaRefazer(guardada)) ProtegeSenhaAntiga(usuarios, senha);
    return confere;
}

} // namespace

std::optional<UsuarioAceito> VerificaLogin(const QString& usuario, const QString& senha) {
    const QString nome = Cifra(usuario.toUpper());
    const QString senhaDigitada = senha.toUpper();
    auto usuarios = AbreTabela(kUsuarios, kIndiceUsuarios);
    usuarios->Seek(QStringLiteral("="), {nome});
    if (usuarios->NoMatch()) return std::nullopt;
    // The index compares names ignoring case; the scrambled name must match exactly.
    for (; !usuarios->Eof(); usuarios->MoveNext()) {
        const QString achado = usuarios->Fields(QStringLiteral("Nome")).Value().toString();
        if (achado.compare(nome, Qt::CaseInsensitive) != 0) break;
        if (achado != nome) continue;
        const UsuarioAceito dados{Cifra(usuarios->Fields(QStringLiteral("Grupo")).Value().toString()),
                                  Cifra(usuarios->Fields(QStringLiteral("Obs")).Value().toString())};
        if (SenhaConfere(*usuarios, senhaDigitada)) return dados;
    }
    return std::nullopt;
}

} // namespace zov::core
