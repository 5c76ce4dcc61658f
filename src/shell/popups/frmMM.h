#pragma once

#include "engine/Costura.h"

#include <QMessageBox>
#include <QWidget>
#include <functional>

class QAction;
class QPlainTextEdit;
class QToolBar;

namespace zov::shell {

// The memo window: one memo text filling the window, captioned "Campo...", with a bar of
// buttons whose visibility each unit keeps in its settings file (section "CONSULTAS", key
// "TarvoMM-botoeira visivel", -1 shown and 0 hidden). Closing it with unsaved changes asks whether
// to save them (Yes saves and closes, No drops them and closes, Cancel stays).
class frmMM : public QWidget {
    Q_OBJECT

public:
    // `arquivoIni`: the unit's settings file (gArqIni).
    explicit frmMM(const QString& arquivoIni, QWidget* parent = nullptr);

    QPlainTextEdit* Memo() const { return memo_; }
    QToolBar* Botoeira() const { return botoeira_; }
    QAction* AcaoGravar() const { return gravar_; }
    QAction* AcaoBotoeira() const { return alternaBotoeira_; }
    // The question asked on closing with unsaved changes (Yes, No or Cancel): a test answers it.
    // Empty, a message box.
    Costura<QMessageBox::StandardButton(const QString& texto)> Pergunta;

    // The text kept by the last save.
    QString TextoGravado() const { return gravado_; }

signals:
    // The memo's text was saved.
    void Gravado(const QString& texto);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Grava();
    void AlternaBotoeira();

    QString arquivoIni_;
    QPlainTextEdit* memo_;
    QToolBar* botoeira_;
    QAction* gravar_;
    QAction* alternaBotoeira_;
    QString gravado_;
};

} // namespace zov::shell
