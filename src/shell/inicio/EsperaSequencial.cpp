/*
 * Answers, before each wait for a sequence number, whether to keep waiting; the progress window it
 * raises along the way lives until attempt 0 or a giving up destroys it.
 */
#include "shell/inicio/EsperaSequencial.h"
#include "shell/inicio/BotaoDaNota.h"

#include "core/sessao/Sessao.h"

#include <QApplication>
#include <QProgressDialog>

namespace zov::shell {

EsperaSequencial::EsperaSequencial(int limite) : m_limite(limite) {}

// Defined here because the header only forward-declares QProgressDialog, which unique_ptr must see
// complete to delete.
EsperaSequencial::~EsperaSequencial() = default;

std::function<bool(int)> EsperaSequencial::Gancho(int limite) {
    // std::function needs a copyable callable and this class is not, so copies of the hook share
    // one instance.
    auto espera = std::make_shared<EsperaSequencial>(limite);
    return [espera](int tentativa) { return (*espera)(tentativa); };
}

bool EsperaSequencial::operator()(int tentativa) {
    if (tentativa <= 0) {
        m_janela.reset();
        return true;
    }
    if (m_janela && m_janela->wasCanceled()) return Desiste();
    // With a limit of 3, attempts 1 to 3 go on and attempt 4 gives up.
    if (tentativa > m_limite) return Desiste();
    // A single short wait passes unseen; a longer one gets its window.
    if (tentativa >= 2 && !m_janela) {
        m_janela = std::make_unique<NotaDeEspera>(QStringLiteral("Aguardando a numeração, em uso por outra estação..."),
                                QStringLiteral("Cancelar"), m_limite, QApplication::activeWindow());
        m_janela->setObjectName(QStringLiteral("EsperaSequencial"));
        m_janela->setWindowTitle(core::gTituloMsg);
        m_janela->show();
    }
    if (m_janela) m_janela->setValue(tentativa);
    return true;
}

bool EsperaSequencial::Desiste() {
    m_janela.reset();
    return false;
}

} // namespace zov::shell
