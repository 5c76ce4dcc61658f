#include "core/ui/FiguraRecurso.h"

#include "core/base/Recursos.h"

#include <QFile>
#include <QHash>

namespace zov::core {

namespace {

// The pictures read from the resource file `arquivo`, by number (a null one: none there).
struct FigurasLidas {
    QString arquivo;
    QHash<int, QPixmap> figuras;
};

QPixmap LeFigura(int numero) {
    const QString caminho = ExtraiImagem(numero);
    if (caminho.isEmpty()) return {};
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    QPixmap figura;
    figura.loadFromData(arquivo.readAll());
    return figura;
}

} // namespace

QPixmap FiguraRecurso(int numero) {
    if (!RecursosDoPrograma().Aberto()) return {};
    static FigurasLidas lidas; // the pictures are the interface thread's alone
    const QString arquivo = RecursosDoPrograma().ArquivoAberto();
    if (lidas.arquivo != arquivo) lidas = {arquivo, {}};
    if (const auto lida = lidas.figuras.constFind(numero); lida != lidas.figuras.cend()) return *lida;
    const QPixmap figura = LeFigura(numero);
    // A picture that could not be read now (the temporary file in use) is tried again next time.
    if (!figura.isNull()) lidas.figuras.insert(numero, figura);
    return figura;
}

} // namespace zov::core
