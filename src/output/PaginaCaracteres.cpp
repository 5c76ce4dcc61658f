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
    m_trechos.clear();
}

int PaginaCaracteres::Linha(int linha) {
    linha = std::max(1, linha);
    if (linha > m_maxLinhas)
        return -1;
    while (m_linhas.size() < linha) {
        m_linhas << QString(m_largLinha, u' ');
        m_textos << QString(m_largLinha, u' ');
        m_reguas.emplace_back();
        m_trechos.emplace_back();
    }
    return linha - 1;
}

void PaginaCaracteres::RefazLinha(int i) {
    m_linhas[i] = m_textos[i];
    for (const Trecho& r : m_reguas[size_t(i)])
        m_linhas[i].replace(r.inicio, r.fim - r.inicio + 1, QString(r.fim - r.inicio + 1, u'_'));
}

// Courier's characters are wider than the graphic page's, so a text may reach the column of an
// item typed after it on the same row ("Conservação: REGULAR" under "Cadastro:", a label under the
// total after it). Typed over it, a value would be lost, and right after it the two would read as
// one word ("BOMCadastro", a year glued to its label). The earlier text makes room first, moving
// left into the blanks before it (TextoTocado, FechaBrancos), so that a figure keeps its column;
// what room is still missing the later text takes by moving right past each text it meets or
// touches, one blank between (PassaDosTextos). The same text typed again at its place (a title
// printed twice) stays.

// The one earlier text that the new one meets or touches, when it starts before the new one and no
// other text is met; -1 otherwise.
int PaginaCaracteres::TextoTocado(int i, int coluna, const QString& texto) const {
    const Trecho novo{coluna - 1, coluna - 2 + int(texto.size())};
    int tocado = -1;
    const auto& trechos = m_trechos[size_t(i)];
    for (int k = 0; k < int(trechos.size()); ++k) {
        const Trecho& t = trechos[size_t(k)];
        if (!t.Cruza(novo.inicio - 1, novo.fim) || MesmoTexto(i, t, novo, texto))
            continue;
        if (tocado >= 0 || t.inicio >= novo.inicio)
            return -1;
        tocado = k;
    }
    return tocado;
}

bool PaginaCaracteres::MesmoTexto(int i, const Trecho& t, const Trecho& novo, const QString& texto) const {
    return t.inicio == novo.inicio && t.fim == novo.fim && QStringView(m_textos[i]).mid(novo.inicio, texto.size()) == texto;
}

// The new column, 1-based.
int PaginaCaracteres::PassaDosTextos(int i, int coluna, const QString& texto) const {
    for (bool moveu = true; moveu;) {
        moveu = false;
        const Trecho novo{coluna - 1, coluna - 2 + int(texto.size())};
        for (const Trecho& t : m_trechos[size_t(i)]) {
            if (!t.Cruza(novo.inicio - 1, novo.fim) || MesmoTexto(i, t, novo, texto))
                continue;
            coluna = t.fim + 3;
            moveu = true;
            break;
        }
    }
    return coluna;
}

// Frees up to `falta` columns right before column `ate` (0-based) by closing up the blank runs
// before column `de`, from the nearest on, each run kept one blank wide (the row's leading blanks
// may all go): the texts between them and `ate` move left, and nothing from `ate` on moves. A row
// with rules keeps its places. The columns freed.
int PaginaCaracteres::FechaBrancos(int i, int de, int ate, int falta) {
    if (falta <= 0 || !m_reguas[size_t(i)].empty())
        return 0;
    // `ate` may lie past the row's end (a text moved past another one that ends there).
    QString r = m_textos[i].leftJustified(std::max(ate, m_largLinha), u' ');
    int livres = 0;
    int k = de - 1;
    while (k >= 0 && livres < falta) {
        const int fimDoTrecho = k;
        while (k >= 0 && r[k] == u' ')
            --k;
        const int brancos = fimDoTrecho - k;
        const int tira = std::min(k < 0 ? brancos : std::max(0, brancos - 1), falta - livres);
        if (tira > 0) {
            r.remove(k + 1, tira);
            r.insert(ate - tira, QString(tira, u' '));
            livres += tira;
            for (Trecho& t : m_trechos[size_t(i)]) {
                if (t.inicio > k && t.inicio < ate) {
                    t.inicio -= tira;
                    t.fim -= tira;
                }
            }
        }
        while (k >= 0 && r[k] != u' ')
            --k;
    }
    r.truncate(m_largLinha);
    m_textos[i] = r;
    m_linhas[i] = r;
    return livres;
}

// A text that would run past the row's end (a date or a total at the right margin, whose
// characters are wider here than on the graphic page) is printed whole: a total cut to
// "3.085.577,7" is a wrong figure. The row's texts before it move left into the blanks between
// them until it fits; what still does not fit is cut, as before.
void PaginaCaracteres::Escreve(int linha, int coluna, const QString& textoComBrancos) {
    // Only the text's characters are typed: its blanks around them would wipe what stands there.
    int antes = 0;
    while (antes < textoComBrancos.size() && textoComBrancos[antes] == u' ')
        ++antes;
    const QString texto = core::SemBrancosFinais(textoComBrancos.mid(antes));
    coluna = std::max(1, coluna) + antes;
    const int i = texto.isEmpty() || coluna > m_largLinha ? -1 : Linha(linha);
    if (i < 0)
        return;
    if (const int k = TextoTocado(i, coluna, texto); k >= 0) {
        const Trecho t = m_trechos[size_t(i)][size_t(k)];
        FechaBrancos(i, t.inicio, t.fim + 1, t.fim + 3 - coluna);
    }
    coluna = PassaDosTextos(i, coluna, texto);
    coluna -= FechaBrancos(i, coluna - 1, coluna - 1, coluna - 1 + int(texto.size()) - m_largLinha);
    if (coluna > m_largLinha)
        return;
    const QString parte = texto.left(m_largLinha - coluna + 1);
    m_textos[i].replace(coluna - 1, parte.size(), parte);
    const Trecho escrito{coluna - 1, coluna - 2 + int(parte.size())};
    m_trechos[size_t(i)].push_back(escrito);
    // The rules this text crosses are left out.
    std::erase_if(m_reguas[size_t(i)], [&](const Trecho& r) { return r.Cruza(escrito.inicio, escrito.fim); });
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
