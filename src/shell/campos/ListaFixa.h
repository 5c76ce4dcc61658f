#pragma once

#include <QString>
#include <QStringList>

namespace zov::shell {

// The items of a fixed look-up list (ListFields "a|b|c") and the item selected.
class ListaFixa {
public:
    // Items of listFields between the "|" separators, each trimmed; none selected.
    void Preenche(const QString& listFields);

    QStringList Itens;
    int Selecionado = -1;

    // Position of the item equal to the field's text (gEspacos read as a tab); the last when several
    // are equal; -1 when none.
    int Procura(const QString& textoCampo) const;
    // First item at or after the selected one (after the first item when texto has one character)
    // whose beginning, tabs read as blanks and ignoring case, equals texto; -1 when none.
    int Pesquisa(const QString& texto) const;
    // The item as the field shows it: every tab as gEspacos.
    QString TextoDoItem(int posicao) const;
    // Rebuilds ListFields from the items.
    QString ListFields() const { return Itens.join(QLatin1Char('|')); }

    // The item of listFields the user meant by texto: the item itself (case ignored) or its leading
    // number ("2" for "2 - LUBRIFICANTE", also with leading zeros: "002"); empty when the list has
    // none such.
    static QString ItemDoTexto(const QString& listFields, const QString& texto);
};

} // namespace zov::shell
