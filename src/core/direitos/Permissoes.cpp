/*
 * Keeps the rights rows in step with the real tables and menu items, and answers what the current
 * group may do. Atualiza does the rebuild in one unit of work: it lists the tables, creates the
 * first group and user if there is none, then drops stale rows and adds the lacking ones.
 * Permissao and PermissaoMenu read one row and, when it is absent, run that rebuild and look once
 * more. The registered menu list is shared state for the whole program, so it has to be set before
 * a rebuild can touch menu rows.
 */
#include "core/direitos/Permissoes.h"

#include "core/base/Numeros.h"
#include "core/base/Recursos.h"
#include "core/direitos/SenhaProtegida.h"
#include "core/direitos/TabelasDireitos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "engine/UnidadeTrabalho.h"

#include <QDebug>
#include <QSet>

#include <optional>

namespace zov::core {

using namespace direitos;
using engine::DbError;

namespace {

constexpr qint32 kTextoPrimeiroGrupo = 11166;
const QString kPrimeiroUsuario = QStringLiteral("SUPERVISOR");
constexpr int kLarguraObs = 25;

// An unset optional means that no list was registered, and menu rows are then left alone. An empty
// list is different: it counts as registered, so every row numbered above 0 would be removed as
// extinct.
std::optional<QList<MenuDireito>>& Menus() {
    static std::optional<QList<MenuDireito>> menus;
    return menus;
}

// "VEICULO.MDB~VEICULO": the tables of the scanned databases that take part in the rights.
QStringList ListaTabelas(int bd) {
    QStringList lista;
    for (int i = 0; i < kNumBancos; ++i) {
        if (bd >= 0 && i != bd) continue;
        // One closed database among those scanned stops the whole rebuild; skipping it would make
        // its rows look stale and get them deleted.
        if (!gBD[i] || !gBD[i]->aberto())
            throw DbError(3420, QStringLiteral("O banco de dados %1 não está aberto.").arg(gBancos[i]));
        for (const engine::TableDef& t : gBD[i]->TableDefs()) {
            if (t.Attributes & (engine::dbSystemObject | engine::dbHiddenObject)) continue;
            // The "~" joins file and table name in the entries below, and the rights tables
            // themselves carry it in their names.
            if (t.Name.contains(u'~')) continue;
            lista << gBancos[i].toUpper() + u'~' + t.Name.toUpper();
        }
    }
    return lista;
}

void Acrescenta(engine::Recordset& rs, const QList<std::pair<QString, QString>>& campos) {
    rs.AddNew();
    for (const auto& [campo, valor] : campos)
        rs.Fields(campo).setValue(valor);
    try {
        rs.Update();
    } catch (const DbError& e) {
        // The pending row is dropped before the error is judged, so the record set is usable again
        // even when a duplicate is tolerated.
        rs.CancelUpdate();
        if (e.numero() != engine::Erro::ChaveDuplicada) throw; // another station created it meanwhile
    }
}

// Both settings are checked before the first row is added. The password is hashed from its
// upper-case form because the login takes passwords in upper case; the other values go through
// Cifra.
void CriaPrimeiroUsuario(engine::Recordset& grupos) {
    const QString grupo = LeRecurso(kTextoPrimeiroGrupo).toUpper();
    if (grupo.isEmpty())
        throw DbError(3001, QStringLiteral("O nome do primeiro grupo não está no arquivo de recursos."));
    if (gSenhaInicial.isEmpty())
        throw DbError(3001, QStringLiteral("A senha inicial não está nas configurações do programa."));
    Acrescenta(grupos, {{QStringLiteral("Nome"), Cifra(grupo)}});
    auto usuarios = AbreTabela(kUsuarios);
    Acrescenta(*usuarios, {{QStringLiteral("Nome"), Cifra(kPrimeiroUsuario)},
                           {QStringLiteral("Senha"), SenhaProtegida::Gera(gSenhaInicial.toUpper())},
                           {QStringLiteral("Grupo"), Cifra(grupo)},
                           {QStringLiteral("Obs"), Cifra(QString(kLarguraObs, u' '))}});
}

// Rows named "M.<n>" with n above 0 (and no "|") that no registered item carries.
void RemoveMenusExtintos(engine::Recordset& tabelas, const QList<MenuDireito>& menus) {
    // Numbers are fenced on both sides, as in "|304|305|", so that looking for "|30|" does not hit
    // 304.
    QString lista = QStringLiteral("|");
    for (const MenuDireito& m : menus) {
        const QString numero = NumeroMenu(m.tag);
        if (!numero.isEmpty()) lista += numero + u'|';
    }
    // Rows are only marked during the walk and deleted afterwards, so that Percorre's cursor is
    // not disturbed by a deletion.
    QList<QByteArray> extintos;
    Percorre(tabelas, [&] {
        if (!Cifra(tabelas.Fields(QStringLiteral("BD")).Value().toString()).isEmpty()) return;
        const QString nome = Cifra(tabelas.Fields(QStringLiteral("Nome")).Value().toString());
        if (!nome.startsWith(kPrefixoMenu)) return;
        const QString numero = nome.mid(kPrefixoMenu.size());
        if (NumeroInicial(numero) > 0 && !lista.contains(u'|' + numero + u'|') && !numero.contains(u'|'))
            extintos << tabelas.Bookmark();
    });
    for (const QByteArray& marca : extintos) {
        tabelas.setBookmark(marca);
        tabelas.Delete();
    }
}

void SincronizaMenus(engine::Recordset& tabelas, const QStringList& grupos) {
    if (!Menus()) return;
    RemoveMenusExtintos(tabelas, *Menus());
    for (const MenuDireito& m : *Menus()) {
        if (!MenuComDireito(m.tag)) continue;
        // Menu rows carry the empty text as BD; the same empty text must be used when they are
        // sought.
        for (const QString& grupo : grupos)
            GaranteDireito(tabelas, grupo, QString(), kPrefixoMenu + NumeroMenu(m.tag));
    }
}

// Table rows of the scanned databases whose table is no longer listed.
void RemoveTabelasExtintas(engine::Recordset& tabelas, int bd, const QStringList& lista) {
    const QSet<QString> atuais(lista.begin(), lista.end());
    const QString banco = bd >= 0 ? gBancos[bd].toUpper() : QString();
    QList<QByteArray> extintas;
    // `lista` must come from a scan with the same `bd`. With bd >= 0 it covers one database, so
    // rows of the others are passed over; without that test they would all be deleted. With -1,
    // rows naming a database outside gBancos go as well.
    Percorre(tabelas, [&] {
        const QString nome = Cifra(tabelas.Fields(QStringLiteral("Nome")).Value().toString()).toUpper();
        if (nome.startsWith(kPrefixoMenu)) return;
        const QString dono = Cifra(tabelas.Fields(QStringLiteral("BD")).Value().toString()).toUpper();
        if (bd >= 0 && dono != banco) return;
        if (!atuais.contains(dono + u'~' + nome)) extintas << tabelas.Bookmark();
    });
    for (const QByteArray& marca : extintas) {
        tabelas.setBookmark(marca);
        tabelas.Delete();
    }
}

bool Atualiza(int reconstroi, int bd) {
    engine::Database& db0 = BancoDireitos();
    // Declared before the record sets, so that when an exception leaves the function they are
    // destroyed first and the unit of work last.
    engine::UnidadeTrabalho unidade(db0.workspace());
    auto grupos = AbreTabela(kGrupos);
    const bool semGrupos = grupos->RecordCount() == 0;
    // Nothing has been written at this point, so there is nothing to commit.
    if (reconstroi == 0 && !semGrupos) return true;
    // Scanned before the first write, so a closed database is noticed before the first group is
    // created.
    const QStringList lista = ListaTabelas(bd);
    if (semGrupos) CriaPrimeiroUsuario(*grupos);
    grupos.reset();
    // Read after CriaPrimeiroUsuario, so that a group just created also receives its rows.
    const QStringList cifrados = GruposCifrados();
    auto tabelas = AbreTabela(kTabelas, kIndiceTabelas);
    SincronizaMenus(*tabelas, cifrados);
    // A mere bootstrap (reconstroi 0 with no groups) adds rows but removes no table rows.
    if (reconstroi != 0) RemoveTabelasExtintas(*tabelas, bd, lista);
    for (const QString& entrada : lista) {
        // "VEICULO.MDB~VEICULO" has its "~" at 11: left(11) gives the file name and mid(12) the
        // table name.
        const qsizetype til = entrada.indexOf(u'~');
        for (const QString& grupo : cifrados)
            GaranteDireito(*tabelas, grupo, entrada.left(til), entrada.mid(til + 1));
    }
    tabelas.reset();
    unidade.commit();
    return true;
}

// A right that cannot be read is denied; the reason goes to the log, since these calls answer a
// right and show nothing.
void Registra(const QString& onde, const DbError& e) {
    qWarning().noquote() << onde << e.numero() << e.descricao();
}

// Opens the table anew on each call, so the second look after a rebuild does not depend on an
// earlier record set.
std::optional<QString> DireitoDoGrupo(const QString& bd, const QString& nome) {
    auto tabelas = AbreTabela(kTabelas, kIndiceTabelas);
    return LeDireito(*tabelas, Cifra(gGrupoUsuario), bd, nome);
}

} // namespace

void DefineMenusPrincipal(QList<MenuDireito> menus) {
    Menus() = std::move(menus);
}

// Returns a reference, hence the static empty list for the time when none is registered.
const QList<MenuDireito>& MenusPrincipal() {
    static const QList<MenuDireito> nenhum;
    return Menus() ? *Menus() : nenhum;
}

QString NumeroMenu(const QString& tag) {
    return tag.section(u'|', 0, 0);
}

bool MenuComDireito(const QString& tag) {
    return NumeroInicial(NumeroMenu(tag)) > 0;
}

bool AtualizaPermissoes(int reconstroi, int bd) {
    // An index past the end would scan no database at all and then be used on gBancos when stale
    // rows are removed. Negative values pass and mean all databases.
    if (bd >= kNumBancos) return false;
    try {
        return Atualiza(reconstroi, bd);
    } catch (const DbError& e) {
        Registra(QStringLiteral("AtualizaPermissoes"), e);
        return false;
    }
}

// The list stays registered even when the rebuild fails or finds nothing to do.
bool AtualizaPermissoes(int reconstroi, int bd, const QList<MenuDireito>& menus) {
    DefineMenusPrincipal(menus);
    return AtualizaPermissoes(reconstroi, bd);
}

// Scans no tables, so unlike a rebuild it needs only database 0 to be open.
bool SincronizaMenus() {
    try {
        engine::UnidadeTrabalho unidade(BancoDireitos().workspace());
        const QStringList cifrados = GruposCifrados();
        auto tabelas = AbreTabela(kTabelas, kIndiceTabelas);
        SincronizaMenus(*tabelas, cifrados);
        tabelas.reset();
        unidade.commit();
        return true;
    } catch (const DbError& e) {
        Registra(QStringLiteral("SincronizaMenus"), e);
        return false;
    }
}

int Permissao(int bd, const QString& tabela, int item) {
    // Such names never get a row, so without this early answer each call would set off a useless
    // rebuild.
    if (tabela.contains(u'~') || bd < 0 || bd >= kNumBancos) return 0;
    try {
        const QString banco = gBancos[bd].toUpper();
        std::optional<QString> direitos = DireitoDoGrupo(banco, tabela.toUpper());
        if (!direitos) {
            // The result is not needed: whether the rebuild worked shows in the second look.
            AtualizaPermissoes(-1, bd);
            direitos = DireitoDoGrupo(banco, tabela.toUpper());
        }
        if (!direitos) return 0;
        if (item > 0) return Concede(*direitos, item - 1) ? -1 : 0;
        int mascara = 0;
        // Digit i adds 2 << i, so "1101" gives 2 + 4 + 16 = 22.
        for (int i = 0; i < 4; ++i)
            if (Concede(*direitos, i)) mascara += 2 << i;
        return mascara;
    } catch (const DbError& e) {
        // A read the user gave up (another station held the file) answered nothing: a refusal
        // would tell the user the group may not do what it may.
        if (e.numero() == engine::Erro::OperacaoCancelada) throw;
        Registra(QStringLiteral("Permissao"), e);
        return 0;
    }
}

// The tag "304|1" leads to the row "M.304" under the empty BD. Unlike Permissao, a read the user
// gave up is also answered with 0 here.
int PermissaoMenu(const QString& tag) {
    try {
        const QString nome = kPrefixoMenu + NumeroMenu(tag);
        std::optional<QString> direitos = DireitoDoGrupo(QString(), nome);
        if (!direitos) {
            AtualizaPermissoes(-1, -1);
            direitos = DireitoDoGrupo(QString(), nome);
        }
        return direitos && Concede(*direitos, 0) ? -1 : 0;
    } catch (const DbError& e) {
        Registra(QStringLiteral("PermissaoMenu"), e);
        return 0;
    }
}

} // namespace zov::core
