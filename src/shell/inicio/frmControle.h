#pragma once

#include "core/dialogos/cTooltips.h"
#include "shell/inicio/ServicosSessao.h"

#include <QDialog>
#include <QMessageBox>
#include <QPoint>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;

namespace zov::platform {
class TarvoBotao;
}

namespace zov::shell {

// The small round dialog with which the start-up asks for one thing at a time: the folder of a
// database (mode 0; the database's index in Tag), the station name (mode 1) or the user's name
// and password (mode 2). Borderless, cut to a round outline, dragged from any point of its
// surface. It answers only through the session globals: gDirBancos(Tag), gEstacao, gUsuario
// (with gSenhaUsuario, gGrupoUsuario, gObsUsuario); empty afterwards means the user gave up.
//
// Reads gNomeAplicacao, gDirAplicacao, gBancos and gTituloMsg and the resource texts.
class frmControle : public QDialog {
    Q_OBJECT

public:
    // servicos: the login uses abreBancos, fechaBancos and verificaLogin. aplicaDireitos applies
    // the logged-in user's rights to the main window's menus.
    explicit frmControle(const ServicosSessao& servicos, std::function<void()> aplicaDireitos = {},
                         QWidget* parent = nullptr);

    // Mode 0, 1 or 2; arranges the controls. Other values leave the dialog as it is.
    void Iniciaform(int modo);

    int vgParaQue = -1;
    long vgFormID = 14;
    int Tag = 0; // mode 0: index of the database whose folder is asked

    // Failed login attempts since this dialog was made.
    int Tentativas() const { return m_tentativas; }

    // Shown after the third failed login, before the program ends.
    static const QString kTerceiraRecusa;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    void MontaControles();
    void CortaContorno();
    void ClicaDir();
    void ClicaOk();
    void ClicaCancela();
    bool EntradaAceita();
    void GravaPasta();
    void Entra();
    void Recusa(QLineEdit* foco, int texto, QMessageBox::Icon icone);
    QLineEdit* CampoPrincipal() const;

    const ServicosSessao& m_servicos;
    std::function<void()> m_aplicaDireitos;
    std::array<QLineEdit*, 3> m_txtCampo{};
    std::array<QLabel*, 2> m_labSenha{};
    std::array<QLabel*, 2> m_labInfo{};
    QLabel* m_icone = nullptr;
    platform::TarvoBotao* m_botDir = nullptr;
    platform::TarvoBotao* m_botOk = nullptr;
    platform::TarvoBotao* m_botCancela = nullptr;
    core::cTooltips m_dicas;
    int m_tentativas = 0;
    QPoint m_arrasto; // offset of the mouse within the window while dragging by hand
};

} // namespace zov::shell
