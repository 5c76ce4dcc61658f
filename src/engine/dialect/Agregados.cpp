#include "engine/dialect/Agregados.h"

#include "engine/DbError.h"
#include "engine/dialect/Valores.h"

#include <cmath>
#include <sqlite3.h>

namespace zov::engine::dialect {

using valores::protegida;

namespace {

// Running mean and sum of squared deviations (Welford), stable for long columns.
struct Dispersao {
    sqlite3_int64 n;
    double media;
    double m2;
};

void passoDispersao(sqlite3_context* c, int, sqlite3_value** a) {
    if (valores::nulo(a[0])) return;
    const auto x = valores::numero(a[0]);
    if (!x) return valores::resultaFalha(c, valores::Falha::Tipos);
    if (!std::isfinite(*x)) return valores::resultaFalha(c, valores::Falha::Estouro);
    auto* d = static_cast<Dispersao*>(sqlite3_aggregate_context(c, sizeof(Dispersao)));
    if (!d) return sqlite3_result_error_nomem(c);
    ++d->n;
    const double delta = *x - d->media;
    d->media += delta / double(d->n);
    d->m2 += delta * (*x - d->media);
}

template <bool Amostra, bool Raiz> void finalDispersao(sqlite3_context* c) {
    auto* d = static_cast<Dispersao*>(sqlite3_aggregate_context(c, 0));
    const sqlite3_int64 minimo = Amostra ? 2 : 1;
    if (!d || d->n < minimo) return sqlite3_result_null(c);
    const double v = d->m2 / double(Amostra ? d->n - 1 : d->n);
    sqlite3_result_double(c, Raiz ? std::sqrt(v) : v);
}

struct Guardado {
    sqlite3_value* valor;
    bool visto;
};

template <bool Ultimo> void passoGuardado(sqlite3_context* c, int, sqlite3_value** a) {
    auto* g = static_cast<Guardado*>(sqlite3_aggregate_context(c, sizeof(Guardado)));
    if (!g) return sqlite3_result_error_nomem(c);
    if (g->visto && !Ultimo) return;
    sqlite3_value_free(g->valor);
    g->valor = sqlite3_value_dup(a[0]);
    g->visto = true;
}

void finalGuardado(sqlite3_context* c) {
    auto* g = static_cast<Guardado*>(sqlite3_aggregate_context(c, 0));
    if (!g || !g->valor) return sqlite3_result_null(c);
    sqlite3_result_value(c, g->valor);
    sqlite3_value_free(g->valor);
    g->valor = nullptr;
}

struct Agregado {
    const char* nome;
    void (*passo)(sqlite3_context*, int, sqlite3_value**);
    void (*final)(sqlite3_context*);
};

const Agregado kAgregados[] = {
    {"zov_stdev", protegida<passoDispersao>, protegida<finalDispersao<true, true>>},
    {"zov_stdevp", protegida<passoDispersao>, protegida<finalDispersao<false, true>>},
    {"zov_var", protegida<passoDispersao>, protegida<finalDispersao<true, false>>},
    {"zov_varp", protegida<passoDispersao>, protegida<finalDispersao<false, false>>},
    {"zov_first", protegida<passoGuardado<false>>, protegida<finalGuardado>},
    {"zov_last", protegida<passoGuardado<true>>, protegida<finalGuardado>},
};

} // namespace

void registraAgregados(sqlite3* db) {
    for (const Agregado& a : kAgregados)
        if (sqlite3_create_function_v2(db, a.nome, 1, SQLITE_UTF8, nullptr, nullptr, a.passo, a.final,
                                       nullptr) != SQLITE_OK)
            throw DbError(Erro::Generico,
                          QStringLiteral("Não foi possível registrar a função %1: %2")
                              .arg(QLatin1String(a.nome), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace zov::engine::dialect
