#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace zov::engine {
class Recordset;
}

namespace zov::shell {

class FormataCampos;
class TelaRegistros;

// The texts the filter dialog works on: the caller copies its vgUltimoFiltro, vgUltimoFiltroComTit,
// vgUltimaOrdem and vgUltimaOrdemComTit in before showing it and reads them back after it closed.
extern QString gUltimoFiltroTransf;
extern QString gUltimoFiltroComTitTransf;
extern QString gUltimaOrdemTransf;
extern QString gUltimaOrdemComTitTransf;

// "Montagem de FILTRO": builds a filter (conditions joined with E/OU) and a sort order for a window's
// record set without the user writing SQL; each is kept with field names (for the statement) and
// with captions (for display). Typed values enter the condition only through the engine's quoting
// helper, so they cannot change the statement; with "=" and the other comparisons *, ?, # and [
// are plain characters, with LIKE they are the pattern's wildcards the user asked for.
class frmFiltra : public QDialog {
    Q_OBJECT

public:
    explicit frmFiltra(QWidget* parent = nullptr);
    ~frmFiltra() override;

    // Prepares the dialog for the window and its record set: the field lists and the order entries
    // already chosen.
    void IniciaTabDoFiltro(TelaRegistros& janela, engine::Recordset& registros);
    // The same for any window: sqlJanela is the SQL its record set was opened from (its table
    // aliases name the fields); the transfer texts hold the window's filter and order.
    void IniciaTabDoFiltro(const QString& sqlJanela, engine::Recordset& registros);

    QTabWidget* tabFiltro() const { return m_tab; }
    QComboBox* cboCampos() const { return m_cboCampos; }
    QComboBox* cboOperador() const { return m_cboOperador; }
    QLineEdit* txtCp() const { return m_txtCp; }
    QRadioButton* opcAndOr(int i) const { return m_opcAndOr[i]; }
    QPushButton* botConcatena() const { return m_botConcatena; }
    QListWidget* lstCampoOrdem() const { return m_lstCampoOrdem; }
    QRadioButton* opcOrdem(int i) const { return m_opcOrdem[i]; }
    QTextEdit* txtCriterio() const { return m_txtCriterio; }
    QPushButton* botOk() const { return m_botOk; }
    QPushButton* botLimpa() const { return m_botLimpa; }
    QPushButton* botCancela() const { return m_botCancela; }

    // Adds the pending condition to the filter; false (nothing added) when the value is refused.
    bool Concatena();

    // The order without the item (plain or " DESC"), wherever it stands, with single ", " between
    // the rest.
    static QString RetiraCampoOrdem(const QString& ordem, const QString& item);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void MostraCriterio();
    void PreparaValor(bool renova);
    void ClicaOrdem(int linha);
    void Limpa();
    void Cancela();
    QString TextoDoCampo(const QString& nome) const;
    void AtualizaConcatena();

    QString m_sqlJanela;
    // The transfer texts as the window gave them: Cancelar puts them back.
    QString m_inicial[4];
    engine::Recordset* m_registros = nullptr;
    bool m_preenchendo = false;
    QTabWidget* m_tab = nullptr;
    QComboBox* m_cboCampos = nullptr;
    QComboBox* m_cboOperador = nullptr;
    QLineEdit* m_txtCp = nullptr;
    std::unique_ptr<FormataCampos> m_controle;
    QRadioButton* m_opcAndOr[2] = {};
    QPushButton* m_botConcatena = nullptr;
    QListWidget* m_lstCampoOrdem = nullptr;
    QRadioButton* m_opcOrdem[2] = {};
    QTextEdit* m_txtCriterio = nullptr;
    QPushButton* m_botOk = nullptr;
    QPushButton* m_botLimpa = nullptr;
    QPushButton* m_botCancela = nullptr;
};

} // namespace zov::shell
