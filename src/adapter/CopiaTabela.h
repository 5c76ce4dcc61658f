#pragma once

#include "adapter/MapeamentoCampos.h"

#include <QString>

namespace zov::engine {
class Database;
class Recordset;
class TableDef;
class Workspace;
} // namespace zov::engine

namespace zov::adapter {

class LogAdapta;
class PerguntasAdapta;

// Fills one table of the new database from the old one: finds the source table (asking when no
// old table has its exact name), compares the structures (asking for the field mapping when they
// differ), converts every value to its new field's type and adds the rows. A value or row the new
// structure refuses goes to the log and the copy goes on. The table's rows are written in one
// transaction.
class CopiaTabela {
public:
    // estado: the run's state; any value but 0 stops the copy (a dialog's cancel sets -1).
    CopiaTabela(engine::Workspace& ws, engine::Database& anterior, engine::Database& nova,
                PerguntasAdapta& perguntas, LogAdapta& log, int& estado);

    // Copies table `tabela`; false when the run is to stop (a cancel). Throws the engine's DbError
    // for failures finding, opening or comparing tables.
    bool Copia(const QString& tabela);

private:
    QString TabelaCorrespondente(const QString& tabela);
    bool MesmaEstrutura(const engine::TableDef& anterior, const engine::TableDef& nova) const;
    bool CopiaLinhas(const QString& tabela, engine::Recordset& origem, const QString& nomeOrigem,
                     MapeamentoCampos& mapa);

    engine::Workspace& m_ws;
    engine::Database& m_anterior;
    engine::Database& m_nova;
    PerguntasAdapta& m_perguntas;
    LogAdapta& m_log;
    int& m_estado;
};

} // namespace zov::adapter
