#pragma once

// Reference files: the output of a fixed run kept in the tree (a report's page text, its placed
// items, the pages' digests), compared with what the build under test makes. After an intended
// change, a run with ZOV_GRAVA_REFERENCIA set writes the files anew from the build under test and
// fails, naming each file written: a rewritten reference proves nothing, so such a run never
// passes, in CI or by hand. The change is then read with `git diff` and the tests run again
// without the variable. Each reference test also checks a few lines written by hand, so that a
// change says what changed.

#include <QByteArray>
#include <QString>

namespace zov::teste {

// Whether this run is asked to write the reference files anew (ZOV_GRAVA_REFERENCIA set).
bool GravaReferencia();

// Writes conteudo as the reference file and fails the test, naming the file.
void RegravaReferencia(const QString& arquivo, const QByteArray& conteudo);

// Compares texto with the reference file line by line, reporting the first lines that differ
// with their numbers; with GravaReferencia(), writes the file instead (and fails).
void ConfereReferencia(const QString& arquivo, const QString& texto);

} // namespace zov::teste
