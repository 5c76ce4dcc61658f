/*
 * Builds the criteria of a requisition window asked for by posting number: a number box that fills
 * vgNumero and a check box for two requisitions per sheet. CopiaCriterios hands both to
 * PassaNumero, through which the derived window writes them into its own body.
 */
#include "reports/trips/TelaRequisicaoNumero.h"

#include "reports/comum/KitCriterios.h"
#include "reports/trips/CorpoRequisicao.h"

#include <QCheckBox>

namespace zov::reports {

TelaRequisicaoNumero::TelaRequisicaoNumero(long tela, long textoBase, const QString& legenda,
                                           std::unique_ptr<output::CorpoConsulta> corpo,
                                           const QString& campoNumero, QWidget* parent)
    : TelaRelatorioBase(tela, textoBase, legenda, std::move(corpo), parent) {
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Informe os Dados")};
    const auto* porNumero = Acrescenta<CriterioNumeroMovimento>(
        criterios, CriterioNumeroMovimento::Def{
                       .rotulo = {{}, 0, "Nº da Requisição"},
                       .dica = QStringLiteral("Mês (MM), dia (MM.DD) ou número da requisição (MM.DD.NNN)"),
                       .exigido = QStringLiteral("É necessário informar o Nº da Requisição"),
                       .aceito =
                           [campoNumero](const QString& numero) {
                               // The number is accepted when a condition can be built from it; the
                               // condition itself is dropped here. campoNumero is captured by
                               // value, because the constructor's reference may be gone when the
                               // check runs.
                               return CondicaoDoNumero(campoNumero, numero).has_value();
                           },
                       .invalido = MensagemNumeroInvalido(QStringLiteral("Nº da Requisição")),
                       .numeroEm = &vgNumero});
    const auto* duasPorFolha = Acrescenta<CriterioLivre>(
        criterios, std::nullopt,
        [](QWidget* quadro) {
            auto* c = new QCheckBox(QStringLiteral("Duas Requisições por Folha"), quadro);
            c->setObjectName(QStringLiteral("Check1"));
            c->setToolTip(QStringLiteral("Marque aqui para imprimir duas requisições por folha"));
            return c;
        },
        0, 2);
    // The boxes are read after this call, since the check box's factory above needs the frame as
    // its parent.
    DefineCriterios(std::move(criterios));
    txtNumero = porNumero->campo;
    // Unchecked cast: it holds because the factory above returns a QCheckBox, so the two must
    // change together.
    Check1 = static_cast<QCheckBox*>(duasPorFolha->campo);
}

void TelaRequisicaoNumero::CopiaCriterios() {
    PassaNumero(vgNumero, Check1->isChecked());
}

} // namespace zov::reports
