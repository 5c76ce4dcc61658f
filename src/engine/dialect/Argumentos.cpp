/*
 * Carries many SQL values through SQLite as one pointer value. fLista copies its arguments into a
 * heap Lista, splicing in any nested lists, and gives SQLite ownership; Argumentos recognises the
 * value by its tag and spreads the items in place. Because each list is already flat when built,
 * unfolding one level is enough.
 */
#include "engine/dialect/Argumentos.h"

#include "engine/DbError.h"

#include <QString>
#include <sqlite3.h>

namespace zov::engine::dialect {

namespace {

// Type tag of the pointer values zov_lista gives (SQLite hands a pointer only to a reader that
// names the same tag).
constexpr const char* kTipoLista = "zov_lista";

// Owns its copies and frees them; copying a Lista would free them twice.
struct Lista {
    std::vector<sqlite3_value*> valores;

    Lista() = default;
    Lista(const Lista&) = delete;
    Lista& operator=(const Lista&) = delete;
    ~Lista() {
        for (sqlite3_value* v : valores)
            sqlite3_value_free(v);
    }
};

const Lista* lista(sqlite3_value* v) {
    return static_cast<const Lista*>(sqlite3_value_pointer(v, kTipoLista));
}

bool guarda(Lista& l, sqlite3_value* v) {
    // The arguments last only for the call, so the list needs its own duplicates.
    sqlite3_value* copia = sqlite3_value_dup(v);
    if (!copia) return false;
    l.valores.push_back(copia);
    return true;
}

void fLista(sqlite3_context* c, int argc, sqlite3_value** a) noexcept {
    Lista* nova = nullptr;
    // Exceptions must not cross SQLite's C frames, so lack of memory becomes an SQL error.
    try {
        nova = new Lista;
        for (int i = 0; i < argc; ++i) {
            bool ok = true;
            if (const Lista* interna = lista(a[i]))
                for (sqlite3_value* v : interna->valores)
                    ok = ok && guarda(*nova, v);
            else
                ok = guarda(*nova, a[i]);
            if (!ok) {
                delete nova;
                return sqlite3_result_error_nomem(c);
            }
        }
    } catch (const std::bad_alloc&) {
        delete nova;
        return sqlite3_result_error_nomem(c);
    }
    sqlite3_result_pointer(c, nova, kTipoLista, [](void* p) { delete static_cast<Lista*>(p); });
}

} // namespace

// Borrows the values, so it must not outlive the function call. Arguments a, zov_lista(b, c), d
// read as a, b, c, d.
Argumentos::Argumentos(int argc, sqlite3_value** argv) {
    valores_.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i) {
        if (const Lista* l = lista(argv[i]))
            valores_.insert(valores_.end(), l->valores.begin(), l->valores.end());
        else
            valores_.push_back(argv[i]);
    }
}

void registraListas(sqlite3* db) {
    // Not deterministic, so that SQLite never computes a list once and shares it between calls.
    if (sqlite3_create_function_v2(db, kTipoLista, -1, SQLITE_UTF8, nullptr, fLista, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw DbError(Erro::Generico,
                      QStringLiteral("Não foi possível registrar a função %1: %2")
                          .arg(QLatin1String(kTipoLista), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace zov::engine::dialect
