/*
 * Runs the progress dialog of a long job in the same thread: MostraGauge marks the starting window
 * busy and shows the bar, the job then calls Passo, and the window state goes back once through
 * DevolveOrigem, on closing or on destruction. Cancelling is only a flag that Passo reports, so
 * the job itself has to stop. vgFrmOrigem must be set before MostraGauge and stay valid until the
 * state was given back.
 */
#include "shell/ferramentas/frmGauge.h"

#include "core/dialogos/LeitorTextos.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/Tela.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

namespace zov::shell {

namespace {

constexpr int kTextoTitulo = 10040;
constexpr int kEstadoOcupado = 5;
constexpr int kEstadoNavegando = 1;

mdiZOV* Principal() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<mdiZOV*>(w)) return p;
    }
    return nullptr;
}

} // namespace

// Without a parent the dialog hangs on the main window, if one exists.
frmGauge::frmGauge(QWidget* parent) : QDialog(parent ? parent : Principal()) {
    setObjectName(QStringLiteral("frmGauge"));
    auto* pan1 = new QHBoxLayout(this);
    m_pgb1 = new QProgressBar(this);
    m_pgb1->setObjectName(QStringLiteral("pgb1"));
    m_pgb1->setRange(0, 100);
    m_botCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_botCancela->setObjectName(QStringLiteral("BotCancela"));
    m_botCancela->setToolTip(core::TextoRecurso(10000));
    pan1->addWidget(m_pgb1, 1);
    pan1->addWidget(m_botCancela);
    connect(m_botCancela, &QPushButton::clicked, this, [this] { vgQuerCancelar = true; });
    resize(420, 60);
}

frmGauge::~frmGauge() {
    DevolveOrigem();
}

void frmGauge::MostraGauge(const QString& vgTit) {
    mdiZOV* principal = Principal();
    if (principal && vgFrmOrigem) principal->Botoes().AtualizaBotoes(*vgFrmOrigem, kEstadoOcupado);
    m_pgb1->setValue(0);
    QString titulo = vgTit;
    if (titulo.isEmpty() && principal) {
        if (auto* ativa = dynamic_cast<QWidget*>(principal->TelaAtiva())) titulo = ativa->windowTitle();
    }
    QString cabeca = core::TextoRecurso(kTextoTitulo);
    if (cabeca.isEmpty()) cabeca = QStringLiteral("Processando: ");
    setWindowTitle(cabeca + titulo);
    show();
    // The job holds the event loop, so the window is painted only when events are run by hand,
    // here and in Passo.
    QApplication::processEvents();
}

bool frmGauge::Passo(int porcento) {
    // Values outside the range are cut: 130 shows 100 and -5 shows 0.
    m_pgb1->setValue(qBound(0, porcento, 100));
    QApplication::processEvents();
    return !vgQuerCancelar;
}

void frmGauge::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        // The flag is set before closing, so the next Passo returns false although the window is
        // gone.
        vgQuerCancelar = true;
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void frmGauge::closeEvent(QCloseEvent* evento) {
    DevolveOrigem();
    QDialog::closeEvent(evento);
}

// The starting window browses again, whatever state it had before the run.
void frmGauge::DevolveOrigem() {
    // Closing and destroying both come here; m_devolvida is not reset, so one object gives the
    // state back once.
    if (m_devolvida) return;
    m_devolvida = true;
    mdiZOV* principal = Principal();
    if (principal && vgFrmOrigem) principal->Botoes().AtualizaBotoes(*vgFrmOrigem, kEstadoNavegando);
}

} // namespace zov::shell
