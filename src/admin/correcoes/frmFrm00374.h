#pragma once

#include "admin/correcoes/DialogoCorrecao.h"
#include "core/dialogos/LogoLateral.h"

namespace zov::admin {

// "Atualizar Secretaria no Abastecimento": copies every vehicle's secretaria into all of its
// fill-up headers and items. Where the entity's municipality code is "041" the OK also offers,
// by a question, to re-price the January fill-up items at the fuels' current prices. Nothing
// changes when the dialog opens. Closes after a completed run, telling how many headers and items
// it wrote.
class frmFrm00374 : public DialogoCorrecao {
    Q_OBJECT

public:
    explicit frmFrm00374(QWidget* parent = nullptr);

    static QString PerguntaJaneiro();
    // The text on the dialog that says what OK does.
    static QString Explicacao();
    // The message after a run, with the headers and items written.
    static QString MensagemSucesso(const ResultadoSecretaria& r);

protected:
    void Executa() override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    QLabel* m_picLogotipo = nullptr;
    core::LogoLateral m_logo;
};

} // namespace zov::admin
