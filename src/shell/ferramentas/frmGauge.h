#pragma once

#include <QDialog>
#include <QPointer>

class QProgressBar;
class QPushButton;

namespace zov::shell {

class Tela;

// The progress window of a long run the user may stop: a bar from 0 to 100 and a cancel button.
// While it is shown the window that started the run is busy (state 5), so none of its record
// commands is offered; closing it gives that window back its browsing state. The run sets Valor
// after each record, lets events run (Passo does both) and stops when vgQuerCancelar is set.
class frmGauge : public QDialog {
    Q_OBJECT

public:
    explicit frmGauge(QWidget* parent = nullptr);
    ~frmGauge() override;

    // The window whose run this is (set before MostraGauge).
    Tela* vgFrmOrigem = nullptr;
    // The user asked to stop; the run reads it.
    bool vgQuerCancelar = false;

    // Shows the window for vgFrmOrigem's run; the title defaults to the active window's caption.
    void MostraGauge(const QString& vgTit = QString());
    // The percentage done, then pending events run; false once the user asked to stop.
    bool Passo(int porcento);

    QProgressBar* pgb1() const { return m_pgb1; }
    QPushButton* BotCancela() const { return m_botCancela; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void DevolveOrigem();

    QProgressBar* m_pgb1 = nullptr;
    QPushButton* m_botCancela = nullptr;
    bool m_devolvida = false;
};

} // namespace zov::shell
