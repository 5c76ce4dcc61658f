#pragma once

#include "engine/dialect/DataHora.h"

#include <QString>
#include <optional>

struct sqlite3_value;
struct sqlite3_context;

namespace zov::engine::dialect::valores {

// Conversions of SQLite values the way the engine's expression service converts its variants.

bool nulo(sqlite3_value* v);
bool numerico(sqlite3_value* v); // stored as INTEGER or REAL

// Text form (CStr): numbers with the workstation's "," decimal separator, no thousands.
QString texto(sqlite3_value* v);
QString textoDeNumero(double d);

// A number from a number, or from a text holding one ("1,5", "1.5", "1.234,5", " 12 ").
std::optional<double> numero(sqlite3_value* v);
std::optional<double> numeroDeTexto(const QString& s);

// A date from the stored ISO text, a day-first text, or a serial number of days.
std::optional<DataHora> data(sqlite3_value* v);

// Longest text a function gives, in characters: beyond it the function fails with
// Falha::Cadeia before building the text (nothing a query needs comes near it).
inline constexpr qsizetype kTextoMaximo = 50'000'000;

// The engine's run-time errors a function raises. The number travels at the head of the message
// ("zov:0006 Estouro.") and becomes the number of the DbError the statement throws.
enum class Falha {
    Argumento = 5, // invalid procedure call or argument
    Estouro = 6,   // overflow
    DivisaoPorZero = 11,
    Tipos = 13,  // type mismatch
    Cadeia = 14, // out of string space
    Nulo = 94,   // invalid use of Null
};

void resultaTexto(sqlite3_context* ctx, const QString& s); // Falha::Cadeia past kTextoMaximo
void resultaNumero(sqlite3_context* ctx, double d);        // INTEGER when whole and in range
// Falha::Argumento for a date outside the years 100 to 9999.
void resultaData(sqlite3_context* ctx, const DataHora& d);
void resultaErro(sqlite3_context* ctx, const QString& mensagem);
void resultaFalha(sqlite3_context* ctx, Falha falha);

// The error of the exception being handled, as the statement's error (no memory, or its text).
void resultaExcecaoAtual(sqlite3_context* ctx) noexcept;

// A function SQLite calls, wrapped so that no C++ exception (a failed allocation above all)
// crosses SQLite's C code: it becomes the statement's error instead.
template <void (*F)(sqlite3_context*, int, sqlite3_value**)>
void protegida(sqlite3_context* ctx, int argc, sqlite3_value** argv) noexcept {
    try {
        F(ctx, argc, argv);
    } catch (...) {
        resultaExcecaoAtual(ctx);
    }
}
template <void (*F)(sqlite3_context*)> void protegida(sqlite3_context* ctx) noexcept {
    try {
        F(ctx);
    } catch (...) {
        resultaExcecaoAtual(ctx);
    }
}

// Round half to even at `casas` decimals, as the engine rounds (Round, CInt, CCur). A value with
// no fraction left at that scale (or a huge `casas`) comes back as it is.
double arredondaPar(double x, int casas = 0);

} // namespace zov::engine::dialect::valores
