// Every report's first page, drawn as the preview draws it on the generated municipality, lies
// inside its page: nothing reaches the picture's last column or last row, where the preview (and
// the paper's printable area) would cut it.
#include "apoio/DiaDoTeste.h"
#include "bench/EntradaBench.h"
#include "output/UnidadeRelatorios.h"

#include "apoio/UnidadeDeTeste.h"
#include "engine/Decimal.h"
#include "output/CorpoRelatorio.h"
#include "output/Costuras.h"
#include "output/EstadoSaida.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <optional>

using namespace zov;

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace {

// Whether any pixel of a column (or row) of the page picture is dark.
bool TemTinta(const QImage& pagina, bool coluna, int n) {
    const int fim = coluna ? pagina.height() : pagina.width();
    for (int i = 0; i < fim; ++i)
        if (qGray(coluna ? pagina.pixel(n, i) : pagina.pixel(i, n)) < 160)
            return true;
    return false;
}


TEST(PaginasDosRelatorios, NothingRunsPastThePage) {
    output::teste::AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    unidade.usaMunicipio(0.05);
    ASSERT_TRUE(unidade.abre());
    for (const bench::EntradaBench& e : bench::TodasEntradas()) {
        SCOPED_TRACE(e.janela.toStdString());
        auto corpo = e.corpo();
        corpo->vgDataEmissao = zov::core::Agora();
        output::MolduraPagina moldura(*corpo);
        output::SuperficieImagem figura(corpo->PapelRelatorio());
        moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro);
        const QImage& pagina = figura.Imagem();
        EXPECT_FALSE(TemTinta(pagina, true, pagina.width() - 1)) << "cut at the right edge";
        EXPECT_FALSE(TemTinta(pagina, false, pagina.height() - 1)) << "cut at the bottom edge";
    }
}

// The widest value a digit mask of a money or quantity field lets through: every digit place a 9
// (99.999.999,999 for "99.999.999,999"); none for another mask (a text, a date, a count without
// decimals such as a page number).
std::optional<zov::Decimal> MaiorValorDaMascara(const QString& mascara) {
    static const QRegularExpression kNumero(QStringLiteral("^[9#0.]*[9#0],[9#0]+$|^[9#0]{1,3}(\\.[9#0]{3})+$"));
    if (!kNumero.match(mascara).hasMatch())
        return std::nullopt;
    QString texto = mascara;
    for (QChar& c : texto)
        if (c == u'#' || c == u'0')
            c = u'9';
    return zov::Decimal::parse(texto);
}

// The reports whose figures at their widest must also keep clear of every other text of their line:
// the expense statement's kilometres beside the vehicle's plate, the parts replaced by secretariat's
// quantity beside its value.
const QStringList kFigurasAfastadas = {QStringLiteral("frmRel00349"), QStringLiteral("frmRel00377")};

struct Caixa {
    QString texto;
    QRectF mm;
    bool figura;
};

// The pairs of a figure and another text of its line (boxes sharing more than half the smaller
// height) that stand less than half a millimetre apart or over each other.
QStringList FigurasEncostadas(const std::vector<Caixa>& caixas) {
    constexpr double kFolga = 0.5;
    QStringList pares;
    for (size_t i = 0; i < caixas.size(); ++i) {
        for (size_t j = i + 1; j < caixas.size(); ++j) {
            const Caixa& a = caixas[i];
            const Caixa& b = caixas[j];
            if (!a.figura && !b.figura)
                continue;
            const double comum = std::min(a.mm.bottom(), b.mm.bottom()) - std::max(a.mm.top(), b.mm.top());
            if (comum <= 0.5 * std::min(a.mm.height(), b.mm.height()))
                continue;
            const double folga = std::max(a.mm.left(), b.mm.left()) - std::min(a.mm.right(), b.mm.right());
            if (folga < kFolga)
                pares << QStringLiteral("\"%1\" and \"%2\" (%3 mm apart)").arg(a.texto, b.texto).arg(folga, 0, 'f', 2);
        }
    }
    return pares;
}

// Every printed figure column holds the widest value its field's mask accepts: every report is run
// with each money and quantity field (a Decimal or a double printed through a digit mask) given the
// widest value of that mask, and no figure may lose characters to its column's width limit (a
// column narrower than its mask had printed 150.000,125 as "150.000,12"). The first and the last
// page are drawn, so lines, subtotals and totals are all placed. In the reports of
// kFigurasAfastadas no figure runs into another text of its line either (a km of a billion drawn
// over the plate, a quantity run into a value of 999.999.999,99).
TEST(PaginasDosRelatorios, EveryFigureColumnHoldsTheWidestValueOfItsMask) {
    output::teste::AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    unidade.usaMunicipio(0.05);
    ASSERT_TRUE(unidade.abre());
    int substituidos = 0;
    auto maiores = output::costuras::ValorImpresso.EmTeste([&](const QVariant& valor, const QString& mascara) -> QVariant {
        const bool figura = valor.metaType() == QMetaType::fromType<zov::Decimal>() || valor.typeId() == QMetaType::Double;
        const std::optional<zov::Decimal> maior = figura ? MaiorValorDaMascara(mascara) : std::nullopt;
        if (!maior)
            return valor;
        ++substituidos;
        return QVariant::fromValue(*maior);
    });
    int afastadas = 0;
    for (const bench::EntradaBench& e : bench::TodasEntradas()) {
        QSet<QString> cortes;
        auto cortadas = output::costuras::FiguraCortada.EmTeste([&](const QString& inteiro, const QString& impresso) {
            cortes.insert(QStringLiteral("\"%1\" printed \"%2\"").arg(inteiro, impresso));
        });
        std::vector<Caixa> caixas;
        const bool afastada = kFigurasAfastadas.contains(e.janela);
        afastadas += afastada;
        auto corpo = e.corpo();
        corpo->vgDataEmissao = zov::core::Agora();
        for (const int pagina : {output::Navega::RelatorioInteiro, output::Navega::Ultima}) {
            output::MolduraPagina moldura(*corpo);
            output::SuperficieImagem figura(corpo->PapelRelatorio());
            if (pagina != output::Navega::RelatorioInteiro)
                moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro);
            caixas.clear();
            {
                std::optional<decltype(output::costuras::TextoColocado)::Troca> colocados;
                if (afastada)
                    colocados.emplace(output::costuras::TextoColocado.EmTeste([&](const QString& texto, const QRectF& mm, bool numero) {
                        caixas.push_back({texto, mm, numero});
                    }));
                EXPECT_EQ(moldura.ProssegueExecucao(figura, pagina), QString()) << e.janela.toStdString();
            }
            const QStringList encostadas = FigurasEncostadas(caixas);
            EXPECT_TRUE(encostadas.isEmpty()) << e.janela.toStdString() << " page " << (pagina == output::Navega::Ultima ? "last" : "1")
                                              << ": " << encostadas.mid(0, 10).join(u';').toStdString();
            EXPECT_TRUE(!afastada || !caixas.empty()) << e.janela.toStdString();
        }
        EXPECT_TRUE(cortes.isEmpty()) << e.janela.toStdString() << ": " << QStringList(cortes.values()).join(u';').toStdString();
    }
    EXPECT_GT(substituidos, 0);
    EXPECT_EQ(afastadas, kFigurasAfastadas.size());
}

} // namespace
