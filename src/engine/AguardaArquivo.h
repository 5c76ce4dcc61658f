#pragma once

#include <QString>

namespace zov::engine {

// What this station does while a write of its own (BEGIN IMMEDIATE, COMMIT, a write outside a
// transaction) or a read outside a unit of work finds the file held by another station for longer
// than a moment: another station reading it keeps our commit out, another station writing (or
// committing behind a reader) keeps our transaction from beginning and our reads out.
// The program installs one that shows a note with "Desistir"; without one a write that waits past
// the engine's busy timeout fails with 3218, as the batch tools and the tests expect.
class AguardaArquivo {
public:
    virtual ~AguardaArquivo() = default;
    // Called again and again while the write or read waits, between its tries, outside any SQLite call and
    // with nothing of the unit of work lost. It must return at once (the wait between tries is the
    // engine's); false when the user gives up.
    virtual bool Continua(const QString& arquivo) = 0;
    // The wait Continua was called for has ended: the file was freed, or the user gave up.
    virtual void Terminou() = 0;
    // The user gave this wait up (Continua answered false): a read (leitura) or a write of the file
    // named arquivo (its name alone). Called before the operation fails with 3059; the answer is the
    // error's own description, the words that tell what was left undone wherever the error is shown
    // (empty: the engine's words).
    virtual QString Desistiu(bool leitura, const QString& arquivo) {
        (void)leitura;
        (void)arquivo;
        return {};
    }
    // Whether the hook now refuses every wait (Continua would answer false at once, the user having
    // given one up): a try then waits nothing inside SQLite either, so that a read the program makes
    // on its own fails at once instead of holding the window for the busy timeout's first moment.
    virtual bool Recusa() const { return false; }
};

// Installs the station's AguardaArquivo (nullptr: none) for the writes and reads of the calling
// thread, the one whose user can answer. A reading thread of the layer (a report's staged reading,
// a clerk's query) started from that thread waits as well, its wait shown by the starting thread
// (EsperaRepassada); other threads keep the busy timeout. The object must outlive its installation.
// A wait never nests: a write or read started while another waits keeps the busy timeout.
void DefineAguardaArquivo(AguardaArquivo* aguarda);

// For its lifetime, the calling thread's reads are a save's (its counts and checks before the unit
// of work): a wait given up there is told to the hook as a save's (Desistiu(false): nothing was
// written), not as a read of the window's.
class LeiturasDeGravacao {
public:
    LeiturasDeGravacao();
    ~LeiturasDeGravacao();
    LeiturasDeGravacao(const LeiturasDeGravacao&) = delete;
    LeiturasDeGravacao& operator=(const LeiturasDeGravacao&) = delete;
    // Whether the calling thread reads for a save.
    static bool Ativas();

private:
    bool anterior_;
};

// For its lifetime, the calling thread's reads outside a unit of work are ones nobody asked for (a
// timer's re-read of a window behind): each is tried once without waiting, no note shown, and a file
// held by another station fails it at once with the busy's error (3218), whatever hook is installed
// and even while another wait of the thread's is shown. Its caller leaves what it shows as it is and
// tries again later; the clerk is never held for it.
class LeiturasSemEspera {
public:
    LeiturasSemEspera();
    ~LeiturasSemEspera();
    LeiturasSemEspera(const LeiturasSemEspera&) = delete;
    LeiturasSemEspera& operator=(const LeiturasSemEspera&) = delete;
    // Whether the calling thread's reads wait for nothing.
    static bool Ativas();

private:
    bool anterior_;
};

} // namespace zov::engine
