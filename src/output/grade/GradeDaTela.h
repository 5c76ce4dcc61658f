#pragma once

#include "shell/janelas/DescritorJanela.h"

#include "output/FonteGrade.h"

#include <functional>

class QWidget;

namespace zov::platform {
class TarvoGrid;
}

namespace zov::shell {
class TelaEntrada;
class TelaRegistros;
struct ServicosPrincipal;
class mdiZOV;
} // namespace zov::shell

namespace zov::output {

// The browse grid of an entry window or of a saved query's grid as the grid print and the grid
// graph read it: the grid's columns in their order and widths, typed from the window's record set
// (so that money and counts can be totalled) with their dictionary masks, its rows and the user's
// selection.
class FonteGradeTela : public FonteGrade {
public:
    explicit FonteGradeTela(shell::TelaEntrada& tela);
    FonteGradeTela(QWidget& janela, shell::TelaRegistros& registros, platform::TarvoGrid& grade)
        : m_janela(janela), m_registros(registros), m_grade(grade) {}
    QString Titulo() const override;
    QList<ColunaGrade> Colunas() const override;
    int Linhas() const override;
    QVariant Valor(int linha, int coluna) const override;
    // The window's statement run anew (its filter and order), rows and values in one read
    // transaction of the window's file.
    std::vector<std::vector<QVariant>> LinhasDeUmEstado() const override;
    // The values of the rows asked for of the rows the grid lists, all read in one read transaction.
    std::vector<std::vector<QVariant>> ValoresDeUmEstado(const QList<int>& linhas) const override;
    int SelInicioColuna() const override;
    int SelFimColuna() const override;
    QList<int> LinhasSelecionadas() const override;
    int LinhaAtual() const override;
    void DefineLinhaAtual(int linha) override;

private:
    QWidget& m_janela;
    shell::TelaRegistros& m_registros;
    platform::TarvoGrid& m_grade;
};

class FonteEstrutura;

// The database information window's print: the audit line, then the structure on the program's
// printer (a refusal is reported). A station without a printer is offered a PDF file instead, drawn
// by the same printer surface the reports' PDF output uses.
void ImprimeEstruturaNaImpressora(shell::mdiZOV& principal, FonteEstrutura& estrutura);

// The main window's print command, by the active window: an entry window in form view prints its
// image and a graph its picture, each after the question, on a station without a printer into a
// PDF file the user names, with the audit line once printed; an entry window in grid view and a
// saved query's grid open their grid print and export window (one per window); the database
// information window prints its structure. The graph command opens a graph of the grid selection
// as a window of the work area, whose settings are kept; the save command on a graph saves its
// picture; "Co&nfigurar" opens the graph's settings dialog. "Configurar Impressora" and the tool
// bar's printer button open the printer set-up of the report windows.
void LigaSaidaGrade(shell::ServicosPrincipal& servicos, std::function<shell::mdiZOV*()> principal);

// The windows of this library the main window opens: the graph settings dialog ("frmConfGraf").
shell::ListaJanelas JanelasSaida(std::function<shell::mdiZOV*()> principal);

} // namespace zov::output
