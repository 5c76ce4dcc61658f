/*
 * Declares the criteria of the fines statement and ties them to its body. The three codes and the
 * two due dates are written straight into the body's fields through the pointers given here. The
 * situation goes first to m_situacao as the text of the list, and CopiaCriterios turns it into the
 * body's enumeration.
 */
#include "reports/vehicles/frmRel00424.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/vehicles/CorpoMultas.h"

#include <QPushButton>

namespace zov::reports {

frmRel00424::frmRel00424(QWidget* parent)
    : TelaRelatorioBase(424, 29820, QStringLiteral("Demonstrativo de Multas"), std::make_unique<CorpoMultas>(), parent) {
    CorpoMultas& c = Multas();
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Informe os Dados"), .filtroDoUsuario = false};
    // Declares one code criterion with its description alongside. The field's index and the
    // label's number are independent: the secretariat is field 4 with Label(8). The caption's
    // resource is 29839 plus the label's number, so 8 gives 29847; the captions written out below
    // follow the same count, Label(6) being 29845.
    const auto codigo = [&](Cadastro cadastro, int indice, int rotulo, const char* texto, QString* em) {
        CriterioCodigo::Def def =
            CodigoAoLado(cadastro, indice, {QStringLiteral("Label(%1)").arg(rotulo), 29839 + rotulo, texto}, em);
        def.colunasDescricao = 4; // the description runs over the due dates' columns
        return Acrescenta<CriterioCodigo>(criterios, std::move(def));
    };
    // The order of these calls is the order in which the criteria are added. An empty code stands
    // for all, as each caption says.
    codigo(Cadastro::Secretaria, 4, 8, "Selecione a Secretaria ou vazio para todas", &c.vgSecretaria);
    codigo(Cadastro::Veiculo, 5, 4, "Selecione o Veículo ou vazio para todos", &c.vgVeiculo);
    codigo(Cadastro::Motorista, 6, 5, "Selecione o Motorista ou vazio para todos", &c.vgMotorista);
    // The situation and the two due dates share the row below, in that order.
    Acrescenta<CriterioEscolha>(
        criterios, CriterioEscolha::Def{.indice = 9,
                                        .rotulo = {QStringLiteral("Label(9)"), 29848, "Situação da Multa"},
                                        .itens = {QStringLiteral("1-TODAS"), QStringLiteral("2-PAGAS"),
                                                  QStringLiteral("3-NÃO PAGAS")},
                                        .exigido = QStringLiteral("Informe a situação da multa!"),
                                        .juntoAoSeguinte = true,
                                        .escolhaEm = &m_situacao});
    // Has to be added right after the situation, whose juntoAoSeguinte joins it to the criterion
    // that follows. Each date has its own message, so the user is told which one is wrong.
    Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.inicio = 7,
                                        .fim = 8,
                                        .rotuloInicio = {QStringLiteral("Label(6)"), 29845, "Vencimento Inicial"},
                                        .rotuloFim = {QStringLiteral("Label(7)"), 29846, "Vencimento Final"},
                                        .mensagens = {QStringLiteral("Informe o vencimento inicial correto!"),
                                                      QStringLiteral("Informe o vencimento final correto!")},
                                        .rotulosAcima = true,
                                        .coluna = 1,
                                        .inicioEm = &c.vgInicio,
                                        .fimEm = &c.vgFim});
    // Everything must have been added by now, since the definition is moved away.
    DefineCriterios(std::move(criterios));
    Carrega();
}

CorpoMultas& frmRel00424::Multas() {
    return static_cast<CorpoMultas&>(Corpo());
}

void frmRel00424::CopiaCriterios() {
    // Only the first character decides: "2-PAGAS" gives Pagas, "3-NÃO PAGAS" gives NaoPagas, and
    // any other text, an empty one included, gives Todas. The list's texts must keep their leading
    // digits.
    const QString& s = m_situacao;
    Multas().vgSituacao = s.startsWith(u'2')   ? CorpoMultas::Situacao::Pagas
                          : s.startsWith(u'3') ? CorpoMultas::Situacao::NaoPagas
                                               : CorpoMultas::Situacao::Todas;
}

} // namespace zov::reports
