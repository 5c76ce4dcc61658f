#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zov::engine {

// An index definition. Fields is the key as the engine writes it: names separated by ";", each
// optionally preceded by "+" (ascending, the default) or "-" (descending). Enumerated indexes give
// every name with its sign.
class Index {
public:
    Index() = default;
    explicit Index(QString nome, QString campos = {}) : Name(std::move(nome)), Fields(std::move(campos)) {}

    QString Name;
    QString Fields;
    bool Primary = false;
    bool Unique = false;
    bool Foreign = false;
    bool IgnoreNulls = false;
    bool Required = false;

    struct Chave {
        QString campo;
        bool descendente = false;
    };
    // The key fields in order; throws DbError 3001 for an empty name.
    std::vector<Chave> chaves() const;
    // Fields rewritten with every sign ("+A;-B").
    QString camposComSinal() const;
};

} // namespace zov::engine
