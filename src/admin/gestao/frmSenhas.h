#pragma once

#include "shell/tela/Tela.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace zov::admin {

// "Manutenção de SENHAS": every user changes the own password here; members of the administrator
// group also keep groups, each group's rights on tables and menu items, and users. The rules and
// writes are RegrasSenhas'; this window keeps the lists, the enabling and the modes.
class frmSenhas : public QDialog, public shell::Tela {
    Q_OBJECT
public:
    explicit frmSenhas(QWidget* pai = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    // Fechar, Esc and the frame's close: pending rights are saved or dropped by the user's answer.
    void reject() override;

private:
    void PreencheGrupos();
    void PreencheTabelas();
    void PreencheMenus();
    void PreencheUsuarios();
    void CarregaPermissoes();
    void CarregaMenus();
    QString GrupoSelecionado() const;
    bool Administrador(const QString& grupo) const;
    void HabilitaGrava();
    void HabilitaRemove();
    void HabilitaPermissoes();
    void ModoNovoGrupo(bool on);
    void ModoPermissoesAlteradas(bool on);
    void ModoNovoUsuario(bool on);
    void MudaTab(int tab);
    void CliqueDireito(int i);
    void Grava();
    void Adiciona();
    void Remove();
    void CancelaEdicao();
    void Mensagem(int icone, const QString& texto);
    // Runs a write; lock errors are tried again (10 × 0.5 s, outside the unit of work); a refusal
    // or an engine error is shown. True when the write went through.
    bool Tenta(const std::function<void()>& escrita, const std::function<void(int recurso)>& recusada = {});

    QTabWidget* m_tabSenhas;
    QTabWidget* m_tabPermis;
    QGroupBox* m_fraGrupos;
    std::array<QLineEdit*, 8> m_txtCampo{};
    std::array<QLabel*, 10> m_labSenha{};
    std::array<QCheckBox*, 4> m_chkPermis{};
    QListWidget* m_lstGrupos;
    QListWidget* m_lstTabelas;
    QListWidget* m_lstMenus;
    QListWidget* m_lstUsuarios;
    QComboBox* m_cboDB;
    QComboBox* m_cboGrupos;
    QPushButton* m_botGrava;
    QPushButton* m_botAdiciona;
    QPushButton* m_botRemove;
    QPushButton* m_botCancela;
    QPushButton* m_botRetorna;
    bool m_ocupado = false;
    bool m_novoGrupo = false;
    bool m_permissoesAlteradas = false;
    int m_tabAtual = 0;
};

} // namespace zov::admin
