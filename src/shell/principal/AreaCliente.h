#pragma once

#include "shell/tela/ConfiguracaoTela.h"

#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <memory>

namespace zov::shell {

class MudancaDeMoldura;

// The main window's client area: the windows of the program open here, over a picture that fills
// the area (scaled to fit, keeping its proportions, centred on the system's window-background
// colour). The picture is painted again at every resize.
//
// A window opened here comes up at the place saved for it on this station (when it is a window of
// the screen contract with a saved "Left" and "Top") and always inside the area: one larger than the
// area is cut down to it, so that its buttons stay within reach.
class AreaCliente : public QMdiArea {
    Q_OBJECT

public:
    explicit AreaCliente(QWidget* parent = nullptr);
    ~AreaCliente() override;

    QPixmap Figura() const { return m_figura; }
    void Figura(const QPixmap& figura);

    // The background as painted now, of the viewport's size.
    QPixmap Fundo() const;

    // Where the windows' settings are read; without it a window is only fitted into the area.
    std::function<LocalConfiguracao()> local;

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Repinta();
    void Coloca(QMdiSubWindow* sub);
    // A press on the active window's own frame (its title bar, its buttons) until the release that
    // acts on it.
    bool CliqueNaMoldura(QObject* objeto, QEvent* evento);

    QPixmap m_figura;
    std::unique_ptr<MudancaDeMoldura> m_cliqueNaMoldura;
    QPointer<QWindow> m_janelaDoTopo; // the main window's, which sees a press before its widgets
};

} // namespace zov::shell
