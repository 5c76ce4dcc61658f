#pragma once

#include "engine/QueryDef.h"
#include "engine/Relation.h"
#include "engine/TableDef.h"

#include <QHash>

#include <optional>
#include <vector>

namespace zov::engine {

class Conexao;

// The definitions of a database as the engine gives them back (types, sizes, attributes,
// defaults, flags, index directions, relations, stored queries, all in creation order), kept in
// the hidden tables MSysTabelas, MSysCampos, MSysIndices, MSysRelacoes and MSysConsultas, and
// the SQLite objects made to match them. Every change runs inside one savepoint.
class Catalogo {
public:
    explicit Catalogo(Conexao& conexao) : conexao_(conexao) {}

    // Creates the hidden tables of a new database (they enumerate as system tables).
    void criaTabelasInternas();
    // True when the file carries the layer's metadata.
    bool reconhecido();

    // Table definitions in creation order (kept until the schema's version changes; see
    // Conexao::versaoEsquema for when it is read).
    const std::vector<TableDef>& tabelas();
    // The definition of one table, or nullptr.
    const TableDef* tabela(const QString& nome);
    std::vector<Relation> relacoes();
    std::vector<QueryDef> consultas();
    std::optional<QueryDef> consulta(const QString& nome);

    // Throw DbError: 3010 for a name in use, 3001 for an invalid definition (text of size 0,
    // index on a missing field), 3078 for a missing table, and SQLite's mapped errors.
    void criaTabela(const TableDef& def);
    void criaCampo(const QString& tabela, const Field& campo);
    void criaIndice(const QString& tabela, const Index& indice);
    // Catalogues a table made outside the catalogue (a make-table query) from its declared types.
    void registraExistente(const QString& nome);
    void removeTabela(const QString& nome);
    void removeIndice(const QString& tabela, const QString& nome);
    void criaRelacao(const Relation& relacao);
    void removeRelacao(const QString& nome);
    void criaConsulta(const QueryDef& consulta);
    void alteraConsulta(const QString& nome, const QString& sql);
    void removeConsulta(const QString& nome);

    QString metadado(const QString& chave);
    void defineMetadado(const QString& chave, const QString& valor);

    // The declared SQLite column type of a field of the engine's type `tipo`.
    static QString tipoDeclarado(const Field& campo, bool rowid);
    // The engine type of a declared SQLite column type (0 when unknown).
    static int tipoDoDeclarado(const QString& declarado);

private:
    void registraTabela(const TableDef& def);
    void registraCampo(const QString& tabela, const Field& f);
    void registraIndice(const QString& tabela, const Index& indice);
    void criaGatilhos(const Relation& r);
    QString definicaoDeColuna(const Field& campo, bool rowid) const;
    void invalida() { carregado_ = false; }
    void carrega();
    template <class F> void emSavepoint(F&& f);

    Conexao& conexao_;
    std::vector<TableDef> tabelas_;
    QHash<QString, size_t> posicaoDaTabela_; // case-folded name -> index in tabelas_
    bool carregado_ = false;
    qint64 versao_ = -1;
};

// [name] quoting of an identifier.
QString entreColchetes(const QString& nome);

} // namespace zov::engine
