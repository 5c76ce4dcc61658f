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

void resultaTexto(sqlite3_context* ctx, const QString& s);
void resultaNumero(sqlite3_context* ctx, double d); // INTEGER when whole and in range
void resultaData(sqlite3_context* ctx, const DataHora& d);
void resultaErro(sqlite3_context* ctx, const QString& mensagem);

// Round half to even at `casas` decimals, as the engine rounds (Round, CInt, CCur).
double arredondaPar(double x, int casas = 0);

} // namespace zov::engine::dialect::valores
