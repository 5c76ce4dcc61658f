#include "shell/inicio/AplicacaoZov.h"

#include "core/dialogos/DBox.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <QMessageBox>
#include <QTimer>

#include <exception>

namespace zov::shell {

namespace {

const QString kOrigem = QStringLiteral("ZOV");

// An error waiting for its box, or shown in it: the next ones while it stands (a failing paint
// repeats at every paint) are not heaped on the user.
bool gCaixaPendente = false;

struct ErroEscapado {
    int numero = 0;
    QString origem;
    QString descricao;
    QString mensagem; // the box's text ahead of the mapped one; empty: the mapped one alone
};

ErroEscapado DescreveAtual() {
    try {
        throw;
    } catch (const engine::DbError& e) {
        return {e.numero(), e.origem().isEmpty() ? kOrigem : e.origem(), e.descricao(), {}};
    } catch (const std::bad_alloc&) {
        return {0, kOrigem, QStringLiteral("std::bad_alloc"),
                QStringLiteral("Faltou memória para concluir a operação: ela não foi concluída, e o programa continua.")};
    } catch (const std::exception& e) {
        return {0, kOrigem, QString::fromLocal8Bit(e.what()),
                QStringLiteral("A operação não pôde ser concluída por uma falha do programa; o programa continua.")};
    }
}

void Mostra(const ErroEscapado& erro) {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    core::DBox& caixa = core::DBox::Compartilhado();
    if (!erro.mensagem.isEmpty()) caixa.Mensagem = erro.mensagem;
    caixa.NumErro(erro.numero);
    caixa.Pendente = {erro.origem, erro.numero, erro.descricao};
    caixa.Show();
}

// A commit the disk did not confirm whole that no window's save told (a batch tool's, say): told
// in a warning box once the event that made it has ended and no unit of work is open.
void AvisaGravacaoPendente() {
    engine::Workspace& ws = core::gDBEngine().Workspaces(0);
    if (ws.nivelTransacao() != 0) return;
    const QString aviso = ws.TomaAvisoDeGravacao();
    if (aviso.isEmpty()) return;
    QTimer::singleShot(0, qApp, [aviso] { QMessageBox::warning(QApplication::activeWindow(), core::gTituloMsg, aviso); });
}

} // namespace

AplicacaoZov::AplicacaoZov(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoZov::notify(QObject* destino, QEvent* evento) {
    try {
        const bool tratado = QApplication::notify(destino, evento);
        AvisaGravacaoPendente();
        return tratado;
    } catch (const std::exception&) {
        MostraErroQueEscapou();
        return false;
    }
}

void AplicacaoZov::MostraErroQueEscapou() {
    const ErroEscapado erro = DescreveAtual();
    if (gCaixaPendente) {
        qWarning("Erro não mostrado (outro aguarda a caixa de erro ou está nela): %d %s", erro.numero, qPrintable(erro.descricao));
        return;
    }
    gCaixaPendente = true;
    // After the failing event has ended: a box shown inside a paint or a layout would run the
    // event loop from the middle of it.
    QTimer::singleShot(0, qApp, [erro] {
        struct Fim {
            ~Fim() { gCaixaPendente = false; }
        } fim;
        Mostra(erro);
    });
}

} // namespace zov::shell
