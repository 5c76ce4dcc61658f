#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zov::teste {

// A folder of files costly to make (a generated municipality, the schema's empty databases), made
// once for every test process of a build: each test case runs in a process of its own, and would
// otherwise make it again. It is kept under the build tree's tests folder as "<nome>-<digest of
// chave>", made by the first process that needs it under a file lock (the others wait for it),
// filled in a folder of its own and renamed whole, so that a process sees it complete or not at
// all.
//
// The key holds everything the files are made from besides the code: the options, the schema
// texts. The code is in it already: the digest of the test support's sources (the recipes, as
// this program was built from them) and the size and time of every library the test support
// links (the generator and the schema's builder among them) and of its own, so a changed recipe or
// a rebuilt library makes the files anew.
//
// The kept files are only read: copy them, never open them for writing. Their modes say so, but
// root (CI) writes through any mode, so the folder also holds what it had when made (names, sizes,
// digests): a folder found changed at a use fails that test, naming what changed, and is made
// anew; and each process checks the folders it used when it ends, so the test that wrote into one
// fails itself.
//
// faz fills the empty folder it is given; false (a failure already reported) leaves nothing kept.
// Returns the folder, or empty when faz failed or the lock could not be had within the guard.
QString FeitoUmaVez(const QString& nome, const QByteArray& chave,
                    const std::function<bool(const QString& pasta)>& faz);

// FeitoUmaVez under another root (the tests of this helper); its folders are not checked at the
// process's end.
QString FeitoUmaVezEm(const QString& raiz, const QString& nome, const QByteArray& chave,
                      const std::function<bool(const QString& pasta)>& faz);

// What changed in a kept folder since it was made ("VEICULO.MDB mudou", "VEICULO.MDB-journal a
// mais", ...), empty when nothing did.
QString MudancaNoFeito(const QString& pasta);

// The digest of a file's bytes, for a key (empty when it cannot be read).
QByteArray ResumoDoArquivo(const QString& caminho);

} // namespace zov::teste
