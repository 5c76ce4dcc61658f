#pragma once

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <QString>

namespace zov::shell {

// A query saved in the saved-query file ("ZOV VIEW.INI", section "CONSULTAS"): its number, name,
// owner ("*TODOS*" or a user), database index and its three texts joined from their pieces.
struct ConsultaSalva {
    int numero = 0;
    QString nome;
    QString dono;
    int banco = 0;
    QString sql;
    QString filtro;
    QString ordem;
};

// The saved-query file's keys and its read and delete operations. Numbers run from 1 without gaps;
// the first empty name ends the list.
class ConsultasSalvas {
public:
    explicit ConsultasSalvas(QString arquivo) : m_arquivo(std::move(arquivo)) {}

    const QString& Arquivo() const { return m_arquivo; }
    // Every saved query, in number order.
    QList<ConsultaSalva> Todas() const;
    // The first number whose name is nome; 0 when the list ends before it.
    int Numero(const QString& nome) const;
    // Deletes the query and moves every later one down by one number, all of its keys with it.
    // Returns false, the file left as it was, when the file could not be locked or written.
    bool Apaga(const QString& nome) const;

    // The query as the builder reopens it: its SQL text with " WHERE " and the filter and
    // " ORDER BY " and the order appended, right-trimmed, a final ";" dropped. Nothing when no query
    // has that name (another station may have deleted it).
    struct ParaMontar {
        QString sql;
        int edicao = 0;  // 0 built with the controls, -1 edited freely
        bool todos = false;
        int banco = 0;
    };
    std::optional<ParaMontar> LeParaMontar(const QString& nome) const;

    // What a save writes: the SQL without its WHERE and ORDER BY clauses (line breaks become
    // blanks), the WHERE condition and the ORDER BY list without their keywords.
    struct Gravacao {
        QString nome;
        QString dono; // "*TODOS*" or the user
        QString arquivoBanco; // "VEICULO.MDB", ...
        int edicao = 0;
        QString sql;
        QString filtro;
        QString ordem;
    };
    // Writes the query under its number (a new name takes the number after the last one), its
    // texts in pieces of at most 120 characters, the stale pieces of an older version removed.
    // The whole save holds the file's save lock, so two stations saving at once never take the
    // same number; when a write fails the file is put back as it was and false is returned.
    // novaConsulta tells whether the name was new.
    bool Grava(const Gravacao& g, bool* novaConsulta = nullptr) const;
    // After a Grava or Apaga that failed: why the file could not be put back as it was (it then
    // holds part of the change), as the writer tells it; empty when it was put back.
    const QString& NaoReposto() const { return m_naoReposto; }
    // After a Grava or Apaga that failed: why, as the end of a sentence (the save lock held by
    // another station, or the system's cause of the first failure).
    const QString& Motivo() const { return m_motivo; }
    // ": " and Motivo() to follow what could not be done in a message; empty without a cause.
    QString MotivoAposDoisPontos() const { return m_motivo.isEmpty() ? QString() : QStringLiteral(": ") + m_motivo; }
    // The whole statement of a query as it runs: its SQL text with its filter and order joined in.
    static QString TextoCompleto(const ConsultaSalva& c);
    // The SQL text that LeParaMontar gives back for what g writes (blank runs aside).
    static QString TextoLido(const Gravacao& g);

    // The text cut into pieces of at most 120 characters at blanks (a run of more than 120
    // characters without a blank is cut at 120), each trimmed; an empty text gives one empty piece.
    static QStringList Pedacos(const QString& texto);

    // The first table after "FROM " without brackets (the table whose consult right lists a query
    // that the statement reader refuses, ConsultasVisiveis).
    static QString PrimeiraTabela(const QString& sql);

    static constexpr const char* kTodos = "*TODOS*";

private:
    QString Le(const QString& chave) const;
    // Pieces 1, 2, ... of chave followed by numero, joined with a blank, right-trimmed.
    QString LePedacos(const QString& chave, int numero) const;
    void MovePedacos(const QString& chave, int de, int para) const;
    void ApagaPedacos(const QString& chave, int numero) const;
    bool GravaPedacos(const QString& chave, int numero, const QString& texto) const;
    // GravaIni and ApagaIni of a key of the section; the first failure's cause is kept in m_motivo.
    bool GravaChave(const QString& chave, const QString& valor) const;
    bool ApagaChave(const QString& chave) const;
    // Runs passos holding the save lock; the file is restored when passos returns false or a key
    // could not be written.
    bool SobTrava(const std::function<bool()>& passos) const;

    QString m_arquivo;
    mutable QString m_naoReposto;
    mutable QString m_motivo;
};

} // namespace zov::shell
