#include "core/bancos/NomeOrgao.h"

#include "core/bancos/AbreBancos.h"
#include "engine/Recordset.h"

#include <algorithm>

namespace zov::core {

namespace {

// The entity's row as the session holds it (its opening gives the table a row when it has none):
// no statement, as a report's page heading asks for it on every page.
QString CampoEntidade(const QString& campo) {
    engine::Recordset* u = gTbUsuario.get();
    if (!u || u->Bof() || u->Eof()) return {};
    return u->Fields(campo).Value().toString().trimmed();
}

} // namespace

QString NomeOrgao(const QString& codigo) {
    Q_UNUSED(codigo); // every entity keeps its own official name in its row
    const QString nome = CampoEntidade(QStringLiteral("Nome"));
    if (nome.isEmpty()) return {};
    return nome + QStringLiteral(" - ") + CampoEntidade(QStringLiteral("Cgc"));
}

QString AnoDeTrabalho() {
    const QString ano = CampoEntidade(QStringLiteral("Exercicio"));
    const bool quatroDigitos = ano.size() == 4 && std::all_of(ano.begin(), ano.end(), [](QChar c) { return c.isDigit(); });
    return quatroDigitos ? ano : QString();
}

} // namespace zov::core
