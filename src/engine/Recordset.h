#pragma once

#include "engine/Colecao.h"
#include "engine/Field.h"
#include "engine/Index.h"
#include "engine/Linhas.h"
#include "engine/Parametros.h"

#include <QByteArray>
#include <QHash>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

namespace zov::engine {

class Comando;
class Database;
class TableDef;

// A record set, in the three kinds of the engine:
//  - table-type (over one table): ordered by the current Index (else by insertion order), moved
//    through and sought directly in the file, so it always shows the table as it is now;
//  - dynaset (from SQL text or a table name): the keys and values of its rows are read at opening
//    (and by Requery); Edit, setting a Bookmark and the writes read the row again from the file.
//    Updatable when its columns come from one table;
//  - snapshot: the same, never updatable.
// Record locks (LockEdits true = pessimistic, the default) are held from Edit to Update or
// CancelUpdate and are seen by every other station. Moving while an edit is pending discards it.
// EOF and BOF are spelled Eof() and Bof(): EOF is a macro of the C library.
class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    QString Name() const { return nome_; }
    int Type() const { return tipo_; }
    bool Updatable() const { return atualizavel_; }

    Colecao<Field>& Fields() { return campos_; }
    // Throws DbError 3265 for an unknown field.
    Field& Fields(const QString& nome) { return campos_[nome]; }
    Field& Fields(int i) { return campos_[i]; }

    bool Bof() const;
    bool Eof() const;
    // Rows of the record set (table-type: rows of the table now).
    int RecordCount();
    // A dynaset or snapshot over the rows of one table: the rowids of its rows in its order (rows
    // deleted through it left out), so that a reader of the same statement need not read them again.
    // Empty on a table-type record set or one whose rows are no table's rows.
    std::optional<std::vector<qint64>> Rowids() const;

    // A dynaset or snapshot: the rows it read, seen where they are kept, without moving and without
    // a copy (the result grid of a user's query shows them so). Row linha counts every row read in
    // its order; one deleted through the record set reads Null. The value is typed as Field::Value
    // types it; the bookmark is the one Bookmark gives on that row. 0 rows on a table-type one.
    int LinhasGuardadas() const;
    QVariant ValorGuardado(int linha, int coluna) const;
    QByteArray MarcaGuardada(int linha) const;
    // The row of a bookmark among those read; -1 when none.
    int LinhaGuardadaDaMarca(const QByteArray& marca);
    // The bytes the rows read take in memory (their values and the index of their starts).
    std::size_t BytesGuardados() const { return linhas_.bytes(); }

    // Throw DbError 3021 when there is no record to move to.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int linhas);

    // Throws DbError 3021 without a current record.
    QByteArray Bookmark() const;
    // Re-reads the row from the file. Throws DbError 3167 when it was deleted, 3001 for a
    // bookmark of no row of this record set.
    void setBookmark(const QByteArray& marca);
    QByteArray LastModified() const { return ultimoModificado_; }
    bool NoMatch() const { return noMatch_; }

    // Table-type only: the current index by name (moves to the first row in its order).
    // Throws DbError 3265 for an unknown index, 3251 on other kinds.
    QString Index() const { return indice_.Name; }
    void setIndex(const QString& nome);
    // Finds the first row (">=", ">", "=") or the last row ("<=", "<") whose leading key fields
    // compare so with `chaves` (1 to 10 values), in the current index's order. Sets NoMatch.
    // Throws DbError 3019 without a current index, 3001 for a bad operator or key count.
    void Seek(const QString& comparacao, const QVariantList& chaves);
    void Seek(const QString& comparacao, std::initializer_list<QVariant> chaves) {
        Seek(comparacao, QVariantList(chaves));
    }

    // Dynaset and snapshot: moves to the first/last/next/previous row meeting the criteria (a
    // WHERE expression of the system's dialect); NoMatch when none (the position stays).
    // Throws DbError 3251 on a table-type record set, the translator's errors.
    void FindFirst(const QString& criterio);
    void FindLast(const QString& criterio);
    void FindNext(const QString& criterio);
    void FindPrevious(const QString& criterio);
    // The same with values for the criteria's `?` marks (3061 when their number differs).
    void FindFirst(const QString& criterio, const Parametros& valores);
    void FindLast(const QString& criterio, const Parametros& valores);
    void FindNext(const QString& criterio, const Parametros& valores);
    void FindPrevious(const QString& criterio, const Parametros& valores);
    // Reads the rows again (with the values given at opening) and moves to the first.
    void Requery();

    // Throw DbError 3027 when the record set or the database is not updatable.
    void AddNew();
    // Locks the row (pessimistic) and reads it again. Throws DbError 3021 without a current
    // record, 3260 when another station locks it, 3167 when it was deleted, 3197 when another
    // station changed it since it was read (the record set then shows the new values).
    void Edit();
    // Saves the pending AddNew or Edit. Throws DbError 3020 without one, 3022 duplicate key,
    // 3058 Null in a primary key, 3314 Null in a required field, 3197 row changed by another
    // station since Edit, 3167 row deleted, 3186 row locked by another station, 3200/3201 for
    // relations, 3218 when the file stays busy. The edit stays pending after an error.
    void Update();
    // Throws DbError 3020 without a pending AddNew or Edit.
    void CancelUpdate();
    // Throws DbError 3021 without a current record, 3260 when another station locks it, 3167
    // when it was already deleted.
    void Delete();
    int EditMode() const { return modo_; }
    bool LockEdits() const { return pessimista_; }
    void setLockEdits(bool pessimista) { pessimista_ = pessimista; }
    void Close();

    // For Field.
    QVariant valor(int coluna) const;
    void define(int coluna, const QVariant& valor);
    QVariant original(int coluna) const;
    QVariant armazenado(int coluna) const;

private:
    friend class Database;
    friend class Field;
    friend class LeituraSeparada;
    friend class LeituraEmEtapas;
    // valor, defined in Recordset.cpp where Field::Value (defined there too) inlines it.
    inline QVariant valorDaLinha(int coluna) const;
    struct Linha {
        qint64 rowid = 0;
        std::vector<QVariant> bruto;          // values as stored
        mutable std::vector<QVariant> tipado; // converted on first access
        mutable std::vector<bool> pronto;
        std::vector<QVariant> chave; // stored key values (table-type)
        bool excluida = false;
    };
    // Vazia: a table with no row, before and after its (no) rows at once: Bof and Eof both hold.
    enum class Lugar { Antes, Em, Depois, Vazia };

    Recordset(Database& db, const TableDef& tabela, int opcoes, int lockEdits);
    Recordset(Database& db, const QString& sql, const Parametros& valores, int tipo, int opcoes, int lockEdits);

    // A dynaset or snapshot described on db whose rows another connection reads
    // (LeituraSeparada, LeituraEmEtapas): they come through adotaLinhas. valores: those of its `?` marks.
    struct LeituraAParte {};
    Recordset(Database& db, const QString& sql, int tipo, int opcoes, LeituraAParte, const Parametros& valores = {});
    void adotaLinhas(Linhas&& lidas);
    // The SQL its rows are read with, whether its first column is the rowid, and how many columns
    // that statement has.
    const QString& sqlLido() const { return sqlLido_; }
    bool lidoComRowid() const { return temRowid_; }
    int colunasLidas() const { return campos_.Count() + (temRowid_ ? 1 : 0); }
    bool aberto() const { return db_ != nullptr; }

    void defineCampos(const TableDef& t);
    // Opening a query: its columns described (descreveConsulta), its rows read, the position set
    // (terminaLeitura).
    void abreConsulta();
    void descreveConsulta();
    void terminaLeitura();
    void tipaExpressoes();
    Linha leLinha(const Comando& c) const;
    const QVariant& valorDe(const Linha& l, size_t coluna) const;
    std::optional<std::vector<QVariant>> releArmazenado(qint64 rowid);
    void aplica(Linha& l, const std::vector<QVariant>& armazenado) const;
    QString selecaoBase() const { return selecao_; }
    void preparaTextos();
    QString ordem(bool inversa) const;
    bool posicionaApos(const std::vector<QVariant>& valores, bool comRowid, bool depois, bool inclusivo);
    bool posicionaTabela(const QString& onde, const QVariantList& params, bool inversa);
    bool posicionaPor(const QString& sql, const QVariantList& params);
    void moveTabela(bool depois);
    void moveDynaset(int passo);
    void confereAberto() const;
    void confereAtualizavel() const;
    void descartaEdicao();
    Linha* corrente();
    const Linha* corrente() const;
    void atualizaCache(qint64 rowid);
    void gravaInsercao();
    void gravaEdicao();
    QByteArray marca(qint64 chave) const;
    void procura(const QString& criterio, const Parametros& valores, int inicio, int passo);
    std::function<bool(int)> criterio(const QString& texto, const Parametros& valores);
    void reescreve(int linha, const std::vector<QVariant>& armazenado);
    void reescreveAtual(const std::vector<QVariant>& armazenado);
    void marcaAtualExcluida();
    int posicaoDoRowid(qint64 rowid);
    bool ehTabela() const { return tipo_ == dbOpenTable; }

    Database* db_;
    QString nome_;
    int tipo_;
    QString tabela_; // the one table written to; empty when none
    bool atualizavel_ = false;
    bool pessimista_ = true;
    Colecao<Field> campos_;
    std::vector<int> tipos_;
    std::vector<QString> colunaBase_; // per field: its column in tabela_, or empty
    std::vector<int> colunasPrimarias_;

    engine::Index indice_;
    std::vector<engine::Index::Chave> chaves_;
    std::vector<int> campoDaChave_;
    Lugar lugar_ = Lugar::Antes;
    Linha atual_;

    QString sql_;
    Parametros parametros_; // values of sql_'s `?` marks, kept for Requery
    QString sqlLido_;
    QString selecao_;                      // SELECT rowid and the base columns FROM the table
    QString ordem_, ordemInversa_;         // ORDER BY of the current index
    QHash<QByteArray, QString> insercoes_; // INSERT text by the set of columns given
    std::vector<QString> buscasIguais_;    // Seek "=" text by the number of key values
    std::vector<QVariant> padroes_, padroesArmazenados_;
    bool padroesProntos_ = false; // the translated SQL as read, with the rowid column when there is one
    bool temRowid_ = false;
    Linhas linhas_;
    mutable Linha vista_; // the current dynaset row, decoded
    mutable int vistaPos_ = -1;
    // Typed values of the current dynaset row, converted when read and kept from the second read.
    QVariant tipadoAtual(size_t coluna) const;
    // valor past its first reading of a value of the current dynaset row.
    [[gnu::noinline]] QVariant valorLento(int coluna) const;
    enum : char { kNaoLido, kLidoUmaVez, kGuardado };
    void esqueceTipados() { tipadosPos_ = -1; }
    mutable std::vector<QVariant> tipados_;
    mutable std::vector<char> prontos_;
    mutable std::vector<Linhas::Celula> celulas_; // the stored values of that row
    mutable int tipadosPos_ = -1;
    int pos_ = -1;
    int visiveis_ = 0;
    QHash<qint64, int> posicaoDoRowid_;

    int modo_ = 0;
    mutable std::vector<QVariant> buffer_; // typed, converted from armazenado_ on first access
    mutable std::vector<bool> bufferPronto_;
    std::vector<QVariant> armazenado_; // buffer_ in its stored form
    std::vector<bool> alterado_;
    std::vector<QVariant> originalArmazenado_;
    bool travado_ = false;
    qint64 rowidEditado_ = 0;

    QByteArray ultimoModificado_;
    bool noMatch_ = false;
};

} // namespace zov::engine
