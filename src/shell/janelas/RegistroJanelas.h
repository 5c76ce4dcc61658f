#pragma once

#include "core/direitos/MenusLogin.h"
#include "shell/janelas/DescritorJanela.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zov::shell {

// The descriptors of every window of the program, gathered from the subsystems' lists, and what is
// derived from them: the factories of the openers and the rights of the menu items.
class RegistroJanelas {
public:
    RegistroJanelas() = default;
    explicit RegistroJanelas(ListaJanelas janelas);

    const ListaJanelas& Janelas() const { return m_janelas; }

    // The descriptor of that class; nullptr when there is none (the first one when it is twice).
    const DescritorJanela* PorClasse(const QString& classe) const;

    // The factories of the windows that are built, by class name.
    QHash<QString, std::function<QWidget*()>> Fabricas() const;

    // One row per rights table of a descriptor with a menu item: the item is shown only when the
    // group may consult that table.
    QList<core::MenuDaTabela> MenusDasTabelas() const;

    // Where two descriptors disagree: a class described twice, a screen number or a menu item
    // claimed by two classes. Empty when they agree.
    QStringList Divergencias() const;

private:
    ListaJanelas m_janelas;
};

} // namespace zov::shell
