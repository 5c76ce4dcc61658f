#include "shell/principal/AbridorJanelas.h"

#include "shell/tela/CicloTela.h"
#include "shell/tela/ConfiguracaoTela.h"

#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace zov::shell {

AbridorJanelas::AbridorJanelas(QWidget* dono, QMdiArea* area, Fabricas fabricas, PreviewDe previewDe)
    : m_dono(dono), m_area(area), m_fabricas(std::move(fabricas)), m_previewDe(std::move(previewDe)) {}

QWidget* AbridorJanelas::Cria(const QString& classe, bool modal) {
    const auto fabrica = m_fabricas.value(classe);
    if (!fabrica) return nullptr;
    QWidget* janela = fabrica();
    if (!janela) return nullptr;
    if (janela->objectName().isEmpty()) janela->setObjectName(classe);
    if (modal || !m_area) {
        janela->setParent(m_dono, janela->windowFlags() | Qt::Window);
        janela->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        m_area->addSubWindow(janela)->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_instancias.insert(classe, janela);
    return janela;
}

QWidget* AbridorJanelas::Abre(const QString& classe, AcaoMenu modo) {
    const bool modal = modo == AcaoMenu::Modal;
    QPointer<QWidget> janela = m_instancias.value(classe);
    const bool jaAberta = !janela.isNull();
    if (!janela) janela = Cria(classe, modal);
    if (!janela) return nullptr;
    QWidget* moldura = MolduraDe(janela);
    if (modo == AcaoMenu::Relatorio && !moldura->isMinimized() && m_previewDe) {
        if (QWidget* preview = m_previewDe(janela)) return Traz(preview, false);
    }
    if (!modal) return Traz(janela, jaAberta);
    if (moldura->isMinimized()) {
        moldura->showNormal();
        return janela;
    }
    MostraModal(janela);
    return janela; // empty once the window was deleted
}

void AbridorJanelas::MostraModal(QWidget* janela) {
    if (auto* dialogo = qobject_cast<QDialog*>(janela)) {
        dialogo->exec();
        return;
    }
    // A window that is not a dialog ends its modal run by closing, which deletes it.
    janela->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    QObject::connect(janela, &QObject::destroyed, &espera, &QEventLoop::quit);
    janela->show();
    espera.exec();
}

QWidget* AbridorJanelas::Traz(QWidget* janela, bool jaAberta) {
    QWidget* moldura = MolduraDe(janela);
    if (moldura->isMinimized()) {
        moldura->showNormal();
    } else {
        moldura->show();
        janela->show();
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(moldura); sub && m_area) m_area->setActiveSubWindow(sub);
    // A window of its own (a report's preview) comes to the front of the main window, active.
    if (moldura->isWindow()) {
        moldura->raise();
        moldura->activateWindow();
    }
    // A window picked again takes the keys where the clerk left it (at first, its first box): on
    // the window itself they move nothing. A new one sets its own focus as it shows.
    if (jaAberta)
        DevolveFoco(janela);
    else
        janela->setFocus();
    return janela;
}

QList<QPointer<QWidget>> AbridorJanelas::ForaDaArea() const {
    QList<QPointer<QWidget>> janelas;
    for (const QPointer<QWidget>& janela : m_instancias) {
        if (janela && !qobject_cast<QMdiSubWindow*>(MolduraDe(janela))) janelas.append(janela);
    }
    return janelas;
}

} // namespace zov::shell
