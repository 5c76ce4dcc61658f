#include "reports/vehicles/frmRel00377.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/FimDoMes.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/consumption/CamposCriterio.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"
#include "reports/vehicles/CriteriosMultasPecas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

frmRel00377::frmRel00377(QWidget* parent)
    : TelaRelatorioBase(377, 23240, QStringLiteral("Reposição de Peças por Secretaria"),
                        std::make_unique<CorpoPecasSecretaria>(), parent) {
    QGroupBox* quadro = QuadroCriterios(Painel, TextoDoRecurso(23265, "Informe os Períodos Desejados"));
    auto* g = static_cast<QGridLayout*>(quadro->layout());
    CBO = new QComboBox(quadro);
    CBO->setObjectName(QStringLiteral("CBO"));
    auto* label1 = new QLabel(QStringLiteral("Selecione a Secretaria ou vazio para todas"), quadro);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setBuddy(CBO);
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(5)"));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(6)"));
    g->addWidget(label1, 0, 0, 1, 6);
    g->addWidget(CBO, 1, 0, 1, 6);
    g->addWidget(RotuloVeiculos(quadro, 5, 23266, "Período Inicial"), 2, 0);
    g->addWidget(txtInicio, 2, 1);
    g->addWidget(BotaoCalendario(txtInicio, 5), 2, 2);
    g->addWidget(RotuloVeiculos(quadro, 6, 23267, "Período Final"), 2, 3);
    g->addWidget(txtFim, 2, 4);
    g->addWidget(BotaoCalendario(txtFim, 6), 2, 5);
    // Entering the final date offers the last day of the initial date's month.
    OfereceFimDoMes(txtFim, [this] { return DataDoCampo(txtInicio); });
    setTabOrder(CBO, txtInicio);
    setTabOrder(txtInicio, txtFim);
    AcrescentaCriterios(quadro);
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
    AtualizaVariaveis(1);
    const QString ilegal = QStringLiteral("Campo  ilegal!");
    const QDate inicio = DataDoCampo(txtInicio), fim = DataDoCampo(txtFim);
    if (const FalhaPeriodo falha = ChecaPeriodo(inicio, txtInicio, fim, txtFim, {ilegal, ilegal}))
        return falha.Recusa();
    if (QString base = TelaRelatorioBase::Executar(0); !base.isEmpty())
        return base;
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
    c.vgInicio = DataDoCampo(txtInicio);
    c.vgFim = DataDoCampo(txtFim);
    c.vgSecretaria = CodigoDoCombo(CBO->currentText());
    c.vgNomeSecretaria = NomeDoCombo(CBO->currentText());
}

} // namespace zov::reports
