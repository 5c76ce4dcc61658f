#pragma once

#include "shell/entrada/TelaEntrada.h"

class QPushButton;

namespace zov::lancamentos {

// Service orders: an order sent to a supplier with the parts it asks for. The order number
// NNNN/YYYY is reserved once for the order being inserted (never redrawn, never shared by two
// stations) and given back when the insert is cancelled; the order text is built from the supplier
// when the supplier field is left, and saved only when the user saves.
class frmFrm00417 : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit frmFrm00417(QWidget* parent = nullptr);

    QString Executar(int vgOq) override;
    void Reposition() override;
    // "Envio a Empresa, <nome>, localizada na ..." for the supplier, empty when it is not found.
    static QString TextoOrdem(const QString& fornecedor);

protected:
    QString Valida() override;
    QString Gancho(int codigo) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void GeraNumeroOrdem();
    void CarregaDadosVeiculo();
    void MontaTextoOrdem();
    void DescricaoDaPeca(engine::Recordset& rs);
    void HabilitaImpressao();

    int m_anoReservado = 0;  // year of the number reserved for the order being inserted; 0 none
    QString m_textoMontado;  // the order text last built from a supplier
    QPushButton* m_imprime = nullptr;
};

} // namespace zov::lancamentos
