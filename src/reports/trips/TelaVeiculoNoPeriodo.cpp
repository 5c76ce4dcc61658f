/*
 * Builds the criteria window of a report on one vehicle over a period. The criteria write straight
 * into the body, seen as a CriterioVeiculoNoPeriodo, so the dates and the vehicle code need no
 * copying step here. Once the frame exists, the vehicle box gets its list button and description
 * label, and Carrega closes the constructor.
 */
#include "reports/trips/TelaVeiculoNoPeriodo.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/trips/CriterioVeiculoNoPeriodo.h"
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
    // The parameter corpo was moved into the base, so the body is reached through Corpo(). A body
    // of another type makes this reference cast throw std::bad_cast. The criteria below keep
    // pointers to its fields, so it must stay in place while they are in use.
    auto& criterio = dynamic_cast<CriterioVeiculoNoPeriodo&>(Corpo());
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Informe os Dados")};
    const auto* periodo = Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {{}, 0, "Período Inicial"},
                                        .rotuloFim = {{}, 0, "Período Final"},
                                        .mensagens = {QStringLiteral("É necessário informar o Período Inicial!"),
                                                      QStringLiteral("É necessário informar o Período Final correto!")},
                                        .ofereceFimDoMes = true,
                                        .inicioEm = &criterio.DataInicial,
                                        .fimEm = &criterio.DataFinal});
    const auto* veiculo = Acrescenta<CriterioTexto>(
        criterios, CriterioTexto::Def{.indice = 7,
                                      .rotulo = {{}, 0, "Selecione um veículo"},
                                      .tipo = shell::kTexto,
                                      .exigido = QStringLiteral("É necessário informar um veículo!"),
                                      .textoEm = &criterio.VeiculoEscolhido});
    QGroupBox* quadro = DefineCriterios(std::move(criterios));
    txtInicial = periodo->txtInicio;
    txtFinal = periodo->txtFim;
    txtVeiculo = veiculo->campo;
    // Needs txtVeiculo set just above, because it works on that box.
    MontaListaVeiculos(quadro);
    Carrega();
}

void TelaVeiculoNoPeriodo::MontaListaVeiculos(QGroupBox* quadro) {
    txtVeiculo.caixa->setMaxLength(3);
    txtVeiculo.caixa->setToolTip(QStringLiteral("Código do veículo; F4 ou o botão abre a lista"));
    // Unchecked cast: the frame's layout must be a grid. The button goes to row 2, column 2, and
    // the description to row 3 over columns 1 and 2, so a criterion added above would call for new
    // positions.
    auto* grade = static_cast<QGridLayout*>(quadro->layout());
    txtVeiculo.botao = new QToolButton(quadro);
    txtVeiculo.botao->setObjectName(QStringLiteral("bottxtCampo7"));
    txtVeiculo.botao->setArrowType(Qt::DownArrow);
    // Without focus of its own, the button leaves the cursor in the code box when clicked and is
    // skipped by Tab.
    txtVeiculo.botao->setFocusPolicy(Qt::NoFocus);
    labVeiculo = new NomeDoRegistro(quadro);
    labVeiculo->setObjectName(QStringLiteral("labFdo7"));
    grade->addWidget(txtVeiculo.botao, 2, 2);
    grade->addWidget(labVeiculo, 3, 1, 1, 2);
    // The code is the query's third column and is given by name, Codigo_v; the rows come in order
    // of description.
    auto* lista = new CampoCodigo(txtVeiculo.caixa, txtVeiculo.botao, labVeiculo,
                                    {QStringLiteral("SELECT Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"),
                                     QStringLiteral("Codigo_v"), -1, QStringLiteral("veículo")});
    // Reads vgPriVez at each call, so the list sees the window's present state and not the one at
    // construction.
    lista->ocupada = [this] { return vgPriVez; };
    lista->erro = [this](const QString& texto) { mensagem(true, texto); };
}

} // namespace zov::reports
