/*
 * Shows one memo text for editing and tracks unsaved work through the document's modified flag,
 * which saving clears and closing consults. Saving keeps a copy of the text and hands it out by
 * signal; nothing here stores it elsewhere. The button bar's visibility is read from the settings
 * file on construction and written back at each toggle.
 */
#include "shell/popups/frmMM.h"

#include "core/base/Ini.h"
#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"

#include <QAction>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace zov::shell {

namespace {
const QString kSecao = QStringLiteral("CONSULTAS");
const QString kChave = QStringLiteral("TarvoMM-botoeira visivel");
constexpr int kPerguntaGravar = 93; // resource text: save the changes?
} // namespace

frmMM::frmMM(const QString& arquivoIni, QWidget* parent)
    : QWidget(parent), arquivoIni_(arquivoIni), memo_(new QPlainTextEdit(this)), botoeira_(new QToolBar(this)) {
    setObjectName(QStringLiteral("frmMM"));
    setWindowTitle(QStringLiteral("Campo..."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    gravar_ = botoeira_->addAction(QStringLiteral("Gravar"), this, &frmMM::Grava);
    gravar_->setShortcut(QKeySequence::Save);
    alternaBotoeira_ = botoeira_->addAction(QStringLiteral("Ocultar botões"), this, &frmMM::AlternaBotoeira);
    // Ctrl+B shows or hides the bar also while it is hidden.
    alternaBotoeira_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    addAction(alternaBotoeira_);
    // Also added to the window itself, so the save shortcut still works while the bar is hidden.
    addAction(gravar_);
    layout->addWidget(botoeira_);
    layout->addWidget(memo_, 1);
    // Any number but 0 shows the bar.
    botoeira_->setVisible(core::LeIniNumero(kSecao, kChave, -1, arquivoIni_).toInt() != 0);
    resize(420, 300);
}

void frmMM::Grava() {
    gravado_ = memo_->toPlainText();
    // Cleared before the signal goes out, so a receiver that closes the window is not asked about
    // changes just saved.
    memo_->document()->setModified(false);
    emit Gravado(gravado_);
}

void frmMM::AlternaBotoeira() {
    // Asks whether the bar would show along with this window; isVisible() would be false whenever
    // the window itself is hidden, and the toggle would go wrong.
    const bool visivel = !botoeira_->isVisibleTo(this);
    botoeira_->setVisible(visivel);
    if (!core::GravaIni(kSecao, kChave, visivel ? QStringLiteral("-1") : QStringLiteral(" 0"), arquivoIni_))
        qWarning("Não foi possível gravar a preferência da barra de botões em %s", qPrintable(arquivoIni_));
}

void frmMM::closeEvent(QCloseEvent* evento) {
    if (!memo_->document()->isModified()) {
        evento->accept();
        return;
    }
    const QString texto = core::LeRecurso(kPerguntaGravar);
    const QMessageBox::StandardButton resposta =
        Pergunta ? Pergunta(texto)
                 : QMessageBox::warning(this, core::gTituloMsg, texto,
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Leaves the modified flag set, so the next attempt to close asks again.
    if (resposta == QMessageBox::Cancel) {
        evento->ignore();
        return;
    }
    if (resposta == QMessageBox::Yes)
        Grava();
    else
        memo_->document()->setModified(false);
    evento->accept();
}

} // namespace zov::shell
