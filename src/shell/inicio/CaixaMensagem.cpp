/*
 * Shows a message and returns the button chosen, through the replacement function when one is set
 * and through a real QMessageBox otherwise.
 */
#include "shell/inicio/CaixaMensagem.h"

#include "shell/inicio/Costuras.h"
#include "shell/tela/DonoDaMensagem.h"
#include "shell/tela/TituloInteiro.h"

namespace zov::shell {

namespace {

QMessageBox::StandardButton CaixaPadrao(QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                                        QMessageBox::StandardButtons botoes,
                                        QMessageBox::StandardButton padrao) {
    // Built as an object, not through QMessageBox's static functions, so that its title and
    // default button can be adjusted before it runs.
    QMessageBox caixa(icone, titulo, texto, botoes, DonoDaMensagem());
    TituloInteiro(caixa);
    if (padrao != QMessageBox::NoButton) caixa.setDefaultButton(padrao);
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

} // namespace

QMessageBox::StandardButton MostraMensagem(QMessageBox::Icon icone, const QString& titulo,
                                           const QString& texto, QMessageBox::StandardButtons botoes,
                                           QMessageBox::StandardButton padrao) {
    // Checked at each call, so a replacement takes effect from the next message on.
    return costuras::CaixaMensagem ? costuras::CaixaMensagem(icone, titulo, texto, botoes, padrao)
                                   : CaixaPadrao(icone, titulo, texto, botoes, padrao);
}

bool PerguntaSimNao(QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                    QMessageBox::StandardButton padrao) {
    // Any answer but Yes counts as a refusal. In the standard box Esc chooses No, so it gives
    // false too.
    return MostraMensagem(icone, titulo, texto, QMessageBox::Yes | QMessageBox::No, padrao) ==
           QMessageBox::Yes;
}

} // namespace zov::shell
