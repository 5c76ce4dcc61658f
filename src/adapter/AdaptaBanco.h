#pragma once

#include <QString>

#include <memory>

namespace zov::engine {
class Database;
class Workspace;
} // namespace zov::engine

namespace zov::adapter {

class PerguntasAdapta;
class LogAdapta;

// What a run adapts.
struct ConfiguracaoAdapta {
    QString pastaPrograma; // holds the schema texts ("VEICULO.DEF")
    QString arquivoBanco;  // full path of the database ("/dados/VEICULO.MDB")
    QString senha;         // the database's password; empty for none
    QString chavePermissoes; // scrambler key of the rights tables (group name fix)
};

// Brings one database up to the structure its schema text describes: builds a new file from the
// text, copies every table's rows into it (asking where tables or fields differ, logging refused
// rows), reseeds the sequences, corrects the administrators' group name, compacts it and puts it
// in the database's place, keeping the old file as "<name>.ANT".
//
// The old file is never changed: it is held open exclusively (nobody else may use the database
// meanwhile) and read only; the new one is built under a temporary name beside it and takes the
// database's name in one atomic rename at the very end. A failure, a cancel, or the process
// killed at any moment leaves the database exactly as it was.
class AdaptaBanco {
public:
    enum class Resultado { Concluido, Cancelado, Falhou, FaltaArquivo };

    AdaptaBanco(engine::Workspace& ws, PerguntasAdapta& perguntas);
    ~AdaptaBanco();

    Resultado Executa(const ConfiguracaoAdapta& config);

    // During a run: stops it at the next table, row or value (the answer Yes to the cancel
    // question); Continua takes the request back (No).
    void Cancela() { m_estado = -1; }
    void Continua() { if (m_estado == -1) m_estado = 0; }
    // Tables are being copied (the only stage a cancel acts in).
    bool Copiando() const { return m_estado == 0; }

    // Files beside the database.
    static QString Irmao(const QString& arquivoBanco, const QString& extensao);
    static QString ArquivoDef(const QString& pastaPrograma, const QString& arquivoBanco);

private:
    struct Execucao;
    Resultado Falha(Execucao& e, int numero, const QString& descricao);
    Resultado Cancelado(Execucao& e);
    void CopiaTabelas(Execucao& e);
    void GravaSequenciais(engine::Database& nova);
    void CorrigeGrupo(engine::Database& nova, const QString& chave);
    // Empty when the adapted file took the database's place; else what failed, with its cause.
    QString Troca(Execucao& e);
    void Limpa(Execucao& e);

    engine::Workspace& m_ws;
    PerguntasAdapta& m_perguntas;
    int m_estado = 100; // 100 idle, 0 copying, -1 cancel asked
};

} // namespace zov::adapter
