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
// The box or column a text names: its caption without a closing colon ("Contratação:"), or
// "O campo" when it has none.
inline QString NomeNaRecusa(const QString& campo) {
    QString nome = campo.trimmed();
    while (nome.endsWith(u':')) nome = nome.chopped(1).trimmed();
    return nome.isEmpty() ? QStringLiteral("O campo") : nome;
}
// A text longer than the box or the field holds.
inline QString TextoNaoCabe(const QString& campo, int tamanho) {
    return QStringLiteral("%1 aceita no máximo %2 caracteres: o texto não foi aceito").arg(NomeNaRecusa(campo), QString::number(tamanho));
}
// Typing that reached the end of the box: what was typed up to there is kept, the rest is not.
inline QString TextoCortado(const QString& campo, int tamanho, const QString& mantido) {
    return QStringLiteral("%1: texto cortado em %2 caracteres: \"%3\"").arg(NomeNaRecusa(campo), QString::number(tamanho), mantido);
}
// A key or a number the box's mask does not take.
inline QString TextoForaDaMascara(const QString& campo, const QString& mascara) {
    return QStringLiteral("%1 aceita só o formato %2: o valor não foi aceito").arg(NomeNaRecusa(campo), mascara);
}

} // namespace zov::shell
