#pragma once

#include "admin/correcoes/DialogoCorrecao.h"

namespace zov::admin {

// "Mudar secretaria": replaces one secretaria code by another in the parts-replacement items. The
// new code must be a registered secretaria and is stored zero-padded to two digits. The OK also
// offers, by a question, to give every fill-up item the secretaria and vehicle of its header;
// nothing changes when the dialog opens. Closes after a completed run.
class frmFrm00388 : public DialogoCorrecao {
    Q_OBJECT

public:
    explicit frmFrm00388(QWidget* parent = nullptr);

    static QString PerguntaItens(const QString& velha, const QString& nova);
    // What the run says: how many parts items changed secretaria (none, when none had the old one).
    static QString MensagemMudanca(int mudados, const QString& velha, const QString& nova);

protected:
    void Executa() override;

private:
    bool Recusa(int caixa, const QString& texto);
};

} // namespace zov::admin
