#pragma once

#include "shell/tela/Tela.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zov::admin {

// "Novo Exercício": names a new managing unit and its data folder and creates it from the current
// unit's database rolled over to the next year (NovaUnidade::Cria). The program stays on its unit.
class frmFrm00369 : public QDialog, public shell::Tela {
    Q_OBJECT
public:
    explicit frmFrm00369(QWidget* pai = nullptr);
    QString Executar(int vgOq) override;

private:
    void Ok();

    QLineEdit* m_nome;
    QLineEdit* m_pasta;
    QLabel* m_etapa;
    QPushButton* m_botOk;
};

} // namespace zov::admin
