#include "reports/vehicles/frmRel00377.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

frmRel00377::frmRel00377(QWidget* parent)
    : TelaRelatorioBase(377, 23240, QStringLiteral("Reposição de Peças por Secretaria"),
                        std::make_unique<CorpoPecasSecretaria>(), parent) {
    CorpoPecasSecretaria& c = Pecas();
    output::DefinicaoCriterios criterios{.titulo = TextoDoRecurso(23265, "Informe os Períodos Desejados")};
    auto* rotulo = Acrescenta<CriterioLivre>(
        criterios, std::nullopt,
        [](QWidget* quadro) {
            return FazRotulo(quadro, {QStringLiteral("Label1"), 0, "Selecione a Secretaria ou vazio para todas"});
        },
        0, 6);
    auto* secretarias = Acrescenta<CriterioLivre>(
        criterios, std::nullopt,
        [](QWidget* quadro) {
            auto* combo = new QComboBox(quadro);
            combo->setObjectName(QStringLiteral("CBO"));
            return combo;
        },
        0, 6);
    const QString ilegal = QStringLiteral("Campo  ilegal!");
    m_periodo = Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label(5)"), 23266, "Período Inicial"},
                                        .rotuloFim = {QStringLiteral("Label(6)"), 23267, "Período Final"},
                                        .mensagens = {ilegal, ilegal},
                                        .ofereceFimDoMes = true,
                                        .umaLinha = true,
                                        .inicioEm = &c.vgInicio,
                                        .fimEm = &c.vgFim});
    DefineCriterios(std::move(criterios));
    CBO = static_cast<QComboBox*>(secretarias->campo);
    static_cast<QLabel*>(rotulo->campo)->setBuddy(CBO);
    txtInicio = m_periodo->txtInicio;
    txtFim = m_periodo->txtFim;
    setTabOrder(CBO, txtInicio);
    setTabOrder(txtInicio, txtFim);
    EncheSecretarias();
    Carrega();
}

CorpoPecasSecretaria& frmRel00377::Pecas() {
    return static_cast<CorpoPecasSecretaria&>(Corpo());
}

QString frmRel00377::CodigoDoCombo(const QString& texto) {
    return texto.isEmpty() ? QString() : texto.right(2);
}

QString frmRel00377::NomeDoCombo(const QString& texto) {
    return texto.left(std::max<qsizetype>(0, texto.size() - 2)).trimmed();
}

// The secretariats as they stand when the window opens: "<Descricao> <code>", the code last.
void frmRel00377::EncheSecretarias() {
    CBO->addItem(QString());
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (!bd)
        return;
    try {
        auto rs = bd->OpenRecordset(QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"),
                                    engine::Parametros{}, engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            CBO->addItem(rs->Fields(0).Value().toString() + u' ' + rs->Fields(1).Value().toString());
    } catch (const engine::DbError& e) {
        qWarning("Secretarias não lidas: %s", e.what());
    }
}

QString frmRel00377::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    // The period and the destination first (the base).
    if (QString base = TelaRelatorioBase::Executar(0); !base.isEmpty())
        return base;
    const QDate inicio = m_periodo->Inicio(), fim = m_periodo->Fim();
    // Every check passed: a chosen secretariat with nothing replaced in the period is refused
    // before the report runs.
    const QString codigo = CodigoDoCombo(CBO->currentText());
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (!codigo.isEmpty() && bd) {
        try {
            auto rs = bd->OpenRecordset(QStringLiteral("SELECT TOP 1 [Codigo secretaria] FROM [Item reposicao] WHERE "
                                                       "[Data reposicao] >= ? AND [Data reposicao] <= ? AND "
                                                       "[Codigo secretaria] = ?"),
                                        {inicio, fim, codigo}, engine::dbOpenSnapshot);
            if (rs->Eof()) {
                CBO->setFocus();
                return QStringLiteral("Não há reposição de peças neste período para essa secretaria!");
            }
        } catch (const engine::DbError& e) {
            return QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao());
        }
    }
    return {};
}

void frmRel00377::CopiaCriterios() {
    CorpoPecasSecretaria& c = Pecas();
    c.vgSecretaria = CodigoDoCombo(CBO->currentText());
    c.vgNomeSecretaria = NomeDoCombo(CBO->currentText());
}

} // namespace zov::reports
