#pragma once

#include "platform/ui/FonteGrade.h"

#include "engine/Costura.h"
#include "engine/Parametros.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zov::engine {
class Database;
class ConsultaPaginada;
class Recordset;
} // namespace zov::engine

namespace zov::shell {

// The browse grid's rows: the window's SELECT, read when the grid is (re)bound, with the record
// set's bookmarks so that a row of the grid names a record of the window's set. When its rows are
// rows of one table, a read takes only their identities in order, and the values of the rows the
// grid shows are read a page at a time as it asks for them, and the identities past the first pages
// when the grid first reaches them (a table of many thousand rows opens at once); any other statement (a computed list) is read whole, or taken whole from the window's
// record set that has just run it. Never writes.
class FonteRegistros : public platform::FonteGrade {
public:
    // Rows whose values one read brings, and how many such pages stay kept (the rows on screen
    // and around them while the user scrolls back and forth).
    static constexpr int kLinhasPorPagina = 150;
    static constexpr size_t kPaginasGuardadas = 6;
    // Rows each statement of LinhasDeUmEstado reads (its list of rowids stays short).
    static constexpr int kLinhasPorLeitura = 2000;

    // campos: the grid columns' fields, in column order. The statement is asked at each read (the
    // window's filter and order change it); valores, when given, its values for the `?` marks.
    FonteRegistros(std::function<engine::Database*()> banco, std::function<QString()> sql, QStringList campos,
                   std::function<engine::Parametros()> valores = {});
    ~FonteRegistros() override;

    int Linhas() const override;
    // A row deleted (or changed out of the statement's conditions) since the read shows empty.
    QVariant Valor(int linha, int coluna) const override;
    QByteArray Marca(int linha) const override;
    int LinhaDaMarca(const QByteArray& marca) const override;
    void Rele() override;
    // The window's statement run anew (its filter and order as they stand), its rows and their
    // values all read in one read transaction of the file, whether the grid reads it by pages or
    // read it whole: the rows the file holds now, never the list of rows the grid read when it
    // opened. Throws the engine's error (a file another station keeps busy, a closed database).
    std::vector<std::vector<QVariant>> LinhasDeUmEstado(int colunas) const override;
    // Rows read by pages: the values of rows `linhas` the grid lists (all when empty) read again,
    // all in one read transaction; a row deleted since comes back empty. Rows read whole are the
    // state they were read in. Throws as LinhasDeUmEstado.
    std::vector<std::vector<QVariant>> ValoresDeUmEstado(int colunas, const std::vector<int>& linhas) const override;
    // Called inside LinhasDeUmEstado's read transaction after each block of kLinhasPorLeitura rows
    // that more rows follow: a test lets another station try to commit there.
    Costura<void()> aposBloco;
    // The next read takes these rowids as the statement's rows, in order (a record set over the same
    // statement has just read them), instead of reading them again: one scan of the table, not two.
    void UsaLinhasNaProximaLeitura(std::vector<qint64> rowids) { m_linhasLidas = std::move(rowids); }
    // A computed list: the next read of `sql` takes the rows of this record set, which has just
    // run that statement, with its bookmarks, instead of running it again. The record set stays on
    // its current row; one without a current row (or with an edit pending) is not taken.
    void UsaRegistrosNaProximaLeitura(engine::Recordset& registros, const QString& sql);

private:
    struct Pagina {
        int numero;
        std::vector<std::vector<QVariant>> linhas; // each in the paged statement's column order
    };
    const Pagina* PaginaDaLinha(int linha) const;
    void LeRestantes() const;
    void LeTudo(engine::Database& banco, const QString& sql, const engine::Parametros& valores);
    // Appends every row of the record set from where it stands: the grid's values and the marks.
    void Acrescenta(engine::Recordset& registros, std::vector<QVariant>& valores,
                    std::vector<QByteArray>& marcas) const;
    void IndexaMarcas(); // m_linhaDaMarca from m_marcas

    struct Copiadas {
        QString sql;
        std::vector<QVariant> valores;
        std::vector<QByteArray> marcas;
    };

    std::function<engine::Database*()> m_banco;
    std::function<QString()> m_sql;
    QStringList m_campos;
    std::function<engine::Parametros()> m_parametros;
    std::optional<std::vector<qint64>> m_linhasLidas;
    std::optional<Copiadas> m_copiadas;
    // Read by pages:
    std::unique_ptr<engine::ConsultaPaginada> m_paginada;
    std::vector<int> m_colunas; // per grid column, its column in m_paginada
    mutable std::deque<Pagina> m_paginas; // the most recently read first
    // Read whole:
    std::vector<QVariant> m_valores; // row-major, m_campos.size() per row
    std::vector<QByteArray> m_marcas;
    QHash<QByteArray, int> m_linhaDaMarca;
};

} // namespace zov::shell
