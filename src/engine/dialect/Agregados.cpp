#include "engine/dialect/Agregados.h"

#include "engine/DbError.h"
#include "engine/dialect/Valores.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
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

__extension__ using i128 = __int128;

// Sum and Avg. Values of at most four decimal places — every currency value, stored as REAL
// rounded to four places — are added exactly, as whole ten-thousandths in 128 bits, so a total
// of money is the fixed-point total of the stored values, however many rows. A value with more
// places (a double quantity) is added to a compensated (Neumaier) sum of doubles instead.
struct SomaExata {
    // ten-thousandths of the values added exactly, an i128 kept as bytes: SQLite's aggregate
    // memory is aligned for 8 bytes only
    unsigned char decimos[sizeof(i128)];
    double resto;       // the other values
    double compensacao; // low-order bits lost from `resto`
    sqlite3_int64 n;    // values added (Nulls are skipped)
    bool real;          // some value was not an INTEGER: the sum is REAL, as SQLite's
    bool inexata;       // some value went to `resto`
};

// Ten-thousandths of x when x is exactly what a value rounded to four places is stored as.
std::optional<sqlite3_int64> decimosDe(double x) {
    if (!(std::fabs(x) < 9.0e14)) return std::nullopt;
    const sqlite3_int64 t = std::llround(x * 10000.0);
    if (double(t) / 10000.0 != x) return std::nullopt;
    return t;
}

i128 decimos(const SomaExata& s) {
    i128 v;
    std::memcpy(&v, s.decimos, sizeof v);
    return v;
}

void adicionaDecimos(SomaExata& s, i128 mais) {
    const i128 v = decimos(s) + mais;
    std::memcpy(s.decimos, &v, sizeof v);
}

void adicionaInexato(SomaExata& s, double x) {
    const double t = s.resto + x;
    s.compensacao += std::fabs(s.resto) >= std::fabs(x) ? (s.resto - t) + x : (x - t) + s.resto;
    s.resto = t;
    s.inexata = true;
}

void passoSoma(sqlite3_context* c, int, sqlite3_value** a) {
    if (valores::nulo(a[0])) return;
    auto* s = static_cast<SomaExata*>(sqlite3_aggregate_context(c, sizeof(SomaExata)));
    if (!s) return sqlite3_result_error_nomem(c);
    ++s->n;
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) {
        adicionaDecimos(*s, i128(sqlite3_value_int64(a[0])) * 10000);
        return;
    }
    s->real = true;
    const auto x = valores::numero(a[0]);
    if (!x) return valores::resultaFalha(c, valores::Falha::Tipos);
    if (!std::isfinite(*x)) return valores::resultaFalha(c, valores::Falha::Estouro);
    if (const auto t = decimosDe(*x))
        adicionaDecimos(*s, *t);
    else
        adicionaInexato(*s, *x);
}

double total(const SomaExata& s) {
    const double exato = double(decimos(s)) / 10000.0;
    return s.inexata ? exato + (s.resto + s.compensacao) : exato;
}

void finalSoma(sqlite3_context* c) {
    auto* s = static_cast<SomaExata*>(sqlite3_aggregate_context(c, 0));
    if (!s || s->n == 0) return sqlite3_result_null(c);
    const i128 inteiro = decimos(*s) / 10000;
    if (!s->real && inteiro >= INT64_MIN && inteiro <= INT64_MAX)
        return sqlite3_result_int64(c, sqlite3_int64(inteiro));
    const double r = total(*s);
    if (!std::isfinite(r)) return valores::resultaFalha(c, valores::Falha::Estouro);
    sqlite3_result_double(c, r);
}

void finalMedia(sqlite3_context* c) {
    auto* s = static_cast<SomaExata*>(sqlite3_aggregate_context(c, 0));
    if (!s || s->n == 0) return sqlite3_result_null(c);
    // The exact total over the count in extended precision, so that the mean of money rounds to
    // the right ten-thousandth.
    const double r =
        s->inexata
            ? total(*s) / double(s->n)
            : double(static_cast<long double>(decimos(*s)) / (static_cast<long double>(s->n) * 10000.0L));
    if (!std::isfinite(r)) return valores::resultaFalha(c, valores::Falha::Estouro);
    sqlite3_result_double(c, r);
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
    {"zov_sum", protegida<passoSoma>, protegida<finalSoma>},
    {"zov_avg", protegida<passoSoma>, protegida<finalMedia>},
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
