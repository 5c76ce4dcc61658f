/*
 * Cross-checks the menu table, the tool bar table and the window registry, and returns one message
 * per disagreement. It goes both ways: from menu items and buttons to descriptors, then from
 * descriptors back to the menu item they name. It only reports; the tables and the registry stay
 * as they are.
 */
#include "shell/principal/ConfereJanelas.h"

#include "shell/principal/BotoesPrincipal.h"
#include "shell/principal/MenuPrincipal.h"

namespace zov::shell {

namespace {

// Only with these actions is the target a window class; looking up a command's target would report
// a false disagreement.
bool AbreJanela(AcaoMenu acao) {
    return acao == AcaoMenu::Entrada || acao == AcaoMenu::Modal || acao == AcaoMenu::Relatorio ||
           acao == AcaoMenu::NaoModal;
}

AcaoMenu Opener(TipoJanela tipo) {
    switch (tipo) {
    case TipoJanela::Modal:
        return AcaoMenu::Modal;
    case TipoJanela::Relatorio:
        return AcaoMenu::Relatorio;
    case TipoJanela::NaoModal:
        return AcaoMenu::NaoModal;
    // Leaves the switch for the final return, which also covers a value outside the enumerators.
    case TipoJanela::Entrada:
        break;
    }
    return AcaoMenu::Entrada;
}

// Without a descriptor there is nothing to compare, so that message stands alone; otherwise number
// and opener are checked independently and one item can add two messages.
void ConfereItem(const ItemMenu& item, const RegistroJanelas& registro, QStringList& divergencias) {
    const QString nome = QString::fromUtf8(item.nome);
    const QString classe = QString::fromUtf8(item.alvo);
    const DescritorJanela* d = registro.PorClasse(classe);
    if (!d) {
        divergencias.append(QStringLiteral("O item %1 abre %2, que não tem descritor.").arg(nome, classe));
        return;
    }
    // Zero, negative numbers and those from kPrimeiroNumeroSoDoMenu up are not compared with a
    // form number.
    if (item.numero > 0 && item.numero < kPrimeiroNumeroSoDoMenu && item.numero != d->formulario)
        divergencias.append(QStringLiteral("O item %1 tem o número %2, mas %3 é a tela %4.")
                                .arg(nome)
                                .arg(item.numero)
                                .arg(classe)
                                .arg(d->formulario));
    if (item.acao != Opener(d->tipo))
        divergencias.append(QStringLiteral("O item %1 abre %2 de outro modo que o seu descritor.").arg(nome, classe));
}

} // namespace

QStringList DivergenciasDoMenu(const RegistroJanelas& registro) {
    QStringList divergencias = registro.Divergencias();
    for (const ItemMenu& item : TabelaMenuPrincipal())
        if (AbreJanela(item.acao)) ConfereItem(item, registro, divergencias);
    // Buttons are checked only for a descriptor, not for the opener: "Botao(5)" needs one for
    // frmFrm00322, while "botSalva" is a command and is skipped.
    for (const BotaoBarra& botao : TabelaBotoesPrincipal()) {
        const QString classe = QString::fromUtf8(botao.alvo);
        if (AbreJanela(botao.acao) && !registro.PorClasse(classe))
            divergencias.append(QStringLiteral("O botão %1 abre %2, que não tem descritor.")
                                    .arg(QString::fromUtf8(botao.nome), classe));
    }
    for (const DescritorJanela& d : registro.Janelas()) {
        // A descriptor may name no menu item, which is no disagreement.
        if (d.itemMenu.isEmpty()) continue;
        const ItemMenu* item = ItemMenuPorNome(d.itemMenu);
        if (!item)
            divergencias.append(QStringLiteral("O item %1 de %2 não está no menu.").arg(d.itemMenu, d.classe));
        else if (QString::fromUtf8(item->alvo) != d.classe)
            divergencias.append(QStringLiteral("O item %1 abre %2, não %3.")
                                    .arg(d.itemMenu, QString::fromUtf8(item->alvo), d.classe));
    }
    return divergencias;
}

} // namespace zov::shell
