#pragma once

#include "shell/ferramentas/ConsultasSalvas.h"

#include <QString>

#include <functional>

namespace zov::shell {

// The query builder's save once the query has a name: the working SQL split for the saved-query
// file (WHERE and ORDER BY to their own keys), test-run as the file will give it back, as one
// reading statement on tables the group may consult, then written with its audit line.
class GravacaoMontagem {
public:
    // The group's consult right on a table of a database (non-zero: allowed); none allows all.
    using Direito = std::function<int(int banco, const QString& tabela)>;

    GravacaoMontagem(const ConsultasSalvas& consultas, Direito direito)
        : m_consultas(consultas), m_direito(std::move(direito)) {}

    // Saves sql under nome on database banco; empty when it was tested and written, else the message
    // for the user (a refused or failing test run writes nothing; a failed write leaves the file as
    // it was).
    QString Grava(int banco, const QString& nome, const QString& dono, int edicao, const QString& sql) const;

    // Empty when sql opens as a reading on database banco touching only tables the group may
    // consult; else why not, as the user reads it.
    QString TesteDeLeitura(int banco, const QString& sql) const;

private:
    const ConsultasSalvas& m_consultas;
    Direito m_direito;
};

} // namespace zov::shell
