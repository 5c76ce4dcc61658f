#include "reports/vehicles/frmRel00426.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/vehicles/CorpoLicenciamento.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

frmRel00426::frmRel00426(QWidget* parent)
    : TelaRelatorioBase(426, 30160, QStringLiteral("Relação de Licenciamento Mensal"),
                        std::make_unique<CorpoLicenciamento>(), parent) {
    QGroupBox* quadro = QuadroCriterios(this);
    txtMes = NovoCampo(quadro, 0, QStringLiteral("txtCp(5)"), QStringLiteral("Mês de Pagamento:"), shell::kTexto,
                       QString(), true);
    txtMes.controle->ListFields(MesesDePagamento());
    auto* grade = static_cast<QGridLayout*>(quadro->layout());
    txtSecretaria = new CampoCodigo(quadro, 6, 2,
                                    QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    auto* rotulo = new QLabel(QStringLiteral("Selecione a Secretaria ou vazio para todas"), quadro);
    rotulo->setObjectName(QStringLiteral("Label(6)"));
    rotulo->setBuddy(txtSecretaria->caixa);
    grade->addWidget(rotulo, 1, 0);
    auto* linha = new QHBoxLayout;
    linha->addWidget(txtSecretaria->caixa);
    linha->addWidget(txtSecretaria->botao);
    linha->addWidget(txtSecretaria->descricao, 1);
    grade->addLayout(linha, 1, 1);
    AcrescentaCriterios(quadro);
    Carrega();
}

CorpoLicenciamento& frmRel00426::CorpoLicenca() {
    return static_cast<CorpoLicenciamento&>(Corpo());
}

QString frmRel00426::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    vgMes = txtMes.caixa->text().trimmed();
    vgSecretaria = txtSecretaria->Codigo();
    if (vgMes.isEmpty()) {
        txtMes.caixa->setFocus();
        return QStringLiteral("Campo  ilegal!");
    }
    return TelaRelatorioBase::Executar(vgOq);
}

void frmRel00426::CopiaCriterios() {
    CorpoLicenca().vgMes = vgMes;
    CorpoLicenca().vgSecretaria = vgSecretaria;
}

} // namespace zov::reports
