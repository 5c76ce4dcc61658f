#pragma once

// A report window's box, button or label reached as the user knows it: by its object name
// ("txtCp(5)", "bottxtCampo4", "labFdo4"), whichever criterion of the window made it.
#include <QString>
#include <QWidget>

#include <stdexcept>

namespace zov::teclas {

// The child of janela of type T named nome, never null: a window without it fails the test (the
// exception reaches the test's runner).
template <class T>
T* CampoDaJanela(const QWidget& janela, const QString& nome) {
    T* campo = janela.findChild<T*>(nome);
    if (!campo)
        throw std::runtime_error(janela.objectName().toStdString() + " has no " + nome.toStdString());
    return campo;
}

} // namespace zov::teclas
