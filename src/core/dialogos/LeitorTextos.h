#pragma once

#include <QString>

#include <functional>

namespace zov::core {

// Where the windows of this library take their resource texts from. The program installs its
// resource-file reader at start-up; tests install a table of their own. Until something is
// installed every text is empty.
using LeitorTexto = std::function<QString(int numero)>;

// Installs leitor for the whole process and returns the one it replaces. An empty function
// restores the default (every text empty).
LeitorTexto DefineLeitorTextos(LeitorTexto leitor);

// The resource text numero from the installed reader; empty when there is none.
QString TextoRecurso(int numero);
// The same, or padrao when the text is empty or numero names none (0 or less).
QString TextoRecursoOu(int numero, const QString& padrao);

} // namespace zov::core
