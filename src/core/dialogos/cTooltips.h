#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <memory>

class QWidget;

namespace zov::core {

// Session switch of the menu item "&Ajuda ativa": -1 tips on, 0 off. Windows created while it is 0
// start with their tips switched off.
extern qint16 gAjudaAtiva;

// Sets gAjudaAtiva and switches the tips of every window already open to match.
void DefineAjudaAtiva(qint16 valor);

// The tool tips of one window: each window creates one in its load (Create, then AddTool per
// control), switches it through Enabled and destroys it with the window. The texts come from the
// resource file; "|" breaks a line and longer lines wrap at kLarguraMaxima pixels. The tips are
// shown in light yellow with the window-text colour. Inert until Create has run.
class cTooltips {
public:
    static constexpr int kLarguraMaxima = 170;     // pixels
    static constexpr quint32 kCorFundo = 0xC0FFFF; // 0x00BBGGRR: light yellow

    cTooltips();
    ~cTooltips();
    cTooltips(const cTooltips&) = delete;
    cTooltips& operator=(const cTooltips&) = delete;

    // Drops a tip window (and its tools) this instance already owns and makes a new one: Icon 0,
    // Title empty, Enabled as gAjudaAtiva says.
    void Create();

    // Registers controle with texto ("|" becomes a line break); an empty text registers the control
    // without a tip. flags is kept for the callers' sake (they pass 0). Registering a control again
    // replaces its text. Does nothing before Create or for a null control.
    void AddTool(QWidget* controle, qint32 flags, const QString& texto);

    // Removes the tool of controle; does nothing when it has none or before Create.
    void DeleteTool(QWidget* controle);

    // False before Create. Writing switches the tips of this window on or off at once.
    bool Enabled() const;
    void Enabled(bool ativo);

    qint32 Icon = 0;
    QString Title;

    // The text shown for texto: "|" as line breaks, each line wrapped at kLarguraMaxima pixels in
    // the tip font.
    static QString TextoDaDica(const QString& texto);

private:
    class Janela;
    std::unique_ptr<Janela> m_janela;
    bool m_enabled = false;
};

} // namespace zov::core
