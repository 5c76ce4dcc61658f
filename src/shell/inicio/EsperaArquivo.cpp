#include "shell/inicio/EsperaArquivo.h"
#include "shell/inicio/BotaoDaNota.h"

#include "core/dialogos/DBox.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "shell/tela/DonoDaMensagem.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace zov::shell {

const QString EsperaArquivo::kDesistencia =
    QStringLiteral("A gravação foi cancelada enquanto aguardava outra estação liberar o arquivo \"%1\": nada foi "
                   "gravado, e a janela guarda o que foi digitado. Tente de novo em seguida.");

const QString EsperaArquivo::kDesistenciaLeitura =
    QStringLiteral("A leitura foi cancelada enquanto aguardava outra estação liberar o arquivo \"%1\": nada estava "
                   "sendo gravado, e a janela continua mostrando o que mostrava. Tente de novo em seguida.");

const QString EsperaArquivo::kDesistenciaInicio =
    QStringLiteral("O início do programa foi cancelado enquanto aguardava outra estação liberar o arquivo \"%1\": "
                   "nada foi gravado, e o programa será encerrado. Abra-o de novo em seguida.");

namespace {
EsperaArquivo::NoInicio* gInicio = nullptr; // the start-up's scope, while it opens the databases
EsperaArquivo* gViva = nullptr;             // the one alive (the program's, or a test's)
} // namespace

EsperaArquivo::NoInicio::NoInicio() {
    gInicio = this;
}

EsperaArquivo::NoInicio::~NoInicio() {
    gInicio = nullptr;
}

EsperaArquivo::EsperaArquivo() {
    // After a giving up, the first box of 3059 tells it; the failures of the reads refused after it
    // are not told again until the user acts.
    core::DBox::Compartilhado().Calado = [this](int numero) {
        if (numero != engine::Erro::OperacaoCancelada || !m_desistido) return false;
        if (m_caixaDevida) {
            m_caixaDevida = false;
            return false;
        }
        return true;
    };
    if (qApp) qApp->installEventFilter(this);
    gViva = this;
}

EsperaArquivo::~EsperaArquivo() {
    core::DBox::Compartilhado().Calado = nullptr;
    if (gViva == this) gViva = nullptr;
}

void EsperaArquivo::TentaDeNovo() {
    if (!gViva) return;
    gViva->m_desistido = false;
    gViva->m_caixaDevida = false;
}

// The user's next action: a key or a click in the windows the user worked in when the wait began
// (a modal one included, the query builder say), not in a box shown since (the one telling the
// giving up).
bool EsperaArquivo::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_desistido && objeto->isWidgetType() && QApplication::activeModalWidget() == m_modalDaEspera) {
            m_desistido = false;
            m_caixaDevida = false;
        }
        break;
    default: break;
    }
    return false;
}

bool EsperaArquivo::Continua(const QString& arquivo) {
    if (m_desistido) return false;
    if (!m_janela) {
        m_modalDaEspera = QApplication::activeModalWidget();
        m_janela = std::make_unique<NotaDeEspera>(
            QStringLiteral("Aguardando outra estação liberar o arquivo %1…").arg(QFileInfo(arquivo).fileName()),
            QStringLiteral("&Desistir"), 0, DonoDaMensagem());
        m_janela->setObjectName(QStringLiteral("EsperaArquivo"));
        m_janela->setWindowTitle(core::gTituloMsg);
        m_janela->setAutoClose(false);
        m_janela->show();
    }
    // The note's own events (its painting, the click on "Desistir", Esc); no other window takes
    // input while it stands.
    QCoreApplication::processEvents();
    if (!m_janela->wasCanceled()) return true;
    m_desistido = m_caixaDevida = true;
    return false;
}

QString EsperaArquivo::Desistiu(bool leitura, const QString& arquivo) {
    if (gInicio) {
        gInicio->m_desistido = true;
        return kDesistenciaInicio.arg(arquivo);
    }
    return (leitura ? kDesistenciaLeitura : kDesistencia).arg(arquivo);
}

void EsperaArquivo::Terminou() {
    m_janela.reset();
}

} // namespace zov::shell
