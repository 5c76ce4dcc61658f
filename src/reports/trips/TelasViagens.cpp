/*
 * Builds two windows that gather a trip report's criteria: one takes a posting number, the other a
 * period and an optional vehicle. Both keep the criteria in their own members, and CopiaCriterios
 * passes these to the function given at construction, which carries them to the report's body.
 * Each constructor defines the criteria, then takes the box pointers and ends with Carrega. The
 * period window also adds its vehicle boxes by hand and offers today's date in an empty initial
 * box.
 */
#include "reports/trips/TelasViagens.h"

#include "core/base/Relogio.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/comum/QuadroCriterios.h"

#include "engine/Database.h"
#include "registries/Consultas.h"
#include "reports/trips/CorpoRequisicao.h"
#include "reports/trips/CorpoViagens.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

namespace {

// Gives the box its number twice, in the object name and in the Index property: 7 makes "txtCp(7)"
// with Index 7. The parent pai owns the box.
QLineEdit* Caixa(QWidget* pai, int indice) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(indice));
    caixa->setProperty("Index", indice);
    return caixa;
}

} // namespace

// ---- Protocols: the posting number -------------------------------------------------------------

TelaNumeroViagem::TelaNumeroViagem(const ModeloTelaViagem& modelo,
                                   std::unique_ptr<output::CorpoConsulta> corpo,
                                   std::function<void(const QString&)> copia, QWidget* parent)
    : TelaRelatorioBase(modelo.tela, modelo.textoBase, modelo.legenda, std::move(corpo), parent),
      m_rotulo(modelo.rotulo5.toUtf8()), m_copia(std::move(copia)) {
    // The criterion takes its caption as a pointer to characters. The bytes of toUtf8() are
    // therefore held in m_rotulo, as a temporary would be gone after its statement; m_rotulo must
    // not change while the definition is in use.
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Critério do relatório")};
    const auto* porNumero = Acrescenta<CriterioNumeroMovimento>(
        criterios,
        CriterioNumeroMovimento::Def{
            .rotulo = {QStringLiteral("Label(5)"), 0, m_rotulo.constData()},
            .dica = QStringLiteral("O mês (99), o mês e o dia (99.99) ou o número do movimento (99.99.999)"),
            .exigido = modelo.faltaCriterio,
            .aceito =
                [](const QString& numero) {
                    // Only whether a condition exists matters here; the condition built on
                    // "Numero" is thrown away.
                    return CondicaoNumero(QStringLiteral("Numero"), numero).has_value();
                },
            .invalido = MensagemNumeroInvalido(modelo.rotulo5),
            .ocupaColuna = true,
            .numeroEm = &vgNumero});
    DefineCriterios(std::move(criterios));
    txtNumero = porNumero->campo.caixa;
    Carrega();
}

void TelaNumeroViagem::CopiaCriterios() {
    // Called without a test: an empty function given to the constructor would throw
    // std::bad_function_call here.
    m_copia(vgNumero);
}

// ---- Period reports: dates and vehicle ---------------------------------------------------------

TelaPeriodoViagem::TelaPeriodoViagem(const ModeloTelaViagem& modelo, std::unique_ptr<output::CorpoConsulta> corpo,
                                     Copia copia, QWidget* parent)
    : TelaRelatorioBase(modelo.tela, modelo.textoBase, modelo.legenda, std::move(corpo), parent),
      m_rotulo(modelo.rotulo5.toUtf8()), m_copia(std::move(copia)) {
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Informe os Períodos")};
    const auto* periodo = Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label(5)"), 0, m_rotulo.constData()},
                                        .rotuloFim = {QStringLiteral("Label(6)"), 0, "Período Final"},
                                        .mensagens = {QStringLiteral("É necessário informar o Período Inicial"),
                                                      modelo.periodoFinal},
                                        .ofereceFimDoMes = true,
                                        .umaLinha = true,
                                        .inicioEm = &DataInicial,
                                        .fimEm = &DataFinal});
    // The period asks for a single line, row 0, so the vehicle's caption starts at row 1 and its
    // box stands on row 2. The vehicle is no part of the definition, which is why it has no
    // message for an empty box.
    MontaVeiculo(DefineCriterios(std::move(criterios)), 1);
    txtInicio = periodo->txtInicio;
    txtFim = periodo->txtFim;
    // Installed after the box's own filter, so today's date is written before the box selects.
    txtInicio->installEventFilter(this);
    Carrega();
}

void TelaPeriodoViagem::MontaVeiculo(QGroupBox* quadro, int linha) {
    // Unchecked cast: the frame handed in must have a grid layout.
    auto* grade = static_cast<QGridLayout*>(quadro->layout());
    txtVeiculo = Caixa(quadro, 7);
    txtVeiculo->setMaxLength(3);
    bottxtCampo7 = new QToolButton(quadro);
    bottxtCampo7->setObjectName(QStringLiteral("bottxtCampo7"));
    bottxtCampo7->setText(QStringLiteral("..."));
    bottxtCampo7->setFocusPolicy(Qt::NoFocus);
    labVeiculo = new QLabel(quadro);
    labVeiculo->setObjectName(QStringLiteral("labVeiculo"));
    // The caption spans six columns, the same width as the line below it: the box in column 0, the
    // button in column 1 and the description over columns 2 to 5.
    grade->addWidget(RotuloCriterio(quadro, QStringLiteral("Label(7)"),
                                    QStringLiteral("Selecione o Veículo ou deixe em branco para todos")),
                     linha, 0, 1, 6);
    grade->addWidget(txtVeiculo, linha + 1, 0);
    grade->addWidget(bottxtCampo7, linha + 1, 1);
    grade->addWidget(labVeiculo, linha + 1, 2, 1, 4);
    // Ties the box, the button and the description label to the vehicle query shared from the
    // registries.
    auto* lista = new CampoCodigo(txtVeiculo, bottxtCampo7, labVeiculo, registries::consultas::Veiculos());
    lista->ocupada = [this] { return vgPriVez; };
    lista->erro = [this](const QString& texto) {
        // While mensagem is unset, the error is dropped without a word.
        if (mensagem)
            mensagem(true, texto);
    };
}

bool TelaPeriodoViagem::eventFilter(QObject* objeto, QEvent* evento) {
    // A date already typed is kept, since only an empty box is filled. While vgPriVez is set
    // nothing is written, so focus arriving then leaves the box empty.
    if (evento->type() == QEvent::FocusIn && !vgPriVez && objeto == txtInicio && CampoVazio(txtInicio)) {
        // Today's date offered is wholly selected, so the date typed next replaces it: also when
        // the focus comes back from a message about this box, which no entering selects.
        txtInicio->setText(core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
        txtInicio->selectAll();
    }
    // The event goes on to the base even after the date was written; returning true here would
    // stop it before the box's other filters and the box itself. Qt runs the filter installed last
    // first, hence the order in the constructor.
    return TelaRelatorioBase::eventFilter(objeto, evento);
}

void TelaPeriodoViagem::CopiaCriterios() {
    // No criterion fills the vehicle, so it is read from its box here. Trimming turns a box of
    // blanks into an empty code, which by the caption stands for all vehicles. The dates were
    // already written through inicioEm and fimEm.
    VeiculoEscolhido = txtVeiculo->text().trimmed();
    m_copia(DataInicial, DataFinal, VeiculoEscolhido);
}

} // namespace zov::reports
