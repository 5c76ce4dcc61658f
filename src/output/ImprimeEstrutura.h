#pragma once

#include <QString>
#include <QStringList>

namespace zov::output {

class ProgressoRelatorio;
class SuperficiePagina;

// What the structure print reads of the database information window: the chosen database's
// name, its tables in list order, and for the table last filled by EncheListas its index lines
// and field lines as the window shows them.
class FonteEstrutura {
public:
    virtual ~FonteEstrutura();
    virtual QString NomeBanco() const = 0;
    virtual QStringList Tabelas() const = 0;
    virtual void EncheListas(const QString& tabela) = 0;
    virtual QStringList Indices() const = 0;
    virtual QStringList Campos() const = 0;
    // The table the user has chosen in the list (its position in Tabelas()), -1 for none.
    virtual int TabelaEscolhida() const = 0;
};

// Prints the structure of the chosen database on superficie: a heading on every page (title,
// database name and a bar), then per table its name in bold, its indexes from print column 12 and
// its fields from column 20, and a thin rule. A page that has passed nine tenths of its height
// continues on a new page. Afterwards the window shows again the table that was chosen. The progress
// window (when given) advances table by table; a cancel there drops the document (nothing is
// printed). False when the device refused the document or the user cancelled.
bool ImprimeEstrutura(FonteEstrutura& fonte, SuperficiePagina& superficie, ProgressoRelatorio* progresso = nullptr);

} // namespace zov::output
