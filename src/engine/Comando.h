#pragma once

#include "engine/Parametros.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>

struct sqlite3_stmt;

namespace zov::engine {

class Conexao;

// One prepared statement in use. Resets the statement when it goes out of scope, so that no read
// stays open between calls into the layer (an open read would block other stations' writes).
class Comando {
public:
    Comando(Conexao& conexao, sqlite3_stmt* st, bool proprio);
    Comando(Comando&& outro) noexcept;
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    Comando& operator=(Comando&&) = delete;
    ~Comando();

    // Binds a stored value: invalid = NULL, integer, double, QString or QByteArray. 1-based.
    void liga(int posicao, const QVariant& armazenado);
    void ligaInteiro(int posicao, std::int64_t valor);
    void ligaTexto(int posicao, const QString& texto);
    // Binds the caller's values (in their stored form) to ?primeiro, ?primeiro+1, ...
    // Throws DbError 3421 for a value of no kind a field could store.
    void ligaValores(const Parametros& valores, int primeiro = 1);

    // Steps once: true when a row is ready. Throws the mapped DbError on failure.
    bool passo();
    // Runs to the end (an action statement); returns the rows changed.
    int executa();

    int colunas() const;
    bool nulo(int coluna) const;
    std::int64_t inteiro(int coluna) const;
    QString texto(int coluna) const;
    QVariant armazenado(int coluna) const; // the raw stored value, as liga() takes it
    sqlite3_stmt* handle() const { return st_; }

private:
    Conexao* conexao_;
    sqlite3_stmt* st_;
    bool proprio_;
    bool iniciado_ = false; // stepped once: only the first step takes the file's lock
};

// Throws DbError 3061 when the number of values differs from the number of `?` marks.
void confereParametros(int marcas, const Parametros& valores);

} // namespace zov::engine
