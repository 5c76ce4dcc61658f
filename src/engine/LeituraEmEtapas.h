#pragma once

#include "engine/Costura.h"
#include "engine/DbError.h"
#include "engine/EsperaRepassada.h"
#include "engine/Linhas.h"
#include "engine/Parametros.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zov::engine {

class Database;
class Recordset;
struct ConexaoSeparada;

// Statements read in stages on a thread of their own, over a read-only connection of its own to
// the database's file, all in ONE read transaction: every row is of one state of the file, and the
// thread that asked may use a stage's rows as soon as that stage is read while the rest is still
// being read. The transaction ends with the last stage (the reading alone, never the caller's
// wait), so other stations' commits wait only while the rows are read.
// Every statement is described on the caller's database first, in the caller's thread, so that
// each result is a record set of that database as OpenRecordset would have made it; only the rows
// come from the other connection. A connection of the layer is never used by two threads.
class LeituraEmEtapas {
public:
    struct Instrucao {
        QString sql;        // the system's dialect, with `?` marks
        Parametros valores; // their values
        // When not empty: this field's value in the first row of the first statement of the same
        // stage (Null when it has none) is bound after valores, read on the reading thread.
        QString campoDaPrimeira;
        // How many values of campoDaPrimeira are bound: those of the first statement's first rows
        // (an IN list of the first owners), Null for each row it lacks.
        int linhasDaPrimeira = 1;
        // When not negative: statement porLinhaDe of the same stage (an earlier one) decides how
        // often this one is read, on the reading thread and in the same transaction: once for each
        // of its rows whose field campoCondicao is not zero, with that row's fields camposLigados
        // bound after valores (and campoDaPrimeira's value); without camposLigados, once when any
        // such row exists, else never.
        // Its rows are those readings' rows in turn. A statement only some results need (a group
        // summed again row by row) is so read in the state of the file the rest was read in.
        int porLinhaDe = -1;
        QString campoCondicao;
        QStringList camposLigados;
    };
    // Describes every statement on db, then starts reading. aposEtapa, when a test gave one (a
    // caller's seam, Costura::funcao), is called on the reading thread after each stage is published
    // (the test holds the reading there), after the last once the read transaction has ended and the
    // connection is closed. Throws the DbError of a description.
    LeituraEmEtapas(Database& db, std::vector<std::vector<Instrucao>> etapas,
                    std::function<void(int etapa)> aposEtapa = {});
    // Stops a reading that still runs and waits for its thread.
    ~LeituraEmEtapas();
    LeituraEmEtapas(const LeituraEmEtapas&) = delete;
    LeituraEmEtapas& operator=(const LeituraEmEtapas&) = delete;

    // Waits until stage etapa has been read (a fraction of a second of SQLite's work); throws the
    // reading's DbError (3001 when the schema changed under the statements). While the reading
    // thread waits for another station (its first read, kept out while another station writes or
    // commits), this thread shows it with its AguardaArquivo (EsperaRepassada), and the user's giving
    // up ends the reading with 3059.
    void Espera(int etapa);
    // After Espera(etapa), once per statement: the record set of statement i of that stage.
    std::unique_ptr<Recordset> Resultado(int etapa, int i);

private:
    struct Lida {
        QString sql;       // as SQLite reads it
        Parametros valores;
        int colunaDaPrimeira = -1;
        int linhasDaPrimeira = 0; // the values bound of campoDaPrimeira
        int porLinhaDe = -1;          // see Instrucao
        int colunaCondicao = -1;      // in statement porLinhaDe's rows
        std::vector<int> colunasLigadas;
        bool comRowid = false;
        int colunas = 0;
        std::unique_ptr<Recordset> registros;
        Linhas linhas; // written by the reading thread until its stage is published
        // valores, then the value of the stage's first row it binds (campoDaPrimeira).
        Parametros comPrimeira(const Linhas* primeira) const;
    };
    void le(const ConexaoSeparada& origem);
    void leUma(class Conexao& conexao, Lida& lida, const Linhas* primeira);
    // Reads lida once per qualifying row of origem (Instrucao::porLinhaDe).
    void lePorLinha(class Conexao& conexao, Lida& lida, const Linhas& origem, const Linhas* primeira);
    void leCom(class Conexao& conexao, Lida& lida, const Parametros& valores);
    static int PararSePedido(void* leitura);

    std::vector<std::vector<Lida>> etapas_;
    std::function<void(int)> aposEtapa_;
    std::atomic<bool> parar_{false};
    std::mutex mutex_;
    std::condition_variable pronta_;
    int prontas_ = 0;             // stages published
    bool terminada_ = false;
    std::optional<DbError> erro_; // written by the reading thread before terminada_
    EsperaRepassada espera_;      // the reading thread's wait for another station, shown by Espera
    std::thread fio_;
};

} // namespace zov::engine
