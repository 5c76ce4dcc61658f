/*
 * Keeps the users, groups and access rights of the program in the rights database, reading and
 * changing the [PW~Grupos], [PW~Usuarios] and [PW~Tabelas] tables. Names and rights pass through
 * Cifra both on the way in and on the way out, so lookups compare scrambled values with scrambled
 * values. Each change tests its rules, writes inside a UnidadeTrabalho on workspace 0, commits,
 * and only then logs, so a refusal thrown earlier leaves neither a committed change nor an audit
 * line. Rights rows come in two kinds: table rows carry a database name, menu rows an empty one
 * and a prefixed item number.
 */
#include "admin/gestao/RegrasSenhas.h"

#include "core/auditoria/Auditoria.h"
#include "core/base/Recursos.h"
#include "core/direitos/Login.h"
#include "core/direitos/Permissoes.h"
#include "core/direitos/SenhaProtegida.h"
#include "core/direitos/TabelasDireitos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"

namespace zov::admin {

using core::direitos::Cifra;
namespace d = core::direitos;

namespace {

// Runs a query and returns its first column in clear. The values must already be scrambled by the
// caller, since they are bound as given. No rows gives an empty list, which the callers use as
// their test of existence.
QStringList Coluna(const QString& sql, const engine::Parametros& valores) {
    auto rs = d::BancoDireitos().OpenRecordset(sql, valores);
    QStringList lista;
    for (; !rs->Eof(); rs->MoveNext()) lista << Cifra(rs->Fields(0).Value().toString());
    return lista;
}

bool GrupoExiste(const QString& grupo) {
    return !Coluna(QStringLiteral("SELECT [Nome] FROM [PW~Grupos] WHERE [Nome] = ?"), {Cifra(grupo)}).isEmpty();
}

// Counts by fetching the names of the group's users. RemoveGrupo and RemoveUsuario call it inside
// their unit of work, so the count and the deletion belong together.
int ContaUsuarios(const QString& grupo) {
    return Coluna(QStringLiteral("SELECT [Nome] FROM [PW~Usuarios] WHERE [Grupo] = ?"), {Cifra(grupo)}).size();
}

// Never returns, so callers need no return or else after it. The resource number travels with its
// text in the exception.
[[noreturn]] void Recusa(int recurso) {
    throw RecusaSenhas(recurso, core::LeRecurso(recurso));
}

// Stands first in both rights writers, before a unit of work is opened. The comparison ignores
// case because GrupoAdministrador is upper case.
void RecusaAdministrador(const QString& grupo) {
    if (grupo.toUpper() == RegrasSenhas::GrupoAdministrador())
        throw RecusaSenhas(0, QStringLiteral("Os direitos do grupo %1 não podem ser alterados.").arg(grupo));
}

QString Linha(int recurso, const QString& resto) {
    return core::LeRecurso(recurso) + u' ' + resto;
}

engine::Workspace& Espaco() {
    return core::gDBEngine().Workspaces(0);
}

} // namespace

QString RegrasSenhas::GrupoAdministrador() {
    return core::LeRecurso(11166).toUpper();
}

QStringList RegrasSenhas::Grupos() {
    return Coluna(QStringLiteral("SELECT [Nome] FROM [PW~Grupos]"), {});
}

QStringList RegrasSenhas::UsuariosDoGrupo(const QString& grupo) {
    return Coluna(QStringLiteral("SELECT [Nome] FROM [PW~Usuarios] WHERE [Grupo] = ?"), {Cifra(grupo)});
}

QStringList RegrasSenhas::TabelasComDireito(int bd) {
    QStringList lista;
    // An index out of range or a database that is not open gives an empty list, so NovoGrupo
    // simply adds no table rows for it.
    if (bd < 0 || bd >= core::kNumBancos || !core::gBD[bd]) return lista;
    for (const engine::TableDef& t : core::gBD[bd]->TableDefs()) {
        // Either attribute alone is enough to leave the table out.
        if (t.Attributes & (engine::dbSystemObject | engine::dbHiddenObject)) continue;
        // This also leaves out tables named like the rights tables themselves, such as PW~Grupos.
        if (t.Name.contains(u'~')) continue;
        lista << t.Name.toUpper();
    }
    return lista;
}

// The row is found by group, database name and table name, the last two in upper case as NovoGrupo
// writes them. The index goes straight into gBancos, so the caller must pass a valid one.
std::optional<QString> RegrasSenhas::DireitoTabela(const QString& grupo, int bd, const QString& tabela) {
    auto rs = d::AbreTabela(d::kTabelas, d::kIndiceTabelas);
    return d::LeDireito(*rs, Cifra(grupo), core::gBancos[bd].toUpper(), tabela.toUpper());
}

QSet<QString> RegrasSenhas::MenusPermitidos(const QString& grupo) {
    QSet<QString> numeros;
    auto rs = d::BancoDireitos().OpenRecordset(
        QStringLiteral("SELECT [Nome], [Permissoes], [BD] FROM [PW~Tabelas] WHERE [Grupo] = ?"), {Cifra(grupo)});
    for (; !rs->Eof(); rs->MoveNext()) {
        // A row with a database name is a table right. The test is made on the clear text, after
        // Cifra.
        if (!Cifra(rs->Fields(2).Value().toString()).isEmpty()) continue;
        const QString nome = Cifra(rs->Fields(0).Value().toString());
        const QString direito = Cifra(rs->Fields(1).Value().toString());
        // Only the first digit decides: "1111" grants the item and "0111" does not. An empty right
        // grants nothing, and testing that first keeps at(0) within the text. The prefix is cut
        // off so that the set holds the bare numbers GravaDireitosMenu expects.
        if (nome.startsWith(d::kPrefixoMenu) && !direito.isEmpty() && direito.at(0) != u'0')
            numeros << nome.mid(d::kPrefixoMenu.size());
    }
    return numeros;
}

void RegrasSenhas::TrocaSenha(const QString& usuario, const QString& antiga, const QString& nova,
                              const QString& repeticao) {
    // The old password is checked against its hash, as the login checks it.
    if (!core::VerificaLogin(usuario, antiga)) Recusa(11200);
    // Compared as typed, before the upper-casing below, so "abc" repeated as "ABC" is refused.
    if (nova != repeticao) Recusa(11210);
    const QString hash = core::SenhaProtegida::Gera(nova.toUpper()); // before the unit of work: it takes time
    engine::UnidadeTrabalho t(Espaco());
    auto rs = d::BancoDireitos().OpenRecordset(QStringLiteral("SELECT * FROM [PW~Usuarios] WHERE [Nome] = ?"),
                                               {Cifra(usuario.toUpper())});
    // Throwing here leaves the unit of work without its commit.
    if (rs->Eof()) Recusa(11230);
    rs->Edit();
    rs->Fields(QStringLiteral("Senha")).setValue(hash);
    rs->Update();
    t.commit();
    core::RegistraLog(0, Linha(11281, usuario.toUpper()));
}

// The name is trimmed and upper-cased before anything else, so " caixa " and "CAIXA" are the same
// group and the second is refused.
void RegrasSenhas::NovoGrupo(const QString& grupo) {
    const QString nome = grupo.trimmed().toUpper();
    if (nome.isEmpty()) throw RecusaSenhas(0, QStringLiteral("Informe o nome do grupo."));
    // The test for an existing name, the group's row and all its rights rows share one unit of
    // work, so a group is never committed with only part of its rights.
    engine::UnidadeTrabalho t(Espaco());
    if (GrupoExiste(nome)) Recusa(11250);
    auto grupos = d::AbreTabela(d::kGrupos);
    grupos->AddNew();
    grupos->Fields(QStringLiteral("Nome")).setValue(Cifra(nome));
    grupos->Update();
    // The same rows the rights bootstrap keeps for every group: each table that takes rights and
    // each numbered menu item, "1111".
    auto tabelas = d::AbreTabela(d::kTabelas, d::kIndiceTabelas);
    for (int bd = 0; bd < core::kNumBancos; ++bd)
        for (const QString& tabela : TabelasComDireito(bd))
            d::GaranteDireito(*tabelas, Cifra(nome), core::gBancos[bd].toUpper(), tabela);
    // Menu rows have no database name, which is how MenusPermitidos tells them from table rows.
    for (const core::MenuDireito& m : core::MenusPrincipal())
        if (core::MenuComDireito(m.tag))
            d::GaranteDireito(*tabelas, Cifra(nome), QString(), d::kPrefixoMenu + core::NumeroMenu(m.tag));
    t.commit();
    core::RegistraLog(0, Linha(11282, nome));
}

void RegrasSenhas::GravaDireitoTabela(const QString& grupo, int bd, const QString& tabela, const QString& digitos) {
    RecusaAdministrador(grupo);
    engine::UnidadeTrabalho t(Espaco());
    auto rs = d::AbreTabela(d::kTabelas, d::kIndiceTabelas);
    // LeDireito does more than test for the row: it leaves the recordset on it, and the Edit below
    // changes that current row. Nothing may move the recordset in between.
    if (!d::LeDireito(*rs, Cifra(grupo), core::gBancos[bd].toUpper(), tabela.toUpper())) Recusa(11230);
    rs->Edit();
    rs->Fields(QStringLiteral("Permissoes")).setValue(Cifra(digitos));
    rs->Update();
    t.commit();
    core::RegistraLog(0, Linha(11283, grupo + u'/' + tabela.toUpper()));
}

// Only the items in numeros are touched. With numeros 1, 2, 3 and permitidos holding 2, item 2
// gets "1111", items 1 and 3 get "0111", and other items keep their rights.
void RegrasSenhas::GravaDireitosMenu(const QString& grupo, const QStringList& numeros, const QSet<QString>& permitidos) {
    RecusaAdministrador(grupo);
    engine::UnidadeTrabalho t(Espaco());
    auto rs = d::AbreTabela(d::kTabelas, d::kIndiceTabelas);
    for (const QString& numero : numeros) {
        if (!d::LeDireito(*rs, Cifra(grupo), QString(), d::kPrefixoMenu + numero)) continue;
        rs->Edit();
        rs->Fields(QStringLiteral("Permissoes"))
            .setValue(Cifra(permitidos.contains(numero) ? QStringLiteral("1111") : QStringLiteral("0111")));
        rs->Update();
    }
    t.commit();
    core::RegistraLog(0, Linha(11284, grupo));
}

void RegrasSenhas::NovoUsuario(const QString& grupo, const QString& nome, const QString& senha, const QString& repeticao,
                               const QString& obs) {
    const QString usuario = nome.trimmed().toUpper();
    if (usuario.isEmpty() || senha.isEmpty()) throw RecusaSenhas(0, QStringLiteral("Informe o nome e a senha do usuário."));
    if (senha != repeticao) Recusa(11210);
    // Hashed from the upper-cased password, as TrocaSenha does, and before the unit of work opens.
    // The hash is stored as it is, without Cifra.
    const QString hash = core::SenhaProtegida::Gera(senha.toUpper());
    engine::UnidadeTrabalho t(Espaco());
    if (!GrupoExiste(grupo)) throw RecusaSenhas(0, QStringLiteral("O grupo %1 não existe mais.").arg(grupo));
    // One name once: a login finds the user by name alone.
    if (!Coluna(QStringLiteral("SELECT [Nome] FROM [PW~Usuarios] WHERE [Nome] = ?"), {Cifra(usuario)}).isEmpty())
        Recusa(11280);
    auto rs = d::AbreTabela(d::kUsuarios);
    rs->AddNew();
    rs->Fields(QStringLiteral("Grupo")).setValue(Cifra(grupo.toUpper()));
    rs->Fields(QStringLiteral("Nome")).setValue(Cifra(usuario));
    rs->Fields(QStringLiteral("Senha")).setValue(hash);
    rs->Fields(QStringLiteral("Obs")).setValue(Cifra(obs.toUpper()));
    rs->Update();
    t.commit();
    core::RegistraLog(0, Linha(11285, grupo.toUpper() + u'/' + usuario));
    core::RegistraLog(0, core::LeRecurso(11285));
}

void RegrasSenhas::RemoveGrupo(const QString& grupo) {
    if (grupo.toUpper() == GrupoAdministrador())
        throw RecusaSenhas(0, QStringLiteral("O grupo %1 não pode ser removido.").arg(grupo));
    engine::UnidadeTrabalho t(Espaco());
    // Counted inside the unit of work that deletes, and refused above zero, because the deletions
    // below do not touch the users' rows.
    const int usuarios = ContaUsuarios(grupo);
    if (usuarios > 0)
        throw RecusaSenhas(0, QStringLiteral("O grupo %1 ainda tem %2 usuário(s). Remova-os antes de remover o grupo.")
                                  .arg(grupo)
                                  .arg(usuarios));
    // The rights rows go together with the group, so a later group of the same name does not
    // inherit them.
    d::BancoDireitos().Execute(QStringLiteral("DELETE FROM [PW~Tabelas] WHERE [Grupo] = ?"), {Cifra(grupo)});
    d::BancoDireitos().Execute(QStringLiteral("DELETE FROM [PW~Grupos] WHERE [Nome] = ?"), {Cifra(grupo)});
    t.commit();
    core::RegistraLog(0, Linha(11286, grupo));
}

void RegrasSenhas::RemoveUsuario(const QString& grupo, const QString& nome) {
    engine::UnidadeTrabalho t(Espaco());
    // The administrator group always keeps one user, so somebody can still hand out rights.
    if (grupo.toUpper() == GrupoAdministrador() && ContaUsuarios(grupo) <= 1)
        throw RecusaSenhas(0, QStringLiteral("O último usuário do grupo %1 não pode ser removido.").arg(grupo));
    // Both group and name must match. A pair that matches no row deletes nothing, and the commit
    // and the log line still follow.
    d::BancoDireitos().Execute(QStringLiteral("DELETE FROM [PW~Usuarios] WHERE [Grupo] = ? AND [Nome] = ?"),
                               {Cifra(grupo), Cifra(nome)});
    t.commit();
    core::RegistraLog(0, Linha(11287, grupo + u'/' + nome));
}

} // namespace zov::admin
