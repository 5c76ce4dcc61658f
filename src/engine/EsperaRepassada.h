#pragma once

#include "engine/AguardaArquivo.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace zov::engine {

// The station's AguardaArquivo for a wait of the calling thread: the one DefineAguardaArquivo
// installed for it, or a reading thread's EsperaRepassada; nullptr when the thread keeps the busy
// timeout, or while a wait of its own is already shown (a wait never nests).
AguardaArquivo* AguardaDestaThread();

// Marks a wait of the calling thread as shown for its scope (see AguardaDestaThread).
class EsperaEmCurso {
public:
    EsperaEmCurso();
    ~EsperaEmCurso();
    EsperaEmCurso(const EsperaEmCurso&) = delete;
    EsperaEmCurso& operator=(const EsperaEmCurso&) = delete;
};

// The wait of a reading thread of the layer (LeituraEmEtapas, LeituraSeparada) for another station,
// shown by the thread that started the reading: the station's note belongs to the windows' thread,
// and a reading thread has none to show. Made on the starting thread, it is active when that thread
// has the station's AguardaArquivo (the windows' thread, in the program); then the reading thread's
// reads are tried again and again by Conexao's one waiting rule, and each Continua of it answers at
// once: the starting thread, wherever it waits for the reading (EsperaMostrando), shows the note
// with its own AguardaArquivo and takes the user's giving up, which the reading thread's next
// Continua answers with false (it throws 3059). The reading's own stop (parar: its owner ended it,
// a run cancelled, a preview or a query's window closed) ends the wait as well. Inactive (the batch
// tools, the engine's tests, a starting thread that is not the windows'), the busy timeout stays
// the whole wait of the reading thread, as before.
class EsperaRepassada final : public AguardaArquivo {
public:
    // avisa: called on the reading thread when its wait begins (true) and ends (false), holding no
    // lock, so that the starting thread looks again (the reading's owner notifies the condition it
    // waits on).
    EsperaRepassada(std::function<bool()> parar, std::function<void(bool comecou)> avisa);

    bool Ativa() const { return ativa_; }

    // On the reading thread, for its whole reading: its waits go through the EsperaRepassada, when
    // active.
    class NaThread {
    public:
        explicit NaThread(EsperaRepassada& espera);
        ~NaThread();
        NaThread(const NaThread&) = delete;
        NaThread& operator=(const NaThread&) = delete;
    };

    // On the reading thread (AguardaArquivo); both return at once.
    bool Continua(const QString& arquivo) override;
    void Terminou() override;

    // On the starting thread: the reading thread waits for another station now, and nobody gave up.
    bool Aguardando() const;
    // The user gave the reading thread's wait up.
    bool Desistiu() const { return desistiu_.load(); }
    // On the starting thread, holding trava (the mutex the reading's owner notifies cv under, also
    // from avisa): waits until pronta, and meanwhile, whenever the reading thread waits for another
    // station, shows it with this thread's AguardaArquivo (its Continua every slice of the wait,
    // its Terminou when the wait ends). Without one it only waits.
    void EsperaMostrando(std::unique_lock<std::mutex>& trava, std::condition_variable& cv,
                         const std::function<bool()>& pronta);

private:
    std::function<bool()> parar_;
    std::function<void(bool)> avisa_;
    bool ativa_;
    mutable std::mutex mutex_;
    bool esperando_ = false;
    QString arquivo_;
    std::atomic<bool> desistiu_{false};
};

} // namespace zov::engine
