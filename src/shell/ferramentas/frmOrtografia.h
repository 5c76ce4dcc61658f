#pragma once

#include "platform/ortografia/PalavrasTexto.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zov::platform {
class Ortografia;
}

namespace zov::shell {

// The spelling dialog over one text: stops at each word the dictionary does not know, shows it in
// its line with the dictionary's suggestions, and lets the user ignore it (once or in all of the
// text), or change it (here or everywhere in the text) to a suggestion or to what was typed.
// Texto() is the text with the changes made so far, also after Cancelar.
class frmOrtografia : public QDialog {
    Q_OBJECT

public:
    frmOrtografia(const QString& texto, platform::Ortografia& ortografia, QWidget* parent = nullptr);

    // Moves to the first unknown word; false when the text has none (the dialog is not needed).
    bool Inicia();
    QString Texto() const { return m_texto; }
    // True when the dialog went through the whole text.
    bool Concluida() const { return m_concluida; }

    QLineEdit* txtPalavra() const { return m_txtPalavra; }
    QLabel* labContexto() const { return m_labContexto; }
    QLineEdit* txtAlterarPara() const { return m_txtAlterarPara; }
    QListWidget* lstSugestoes() const { return m_lstSugestoes; }
    QPushButton* botIgnorar() const { return m_botIgnorar; }
    QPushButton* botIgnorarTodas() const { return m_botIgnorarTodas; }
    QPushButton* botAlterar() const { return m_botAlterar; }
    QPushButton* botAlterarTodas() const { return m_botAlterarTodas; }
    QPushButton* botCancelar() const { return m_botCancelar; }

private:
    void MontaTela();
    // From the current position to the next unknown word, applying the changes chosen for all;
    // at the end of the text the dialog closes as accepted.
    void Avanca();
    void MostraPalavra();
    void Ignora(bool todas);
    void Altera(bool todas);
    void Troca(const QString& nova);
    QString PalavraAtual() const;

    platform::Ortografia& m_ortografia;
    QString m_texto;
    platform::PalavraTexto m_atual;
    qsizetype m_posicao = 0;
    QHash<QString, QString> m_trocasTodas; // the word and what it becomes everywhere
    bool m_concluida = false;

    QLineEdit* m_txtPalavra = nullptr;
    QLabel* m_labContexto = nullptr;
    QLineEdit* m_txtAlterarPara = nullptr;
    QListWidget* m_lstSugestoes = nullptr;
    QPushButton* m_botIgnorar = nullptr;
    QPushButton* m_botIgnorarTodas = nullptr;
    QPushButton* m_botAlterar = nullptr;
    QPushButton* m_botAlterarTodas = nullptr;
    QPushButton* m_botCancelar = nullptr;
};

} // namespace zov::shell
