#include "reports/fuel/frmRel00414.h"

#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/CampoMes.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/fuel/ChecagemCriterios.h"
#include "reports/fuel/CorpoDistribuicao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

namespace {

// A code handed over by the distribution window becomes the criterion's code: at once, and again
// whenever the criterion box is entered (a code cleared by mistake comes back).
void Passa(QLineEdit* passado, QLineEdit* criterio) {
    QObject::connect(passado, &QLineEdit::textChanged, criterio, [criterio](const QString& codigo) {
        if (!codigo.trimmed().isEmpty())
            criterio->setText(codigo.trimmed());
    });
    AoReceberFoco(criterio, [passado, criterio] {
        if (!passado->text().trimmed().isEmpty())
            criterio->setText(passado->text().trimmed());
    });
}

} // namespace

frmRel00414::frmRel00414(QWidget* parent)
    : TelaRelatorioBase(414, 28500, QStringLiteral("Distribuição de Abastecimento"),
                        std::make_unique<CorpoDistribuicao>(), parent) {
    SemFiltro();
    EscondeLogotipo();
    auto* quadro = QuadroCriterios(Painel, QString());
    auto* g = GradeCriterios(quadro);
    const auto rotulo = [quadro](const char* nome, int recurso, const char* texto, QWidget* campo) {
        auto* l = RotuloCriterio(quadro, QString::fromLatin1(nome), TextoDoRecurso(recurso, texto));
        l->setBuddy(campo);
        return l;
    };
    txtMes = CampoMes(quadro, QStringLiteral("txtCp(4)"));
    secretaria = new CampoCodigo(quadro, 5, 2,
                                 QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    // The fuels a distribution is made of: the fuels proper and the flex ones.
    combustivel = new CampoCodigo(quadro, 6, 3,
                                  QStringLiteral("SELECT Descricao, Codigo_c FROM Combustivel WHERE Left([Tipo combustivel],1) "
                                                 "= '1' OR Left([Tipo combustivel],1) = '3' ORDER BY Descricao"));
    txtSecretariaPassada = new QLineEdit(quadro);
    txtSecretariaPassada->setObjectName(QStringLiteral("txtCp(7)"));
    txtSecretariaPassada->hide();
    txtCombustivelPassado = new QLineEdit(quadro);
    txtCombustivelPassado->setObjectName(QStringLiteral("txtCp(8)"));
    txtCombustivelPassado->hide();

    g->addWidget(rotulo("Label(6)", 28525, "Mês", txtMes), 0, 0);
    g->addWidget(txtMes, 0, 1);
    g->addWidget(rotulo("Label(5)", 28524, "Selecione a Secretaria ou vazio para todas", secretaria->caixa), 1, 0);
    g->addWidget(secretaria->caixa, 1, 1);
    g->addWidget(secretaria->botao, 1, 2);
    g->addWidget(secretaria->descricao, 1, 3);
    g->addWidget(rotulo("Label(4)", 28523, "Selecione o Combustível ou vazio para todos", combustivel->caixa), 2, 0);
    g->addWidget(combustivel->caixa, 2, 1);
    g->addWidget(combustivel->botao, 2, 2);
    g->addWidget(combustivel->descricao, 2, 3);
    g->setColumnStretch(3, 1);
    Passa(txtSecretariaPassada, secretaria->caixa);
    Passa(txtCombustivelPassado, combustivel->caixa);
    AcrescentaCriterios(quadro);
    Carrega();
}

CorpoDistribuicao& frmRel00414::CorpoPlanos() {
    return static_cast<CorpoDistribuicao&>(Corpo());
}

QString frmRel00414::Executar(int vgOq) {
    if (vgOq == 0) {
        AtualizaVariaveis(1);
        // A single digit counts as its month ("3" is "03"), as the box shows it once left.
        if (txtMes->text().trimmed().size() == 1)
            txtMes->setText(txtMes->text().trimmed().rightJustified(2, u'0'));
        const QString erro = ChecaMes(txtMes->text());
        if (!erro.isEmpty()) {
            txtMes->setFocus();
            return erro;
        }
    }
    return TelaRelatorioBase::Executar(vgOq);
}

void frmRel00414::CopiaCriterios() {
    CorpoDistribuicao& c = CorpoPlanos();
    c.mes = txtMes->text().trimmed();
    c.secretaria = secretaria->Codigo();
    c.combustivel = combustivel->Codigo();
}

} // namespace zov::reports
