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
    m_textos.clear();
    m_reguas.clear();
}

int PaginaCaracteres::Linha(int linha) {
    linha = std::max(1, linha);
    if (linha > m_maxLinhas)
        return -1;
    while (m_linhas.size() < linha) {
        m_linhas << QString(m_largLinha, u' ');
        m_textos << QString(m_largLinha, u' ');
        m_reguas.emplace_back();
    }
    return linha - 1;
}

void PaginaCaracteres::RefazLinha(int i) {
    m_linhas[i] = m_textos[i];
    for (const Trecho& r : m_reguas[size_t(i)])
        m_linhas[i].replace(r.inicio, r.fim - r.inicio + 1, QString(r.fim - r.inicio + 1, u'_'));
}

// A text that would run past the row's end (a date or a total at the right margin, whose
// characters are wider here than on the graphic page) is printed whole: a total cut to
// "3.085.577,7" is a wrong figure. The row's texts before it move left into the blanks between
// them, from the nearest blank run on, each run kept one blank wide (the row's leading blanks may
// all go), until the text fits; what still does not fit is cut, as before. A row with rules keeps
// its places. The new column, 1-based.
int PaginaCaracteres::AbreEspaco(int i, int coluna, const QString& texto) {
    const int excesso = coluna - 1 + int(core::SemBrancosFinais(texto).size()) - m_largLinha;
    if (excesso <= 0 || !m_reguas[size_t(i)].empty())
        return coluna;
    QString& r = m_textos[i];
    int livres = 0;
    int k = coluna - 2; // 0-based, right before the text
    while (k >= 0 && livres < excesso) {
        const int fimDoTrecho = k;
        while (k >= 0 && r[k] == u' ')
            --k;
        const int brancos = fimDoTrecho - k;
        const int tira = std::min(k < 0 ? brancos : std::max(0, brancos - 1), excesso - livres);
        if (tira > 0) {
            r.remove(k + 1, tira);
            r.append(QString(tira, u' '));
            livres += tira;
        }
        while (k >= 0 && r[k] != u' ')
            --k;
    }
    if (livres > 0)
        m_linhas[i] = r;
    return coluna - livres;
}

void PaginaCaracteres::Escreve(int linha, int coluna, const QString& texto) {
    coluna = std::max(1, coluna);
    const int i = coluna > m_largLinha ? -1 : Linha(linha);
    if (i < 0)
        return;
    coluna = AbreEspaco(i, coluna, texto);
    const QString parte = texto.left(m_largLinha - coluna + 1);
    m_textos[i].replace(coluna - 1, parte.size(), parte);
    auto& reguas = m_reguas[size_t(i)];
    if (reguas.empty()) {
        m_linhas[i].replace(coluna - 1, parte.size(), parte);
        return;
    }
    // The rules this text crosses are left out.
    int inicio = 0, fim = int(parte.size()) - 1;
    while (inicio <= fim && parte[inicio].isSpace())
        ++inicio;
    while (fim >= inicio && parte[fim].isSpace())
        --fim;
    if (inicio <= fim)
        std::erase_if(reguas, [&](const Trecho& r) { return r.inicio <= coluna - 1 + fim && coluna - 1 + inicio <= r.fim; });
    RefazLinha(i);
}

void PaginaCaracteres::EscreveRegua(int linha, int coluna, int n) {
    coluna = std::max(1, coluna);
    const int i = coluna > m_largLinha || n <= 0 ? -1 : Linha(linha);
    if (i < 0)
        return;
    const Trecho r{coluna - 1, std::min(coluna - 1 + n, m_largLinha) - 1};
    if (!QStringView(m_textos[i]).mid(r.inicio, r.fim - r.inicio + 1).trimmed().isEmpty())
        return; // it would cross a text
    m_reguas[size_t(i)].push_back(r);
    RefazLinha(i);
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
