#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace zov::engine {
class Database;
class Recordset;
} // namespace zov::engine

namespace zov::shell {

class FormataCampos;

// A list's rows as one table's statement of the system's dialect: the rows of the filter range in
// the record set's order, the filter values bound; for a dynaset the rowids it read, in its order.
struct ConsultaDaLista {
    std::function<engine::Database*()> banco; // asked at each read (the field's database)
    QString sql;
    QVariantList valores;
    std::optional<std::vector<qint64>> rowids;
};

// The record set of a field's record-set list as its pop-up walks it: the range of rows that meet
// the field's Filter (a table-type record set sought on its current index; a dynaset shows all its
// rows), the texts shown for a row, the look-up of a bound value and the typed search. Moves the
// field's record set; reads no SQL typed by the user.
class RegistrosLista {
public:
    explicit RegistrosLista(FormataCampos& campo);

    engine::Recordset* Rs() const;
    // The record set is set and holds rows.
    bool TemRegistros() const;
    // On a row (not at a beginning or end marker).
    bool NaLinha() const;
    // On a row that meets every parsed condition of the Filter.
    bool RegistroOk() const;
    // A move within the range: 1 first, 2 previous, 3 next, 4 last. Leaves the record set at a
    // marker when the range has no such row.
    void Pesquisa(int oq);
    // Rows the list would show, at most `limite` counted (the range of a filtered table).
    int ContaLinhas(int limite);
    // The statement of the rows the list shows; none when they are no single table's rows in an
    // order a statement can give (a dynaset over a join or with values of its own, no database).
    std::optional<ConsultaDaLista> Consulta() const;

    // The fields named by ListFields, in order.
    QStringList Colunas() const;
    // Texts of the current row for the columns (Null as empty).
    QStringList Celulas() const;
    // The columns' texts joined by gEspacos, a Null field adding nothing.
    QString TextoExibido() const;
    // Texts of the current row of any record set for the columns (Null as empty).
    QStringList CelulasDe(engine::Recordset& rs) const;
    // BoundColumn of the current row.
    QVariant ValorLigado() const;

    // Goes to the row whose BoundColumn equals `valor` and that meets the Filter; false (the
    // record set's position unspecified) when none.
    bool Localiza(const QVariant& valor);
    // The display text of a bound value that a dynaset list does not hold (a list opened on a
    // few rows until its window fills it): a one-off query of the list's own query without its
    // condition, with the Filter and the value bound; empty when no row has it.
    QString TextoPorConsulta(const QVariant& valor) const;
    // The display text of a bound value (SelecionaItem): the row holding it, else the one-off
    // query; empty when none has it or the look-up fails (the failure is logged). On the row found
    // when it returns true in `naLista`.
    QString TextoDoValor(const QVariant& valor, bool* naLista = nullptr);
    // Typed search: goes to the first row, in the first display field's order, whose first display
    // field begins with `texto` (accents folded, case ignored) and that meets the Filter. From the
    // grid a number equal to the typed one comes first. False when none.
    bool Procura(const QString& texto, bool doGrid);

    QByteArray Marca() const;
    bool VaiPara(const QByteArray& marca);

private:
    bool Filtrada() const;
    bool ComecaCom(const QString& texto) const;
    bool ProcuraNaTabela(const QString& texto);
    bool ProcuraNoDynaset(const QString& texto, bool doGrid);
    void ParaFora(bool depois);

    FormataCampos& campo_;
};

// The text a list cell shows of a field value: numbers with gSepDecimal, dates as dd/mm/yyyy,
// Null as the empty text.
QString TextoDaCelula(const QVariant& valor);
// Two values of a look-up compared as the engine keeps them: numbers by value, dates by date, texts
// ignoring case.
bool MesmoValor(const QVariant& a, const QVariant& b);

} // namespace zov::shell
