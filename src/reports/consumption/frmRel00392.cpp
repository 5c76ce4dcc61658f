#include "reports/consumption/frmRel00392.h"

#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/SemFiltro.h"
#include "reports/consumption/CampoMes.h"
#include "reports/consumption/CamposCriterio.h"
#include "reports/consumption/CorpoConsumoAcumulado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

frmRel00392::frmRel00392(QWidget* parent)
    : TelaRelatorioBase(392, 25380, QStringLiteral("Demonstrativo de Consumo Acumulado"),
                        std::make_unique<CorpoConsumoAcumulado>(), parent) {
    SemFiltro(*this);
    EscondeLogotipo(*this);
    auto* quadro = QuadroCriterios(Painel, QString());
    auto* g = GradeCriterios(quadro);
    const auto rotulo = [quadro](int i, int recurso, const char* texto) {
        return RotuloCriterio(quadro, QStringLiteral("Label(%1)").arg(i), TextoDoRecurso(recurso, texto));
    };
    txtMes = CampoMes(quadro, QStringLiteral("txtCp(5)"));
    txtMes->setToolTip(TextoDoRecurso(25404, "Informe o mês final do demonstrativo"));
    secretaria = new CampoCodigo(quadro, 4, 2,
                                 QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    g->addWidget(rotulo(5, 25405, "Até o Mês"), 0, 0);
    g->addWidget(txtMes, 0, 1);
    g->addWidget(rotulo(4, 25403, "Selecione a Secretaria ou vázio para todas"), 1, 0);
    g->addWidget(secretaria->caixa, 1, 1);
    g->addWidget(secretaria->botao, 1, 2);
    g->addWidget(secretaria->descricao, 2, 1, 1, 2);
    AcrescentaCriterios(quadro);
    // The month first, then the secretariat.
    setTabOrder(txtMes, secretaria->caixa);
    Carrega();
    // The fixed caption, whatever the resource file holds.
    setWindowTitle(QStringLiteral("Demonstrativo de Consumo Acumulado"));
}

CorpoConsumoAcumulado& frmRel00392::ConsumoAcumulado() {
    return static_cast<CorpoConsumoAcumulado&>(Corpo());
}

QString frmRel00392::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    if (MesDoCampo(txtMes) == 0) {
        txtMes->setFocus();
        return QStringLiteral("Informe o Mês correto");
    }
    return TelaRelatorioBase::Executar(0);
}

void frmRel00392::CopiaCriterios() {
    CorpoConsumoAcumulado& c = ConsumoAcumulado();
    c.vgMes = MesDoCampo(txtMes);
    c.vgSecretaria = secretaria->Codigo();
}

} // namespace zov::reports
