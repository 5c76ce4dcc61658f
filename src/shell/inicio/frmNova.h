#pragma once

#include "core/dialogos/LogoLateral.h"
#include "shell/tela/Tela.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;

namespace zov::platform {
class TarvoBotao;
}

namespace zov::shell {

class ListaUnidades;

// The new-unit dialog: a unit name and a data folder. Its OK adds the unit to the list, creates
// the folder (one level) and writes the unit's settings file; the settings in use (gArqIni) stay
// those of the session, so that the dialogs' own settings never land in the new unit's file.
// Screen contract: vgTipo 0, vgFormID 368.
class frmNova : public QDialog, public Tela {
    Q_OBJECT

public:
    explicit frmNova(ListaUnidades& lista, QWidget* parent = nullptr);
    ~frmNova() override;

    // Code 0: "É necessário informar a Unidade Gestora" for an empty name, then "É necessário
    // informar a Pasta do Banco de Dados!" for an empty folder (focus on that box); otherwise and
    // for every other code the empty text.
    QString Executar(int vgOq) override;

    QLineEdit* Txtunidade() const { return m_txtCp[0]; }
    QLineEdit* Txtdiretorio() const { return m_txtCp[1]; }

protected:
    // The unload: the window's settings are saved (FechaTela).
    void done(int resultado) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void MontaControles();
    void ClicaProcura();
    void ClicaOk();
    void Grava();
    void Recusa(const QString& texto);

    ListaUnidades& m_lista;
    std::array<QLineEdit*, 2> m_txtCp{};
    QLabel* m_picLogotipo = nullptr;
    platform::TarvoBotao* m_botOk = nullptr;
    core::LogoLateral m_logo;
};

} // namespace zov::shell
