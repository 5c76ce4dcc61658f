#include "reports/consumption/frmRel00400.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "platform/ui/LinhaDaLetra.h"
#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/SemFiltro.h"
#include "reports/consumption/CamposCriterio.h"
#include "reports/consumption/CorpoConsumoGeral.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace zov::reports {

namespace {

const QString kIlegal = QStringLiteral("Campo  ilegal!");

} // namespace

frmRel00400::frmRel00400(QWidget* parent)
    : TelaRelatorioBase(400, 26740, QStringLiteral("Consumo Geral Combustível e Lubrificante"),
                        std::make_unique<CorpoConsumoGeral>(), parent) {
    // No user filter and no side logo; the secretariat takes txtCp(4), the filter's box elsewhere.
    SemFiltro(*this);
    EscondeLogotipo(*this);
    botConfImp->setToolTip(TextoDoRecurso(26760, "Configurar a impressora"));
    botOk->setToolTip(TextoDoRecurso(26761, "Emitir o relatório"));
    botCancela->setToolTip(TextoDoRecurso(26762, "Fechar a janela"));

    auto* quadro = QuadroCriterios(Painel, QString());
    auto* g = GradeCriterios(quadro);
    const auto rotulo = [quadro](const QString& nome, int recurso, const char* texto) {
        return RotuloCriterio(quadro, nome, recurso > 0 ? TextoDoRecurso(recurso, texto) : QString::fromUtf8(texto));
    };
    secretaria = new CampoCodigo(quadro, 4, 2,
                                 QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(5)"));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(6)"));
    List1 = new QListWidget(quadro);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setItemDelegate(new platform::LinhaDaLetra(List1));
    Check1 = new QCheckBox(QStringLiteral("Somente Combustível"), quadro);
    Check1->setObjectName(QStringLiteral("Check1"));
    g->addWidget(rotulo(QStringLiteral("Label(4)"), 26763, "Selecione a Secretaria ou vazio para todas"), 0, 0);
    g->addWidget(secretaria->caixa, 0, 1);
    g->addWidget(secretaria->botao, 0, 2);
    g->addWidget(secretaria->descricao, 1, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Label(5)"), 26764, "Período Inicial"), 2, 0);
    g->addWidget(txtInicio, 2, 1);
    g->addWidget(BotaoCalendario(txtInicio, 5), 2, 2);
    g->addWidget(rotulo(QStringLiteral("Label(6)"), 26765, "Período Final"), 3, 0);
    g->addWidget(txtFim, 3, 1);
    g->addWidget(BotaoCalendario(txtFim, 6), 3, 2);
    g->addWidget(rotulo(QStringLiteral("Label1"), 0, "COMBUSTÍVEL ou vazio para todos"), 4, 0, 1, 3);
    g->addWidget(List1, 5, 0, 1, 3);
    g->addWidget(Check1, 6, 0, 1, 3);
    AcrescentaCriterios(quadro);
    secretaria->mudou = [this] {
        if (!vgPriVez)
            HabilitaOpcoes();
    };
    Carrega();
    CarregaCombustiveis();
}

CorpoConsumoGeral& frmRel00400::ConsumoGeral() {
    return static_cast<CorpoConsumoGeral&>(Corpo());
}

void frmRel00400::CarregaCombustiveis() {
    List1->clear();
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (!bd)
        return;
    try {
        auto rs = bd->OpenRecordset(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel WHERE "
                                                   "[Tipo combustivel] = '1 - COMBUSTÍVEL' ORDER BY Descricao"),
                                    engine::Parametros{}, engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            auto* item = new QListWidgetItem(
                rs->Fields(0).Value().toString() + QStringLiteral(" - ") + rs->Fields(1).Value().toString(), List1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const engine::DbError& e) {
        mensagem(true, QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao()));
    }
}

QString frmRel00400::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    if (const FalhaPeriodo falha =
            ChecaPeriodo(DataDoCampo(txtInicio), txtInicio, DataDoCampo(txtFim), txtFim, {kIlegal, kIlegal}))
        return falha.Recusa();
    return TelaRelatorioBase::Executar(0);
}

void frmRel00400::CopiaCriterios() {
    CorpoConsumoGeral& c = ConsumoGeral();
    c.vgInicio = DataDoCampo(txtInicio);
    c.vgFim = DataDoCampo(txtFim);
    c.vgSecretaria = secretaria->Codigo();
    // The ticked fuels, in the list's order: each entry begins with the fuel's three-digit code.
    c.vgCombustiveis.clear();
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            c.vgCombustiveis << List1->item(i)->text().left(3);
    c.vgSoCombustivel = Check1->isChecked();
}

} // namespace zov::reports
