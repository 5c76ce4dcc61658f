#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace zov::admin {

// A refusal of the rules of users, groups and rights: a resource text number (0 when the message
// is given as text) and the message for the user.
class RecusaSenhas : public std::runtime_error {
public:
    RecusaSenhas(int recurso, const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_recurso(recurso), m_mensagem(mensagem) {}
    int recurso() const { return m_recurso; }
    const QString& mensagem() const { return m_mensagem; }

private:
    int m_recurso;
    QString m_mensagem;
};

// Users, groups and rights over the rights tables of database 0 (docs/rights.md): every value
// scrambled with the rights key, passwords kept as SenhaProtegida hashes. Names are upper case.
// Each write is one unit of work, followed by its line of the audit log, which never holds a
// password. Writes throw RecusaSenhas for a rule refused and engine::DbError for the engine.
class RegrasSenhas {
public:
    // The administrator group: resource text 11166 in upper case, as the rights bootstrap names it.
    static QString GrupoAdministrador();

    // Names in clear, in the order the rows lie.
    static QStringList Grupos();
    static QStringList UsuariosDoGrupo(const QString& grupo);
    // The tables of database `bd` that take rights, in the database's order (upper case).
    static QStringList TabelasComDireito(int bd);
    // The four digits of the group's row for that table; nothing when there is no row.
    static std::optional<QString> DireitoTabela(const QString& grupo, int bd, const QString& tabela);
    // The menu numbers whose rows grant the group the item (first digit not "0").
    static QSet<QString> MenusPermitidos(const QString& grupo);

    // The logged-in user's own password: the old one must be the user's (res 11200), the new one
    // typed twice alike (res 11210), the user's row present (res 11230).
    static void TrocaSenha(const QString& usuario, const QString& antiga, const QString& nova,
                           const QString& repeticao);
    // A new group with "1111" on every table that takes rights and every numbered menu item.
    // Refused: the name exists (res 11250).
    static void NovoGrupo(const QString& grupo);
    // Replaces the group's right on a table (four digits). Refused: the administrator group, or no
    // such row (res 11230).
    static void GravaDireitoTabela(const QString& grupo, int bd, const QString& tabela, const QString& digitos);
    // Menu rights: "1111" for the numbers in `permitidos`, "0111" for the others among `numeros`;
    // numbers without a row are skipped. Refused for the administrator group.
    static void GravaDireitosMenu(const QString& grupo, const QStringList& numeros, const QSet<QString>& permitidos);
    // A new user of a group. Refused: password and repetition differ (res 11210), a user of that
    // name exists in any group (res 11280), the group does not exist.
    static void NovoUsuario(const QString& grupo, const QString& nome, const QString& senha, const QString& repeticao,
                            const QString& obs);
    // Removes a group and its rights rows. Refused: the administrator group, a group that still
    // has users (the message names how many).
    static void RemoveGrupo(const QString& grupo);
    // Removes a user. Refused: the last user of the administrator group.
    static void RemoveUsuario(const QString& grupo, const QString& nome);
};

} // namespace zov::admin
