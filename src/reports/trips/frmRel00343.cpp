#include "reports/trips/frmRel00343.h"

#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/trips/RequisicaoDesenhada.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace zov::reports {

frmRel00343::frmRel00343(QWidget* parent)
    : TelaRelatorioBase(343, 18890, QStringLiteral("Requisição de Abastecimento"),
                        std::make_unique<RequisicaoDesenhada>(RequisicaoDeAbastecimento()), parent) {
    QGroupBox* quadro = QuadroCriterios(this);
    Option1 = new QRadioButton(QStringLiteral("Individual"), quadro);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Período"), quadro);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(Option1);
    opcoes->addWidget(Option2);
    opcoes->addStretch(1);
    static_cast<QGridLayout*>(quadro->layout())->addLayout(opcoes, 0, 0, 1, 2);
    txtNumero = NovoCampo(quadro, 1, QStringLiteral("txtCp(5)"), QStringLiteral("Nº do Abastecimento"), shell::kTexto,
                          QStringLiteral("99.99.999"));
    txtNumero.caixa->setToolTip(QStringLiteral("Mês (MM), dia (MM.DD) ou número do abastecimento (MM.DD.NNN)"));
    Data1 = NovoCampo(quadro, 2, QStringLiteral("Data1"), QStringLiteral("Período Inicial"), shell::kData,
                      QStringLiteral("99/99/9999"));
    Data2 = NovoCampo(quadro, 3, QStringLiteral("Data2"), QStringLiteral("Período Final"), shell::kData,
                      QStringLiteral("99/99/9999"));
    Option1->setChecked(true);
    Data1.caixa->setEnabled(false);
    Data2.caixa->setEnabled(false);
    connect(Option1, &QRadioButton::clicked, this, [this] { Individual(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Periodo(); });
    // A number written while "Período" is shown comes from a fill-up's print button (the box is
    // disabled then): that fill-up is what the user asked for.
    connect(txtNumero.caixa, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (Option2->isChecked() && !texto.isEmpty()) {
            Option1->setChecked(true);
            Individual();
        }
    });
    AcrescentaCriterios(quadro);
    Carrega();
}

RequisicaoDesenhada& frmRel00343::CorpoAbastecimento() {
    return static_cast<RequisicaoDesenhada&>(Corpo());
}

void frmRel00343::Individual() {
    txtNumero.caixa->setEnabled(true);
    Data1.caixa->clear();
    Data2.caixa->clear();
    Data1.caixa->setEnabled(false);
    Data2.caixa->setEnabled(false);
    txtNumero.caixa->setFocus();
}

void frmRel00343::Periodo() {
    {
        const QSignalBlocker b(txtNumero.caixa);
        txtNumero.caixa->clear();
    }
    txtNumero.caixa->setEnabled(false);
    Data1.caixa->setEnabled(true);
    Data2.caixa->setEnabled(true);
    Data1.caixa->setFocus();
}

QString frmRel00343::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    vgNumero = NumeroDigitado(txtNumero.controle->Value().toString());
    if (Option2->isChecked()) {
        if (const FalhaPeriodo falha = ChecaPeriodo(Data1.controle->Value().toDate(), Data1.caixa,
                                                    Data2.controle->Value().toDate(), Data2.caixa,
                                                    {QStringLiteral("É necessário informar o Período Inicial correto!"),
                                                     QStringLiteral("É necessário informar o Período Final correto!"),
                                                     true}))
            return falha.Recusa();
    } else {
        if (vgNumero.isEmpty()) {
            txtNumero.caixa->setFocus();
            return QStringLiteral("É necessário informar o Nº do Abastecimento");
        }
        if (!CondicaoDoNumero(QStringLiteral("[Numero abastece]"), vgNumero)) {
            txtNumero.caixa->setFocus();
            return MensagemNumeroInvalido(QStringLiteral("Nº do Abastecimento"));
        }
    }
    return TelaRelatorioBase::Executar(vgOq);
}

void frmRel00343::CopiaCriterios() {
    RequisicaoDesenhada& c = CorpoAbastecimento();
    c.porPeriodo = Option2->isChecked();
    c.vgNumero = vgNumero;
    c.dataInicial = Data1.controle->Value().toDate();
    c.dataFinal = Data2.controle->Value().toDate();
}

} // namespace zov::reports
