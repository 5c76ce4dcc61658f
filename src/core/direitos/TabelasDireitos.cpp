/*
 * Gives the rights code its access to the tables of database 0: opening, walking, finding and
 * adding rows. Key values are compared in scrambled form, so a search scrambles its clear
 * arguments with Cifra first, while group names travel as stored. GaranteDireito builds on
 * LeDireito, and Concede judges the unscrambled value that LeDireito returns.
 */
#include "core/direitos/TabelasDireitos.h"

#include "core/base/Embaralha.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"

#include <QRegularExpression>

namespace zov::core::direitos {

using engine::DbError;

QString Cifra(const QString& valor) {
    return CriptoNome(valor, gChavePermissoes);
}

engine::Database& BancoDireitos() {
    if (!gBD[0] || !gBD[0]->aberto())
        throw DbError(3420, QStringLiteral("O banco de dados dos direitos de acesso não está aberto."),
                      QStringLiteral("ZOV.Direitos"));
    return *gBD[0];
}

std::unique_ptr<engine::Recordset> AbreTabela(const QString& tabela, const QString& indice) {
    auto rs = BancoDireitos().OpenRecordset(tabela, engine::dbOpenTable);
    // Seek works on the current index, so callers that search must name one.
    if (!indice.isEmpty()) rs->setIndex(indice);
    return rs;
}

// `passo` must leave the cursor where it is, since MoveNext goes on from there; callers that
// delete gather bookmarks first.
void Percorre(engine::Recordset& rs, const std::function<void()>& passo) {
    if (rs.RecordCount() == 0) return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        passo();
}

std::optional<QString> LeDireito(engine::Recordset& tabelas, const QString& grupoCifrado, const QString& bd,
                                 const QString& nome) {
    tabelas.Seek(QStringLiteral("="), {grupoCifrado, Cifra(bd), Cifra(nome)});
    if (tabelas.NoMatch()) return std::nullopt;
    return Cifra(tabelas.Fields(QStringLiteral("Permissoes")).Value().toString());
}

void GaranteDireito(engine::Recordset& tabelas, const QString& grupoCifrado, const QString& bd,
                    const QString& nome) {
    // An existing row is left untouched, so rights withdrawn from a group survive a rebuild.
    if (LeDireito(tabelas, grupoCifrado, bd, nome)) return;
    tabelas.AddNew();
    tabelas.Fields(QStringLiteral("Grupo")).setValue(grupoCifrado);
    tabelas.Fields(QStringLiteral("BD")).setValue(Cifra(bd));
    tabelas.Fields(QStringLiteral("Nome")).setValue(Cifra(nome));
    tabelas.Fields(QStringLiteral("Permissoes")).setValue(Cifra(kTodosDireitos));
    try {
        tabelas.Update();
    } catch (const DbError& e) {
        tabelas.CancelUpdate();
        if (e.numero() != engine::Erro::ChaveDuplicada) throw;
    }
}

QStringList GruposCifrados() {
    QStringList grupos;
    auto rs = AbreTabela(kGrupos);
    // Not unscrambled: the names go straight into LeDireito and GaranteDireito, and another Cifra
    // would turn them into clear text.
    Percorre(*rs, [&] { grupos << rs->Fields(QStringLiteral("Nome")).Value().toString(); });
    return grupos;
}

bool Concede(const QString& direitos, int posicao) {
    static const QRegularExpression kValido(QStringLiteral("^[01]{4}$"));
    // The pattern is tested first, so at() is not reached on a short text; `posicao` itself must
    // be 0 to 3. "1101" at 2 is refused, and "111" is refused at every position.
    return kValido.match(direitos).hasMatch() && direitos.at(posicao) == u'1';
}

} // namespace zov::core::direitos
