#pragma once

#include "registries/JanelaCatalogo.h"

namespace zov::registries {

class GrupoOpcoes;

// The entity's own record (one row of Usuario): name, address, CNPJ, working year, numbering mode,
// municipality code and the three option groups. A CNPJ already stored is changed only after the
// user confirms it, so a wrong one can still be corrected but never by accident.
class frmFrm00305 : public JanelaCatalogo {
    Q_OBJECT

public:
    explicit frmFrm00305(QWidget* parent = nullptr);

    void Reposition() override;
    // After the save (code 22) the session's entity record is read again: what was saved is used at once.
    QString Executar(int vgOq) override;
    GrupoOpcoes* Opcoes(int i) const { return m_opcoes[i]; }

protected:
    QString Valida() override;

private:
    GrupoOpcoes* m_opcoes[3] = {nullptr, nullptr, nullptr};
};

} // namespace zov::registries
