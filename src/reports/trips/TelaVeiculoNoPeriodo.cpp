#include "reports/trips/TelaVeiculoNoPeriodo.h"

#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/FimDoMes.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/trips/CriterioVeiculoNoPeriodo.h"
#include "reports/trips/ListaVeiculos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

TelaVeiculoNoPeriodo::TelaVeiculoNoPeriodo(long numero, int textoBase, const QString& titulo,
                                           std::unique_ptr<output::CorpoConsulta> corpo, QWidget* parent)
    : TelaRelatorioBase(numero, textoBase, titulo, std::move(corpo), parent) {
    QGroupBox* quadro = QuadroCriterios(this);
    txtInicial = NovoCampo(quadro, 0, QStringLiteral("txtCp(5)"), QStringLiteral("Período Inicial"), shell::kData,
                           QStringLiteral("99/99/9999"), true);
    txtFinal = NovoCampo(quadro, 1, QStringLiteral("txtCp(6)"), QStringLiteral("Período Final"), shell::kData,
                         QStringLiteral("99/99/9999"), true);
    txtVeiculo = NovoCampo(quadro, 2, QStringLiteral("txtCp(7)"), QStringLiteral("Selecione um veículo"),
                           shell::kTexto, QString());
    txtVeiculo.caixa->setMaxLength(3);
    txtVeiculo.caixa->setToolTip(QStringLiteral("Código do veículo; F4 ou o botão abre a lista"));
    auto* grade = static_cast<QGridLayout*>(quadro->layout());
    txtVeiculo.botao = new QToolButton(quadro);
    txtVeiculo.botao->setObjectName(QStringLiteral("bottxtCampo7"));
    txtVeiculo.botao->setArrowType(Qt::DownArrow);
    txtVeiculo.botao->setFocusPolicy(Qt::NoFocus);
    labVeiculo = new QLabel(quadro);
    labVeiculo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // never widens its column
    labVeiculo->setObjectName(QStringLiteral("labFdo7"));
    grade->addWidget(txtVeiculo.botao, 2, 2);
    grade->addWidget(labVeiculo, 3, 1, 1, 2);
    auto* lista = new ListaVeiculos(txtVeiculo.caixa, txtVeiculo.botao, labVeiculo,
                                    {QStringLiteral("SELECT Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"),
                                     QStringLiteral("Codigo_v"), -1, QStringLiteral("veículo")});
    lista->ocupada = [this] { return vgPriVez; };
    lista->erro = [this](const QString& texto) { mensagem(true, texto); };
    // The final date follows the initial date's month whenever its box is entered.
    OfereceFimDoMes(
        txtFinal.caixa, [this] { return txtInicial.controle->Value().toDate(); },
        [this](const QDate& d) { txtFinal.controle->Value(d); });
    AcrescentaCriterios(quadro);
    Carrega();
}

QString TelaVeiculoNoPeriodo::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    DataInicial = txtInicial.controle->Value().toDate();
    DataFinal = txtFinal.controle->Value().toDate();
    VeiculoEscolhido = txtVeiculo.caixa->text().trimmed();
    if (const FalhaPeriodo falha = ChecaPeriodo(DataInicial, txtInicial.caixa, DataFinal, txtFinal.caixa,
                                                {QStringLiteral("É necessário informar o Período Inicial!"),
                                                 QStringLiteral("É necessário informar o Período Final correto!")}))
        return falha.Recusa();
    if (VeiculoEscolhido.isEmpty()) {
        txtVeiculo.caixa->setFocus();
        return QStringLiteral("É necessário informar um veículo!");
    }
    return TelaRelatorioBase::Executar(vgOq);
}

void TelaVeiculoNoPeriodo::CopiaCriterios() {
    auto& criterio = dynamic_cast<CriterioVeiculoNoPeriodo&>(Corpo());
    criterio.DataInicial = DataInicial;
    criterio.DataFinal = DataFinal;
    criterio.VeiculoEscolhido = VeiculoEscolhido;
}

} // namespace zov::reports
