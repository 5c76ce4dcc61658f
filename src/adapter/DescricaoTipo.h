#pragma once

#include <QString>

namespace zov::engine {
class Field;
}

namespace zov::adapter {

// A field's type in the schema text's words, as the mapping dialog shows it: "TEXTO 40",
// "CONTADOR", "DINHEIRO", "DATA"...
QString DescreveTipo(const engine::Field& campo);

} // namespace zov::adapter
