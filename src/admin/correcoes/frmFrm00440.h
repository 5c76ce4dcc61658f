#pragma once

#include "admin/correcoes/DialogoCorrecao.h"

#include <QDate>

namespace zov::admin {

// "Atualizar Valor no Abastecimento": re-prices the fill-up items of one fuel in a period,
// optionally of one secretaria, at a new price per litre (item price, item total and header total
// kept in step). The group's alter right on "Item abastece" is checked first, then the access code
// of the day, then the question. Stays open with its values after a run.
class frmFrm00440 : public DialogoCorrecao {
    Q_OBJECT

public:
    explicit frmFrm00440(QWidget* parent = nullptr);

    // Code 0: the period, the fuel and the price, the first failure as its message.
    QString Executar(int vgOq) override;

protected:
    void Executa() override;

private:
    FiltroPreco CarregaVariaveis() const;
};

} // namespace zov::admin
