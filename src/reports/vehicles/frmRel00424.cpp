#include "reports/vehicles/frmRel00424.h"

#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/vehicles/CorpoMultas.h"
#include "reports/vehicles/CriteriosMultasPecas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

frmRel00424::frmRel00424(QWidget* parent)
    : TelaRelatorioBase(424, 29820, QStringLiteral("Demonstrativo de Multas"), std::make_unique<CorpoMultas>(), parent) {
    SemFiltro();
    QGroupBox* quadro = QuadroCriterios(Painel);
    auto* g = static_cast<QGridLayout*>(quadro->layout());
    secretaria = new CampoCodigo(quadro, 4, 2,
                                 QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    veiculo = new CampoCodigo(quadro, 5, 3,
                              QStringLiteral("SELECT Placa & ' - ' & Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"));
    motorista = new CampoCodigo(quadro, 6, 4, QStringLiteral("SELECT Nome, Codigo_m FROM Motorista ORDER BY Nome"));
    situacao = new QComboBox(quadro);
    situacao->setObjectName(QStringLiteral("txtCp(9)"));
    situacao->addItems({QString(), QStringLiteral("1-TODAS"), QStringLiteral("2-PAGAS"), QStringLiteral("3-NÃO PAGAS")});
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(7)"));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(8)"));
    int r = 0;
    for (const auto& [campo, indice, texto] : {std::tuple{secretaria, 8, "Selecione a Secretaria ou vazio para todas"},
                                               std::tuple{veiculo, 4, "Selecione o Veículo ou vazio para todos"},
                                               std::tuple{motorista, 5, "Selecione o Motorista ou vazio para todos"}}) {
        g->addWidget(RotuloVeiculos(quadro, indice, 29839 + indice, texto), r, 0);
        g->addWidget(campo->caixa, r, 1);
        g->addWidget(campo->botao, r, 2);
        g->addWidget(campo->descricao, r, 3, 1, 4);
        ++r;
    }
    // The situation and the two due dates share the row below, in that order.
    g->addWidget(RotuloVeiculos(quadro, 9, 29848, "Situação da Multa"), r, 0);
    g->addWidget(situacao, r + 1, 0);
    g->addWidget(RotuloVeiculos(quadro, 6, 29845, "Vencimento Inicial"), r, 1);
    g->addWidget(txtInicio, r + 1, 1);
    g->addWidget(BotaoCalendario(txtInicio, 7), r + 1, 2);
    g->addWidget(RotuloVeiculos(quadro, 7, 29846, "Vencimento Final"), r, 3);
    g->addWidget(txtFim, r + 1, 3);
    g->addWidget(BotaoCalendario(txtFim, 8), r + 1, 4);
    for (CampoCodigo* c : {secretaria, veiculo, motorista})
        c->mudou = [this] {
            if (!vgPriVez)
                HabilitaOpcoes();
        };
    setTabOrder(motorista->caixa, situacao);
    setTabOrder(situacao, txtInicio);
    setTabOrder(txtInicio, txtFim);
    AcrescentaCriterios(quadro);
    Carrega();
}

CorpoMultas& frmRel00424::Multas() {
    return static_cast<CorpoMultas&>(Corpo());
}

QString frmRel00424::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    if (situacao->currentText().isEmpty()) {
        situacao->setFocus();
        return QStringLiteral("Informe a situação da multa!");
    }
    if (const FalhaPeriodo falha = ChecaPeriodo(DataDoCampo(txtInicio), txtInicio, DataDoCampo(txtFim), txtFim,
                                                {QStringLiteral("Informe o vencimento inicial correto!"),
                                                 QStringLiteral("Informe o vencimento final correto!")}))
        return falha.Recusa();
    return TelaRelatorioBase::Executar(0);
}

void frmRel00424::CopiaCriterios() {
    CorpoMultas& c = Multas();
    c.vgInicio = DataDoCampo(txtInicio);
    c.vgFim = DataDoCampo(txtFim);
    c.vgSecretaria = secretaria->Codigo();
    c.vgVeiculo = veiculo->Codigo();
    c.vgMotorista = motorista->Codigo();
    const QString s = situacao->currentText();
    c.vgSituacao = s.startsWith(u'2')   ? CorpoMultas::Situacao::Pagas
                   : s.startsWith(u'3') ? CorpoMultas::Situacao::NaoPagas
                                        : CorpoMultas::Situacao::Todas;
}

} // namespace zov::reports
