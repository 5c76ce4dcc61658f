#pragma once

#include <QImage>
#include <QString>

namespace zov::core::teste {

// Saves a window's picture under the build folder's tests/capturas, to be looked at; answers the
// file's path, empty when it could not be written.
QString SalvaCaptura(const QImage& imagem, const QString& nome);

} // namespace zov::core::teste
