#include "shell/inicio/EsperaArquivo.h"

#include "core/dialogos/DBox.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "shell/tela/DonoDaMensagem.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace zov::shell {

const QString EsperaArquivo::kDesistencia =
    QStringLiteral("A operação foi cancelada enquanto aguardava outra estação liberar o arquivo: nada foi gravado, "
                   "e a janela guarda o que foi digitado. Tente de novo em seguida.");

const QString EsperaArquivo::kDesistenciaLeitura =
    QStringLiteral("A leitura foi cancelada enquanto aguardava outra estação liberar o arquivo: a janela guarda o que "
                   "foi digitado. Tente de novo em seguida.");

EsperaArquivo::EsperaArquivo() {
    // A failure of a read made without the note is not told again: the user gave that wait up.
    core::DBox::Compartilhado().Calado = [this](int numero) {
        if (numero != engine::Erro::OperacaoCancelada || !m_recusaCalada) return false;
        m_recusaCalada = false;
        return true;
    };
    if (qApp) qApp->installEventFilter(this);
}

EsperaArquivo::~EsperaArquivo() {
    core::DBox::Compartilhado().Calado = nullptr;
}

bool EsperaArquivo::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_desistido && objeto->isWidgetType() && !QApplication::activeModalWidget()) {
            m_desistido = false;
            m_recusaCalada = false;
        }
        break;
    default: break;
    }
    return false;
}

bool EsperaArquivo::Continua(const QString& arquivo) {
    if (m_desistido) {
        m_recusaCalada = true;
        return false;
    }
    if (!m_janela) {
        m_janela = std::make_unique<QProgressDialog>(
            QStringLiteral("Aguardando outra estação liberar o arquivo %1…").arg(QFileInfo(arquivo).fileName()),
            QStringLiteral("&Desistir"), 0, 0, DonoDaMensagem());
        m_janela->setObjectName(QStringLiteral("EsperaArquivo"));
        m_janela->setWindowTitle(core::gTituloMsg);
        m_janela->setWindowModality(Qt::ApplicationModal);
        m_janela->setMinimumDuration(0);
        m_janela->setAutoReset(false);
        m_janela->setAutoClose(false);
        m_janela->show();
    }
    // The note's own events (its painting, the click on "Desistir", Esc); no other window takes
    // input while it stands.
    QCoreApplication::processEvents();
    if (!m_janela->wasCanceled()) return true;
    m_desistido = true;
    core::DBox::Compartilhado().Mensagem = kDesistencia;
    return false;
}

void EsperaArquivo::Desistiu(bool leitura) {
    // The one the user gave up with the note (not a refusal without it) words the box.
    if (leitura && !m_recusaCalada) core::DBox::Compartilhado().Mensagem = kDesistenciaLeitura;
}

void EsperaArquivo::Terminou() {
    m_janela.reset();
}

} // namespace zov::shell
