#pragma once

#include "engine/Parametros.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zov::engine {
class Database;
class Recordset;
}

namespace zov::audit_export {

// The column names of one query, shared by all its rows: each found without regard to case.
class ColunasTCE {
public:
    explicit ColunasTCE(const QStringList& nomes);
    // The column's position; -1 when the query has no column of that name.
    int posicao(const QString& nome) const;
    int quantas() const { return m_quantas; }

private:
    QHash<QString, int> m_minusculas; // by the lowercase name
    QHash<QString, int> m_exatas;     // by the name as the query spells it: no lowercasing on a hit
    int m_quantas = 0;
};

// One row read by the export: its values by field name, without regard to case (an invalid
// QVariant is a field without any value, a missing name too).
class LinhaTCE {
public:
    LinhaTCE() = default;
    LinhaTCE(std::shared_ptr<const ColunasTCE> colunas, std::vector<QVariant> valores)
        : m_colunas(std::move(colunas)), m_valores(std::move(valores)) {}
    const QVariant& operator[](const QString& campo) const;
    bool vazia() const { return m_valores.empty(); }
    // The value at a position of ColunasTCE::posicao; no value for -1. For a loop over many rows
    // of one query that finds its columns once.
    const QVariant& valor(int posicao) const;
    // Null for an empty row.
    const ColunasTCE* colunas() const { return m_colunas.get(); }

private:
    std::shared_ptr<const ColunasTCE> m_colunas;
    std::vector<QVariant> m_valores;
};

// The rows of a query of the system's dialect, in the order the database returns them; the
// values go bound to the `?` marks. Throws engine::DbError.
std::vector<LinhaTCE> LeLinhas(engine::Database& db, const QString& sql, const engine::Parametros& valores = {});

// The rows of a record set, from its current row to its end.
std::vector<LinhaTCE> LinhasDe(engine::Recordset& rs);

// The first row of a query, or an empty row when it returns none. Throws engine::DbError.
LinhaTCE PrimeiraLinha(engine::Database& db, const QString& sql, const engine::Parametros& valores = {});

// True for a field without any value.
inline bool SemValor(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Reports the progress of a loop of the run: the label's text and the bar's value (0 to 100).
using ProgressoTCE = std::function<void(const QString& rotulo, int percentual)>;

// Counts the records done in one loop and reports "<prefix><n>%" whenever n changes.
class ContagemTCE {
public:
    ContagemTCE(const ProgressoTCE& progresso, QString prefixo, size_t total)
        : m_progresso(progresso), m_prefixo(std::move(prefixo)), m_total(total) {}
    void avanca();

private:
    const ProgressoTCE& m_progresso;
    QString m_prefixo;
    size_t m_total;
    size_t m_feitos = 0;
    int m_ultimo = -1;
};

} // namespace zov::audit_export
