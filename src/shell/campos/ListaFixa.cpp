/*
 * Keeps the items of a "|" list and finds them by field text, typed beginning or number. Preenche
 * loads Itens and clears the selection; Procura and Pesquisa only return positions, leaving
 * Selecionado to the caller. ItemDoTexto is static and reads the list text it is given, not Itens.
 */
#include "shell/campos/ListaFixa.h"

#include "shell/campos/FormatoCampo.h"

namespace zov::shell {

void ListaFixa::Preenche(const QString& listFields) {
    Itens.clear();
    Selecionado = -1;
    // split would turn an empty text into one empty item; this leaves the list with none.
    if (listFields.isEmpty()) return;
    for (const QString& item : listFields.split(QLatin1Char('|')))
        Itens << item.trimmed();
}

int ListaFixa::Procura(const QString& textoCampo) const {
    const QString procurado = QString(textoCampo).replace(gEspacos, QStringLiteral("\t"));
    return static_cast<int>(Itens.lastIndexOf(procurado));
}

int ListaFixa::Pesquisa(const QString& texto) const {
    if (texto.isEmpty()) return -1;
    // A longer search starts at the selected item itself, so typing another letter keeps it while
    // it still matches. The search does not wrap round to earlier items.
    const int inicio = texto.size() == 1 || Selecionado < 0 ? 0 : Selecionado;
    const QString procurado = texto.toUpper();
    for (int i = inicio; i < Itens.size(); ++i)
        if (QString(Itens.at(i)).replace(QLatin1Char('\t'), QLatin1Char(' ')).toUpper().startsWith(procurado))
            return i;
    return -1;
}

QString ListaFixa::TextoDoItem(int posicao) const {
    if (posicao < 0 || posicao >= Itens.size()) return {};
    return QString(Itens.at(posicao)).replace(QLatin1Char('\t'), gEspacos);
}

namespace {

// The number of a text made of digits alone ("001" is 1); -1 for any other text.
long long NumeroDosDigitos(const QString& texto) {
    // Eighteen digits always fit in a long long; nineteen might not.
    if (texto.isEmpty() || texto.size() > 18) return -1;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return -1;
    return texto.toLongLong();
}

} // namespace

QString ListaFixa::ItemDoTexto(const QString& listFields, const QString& texto) {
    const QString procurado = texto.trimmed();
    if (procurado.isEmpty()) return {};
    // A number is read as a number: "001" and "01" name the item "1 - COMBUSTÍVEL", as "1" does.
    const long long numero = NumeroDosDigitos(procurado);
    for (const QString& item : listFields.split(QLatin1Char('|'))) {
        // An item without " - " gives its whole text here.
        const QString numeroDoItem = item.section(QStringLiteral(" - "), 0, 0);
        // The numero >= 0 test is essential: two texts without a number both give -1 and would
        // match each other. "002" gives 2 and so finds "2 - LUBRIFICANTE".
        if (item.compare(procurado, Qt::CaseInsensitive) == 0 || numeroDoItem == procurado ||
            (numero >= 0 && NumeroDosDigitos(numeroDoItem) == numero))
            return item;
    }
    return {};
}

} // namespace zov::shell
