#include "shell/inicio/ProgressoCriacao.h"

#include "core/sessao/Sessao.h"

#include <QApplication>
#include <QProgressDialog>

namespace zov::shell {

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
    // Painted now: the build itself gives the event loop no turn.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace zov::shell
