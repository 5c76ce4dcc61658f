#include "shell/tela/OperacaoDaTela.h"

#include <QSet>

namespace zov::shell {

namespace {

// The windows whose save or move runs. Only the thread of the windows uses it.
QSet<const Tela*>& Tomadas() {
    static QSet<const Tela*> tomadas;
    return tomadas;
}

} // namespace

OperacaoDaTela::OperacaoDaTela(const Tela& janela) {
    if (Tomadas().contains(&janela)) return;
    Tomadas().insert(&janela);
    m_janela = &janela;
}

OperacaoDaTela::~OperacaoDaTela() {
    if (m_janela) Tomadas().remove(m_janela);
}

bool OperacaoDaTela::EmCurso(const Tela& janela) {
    return Tomadas().contains(&janela);
}

} // namespace zov::shell
