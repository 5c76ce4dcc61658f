#include "core/ui/FiguraRecurso.h"

#include "core/base/Recursos.h"

#include <QFile>

namespace zov::core {

QPixmap FiguraRecurso(int numero) {
    if (!RecursosDoPrograma().Aberto()) return {};
    const QString caminho = ExtraiImagem(numero);
    if (caminho.isEmpty()) return {};
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    QPixmap figura;
    figura.loadFromData(arquivo.readAll());
    return figura;
}

} // namespace zov::core
