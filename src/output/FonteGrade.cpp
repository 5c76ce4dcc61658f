/*
 * Copies a grid's cells into memory, so that later reads go to the copy and not to the source.
 * FonteGradeLida's constructors pull the cells through the source's virtual bulk readers, whose
 * defaults here loop over Valor. FonteGradeModelo forwards its reads to an item model held by
 * reference, which must outlive it.
 */
#include "output/FonteGrade.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace zov::output {

FonteGradeModelo::FonteGradeModelo(QString titulo, QList<ColunaGrade> colunas, const QAbstractItemModel& modelo)
    : m_titulo(std::move(titulo)), m_colunas(std::move(colunas)), m_modelo(modelo) {}

int FonteGradeModelo::Linhas() const {
    return m_modelo.rowCount();
}

QVariant FonteGradeModelo::Valor(int linha, int coluna) const {
    return m_modelo.data(m_modelo.index(linha, coluna), Qt::EditRole);
}

std::vector<std::vector<QVariant>> FonteGrade::LinhasDeUmEstado() const {
    const int colunas = int(Colunas().size());
    // A negative count becomes 0, since the cast to size_t would turn it into a huge size.
    std::vector<std::vector<QVariant>> linhas(size_t(std::max(0, Linhas())));
    for (size_t l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < colunas; ++c)
            linhas[l].push_back(Valor(int(l), c));
    return linhas;
}

FonteGradeLida::FonteGradeLida(const FonteGrade& origem)
    : m_titulo(origem.Titulo()), m_colunas(origem.Colunas()), m_linhas(origem.LinhasDeUmEstado()),
      m_selInicio(origem.SelInicioColuna()), m_selFim(origem.SelFimColuna()), m_atual(origem.LinhaAtual()),
      m_linhasSel(origem.LinhasSelecionadas()) {}

FonteGradeLida::FonteGradeLida(const FonteGrade& origem, const QList<int>& linhas, bool lerValores)
    : m_titulo(origem.Titulo()), m_colunas(origem.Colunas()), m_selInicio(origem.SelInicioColuna()),
      m_selFim(origem.SelFimColuna()), m_atual(origem.LinhaAtual()) {
    if (!linhas.isEmpty() || lerValores)
        m_linhas = origem.ValoresDeUmEstado(linhas);
    else
        m_linhas.resize(size_t(std::max(0, origem.Linhas())));
    // The copy numbers its rows from 0: source rows 4 and 7 become rows 0 and 1, and so does the
    // selection, while m_atual keeps the source's number.
    for (int i = 0; i < linhas.size(); ++i)
        m_linhasSel << i;
}

std::vector<std::vector<QVariant>> FonteGrade::ValoresDeUmEstado(const QList<int>& linhas) const {
    if (linhas.isEmpty())
        return LinhasDeUmEstado();
    const int colunas = int(Colunas().size());
    std::vector<std::vector<QVariant>> valores(size_t(linhas.size()));
    for (size_t l = 0; l < valores.size(); ++l)
        for (int c = 0; c < colunas; ++c)
            valores[l].push_back(Valor(linhas[qsizetype(l)], c));
    return valores;
}

QVariant FonteGradeLida::Valor(int linha, int coluna) const {
    if (linha < 0 || size_t(linha) >= m_linhas.size())
        return {};
    const std::vector<QVariant>& valores = m_linhas[size_t(linha)];
    // Rows that were sized but not read hold no cells, so the column is checked against its own
    // row and yields an invalid QVariant.
    return coluna >= 0 && size_t(coluna) < valores.size() ? valores[size_t(coluna)] : QVariant();
}

} // namespace zov::output
