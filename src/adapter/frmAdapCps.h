#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace zov::adapter {

// "CAPTURA CAMPO": the fields of the old table; a click on one picks it and closes the dialog.
class frmAdapCps : public QDialog {
    Q_OBJECT
public:
    frmAdapCps(const QStringList& camposAnteriores, QWidget* parent = nullptr);
    // The field clicked; empty when the dialog was closed without a choice.
    QString Escolhido() const { return m_escolhido; }

private:
    QListWidget* lstCampos = nullptr;
    QString m_escolhido;
};

} // namespace zov::adapter
