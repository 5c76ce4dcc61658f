#pragma once

#include "shell/ferramentas/LeituraConsulta.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zov::engine {
class Database;
}

namespace zov::shell {

// What the query builder offers of one database's structure: its tables, the fields of a table to
// show, the fields of the FROM list's tables for the condition, order, group and column lists, and
// the kind of a field. Names holding "~" (framework tables and fields) are never offered.
class CamposMontagem {
public:
    // banco: index of the database in the database table (an unopened one offers nothing).
    explicit CamposMontagem(int banco) : m_banco(banco) {}

    // The tables that are no system object and that permitida allows, in the engine's order.
    QStringList Tabelas(const std::function<bool(const QString& tabela)>& permitida) const;
    // Every table that is no system object with its fields' names (for readable names back to SQL).
    QList<TabelaDoBanco> TabelasComCampos() const;

    // A field of a table: its ordinal in the table, caption and SQL expression.
    struct CampoTabela {
        int ordinal = 0;
        QString legenda;
        QString expressao;
    };
    QList<CampoTabela> CamposDaTabela(const QString& tabela) const;
    // The expression of the field at ordinal of tabela; empty when there is none.
    QString ExpressaoDoCampo(const QString& tabela, int ordinal) const;

    // A field of the FROM list's tables: the table as written there, "." and the bracketed field
    // name; its readable text; whether it is a memo (memos are neither ordered, grouped nor summed).
    struct CampoFrom {
        QString expressao;
        QString texto;
        bool memo = false;
    };
    // Long binary fields are left out.
    QList<CampoFrom> CamposDoFrom(const QString& from) const;

    // The kind of an expression's field: "C" text, "N" number, "D" date, "M" memo, from the field
    // dictionary or else the table's definition; empty without a table part or for an unknown field.
    QString LetraTipo(const QString& expressao) const;

private:
    engine::Database* Banco() const;

    int m_banco;
};

} // namespace zov::shell
