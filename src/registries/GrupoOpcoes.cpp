/*
 * Shows a numeric field as radio buttons while its own box, hidden, goes on holding the value. A
 * click writes the button's number into the field, and Mostra goes the other way, from the field
 * to the buttons.
 */
#include "registries/GrupoOpcoes.h"

#include "shell/campos/FormataCampos.h"
#include "shell/entrada/TelaEntrada.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace zov::registries {

GrupoOpcoes::GrupoOpcoes(shell::TelaEntrada& janela, int campo, const QString& titulo, const QStringList& opcoes,
                         QWidget* pai)
    : QGroupBox(titulo, pai), m_janela(janela), m_campo(campo), m_grupo(new QButtonGroup(this)) {
    auto* linha = new QHBoxLayout(this);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* opcao = new QRadioButton(opcoes[i], this);
        opcao->setObjectName(QStringLiteral("Opcao%1_%2").arg(campo).arg(i));
        m_grupo->addButton(opcao, i);
        linha->addWidget(opcao);
    }
    linha->addStretch(1);
    m_janela.txtCp(campo)->hide();
    // idClicked comes from the user's clicks and not from setChecked, so Mostra does not write
    // back to the field.
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int id) {
        m_janela.txtCp(m_campo)->setFocus();
        m_janela.Campo(m_campo).Text(QString::number(id));
    });
}

void GrupoOpcoes::Mostra() {
    // Empty text reads as 0 and marks the first option; a number without a button leaves the
    // previous mark.
    const int opcao = m_janela.txtCp(m_campo)->text().trimmed().toInt();
    if (QAbstractButton* b = m_grupo->button(opcao)) b->setChecked(true);
}

int GrupoOpcoes::Escolhida() const {
    return m_grupo->checkedId();
}

} // namespace zov::registries
