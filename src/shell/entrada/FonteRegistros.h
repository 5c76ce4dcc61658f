#pragma once

#include "platform/ui/FonteGrade.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

namespace zov::engine {
class Database;
}

namespace zov::shell {

// The browse grid's rows: a snapshot of the window's SELECT, read when the grid is (re)bound, with
// the record set's bookmarks so that a row of the grid names a record of the window's set.
class FonteRegistros : public platform::FonteGrade {
public:
    // campos: the grid columns' fields, in column order. The statement is asked at each read (the
    // window's filter and order change it).
    FonteRegistros(std::function<engine::Database*()> banco, std::function<QString()> sql, QStringList campos);

    int Linhas() const override { return static_cast<int>(m_marcas.size()); }
    QVariant Valor(int linha, int coluna) const override;
    QByteArray Marca(int linha) const override { return m_marcas[linha]; }
    int LinhaDaMarca(const QByteArray& marca) const override { return m_linhaDaMarca.value(marca, -1); }
    void Rele() override;

private:
    std::function<engine::Database*()> m_banco;
    std::function<QString()> m_sql;
    QStringList m_campos;
    std::vector<QVariant> m_valores; // row-major, m_campos.size() per row
    std::vector<QByteArray> m_marcas;
    QHash<QByteArray, int> m_linhaDaMarca;
};

} // namespace zov::shell
