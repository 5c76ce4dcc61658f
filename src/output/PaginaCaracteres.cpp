#include "output/PaginaCaracteres.h"

#include "core/base/Textos.h"

#include <algorithm>

namespace zov::output {

void PaginaCaracteres::Define(int maxLinhas, int largLinha) {
    m_maxLinhas = std::max(1, maxLinhas);
    m_largLinha = std::max(1, largLinha);
    Limpa();
}

void PaginaCaracteres::Limpa() {
    m_linhas.clear();
}

void PaginaCaracteres::Escreve(int linha, int coluna, const QString& texto) {
    linha = std::max(1, linha);
    coluna = std::max(1, coluna);
    if (linha > m_maxLinhas || coluna > m_largLinha)
        return;
    while (m_linhas.size() < linha)
        m_linhas << QString(m_largLinha, u' ');
    QString& l = m_linhas[linha - 1];
    const QString parte = texto.left(m_largLinha - coluna + 1);
    l.replace(coluna - 1, parte.size(), parte);
}

QStringList PaginaCaracteres::LinhasAparadas() const {
    QStringList r;
    for (const QString& l : m_linhas)
        r << core::SemBrancosFinais(l);
    while (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

} // namespace zov::output
