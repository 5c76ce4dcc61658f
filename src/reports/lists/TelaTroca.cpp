#include "reports/lists/TelaTroca.h"

#include "core/sessao/Sessao.h"
#include "core/base/Recursos.h"
#include "engine/DbError.h"
#include "reports/comum/QuadroCriterios.h"
#include "shell/entrada/ListaConsulta.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zov::reports {

namespace {

QString Texto(int numero, const char* padrao) {
    const QString t = core::LeRecurso(numero);
    return t.isEmpty() ? QString::fromUtf8(padrao) : t;
}

engine::Database* BancoPrincipal() {
    return core::gBD[0].get();
}

} // namespace

TelaTroca::TelaTroca(const DefinicaoTroca& definicao, QWidget* parent)
    : TelaRelatorioBase(definicao.tela, definicao.textoBase, QString::fromUtf8(definicao.legenda),
                        std::make_unique<CorpoTroca>(definicao), parent) {
    setObjectName(QString::fromUtf8(definicao.classe));
    MontaCriterio(definicao.textoBase);
    Carrega();
}

// The base's criterion box becomes the secretariat: typed into, with its list and description.
void TelaTroca::MontaCriterio(int textoBase) {
    CriterioNaCaixa(Texto(textoBase + 23, "Selecione a Secretaria ou vazio para todas"));
    EscondeLogotipo();
    botOk->setToolTip(Texto(textoBase + 21, "Emitir o relatório"));
    botCancela->setToolTip(Texto(textoBase + 22, "Fechar a janela"));
    txtCriterio->setMaxLength(2);
    bottxtCampo4 = new QToolButton(Painel);
    bottxtCampo4->setObjectName(QStringLiteral("bottxtCampo4"));
    bottxtCampo4->setArrowType(Qt::DownArrow);
    bottxtCampo4->setFocusPolicy(Qt::NoFocus);
    labFdo4 = new QLabel(Painel);
    labFdo4->setObjectName(QStringLiteral("labFdo4"));
    labFdo4->setMinimumWidth(180);
    if (auto* grade = qobject_cast<QGridLayout*>(Painel->layout())) {
        grade->removeWidget(txtCriterio);
        auto* linha = new QHBoxLayout;
        linha->addWidget(txtCriterio);
        linha->addWidget(bottxtCampo4);
        linha->addWidget(labFdo4, 1);
        grade->addLayout(linha, 6, 1, 1, 2);
    }
    shell::ConsultaCampo consulta;
    consulta.sql = QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao");
    consulta.codigo = QStringLiteral("Codigo secretaria");
    consulta.registro = QStringLiteral("secretaria");
    consulta.titulos = {QStringLiteral("Descrição"), QStringLiteral("Código")};
    m_lista = new shell::ListaConsulta(consulta, this);
    m_lista->escolhe = [this](const QString& codigo) {
        txtCriterio->setFocus();
        txtCriterio->setText(codigo);
    };
    connect(bottxtCampo4, &QToolButton::clicked, this, [this] {
        if (!vgPriVez)
            AbreLista();
    });
    connect(txtCriterio, &QLineEdit::textChanged, this, [this] {
        if (vgPriVez)
            return;
        MostraDescricao();
        AtualizaVariaveis(1);
        HabilitaOpcoes();
    });
    txtCriterio->installEventFilter(this);
}

void TelaTroca::AbreLista() {
    engine::Database* banco = BancoPrincipal();
    if (!banco)
        return;
    try {
        if (!m_lista->Carregada())
            m_lista->Carrega(*banco);
    } catch (const engine::DbError& e) {
        mensagem(true, QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao()));
        return;
    }
    m_lista->Abre(txtCriterio, txtCriterio->text().trimmed());
}

// The chosen secretariat's name beside the box; nothing for a code that names none.
void TelaTroca::MostraDescricao() {
    const QString codigo = txtCriterio->text().trimmed();
    engine::Database* banco = BancoPrincipal();
    if (codigo.isEmpty() || !banco) {
        labFdo4->clear();
        return;
    }
    try {
        labFdo4->setText(m_lista->Carregada() ? m_lista->Descricao(codigo) : m_lista->DescricaoNoBanco(*banco, codigo));
    } catch (const engine::DbError& e) {
        labFdo4->clear();
        qWarning("%s: secretaria não lida: %s", qPrintable(objectName()), e.what());
    }
}

void TelaTroca::CopiaCriterios() {
    CorpoDaTroca().secretaria = vgCriterio.trimmed();
}

bool TelaTroca::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtCriterio && evento->type() == QEvent::KeyPress && !vgPriVez) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && tecla->modifiers().testFlag(Qt::AltModifier))) {
            AbreLista();
            return true;
        }
    }
    return TelaRelatorioBase::eventFilter(objeto, evento);
}

} // namespace zov::reports
