#include "reports/consumption/frmRel00355.h"

#include "reports/comum/FimDoMes.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/consumption/CamposCriterio.h"
#include "reports/consumption/CorpoConsumoSecretaria.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>

namespace zov::reports {

frmRel00355::frmRel00355(QWidget* parent)
    : TelaRelatorioBase(355, 20930, QStringLiteral("Consumo Geral por Secretaria"),
                        std::make_unique<CorpoConsumoSecretaria>(), parent) {
    auto* quadro = QuadroCriterios(Painel, TextoDoRecurso(20955, "Informe os Dados"));
    auto* g = GradeCriterios(quadro);
    const auto rotulo = [quadro](const QString& nome, int recurso, const char* texto) {
        return RotuloCriterio(quadro, nome, recurso > 0 ? TextoDoRecurso(recurso, texto) : QString::fromUtf8(texto));
    };
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(5)"));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(6)"));
    secretaria = new CampoCodigo(quadro, 7, 2,
                                 QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    CBO = new QComboBox(quadro);
    CBO->setObjectName(QStringLiteral("CBO"));
    CBO->addItems({QString(), QStringLiteral("1-OFICIAL"), QStringLiteral("2-CONTRATADO"), QStringLiteral("3-CEDIDO")});
    Option1 = new QRadioButton(QStringLiteral("Só Lubrificante"), quadro);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Só Combustível"), quadro);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Combustível e Lubrificante"), quadro);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option3->setChecked(true);
    g->addWidget(rotulo(QStringLiteral("Label(5)"), 20959, "Período Inicial"), 0, 0);
    g->addWidget(txtInicio, 0, 1);
    g->addWidget(BotaoCalendario(txtInicio, 5), 0, 2);
    g->addWidget(rotulo(QStringLiteral("Label(6)"), 20960, "Período Final"), 1, 0);
    g->addWidget(txtFim, 1, 1);
    g->addWidget(BotaoCalendario(txtFim, 6), 1, 2);
    g->addWidget(rotulo(QStringLiteral("Label(7)"), 20961, "Selecione uma secretaria"), 2, 0);
    g->addWidget(secretaria->caixa, 2, 1);
    g->addWidget(secretaria->botao, 2, 2);
    g->addWidget(rotulo(QStringLiteral("Label1"), 0, "ou vazio para todas"), 3, 0);
    g->addWidget(secretaria->descricao, 3, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Label2"), 0, "Selecione o Tipo de Carro ou vazio para todos"), 4, 0);
    g->addWidget(CBO, 4, 1, 1, 2);
    g->addWidget(Option1, 5, 0);
    g->addWidget(Option2, 5, 1);
    g->addWidget(Option3, 5, 2);
    auto* grade = static_cast<QGridLayout*>(Painel->layout());
    grade->addWidget(quadro, grade->rowCount(), 0, 1, 3);
    secretaria->mudou = [this] {
        if (!vgPriVez)
            HabilitaOpcoes();
    };
    // Entering the final date offers the last day of the initial date's month.
    OfereceFimDoMes(txtFim, [this] { return DataDoCampo(txtInicio); });
    Carrega();
}

CorpoConsumoSecretaria& frmRel00355::ConsumoSecretaria() {
    return static_cast<CorpoConsumoSecretaria&>(Corpo());
}

QString frmRel00355::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    if (!DataDoCampo(txtInicio).isValid()) {
        txtInicio->setFocus();
        return QStringLiteral("É necessário informar o Período Inicial!");
    }
    if (!DataDoCampo(txtFim).isValid() || DataDoCampo(txtFim) < DataDoCampo(txtInicio)) {
        txtFim->setFocus();
        return QStringLiteral("É necessário informar o Período Final correto!");
    }
    return TelaRelatorioBase::Executar(0);
}

void frmRel00355::CopiaCriterios() {
    CorpoConsumoSecretaria& c = ConsumoSecretaria();
    c.vgInicio = DataDoCampo(txtInicio);
    c.vgFim = DataDoCampo(txtFim);
    c.vgSecretaria = secretaria->Codigo();
    c.vgTipoCarro = CBO->currentText().trimmed();
    c.vgOpcao = Option1->isChecked()   ? CorpoConsumoSecretaria::Opcao::SoLubrificante
                : Option2->isChecked() ? CorpoConsumoSecretaria::Opcao::SoCombustivel
                                       : CorpoConsumoSecretaria::Opcao::Ambos;
}

} // namespace zov::reports
