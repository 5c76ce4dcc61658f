#pragma once

#include <QString>

namespace zov::engine {

// What this station does while a write of its own (BEGIN IMMEDIATE, COMMIT, a write outside a
// transaction) finds the file held by another station for longer than a moment: another station
// reading it keeps our commit out, another station writing keeps our transaction from beginning.
// The program installs one that shows a note with "Desistir"; without one a write that waits past
// the engine's busy timeout fails with 3218, as the batch tools and the tests expect.
class AguardaArquivo {
public:
    virtual ~AguardaArquivo() = default;
    // Called again and again while the write waits, between its tries, outside any SQLite call and
    // with nothing of the unit of work lost. It must return at once (the wait between tries is the
    // engine's); false when the user gives up.
    virtual bool Continua(const QString& arquivo) = 0;
    // The wait Continua was called for has ended: the file was freed, or the user gave up.
    virtual void Terminou() = 0;
};

// Installs the station's AguardaArquivo (nullptr: none) for the writes of the calling thread, the
// one whose user can answer; writes on other threads keep the busy timeout. The object must outlive
// its installation. A wait never nests: a write started while another waits keeps the busy timeout.
void DefineAguardaArquivo(AguardaArquivo* aguarda);

} // namespace zov::engine
