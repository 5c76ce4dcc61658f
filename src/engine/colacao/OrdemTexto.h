#pragma once

#include <QString>
#include <cstdint>

// The engine's text order on its own, without SQLite or the rest of the engine: the engine
// registers it on every connection it opens, and the loadable extension zov_sqlite registers the
// same code in other SQLite programs (the sqlite3 shell), so that both order alike.
namespace zov::engine::dialect {

// Name of the collation that every text column is declared with: case-insensitive, Portuguese
// order (accented letters right after their base letter; equal only when they differ in case).
inline constexpr const char* kColacao = "PTBR";

// The engine's text order: letters by their base letter, ignoring case and accents; then
// accents break the tie (unaccented first); two texts are equal only when they differ in case
// alone. Digits sort before letters, other signs before digits.
// Compares two UTF-8 texts; returns <0, 0 or >0.
int comparaTexto(const char* a, int na, const char* b, int nb);
int comparaTexto(const QString& a, const QString& b);

// comparaTexto in the form of an SQLite collation callback (UTF-8 texts).
int colacaoSqlite(void* contexto, int na, const void* a, int nb, const void* b);

// The letter as case-insensitive, accent-sensitive matching sees it (LIKE, InStr).
char32_t dobraCaixa(char32_t c);

} // namespace zov::engine::dialect
