#pragma once

#include <QString>

namespace zov::shell {

// The status-line texts of a key or a paste that a box or a grid cell refuses (shown with a beep
// through platform::LinhaEstado), one wording for the boxes and the cells alike.

// Typed into a record that the edit lock keeps from being changed.
inline QString TextoRegistroTravado() {
    return QStringLiteral("Registro travado: tecle F2 ou Alterar para editar");
}
// The edit lock open: what is typed is kept.
inline QString TextoEdicaoLiberada() {
    return QStringLiteral("Edição liberada: o registro pode ser alterado");
}
// A text longer than the box or the field holds.
inline QString TextoNaoCabe(const QString& campo, int tamanho) {
    const QString inicio = campo.isEmpty() ? QStringLiteral("O campo") : campo;
    return QStringLiteral("%1 aceita no máximo %2 caracteres: o texto não foi aceito").arg(inicio).arg(tamanho);
}
// A key or a number the box's mask does not take.
inline QString TextoForaDaMascara(const QString& campo, const QString& mascara) {
    const QString inicio = campo.isEmpty() ? QStringLiteral("O campo") : campo;
    return QStringLiteral("%1 aceita só o formato %2: o valor não foi aceito").arg(inicio, mascara);
}

} // namespace zov::shell
