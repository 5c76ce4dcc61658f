/*
 * Expands a typed page list into page numbers, in the order typed; blank text gives an empty list.
 */
#include "output/ListaPaginas.h"

#include "core/base/Numeros.h"

#include <QStringList>

namespace zov::output {

QList<int> LeListaPaginas(const QString& texto) {
    QList<int> paginas;
    if (texto.trimmed().isEmpty())
        return paginas;
    const QStringList itens = QString(texto).replace(u';', u',').split(u',');
    for (const QString& item : itens) {
        // The search starts at the second character, so a leading minus stays a sign: "-3" is one
        // item, while "5-3" gives 5, 4, 3.
        const qsizetype traco = item.indexOf(u'-', 1);
        if (traco > 0) {
            const int a = int(core::NumeroInicial(item.left(traco)));
            const int b = int(core::NumeroInicial(item.mid(traco + 1)));
            const int passo = b >= a ? 1 : -1;
            for (int p = a;; p += passo) {
                paginas << p;
                if (p == b)
                    break;
            }
        } else {
            paginas << int(core::NumeroInicial(item));
        }
    }
    return paginas;
}

} // namespace zov::output
