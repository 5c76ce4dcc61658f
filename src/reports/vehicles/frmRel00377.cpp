/*
 * Sets up the criteria of the parts report by secretariat and carries them to its body. The period
 * criterion writes its dates straight into the body, while the secretariat travels as the combo's
 * text and is split into code and name by CopiaCriterios. SemReposicao looks up the chosen
 * secretariat in the period beforehand, so that an empty report is refused with a message.
 */
#include "reports/vehicles/frmRel00377.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/comum/KitCriterios.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"

#include <QComboBox>
#include <QLineEdit>

namespace zov::reports {

frmRel00377::frmRel00377(QWidget* parent)
    : TelaRelatorioBase(377, 23240, QStringLiteral("Reposição de Peças por Secretaria"),
                        std::make_unique<CorpoPecasSecretaria>(), parent) {
    CorpoPecasSecretaria& c = Pecas();
    output::DefinicaoCriterios criterios{.titulo = TextoDoRecurso(23265, "Informe os Períodos Desejados")};
    // The item text is the only carrier of the code: CodigoDoCombo and NomeDoCombo take it apart
    // again, so the SELECT must keep the code at the end.
    auto* secretarias = Acrescenta<CriterioEscolha>(
        criterios,
        CriterioEscolha::Def{
            .nome = QStringLiteral("CBO"),
            .rotulo = {QStringLiteral("Label1"), 0, "Selecione a Secretaria ou vazio para todas"},
            // "<Descricao> <code>", the code last.
            .sqlItens = QStringLiteral("SELECT Descricao & ' ' & [Codigo secretaria] FROM Secretaria "
                                       "ORDER BY Descricao"),
            .rotuloAcima = true,
            .colunas = 6,
            .confereDados = [this](const QString& escolha) { return SemReposicao(escolha); }});
    const QString ilegal = QStringLiteral("Campo  ilegal!");
    // The secretariat's check, declared above, reads m_periodo only when it is called, so
    // assigning it here, after the lambda was made, is in time.
    m_periodo = Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label(5)"), 23266, "Período Inicial"},
                                        .rotuloFim = {QStringLiteral("Label(6)"), 23267, "Período Final"},
                                        .mensagens = {ilegal, ilegal},
                                        .ofereceFimDoMes = true,
                                        .umaLinha = true,
                                        .inicioEm = &c.vgInicio,
                                        .fimEm = &c.vgFim});
    // The criteria are moved away here; the fields are taken from the criterion objects
    // afterwards, through the pointers Acrescenta returned.
    DefineCriterios(std::move(criterios));
    CBO = secretarias->lista;
    txtInicio = m_periodo->txtInicio;
    txtFim = m_periodo->txtFim;
    setTabOrder(CBO, txtInicio);
    setTabOrder(txtInicio, txtFim);
    Carrega();
}

CorpoPecasSecretaria& frmRel00377::Pecas() {
    return static_cast<CorpoPecasSecretaria&>(Corpo());
}

// Relies on codes of exactly two characters: "Saúde 05" gives "05". An empty text gives an empty
// code, which means every secretariat.
QString frmRel00377::CodigoDoCombo(const QString& texto) {
    return texto.isEmpty() ? QString() : texto.right(2);
}

// "Saúde 05" gives "Saúde", the separating blank trimmed. The lower bound of 0 matters for texts
// under two characters, because QString::left returns the whole string for a negative length.
QString frmRel00377::NomeDoCombo(const QString& texto) {
    return texto.left(std::max<qsizetype>(0, texto.size() - 2)).trimmed();
}

// A chosen secretariat with nothing replaced in the period: the report would be empty.
QString frmRel00377::SemReposicao(const QString& escolha) const {
    // An empty answer means no objection. That is also the answer when no secretariat is chosen or
    // no database is open, since there is nothing to look up.
    const QString codigo = CodigoDoCombo(escolha);
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (codigo.isEmpty() || !bd)
        return {};
    try {
        // One row is enough to prove that something was replaced, hence TOP 1. The values follow
        // the question marks: first day, last day, code.
        auto rs = bd->OpenRecordset(QStringLiteral("SELECT TOP 1 [Codigo secretaria] FROM [Item reposicao] WHERE "
                                                   "[Data reposicao] >= ? AND [Data reposicao] <= ? AND "
                                                   "[Codigo secretaria] = ?"),
                                    {m_periodo->Inicio(), m_periodo->Fim(), codigo}, engine::dbOpenSnapshot);
        if (rs->Eof())
            return QStringLiteral("Não há reposição de peças neste período para essa secretaria!");
    } catch (const engine::DbError& e) {
        // A failed query also refuses the run, with the engine's number and description as the
        // message.
        return QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao());
    }
    return {};
}

// The dates are not copied here because the period criterion already writes them into vgInicio and
// vgFim.
void frmRel00377::CopiaCriterios() {
    CorpoPecasSecretaria& c = Pecas();
    c.vgSecretaria = CodigoDoCombo(CBO->currentText());
    c.vgNomeSecretaria = NomeDoCombo(CBO->currentText());
}

} // namespace zov::reports
