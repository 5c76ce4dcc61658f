#include "reports/trips/TelaRequisicaoNumero.h"

#include "reports/comum/QuadroCriterios.h"
#include "reports/trips/CorpoRequisicao.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace zov::reports {

TelaRequisicaoNumero::TelaRequisicaoNumero(long tela, long textoBase, const QString& legenda,
                                           std::unique_ptr<output::CorpoConsulta> corpo,
                                           const QString& campoNumero, QWidget* parent)
    : TelaRelatorioBase(tela, textoBase, legenda, std::move(corpo), parent), m_campoNumero(campoNumero) {
    QGroupBox* quadro = QuadroCriterios(this);
    txtNumero = NovoCampo(quadro, 0, QStringLiteral("txtCp(5)"), QStringLiteral("Nº da Requisição"), shell::kTexto,
                          QStringLiteral("99.99.999"));
    txtNumero.caixa->setToolTip(QStringLiteral("Mês (MM), dia (MM.DD) ou número da requisição (MM.DD.NNN)"));
    Check1 = new QCheckBox(QStringLiteral("Duas Requisições por Folha"), quadro);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Marque aqui para imprimir duas requisições por folha"));
    static_cast<QGridLayout*>(quadro->layout())->addWidget(Check1, 1, 0, 1, 2);
    AcrescentaCriterios(quadro);
}

QString TelaRequisicaoNumero::Executar(int vgOq) {
    if (vgOq == 0) {
        AtualizaVariaveis(1);
        vgNumero = NumeroDigitado(txtNumero.controle->Value().toString());
        if (vgNumero.isEmpty()) {
            txtNumero.caixa->setFocus();
            return QStringLiteral("É necessário informar o Nº da Requisição");
        }
        if (!CondicaoDoNumero(m_campoNumero, vgNumero)) {
            txtNumero.caixa->setFocus();
            return MensagemNumeroInvalido(QStringLiteral("Nº da Requisição"));
        }
    }
    return TelaRelatorioBase::Executar(vgOq);
}

void TelaRequisicaoNumero::CopiaCriterios() {
    PassaNumero(vgNumero, Check1->isChecked());
}

} // namespace zov::reports
