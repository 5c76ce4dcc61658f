#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;

namespace zov::shell {
class TelaEntrada;
}

namespace zov::registries {

// An option group over a numeric field of an entry window: the field's box stays hidden and holds
// the chosen option's number (0, 1, ...), so the window's save cycle writes it like any field; a
// click is the user's edit of the field.
class GrupoOpcoes : public QGroupBox {
    Q_OBJECT

public:
    GrupoOpcoes(shell::TelaEntrada& janela, int campo, const QString& titulo, const QStringList& opcoes,
                QWidget* pai);

    // Marks the option the field holds (after the window shows a record).
    void Mostra();
    int Escolhida() const;

private:
    shell::TelaEntrada& m_janela;
    int m_campo;
    QButtonGroup* m_grupo;
};

} // namespace zov::registries
