#include "reports/vehicles/frmRel00441.h"

#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/SemFiltro.h"
#include "reports/consumption/CamposCriterio.h"
#include "reports/vehicles/CorpoPecasResumido.h"
#include "reports/vehicles/CriteriosMultasPecas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

frmRel00441::frmRel00441(QWidget* parent)
    : TelaRelatorioBase(441, 32610, QStringLiteral("Reposição de Peças Resumido"), std::make_unique<CorpoPecasResumido>(),
                        parent) {
    SemFiltro(*this);
    QGroupBox* quadro = QuadroCriterios(Painel);
    auto* g = static_cast<QGridLayout*>(quadro->layout());
    secretaria = new CampoCodigo(quadro, 4, 2,
                                 QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(5)"));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(6)"));
    g->addWidget(RotuloVeiculos(quadro, 6, 32635, "Selecione a Secretaria ou vazio para todas"), 0, 0);
    g->addWidget(secretaria->caixa, 0, 1);
    g->addWidget(secretaria->botao, 0, 2);
    g->addWidget(secretaria->descricao, 0, 3, 1, 3);
    g->addWidget(RotuloVeiculos(quadro, 4, 32633, "Período Inicial"), 1, 0);
    g->addWidget(txtInicio, 1, 1);
    g->addWidget(BotaoCalendario(txtInicio, 5), 1, 2);
    g->addWidget(RotuloVeiculos(quadro, 5, 32634, "Período Final"), 1, 3);
    g->addWidget(txtFim, 1, 4);
    g->addWidget(BotaoCalendario(txtFim, 6), 1, 5);
    secretaria->mudou = [this] {
        if (!vgPriVez)
            HabilitaOpcoes();
    };
    setTabOrder(secretaria->caixa, txtInicio);
    setTabOrder(txtInicio, txtFim);
    AcrescentaCriterios(quadro);
    Carrega();
}

CorpoPecasResumido& frmRel00441::Resumo() {
    return static_cast<CorpoPecasResumido&>(Corpo());
}

QString frmRel00441::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    const QString ilegal = QStringLiteral("Campo  ilegal!");
    if (const FalhaPeriodo falha =
            ChecaPeriodo(DataDoCampo(txtInicio), txtInicio, DataDoCampo(txtFim), txtFim, {ilegal, ilegal}))
        return falha.Recusa();
    return TelaRelatorioBase::Executar(0);
}

void frmRel00441::CopiaCriterios() {
    CorpoPecasResumido& c = Resumo();
    c.vgInicio = DataDoCampo(txtInicio);
    c.vgFim = DataDoCampo(txtFim);
    c.vgSecretaria = secretaria->Codigo();
    c.vgNomeSecretaria = secretaria->descricao->text();
}

} // namespace zov::reports
