#pragma once

#include <QString>
#include <string>

namespace zov::engine::dialect {

// The engine's LIKE: "*" any run of characters, "?" one character, "#" one digit, "[abc]",
// "[a-z]" and "[!abc]" one character of (or not of) the list; "[*]" matches "*" itself.
// Case-insensitive, accent-sensitive. Throws nothing: a malformed list never matches.
bool casaCuringa(const QString& texto, const QString& padrao);

// The same with the pattern prepared once (folded code points) and the text as UTF-8, for the
// row-by-row matching of a query.
std::u32string preparaCuringa(const QString& padrao);
bool casaCuringa(const char* textoUtf8, int bytes, const std::u32string& padrao);

} // namespace zov::engine::dialect
