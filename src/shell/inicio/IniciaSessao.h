#pragma once

#include "shell/inicio/DialogosInicio.h"
#include "shell/inicio/InstanciaUnica.h"
#include "shell/inicio/ServicosSessao.h"

#include <QString>

#include <memory>

#include <QLocale>

namespace zov::shell {

class mdiZOV;
class ProgressoCriacao;

// The start-up of ZOV: prepares the session step by step and leaves the logged-in user before the
// maximised main window. Holds the single-instance lock and the main window for the whole run.
class IniciaSessao {
public:
    // dirAplicacao: the program folder; empty for the folder of the running executable.
    explicit IniciaSessao(ServicosSessao servicos = ServicosPadrao(),
                          std::unique_ptr<DialogosInicio> dialogos = std::make_unique<DialogosInicio>(),
                          QString dirAplicacao = {});
    ~IniciaSessao();
    IniciaSessao(const IniciaSessao&) = delete;
    IniciaSessao& operator=(const IniciaSessao&) = delete;

    // The road, in order: resource file, keys of ZOV.INI, single instance, separators, station
    // name, managing unit, database folders (a folder that is missing or cannot be opened is offered
    // to be pointed at again; the unit's settings change only once the new folder holds the database,
    // found or created there), missing databases (with a progress window), opening and rights
    // bootstrap, main window, printer, login, the day's maintenance (with its progress window), start
    // lines of the audit log. A second start knocks on the running one, which comes to the front
    // (restored when minimised), and ends. True when the session runs (the main window shown); false when the
    // program must end: the failures show their messages first
    //   - ZOV.RES missing: "Arquivo de recursos ZOV.RES não encontrado no diretório do aplicativo!
    //     Reinstale o programa para correção do problema." (exclamation);
    //   - ZOV.RES with slot count 0 or a key it refuses: "... está corrompido! ..." (exclamation);
    //   - keys missing from ZOV.INI [Chaves] (critical);
    //   - databases not opened, rights bootstrap failed: resource text 1130 (critical), ahead of
    //     the opening's error in its one box when the opening told one; when the user gave up a
    //     wait for another station there, the error's box alone says that the start was given up
    //     (EsperaArquivo::kDesistenciaInicio);
    //   - a service of ServicosSessao missing: "Serviço indisponível: " and its name (critical);
    // while another instance, a given-up dialog, a failed database creation (reported by it) and a
    // failed login end without a message of their own.
    bool Main();

    // Clears the user, hides the main window and asks the login; when a user logged in, runs the
    // day's maintenance (its progress window) and shows the main window. modo: 2 (login), the only
    // one used.
    void IdentificaUsuario(int modo);

    // The main window; nullptr before step 19 and after a failed login.
    mdiZOV* Janela() const { return m_janela.get(); }

private:
    bool AbreRecursos();
    bool CarregaChavesDoPrograma();
    bool InstanciaLivre();
    void LeSeparadores();
    bool DefineEstacao();
    bool EscolheUnidade();
    bool DefinePastas();
    void AdotaPastasDaUnidade(QList<int>& faltam);
    bool PastasAlcancaveis();
    void AnotaPastaNaLista();
    void LeOpcoes();
    bool CriaBancosAusentes();
    bool CriaBancoAusente(int i, ProgressoCriacao& progresso);
    void MostraNaFrente();
    bool PreparaBancos();
    void CarregaJanela();
    void TestaImpressora();
    bool Entra();
    void RegistraInicio();
    bool Falta(const char* servico);

    ServicosSessao m_servicos;
    std::unique_ptr<DialogosInicio> m_dialogos;
    QString m_dirAplicacao;
    InstanciaUnica m_instancia;
    std::unique_ptr<mdiZOV> m_janela;
};

// The decimal separator of a station whose number format is the locale's: the locale's own, except
// the "C" locale (no language chosen, as on a bare server or a minimal desktop), which gets the
// Brazilian ",", so that "45678,5" typed there is never read with "," as the thousands mark.
QString SeparadorDecimalDoLocal(const QLocale& local);

} // namespace zov::shell
