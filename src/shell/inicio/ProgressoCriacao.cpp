#include "shell/inicio/ProgressoCriacao.h"

#include "core/sessao/Sessao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QProgressDialog>

namespace zov::shell {

namespace {
constexpr qint64 kEsperaMapaMs = 1000;
}

ProgressoCriacao::ProgressoCriacao(int bancos) : m_janela(std::make_unique<QProgressDialog>()) {
    m_janela->setObjectName(QStringLiteral("ProgressoCriacao"));
    m_janela->setWindowTitle(core::gTituloMsg);
    m_janela->setCancelButton(nullptr);
    m_janela->setRange(0, bancos);
    m_janela->setMinimumDuration(0);
    m_janela->setMinimumWidth(420);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ProgressoCriacao::~ProgressoCriacao() {
    m_janela->close();
    QApplication::restoreOverrideCursor();
}

void ProgressoCriacao::Banco(const QString& nome) {
    m_janela->setValue(++m_feitos);
    m_janela->setLabelText(QStringLiteral("Criando o banco de dados %1 da unidade %2...").arg(nome, core::gFirmaNome));
    m_janela->show();
    m_janela->raise();
    // Painted now: the build itself gives the event loop no turn. A window manager maps a new
    // window a moment later, so the first step waits (a second at most) until it is on screen.
    QElapsedTimer espera;
    espera.start();
    while (m_janela->windowHandle() && !m_janela->windowHandle()->isExposed() && espera.elapsed() < kEsperaMapaMs)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_janela->repaint();
}

} // namespace zov::shell
