// Reports whose records end in memo lines that may run past the page: the page frame ends a page
// inside a record, and the next page goes on with the first line that did not fit, whichever way
// the page is reached (a whole run, the preview page by page, a jump to the page).
#include "output/CorpoRelatorio.h"
#include "output/EstadoSaida.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "output/RodadaDoMotor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <map>

using namespace zov::output;

namespace {

std::string Texto(const QStringList& l) {
    return l.join(QStringLiteral(" | ")).toStdString();
}

void App() {
    teste::AplicacaoDoMotor();
}

// Records of a name line and notes lines; a page holds 20 lines under its 2-line heading. A page
// that goes on inside a record repeats the record's name from what the body kept when it placed
// the record's block, as the memo reports do.
class Notas : public CorpoRelatorio {
public:
    explicit Notas(std::vector<int> linhasPorRegistro) : m_notas(std::move(linhasPorRegistro)) {}

    QString TituloLog() const override { return {}; }
    Papel PapelRelatorio() const override { return {100, 120, 1, 9}; }
    int AbreConsulta() override { return int(m_notas.size()); }
    void Cabecalho(SaidaRelatorio& s, int pagina) override {
        m_pagina = pagina;
        Coloca(s, QStringLiteral("PÁGINA %1").arg(pagina), 0);
        vgPosLin = 2 * kLinha;
        if (vgLinhaPagina > 0)
            Coloca(s, QStringLiteral("(continuação) ") + m_nomeAtual, kLinha);
    }
    bool CabeLinha() const override { return vgPosLin + kLinha <= kLimite; }
    double Linha(SaidaRelatorio& s, int i) override {
        int l = vgLinhaPagina;
        if (l == 0) {
            m_nomeAtual = QStringLiteral("REGISTRO %1").arg(i);
            Coloca(s, m_nomeAtual, vgPosLin);
            vgPosLin += kLinha;
        }
        for (; l < m_notas[size_t(i)]; ++l) {
            if (vgPosLin + kLinha > kLimite) {
                vgLinhaPagina = l;
                return 0;
            }
            Coloca(s, QStringLiteral("R%1 nota %2").arg(i).arg(l), vgPosLin);
            vgPosLin += kLinha;
        }
        vgLinhaPagina = 0;
        return 0;
    }

    // What each page showed when it was last drawn.
    std::map<int, QStringList> desenhado;

private:
    static constexpr double kLinha = 5;
    static constexpr double kLimite = 110; // 22 lines: the heading's 2 and 20 of the body

    void Coloca(SaidaRelatorio& s, const QString& texto, double y) {
        s.ImprimeItem(texto, 5, y);
        if (!s.procurando) {
            if (y == 0)
                desenhado[m_pagina].clear();
            desenhado[m_pagina] << texto;
        }
    }

    std::vector<int> m_notas;
    QString m_nomeAtual;
    int m_pagina = 0;
};

// Short records, one that runs over a page break, one longer than a whole page, short ones after.
const std::vector<int> kNotas = {3, 2, 12, 1, 45, 0, 4, 17, 2, 30, 1};

std::map<int, QStringList> RodadaInteira(int& paginas) {
    Notas corpo(kNotas);
    paginas = teste::RodaInteiro(corpo);
    return corpo.desenhado;
}

TEST(MemoEntrePaginas, EveryNoteLinePlacedOnceAndInOrderInAWholeRun) {
    int paginas = 0;
    const std::map<int, QStringList> p = RodadaInteira(paginas);
    ASSERT_EQ(int(p.size()), paginas);
    QStringList todas;
    for (const auto& [n, linhas] : p) {
        EXPECT_LE(linhas.size(), 1 + 1 + 20) << "page " << n; // heading, continuation, 20 lines
        for (const QString& l : linhas)
            if (l.contains(QStringLiteral(" nota ")))
                todas << l;
    }
    QStringList esperado;
    for (size_t r = 0; r < kNotas.size(); ++r)
        for (int l = 0; l < kNotas[r]; ++l)
            esperado << QStringLiteral("R%1 nota %2").arg(r).arg(l);
    EXPECT_EQ(Texto(todas), Texto(esperado));
    // The 45-line record fills a page of its own and goes on over the next.
    int continuacoes = 0;
    for (const auto& [n, linhas] : p)
        continuacoes += linhas.size() > 1 && linhas[1].startsWith(QStringLiteral("(continuação) REGISTRO 4"));
    EXPECT_EQ(continuacoes, 2);
}

TEST(MemoEntrePaginas, PreviewShowsTheSamePagesStepByStepAndByJumps) {
    int paginas = 0;
    const std::map<int, QStringList> inteira = RodadaInteira(paginas);
    ASSERT_GE(paginas, 5);

    Notas corpo(kNotas);
    MolduraPagina moldura(corpo);
    SuperficieImagem pic(corpo.PapelRelatorio());
    ASSERT_TRUE(moldura.ProssegueExecucao(pic, Navega::RelatorioInteiro).isEmpty());
    EXPECT_EQ(Texto(corpo.desenhado[1]), Texto(inteira.at(1)));
    int mostrada = 1;
    while (moldura.preview.podeAvancar) {
        moldura.ProssegueExecucao(pic, Navega::Proxima);
        ASSERT_EQ(moldura.preview.vgContaPg, ++mostrada);
        EXPECT_EQ(Texto(corpo.desenhado[mostrada]), Texto(inteira.at(mostrada))) << "page " << mostrada;
    }
    EXPECT_EQ(mostrada, paginas);
    // Pages that begin inside a record are marked so.
    int dentro = 0;
    for (int l : moldura.LinhasDasMarcas())
        dentro += l > 0;
    EXPECT_GE(dentro, 3);

    // Back and forth, and straight to any page: the body's kept name comes from the record that
    // really runs over, not from the last one drawn.
    for (int p : {paginas, 1, paginas - 1, 3, 2, paginas, 4}) {
        corpo.desenhado.clear();
        moldura.ProssegueExecucao(pic, p);
        EXPECT_EQ(Texto(corpo.desenhado[p]), Texto(inteira.at(p))) << "page " << p;
    }
    moldura.ProssegueExecucao(pic, paginas);
    for (int p = paginas; p > 1; --p) {
        corpo.desenhado.clear();
        moldura.ProssegueExecucao(pic, Navega::Anterior);
        EXPECT_EQ(Texto(corpo.desenhado[p - 1]), Texto(inteira.at(p - 1))) << "page " << p - 1;
    }

    // A fresh run jumping first to a late page searches forward through the breaks.
    Notas outro(kNotas);
    MolduraPagina segunda(outro);
    segunda.ProssegueExecucao(pic, Navega::RelatorioInteiro);
    outro.desenhado.clear();
    segunda.ProssegueExecucao(pic, paginas - 1);
    EXPECT_EQ(Texto(outro.desenhado[paginas - 1]), Texto(inteira.at(paginas - 1)));
}

// A reprint from the preview cancelled halfway leaves the page starts the preview found; a fresh
// PDF of the same report then has the same pages.
TEST(MemoEntrePaginas, ACancelledReprintKeepsThePageStarts) {
    struct CancelaApos : ProgressoRelatorio {
        int linhas = 0;
        int limite = 0;
        void Inicia(const QString&) override {}
        void Avanca(int, const QString&) override { ++linhas; }
        bool QuerCancelar() override { return linhas >= limite; }
        void Termina() override {}
    };
    App();
    Notas corpo(kNotas);
    MolduraPagina moldura(corpo);
    SuperficieImagem pic(corpo.PapelRelatorio());
    ASSERT_TRUE(moldura.ProssegueExecucao(pic, Navega::RelatorioInteiro).isEmpty());
    moldura.ProssegueExecucao(pic, Navega::Ultima);
    const std::vector<int> marcas = moldura.Marcas();
    const std::vector<int> linhas = moldura.LinhasDasMarcas();
    ASSERT_GE(marcas.size(), 5u);
    for (int limite : {2, 5, 9}) {
        SCOPED_TRACE(limite);
        CancelaApos cancela;
        cancela.limite = limite;
        moldura.progresso = &cancela;
        QTemporaryDir pasta;
        SuperficieImpressora pdf(QString(), pasta.filePath(QStringLiteral("r.pdf")));
        EXPECT_TRUE(moldura.ProssegueExecucao(pdf, Navega::RelatorioInteiro).isEmpty());
        EXPECT_TRUE(moldura.vgCancelou);
        EXPECT_EQ(moldura.Marcas(), marcas);
        EXPECT_EQ(moldura.LinhasDasMarcas(), linhas);
        moldura.progresso = nullptr;
    }
    // The preview still shows every page as before.
    corpo.desenhado.clear();
    moldura.ProssegueExecucao(pic, 3);
    int paginas = 0;
    const std::map<int, QStringList> inteira = RodadaInteira(paginas);
    EXPECT_EQ(Texto(corpo.desenhado[3]), Texto(inteira.at(3)));
}

TEST(MemoEntrePaginas, ABodyThatDoesNotAdvanceCannotStallTheRun) {
    // It claims every row breaks at its line 1: from the row's start that ends the page, from
    // line 1 itself it is no progress, and the row counts as placed.
    struct Teimoso : Notas {
        using Notas::Notas;
        double Linha(SaidaRelatorio& s, int i) override {
            s.ImprimeItem(QStringLiteral("linha %1").arg(i), 5, vgPosLin);
            vgPosLin += 5;
            vgLinhaPagina = 1;
            return 0;
        }
    };
    App();
    Teimoso corpo({1, 1, 1});
    MolduraPagina moldura(corpo);
    SuperficieImagem pic(corpo.PapelRelatorio());
    QTemporaryDir pasta;
    EXPECT_TRUE(moldura.ProssegueExecucao(pic, Navega::RelatorioInteiro, Exporta::Texto,
                                          pasta.filePath(QStringLiteral("p.txt"))).isEmpty());
    EXPECT_EQ(moldura.paginasProduzidas, 4);
}

} // namespace
