/*
 * Lets a thread that started a read show the wait for a busy file that happens on the reading
 * thread. NaThread registers the EsperaRepassada on the reading thread, where AguardaDestaThread
 * then returns it; its Continua records the file and answers whether to keep waiting. Meanwhile
 * the starting thread sits in EsperaMostrando, sees that wait and calls its own note, and a
 * refusal travels back through desistiu_. Thread-local flags also mark special kinds of reads for
 * the span of a scope.
 */
#include "engine/EsperaRepassada.h"

#include <chrono>
#include <thread>

namespace zov::engine {

namespace {

// How long the starting thread waits between two calls of its note's Continua: a click on
// "Desistir" is answered within this, as for a wait of the thread's own.
constexpr std::chrono::milliseconds kFatia{100};

// Guards the note and its owner thread, which have to be read as a pair.
std::mutex gMutexAguarda;
AguardaArquivo* gAguarda = nullptr;
std::thread::id gThreadAguarda;
thread_local AguardaArquivo* tAguardaPropria = nullptr; // a reading thread's EsperaRepassada
thread_local bool tAguardando = false;
thread_local bool tLendoParaGravar = false;
thread_local bool tLendoSemEsperar = false;

} // namespace

void DefineAguardaArquivo(AguardaArquivo* aguarda) {
    std::lock_guard trava(gMutexAguarda);
    gAguarda = aguarda;
    gThreadAguarda = std::this_thread::get_id();
}

LeiturasDeGravacao::LeiturasDeGravacao() : anterior_(tLendoParaGravar) {
    tLendoParaGravar = true;
}

// Puts back the earlier value instead of false, so an inner scope does not end the outer one.
LeiturasDeGravacao::~LeiturasDeGravacao() {
    tLendoParaGravar = anterior_;
}

bool LeiturasDeGravacao::Ativas() {
    return tLendoParaGravar;
}

LeiturasSemEspera::LeiturasSemEspera() : anterior_(tLendoSemEsperar) {
    tLendoSemEsperar = true;
}

LeiturasSemEspera::~LeiturasSemEspera() {
    tLendoSemEsperar = anterior_;
}

bool LeiturasSemEspera::Ativas() {
    return tLendoSemEsperar;
}

AguardaArquivo* AguardaDestaThread() {
    // While a note is being shown, its events may reach here on the same thread; nullptr keeps
    // them from opening a second one.
    if (tAguardando) return nullptr;
    if (tAguardaPropria) return tAguardaPropria;
    std::lock_guard trava(gMutexAguarda);
    return gThreadAguarda == std::this_thread::get_id() ? gAguarda : nullptr;
}

EsperaEmCurso::EsperaEmCurso() {
    tAguardando = true;
}

EsperaEmCurso::~EsperaEmCurso() {
    tAguardando = false;
}

// Must be built on the starting thread, whose note decides ativa_.
EsperaRepassada::EsperaRepassada(std::function<bool()> parar, std::function<void(bool)> avisa)
    : parar_(std::move(parar)), avisa_(std::move(avisa)), ativa_(AguardaDestaThread() != nullptr) {}

EsperaRepassada::NaThread::NaThread(EsperaRepassada& espera) {
    tAguardaPropria = espera.ativa_ ? &espera : nullptr;
}

EsperaRepassada::NaThread::~NaThread() {
    tAguardaPropria = nullptr;
}

bool EsperaRepassada::Continua(const QString& arquivo) {
    bool comecou;
    {
        std::lock_guard trava(mutex_);
        comecou = !esperando_;
        esperando_ = true;
        arquivo_ = arquivo;
    }
    // Called after mutex_ is released: EsperaMostrando takes mutex_ while holding trava, and
    // avisa_ takes trava, so the reverse order could deadlock.
    if (comecou && avisa_) avisa_(true);
    return !desistiu_.load() && !(parar_ && parar_());
}

void EsperaRepassada::Terminou() {
    {
        std::lock_guard trava(mutex_);
        esperando_ = false;
    }
    if (avisa_) avisa_(false);
}

bool EsperaRepassada::Aguardando() const {
    std::lock_guard trava(mutex_);
    return esperando_ && !desistiu_.load();
}

void EsperaRepassada::EsperaMostrando(std::unique_lock<std::mutex>& trava, std::condition_variable& cv,
                                      const std::function<bool()>& pronta) {
    AguardaArquivo* nota = ativa_ ? AguardaDestaThread() : nullptr;
    if (!nota) {
        cv.wait(trava, pronta);
        return;
    }
    const EsperaEmCurso emCurso;
    bool mostrada = false;
    // The note is called outside trava: its events run there, and the reading thread's avisa
    // takes trava.
    const auto termina = [&] {
        if (!mostrada) return;
        // Cleared first, so that an exception from Terminou does not lead the handler to call it
        // again.
        mostrada = false;
        trava.unlock();
        nota->Terminou();
        trava.lock();
    };
    try {
        for (;;) {
            // There is no timeout here: avisa has to wake cv when a wait begins.
            cv.wait(trava, [&] { return pronta() || Aguardando(); });
            if (pronta()) break;
            QString arquivo;
            {
                std::lock_guard travaDoArquivo(mutex_);
                arquivo = arquivo_;
            }
            trava.unlock();
            mostrada = true;
            const bool segue = nota->Continua(arquivo);
            trava.lock();
            if (!segue)
                desistiu_.store(true);
            else
                cv.wait_for(trava, kFatia, [&] { return pronta() || !Aguardando(); });
            // After a refusal the note closes, but the loop stays until pronta, since the reading
            // thread has yet to see desistiu_ and finish.
            if (!Aguardando()) termina();
        }
    } catch (...) {
        // The note may throw while trava is released, and the caller expects to hold it again.
        if (!trava.owns_lock()) trava.lock();
        desistiu_.store(true);
        termina();
        throw;
    }
    termina();
}

} // namespace zov::engine
