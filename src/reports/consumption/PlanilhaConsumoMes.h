#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace zov::engine {
class Database;
}

namespace zov::reports {

class CorpoConsumoMes;

// The scratch table `demo_consumo` of one run: a temporary table of the run's own connection, with
// the columns of the file's `demo_consumo` (names, types and order). While it exists it hides the
// file's table for that connection only, so two stations exporting at once never see or empty each
// other's rows, and nothing is left in the file. Emptied when made and when it goes out of scope.
// Throws the engine's error.
class DemoConsumo {
public:
    explicit DemoConsumo(engine::Database& bd);
    ~DemoConsumo();
    DemoConsumo(const DemoConsumo&) = delete;
    DemoConsumo& operator=(const DemoConsumo&) = delete;

    // Appends a row; a field not given stays empty (Null).
    void Acrescenta(const QStringList& campos, const std::vector<QVariant>& valores);
    // The field names in the table's order, and the rows in the order written.
    QStringList Campos() const;
    std::vector<std::vector<QVariant>> Linhas() const;

private:
    engine::Database& m_bd;
};

// The month's spreadsheet: the statement of corpo (its criteria set) into the run's `demo_consumo`
// — each vehicle with litres (plate, description, its own secretariat, its registered fuel,
// litres), a blank row, the title of the fuel totals and one row per fuel with its litres — and
// the table, its field names as the header row and its rows in order, into the .xlsx file arquivo.
// progresso gets 0 to 100. Returns an empty text, or the failure's text ("<number> - <description>"
// for an engine error); the file is not written then.
QString GeraPlanilhaConsumoMes(engine::Database& bd, CorpoConsumoMes& corpo, const QString& arquivo,
                               const std::function<void(int)>& progresso = {});

} // namespace zov::reports
