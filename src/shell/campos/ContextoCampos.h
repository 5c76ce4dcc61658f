#pragma once

#include <optional>

class QWidget;

namespace zov::shell {

// What a field controller reads of the windows around it: the screen-contract variables of the main
// window's active window and of the field's own window, and the main window's tool bar. The main
// window installs one (DefineAtual); without one, or where a window does not keep these variables,
// the controller skips the steps that need them.
class ContextoCampos {
public:
    // Screen-contract variables of an entry window.
    struct Janela {
        int vgCaracteristica = 0;
        int vgSituacao = 0;
        int vgTipo = 0;
        bool vgTemAlteracao = false;
        int vgUltimoTabIndex = -1;
    };

    virtual ~ContextoCampos() = default;

    // The main window's active window; nullopt when it keeps no screen contract.
    virtual std::optional<Janela> JanelaAtiva() const { return std::nullopt; }
    // The window that holds the field's control; nullopt when it keeps no screen contract.
    virtual std::optional<Janela> JanelaDoCampo(const QWidget* /*campo*/) const { return std::nullopt; }
    // The tool bar (panTools) is visible and its Save button (botSalva) enabled.
    virtual bool SalvarDisponivel() const { return false; }
    // Calls TiraFoco of the main window's active control, when it has one.
    virtual void TiraFoco() {}

    // The program's context; nullptr until one is installed. Not owned.
    static ContextoCampos* Atual();
    static void DefineAtual(ContextoCampos* contexto);
};

} // namespace zov::shell
