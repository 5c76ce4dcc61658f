/*
 * Writes test images to disk, creating their folder on demand.
 */
#include "apoio/Capturas.h"

#include <QDir>

namespace zov::core::teste {

QString SalvaCaptura(const QImage& imagem, const QString& nome) {
    const QDir pasta(QStringLiteral(ZOV_TEST_BIN_DIR "/capturas"));
    if (!pasta.mkpath(QStringLiteral("."))) return {};
    const QString caminho = pasta.filePath(nome);
    // QImage takes the format from the extension of nome, so it needs one.
    return imagem.save(caminho) ? caminho : QString();
}

} // namespace zov::core::teste
