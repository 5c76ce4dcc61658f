#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/comum/CamposCriterio.h"

#include <memory>

class QCheckBox;

namespace zov::reports {

// A requisition window whose criterion is one posting number, typed as a month, a day or a whole
// number ("99.99.999" in txtCp(5)), with "Duas Requisições por Folha". The posting windows' print
// buttons open it with the posting's number, aimed at the printer. The derived window calls
// Carrega() at the end of its constructor.
class TelaRequisicaoNumero : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    QString vgNumero;            // the criterion as typed (txtCp(5))
    CampoCriterio txtNumero;     // txtCp(5) "Nº da Requisição"
    QCheckBox* Check1 = nullptr; // "Duas Requisições por Folha"

protected:
    // campoNumero: the posting table's number field, in brackets, as the number's condition names it.
    TelaRequisicaoNumero(long tela, long textoBase, const QString& legenda,
                         std::unique_ptr<output::CorpoConsulta> corpo, const QString& campoNumero,
                         QWidget* parent);

    // Writes the number and the sheet choice into the body.
    virtual void PassaNumero(const QString& numero, bool duasPorFolha) = 0;
    void CopiaCriterios() override;
};

} // namespace zov::reports
