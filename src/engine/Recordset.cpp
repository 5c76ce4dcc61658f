/*
 * Serves rows of a query or table through one cursor, with edits buffered until they are written.
 * A table-type set keeps a single row in memory (atual_) and runs a LIMIT 1 query for each move,
 * while a dynaset or snapshot reads its whole result into linhas_ and moves an integer position
 * over it. Opening describes the columns first, then prepares the SQL texts, then reads, because
 * each step uses what the one before left. AddNew or Edit fills the edit buffers, define changes
 * them and Update writes them; moving, searching and closing drop a pending edit together with its
 * record lock. Cached conversions of the current row have to be forgotten whenever that row or the
 * stored rows change.
 */
#include "engine/Recordset.h"

#include <QDebug>

#include "engine/ArquivoTravas.h"
#include "engine/Catalogo.h"
#include "engine/ColunasConsulta.h"
#include "engine/ConsultaPaginada.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/ErroDoSqlite.h"
#include "engine/TableDef.h"
#include "engine/Valores.h"
#include "engine/dialect/Dialeto.h"

#include <QStringList>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace zov::engine {

namespace {

// Upper limit of key values in one Seek; it also sizes buscasIguais_, which is indexed by the
// number of values given (1 to 10).
constexpr int kChavesMaximas = 10;

[[noreturn]] void semRegistroAtual() {
    throw DbError(Erro::SemRegistroAtual, QStringLiteral("Nenhum registro atual."));
}
[[noreturn]] void registroExcluido() {
    throw DbError(Erro::RegistroExcluido, QStringLiteral("O registro foi excluído."));
}

} // namespace

// ---- opening ----

Recordset::Recordset(Database& db, const TableDef& t, int opcoes, int lockEdits)
    : db_(&db), nome_(t.Name), tipo_(dbOpenTable), tabela_(t.Name) {
    atualizavel_ = db.Updatable() && !(opcoes & dbReadOnly);
    // Any mode other than dbOptimistic takes the record lock at Edit; the optimistic one looks at
    // locks when the edit is written.
    pessimista_ = lockEdits != dbOptimistic;
    defineCampos(t);
    // Has to run before the first read, which builds its query from these texts.
    preparaTextos();
    // The first read may fail (a damaged page, a table that no longer matches the catalogue, an
    // I/O error): the database learns of the record set only once it exists, so that nothing it
    // keeps points to a record set that was never made.
    if (!posicionaTabela({}, {}, false)) lugar_ = Lugar::Vazia;
    db.registra(this);
}

// Forward-only opens as a snapshot, and any type that is neither of those two becomes a dynaset.
// The whole result is read before the constructor returns.
Recordset::Recordset(Database& db, const QString& sql, const Parametros& valores, int tipo, int opcoes,
                     int lockEdits)
    : db_(&db), nome_(sql),
      tipo_(tipo == dbOpenSnapshot || tipo == dbOpenForwardOnly ? dbOpenSnapshot : dbOpenDynaset), sql_(sql),
      parametros_(valores) {
    pessimista_ = lockEdits != dbOptimistic;
    abreConsulta();
    // descreveConsulta has by now said whether the rows belong to one table; the type, the
    // database and the options can take the right to write away but not grant it.
    atualizavel_ = atualizavel_ && tipo_ == dbOpenDynaset && db.Updatable() && !(opcoes & dbReadOnly);
    db.registra(this);
}

Recordset::~Recordset() {
    Close();
}

// The edit is dropped while db_ is still set, since releasing its lock goes through the database.
// Clearing db_ last makes a second call, such as the destructor's after an explicit Close, return
// early.
void Recordset::Close() {
    esqueceTipados();
    if (!db_) return;
    descartaEdicao(); // releases the record lock; raises nothing
    db_->esquece(this);
    db_ = nullptr;
}

void Recordset::defineCampos(const TableDef& t) {
    for (const Field& def : t.Fields) {
        Field f = def;
        f.dono_ = this;
        // Count() before the append is the index this field is about to get, so coluna_ matches
        // its place in tipos_ and colunaBase_.
        f.coluna_ = campos_.Count();
        f.OrdinalPosition = f.coluna_;
        f.SourceTable = t.Name;
        f.SourceField = def.Name;
        campos_.Append(f);
        tipos_.push_back(def.Type);
        colunaBase_.push_back(def.Name);
    }
    // Finds the field positions of the primary key, which Update checks for Null. Names are
    // compared without regard to case.
    for (const engine::Index& i : t.Indexes)
        if (i.Primary)
            for (const auto& c : i.chaves())
                for (int k = 0; k < campos_.Count(); ++k)
                    if (campos_[k].Name.compare(c.campo, Qt::CaseInsensitive) == 0)
                        colunasPrimarias_.push_back(k);
}

// Reads the result to its end into linhas_. temRowid_, set by the description, tells whether the
// first column read is the rowid or already a value.
void Recordset::abreConsulta() {
    descreveConsulta();
    Comando c = db_->conexao().comando(sqlLido_);
    c.ligaValores(parametros_);
    while (c.passo())
        linhas_.acrescenta(c, temRowid_);
    terminaLeitura();
}

// Works out the columns, whether the rows can be traced to one table, and the statement that reads
// them, without keeping any row. It also empties linhas_ and the caches, so the rows must be read
// or adopted afterwards and terminaLeitura called.
void Recordset::descreveConsulta() {
    Conexao& con = db_->conexao();
    const dialect::Traducao traducao = dialect::traducao(sql_);
    confereParametros(traducao.parametros, parametros_);
    const QString& traduzido = traducao.sql;
    campos_ = Colecao<Field>();
    tipos_.clear();
    colunaBase_.clear();
    colunasPrimarias_.clear();
    QString base;
    bool umaTabela = true;
    {
        Comando c = con.comandoDoEsquemaAtual(traduzido);
        sqlite3_stmt* st = c.handle();
        if (!sqlite3_stmt_readonly(st)) con.encerraLeitura(); // a statement that writes runs on its own
        ColunasConsulta colunas = descreveColunas(*db_, st);
        base = colunas.base;
        umaTabela = colunas.umaTabela;
        for (int i = 0; i < colunas.campos.Count(); ++i) {
            Field f = colunas.campos[i];
            f.dono_ = this;
            f.coluna_ = i;
            tipos_.push_back(f.Type);
            colunaBase_.push_back(f.SourceField);
            campos_.Append(f);
        }
    }
    const TableDef* t = base.isEmpty() ? nullptr : db_->catalogo().tabela(base);
    QString sqlLido = traduzido;
    temRowid_ = false;
    if (t && umaTabela) {
        // An empty answer means the rowid cannot be added to this SELECT; the translated text is
        // then read as it stands and the rows cannot be written.
        if (const QString comRowid = selecaoComRowid(traduzido, traducao.analise, *t); !comRowid.isEmpty()) {
            sqlLido = comRowid;
            temRowid_ = true;
        }
    }
    if (temRowid_) {
        tabela_ = t->Name;
        atualizavel_ = true;
        // An empty name in colunaBase_ marks a column that is not the table's own: define refuses
        // it, and re-reads leave its value alone.
        for (int k = 0; k < campos_.Count(); ++k)
            if (campos_[k].SourceTable != t->Name) colunaBase_[size_t(k)].clear();
        for (const engine::Index& i : t->Indexes)
            if (i.Primary)
                for (const auto& c : i.chaves())
                    for (int k = 0; k < campos_.Count(); ++k)
                        if (colunaBase_[size_t(k)].compare(c.campo, Qt::CaseInsensitive) == 0)
                            colunasPrimarias_.push_back(k);
    } else {
        // Without a rowid no row can be found again in its table, so no column keeps a base name.
        for (QString& c : colunaBase_)
            c.clear();
    }
    sqlLido_ = sqlLido;
    // Uses tabela_ and colunaBase_ as settled just above, hence its place after both branches.
    preparaTextos();
    linhas_.limpa(campos_.Count());
    // The row view, the converted values and the rowid index all describe the previous rows and
    // would otherwise be served for the new ones.
    vistaPos_ = -1;
    esqueceTipados();
    posicaoDoRowid_.clear();
}

// Freshly read rows carry no deletion mark, so all of them count as visible. An empty result
// stands at -1, any other on its first row.
void Recordset::terminaLeitura() {
    visiveis_ = linhas_.tamanho();
    pos_ = visiveis_ == 0 ? -1 : 0;
    tipaExpressoes();
}

// Describes the query without reading it: the rows are read elsewhere with sqlLido_ and handed in
// through adotaLinhas. Here every type but dbOpenDynaset becomes a snapshot.
Recordset::Recordset(Database& db, const QString& sql, int tipo, int opcoes, LeituraAParte, const Parametros& valores)
    : db_(&db), nome_(sql), tipo_(tipo == dbOpenDynaset ? dbOpenDynaset : dbOpenSnapshot), sql_(sql),
      parametros_(valores) {
    descreveConsulta();
    atualizavel_ = atualizavel_ && tipo_ == dbOpenDynaset && db.Updatable() && !(opcoes & dbReadOnly);
    db.registra(this);
}

// Takes over rows read for this same description; they must have been stored with as many columns
// as campos_ and with the rowid handling temRowid_ states, since later reads rely on both.
void Recordset::adotaLinhas(Linhas&& lidas) {
    confereAberto();
    linhas_ = std::move(lidas);
    terminaLeitura();
}

// A computed column takes the engine type of its first non-Null value's storage class.
void Recordset::tipaExpressoes() {
    for (int c = 0; c < campos_.Count(); ++c) {
        // Type 0 stands for a column whose type the description could not tell. One that holds
        // nothing but Nulls keeps it.
        if (tipos_[size_t(c)] != 0) continue;
        for (int i = 0; i < linhas_.tamanho(); ++i) {
            const QVariant v = linhas_.valor(i, c);
            // The scan goes down the rows until a value appears: with NULL, NULL, 3 the third row
            // decides and the rest are not looked at.
            if (!v.isValid()) continue;
            const int tipo = tipoDoArmazenado(v);
            // tipos_ drives the conversions and Field::Type is what callers see, so both are set
            // together.
            tipos_[size_t(c)] = tipo;
            campos_[c].Type = tipo;
            break;
        }
    }
}

// Runs the query again, or for a table goes back to the first row of the current order. A pending
// edit is lost.
void Recordset::Requery() {
    confereAberto();
    descartaEdicao();
    if (ehTabela()) {
        if (!posicionaTabela({}, {}, false)) lugar_ = Lugar::Vazia;
        return;
    }
    LeituraUnica leitura(db_->conexao());
    // Callers keep references to the fields across a Requery (the windows bind them once): the
    // same columns come back into the same Field objects.
    Colecao<Field> anteriores = std::move(campos_);
    abreConsulta();
    // The columns count as the same when number, order and exact names agree; otherwise the new
    // fields stay and the old Field objects go away with anteriores.
    bool mesmas = anteriores.Count() == campos_.Count();
    for (int i = 0; mesmas && i < campos_.Count(); ++i)
        mesmas = anteriores[i].Name == campos_[i].Name;
    if (!mesmas) return;
    // The new descriptions are copied into the old objects, so types found by this reading reach
    // whoever holds them.
    for (int i = 0; i < campos_.Count(); ++i)
        anteriores[i] = campos_[i];
    campos_ = std::move(anteriores);
}

// ---- reading rows ----

void Recordset::preparaTextos() {
    // These statements have the table, its columns or the index order written into them, and the
    // defaults belong to the described fields; all are rebuilt on demand.
    insercoes_.clear();
    buscasIguais_.clear();
    padroesProntos_ = false;
    if (tabela_.isEmpty()) { // a read-only dynaset: nothing is read again nor written by these texts
        selecao_.clear();
        ordem_.clear();
        ordemInversa_.clear();
        return;
    }
    // The rowid comes first, then the base columns in field order. leLinha and releArmazenado read
    // by that order, so the three must change together.
    QStringList cols{QStringLiteral("rowid")};
    for (const QString& c : colunaBase_)
        if (!c.isEmpty()) cols << entreColchetes(c);
    selecao_ =
        QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), entreColchetes(tabela_));
    ordem_ = ordem(false);
    ordemInversa_ = ordem(true);
}

// Expects a row of a table-type set, where each field has a base column: field i is result column
// i + 1.
Recordset::Linha Recordset::leLinha(const Comando& c) const {
    Linha l;
    l.rowid = c.inteiro(0);
    l.bruto.reserve(tipos_.size());
    for (size_t i = 0; i < tipos_.size(); ++i)
        l.bruto.push_back(c.armazenado(int(i) + 1));
    // The key values are copied apart so that moveTabela can go on from them.
    for (int k : campoDaChave_)
        l.chave.push_back(c.armazenado(k + 1));
    return l;
}

// Reads the row as the database has it now, in stored form; nullopt means it no longer exists.
// Fields without a base column come back invalid, so callers must not copy those over.
std::optional<std::vector<QVariant>> Recordset::releArmazenado(qint64 rowid) {
    Comando c = db_->conexao().comando(selecaoBase() + QStringLiteral(" WHERE rowid=?"));
    c.ligaInteiro(1, rowid);
    if (!c.passo()) return std::nullopt;
    std::vector<QVariant> valores(colunaBase_.size());
    // col advances for base columns alone. With three fields of which the second is computed,
    // result column 1 goes to field 0 and column 2 to field 2.
    int col = 1;
    for (size_t i = 0; i < colunaBase_.size(); ++i)
        if (!colunaBase_[i].isEmpty()) valores[i] = c.armazenado(col++);
    return valores;
}

// Computed columns keep the value they had. Emptying pronto makes valorDe convert the new stored
// values on the next access.
void Recordset::aplica(Linha& l, const std::vector<QVariant>& armazenado) const {
    for (size_t i = 0; i < colunaBase_.size(); ++i)
        if (!colunaBase_[i].isEmpty()) l.bruto[i] = armazenado[i];
    l.tipado.clear();
    l.pronto.clear();
    l.chave.clear();
    for (int k : campoDaChave_)
        l.chave.push_back(armazenado[size_t(k)]);
    l.excluida = false;
}

// Brings the copy in memory in line with the database after a write. A row that cannot be found
// leaves the copy as it was, and a table-type set has something to refresh just when it stands on
// that row.
void Recordset::atualizaCache(qint64 rowid) {
    auto armazenado = releArmazenado(rowid);
    if (!armazenado) return;
    if (ehTabela()) {
        if (lugar_ == Lugar::Em && atual_.rowid == rowid) aplica(atual_, *armazenado);
        return;
    }
    const int p = posicaoDoRowid(rowid);
    if (p >= 0) reescreve(p, *armazenado);
}

// Expects a row not marked deleted: substitui writes a fresh header with the mark clear, and
// visiveis_ is not raised here.
void Recordset::reescreve(int p, const std::vector<QVariant>& armazenado) {
    std::vector<QVariant> v = linhas_.valores(p);
    for (size_t i = 0; i < colunaBase_.size(); ++i)
        if (!colunaBase_[i].isEmpty()) v[i] = armazenado[i];
    linhas_.substitui(p, v);
    if (vistaPos_ == p) vistaPos_ = -1;
    // The cells point at the row's former bytes, so they would go on showing the old values.
    if (tipadosPos_ == p) esqueceTipados();
}

// The row stays in linhas_ with its mark, so the positions of the others and the rowid index
// remain valid.
void Recordset::marcaAtualExcluida() {
    if (ehTabela()) {
        atual_.excluida = true;
        return;
    }
    // A row already marked must not lower visiveis_ a second time.
    if (linhas_.excluida(pos_)) return;
    linhas_.marcaExcluida(pos_);
    vistaPos_ = -1;
    esqueceTipados();
    --visiveis_;
}

void Recordset::reescreveAtual(const std::vector<QVariant>& armazenado) {
    if (ehTabela())
        aplica(atual_, armazenado);
    else
        reescreve(pos_, armazenado);
}

// Converts a column when it is first asked for. An empty pronto means nothing has been converted
// since the row was loaded, and both arrays are then sized to the row.
const QVariant& Recordset::valorDe(const Linha& l, size_t coluna) const {
    if (l.pronto.empty()) {
        l.tipado.resize(l.bruto.size());
        l.pronto.assign(l.bruto.size(), false);
    }
    if (!l.pronto[coluna]) {
        l.tipado[coluna] = Valores::deArmazenado(l.bruto[coluna], tipos_[coluna]);
        l.pronto[coluna] = true;
    }
    return l.tipado[coluna];
}

// Returns null before the first row and after the last. A deleted row is still returned, with
// excluida set, so callers check that too. For a dynaset the pointer leads to one shared view,
// which is refilled when the position has changed.
Recordset::Linha* Recordset::corrente() {
    if (ehTabela()) return lugar_ == Lugar::Em ? &atual_ : nullptr;
    if (pos_ < 0 || pos_ >= linhas_.tamanho()) return nullptr;
    if (vistaPos_ != pos_) {
        vista_.rowid = linhas_.rowid(pos_);
        vista_.bruto = linhas_.valores(pos_);
        vista_.excluida = linhas_.excluida(pos_);
        vista_.tipado.clear();
        vista_.pronto.clear();
        vistaPos_ = pos_;
    }
    return &vista_;
}

const Recordset::Linha* Recordset::corrente() const {
    return const_cast<Recordset*>(this)->corrente();
}

// The index is built on the first lookup and again when the number of rows differs, which an
// insertion causes; deletions keep the count. The position returned may be that of a row marked
// deleted.
int Recordset::posicaoDoRowid(qint64 rowid) {
    if (posicaoDoRowid_.size() != qsizetype(linhas_.tamanho())) {
        posicaoDoRowid_.clear();
        for (int i = 0; i < linhas_.tamanho(); ++i)
            posicaoDoRowid_.insert(linhas_.rowid(i), i);
    }
    return posicaoDoRowid_.value(rowid, -1);
}

// ---- table-type order and positioning ----

QString Recordset::ordem(bool inversa) const {
    // Reversing flips the direction of each key and of the closing rowid. With A ascending and B
    // descending, the forward order is A, B DESC, rowid and the reverse A DESC, B, rowid DESC. The
    // rowid makes the order total, so rows with equal keys still have a next and a previous.
    QStringList partes;
    for (const auto& c : chaves_)
        partes << entreColchetes(c.campo) +
                      ((c.descendente != inversa) ? QStringLiteral(" DESC") : QString());
    partes << (inversa ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    return QStringLiteral(" ORDER BY ") + partes.join(QStringLiteral(", "));
}

// Moves to the first row lying after (depois) or before `valores` in the index order, the row
// itself too when inclusivo; `valores` may cover only the leading key fields, and with comRowid it
// ends with the rowid that breaks ties. Null sorts first. Each query is one index range read with
// LIMIT 1: one row-value comparison when every key is ascending, else one query per key level,
// deepest first (the nearest rows share the longest prefix).
bool Recordset::posicionaApos(const std::vector<QVariant>& valores, bool comRowid, bool depois,
                              bool inclusivo) {
    struct Termo {
        QString coluna;
        bool descendente;
    };
    std::vector<Termo> termos;
    // With comRowid the last value is the rowid's and has no entry in chaves_.
    const size_t nChaves = comRowid ? valores.size() - 1 : valores.size();
    for (size_t i = 0; i < nChaves; ++i)
        termos.push_back({entreColchetes(chaves_[i].campo), chaves_[i].descendente});
    if (comRowid) termos.push_back({QStringLiteral("rowid"), false});

    // The single comparison works going forward, with ascending keys and no Null among the values.
    // SQL comparisons with Null are not true, so going backward it would miss the Null rows, which
    // sort first.
    bool simples = depois;
    for (size_t i = 0; i < termos.size(); ++i)
        simples = simples && !termos[i].descendente && valores[i].isValid();
    if (simples) {
        QStringList cols, marcas;
        QVariantList params;
        for (size_t i = 0; i < termos.size(); ++i)
            cols << termos[i].coluna, marcas << QStringLiteral("?"), params << valores[i];
        const QString op = inclusivo ? QStringLiteral(">=") : QStringLiteral(">");
        const QString onde = termos.size() == 1
                                 ? cols[0] + u' ' + op + QStringLiteral(" ?")
                                 : QStringLiteral("(%1) %2 (%3)").arg(cols.join(u','), op, marcas.join(u','));
        return posicionaTabela(onde, params, false);
    }
    // Looks for the nearest row that shares the first nivel values and meets the last condition.
    // IS is used for the shared ones because it also matches Null with Null.
    auto tenta = [&](size_t nivel, const QString& ultimo, bool comValor) {
        QStringList e;
        QVariantList params;
        for (size_t j = 0; j < nivel; ++j)
            e << termos[j].coluna + QStringLiteral(" IS ?"), params << valores[j];
        if (!ultimo.isEmpty()) e << ultimo;
        if (comValor) params << valores[nivel];
        // Going backward the order is reversed, so LIMIT 1 takes the nearest row and not the
        // farthest.
        return posicionaTabela(e.isEmpty() ? QStringLiteral("1") : e.join(QStringLiteral(" AND ")), params,
                               !depois);
    };
    // Rows equal in all the given values are nearer than any other, so they are tried first.
    if (inclusivo && tenta(termos.size(), {}, false)) return true;
    // Example, going forward with A ascending, B descending and values 5, 7 and rowid 12: first A
    // IS 5 AND B IS 7 AND rowid > 12, then A IS 5 AND B < 7, then A IS 5 AND B IS NULL, and last A
    // > 5.
    for (size_t i = termos.size(); i-- > 0;) {
        const QString& c = termos[i].coluna;
        // A descending key turns the comparison round: what lies after it in the index has a
        // smaller value.
        const bool maior = depois != termos[i].descendente;
        // From a Null, everything that is not Null is greater, and "> NULL" would match no row.
        if (maior) {
            if (valores[i].isValid() ? tenta(i, c + QStringLiteral(" > ?"), true)
                                     : tenta(i, c + QStringLiteral(" IS NOT NULL"), false))
                return true;
        } else if (valores[i].isValid()) {
            // Nulls come after the smaller values in this direction, and < does not find them, so
            // they need a query of their own. When the value itself is Null nothing is smaller and
            // the level is skipped.
            if (tenta(i, c + QStringLiteral(" < ?"), true) || tenta(i, c + QStringLiteral(" IS NULL"), false))
                return true;
        }
    }
    return false;
}

// An empty condition gives the first row of the order, or the last with inversa.
bool Recordset::posicionaTabela(const QString& onde, const QVariantList& params, bool inversa) {
    QString sql = selecaoBase();
    if (!onde.isEmpty()) sql += QStringLiteral(" WHERE ") + onde;
    sql += (inversa ? ordemInversa_ : ordem_) + QStringLiteral(" LIMIT 1");
    return posicionaPor(sql, params);
}

// When no row is found, atual_ and lugar_ stay as they were; each caller decides where the set
// then stands.
bool Recordset::posicionaPor(const QString& sql, const QVariantList& params) {
    Comando c = db_->conexao().comando(sql);
    for (int i = 0; i < params.size(); ++i)
        c.liga(i + 1, params[i]);
    if (!c.passo()) return false;
    atual_ = leLinha(c);
    lugar_ = Lugar::Em;
    return true;
}

void Recordset::moveTabela(bool depois) {
    // One step past the end is allowed and sets Eof or Bof; a further step in the same direction
    // is the error.
    if (lugar_ == Lugar::Vazia || lugar_ == (depois ? Lugar::Depois : Lugar::Antes)) semRegistroAtual();
    bool achou;
    // Standing before the first row or after the last, the step goes to the row at that end.
    if (lugar_ != Lugar::Em) {
        achou = posicionaTabela({}, {}, !depois);
    } else {
        // The next row is searched from the key and rowid remembered, not from the row itself, so
        // moving on also works after the current row was deleted.
        std::vector<QVariant> valores = atual_.chave;
        valores.push_back(QVariant(qlonglong(atual_.rowid)));
        achou = posicionaApos(valores, true, depois, false);
    }
    if (!achou) lugar_ = depois ? Lugar::Depois : Lugar::Antes;
}

// Positions run from -1 (before the first) to n (after the last), and deleted rows are passed
// over. With five rows and row 3 deleted, a step forward from 2 lands on 4, the next one on 5,
// which is Eof, and one more raises the error.
void Recordset::moveDynaset(int passo) {
    const int n = linhas_.tamanho();
    if ((passo > 0 && pos_ >= n) || (passo < 0 && pos_ < 0)) semRegistroAtual();
    int p = pos_ + passo;
    while (p >= 0 && p < n && linhas_.excluida(p))
        p += passo;
    pos_ = p < 0 ? -1 : (p >= n ? n : p);
}

// ---- navigation ----

void Recordset::confereAberto() const {
    if (!db_ || !db_->aberto())
        throw DbError(Erro::Generico, QStringLiteral("O conjunto de registros está fechado."));
}

// An empty table answers true to both Bof and Eof, as does a dynaset whose rows have all been
// deleted.
bool Recordset::Bof() const {
    if (ehTabela()) return lugar_ == Lugar::Antes || lugar_ == Lugar::Vazia;
    return visiveis_ == 0 || pos_ < 0;
}

bool Recordset::Eof() const {
    if (ehTabela()) return lugar_ == Lugar::Depois || lugar_ == Lugar::Vazia;
    return visiveis_ == 0 || pos_ >= linhas_.tamanho();
}

// A table is counted by a query at each call, so other stations' rows show; a dynaset answers with
// its own rows not marked deleted.
int Recordset::RecordCount() {
    confereAberto();
    if (!ehTabela()) return visiveis_;
    Comando c = db_->conexao().comando(QStringLiteral("SELECT count(*) FROM ") + entreColchetes(tabela_));
    return c.passo() ? int(c.inteiro(0)) : 0;
}

std::optional<std::vector<qint64>> Recordset::Rowids() const {
    confereAberto();
    if (ehTabela() || !temRowid_) return std::nullopt;
    std::vector<qint64> rowids;
    rowids.reserve(size_t(visiveis_));
    for (int i = 0; i < linhas_.tamanho(); ++i)
        if (!linhas_.excluida(i)) rowids.push_back(linhas_.rowid(i));
    return rowids;
}

// Rows marked deleted are included, unlike in RecordCount, since this is the range of indexes that
// ValorGuardado and MarcaGuardada take.
int Recordset::LinhasGuardadas() const {
    return ehTabela() ? 0 : linhas_.tamanho();
}

// Reads any stored row without moving the current position or touching a pending edit. Deleted
// rows and indexes out of range give an invalid value rather than an error.
QVariant Recordset::ValorGuardado(int linha, int coluna) const {
    if (ehTabela() || linha < 0 || linha >= linhas_.tamanho() || coluna < 0 || coluna >= campos_.Count() ||
        linhas_.excluida(linha))
        return {};
    const Linhas::Celula celula = linhas_.celula(linha, coluna);
    try {
        return Valores::deCelula(celula, tipos_[size_t(coluna)]);
    } catch (const std::overflow_error&) {
        return Valores::deCelula(celula, 0); // beyond the field's type: shown as stored
    }
}

QByteArray Recordset::MarcaGuardada(int linha) const {
    if (ehTabela() || linha < 0 || linha >= linhas_.tamanho()) return {};
    return marca(linhas_.rowid(linha));
}

// The reverse of MarcaGuardada; -1 when the mark fits no stored row. The row found may be marked
// deleted.
int Recordset::LinhaGuardadaDaMarca(const QByteArray& m) {
    if (ehTabela() || m.size() != 8) return -1;
    const qint64 rowid = ConsultaPaginada::RowidDaMarca(m);
    // Rows that are no table's rows are named by their number: no index of them is built.
    if (!temRowid_) return rowid >= 0 && rowid < linhas_.tamanho() ? int(rowid) : -1;
    return posicaoDoRowid(rowid);
}

void Recordset::MoveFirst() {
    confereAberto();
    descartaEdicao();
    if (ehTabela()) {
        if (!posicionaTabela({}, {}, false)) {
            lugar_ = Lugar::Vazia;
            semRegistroAtual();
        }
        return;
    }
    if (visiveis_ == 0) semRegistroAtual();
    // Starting outside the rows and taking one step lets moveDynaset pass over deleted rows at the
    // beginning.
    pos_ = -1;
    moveDynaset(1);
}

void Recordset::MoveLast() {
    confereAberto();
    descartaEdicao();
    if (ehTabela()) {
        if (!posicionaTabela({}, {}, true)) {
            lugar_ = Lugar::Vazia;
            semRegistroAtual();
        }
        return;
    }
    if (visiveis_ == 0) semRegistroAtual();
    // Likewise from the far end, passing over deleted rows at the close.
    pos_ = linhas_.tamanho();
    moveDynaset(-1);
}

void Recordset::MoveNext() {
    confereAberto();
    descartaEdicao();
    if (ehTabela())
        moveTabela(true);
    else
        moveDynaset(1);
}

void Recordset::MovePrevious() {
    confereAberto();
    descartaEdicao();
    if (ehTabela())
        moveTabela(false);
    else
        moveDynaset(-1);
}

// Goes step by step, so deleted rows are not counted and the boundary error comes from the step
// that crosses it: on the first of two rows, Move(3) reaches the second row, then Eof, and the
// third step throws. Move(0) does nothing and keeps a pending edit.
void Recordset::Move(int linhas) {
    for (int i = 0; i < linhas; ++i)
        MoveNext();
    for (int i = 0; i > linhas; --i)
        MovePrevious();
}

QByteArray Recordset::marca(qint64 chave) const {
    return ConsultaPaginada::Marca(chave);
}

QByteArray Recordset::Bookmark() const {
    confereAberto();
    // A dynaset's row: its rowid alone, without decoding its values.
    if (!ehTabela()) {
        if (pos_ < 0 || pos_ >= linhas_.tamanho()) semRegistroAtual();
        return marca(linhas_.rowid(pos_));
    }
    const Linha* l = corrente();
    if (!l) semRegistroAtual();
    return marca(l->rowid);
}

void Recordset::setBookmark(const QByteArray& m) {
    confereAberto();
    if (m.size() != 8) throw DbError(Erro::Generico, QStringLiteral("Marcador inválido."));
    descartaEdicao();
    const qint64 rowid = ConsultaPaginada::RowidDaMarca(m);
    if (ehTabela()) {
        // When the row is gone, the set stays on the row it had before.
        if (!posicionaTabela(QStringLiteral("rowid = ?"), {QVariant(qlonglong(rowid))}, false))
            registroExcluido();
        return;
    }
    const int p = posicaoDoRowid(rowid);
    if (p < 0) throw DbError(Erro::Generico, QStringLiteral("Marcador inválido."));
    // The position moves before the deletion checks, so after that error a dynaset stands on the
    // deleted row.
    pos_ = p;
    if (linhas_.excluida(p)) registroExcluido();
    if (!temRowid_) return;
    // Returning to a bookmark reads the row again, so changes made by others since the opening are
    // seen.
    auto armazenado = releArmazenado(rowid);
    if (!armazenado) {
        marcaAtualExcluida();
        registroExcluido();
    }
    reescreve(p, *armazenado);
}

// An empty name drops the index and goes back to rowid order. Either way the set ends on the first
// row of the new order.
void Recordset::setIndex(const QString& nome) {
    confereAberto();
    if (!ehTabela())
        throw DbError(Erro::SemSuporte, QStringLiteral("Operação não suportada neste tipo de objeto."));
    descartaEdicao();
    const TableDef* t = db_->catalogo().tabela(tabela_);
    if (nome.isEmpty()) {
        indice_ = engine::Index();
        chaves_.clear();
        campoDaChave_.clear();
    } else {
        if (!t || !t->Indexes.Contem(nome))
            throw DbError(Erro::CampoNaoEncontrado, QStringLiteral("Índice '%1' não encontrado.").arg(nome));
        indice_ = t->Indexes[nome];
        chaves_ = indice_.chaves();
        campoDaChave_.clear();
        // Links each key to the position of its field, from which Seek takes the type and leLinha
        // the value.
        for (const auto& c : chaves_)
            campoDaChave_.push_back(
                colunaBase_.size() > 0
                    ? int(std::distance(colunaBase_.begin(),
                                        std::find_if(colunaBase_.begin(), colunaBase_.end(),
                                                     [&](const QString& s) {
                                                         return s.compare(c.campo, Qt::CaseInsensitive) == 0;
                                                     })))
                    : 0);
    }
    // Rebuilds the ORDER BY from the new chaves_ and forgets the Seek texts of the former index,
    // so it must precede the read.
    preparaTextos();
    if (!posicionaTabela({}, {}, false)) lugar_ = Lugar::Vazia;
}

// Fewer values than the index has keys may be given; they stand for the leading ones.
void Recordset::Seek(const QString& comparacao, const QVariantList& chaves) {
    confereAberto();
    if (!ehTabela())
        throw DbError(Erro::SemSuporte, QStringLiteral("Operação não suportada neste tipo de objeto."));
    if (chaves_.empty())
        throw DbError(Erro::SemIndiceAtual, QStringLiteral("Operação inválida sem um índice atual."));
    if (chaves.isEmpty() || chaves.size() > qsizetype(chaves_.size()) || chaves.size() > kChavesMaximas)
        throw DbError(Erro::Generico, QStringLiteral("Número de valores de chave inválido."));
    descartaEdicao();
    std::vector<QVariant> valores;
    // The values are compared with stored ones, so they are first brought to the storage form of
    // their key field.
    for (qsizetype i = 0; i < chaves.size(); ++i)
        valores.push_back(Valores::paraArmazenar(chaves[i], tipos_[size_t(campoDaChave_[size_t(i)])]));
    const QString op = comparacao.trimmed();
    if (op == QStringLiteral("=")) {
        if (buscasIguais_.empty()) buscasIguais_.resize(kChavesMaximas + 1);
        // One text is kept for each number of values, as the text depends on nothing else until
        // the index changes.
        QString& sql = buscasIguais_[valores.size()];
        if (sql.isEmpty()) {
            QStringList e;
            for (size_t i = 0; i < valores.size(); ++i)
                e << entreColchetes(chaves_[i].campo) + QStringLiteral(" IS ?");
            sql = selecaoBase() + QStringLiteral(" WHERE ") + e.join(QStringLiteral(" AND ")) + ordem_ +
                  QStringLiteral(" LIMIT 1");
        }
        // Of several rows with the same key, this lands on the first in index order.
        noMatch_ = !posicionaPor(sql, QVariantList(valores.begin(), valores.end()));
    } else if (op == QStringLiteral(">=") || op == QStringLiteral(">")) {
        // With a partial key, > passes over the whole group: on keys A, B the value 5 leads to the
        // first row with A beyond 5, while >= leads to the first row with A equal to 5, if there
        // is one.
        noMatch_ = !posicionaApos(valores, false, true, op == QStringLiteral(">="));
    } else if (op == QStringLiteral("<=") || op == QStringLiteral("<")) {
        // The search runs backward, so <= lands on the last of the rows equal to the key.
        noMatch_ = !posicionaApos(valores, false, false, op == QStringLiteral("<="));
    } else {
        throw DbError(Erro::Generico,
                      QStringLiteral("Operador de comparação inválido: '%1'.").arg(comparacao));
    }
    // A failed Seek gives up the former row: the set then stands at Eof.
    if (noMatch_) lugar_ = Lugar::Depois;
}

// ---- Find ----

std::function<bool(int)> Recordset::criterio(const QString& texto, const Parametros& valores) {
    // Returns a test for one stored row. With rowids a single query collects the accepted ones,
    // judged on what the database holds now; without them the criteria are run once per row on the
    // stored values.
    if (temRowid_) {
        // Over the record set's own SELECT, so that the criteria may name its columns by alias;
        // its own values come first, the criteria's after them.
        const int primeiro = int(parametros_.size()) + 1;
        // The numbering goes on after the query's own values: with two of them, the first mark in
        // the criteria is ?3.
        const dialect::Traducao onde = dialect::traducaoDaExpressao(texto, primeiro);
        confereParametros(onde.parametros, valores);
        QSet<qint64> aceitas;
        Comando c = db_->conexao().comando(
            QStringLiteral("SELECT zov_rowid FROM (%1) WHERE %2").arg(sqlLido_, onde.sql));
        c.ligaValores(parametros_);
        c.ligaValores(valores, primeiro);
        while (c.passo())
            aceitas.insert(c.inteiro(0));
        return [this, aceitas](int i) { return aceitas.contains(linhas_.rowid(i)); };
    }
    QStringList colunas;
    for (int i = 0; i < campos_.Count(); ++i) {
        const int tipo = tipos_[size_t(i)];
        // A bound value has no collation of its own, so text columns are given the dialect's;
        // otherwise the criteria would compare them byte by byte.
        const QString colacao = (tipo == dbText || tipo == dbMemo)
                                    ? QStringLiteral(" COLLATE ") + QLatin1String(dialect::kColacao)
                                    : QString();
        colunas << QStringLiteral("?%1%2 AS %3").arg(i + 1).arg(colacao, entreColchetes(campos_[i].Name));
    }
    // The row's values are ?1 to ?n, the criteria's values follow.
    const int primeiro = campos_.Count() + 1;
    const dialect::Traducao onde = dialect::traducaoDaExpressao(texto, primeiro);
    confereParametros(onde.parametros, valores);
    // The inner SELECT has no table: it makes one row out of the bound values, and the outer one
    // returns a row just when the criteria hold.
    const QString sql =
        QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE %2").arg(colunas.join(QStringLiteral(", ")), onde.sql);
    Conexao* con = &db_->conexao();
    return [this, con, sql, valores, primeiro](int linha) {
        Comando c = con->comando(sql);
        for (int i = 0; i < campos_.Count(); ++i)
            c.liga(i + 1, linhas_.valor(linha, i));
        c.ligaValores(valores, primeiro);
        return c.passo();
    };
}

// Goes from inicio in steps of 1 or -1 to the first accepted row. When none is found the position
// stays and noMatch_ is set, but a pending edit has already been dropped.
void Recordset::procura(const QString& texto, const Parametros& valores, int inicio, int passo) {
    confereAberto();
    if (ehTabela())
        throw DbError(Erro::SemSuporte, QStringLiteral("Operação não suportada neste tipo de objeto."));
    descartaEdicao();
    auto aceita = criterio(texto, valores);
    for (int i = inicio; i >= 0 && i < linhas_.tamanho(); i += passo) {
        // The deletion mark is tested first, as aceita may cost a query.
        if (linhas_.excluida(i) || !aceita(i)) continue;
        pos_ = i;
        noMatch_ = false;
        return;
    }
    noMatch_ = true;
}

void Recordset::FindFirst(const QString& c) {
    FindFirst(c, {});
}
void Recordset::FindLast(const QString& c) {
    FindLast(c, {});
}
void Recordset::FindNext(const QString& c) {
    FindNext(c, {});
}
void Recordset::FindPrevious(const QString& c) {
    FindPrevious(c, {});
}
void Recordset::FindFirst(const QString& c, const Parametros& valores) {
    procura(c, valores, 0, 1);
}
void Recordset::FindLast(const QString& c, const Parametros& valores) {
    // With no rows the start is -1 and the search ends at once without a match.
    procura(c, valores, linhas_.tamanho() - 1, -1);
}
void Recordset::FindNext(const QString& c, const Parametros& valores) {
    procura(c, valores, pos_ < 0 ? 0 : pos_ + 1, 1);
}
void Recordset::FindPrevious(const QString& c, const Parametros& valores) {
    // From Eof the search starts on the last row, otherwise on the one before the current. From
    // the first row the start is -1, which finds nothing.
    procura(c, valores, pos_ >= linhas_.tamanho() ? linhas_.tamanho() - 1 : pos_ - 1, -1);
}

// ---- values ----

inline QVariant Recordset::valorDaLinha(int coluna) const {
    // The current dynaset row was checked when it was first read (open, a row, not deleted, no
    // edit): moving, an edit, a deletion, a re-read and closing forget it, so a full read of a
    // large table checks each row once, not each value. This first reading of a value of that row
    // is kept small enough to be inlined into Field::Value; everything else is valorLento.
    if (tipadosPos_ == pos_ && tipadosPos_ >= 0 && modo_ == dbEditNone) {
        char& pronto = prontos_[size_t(coluna)];
        if (pronto == kNaoLido) {
            // The value is handed out without being kept; a second request for it goes to
            // tipadoAtual, which stores it.
            pronto = kLidoUmaVez;
            return Valores::deCelula(celulas_[size_t(coluna)], tipos_[size_t(coluna)]);
        }
    }
    return valorLento(coluna);
}

QVariant Field::Value() const {
    // A Field not attached to a record set has no row to read from and gives an invalid value.
    if (!dono_) return QVariant();
    try {
        return dono_->valorDaLinha(coluna_);
    } catch (const std::overflow_error&) {
        // The conversion does not know which field it serves; the error raised here carries its
        // name.
        estouroNumerico(Name);
    }
}

// Entry for callers outside this source file, as the inline valorDaLinha is defined here.
QVariant Recordset::valor(int coluna) const {
    return valorDaLinha(coluna);
}

// Takes the value from the cached cells, the edit buffer, the stored rows or the table's row, in
// that order. The edit comes before the row checks because AddNew needs no current row.
QVariant Recordset::valorLento(int coluna) const {
    if (tipadosPos_ == pos_ && tipadosPos_ >= 0 && modo_ == dbEditNone) return tipadoAtual(size_t(coluna));
    confereAberto();
    if (modo_ != dbEditNone) {
        // The stored form is converted on the first reading after Edit or define, and the result
        // is kept for the rest of the edit.
        if (!bufferPronto_[size_t(coluna)]) {
            buffer_[size_t(coluna)] =
                Valores::deArmazenado(armazenado_[size_t(coluna)], tipos_[size_t(coluna)]);
            bufferPronto_[size_t(coluna)] = true;
        }
        return buffer_[size_t(coluna)];
    }
    if (!ehTabela()) { // straight from the stored rows, without decoding the whole row
        if (pos_ < 0 || pos_ >= linhas_.tamanho()) semRegistroAtual();
        if (linhas_.excluida(pos_)) registroExcluido();
        return tipadoAtual(size_t(coluna));
    }
    const Linha* l = corrente();
    if (!l) semRegistroAtual();
    if (l->excluida) registroExcluido();
    return valorDe(*l, size_t(coluna));
}

// A value read once is converted and handed out; read again on the same row, it is kept. Keeping
// every value cost more than converting it (a copy and a release each) on reads that take each
// field once, the common case.
QVariant Recordset::tipadoAtual(size_t coluna) const {
    // Locates all the row's cells in one pass. They point into the blocks of linhas_ and are not
    // copies, so esqueceTipados must run before those rows are replaced or cleared.
    if (tipadosPos_ != pos_) {
        linhas_.celulas(pos_, celulas_);
        prontos_.assign(celulas_.size(), kNaoLido);
        tipados_.resize(celulas_.size());
        tipadosPos_ = pos_;
    }
    switch (prontos_[coluna]) {
    case kNaoLido:
        prontos_[coluna] = kLidoUmaVez;
        return Valores::deCelula(celulas_[coluna], tipos_[coluna]);
    // The second reading of a column converts it again and keeps the result; from the third on the
    // kept value is returned.
    case kLidoUmaVez:
        tipados_[coluna] = Valores::deCelula(celulas_[coluna], tipos_[coluna]);
        prontos_[coluna] = kGuardado;
        break;
    default:
        break;
    }
    return tipados_[coluna];
}

// Gives the value without converting it to the field's type; during an edit, the pending one.
QVariant Recordset::armazenado(int coluna) const {
    confereAberto();
    if (modo_ != dbEditNone) return armazenado_[size_t(coluna)];
    if (!ehTabela()) {
        if (pos_ < 0 || pos_ >= linhas_.tamanho()) semRegistroAtual();
        if (linhas_.excluida(pos_)) registroExcluido();
        return Valores::deCelula(linhas_.celula(pos_, coluna), 0); // type 0: converted to nothing
    }
    const Linha* l = corrente();
    if (!l) semRegistroAtual();
    if (l->excluida) registroExcluido();
    return l->bruto[size_t(coluna)];
}

// Looks at the current row, not at the edit buffers, so during an Edit it still gives the value
// from before the changes. A record being added has none.
QVariant Recordset::original(int coluna) const {
    confereAberto();
    if (modo_ == dbEditAdd) return QVariant();
    const Linha* l = corrente();
    if (!l) semRegistroAtual();
    return valorDe(*l, size_t(coluna));
}

void Recordset::define(int coluna, const QVariant& v) {
    confereAberto();
    if (modo_ == dbEditNone)
        throw DbError(Erro::UpdateSemEdit, QStringLiteral("Atualização sem AddNew ou Edit."));
    const Field& f = campos_[coluna];
    if (colunaBase_[size_t(coluna)].isEmpty())
        throw DbError(Erro::NaoAtualizavel,
                      QStringLiteral("O campo '%1' não pode ser atualizado.").arg(f.Name));
    // The checks below work on the stored form, and nothing is assigned until they pass, so a
    // refused value leaves the previous one in place. Length is tested in UTF-16 units first and
    // in characters if that fails: with Size 3, two letters and an emoji are 4 units but 3
    // characters, and fit.
    const QVariant armazenado = Valores::paraArmazenar(v, f.Type);
    // Characters as the field's check counts them: a letter outside the basic plane is one, not two.
    if (f.Type == dbText && armazenado.toString().size() > f.Size && armazenado.toString().toUcs4().size() > f.Size)
        throw DbError(Erro::CampoPequeno, TextoNaoCabe(tabela_, colunaBase_[size_t(coluna)], f.Size, armazenado.toString()));
    armazenado_[size_t(coluna)] = armazenado;
    // Makes the next reading convert the stored form, so the caller sees the value as it will be
    // written.
    bufferPronto_[size_t(coluna)] = false;
    alterado_[size_t(coluna)] = true;
}

// ---- writes ----

void Recordset::confereAtualizavel() const {
    confereAberto();
    if (!atualizavel_)
        throw DbError(Erro::NaoAtualizavel,
                      QStringLiteral("O banco de dados ou o objeto é somente leitura."));
}

// Ends an edit without writing. travado_ tells whether this set holds the lock, which it does not
// after AddNew or an optimistic Edit.
void Recordset::descartaEdicao() {
    if (modo_ == dbEditNone) return;
    if (travado_) db_->liberaRegistro(tabela_, rowidEditado_);
    travado_ = false;
    modo_ = dbEditNone;
    buffer_.clear();
    armazenado_.clear();
    alterado_.clear();
}

// Prepares a new record from the field defaults; the current row does not change.
void Recordset::AddNew() {
    confereAtualizavel();
    descartaEdicao();
    if (!padroesProntos_) {
        padroes_.assign(size_t(campos_.Count()), QVariant());
        for (int i = 0; i < campos_.Count(); ++i) {
            const Field& f = campos_[i];
            // Autonumber and computed fields start as Null, which lets gravaInsercao leave them
            // out of the INSERT.
            if (colunaBase_[size_t(i)].isEmpty() || (f.Attributes & dbAutoIncrField)) continue;
            padroes_[size_t(i)] = Valores::valorPadrao(f.DefaultValue, f.Type);
        }
        padroesArmazenados_.resize(padroes_.size());
        for (size_t i = 0; i < padroes_.size(); ++i)
            padroesArmazenados_[i] = Valores::paraArmazenar(padroes_[i], tipos_[i]);
        padroesProntos_ = true;
    }
    buffer_ = padroes_;
    armazenado_ = padroesArmazenados_;
    // An opening parenthesis in the default is taken as a function call, so such defaults replace
    // the ones prepared once.
    for (int i = 0; i < campos_.Count(); ++i) // Date() and Now() are worked out at each AddNew
        if (campos_[i].DefaultValue.contains(u'(') && !colunaBase_[size_t(i)].isEmpty()) {
            buffer_[size_t(i)] = Valores::valorPadrao(campos_[i].DefaultValue, tipos_[size_t(i)]);
            armazenado_[size_t(i)] = Valores::paraArmazenar(buffer_[size_t(i)], tipos_[size_t(i)]);
        }
    bufferPronto_.assign(buffer_.size(), true);
    alterado_.assign(size_t(campos_.Count()), false);
    modo_ = dbEditAdd;
}

// Locks the row when the set is pessimistic, reads it again and starts the edit if it still equals
// the copy shown. The lock comes before the reading so that the values compared are those the lock
// covers.
void Recordset::Edit() {
    confereAtualizavel();
    Linha* l = corrente();
    if (!l) semRegistroAtual();
    if (l->excluida) registroExcluido();
    descartaEdicao();
    const qint64 rowid = l->rowid;
    if (pessimista_) {
        if (!db_->travas().travaRegistro(tabela_, rowid))
            throw DbError(Erro::TravaRegistro, QStringLiteral("O registro está travado por outro usuário."));
        travado_ = true;
        rowidEditado_ = rowid;
    }
    try {
        auto armazenado = releArmazenado(rowid);
        if (!armazenado) {
            marcaAtualExcluida();
            registroExcluido();
        }
        // The comparison uses a copy, in which aplica keeps the computed columns, so a difference
        // can come from base columns alone.
        Linha nova = *l;
        aplica(nova, *armazenado);
        if (nova.bruto != l->bruto) {
            // The new values are put in the row before the error, so a second Edit compares
            // against them and can succeed.
            reescreveAtual(*armazenado);
            throw DbError(Erro::AlteradoPorOutro,
                          QStringLiteral("Os dados foram alterados por outro usuário."));
        }
        // gravaEdicao requires the row to still hold these values when it writes.
        originalArmazenado_ = *armazenado;
    } catch (...) {
        // modo_ is not set yet, so descartaEdicao would return without releasing this lock.
        if (travado_) db_->travas().liberaRegistro(tabela_, rowid);
        travado_ = false;
        throw;
    }
    rowidEditado_ = rowid;
    buffer_.assign(l->bruto.size(), QVariant());
    bufferPronto_.assign(l->bruto.size(), false);
    armazenado_ = l->bruto;
    alterado_.assign(buffer_.size(), false);
    modo_ = dbEditInProgress;
}

// Writes the pending record and ends the edit. If a check or the write throws, the buffers and the
// lock remain, so the caller can correct the values and call again, or cancel.
void Recordset::Update() {
    confereAberto();
    if (modo_ == dbEditNone)
        throw DbError(Erro::UpdateSemEdit, QStringLiteral("Atualização sem AddNew ou Edit."));
    // An autonumber key may be empty here, since the database assigns it.
    for (int k : colunasPrimarias_)
        if (!armazenado_[size_t(k)].isValid() && !(campos_[k].Attributes & dbAutoIncrField))
            throw DbError(Erro::ChaveNula, QStringLiteral("A chave primária não pode conter um valor nulo."));
    if (modo_ == dbEditAdd)
        gravaInsercao();
    else
        gravaEdicao();
    descartaEdicao();
}

void Recordset::gravaInsercao() {
    // One character per field, '1' for those that go into the INSERT; the string is also the key
    // of the cached text. Three fields with the first an untouched autonumber give "011".
    QByteArray quais(qsizetype(buffer_.size()), '0');
    // A field set to Null on purpose is written as Null; one merely left empty is omitted, so the
    // table's own default applies.
    for (size_t i = 0; i < buffer_.size(); ++i)
        if (!colunaBase_[i].isEmpty() && (alterado_[i] || armazenado_[i].isValid()))
            quais[qsizetype(i)] = '1';
    auto it = insercoes_.constFind(quais);
    if (it == insercoes_.constEnd()) {
        QStringList colunas, marcas;
        for (size_t i = 0; i < buffer_.size(); ++i)
            if (quais[qsizetype(i)] == '1')
                colunas << entreColchetes(colunaBase_[i]), marcas << QStringLiteral("?");
        // SQL has no INSERT with an empty column list, hence the separate form when no field takes
        // part.
        it = insercoes_.insert(
            quais, colunas.isEmpty()
                       ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(entreColchetes(tabela_))
                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(entreColchetes(tabela_), colunas.join(u','), marcas.join(u',')));
    }
    Conexao& con = db_->conexao();
    {
        Comando c = con.comando(*it);
        int p = 1;
        for (size_t i = 0; i < buffer_.size(); ++i)
            if (quais[qsizetype(i)] == '1') c.liga(p++, armazenado_[i]);
        c.executa();
    }
    // Must be taken from the same connection before it inserts anything else.
    const qint64 rowid = con.ultimoRowid();
    ultimoModificado_ = marca(rowid);
    if (ehTabela()) return;
    // Read back so that the stored row has the values the database filled in, such as the
    // autonumber.
    auto armazenado = releArmazenado(rowid);
    // The new row goes to the end, whatever the query's order. Its computed columns stay Null
    // until a Requery.
    linhas_.acrescenta(rowid, armazenado ? *armazenado : std::vector<QVariant>(buffer_.size()));
    ++visiveis_;
}

// The UPDATE names the old value of every writable column in its WHERE, so it changes the row only
// if nobody altered it since Edit; no prior read is needed to detect that.
void Recordset::gravaEdicao() {
    QStringList sets, confere;
    QVariantList valores, originais;
    for (size_t i = 0; i < buffer_.size(); ++i) {
        if (colunaBase_[i].isEmpty()) continue;
        const QString col = entreColchetes(colunaBase_[i]);
        if (alterado_[i]) sets << col + QStringLiteral("=?"), valores << armazenado_[i];
        // IS lets an original Null match, and COLLATE BINARY makes a change of case alone count as
        // a change even where the column's collation ignores case.
        confere << col + QStringLiteral(" IS ? COLLATE BINARY");
        originais << originalArmazenado_[i];
    }
    // An edit that changed nothing still makes the row the last one touched (the delete sequence
    // stands on it after Edit and Update).
    if (sets.isEmpty()) {
        ultimoModificado_ = marca(rowidEditado_);
        return;
    }
    // A pessimistic set already holds this row's lock; an optimistic one has to respect another
    // station's before writing.
    if (!pessimista_ && !db_->travas().registroLivre(tabela_, rowidEditado_))
        throw DbError(Erro::TravaAtualizar,
                      QStringLiteral("Não foi possível gravar; o registro está travado por outro usuário."));
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid=? AND %3")
            .arg(entreColchetes(tabela_), sets.join(u','), confere.join(QStringLiteral(" AND ")));
    int mudou;
    {
        Comando c = db_->conexao().comando(sql);
        // Binding follows the text: new values, rowid, originals. With one of three columns
        // changed, the new value is 1, the rowid 2 and the originals 3 to 5.
        int p = 1;
        for (const QVariant& v : valores)
            c.liga(p++, v);
        c.ligaInteiro(p++, rowidEditado_);
        for (const QVariant& v : originais)
            c.liga(p++, v);
        mudou = c.executa();
    }
    // No row matched: if it still exists, some value differs from the original; otherwise it was
    // deleted.
    if (mudou == 0) {
        if (releArmazenado(rowidEditado_))
            throw DbError(Erro::AlteradoPorOutro,
                          QStringLiteral("Os dados foram alterados por outro usuário."));
        registroExcluido();
    }
    ultimoModificado_ = marca(rowidEditado_);
    // Reads the row back, so memory holds what the database stored.
    atualizaCache(rowidEditado_);
}

void Recordset::CancelUpdate() {
    confereAberto();
    if (modo_ == dbEditNone)
        throw DbError(Erro::UpdateSemEdit, QStringLiteral("CancelUpdate sem AddNew ou Edit."));
    descartaEdicao();
}

// Deletes the current row and leaves the set standing on it: reading a field raises the
// deleted-record error until the caller moves.
void Recordset::Delete() {
    confereAtualizavel();
    descartaEdicao();
    Linha* l = corrente();
    if (!l) semRegistroAtual();
    if (l->excluida) registroExcluido();
    if (!db_->travas().registroLivre(tabela_, l->rowid))
        throw DbError(Erro::TravaRegistro, QStringLiteral("O registro está travado por outro usuário."));
    Comando c =
        db_->conexao().comando(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(entreColchetes(tabela_)));
    c.ligaInteiro(1, l->rowid);
    const int n = c.executa();
    // Marked also when no row was deleted, since then it had already gone from the table; the
    // error follows once the set's own state is right.
    marcaAtualExcluida();
    if (n == 0) registroExcluido();
}

} // namespace zov::engine
