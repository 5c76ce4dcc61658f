/*
 * Runs one prepared SQLite statement: values are bound, rows are stepped through, and columns are
 * read from the current row. Bind before the first step, and read columns only after passo
 * returned true. Waiting for another station's lock is left to the Conexao, which is handed each
 * try as a lambda. The destructor either finalizes the statement or returns it to the connection's
 * cache.
 */
#include "engine/Comando.h"

#include "engine/Conexao.h"
#include "engine/DbError.h"
#include "engine/Valores.h"

#include <sqlite3.h>

namespace zov::engine {

Comando::Comando(Conexao& conexao, sqlite3_stmt* st, bool proprio)
    : conexao_(&conexao), st_(st), proprio_(proprio) {
    if (!proprio_) conexao_->usa(st_);
}

Comando::Comando(Comando&& outro) noexcept
    : conexao_(outro.conexao_), st_(outro.st_), proprio_(outro.proprio_), iniciado_(outro.iniciado_) {
    // The emptied source's destructor stops at the null handle, so the statement is reset and
    // released once only.
    outro.st_ = nullptr;
}

Comando::~Comando() {
    if (!st_) return;
    if (proprio_) {
        sqlite3_finalize(st_);
    } else {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        // Must come last: solta finalizes a statement that a schema change has made obsolete, so
        // st_ may be gone afterwards.
        conexao_->solta(st_);
    }
}

void Comando::liga(int p, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(st_, p);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st_, p, v.toDouble());
        break;
    case QMetaType::QString:
        ligaTexto(p, v.toString());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as b is destroyed when this case ends.
        sqlite3_bind_blob64(st_, p, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_int64(st_, p, v.toLongLong());
    }
}

void Comando::ligaInteiro(int p, std::int64_t valor) {
    sqlite3_bind_int64(st_, p, valor);
}

void Comando::ligaTexto(int p, const QString& texto) {
    const QByteArray b = texto.toUtf8();
    sqlite3_bind_text64(st_, p, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Comando::ligaValores(const Parametros& valores, int primeiro) {
    // With primeiro = 3, two values go to ?3 and ?4.
    for (qsizetype i = 0; i < valores.size(); ++i)
        liga(primeiro + int(i), Valores::paraArmazenar(valores[i], 0));
}

// A reading statement's first step takes the file's shared lock: it waits for another station as
// a write does (Conexao::tentaLeitura), so that no opening, move or look-up fails because another
// station writes or commits a while. A step that met the lock did nothing and runs again.
bool Comando::passo() {
    conexao_->confereLeitura();
    int rc;
    if (iniciado_ || !sqlite3_stmt_readonly(st_)) {
        rc = sqlite3_step(st_);
    } else {
        rc = conexao_->tentaLeitura([this] {
            const int r = sqlite3_step(st_);
            // The mask drops the extended code: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff is 5,
            // SQLITE_BUSY. The reset lets the next try start the statement afresh.
            if ((r & 0xff) == SQLITE_BUSY) sqlite3_reset(st_);
            return r;
        });
    }
    iniciado_ = true;
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(st_);
    conexao_->falha(rc, st_);
}

// A write outside a transaction that meets another station's lock has changed nothing and may run
// again: it waits as a commit does (Conexao::tentaEscrita). Inside one, the unit's owner decides.
int Comando::executa() {
    // Inside a transaction each step goes straight to SQLite through passo, so a lock error
    // reaches the caller without the repeated tries below.
    if (sqlite3_stmt_readonly(st_) || !sqlite3_get_autocommit(sqlite3_db_handle(st_))) {
        while (passo()) {
        }
        return conexao_->mudancas();
    }
    const int rc = conexao_->tentaEscrita([this] {
        int r;
        while ((r = sqlite3_step(st_)) == SQLITE_ROW) {
        }
        // Runs after every try, failed or not; r still holds the step's own result, which decides
        // whether tentaEscrita tries again.
        sqlite3_reset(st_);
        return r;
    });
    if (rc != SQLITE_DONE) conexao_->falha(rc, st_);
    return conexao_->mudancas();
}

int Comando::colunas() const {
    return sqlite3_column_count(st_);
}

bool Comando::nulo(int c) const {
    return sqlite3_column_type(st_, c) == SQLITE_NULL;
}

std::int64_t Comando::inteiro(int c) const {
    return sqlite3_column_int64(st_, c);
}

QString Comando::texto(int c) const {
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
    // The byte count is asked for after the text, since sqlite3_column_text may convert the value
    // to UTF-8 and change its length. NULL gives a null QString.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st_, c)) : QString();
}

QVariant Comando::armazenado(int c) const {
    switch (sqlite3_column_type(st_, c)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st_, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st_, c));
    case SQLITE_TEXT:
        return QVariant(texto(c));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, c)), sqlite3_column_bytes(st_, c)));
    default:
        return QVariant();
    }
}

void confereParametros(int marcas, const Parametros& valores) {
    // Too many values are refused as well: 2 marks with 3 values throws.
    if (marcas != valores.size())
        throw DbError(Erro::PoucosParametros,
                      QStringLiteral("Parâmetros insuficientes: a instrução tem %1 marca(s) ? e recebeu %2 valor(es).")
                          .arg(marcas)
                          .arg(valores.size()));
}

} // namespace zov::engine
