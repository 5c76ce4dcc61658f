#include "reports/lists/frmRel00329.h"

#include "core/sessao/Sessao.h"
#include "core/dialogos/Twips.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/lists/CorpoVeiculos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zov::reports {

frmRel00329::frmRel00329(QWidget* parent)
    : TelaRelatorioBase(329, 15750, QStringLiteral("Relação de Veículos"), std::make_unique<CorpoVeiculos>(), parent) {
    MontaCriterios();
    Carrega();
    PreencheListas();
    // The window keeps its own height, whatever the saved settings gave it.
    resize(width(), std::max(core::TwipsParaPixelsY(6135, *this), minimumSizeHint().height()));
}

CorpoVeiculos& frmRel00329::Veiculos() {
    return static_cast<CorpoVeiculos&>(Corpo());
}

void frmRel00329::MontaCriterios() {
    auto* caixa = new QWidget(Painel);
    auto* g = new QGridLayout(caixa);
    g->setContentsMargins(0, 0, 0, 0);
    const auto combo = [caixa](const char* nome) {
        auto* c = new QComboBox(caixa);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr); // a typed text stays as typed
        return c;
    };
    const auto rotulo = [caixa](const char* nome, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), caixa);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Cbo = combo("Cbo");
    WTIPO = combo("WTIPO");
    XATIVO = combo("XATIVO");
    Check1 = new QCheckBox(QStringLiteral("Imprimir Observação"), caixa);
    Check1->setObjectName(QStringLiteral("Check1"));
    g->addWidget(rotulo("Label1", "Selecione a secretaria ou deixe em branco para todas"), 0, 0, 1, 3);
    g->addWidget(Cbo, 1, 0, 1, 3);
    g->addWidget(rotulo("Label2", "Tipo de Carro"), 2, 0);
    g->addWidget(rotulo("Label3", "Ativo"), 2, 1);
    g->addWidget(WTIPO, 3, 0);
    g->addWidget(XATIVO, 3, 1);
    g->addWidget(Check1, 3, 2);
    AcrescentaCriterios(caixa);
    QWidget::setTabOrder(txtCriterio, Cbo);
    QWidget::setTabOrder(Cbo, WTIPO);
    QWidget::setTabOrder(WTIPO, XATIVO);
    QWidget::setTabOrder(XATIVO, Check1);
    // The list is chosen by the three criteria alone: no filter to offer.
    SemFiltro();
    Cbo->installEventFilter(this);
    WTIPO->installEventFilter(this);
}

void frmRel00329::PreencheListas() {
    Cbo->clear();
    XATIVO->clear();
    WTIPO->clear();
    try {
        if (vgDbAtual >= 0 && size_t(vgDbAtual) < core::gBD.size() && core::gBD[size_t(vgDbAtual)]) {
            auto rs = core::gBD[size_t(vgDbAtual)]->OpenRecordset(
                QStringLiteral("select * from secretaria order by descricao"), engine::dbOpenDynaset);
            for (; !rs->Eof(); rs->MoveNext())
                Cbo->addItem(rs->Fields(QStringLiteral("Codigo secretaria")).Value().toString() + QStringLiteral(" - ") +
                             rs->Fields(QStringLiteral("Descricao")).Value().toString());
        }
    } catch (const engine::DbError& e) {
        mensagem(true, QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao()));
    }
    XATIVO->addItems({QStringLiteral("SIM"), QStringLiteral("NAO")});
    WTIPO->addItems({QStringLiteral("1-OFICIAL"), QStringLiteral("2-CONTRATADO"), QStringLiteral("3-CEDIDO"),
                     QStringLiteral("4-SUBSTITUIDO"), QStringLiteral("5-SUBSTITUTO")});
    for (QComboBox* c : {Cbo, XATIVO, WTIPO})
        c->setCurrentIndex(-1);
}

QString frmRel00329::Executar(int vgOq) {
    if (vgOq == 0 && XATIVO->currentText().isEmpty()) {
        XATIVO->setFocus();
        return QStringLiteral("Favor informar ATIVO = SIM ou NÃO");
    }
    return TelaRelatorioBase::Executar(vgOq);
}

void frmRel00329::CopiaCriterios() {
    CorpoVeiculos& c = Veiculos();
    c.secretaria = Cbo->currentText();
    c.tipoCarro = WTIPO->currentText();
    c.ativo = XATIVO->currentText();
    c.imprimeObservacao = Check1->isChecked();
}

bool frmRel00329::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == Cbo) {
                WTIPO->setFocus();
                return true;
            }
            if (objeto == WTIPO) {
                botOk->setFocus();
                return true;
            }
        }
    }
    return TelaRelatorioBase::eventFilter(objeto, evento);
}

} // namespace zov::reports
