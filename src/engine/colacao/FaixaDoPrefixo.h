#pragma once

#include <QString>
#include <optional>

namespace zov::engine::dialect {

// Where the texts that begin with a prefix lie in the engine's text order (OrdemTexto.h), so that
// a LIKE 'prefix*' test can be answered by a range read of a column's index: every text whose
// first characters equal the prefix's as LIKE compares them (one by one, ignoring case) is >= de
// and, when ate is not empty, < ate. The range may hold other texts too (the same letters with
// other accents, say): it narrows the read, the LIKE test still decides each row.
struct FaixaDoPrefixo {
    QString de;
    QString ate; // empty: no upper bound
};

// The range of the longest leading part of `prefixo` the order can bound; std::nullopt when that
// part has no character the order weighs (empty, or accents alone). A character stops the part
// when some case variant of it is weighed apart from it (U+212B ANGSTROM SIGN matches "å" in
// LIKE but sorts apart from it, for one).
std::optional<FaixaDoPrefixo> faixaDoPrefixo(const QString& prefixo);

// A combining mark the order skips altogether: added to a bound, it changes nothing in the order
// and keeps a bound of digits from being read as a number by SQLite in a numeric column.
inline constexpr char16_t kMarcaIgnorada = 0x0300;

} // namespace zov::engine::dialect
