#pragma once

#include "engine/Comando.h"
#include "engine/Costura.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

struct sqlite3;

namespace zov::engine {

// One SQLite connection as the layer uses it: rollback journal (never WAL, the folder may be a
// network share), synchronous FULL, a 16 MiB page cache, a busy timeout, the dialect's functions
// and collation, and a cache of prepared statements.
class Conexao {
public:
    // Throws DbError 3024 when the file is missing (and criar is false), 3343 when it is not an
    // SQLite database, 3043 on other failures.
    Conexao(const QString& arquivo, bool somenteLeitura, bool criar, int esperaMs);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    sqlite3* handle() const { return db_; }
    bool somenteLeitura() const { return somenteLeitura_; }

    // Runs one or more statements without results; throws the mapped DbError.
    void executa(const QString& sql);
    // The same for a statement that takes the file's write lock (BEGIN IMMEDIATE, COMMIT): it waits
    // for other stations as tentaEscrita says.
    void executaEscrita(const QString& sql);
    // Runs tentativa, one try of a step that takes the file's write lock (it answers SQLite's result
    // code, and a step that met the lock must be one SQLite lets us try again: BEGIN, COMMIT, a
    // statement outside a transaction), and answers its last result code. With the station's
    // AguardaArquivo installed, a try that waited a moment in vain is tried again, the note's
    // Continua called between the tries, until the lock is had; the user's giving up throws DbError
    // 3059 (nothing of the try stays). Without one, the busy timeout is the whole wait.
    int tentaEscrita(const std::function<int()>& tentativa);
    // The same rule for the first step of a reading statement outside any unit of work (a window's
    // opening, a move, a refresh, a look-up, the reads of a save before its unit begins): the
    // file's shared lock is kept out while another station writes it, and while another station's
    // commit waits for its readers. With the hook a try that waited a moment in vain is tried again
    // between the note's Continua; the user's giving up throws DbError 3059 (nothing was written).
    // Inside a transaction of the caller's, and without the hook, the busy timeout is the whole wait;
    // under LeiturasSemEspera, one try that waits for nothing (a held file: busy at once).
    int tentaLeitura(const std::function<int()>& tentativa);
    // A prepared statement from the cache (or a fresh one while the cached one is in use).
    Comando comando(const QString& sql);
    // The same, for a statement whose columns will be described before it runs: a statement
    // prepared before the schema changed describes the old columns until it runs, so the cache is
    // dropped first when the schema's version moved.
    Comando comandoDoEsquemaAtual(const QString& sql);
    // The schema's version in the file. It is read once per read transaction begun by
    // iniciaLeitura (nobody can change it while that lasts), and on each call outside one.
    qint64 versaoEsquema();
    // Resets every cached statement (nothing stays open between calls).
    void reiniciaComandos();
    std::int64_t ultimoRowid() const;
    int mudancas() const;

    // Cached statements held by a live Comando stay in the cache, unless the schema moved while
    // they were held: those leave the cache at once and are finalized when let go.
    void usa(struct sqlite3_stmt* st) { emUso_.insert(st); }
    void solta(struct sqlite3_stmt* st);

    // Throws the DbError that answers SQLite result code rc on this connection.
    // st, when given, is the statement that failed, its values still bound.
    [[noreturn]] void falha(int rc, struct sqlite3_stmt* st = nullptr, bool leitura = false) const;

    // Makes the statement running on this connection stop with DbError 3059. Safe to call from
    // another thread while the connection is open.
    void interrompe();

    // One read transaction over several reading statements, so that the file's shared lock is
    // taken and checked once instead of once per statement (each costs a few system calls, more on
    // a network share). iniciaLeitura begins one when no transaction is open and answers whether
    // it did; encerraLeitura ends the one it began (before a statement that writes, or at the end).
    bool iniciaLeitura();
    void encerraLeitura();
    // A number that names the read transaction begun by iniciaLeitura while it lasts, 0 when none
    // is open. While it lasts another process cannot commit (the rollback journal waits for our
    // shared lock), so what was read of the file's header stays true until it ends.
    quint64 leituraAtual() const { return leituraPropria_ ? leituraId_ : 0; }

    // While a reason is set, no statement is prepared, run or stepped on this connection: each
    // attempt throws DbError 3001 with the reason (and stops a debug build), so that a reader that
    // must not read now (a report laying out its pages, see ProibeLeituras) is caught by every test
    // that runs it. An empty reason allows statements again.
    void defineProibicao(const QString& motivo) { proibicao_ = motivo; }
    const QString& proibicao() const { return proibicao_; }
    // Throws the refusal above when a reason is set.
    void confereLeitura() const {
        if (!proibicao_.isEmpty()) recusaLeitura();
    }

    // Called at the end of every reading scope (LeituraUnica: a record set's opening, a report's
    // whole opening), after the transaction it began, if any, has ended: a test holds a reading
    // there, between two of its record sets, while another station saves. Never throws.
    Costura<void()> aposLeitura;

private:
    [[noreturn]] void recusaLeitura() const;
    // Refuses (3343) a file whose texts are not stored in UTF-8.
    void confereCodificacao();
    void voltaAoDiarioApagado();
    // The one waiting rule of tentaEscrita and tentaLeitura; desistencia is the giving up's text,
    // leitura tells the hook which of the two was given up.
    int tentaAteLiberar(const std::function<int()>& tentativa, const QString& desistencia, bool leitura);
    // A read nobody asked for (LeiturasSemEspera): one try, waiting for nothing.
    int tentaSemEsperar(const std::function<int()>& tentativa);

    // Finalizes the cached statements nobody holds. With porEsquema (the schema's version moved)
    // the held ones leave the cache too, to be finalized when let go: prepared under the old
    // schema, they would describe its columns to the next caller of the same text.
    void esvaziaCache(bool porEsquema);

    sqlite3* db_ = nullptr;
    QString arquivo_;
    int esperaMs_;
    bool somenteLeitura_;
    QHash<QString, struct sqlite3_stmt*> cache_;
    QSet<struct sqlite3_stmt*> emUso_;
    QSet<struct sqlite3_stmt*> obsoletos_; // held while the schema moved; finalized when let go
    bool leituraPropria_ = false;
    quint64 leituraId_ = 0;
    qint64 versaoEsquema_ = -1;
    quint64 esquemaLidoNaLeitura_ = 0; // the read transaction in which versaoEsquema_ was read
    QString proibicao_;                 // why no statement may run now; empty: they may
};

// Holds a read transaction of the connection for its scope (see Conexao::iniciaLeitura).
class LeituraUnica {
public:
    explicit LeituraUnica(Conexao& conexao) : conexao_(conexao), iniciou_(conexao.iniciaLeitura()) {}
    ~LeituraUnica() {
        if (iniciou_) conexao_.encerraLeitura();
        conexao_.aposLeitura.SeDefinida();
    }
    LeituraUnica(const LeituraUnica&) = delete;
    LeituraUnica& operator=(const LeituraUnica&) = delete;

private:
    Conexao& conexao_;
    bool iniciou_;
};

// Forbids every statement on the given connections for its scope, with motivo as the refusal's
// description (see Conexao::defineProibicao); an empty motivo allows them again inside such a scope.
// Each connection's former state comes back when the scope ends.
class ProibeLeituras {
public:
    ProibeLeituras(const std::vector<Conexao*>& conexoes, const QString& motivo) {
        for (Conexao* c : conexoes) {
            antes_.emplace_back(c, c->proibicao());
            c->defineProibicao(motivo);
        }
    }
    ~ProibeLeituras() {
        for (auto& [c, motivo] : antes_)
            c->defineProibicao(motivo);
    }
    ProibeLeituras(const ProibeLeituras&) = delete;
    ProibeLeituras& operator=(const ProibeLeituras&) = delete;

private:
    std::vector<std::pair<Conexao*, QString>> antes_;
};

// Maps an SQLite result code and message to the engine's error number.
int numeroDoErro(int rcEstendido, const QString& mensagem);

} // namespace zov::engine
