#pragma once

#include "output/SelecaoImpressora.h"

#include <QString>

namespace zov::output::teste {

// A station with a printer for the length of a test: the program's printer is named, and the
// station has none again when the test ends.
class ImpressoraDeTeste {
public:
    explicit ImpressoraDeTeste(const QString& nome = QStringLiteral("Matricial")) { DefineImpressoraDoPrograma(nome); }
    ~ImpressoraDeTeste() { DefineImpressoraDoPrograma(QString()); }
    ImpressoraDeTeste(const ImpressoraDeTeste&) = delete;
    ImpressoraDeTeste& operator=(const ImpressoraDeTeste&) = delete;
};

} // namespace zov::output::teste
