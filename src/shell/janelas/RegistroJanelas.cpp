/*
 * Holds the window descriptors in the order given and derives from them the factories, the rows of
 * menu rights and a list of conflicts. Each derivation walks the list anew and nothing is cached.
 * Duplicates are not refused at construction: lookups settle on one entry, and Divergencias puts
 * the conflict into words.
 */
#include "shell/janelas/RegistroJanelas.h"

#include <QWidget>

namespace zov::shell {

RegistroJanelas::RegistroJanelas(ListaJanelas janelas) : m_janelas(std::move(janelas)) {}

// The pointer leads into m_janelas, so it is valid only while this registry lives and its list is
// unchanged.
const DescritorJanela* RegistroJanelas::PorClasse(const QString& classe) const {
    for (const DescritorJanela& d : m_janelas)
        if (d.classe == classe) return &d;
    return nullptr;
}

QHash<QString, std::function<QWidget*()>> RegistroJanelas::Fabricas() const {
    QHash<QString, std::function<QWidget*()>> fabricas;
    for (const DescritorJanela& d : m_janelas) {
        // Of several descriptors with one class, the first that has a factory wins, so an unbuilt
        // entry does not block a built one behind it.
        if (!d.fabrica || fabricas.contains(d.classe)) continue;
        // The class name is the window's object name, by which the openers and the settings find it.
        fabricas.insert(d.classe, [fabrica = d.fabrica, classe = d.classe]() -> QWidget* {
            QWidget* janela = fabrica();
            // A name the window has already given itself is kept.
            if (janela && janela->objectName().isEmpty()) janela->setObjectName(classe);
            return janela;
        });
    }
    return fabricas;
}

QList<core::MenuDaTabela> RegistroJanelas::MenusDasTabelas() const {
    QList<core::MenuDaTabela> linhas;
    for (const DescritorJanela& d : m_janelas) {
        if (d.itemMenu.isEmpty()) continue;
        for (const QString& tabela : d.tabelasDireito) linhas.append({tabela, d.itemMenu});
    }
    return linhas;
}

QStringList RegistroJanelas::Divergencias() const {
    QStringList divergencias;
    QHash<QString, const DescritorJanela*> classes, itens;
    QHash<long, const DescritorJanela*> numeros;
    for (const DescritorJanela& d : m_janelas) {
        if (d.classe.isEmpty()) divergencias.append(QStringLiteral("Um descritor não tem classe."));
        if (const DescritorJanela* outro = classes.value(d.classe)) {
            divergencias.append(QStringLiteral("A classe %1 tem dois descritores (telas %2 e %3).")
                                    .arg(d.classe)
                                    .arg(outro->formulario)
                                    .arg(d.formulario));
        }
        // The newer descriptor replaces the older, so one class on screens 1, 2 and 3 gives two
        // messages: 1 with 2, then 2 with 3.
        classes.insert(d.classe, &d);
        if (d.formulario > 0) {
            // A class described twice is already reported above, so a shared number counts only
            // between different classes.
            if (const DescritorJanela* outro = numeros.value(d.formulario); outro && outro->classe != d.classe)
                divergencias.append(QStringLiteral("A tela %1 é de %2 e de %3.")
                                        .arg(d.formulario)
                                        .arg(outro->classe, d.classe));
            numeros.insert(d.formulario, &d);
        }
        if (!d.itemMenu.isEmpty()) {
            if (const DescritorJanela* outro = itens.value(d.itemMenu); outro && outro->classe != d.classe)
                divergencias.append(
                    QStringLiteral("O item %1 abre %2 e %3.").arg(d.itemMenu, outro->classe, d.classe));
            itens.insert(d.itemMenu, &d);
        }
    }
    return divergencias;
}

} // namespace zov::shell
