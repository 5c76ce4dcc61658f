/*
 * Lets the user ask for fuel requisitions by number or by period, and keeps only the boxes of the
 * chosen mode enabled. The criteria write the number and the dates directly into the
 * RequisicaoDesenhada body through pointers, while CopiaCriterios() adds the mode. The radio
 * buttons switch modes through Individual() and Periodo(), and a number written from outside
 * switches back to the first.
 */
#include "reports/trips/frmRel00343.h"

#include "reports/comum/KitCriterios.h"
#include "reports/trips/RequisicaoDesenhada.h"
#include "shell/campos/FormataCampos.h"

#include <QLineEdit>
#include <QRadioButton>

namespace zov::reports {

frmRel00343::frmRel00343(QWidget* parent)
    : TelaRelatorioBase(343, 18890, QStringLiteral("Requisição de Abastecimento"),
                        std::make_unique<RequisicaoDesenhada>(RequisicaoDeAbastecimento()), parent) {
    // Must come first: the boxes and radio buttons used below are null until it fills them in.
    DefineCriteriosDoAbastecimento();
    Data1.caixa->setEnabled(false);
    Data2.caixa->setEnabled(false);
    connect(Option1, &QRadioButton::clicked, this, [this] { Individual(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Periodo(); });
    // A number written while "Período" is shown comes from a fill-up's print button (the box is
    // disabled then): that fill-up is what the user asked for.
    connect(txtNumero.caixa, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (Option2->isChecked() && !texto.isEmpty()) {
            // setChecked() does not emit clicked, so Individual() has to be called by hand; it
            // clears the dates but leaves the number just written.
            Option1->setChecked(true);
            Individual();
        }
    });
    // Called from this constructor, so that virtual calls made during loading reach this class's
    // overrides.
    Carrega();
}

// "Individual" selects by the number, "Período" by the two dates: each mode checks only its own
// boxes.
void frmRel00343::DefineCriteriosDoAbastecimento() {
    RequisicaoDesenhada& c = CorpoAbastecimento();
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Informe os Dados")};
    const auto* modo = Acrescenta<CriterioOpcoes>(
        criterios, CriterioOpcoes::Def{.opcoes = {{QStringLiteral("Option1"), QStringLiteral("Individual")},
                                                  {QStringLiteral("Option2"), QStringLiteral("Período")}},
                                       .juntas = true});
    auto* numero = Acrescenta<CriterioNumeroMovimento>(
        criterios,
        CriterioNumeroMovimento::Def{
            .rotulo = {{}, 0, "Nº do Abastecimento"},
            .dica = QStringLiteral("Mês (MM), dia (MM.DD) ou número do abastecimento (MM.DD.NNN)"),
            .exigido = QStringLiteral("É necessário informar o Nº do Abastecimento"),
            .aceito =
                [](const QString& n) { return CondicaoDoNumero(QStringLiteral("[Numero abastece]"), n).has_value(); },
            .invalido = MensagemNumeroInvalido(QStringLiteral("Nº do Abastecimento")),
            .numeroEm = &c.vgNumero});
    // Quando() takes the position in the option list above: 0 is "Individual" and 1 is "Período",
    // so reordering the options swaps the modes.
    numero->emUso = modo->Quando(0);
    auto* periodo = Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {{}, 0, "Período Inicial"},
                                        .rotuloFim = {{}, 0, "Período Final"},
                                        .nomeInicio = QStringLiteral("Data1"),
                                        .nomeFim = QStringLiteral("Data2"),
                                        .calendario = false,
                                        .controlador = true,
                                        .mensagens = {QStringLiteral("É necessário informar o Período Inicial correto!"),
                                                      QStringLiteral("É necessário informar o Período Final correto!"),
                                                      true},
                                        .inicioEm = &c.dataInicial,
                                        .fimEm = &c.dataFinal});
    periodo->emUso = modo->Quando(1);
    // The pointers taken above are still read after this move, so the criteria objects must keep
    // their addresses.
    DefineCriterios(std::move(criterios));
    txtNumero = numero->campo;
    Option1 = modo->opcoes[0];
    Option2 = modo->opcoes[1];
    Data1 = periodo->campoInicio;
    Data2 = periodo->campoFim;
}

RequisicaoDesenhada& frmRel00343::CorpoAbastecimento() {
    return static_cast<RequisicaoDesenhada&>(Corpo());
}

void frmRel00343::Individual() {
    // Enabled before setFocus() below, because a disabled box cannot take the focus.
    txtNumero.caixa->setEnabled(true);
    Data1.caixa->clear();
    Data2.caixa->clear();
    Data1.caixa->setEnabled(false);
    Data2.caixa->setEnabled(false);
    txtNumero.caixa->setFocus();
}

void frmRel00343::Periodo() {
    {
        // Clearing the number here emits no textChanged, so the change of mode is not taken for an
        // edit.
        const QSignalBlocker b(txtNumero.caixa);
        txtNumero.caixa->clear();
    }
    txtNumero.caixa->setEnabled(false);
    Data1.caixa->setEnabled(true);
    Data2.caixa->setEnabled(true);
    Data1.caixa->setFocus();
}

void frmRel00343::CopiaCriterios() {
    // Only the mode is copied here; the number and dates have their own pointers into the body.
    CorpoAbastecimento().porPeriodo = Option2->isChecked();
}

} // namespace zov::reports
