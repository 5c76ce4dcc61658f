#pragma once

#include "platform/ui/FonteGrade.h"

#include <QVariant>

#include <functional>

namespace zov::engine {
class Recordset;
}

namespace zov::shell {

// The rows of a user's query as its result grid shows them: the very rows the run kept in its
// record set (engine::Recordset::ValorGuardado), read where they lie. Nothing is copied, so a
// result of hundreds of thousands of rows takes its memory once, and the rows go with the record
// set when the window lets it go. The record set is asked for at each read (the window's filter
// opens another), never owned here.
class LinhasDaConsulta : public platform::FonteGrade {
public:
    // registros: the window's record set now, or nullptr when the grid shows no rows.
    // Grid column i is the record set's field i.
    explicit LinhasDaConsulta(std::function<engine::Recordset*()> registros);

    int Linhas() const override { return m_linhas; }
    QVariant Valor(int linha, int coluna) const override;
    QByteArray Marca(int linha) const override;
    int LinhaDaMarca(const QByteArray& marca) const override;
    // Takes the record set the window holds now.
    void Rele() override;

    // The value of a column whose text is the widest its rows show, by kind: the largest and the
    // smallest number (a sign widens), the longest text, a date; Null when every row is empty.
    struct MaisLargos {
        QVariant maior, menor;
    };
    MaisLargos ValoresMaisLargos(int coluna) const;

private:
    std::function<engine::Recordset*()> m_registros;
    int m_linhas = 0;
};

} // namespace zov::shell
