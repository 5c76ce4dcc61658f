/*
 * Answers the numbering mode and the working-year check from the shared entity record, reading it
 * afresh on each call.
 */
#include "postings/base/Exercicio.h"

#include "core/bancos/AbreBancos.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"

#include <QDebug>

namespace zov::lancamentos {

namespace {

// An unloaded record or a failed read gives empty text instead of an exception, so LeModoNumeracao
// falls to Nenhuma and a year such as 2024 is refused.
QString CampoUsuario(const QString& campo) {
    if (!core::gTbUsuario) return {};
    try {
        return core::gTbUsuario->Fields(campo).Value().toString();
    } catch (const engine::DbError& e) {
        qWarning().noquote() << "ZOV.Lancamentos" << e.numero() << e.descricao();
        return {};
    }
}

} // namespace

ModoNumeracao LeModoNumeracao() {
    const QString modo = CampoUsuario(QStringLiteral("Numeracao")).trimmed().toUpper();
    if (modo.startsWith(u'A')) return ModoNumeracao::Automatica;
    if (modo.startsWith(u'M')) return ModoNumeracao::Manual;
    return ModoNumeracao::Nenhuma;
}

bool Checa_Ano(const QString& ano) {
    return CampoUsuario(QStringLiteral("Exercicio")).trimmed() == ano.trimmed();
}

} // namespace zov::lancamentos
