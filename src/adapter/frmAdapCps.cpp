/*
 * Lists the field names it is given and keeps the text of the one picked. The text is stored
 * before accept() closes the dialog, so Escolhido() is ready once it has closed.
 */
#include "adapter/frmAdapCps.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace zov::adapter {

frmAdapCps::frmAdapCps(const QStringList& camposAnteriores, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAdapCps"));
    setWindowTitle(QStringLiteral("CAPTURA CAMPO"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);
    auto* rotulo = new QLabel(QStringLiteral("Campos da Tabela anterior"), this);
    lstCampos = new QListWidget(this);
    lstCampos->setObjectName(QStringLiteral("lstCampos"));
    lstCampos->addItems(camposAnteriores);
    rotulo->setBuddy(lstCampos);
    raiz->addWidget(rotulo);
    raiz->addWidget(lstCampos);
    // Shared by both signals. Where the desktop activates items on a single click, one click can
    // run it twice, and the second run stores the same text.
    const auto escolhe = [this](QListWidgetItem* item) {
        m_escolhido = item->text();
        accept();
    };
    connect(lstCampos, &QListWidget::itemClicked, this, escolhe);
    connect(lstCampos, &QListWidget::itemActivated, this, escolhe); // Enter on the keyboard
    resize(260, 320);
}

} // namespace zov::adapter
