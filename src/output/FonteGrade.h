#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

class QAbstractItemModel;

namespace zov::output {

// Field types of a grid column, as the record sets number them.
namespace TipoCampo {
inline constexpr int SimNao = 1;
inline constexpr int Byte = 2;
inline constexpr int Inteiro = 3;
inline constexpr int Longo = 4;
inline constexpr int Moeda = 5;
inline constexpr int Simples = 6;
inline constexpr int Duplo = 7;
inline constexpr int Data = 8;
inline constexpr int Texto = 10;
inline constexpr int Binario = 11;
inline constexpr int Memorando = 12;
} // namespace TipoCampo

// One column of a data window's browse grid.
struct ColunaGrade {
    QString titulo;     // the grid's caption
    QString campo;      // the record-set field's name
    int tipo = TipoCampo::Texto;
    int larguraTwips = 1440;
    bool visivel = true;
    int tamanho = 0;    // defined size of a text field (fixed-width files)
    QString mascara;    // the field dictionary's mask
    bool numerico() const { return tipo >= TipoCampo::Byte && tipo <= TipoCampo::Duplo; }
};

// What the grid print and the grid graph read of a data window's grid: its caption, its columns
// in grid order, its rows (in the record set's order, with its filter) and the user's selection.
// The browse grid of the data windows answers it through an adapter.
class FonteGrade {
public:
    virtual ~FonteGrade() = default;
    virtual QString Titulo() const = 0;
    virtual QList<ColunaGrade> Colunas() const = 0;
    virtual int Linhas() const = 0;
    virtual QVariant Valor(int linha, int coluna) const = 0;
    // Selection: the first and last selected columns (-1 when none) and the selected rows.
    virtual int SelInicioColuna() const { return -1; }
    virtual int SelFimColuna() const { return -1; }
    virtual QList<int> LinhasSelecionadas() const { return {}; }
    // The row the window stands on, kept and given back around a graph.
    virtual int LinhaAtual() const { return 0; }
    virtual void DefineLinhaAtual(int) {}
    // Every row's values, in the order of Colunas(), the rows and their values all of one state:
    // what a print or an export lays out, so that its lines and its totals are of one state however
    // long it takes. A data window's grid reads its rows by pages from the shared file; it runs its
    // statement anew here, its filter and order as they stand. By default, the values Valor gives.
    // Throws the engine's error.
    virtual std::vector<std::vector<QVariant>> LinhasDeUmEstado() const;
    // The values of rows `linhas` of the grid (as Linhas() and the selection count them; every row
    // when empty), all read in one state: what a graph of the grid's rows draws. By default, the
    // values Valor gives. Throws the engine's error.
    virtual std::vector<std::vector<QVariant>> ValoresDeUmEstado(const QList<int>& linhas) const;
};

// A grid as one reading left it, with its caption, columns and selection: what a grid print lays
// out and writes, or a graph draws, never read again from the window's grid.
class FonteGradeLida : public FonteGrade {
public:
    // The grid's statement's rows and values as the file holds them now (LinhasDeUmEstado): a print.
    explicit FonteGradeLida(const FonteGrade& origem);
    // Rows `linhas` the grid lists (every row when empty), their values read in one state
    // (ValoresDeUmEstado), the selection being those rows: a graph of the rows the user chose or
    // sees. With lerValores false and no rows given, as many rows as the grid has, empty, nothing
    // read: a graph refused for its size before reading.
    FonteGradeLida(const FonteGrade& origem, const QList<int>& linhas, bool lerValores);
    QString Titulo() const override { return m_titulo; }
    QList<ColunaGrade> Colunas() const override { return m_colunas; }
    int Linhas() const override { return int(m_linhas.size()); }
    QVariant Valor(int linha, int coluna) const override;
    int SelInicioColuna() const override { return m_selInicio; }
    int SelFimColuna() const override { return m_selFim; }
    QList<int> LinhasSelecionadas() const override { return m_linhasSel; }
    int LinhaAtual() const override { return m_atual; }

private:
    QString m_titulo;
    QList<ColunaGrade> m_colunas;
    std::vector<std::vector<QVariant>> m_linhas;
    int m_selInicio, m_selFim, m_atual;
    QList<int> m_linhasSel;
};

// A grid over an item model: the model's rows and columns, with the columns described apart.
class FonteGradeModelo : public FonteGrade {
public:
    FonteGradeModelo(QString titulo, QList<ColunaGrade> colunas, const QAbstractItemModel& modelo);
    QString Titulo() const override { return m_titulo; }
    QList<ColunaGrade> Colunas() const override { return m_colunas; }
    int Linhas() const override;
    QVariant Valor(int linha, int coluna) const override;
    int SelInicioColuna() const override { return m_selInicio; }
    int SelFimColuna() const override { return m_selFim; }
    QList<int> LinhasSelecionadas() const override { return m_linhasSel; }
    int LinhaAtual() const override { return m_atual; }
    void DefineLinhaAtual(int linha) override { m_atual = linha; }
    void Seleciona(int inicio, int fim, QList<int> linhas) {
        m_selInicio = inicio;
        m_selFim = fim;
        m_linhasSel = std::move(linhas);
    }

private:
    QString m_titulo;
    QList<ColunaGrade> m_colunas;
    const QAbstractItemModel& m_modelo;
    int m_selInicio = -1, m_selFim = -1, m_atual = 0;
    QList<int> m_linhasSel;
};

} // namespace zov::output
