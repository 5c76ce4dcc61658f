#pragma once

#include "apoio/UnidadeDeTeste.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/popups/PopupsCampos.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/CicloTela.h"

#include <QHash>
#include <QStringList>

#include <functional>

#include <memory>
#include <vector>

namespace zov::teste {

// A unit with its databases open, the main window with the registry windows' factories and the
// record operations wired as the program wires them, and the boxes the user would have seen
// recorded instead of shown.
class AmbienteJanelas {
public:
    // mais: the windows of other subsystems, beside the registry windows.
    // `liga` wires more services of the main window (printing, ...) before it is built.
    using LigaServicos = std::function<void(shell::ServicosPrincipal&, std::function<shell::mdiZOV*()>)>;
    // `prepara` readies the unit before its databases open (a generated municipality).
    explicit AmbienteJanelas(const shell::ListaJanelas& mais = {}, const LigaServicos& liga = {},
                             const std::function<void(core::teste::UnidadeDeTeste&)>& prepara = {});
    ~AmbienteJanelas();

    // Opens a window by class name as its menu item does.
    shell::TelaEntrada* Abre(const QString& classe);
    // Opens it as Abre does and runs the events until the window has been painted: its showing
    // posts the repaint, which one pass of the event loop may leave for the next. What the
    // benchmarks time as an opening is what the user sees.
    shell::TelaEntrada* AbrePintada(const QString& classe);
    // The message boxes recorded as shown boxes: each runs the events already posted while it is
    // open, as a modal box's own event loop does, before the next line of the program goes on.
    void MensagensModais();
    // The cancel and delete questions asked as shown boxes: the box takes the focus from the window
    // (a cell's editor loses it) and runs the events posted while it is open; once answered, the
    // main window is active again.
    void PerguntasModais();
    // What the boxes of the record operations do here (shell/entrada/Costuras.h): the error box
    // records the numbers it does not pass over, the messages and the questions are recorded (and
    // run as modal boxes once asked to), the questions answered with confirma. A test that steps
    // into one of them for a while passes the box on to these.
    void Erro(const shell::RespostaExecutar::Erro& e);
    void Mensagem(const QString& texto);
    bool Confirma(const QString& texto);
    void Informa(const QString& texto);
    // Chooses a menu item of the main window ("Menu_Inclui", "Menu_Salva", ...).
    void Menu(const QString& nome);
    // Closes a window as the clerk does and waits until it is gone: a data window ends its close a
    // timer tick after it is asked, and a window of its class opened meanwhile would be that one,
    // deleted a moment later. A failure when it stays.
    static void Fecha(QWidget* janela);
    // The first column of a query on the main database, through an opening of its own.
    QStringList Consulta(const QString& sql) const { return unidade.consulta(0, sql); }
    void Executa(const QString& sql) const { unidade.executa(0, sql); }

    core::teste::UnidadeDeTeste unidade;
    std::unique_ptr<shell::PopupsCampos> popups; // F4 and the fields' buttons open them
    std::unique_ptr<shell::mdiZOV> principal;
    std::vector<int> erros;    // numbers shown by the error box
    QStringList descricoesErros; // and their descriptions (the box's details)
    QStringList mensagens;     // validation messages, warnings and information
    QStringList informacoes;   // the information boxes alone (a piece of work done), also in mensagens
    bool confirma = true;      // the answer to the delete and the cancel questions
    QStringList perguntas;     // those questions, as asked
    shell::RespostaSaida respostaSaida = shell::RespostaSaida::Nao;

private:
    bool m_mensagensModais = false;
    bool m_perguntasModais = false;
    decltype(shell::costuras::ErroDaOperacao)::Troca m_erro =
        shell::costuras::ErroDaOperacao.EmTeste([this](const shell::RespostaExecutar::Erro& e) { Erro(e); });
    decltype(shell::costuras::MensagemDaOperacao)::Troca m_mensagem =
        shell::costuras::MensagemDaOperacao.EmTeste([this](const QString& t) { Mensagem(t); });
    decltype(shell::costuras::AvisoDaOperacao)::Troca m_aviso =
        shell::costuras::AvisoDaOperacao.EmTeste([this](const QString& t) { Mensagem(t); });
    decltype(shell::costuras::ConfirmaDaOperacao)::Troca m_confirma =
        shell::costuras::ConfirmaDaOperacao.EmTeste([this](const QString& t) { return Confirma(t); });
    decltype(shell::costuras::InformaDaOperacao)::Troca m_informa =
        shell::costuras::InformaDaOperacao.EmTeste([this](const QString& t) { Informa(t); });
};

} // namespace zov::teste
