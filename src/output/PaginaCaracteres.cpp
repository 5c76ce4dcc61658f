#include "output/PaginaCaracteres.h"

#include "core/base/Textos.h"

#include <algorithm>

namespace zov::output {

void PaginaCaracteres::Define(int maxLinhas, int largLinha, bool alargavel) {
    m_maxLinhas = std::max(1, maxLinhas);
    m_largLinha = std::max(1, largLinha);
    m_alargavel = alargavel;
    Limpa();
}

void PaginaCaracteres::Limpa() {
    m_linhas.clear();
    m_textos.clear();
    m_reguas.clear();
    m_partes.clear();
    m_digitados.clear();
}

int PaginaCaracteres::Linha(int linha) {
    linha = std::max(1, linha);
    if (linha > m_maxLinhas)
        return -1;
    while (m_linhas.size() < linha) {
        m_linhas << QString(m_largLinha, u' ');
        m_textos << QString(m_largLinha, u' ');
        m_reguas.emplace_back();
        m_partes.emplace_back();
        m_digitados.emplace_back();
    }
    return linha - 1;
}

// Courier's characters are wider than the graphic page's, so a text may reach the column of an
// item typed after it on the same row ("Conservação: REGULAR" under "Cadastro:", a label under the
// total after it, a right-aligned figure under the next column's). Typed over it, a value would be
// lost, and right after it the two would read as one word ("BOMCadastro", "199999,998Total R$:").
// The row is therefore kept as its parts at their own columns and laid out again whenever a part
// is added: the earlier part makes room first, moving left into the blanks before it, so that a
// figure keeps its column; what room is still missing the later part takes by moving right.
std::vector<int> PaginaCaracteres::Colunas(const std::vector<Parte>& partes, int largura, bool puxa) const {
    const int n = int(partes.size());
    std::vector<int> c(size_t(n), 0);
    std::vector<bool> moveu(size_t(n), false);
    const auto tamanho = [&](int k) { return int(partes[size_t(k)].texto.size()); };
    const auto grupo = [&](int k) { return partes[size_t(k)].grupo; };
    for (int k = 0; k < n; ++k)
        c[size_t(k)] = partes[size_t(k)].coluna;
    if (puxa && n > 0) {
        if (largura > 0 && c[size_t(n - 1)] > largura - tamanho(n - 1)) {
            c[size_t(n - 1)] = largura - tamanho(n - 1);
            moveu[size_t(n - 1)] = true;
        }
        for (int k = n - 2; k >= 0; --k) {
            const int limite = c[size_t(k + 1)] - tamanho(k) - 1;
            if (c[size_t(k)] <= limite)
                continue;
            const int falta = c[size_t(k)] - limite;
            // A text met by one at its own column moves left whole, its own gaps kept; before a text
            // that moved, every blank makes room, nearest first.
            int de = k;
            if (grupo(k) != grupo(k + 1) && !moveu[size_t(k + 1)])
                while (de > 0 && grupo(de - 1) == grupo(k))
                    --de;
            for (int j = de; j <= k; ++j) {
                c[size_t(j)] -= falta;
                moveu[size_t(j)] = true;
            }
        }
    }
    // What the row's start leaves missing, the later texts take by moving right, each whole.
    for (int k = 0; k < n; ++k) {
        const int falta = (k == 0 ? 0 : c[size_t(k - 1)] + tamanho(k - 1) + 1) - c[size_t(k)];
        if (falta <= 0)
            continue;
        for (int j = k; j < n && (j == k || grupo(j) == grupo(k)); ++j)
            c[size_t(j)] += falta;
    }
    if (!puxa)
        return c;
    // A text so moved right against the one before it gets back what the blanks before that one's
    // start can give, nearest first (gaps inside earlier texts too): the one it meets moves left.
    const auto fimAntes = [&](int k) { return k == 0 ? -1 : c[size_t(k - 1)] + tamanho(k - 1); };
    const auto moveGrupo = [&](int k, int para) {
        const int d = c[size_t(k)] - para;
        for (int j = k; j < n && (j == k || grupo(j) == grupo(k)); ++j)
            c[size_t(j)] -= d;
    };
    for (int k = 1; k < n; ++k) {
        if (grupo(k) == grupo(k - 1) || c[size_t(k)] <= partes[size_t(k)].coluna)
            continue;
        moveGrupo(k, std::max(partes[size_t(k)].coluna, fimAntes(k) + 1));
        int falta = c[size_t(k)] - partes[size_t(k)].coluna;
        int inicio = k - 1;
        while (inicio > 0 && grupo(inicio - 1) == grupo(k - 1))
            --inicio;
        for (int j = inicio - 1; j >= 0 && falta > 0; --j) {
            const int tira = std::min(falta, c[size_t(j + 1)] - (c[size_t(j)] + tamanho(j)) - 1);
            if (tira <= 0)
                continue;
            for (int m = j + 1; m < k; ++m)
                c[size_t(m)] -= tira;
            falta -= tira;
        }
        moveGrupo(k, std::max(partes[size_t(k)].coluna, fimAntes(k) + 1));
    }
    return c;
}

// Nothing is cut where the row may grow (a text export: "2.023,085" written "2.023,0" is a wrong
// figure, and a description cut at the page's edge loses its model's number). A row that does not
// fit even with its blanks closed up then keeps every part at its own column, moved right only past
// the parts before it, rather than squeezing its descriptions to one blank and growing anyway.
void PaginaCaracteres::RefazLinha(int i) {
    const std::vector<Parte>& partes = m_partes[size_t(i)];
    // A row with rules keeps its places: its texts only move right past each other.
    const bool comReguas = !m_reguas[size_t(i)].empty();
    std::vector<int> c = Colunas(partes, m_largLinha, !comReguas);
    const auto fim = [&](const std::vector<int>& colunas) {
        return partes.empty() ? 0 : colunas.back() + int(partes.back().texto.size());
    };
    int largura = m_largLinha;
    if (m_alargavel && fim(c) > m_largLinha) {
        c = Colunas(partes, 0, false);
        largura = fim(c);
    }
    QString r(largura, u' ');
    std::vector<Trecho> escritos;
    for (size_t k = 0; k < partes.size(); ++k) {
        if (c[k] >= largura)
            continue;
        const QString parte = partes[k].texto.left(largura - c[k]);
        r.replace(c[k], parte.size(), parte);
        escritos.push_back({c[k], c[k] + int(parte.size()) - 1});
    }
    m_textos[i] = r;
    // The rules a text crosses are left out.
    std::erase_if(m_reguas[size_t(i)], [&](const Trecho& regua) {
        return std::any_of(escritos.begin(), escritos.end(),
                           [&](const Trecho& t) { return regua.Cruza(t.inicio, t.fim); });
    });
    DesenhaReguas(i);
}

void PaginaCaracteres::DesenhaReguas(int i) {
    m_linhas[i] = m_textos[i];
    for (const Trecho& regua : m_reguas[size_t(i)])
        m_linhas[i].replace(regua.inicio, regua.fim - regua.inicio + 1, QString(regua.fim - regua.inicio + 1, u'_'));
}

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
    // The same text typed again at its place (a title printed twice) stays as it is.
    auto& digitados = m_digitados[size_t(i)];
    if (std::find(digitados.begin(), digitados.end(), std::pair(coluna - 1, texto)) != digitados.end())
        return;
    digitados.emplace_back(coluna - 1, texto);
    std::vector<Parte>& partes = m_partes[size_t(i)];
    // The parts between runs of two blanks or more, each at its own column, after the texts that
    // begin at or before this one.
    auto onde = std::upper_bound(partes.begin(), partes.end(), coluna - 1,
                                 [](int col, const Parte& p) { return col < p.inicioGrupo; });
    const int grupo = int(digitados.size());
    for (qsizetype k = 0; k < texto.size();) {
        qsizetype fim = k;
        while (fim < texto.size() && !(texto[fim] == u' ' && fim + 1 < texto.size() && texto[fim + 1] == u' '))
            ++fim;
        onde = partes.insert(onde, Parte{coluna - 1 + int(k), texto.mid(k, fim - k), grupo, coluna - 1}) + 1;
        for (k = fim; k < texto.size() && texto[k] == u' ';)
            ++k;
    }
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
    DesenhaReguas(i);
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
