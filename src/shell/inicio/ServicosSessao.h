#pragma once

#include "shell/principal/ServicosPrincipal.h"

#include <QString>

#include <functional>
#include <optional>

namespace zov::shell {

// What a login check tells about a user found in the rights tables, in clear.
struct DadosUsuario {
    QString grupo;
    QString obs;
};

// The services of the rest of the program that the start-up calls. ServicosPadrao() wires them to
// the database, rights and audit-log libraries; a test may replace any of them. An empty member
// among criaBanco, abreBancos, fechaBancos, atualizaPermissoes and verificaLogin makes the step
// that needs it fail with the message "Serviço indisponível: " and the service's name, ending the
// start-up; the others have the defaults stated beside them.
struct ServicosSessao {
    // CriaBanco(i): builds database i of the session's table from its schema text; reports its own
    // failures. True on success.
    std::function<bool(int indice)> criaBanco;
    // Builds the given database file from the given schema text (the list of units, CLIENTES.MDB
    // in the program folder). Empty: built by the engine directly.
    std::function<bool(const QString& arquivoBanco, const QString& arquivoDef)> criaBancoArquivo;
    // AbreBancos(silencioso): opens the three databases into gBD; shows its own error box.
    std::function<bool(bool silencioso)> abreBancos;
    // FechaBancos(): closes them.
    std::function<void()> fechaBancos;
    // AtualizaPermissoes(0, -1): the rights bootstrap, databases open. True on success.
    std::function<bool()> atualizaPermissoes;
    // VerificaLogin(usuario, senha) against the rights tables (databases open); the user's data when
    // the name and password match, nothing otherwise.
    std::function<std::optional<DadosUsuario>(const QString& usuario, const QString& senha)> verificaLogin;
    // The day's maintenance, run after the login before the main window shows (default: nothing).
    std::function<void()> manutencaoDoDia;
    // RegistraLog(bd, texto): one line of the audit log of database bd.
    std::function<void(int bd, const QString& texto)> registraLog;
    // Whether a printer is usable. Empty: true when the system knows at least one printer.
    std::function<bool()> temImpressora;
    // The workstation's name. Empty: the host name.
    std::function<QString()> nomeComputador;
    // Where the single-instance lock lives. Empty: the user's runtime folder.
    QString pastaTrava;
    // Handed to the main window.
    ServicosPrincipal principal;
};

// The services wired to the program's real functions; the rights bootstrap reads the menus of a
// main window loaded only for that (gSincronizandoMenus).
ServicosSessao ServicosPadrao();

} // namespace zov::shell
