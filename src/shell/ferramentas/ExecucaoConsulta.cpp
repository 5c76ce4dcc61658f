#include "shell/ferramentas/ExecucaoConsulta.h"

#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/LeituraSeparada.h"
#include "engine/Recordset.h"
#include "shell/tela/DonoDaMensagem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace zov::shell {

namespace {

// A query that answers within this shows no window (most do).
constexpr int kEsperaSemJanelaMs = 300;
// How often the count of rows read is shown again.
constexpr int kRelogioMs = 200;

QString Inteiro(qint64 n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

} // namespace

frmExecutaConsulta::frmExecutaConsulta(QWidget* parent) : QDialog(parent ? parent : DonoDaMensagem()) {
    setObjectName(QStringLiteral("frmExecutaConsulta"));
    setWindowTitle(QStringLiteral("Consulta em execução"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QHBoxLayout(this);
    m_linhas = new QLabel(this);
    m_linhas->setObjectName(QStringLiteral("labLinhas"));
    m_parar = new QPushButton(QStringLiteral("&Parar"), this);
    m_parar->setObjectName(QStringLiteral("botParar"));
    m_parar->setToolTip(QStringLiteral("Interrompe a consulta (Esc)"));
    layout->addWidget(m_linhas, 1);
    layout->addWidget(m_parar);
    connect(m_parar, &QPushButton::clicked, this, &frmExecutaConsulta::PedeParada);
    MostraLinhas(0);
}

void frmExecutaConsulta::MostraLinhas(qint64 lidas) {
    m_linhas->setText(m_pararPedido
                          ? QStringLiteral("Interrompendo a consulta (%1 linha(s) lida(s))...").arg(Inteiro(lidas))
                          : QStringLiteral("Executando a consulta: %1 linha(s) lida(s) até agora.").arg(Inteiro(lidas)));
}

void frmExecutaConsulta::PedeParada() {
    if (m_pararPedido) return;
    m_pararPedido = true;
    m_parar->setEnabled(false);
    emit Parar();
}

void frmExecutaConsulta::Encerra() {
    m_podeFechar = true;
    close();
}

void frmExecutaConsulta::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        PedeParada();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// The statement still runs: the close box asks it to stop, and the window closes when it has.
void frmExecutaConsulta::closeEvent(QCloseEvent* evento) {
    if (!m_podeFechar) {
        PedeParada();
        evento->ignore();
        return;
    }
    evento->accept(); // not QDialog's, which would reject(), that is ask the stop again
}

std::unique_ptr<engine::Recordset> ExecutaConsulta(engine::Database& banco, const QString& sql, int tipo,
                                                   QWidget* pai, QString* aviso) {
    // Declared before the reading, so that it outlives the reading's thread, which posts to it.
    QEventLoop laco;
    engine::LeituraSeparada* emCurso = nullptr;
    engine::LeituraSeparada leitura(
        banco, sql, tipo, [&laco] { QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection); }, {},
        // Another station keeps the file from the reading thread: the note "Aguardando outra
        // estação ..." shows it here, among this thread's events, until the file is had or the
        // user gives up (the query then ends saying so).
        [&laco, &emCurso] {
            QMetaObject::invokeMethod(
                &laco, [&emCurso] { emCurso->MostraEspera(); }, Qt::QueuedConnection);
        });
    emCurso = &leitura;
    const bool comJanelas = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (comJanelas && !leitura.Espera(kEsperaSemJanelaMs)) {
        frmExecutaConsulta janela(pai);
        QObject::connect(&janela, &frmExecutaConsulta::Parar, &janela, [&leitura] { leitura.Interrompe(); });
        QTimer relogio;
        relogio.setInterval(kRelogioMs);
        QObject::connect(&relogio, &QTimer::timeout, &janela, [&] { janela.MostraLinhas(leitura.LinhasLidas()); });
        janela.MostraLinhas(leitura.LinhasLidas());
        janela.show();
        relogio.start();
        // Events go on (the window's, the timers') until the reading's thread says it has ended.
        if (!leitura.Terminada()) laco.exec();
        relogio.stop();
        janela.Encerra();
    }
    std::unique_ptr<engine::Recordset> registros = leitura.Resultado();
    if (aviso) *aviso = leitura.AvisoDoCorte();
    return registros;
}

} // namespace zov::shell
