#pragma once

// A condition one thread marks and another waits for, with the guard: a wait that would never end
// fails its test instead of hanging it.
#include "apoio/Espera.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zov::teste {

class Sinal {
public:
    void Marca() {
        {
            std::lock_guard trava(m_mutex);
            m_marcado = true;
        }
        m_cv.notify_all();
    }
    // False when the guard ran out first: a wait that would never end fails its test instead.
    [[nodiscard]] bool Espera() {
        std::unique_lock trava(m_mutex);
        return m_cv.wait_for(trava, std::chrono::milliseconds(kGuardaMs), [this] { return m_marcado.load(); });
    }
    bool Marcado() {
        std::lock_guard trava(m_mutex);
        return m_marcado;
    }
    void Zera() {
        std::lock_guard trava(m_mutex);
        m_marcado = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    // Changed under m_mutex, so no wake-up is lost; atomic as well, so that a look at it without
    // the lock is defined.
    std::atomic<bool> m_marcado = false;
};

} // namespace zov::teste
