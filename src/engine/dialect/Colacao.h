#pragma once

#include <QString>
#include <cstdint>

struct sqlite3;

namespace zov::engine::dialect {

// The engine's text order: letters by their base letter, ignoring case and accents; then
// accents break the tie (unaccented first); two texts are equal only when they differ in case
// alone. Digits sort before letters, other signs before digits.
// Compares two UTF-8 texts; returns <0, 0 or >0.
int comparaTexto(const char* a, int na, const char* b, int nb);
int comparaTexto(const QString& a, const QString& b);

// The letter as case-insensitive, accent-sensitive matching sees it (LIKE, InStr).
char32_t dobraCaixa(char32_t c);

// Registers kColacao on the connection. Throws DbError if SQLite refuses it.
void registraColacao(sqlite3* db);

} // namespace zov::engine::dialect
