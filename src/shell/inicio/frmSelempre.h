#pragma once

#include "core/dialogos/LogoLateral.h"
#include "shell/inicio/ListaUnidades.h"
#include "shell/tela/Tela.h"

#include <QDialog>

#include <functional>

class QLabel;
class QTreeWidget;

namespace zov::platform {
class TarvoBotao;
}

namespace zov::shell {

// The choice of the managing unit: the units of table Firma (CLIENTES.MDB in the program folder,
// created when missing), a new unit through frmNova. Choosing sets gFirmaNome and closes; giving
// up leaves it empty. Screen contract: vgTipo 0, vgFormID 367.
//
// The list opens with the station's last unit selected (key "Ultima unidade" of the station's
// general section in the program folder's ZOV.INI, written at each choice), or the only unit, or a
// unit just created, with the focus on it so that Enter opens it.
class frmSelempre : public QDialog, public Tela {
    Q_OBJECT

public:
    // Shows the new-unit dialog for this list (modal); the default makes a frmNova.
    using AbreNova = std::function<void(ListaUnidades& lista, QWidget* dono)>;

    // The load: creates CLIENTES.MDB when it does not exist and fills the list (PreencheLista).
    explicit frmSelempre(ListaUnidades lista, AbreNova abreNova = {}, QWidget* parent = nullptr);
    ~frmSelempre() override;

    // Refills the list from Firma (items replaced, columns kept). A list that cannot be read (another
    // station writing the file, a damaged file) is told with its cause and the offer to try again;
    // declined, the window ends as its Cancel does (exec answers Rejected at once when it was not yet
    // shown), and false is returned. The list is never left empty for a list not read.
    bool PreencheLista();

    int exec() override;

    QTreeWidget* ListView1() const { return m_lista; }

protected:
    // The unload: the window's settings are saved (FechaTela).
    void done(int resultado) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    // The frame is the window system's, known once the window shows: the window, frame and all,
    // is fitted to the screen's available area again.
    void showEvent(QShowEvent* evento) override;

private:
    void MontaControles();
    void Preseleciona(const QString& nome);
    void DaEspacoAosNomes();
    static QString ArquivoUltima();
    static QString UltimaUnidade();
    void ClicaOk();
    void Escolhe();
    void ClicaNova();

    ListaUnidades m_unidades;
    AbreNova m_abreNova;
    QTreeWidget* m_lista = nullptr;
    QLabel* m_picLogotipo = nullptr;
    platform::TarvoBotao* m_botOk = nullptr;
    platform::TarvoBotao* m_botCancela = nullptr;
    platform::TarvoBotao* m_botNova = nullptr;
    core::LogoLateral m_logo;
    bool m_semLista = false; // the list was not read and the user chose to leave
};

} // namespace zov::shell
