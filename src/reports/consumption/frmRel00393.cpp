#include "reports/consumption/frmRel00393.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "output/CorpoConsulta.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/SemFiltro.h"
#include "reports/consumption/CampoMes.h"
#include "reports/consumption/CamposCriterio.h"
#include "reports/consumption/CorpoConsumoMes.h"
#include "reports/consumption/PlanilhaConsumoMes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

namespace zov::reports {

frmRel00393::frmRel00393(QWidget* parent)
    : TelaRelatorioBase(393, 25690, QStringLiteral("Demonstrativo de Consumo do Mês"), std::make_unique<CorpoConsumoMes>(),
                        parent) {
    SemFiltro(*this);
    EscondeLogotipo(*this);
    auto* quadro = QuadroCriterios(Painel, QString());
    auto* g = GradeCriterios(quadro);
    const auto rotulo = [quadro](int i, int recurso, const char* texto) {
        return RotuloCriterio(quadro, QStringLiteral("Label(%1)").arg(i), TextoDoRecurso(recurso, texto));
    };
    txtMes = CampoMes(quadro, QStringLiteral("txtCp(4)"));
    secretaria = new CampoCodigo(quadro, 5, 2,
                                 QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    TarvoBotao1 = new QPushButton(QStringLiteral("GERAR EM PLANILHA"), quadro);
    TarvoBotao1->setObjectName(QStringLiteral("TarvoBotao1"));
    Bar1 = new QProgressBar(quadro);
    Bar1->setObjectName(QStringLiteral("Bar1"));
    Bar1->setRange(0, 100);
    Bar1->hide();
    g->addWidget(rotulo(4, 25713, "Informe o Mês:"), 0, 0);
    g->addWidget(txtMes, 0, 1);
    g->addWidget(rotulo(5, 25714, "Selecione a Secretaria ou vázio para todas"), 1, 0);
    g->addWidget(secretaria->caixa, 1, 1);
    g->addWidget(secretaria->botao, 1, 2);
    g->addWidget(secretaria->descricao, 2, 1, 1, 2);
    g->addWidget(TarvoBotao1, 3, 0, 1, 3);
    g->addWidget(Bar1, 4, 0, 1, 3);
    AcrescentaCriterios(quadro);
    setTabOrder(txtMes, secretaria->caixa);
    escolhePlanilha = [this](const QString& sugerido) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar planilha"), sugerido,
                                            QStringLiteral("Planilha do Excel (*.xlsx)"));
    };
    abrePlanilha = [](const QString& arquivo) { QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); };
    connect(TarvoBotao1, &QPushButton::clicked, this, [this] {
        if (!vgPriVez)
            TarvoBotao1_Click();
    });
    Carrega();
}

CorpoConsumoMes& frmRel00393::ConsumoMes() {
    return static_cast<CorpoConsumoMes&>(Corpo());
}

QString frmRel00393::ConfereMes() {
    if (MesDoCampo(txtMes) != 0)
        return {};
    txtMes->setFocus();
    return QStringLiteral("Informe o Mês correto!");
}

QString frmRel00393::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    const QString mes = ConfereMes();
    return mes.isEmpty() ? TelaRelatorioBase::Executar(0) : mes;
}

void frmRel00393::CopiaCriterios() {
    CorpoConsumoMes& c = ConsumoMes();
    c.vgMes = MesDoCampo(txtMes);
    c.vgSecretaria = secretaria->Codigo();
}

void frmRel00393::TarvoBotao1_Click() {
    // A bad month is refused before anything is chosen or written.
    if (const QString erro = ConfereMes(); !erro.isEmpty()) {
        mensagem(true, erro);
        return;
    }
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[size_t(vgDbAtual)].get();
    if (!bd)
        return;
    CopiaCriterios();
    const int mes = ConsumoMes().vgMes;
    const QString ano = output::CampoEntidade(QStringLiteral("Exercicio")).toString();
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty())
        pasta = QDir::homePath();
    const QString sugerido =
        QDir(pasta).filePath(QStringLiteral("Consumo do Mês %1-%2.xlsx").arg(mes, 2, 10, QChar(u'0')).arg(ano));
    QString arquivo = escolhePlanilha(sugerido);
    if (arquivo.isEmpty())
        return;
    if (!arquivo.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".xlsx");
    vgPriVez = true;
    Bar1->setValue(0);
    Bar1->show();
    const QString erro = GeraPlanilhaConsumoMes(*bd, ConsumoMes(), arquivo, [this](int p) { Bar1->setValue(p); });
    Bar1->hide();
    vgPriVez = false;
    if (!erro.isEmpty()) {
        mensagem(true, erro);
        return;
    }
    abrePlanilha(arquivo);
    informa(QStringLiteral("Planilha criada com sucesso!"));
}

} // namespace zov::reports
