#pragma once

#include "shell/tela/Tela.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zov::admin {

// "Backup / Restauração": writes the unit's rolling archive into a folder the user chooses, or
// restores an archive into the unit's data folder (Backup::Restaura says what is checked first).
// The databases stay open during a backup (the copy is consistent while others write) and are
// closed only for the swap of a restore, then opened again whatever the outcome.
class frmCompactador : public QDialog, public shell::Tela {
    Q_OBJECT
public:
    explicit frmCompactador(QWidget* pai = nullptr);

private:
    void EscolheBackup();
    void EscolheRestauracao();
    void MudaDestino(const QString& pasta);
    void MudaOrigem(const QString& pasta);
    void ListaArquivos();
    void EscolheArquivo();
    void GeraBackup();
    void RestauraBackup();
    bool Progresso(const QString& mensagem);
    // Shows texto in the progress line, a long path elided in the middle; the whole text in its tip.
    void MostraProgresso(const QString& texto);
    void Trabalhando(bool sim);

    QGroupBox* m_frame0;
    QGroupBox* m_frame1;
    QGroupBox* m_frame2;
    QRadioButton* m_option1;
    QRadioButton* m_option2;
    QLineEdit* m_dir1;
    QLineEdit* m_dir2;
    QPushButton* m_escolheDir1;
    QPushButton* m_escolheDir2;
    QListWidget* m_file1;
    QCheckBox* m_check1;
    QLineEdit* m_txtArqOrigem;
    QLineEdit* m_txtArqCompactado;
    QLineEdit* m_txtExtrairPara;
    QLabel* m_lblProgresso;
    QProgressBar* m_bar1;
    QPushButton* m_cmdCompactar;
    QPushButton* m_cmdDescompacta;
    QPushButton* m_cmdCancela;
    QPushButton* m_command1;
    bool m_trabalhando = false;
    bool m_cancelado = false;
};

} // namespace zov::admin
