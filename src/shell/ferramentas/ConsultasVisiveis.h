#pragma once

#include "shell/ferramentas/ConsultasSalvas.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace zov::shell {

// Which saved queries the logged-in user is offered (the list window and the builder's name box):
// a query with a SQL text and no "~" in its name, owned by everyone or by this user, every table
// of whose statement the group may consult. The tables are the ones the statement reads, joins and
// sub-queries included, found by the reader the save and the run use (engine::TabelasDaLeitura),
// so an alias or a join never hides a query. A statement the reader refuses (another station wrote
// the file by hand, a table was removed since) is judged by its first table, so the user still
// sees it, and its run gives the reason.
// One object serves one listing: each table's right is asked once, however many queries read it
// (a right missing from the rights tables rebuilds them, which must not happen once per query).
class ConsultasVisiveis {
public:
    // The group's consult right on a table of a database (non-zero: allowed).
    using Direito = std::function<int(int banco, const QString& tabela)>;

    explicit ConsultasVisiveis(Direito direito) : m_direito(std::move(direito)) {}

    bool Visivel(const ConsultaSalva& c);

    // The tables that decide the query's rights, as described above.
    static QStringList Tabelas(const ConsultaSalva& c);

private:
    bool PodeConsultar(int banco, const QString& tabela);

    Direito m_direito;
    QHash<QString, bool> m_vistos; // database index, "|", table name in upper case
};

} // namespace zov::shell
