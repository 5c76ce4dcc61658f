#pragma once

#include "postings/manutencao/JanelaManutencao.h"

namespace zov::lancamentos {

// Other services: services paid by the hour. An item's value is proposed as its hours times the
// service type's hourly value; the items change only while the posting's edit lock is open.
class frmFrm00326 : public JanelaManutencao {
    Q_OBJECT

public:
    explicit frmFrm00326(QWidget* parent = nullptr);

    // Hours times the service type's Valor_hora, rounded to cents with halves to the even digit; 0
    // when there are no hours or no such service type.
    static Decimal CalculaTotalItem(const QString& servico, Decimal horas);

protected:
    QString ValidaItem(const QVariantList& linha) override;

private:
    void PropoeValor(int coluna, QVariantList& linha);
    Decimal m_proposto;
};

} // namespace zov::lancamentos
