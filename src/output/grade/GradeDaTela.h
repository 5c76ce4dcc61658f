#pragma once

#include "output/FonteGrade.h"

#include <functional>

namespace zov::shell {
class TelaEntrada;
struct ServicosPrincipal;
class mdiZOV;
} // namespace zov::shell

namespace zov::output {

// The browse grid of an entry window as the grid print and the grid graph read it: the grid's
// columns in their order and widths, typed from the window's record set (so that money and counts
// can be totalled), its rows and the user's selection.
class FonteGradeTela : public FonteGrade {
public:
    explicit FonteGradeTela(shell::TelaEntrada& tela) : m_tela(tela) {}
    QString Titulo() const override;
    QList<ColunaGrade> Colunas() const override;
    int Linhas() const override;
    QVariant Valor(int linha, int coluna) const override;
    int SelInicioColuna() const override;
    int SelFimColuna() const override;
    QList<int> LinhasSelecionadas() const override;
    int LinhaAtual() const override;
    void DefineLinhaAtual(int linha) override;

private:
    shell::TelaEntrada& m_tela;
};

class FonteEstrutura;

// The database information window's print: the audit line, then the structure on the program's
// printer (a refusal is reported).
void ImprimeEstruturaNaImpressora(shell::mdiZOV& principal, FonteEstrutura& estrutura);

// The main window's print command (grid print and export window of the active entry window, one per
// window; the structure print of the database information window) and graph command (graph of the
// active entry window's grid selection).
void LigaSaidaGrade(shell::ServicosPrincipal& servicos, std::function<shell::mdiZOV*()> principal);

} // namespace zov::output
