/*
 * Builds a report of a chosen number of rows with no database, making each row's text from its
 * index. The heading sets the vertical position, each row moves it down, and the fit test reads
 * it.
 */
#pragma once

// The 1,000-page document of the output benchmark and of the equal-pages test: the auxiliary
// list's layout, a 12-item heading and 47 rows of two columns a page.

#include "output/CorpoRelatorio.h"
#include "output/SaidaRelatorio.h"

namespace zov::output::teste {

class ListaLonga : public CorpoRelatorio {
public:
    // Follows from the positions below, so it must change with them: a page of 1,000 needs 47,000
    // rows.
    static constexpr int kLinhasPorPagina = 47;
    explicit ListaLonga(int linhas) : m_linhas(linhas) {}
    QString TituloLog() const override { return {}; }
    Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    int AbreConsulta() override { return m_linhas; }
    void Cabecalho(SaidaRelatorio& s, int pagina) override {
        // Without this reset the 250.52 left by a full page would let no row fit on the next.
        vgPosLin = 29.62;
        s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, QStringLiteral("W=700|L=192|JC=191.79"));
        s.ImprimeItem(QStringLiteral("PREFEITURA MUNICIPAL"), 2.91, 14.81, QStringLiteral("L=192|JC=191.79"));
        s.ImprimeItem(QStringLiteral("RELAÇÃO DE TIPOS DE SERVIÇOS"), 2.91, 19.04, QStringLiteral("L=192|JC=191.79"));
        s.ImprimeItem(QStringLiteral("PAG:"), 186.86, 18.25, QStringLiteral("L=12|JD"));
        s.ImprimeItem(pagina, 193.56, 18.25, QStringLiteral("L=6|JD"), QStringLiteral("9999"));
        s.ImprimeItem(QString(), 1.05, 22.88, QStringLiteral("LIN=B0/1.05/22.88/194.7/22.88"));
        s.ImprimeItem(QString(), 1.05, 251, QStringLiteral("LIN=B0/1.05/251/193.91/251"));
    }
    // The 47th row starts at 29.62 + 46 * 4.7 = 245.82 and fits (249.52); a 48th would reach
    // 254.22.
    bool CabeLinha() const override { return vgPosLin + 3.7 <= 250; }
    double Linha(SaidaRelatorio& s, int i) override {
        s.ImprimeItem(QStringLiteral("TIPO %1").arg(i % 9), 1.05, vgPosLin, QStringLiteral("L=78"));
        s.ImprimeItem(QStringLiteral("DESCRIÇÃO DO SERVIÇO NÚMERO %1").arg(i), 83.59, vgPosLin, QStringLiteral("L=110"));
        vgPosLin += 4.7;
        return 1;
    }

private:
    int m_linhas;
};

} // namespace zov::output::teste
