/*
 * Front door of the translator: runs Tradutor on a text and keeps the result in one of two caches,
 * one for whole statements and one for criteria. The statement functions all read the same cached
 * entry, so asking for the SQL, the FROM tables and the make-table parts of one text costs one
 * translation as long as the entry is kept.
 */
#include "engine/dialect/Dialeto.h"

#include "engine/DbError.h"
#include "engine/dialect/Colacao.h"
#include "engine/dialect/Funcoes.h"
#include "engine/dialect/Tradutor.h"

#include <QHash>
#include <mutex>
#include <sqlite3.h>

namespace zov::engine::dialect {

namespace {

struct Guardada {
    QString sql;
    std::optional<QString> tabelaCriada;
    QStringList tabelasDoFrom;
    int parametros = 0;
    Analise analise;
};

// Translations by input text. Bounded: when full it starts again, which keeps the statements in
// use (they come back at once) without tracking their age.
class CacheDeTraducoes {
public:
    // The lock is not held while translating, so two threads may translate the same new text; the
    // later insert just replaces the entry. Results are returned by copy, so a clear() from
    // another thread cannot pull them away. If `traduzir` throws, nothing is stored and the next
    // call tries again.
    template <typename F> Guardada busca(const QString& chave, F traduzir) {
        {
            std::lock_guard trava(mutex_);
            auto it = mapa_.constFind(chave);
            if (it != mapa_.constEnd()) return *it;
        }
        Guardada t = traduzir();
        std::lock_guard trava(mutex_);
        if (mapa_.size() >= kMaximo) mapa_.clear();
        mapa_.insert(chave, t);
        return t;
    }

private:
    static constexpr qsizetype kMaximo = 4096;
    std::mutex mutex_;
    QHash<QString, Guardada> mapa_;
};

CacheDeTraducoes& cacheInstrucoes() {
    static CacheDeTraducoes c;
    return c;
}

// Kept apart from the statements because the same text is parsed differently as an expression.
CacheDeTraducoes& cacheExpressoes() {
    static CacheDeTraducoes c;
    return c;
}

Guardada traducaoDe(const QString& sql) {
    return cacheInstrucoes().busca(sql, [&] {
        Tradutor t(sql);
        Guardada r;
        r.sql = t.instrucao();
        r.tabelaCriada = t.tabelaCriada();
        r.tabelasDoFrom = t.tabelasDoFrom();
        r.parametros = t.parametros();
        r.analise = t.analise();
        return r;
    });
}

} // namespace

QString traduz(const QString& sql) {
    return traducao(sql).sql;
}

Traducao traducao(const QString& sql) {
    Guardada t = traducaoDe(sql);
    // SELECT ... INTO is refused here, after the cache, and not in traducaoDe: tabelasDoFrom and
    // criacaoDeTabela need the same entry without the error.
    if (t.tabelaCriada)
        throw DbError(
            Erro::SemSuporte,
            QStringLiteral("SELECT ... INTO cria a tabela %1: use a criação de tabela da camada de banco.")
                .arg(*t.tabelaCriada),
            QStringLiteral("ZOV.SQL"));
    return {t.sql, t.parametros, t.analise};
}

QStringList tabelasDoFrom(const QString& sql) {
    return traducaoDe(sql).tabelasDoFrom;
}

QString traduzExpressao(const QString& criterio) {
    return traducaoDaExpressao(criterio, 1).sql;
}

// The first parameter's number is part of the key: the same criteria numbered from elsewhere is
// another SQL text.
Traducao traducaoDaExpressao(const QString& criterio, int primeiroParametro) {
    // The separator keeps number and text apart: without it, parameter 1 with "2=x" and parameter
    // 12 with "=x" would share a key.
    const QString chave = QString::number(primeiroParametro) + u'\x01' + criterio;
    const Guardada g = cacheExpressoes().busca(chave, [&] {
        Tradutor t(criterio, primeiroParametro);
        Guardada r;
        r.sql = t.expressao();
        r.parametros = t.parametros();
        return r;
    });
    return {g.sql, g.parametros, {}};
}

std::optional<CriacaoDeTabela> criacaoDeTabela(const QString& sql) {
    Guardada t = traducaoDe(sql);
    if (!t.tabelaCriada) return std::nullopt;
    return CriacaoDeTabela{*t.tabelaCriada, t.sql};
}

// SQLite keeps functions and collations per connection, so this must run on a connection before
// criaTabela can declare columns there with kColacao.
void registra(sqlite3* db) {
    registraColacao(db);
    registraFuncoes(db);
}

} // namespace zov::engine::dialect
