#pragma once

#include <QPixmap>

namespace zov::core {

// Resource picture `numero` as a pixmap; a null pixmap when the resource file is not open or has
// no such picture. Every picture passes through the one temporary file of the resource reader, so
// it is read from its bytes: loading it by file name would let the toolkit's pixmap cache (keyed by
// name, time and size) hand back an earlier picture of the same size written within the same tick.
// A picture once read is kept for the resource file it came from (the file does not change while
// the program runs): every window that opens shows its background and buttons without unpacking
// and decoding them again.
QPixmap FiguraRecurso(int numero);

} // namespace zov::core
