#include "reports/fuel/frmRel00439.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/fuel/CorpoConsultaPlaca.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zov::reports {

frmRel00439::frmRel00439(QWidget* parent)
    : TelaRelatorioBase(439, 32110, QStringLiteral("Imprimir Consulta por Placa"),
                        std::make_unique<CorpoConsultaPlaca>(), parent) {
    EscondeLogotipo();
    auto* quadro = new QGroupBox(QStringLiteral("Veículo"), Painel);
    quadro->setObjectName(QStringLiteral("Frame(4)"));
    auto* l = new QVBoxLayout(quadro);
    txtVeiculo = new QLineEdit(quadro);
    txtVeiculo->setObjectName(QStringLiteral("txtCp(5)"));
    txtVeiculo->hide();
    labVeiculo = new QLabel(quadro);
    labVeiculo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // never widens its column
    labVeiculo->setObjectName(QStringLiteral("labVeiculo"));
    labVeiculo->setWordWrap(true);
    l->addWidget(labVeiculo);
    connect(txtVeiculo, &QLineEdit::textChanged, this, [this] { MostraVeiculo(); });
    AcrescentaCriterios(quadro);
    Carrega();
    MostraVeiculo();
}

CorpoConsultaPlaca& frmRel00439::CorpoPlaca() {
    return static_cast<CorpoConsultaPlaca&>(Corpo());
}

void frmRel00439::MostraVeiculo() {
    const QString codigo = txtVeiculo->text().trimmed();
    if (codigo.isEmpty()) {
        labVeiculo->setText(kSemVeiculo);
        return;
    }
    QString texto = codigo;
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    try {
        if (bd) {
            auto rs = bd->OpenRecordset(QStringLiteral("SELECT Placa, Descricao_v FROM Veiculo WHERE Codigo_v = ?"),
                                        {codigo}, engine::dbOpenSnapshot);
            if (!rs->Eof())
                texto += QStringLiteral(" - ") + rs->Fields(0).Value().toString() + QStringLiteral(" - ") +
                         rs->Fields(1).Value().toString();
        }
    } catch (const engine::DbError& e) {
        texto += QStringLiteral(" (%1)").arg(e.descricao());
    }
    labVeiculo->setText(texto);
}

QString frmRel00439::Executar(int vgOq) {
    if (vgOq == 0 && txtVeiculo->text().trimmed().isEmpty()) {
        AtualizaVariaveis(1);
        return kSemVeiculo;
    }
    return TelaRelatorioBase::Executar(vgOq);
}

void frmRel00439::CopiaCriterios() {
    CorpoPlaca().veiculo = txtVeiculo->text().trimmed();
}

} // namespace zov::reports
