#include "reports/fuel/frmRel00414.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/fuel/CorpoDistribuicao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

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

// A hidden box the distribution window writes a code into.
CriterioLivre* CaixaOculta(output::DefinicaoCriterios& criterios, int indice) {
    return Acrescenta<CriterioLivre>(criterios, std::nullopt, [indice](QWidget* quadro) {
        auto* caixa = new QLineEdit(quadro);
        caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(indice));
        caixa->hide();
        return caixa;
    });
}

} // namespace

frmRel00414::frmRel00414(QWidget* parent)
    : TelaRelatorioBase(414, 28500, QStringLiteral("Distribuição de Abastecimento"),
                        std::make_unique<CorpoDistribuicao>(), parent) {
    CorpoDistribuicao& c = CorpoPlanos();
    output::DefinicaoCriterios criterios{.filtroDoUsuario = false, .logotipo = false};
    m_mes = Acrescenta<CriterioMes>(
        criterios, CriterioMes::Def{.indice = 4,
                                    .rotulo = {QStringLiteral("Label(6)"), 28525, "Mês"},
                                    .mensagem = QStringLiteral("Mês inválido: informe um mês de 01 a 12."),
                                    .vazio = QStringLiteral("Campo  ilegal!")});
    const auto codigo = [&](Cadastro cadastro, int indice, Rotulo rotulo, QString* em) {
        return Acrescenta<CriterioCodigo>(criterios, CodigoAoLado(cadastro, indice, std::move(rotulo), em));
    };
    auto* criterioSecretaria = codigo(Cadastro::Secretaria, 5,
                        {QStringLiteral("Label(5)"), 28524, "Selecione a Secretaria ou vazio para todas"}, &c.secretaria);
    // The fuels a distribution is made of: the fuels proper and the flex ones.
    auto* criterioCombustivel = codigo(Cadastro::CombustivelOuFlexPorNome, 6,
                         {QStringLiteral("Label(4)"), 28523, "Selecione o Combustível ou vazio para todos"}, &c.combustivel);
    auto* secretariaPassada = CaixaOculta(criterios, 7);
    auto* combustivelPassado = CaixaOculta(criterios, 8);
    QGroupBox* quadro = DefineCriterios(std::move(criterios));
    GradeCriterios(quadro)->setColumnStretch(3, 1);
    txtMes = m_mes->txtMes;
    secretaria = criterioSecretaria->campo;
    combustivel = criterioCombustivel->campo;
    txtSecretariaPassada = static_cast<QLineEdit*>(secretariaPassada->campo);
    txtCombustivelPassado = static_cast<QLineEdit*>(combustivelPassado->campo);
    Passa(txtSecretariaPassada, secretaria->caixa);
    Passa(txtCombustivelPassado, combustivel->caixa);
    Carrega();
}

CorpoDistribuicao& frmRel00414::CorpoPlanos() {
    return static_cast<CorpoDistribuicao&>(Corpo());
}

void frmRel00414::CopiaCriterios() {
    // The body selects by the month's two digits ("03").
    CorpoPlanos().mes = QStringLiteral("%1").arg(m_mes->Mes(), 2, 10, QChar(u'0'));
}

} // namespace zov::reports
