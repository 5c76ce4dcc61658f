/*
 * Declares the payment month and the secretariat as the criteria of the monthly licensing report.
 * Both are written straight into the body's vgMes and vgSecretaria, so this window needs no
 * CopiaCriterios of its own.
 */
#include "reports/vehicles/frmRel00426.h"

#include "reports/comum/KitCriterios.h"
#include "reports/vehicles/CorpoLicenciamento.h"
#include "shell/campos/TipoCampo.h"

namespace zov::reports {

frmRel00426::frmRel00426(QWidget* parent)
    : TelaRelatorioBase(426, 30160, QStringLiteral("Relação de Licenciamento Mensal"),
                        std::make_unique<CorpoLicenciamento>(), parent) {
    CorpoLicenciamento& c = CorpoLicenca();
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Informe os Dados")};
    // The month must be given, and it reaches the body as the text from MesesDePagamento, not as a
    // number.
    auto* mes = Acrescenta<CriterioTexto>(
        criterios, CriterioTexto::Def{.indice = 5,
                                      .rotulo = {QStringLiteral("Label(5)"), 0, "Mês de Pagamento:"},
                                      .tipo = shell::kTexto,
                                      .lista = MesesDePagamento(),
                                      .exigido = QStringLiteral("Campo  ilegal!"),
                                      .textoEm = &c.vgMes});
    // May stay empty, which selects every secretariat; unlike the month, it has no refusal message
    // here.
    auto* secretaria = Acrescenta<CriterioCodigo>(
        criterios, CodigoAoLado(Cadastro::Secretaria, 6,
                                {QStringLiteral("Label(6)"), 0, "Selecione a Secretaria ou vazio para todas"},
                                &c.vgSecretaria));
    DefineCriterios(std::move(criterios));
    // The two public fields are taken from the criterion objects, which remain reachable after the
    // definition has been moved.
    txtMes = mes->campo;
    txtSecretaria = secretaria->campo;
    Carrega();
}

CorpoLicenciamento& frmRel00426::CorpoLicenca() {
    return static_cast<CorpoLicenciamento&>(Corpo());
}

} // namespace zov::reports
