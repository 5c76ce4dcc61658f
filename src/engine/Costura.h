#pragma once

#include <functional>
#include <utility>

namespace zov {

// A seam: a point where a test steps into the program's work, to make a step fail (a rename, a
// flush, a full disk), to hold a reading while another station writes, or to record what would
// have been shown. Every seam is a Costura, so a reader tells a seam from behaviour at a glance:
// the process-wide ones are declared in their library's Costuras.h, in a namespace `costuras`;
// a seam of one object is a public member of this type.
//
// The program never sets a seam (a check over the sources holds every `EmTeste` call to the
// tests): empty, the code it stands in goes its own way. A test sets one for a scope:
//
//     auto falha = costuras::FalhaDeArquivo.EmTeste([](...) { return true; });
//
// and the guard puts back what was there when it ends. A seam called on a reading thread is set
// before that thread starts and kept until it ends: a Costura is not guarded by a lock.
template <typename Assinatura>
class Costura {
public:
    using Funcao = std::function<Assinatura>;

    // Puts back, when it ends, what the seam held before EmTeste.
    class [[nodiscard]] Troca {
    public:
        Troca(Costura& costura, Funcao anterior) : m_costura(&costura), m_anterior(std::move(anterior)) {}
        Troca(Troca&& outra) noexcept
            : m_costura(std::exchange(outra.m_costura, nullptr)), m_anterior(std::move(outra.m_anterior)) {}
        Troca(const Troca&) = delete;
        Troca& operator=(const Troca&) = delete;
        Troca& operator=(Troca&&) = delete;
        ~Troca() {
            if (m_costura) m_costura->m_funcao = std::move(m_anterior);
        }

    private:
        Costura* m_costura;
        Funcao m_anterior;
    };

    Costura() = default;

    // For tests only: the seam calls funcao until the returned guard ends.
    Troca EmTeste(Funcao funcao) {
        Troca troca(*this, std::move(m_funcao));
        m_funcao = std::move(funcao);
        return troca;
    }

    // Whether a test set the seam; the code takes its own way when not.
    explicit operator bool() const { return static_cast<bool>(m_funcao); }

    // Calls what the test set; only when it set something (see operator bool).
    template <typename... Argumentos>
    decltype(auto) operator()(Argumentos&&... argumentos) const {
        return m_funcao(std::forward<Argumentos>(argumentos)...);
    }

    // What the test set (empty when nothing), for a callee that takes a plain callback: passing the
    // seam itself would wrap it, and an empty seam so wrapped would be called.
    const Funcao& funcao() const { return m_funcao; }

    // Calls what the test set, if anything: for the seams that only look or hold.
    template <typename... Argumentos>
    void SeDefinida(Argumentos&&... argumentos) const {
        if (m_funcao) m_funcao(std::forward<Argumentos>(argumentos)...);
    }

private:
    Funcao m_funcao;
};

} // namespace zov
