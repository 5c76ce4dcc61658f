#pragma once

#include <cstddef>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace zov::engine::dialect {

// The arguments of a function that folds them in order (zov_concat, zov_pow, zov_soma). SQLite
// allows a call at most 127 arguments, so the translator puts the terms of a longer chain into
// nested zov_lista() calls; here they are read back as the one flat list, in order.
class Argumentos {
public:
    Argumentos(int argc, sqlite3_value** argv);

    std::size_t size() const { return valores_.size(); }
    sqlite3_value* operator[](std::size_t i) const { return valores_[i]; }

private:
    std::vector<sqlite3_value*> valores_;
};

// Registers zov_lista(...): its arguments (lists among them unfolded) as one value that only
// Argumentos reads; to any other function it is Null.
void registraListas(sqlite3* db);

} // namespace zov::engine::dialect
