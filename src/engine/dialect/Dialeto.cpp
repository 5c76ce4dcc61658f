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

struct Traducao {
    QString sql;
    std::optional<QString> tabelaCriada;
    QStringList tabelasDoFrom;
};

// Translations by input text. Bounded: when full it starts again, which keeps the statements in
// use (they come back at once) without tracking their age.
class CacheDeTraducoes {
public:
    template <typename F> Traducao busca(const QString& chave, F traduzir) {
        {
            std::lock_guard trava(mutex_);
            auto it = mapa_.constFind(chave);
            if (it != mapa_.constEnd()) return *it;
        }
        Traducao t = traduzir();
        std::lock_guard trava(mutex_);
        if (mapa_.size() >= kMaximo) mapa_.clear();
        mapa_.insert(chave, t);
        return t;
    }

private:
    static constexpr qsizetype kMaximo = 4096;
    std::mutex mutex_;
    QHash<QString, Traducao> mapa_;
};

CacheDeTraducoes& cacheInstrucoes() {
    static CacheDeTraducoes c;
    return c;
}

CacheDeTraducoes& cacheExpressoes() {
    static CacheDeTraducoes c;
    return c;
}

Traducao traducaoDe(const QString& sql) {
    return cacheInstrucoes().busca(sql, [&] {
        Tradutor t(sql);
        Traducao r;
        r.sql = t.instrucao();
        r.tabelaCriada = t.tabelaCriada();
        r.tabelasDoFrom = t.tabelasDoFrom();
        return r;
    });
}

} // namespace

QString traduz(const QString& sql) {
    Traducao t = traducaoDe(sql);
    if (t.tabelaCriada)
        throw DbError(
            Erro::SemSuporte,
            QStringLiteral("SELECT ... INTO cria a tabela %1: use a criação de tabela da camada de banco.")
                .arg(*t.tabelaCriada),
            QStringLiteral("ZOV.SQL"));
    return t.sql;
}

QStringList tabelasDoFrom(const QString& sql) {
    return traducaoDe(sql).tabelasDoFrom;
}

QString traduzExpressao(const QString& criterio) {
    return cacheExpressoes()
        .busca(criterio,
               [&] {
                   return Traducao{Tradutor(criterio).expressao(), std::nullopt};
               })
        .sql;
}

std::optional<CriacaoDeTabela> criacaoDeTabela(const QString& sql) {
    Traducao t = traducaoDe(sql);
    if (!t.tabelaCriada) return std::nullopt;
    return CriacaoDeTabela{*t.tabelaCriada, t.sql};
}

void registra(sqlite3* db) {
    registraColacao(db);
    registraFuncoes(db);
}

} // namespace zov::engine::dialect
