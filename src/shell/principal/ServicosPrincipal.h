#pragma once

#include "shell/janelas/DescritorJanela.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <functional>

class QWidget;

namespace zov::shell {

class Tela;

// What the main window needs from the rest of the program: the rights, the audit log, the record
// operations, the windows it opens and the tools. The start-up fills what exists; an empty member
// keeps its stated default, so the window works (and can be tested) before the services do.
struct ServicosPrincipal {
    // --- Windows --------------------------------------------------------------------------------
    // The descriptors of the program's windows, every subsystem's list: the openers make the one
    // instance of a window by its class name ("frmFrm00307", "frmRel00329", "frmProcura", ...)
    // with its factory, and a menu item's rights table comes from its window's descriptor. A menu
    // item or button whose window has no descriptor, or one without a factory, is disabled and
    // does nothing.
    ListaJanelas janelas;
    // The preview window that stands in for a report window while the report's own window is not
    // the one shown (its vgVisivel False): its vgFP. nullptr, or no service, when the report's window
    // itself is shown.
    std::function<QWidget*(QWidget* relatorio)> previewDe;

    // --- The unit's database (default: open) ---------------------------------------------------
    // Why the unit's database cannot serve a command now (an opening that failed, after a restore
    // say): what the user is told instead of running a command that needs it; empty while it is
    // open. The exit, the tool bar's and the help's switches, the printer set-up and the programs
    // started apart still run.
    std::function<QString()> bancoFechado;

    // --- Rights (default: granted) --------------------------------------------------------------
    // Permissao(bd, tabela, 1): the user's group may consult the table.
    std::function<bool(int bd, const QString& tabela)> consultaPermitida;
    // PermissaoMenu(tag): the group's right on the menu item of that Tag.
    std::function<bool(const QString& tag)> permissaoMenu;
    // Printer and the service-order report's right, read at every tool-bar refresh (default: the
    // printer flag gTemImpressora and the service-order rule below).
    std::function<AmbienteBotoes()> ambiente;
    // The municipality code of the entity's own row (Codigo_municipio of Usuario). The service-order
    // report (Menu_364(2)) is offered only to code "043", with the consult right on "Orcamento"
    // and the item's menu right (default: empty, the report refused).
    std::function<QString()> codigoMunicipio;

    // --- Session --------------------------------------------------------------------------------
    // RegistraLog(bd, texto) on the database's audit log (default: nothing).
    std::function<void(int bd, const QString& texto)> registraLog;
    // The exit with backup; it ends the program (default: nothing, the window just closes).
    std::function<void()> saiComBackup;
    // Status line, caption and the session's first-activation work, on every activation.
    std::function<void()> preparaSessao;
    // Starts the program at that full path (the program folder's executable, never a name looked
    // up on the search path) without waiting; false when it could not be started (default:
    // QProcess, detached).
    std::function<bool(const QString& caminho)> iniciaPrograma;
    // The programs that menu items may start ("FTP"). An item's program is available when listed
    // here or when its executable is in the program folder; otherwise the item is disabled.
    QSet<QString> programas;
    // Resource picture n (default: the resource file's picture, a null picture when missing).
    std::function<QPixmap(int n)> figura;
    // The pending-changes question of the close (default: a Yes/No/Cancel box).
    PerguntaSaida pergunta;

    // --- Record operations on the active window (default: nothing) ------------------------------
    std::function<void()> salvaDados;
    std::function<void()> cancelaAlteracoes;
    // The tool bar's and the menu's cancel, which asks before pending edits are dropped (default:
    // cancelaAlteracoes).
    std::function<void()> cancelaPedido;
    std::function<void()> marcaCancelaLinha; // botCancela pressed while an item-grid row is pending
    std::function<void()> incluiRegistro;
    std::function<void()> excluiRegistro;
    std::function<void(Tela& janela, int codigo)> navega; // 0 first, 1 previous, 2 next, 3 last

    // --- Grid, order and view commands (default: nothing) ---------------------------------------
    std::function<void(bool abreNaOrdem)> filtraRegistros;
    std::function<void()> apagaColunas;
    std::function<void()> remontaGrade;
    // Shows the view the window's vgEmBrowse names (the main window has already toggled it).
    std::function<void(Tela& janela)> alternaGrade;
    std::function<void(Tela& janela)> totalizaTela;
    std::function<void(Tela& janela)> graficoTela;
    // Refills the order selector for the active window.
    std::function<void()> preencheIndices;
    // Re-reads the background windows on each tick of the refresh timer.
    std::function<void()> refrescaTelas;

    // --- Tools (default: nothing) ---------------------------------------------------------------
    std::function<void()> imprimeForm;
    std::function<void()> corrigeOrtografia;
    std::function<void()> reparaBD;
    std::function<void()> configuraImpressora;
    std::function<void()> atualizaVersao;
};

} // namespace zov::shell
