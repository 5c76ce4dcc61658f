#include "shell/campos/ListaFixa.h"

#include "shell/campos/FormatoCampo.h"

namespace zov::shell {

void ListaFixa::Preenche(const QString& listFields) {
    Itens.clear();
    Selecionado = -1;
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

QString ListaFixa::ItemDoTexto(const QString& listFields, const QString& texto) {
    const QString procurado = texto.trimmed();
    if (procurado.isEmpty()) return {};
    for (const QString& item : listFields.split(QLatin1Char('|'))) {
        if (item.compare(procurado, Qt::CaseInsensitive) == 0 || item.section(QStringLiteral(" - "), 0, 0) == procurado)
            return item;
    }
    return {};
}

} // namespace zov::shell
