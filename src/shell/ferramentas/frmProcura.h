#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zov::shell {

class FormataCampos;
class TelaRegistros;

// "Montagem da PESQUISA": finds a record of the active data window by the values of one of its
// table's indexes and a comparison, and shows it there. A table-type record set is positioned by an
// index seek; a dynaset by a find whose values are bound, never pasted into the criterion.
class frmProcura : public QDialog {
    Q_OBJECT

public:
    explicit frmProcura(TelaRegistros& janela, QWidget* parent = nullptr);
    ~frmProcura() override;

    QListWidget* lstIndices() const { return m_lstIndices; }
    QRadioButton* opcOper(int i) const { return m_opcOper[i]; }
    QLineEdit* txtCp(int i) const { return i < m_caixas.size() ? m_caixas[i] : nullptr; }
    QLabel* labChave(int i) const { return i < m_rotulos.size() ? m_rotulos[i] : nullptr; }
    int LinhasChave() const { return static_cast<int>(m_caixas.size()); }
    QPushButton* botOk() const { return m_botOk; }
    QPushButton* botLimpa() const { return m_botLimpa; }
    QPushButton* botCancela() const { return m_botCancela; }

    // Builds one key row per field of the chosen index, with the field's caption and mask.
    void MontaCamposChave();
    // Positions the window's record set; true when a record was found (the dialog then closes).
    bool Procura();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PreencheIndices();
    void AdicionaLinha(const QString& campo, int tipoEngine);
    void AtualizaOk();
    QString m_operador = QStringLiteral("=");
    QStringList m_campos;      // key fields of the chosen index, in key order
    QList<int> m_tiposEngine;  // their engine types
    QString m_indice;          // engine name of the chosen index

    QPointer<QWidget> m_alvoWidget;
    TelaRegistros& m_janela;
    QListWidget* m_lstIndices = nullptr;
    QList<QRadioButton*> m_opcOper;
    QList<QLabel*> m_rotulos;
    QList<QLineEdit*> m_caixas;
    std::vector<std::unique_ptr<FormataCampos>> m_controles;
    QWidget* m_linhas = nullptr;
    QPushButton* m_botOk = nullptr;
    QPushButton* m_botLimpa = nullptr;
    QPushButton* m_botCancela = nullptr;
};

} // namespace zov::shell
