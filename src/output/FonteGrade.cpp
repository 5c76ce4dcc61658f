#include "output/FonteGrade.h"

#include <QAbstractItemModel>

namespace zov::output {

FonteGradeModelo::FonteGradeModelo(QString titulo, QList<ColunaGrade> colunas, const QAbstractItemModel& modelo)
    : m_titulo(std::move(titulo)), m_colunas(std::move(colunas)), m_modelo(modelo) {}

int FonteGradeModelo::Linhas() const {
    return m_modelo.rowCount();
}

QVariant FonteGradeModelo::Valor(int linha, int coluna) const {
    return m_modelo.data(m_modelo.index(linha, coluna), Qt::EditRole);
}

} // namespace zov::output
