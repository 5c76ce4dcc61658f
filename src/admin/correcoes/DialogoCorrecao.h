#pragma once

#include "admin/correcoes/Correcoes.h"
#include "shell/tela/Tela.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QGridLayout;
class QLineEdit;
class QLabel;
class QProgressBar;

namespace zov::platform {
class TarvoBotao;
}

namespace zov::shell {
class FormataCampos;
}

namespace zov::admin {

// The frame of the bulk-correction dialogs: the screen contract of a dialog (kind 0, database 0),
// the panel Painel(0) with OK and Cancel, the progress bar Bar1 and its label Label1.
//
// OK asks Executar(Valida): an empty answer starts the dialog's run (Executa), any other answer is
// shown and nothing runs; a second OK while a run is under way does nothing. A run goes through
// Roda: one unit of work whose progress shows in Bar1, during which Cancel, Esc and the close box
// stop it and leave every table as it was. Esc or Cancel outside a run closes the dialog, after a
// question when boxes hold typed values.
class DialogoCorrecao : public QDialog, public shell::Tela {
    Q_OBJECT

public:
    DialogoCorrecao(const QString& classe, long formulario, int recursoTitulo, QWidget* parent = nullptr);
    ~DialogoCorrecao() override;

    platform::TarvoBotao* BotOk() const { return m_botOk; }
    platform::TarvoBotao* BotCancela() const { return m_botCancela; }
    QProgressBar* Bar1() const { return m_bar1; }
    QLabel* Label1() const { return m_label1; }
    bool Rodando() const { return m_rodando; }

    // The question asked before Esc or Cancel closes a dialog with typed values.
    static QString PerguntaSaida();

protected:
    // The grid inside the panel where the dialog puts its own controls (above the buttons).
    QGridLayout* Grade() const { return m_grade; }
    // Tool tips and captions of the two buttons (resource texts; 0: none).
    void TextosBotoes(int dicaOk, int legendaOk, int dicaCancela, int legendaCancela);
    // Adds, on row linha of the grid, the label Label(i) and the box txtCp(i) with its field
    // controller of the type and mask given.
    shell::FormataCampos* NovaCaixa(int i, const QString& rotulo, int tipo, const QString& mascara, int linha);
    shell::FormataCampos* Campo(int i) const { return m_campos.value(i); }
    QLineEdit* txtCp(int i) const;
    // The end of the load sequence: sizes and places the dialog, Executar(Limpa), vgPriVez false.
    void TerminaCarga();

    // The dialog's run, started by OK after a clean validation.
    virtual void Executa() = 0;
    // True when a box holds a typed value (Esc then asks before closing, unless the dialog has run
    // on exactly these values). By default: a box whose field controller holds a value.
    virtual bool TemValoresDigitados() const;

    // Runs trabalho (one unit of work) with the progress display and the cancel; true when it
    // committed. A cancel is told as such, an engine error goes to the error box.
    // rotulo, when given, comes before the percentage in Label1 ("SECRETAR.DBF 40%").
    bool Roda(const std::function<void(const Progresso&)>& trabalho, const QString& rotulo = {});

    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;
    void done(int resultado) override;

private:
    void OrdenaTab();
    void ClicaOk();
    void ClicaCancela();
    bool Passo(int porcento);
    // What the boxes and lists show, to tell whether the values changed after the last run.
    QStringList Retrato() const;

    QGridLayout* m_grade = nullptr;
    QList<shell::FormataCampos*> m_campos;
    platform::TarvoBotao* m_botOk = nullptr;
    platform::TarvoBotao* m_botCancela = nullptr;
    bool m_tabOrdenado = false;
    QProgressBar* m_bar1 = nullptr;
    QLabel* m_label1 = nullptr;
    QString m_rotulo;
    bool m_rodando = false;
    bool m_cancelar = false;
    bool m_fechando = false;
    std::optional<QStringList> m_executado; // Retrato() when a run last committed
};

} // namespace zov::admin
