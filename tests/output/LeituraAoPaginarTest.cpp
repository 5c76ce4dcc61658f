// A report body that reads its rows as the pages reach them: the page frame asks it for more rows
// when it reaches the end of those read, so the first page needs only its own rows, and every way a
// page is reached (a whole run, the preview page by page, a jump, the last page) gives the pages a
// body that read every row at once gives.
#include "output/CorpoRelatorio.h"
#include "output/EstadoSaida.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "output/RodadaDoMotor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace zov::output;

namespace {

std::string Texto(const QStringList& l) {
    return l.join(QStringLiteral(" | ")).toStdString();
}

// Rows of one line each, 20 to a page under a one-line heading, and a closing line with the row
// count. Read whole when the run opens, or a block of rows at a time as the frame asks for them.
class Linhas : public CorpoRelatorio {
public:
    Linhas(int total, int bloco) : m_total(total), m_bloco(bloco) {}

    QString TituloLog() const override { return {}; }
    Papel PapelRelatorio() const override { return {100, 120, 1, 9}; }
    int AbreConsulta() override {
        lidas = m_bloco > 0 ? std::min(m_total, m_bloco) : m_total;
        return lidas;
    }
    int LeAte(int i) override {
        while (m_bloco > 0 && i >= lidas && lidas < m_total)
            lidas = std::min(m_total, lidas + m_bloco);
        return lidas;
    }
    void Cabecalho(SaidaRelatorio& s, int pagina) override {
        m_pagina = pagina;
        vgPosLin = 0;
        if (!s.procurando)
            desenhado[pagina].clear();
        Coloca(s, QStringLiteral("PÁGINA %1").arg(pagina));
    }
    bool CabeLinha() const override { return vgPosLin + kLinha <= kLimite; }
    double Linha(SaidaRelatorio& s, int i) override {
        Coloca(s, QStringLiteral("linha %1").arg(i));
        return 0;
    }
    void Fechamento(SaidaRelatorio& s) override { Coloca(s, QStringLiteral("FIM: %1 linhas").arg(lidas)); }

    std::map<int, QStringList> desenhado; // what each page showed when it was last drawn
    int lidas = 0;                        // the rows read so far

private:
    static constexpr double kLinha = 5;
    static constexpr double kLimite = 105; // the heading's line and 20 rows

    void Coloca(SaidaRelatorio& s, const QString& texto) {
        s.ImprimeItem(texto, 5, vgPosLin);
        vgPosLin += kLinha;
        if (!s.procurando)
            desenhado[m_pagina] << texto;
    }

    int m_total, m_bloco;
    int m_pagina = 0;
};

constexpr int kTotal = 95; // five pages, the last with 15 rows and the closing line

std::map<int, QStringList> RodadaInteira(int bloco, int& paginas) {
    Linhas corpo(kTotal, bloco);
    paginas = teste::RodaInteiro(corpo);
    return corpo.desenhado;
}

TEST(LeituraAoPaginar, AWholeRunGivesThePagesOfABodyThatReadEveryRowAtOnce) {
    int paginas = 0;
    const std::map<int, QStringList> inteira = RodadaInteira(0, paginas);
    ASSERT_EQ(paginas, 5);
    ASSERT_EQ(inteira.at(5).back(), QStringLiteral("FIM: 95 linhas"));
    // Blocks smaller than a page, as large as one, larger, and one row at a time.
    for (int bloco : {7, 20, 33, 1}) {
        SCOPED_TRACE(bloco);
        int n = 0;
        const std::map<int, QStringList> aos = RodadaInteira(bloco, n);
        EXPECT_EQ(n, paginas);
        for (int p = 1; p <= paginas; ++p)
            EXPECT_EQ(Texto(aos.at(p)), Texto(inteira.at(p))) << "page " << p;
    }
}

TEST(LeituraAoPaginar, ThePreviewReadsOnlyAsFarAsThePagesItShows) {
    int paginas = 0;
    const std::map<int, QStringList> inteira = RodadaInteira(0, paginas);
    teste::AplicacaoDoMotor();
    Linhas corpo(kTotal, 7);
    MolduraPagina moldura(corpo);
    SuperficieImagem pic(corpo.PapelRelatorio());
    ASSERT_TRUE(moldura.ProssegueExecucao(pic, Navega::RelatorioInteiro).isEmpty());
    EXPECT_EQ(Texto(corpo.desenhado[1]), Texto(inteira.at(1)));
    // Page 1's 20 rows and the row that begins page 2: three blocks of 7, not the report.
    EXPECT_EQ(corpo.lidas, 21);
    EXPECT_TRUE(moldura.preview.podeAvancar);
    int mostrada = 1;
    while (moldura.preview.podeAvancar) {
        moldura.ProssegueExecucao(pic, Navega::Proxima);
        ASSERT_EQ(moldura.preview.vgContaPg, ++mostrada);
        EXPECT_EQ(Texto(corpo.desenhado[mostrada]), Texto(inteira.at(mostrada))) << "page " << mostrada;
        EXPECT_LE(corpo.lidas, std::min(kTotal, mostrada * 20 + 7)) << "page " << mostrada;
    }
    EXPECT_EQ(mostrada, paginas);
    for (int p : {3, 1, paginas, 2}) {
        moldura.ProssegueExecucao(pic, p);
        EXPECT_EQ(Texto(corpo.desenhado[p]), Texto(inteira.at(p))) << "page " << p;
    }

    // A fresh run going straight to the last page, or to a page it has not reached, reads on to it.
    for (int alvo : {Navega::Ultima, 4}) {
        Linhas outro(kTotal, 7);
        MolduraPagina segunda(outro);
        segunda.ProssegueExecucao(pic, Navega::RelatorioInteiro);
        segunda.ProssegueExecucao(pic, alvo);
        const int p = alvo == Navega::Ultima ? paginas : alvo;
        EXPECT_EQ(segunda.preview.vgContaPg, p);
        EXPECT_EQ(Texto(outro.desenhado[p]), Texto(inteira.at(p))) << "page " << p;
    }
    // A page past the last is not found, and the report is then known to end.
    Linhas outro(kTotal, 7);
    MolduraPagina terceira(outro);
    QString aviso;
    terceira.aviso = [&](const QString& t) { aviso = t; };
    terceira.ProssegueExecucao(pic, Navega::RelatorioInteiro);
    terceira.ProssegueExecucao(pic, paginas + 1);
    EXPECT_FALSE(aviso.isEmpty());
    EXPECT_EQ(outro.lidas, kTotal);
    EXPECT_TRUE(terceira.preview.vgFimDoArq);
}

} // namespace
