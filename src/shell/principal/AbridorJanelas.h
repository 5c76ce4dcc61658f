#pragma once

#include "shell/principal/MenuPrincipal.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMdiArea;

namespace zov::shell {

// Keeps one instance per window class, made on first use by its factory, and brings it to the
// front the way the main window's openers do. Windows other than the modal ones live in the client
// area; a closed window is deleted and made anew the next time.
class AbridorJanelas {
public:
    using Fabricas = QHash<QString, std::function<QWidget*()>>;
    using PreviewDe = std::function<QWidget*(QWidget* relatorio)>;

    // dono: the main window (parent of the modal windows); area: the client area (nullptr puts
    // every window on its own).
    AbridorJanelas(QWidget* dono, QMdiArea* area, Fabricas fabricas, PreviewDe previewDe);

    // The class has a factory.
    bool Existe(const QString& classe) const { return m_fabricas.contains(classe); }

    // Brings the window of class classe to the front with the opener modo, making it first:
    //  - Entrada, NaoModal: restored when minimised, else shown; activated and focused;
    //  - Relatorio: as Entrada, except that the report's preview (previewDe) stands in for a report
    //    window that is not minimised;
    //  - Modal: restored when minimised, else shown modally; returns when it closes (it is deleted
    //    then). Errors of the window are not caught.
    // Returns the window brought forward (the preview when it stood in); nullptr when the class has
    // no factory, the factory made nothing, or the modal window has gone.
    QWidget* Abre(const QString& classe, AcaoMenu modo);

    // Restored when minimised, else shown; activated and focused: one already open (jaAberta) in the
    // box the clerk left in it, else the window itself.
    QWidget* Traz(QWidget* janela, bool jaAberta);

    // The windows made here that live outside the client area and are still open.
    QList<QPointer<QWidget>> ForaDaArea() const;

private:
    QWidget* Cria(const QString& classe, bool modal);
    static void MostraModal(QWidget* janela);

    QWidget* m_dono;
    QMdiArea* m_area;
    Fabricas m_fabricas;
    PreviewDe m_previewDe;
    QHash<QString, QPointer<QWidget>> m_instancias;
};

} // namespace zov::shell
