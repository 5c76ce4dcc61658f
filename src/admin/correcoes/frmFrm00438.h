#pragma once

#include "admin/correcoes/DialogoCorrecao.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace zov::admin {

// "Atualizar Contrato nos Veículos": links a contract to every vehicle of a secretaria
// (optionally of one fuel) that does not have it yet; "Mostrar Veículos da Secretaria" lists the
// vehicles first. With nothing to link it says so before any question; otherwise it asks for
// confirmation and runs. Stays open with its values after every run.
class frmFrm00438 : public DialogoCorrecao {
    Q_OBJECT

public:
    explicit frmFrm00438(QWidget* parent = nullptr);

    QComboBox* XCOMBUS() const { return m_xcombus; }
    QPushButton* Command1() const { return m_command1; }
    QTreeWidget* ListView1() const { return m_lista; }
    QLabel* Label2() const { return m_label2; }

    static QString MensagemJaLigados();

protected:
    void Executa() override;
    bool TemValoresDigitados() const override;

private:
    void CarregaCombustiveis();
    void MostraVeiculos();
    QString Combustivel() const;
    QString Secretaria() const;
    // Tells that no vehicle of the choice lacks the contract (information, focus to the secretaria).
    void NadaAFazer(const ResultadoContrato& r);

    QComboBox* m_xcombus = nullptr;
    QPushButton* m_command1 = nullptr;
    QTreeWidget* m_lista = nullptr;
    QLabel* m_label2 = nullptr;
};

} // namespace zov::admin
