#pragma once

#include "postings/manutencao/JanelaManutencao.h"

namespace zov::lancamentos {

// Parts replacement: a maintenance of a vehicle with the parts replaced. A new oil-change or tyre
// item sets the vehicle's next change mark (the posting's odometer plus the vehicle's interval).
class frmFrm00324 : public JanelaManutencao {
    Q_OBJECT

public:
    explicit frmFrm00324(QWidget* parent = nullptr);

protected:
    QString ValidaItem(const QVariantList& linha) override;
    void DepoisDeItemNovo(const QVariantList& linha) override;
};

} // namespace zov::lancamentos
