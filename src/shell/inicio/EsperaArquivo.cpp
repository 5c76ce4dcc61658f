#include "shell/inicio/EsperaArquivo.h"

#include "core/dialogos/DBox.h"
#include "core/sessao/Sessao.h"
#include "shell/tela/DonoDaMensagem.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace zov::shell {

const QString EsperaArquivo::kDesistencia =
    QStringLiteral("A operação foi cancelada enquanto aguardava outra estação liberar o arquivo: nada foi gravado, "
                   "e a janela guarda o que foi digitado. Tente de novo em seguida.");

EsperaArquivo::EsperaArquivo() = default;

EsperaArquivo::~EsperaArquivo() = default;

bool EsperaArquivo::Continua(const QString& arquivo) {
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
    core::DBox::Compartilhado().Mensagem = kDesistencia;
    return false;
}

void EsperaArquivo::Terminou() {
    m_janela.reset();
}

} // namespace zov::shell
