// Every report's first page, drawn as the preview draws it on the generated municipality, lies
// inside its page: nothing reaches the picture's last column or last row, where the preview (and
// the paper's printable area) would cut it.
#include "apoio/DiaDoTeste.h"
#include "bench/EntradaBench.h"

#include "apoio/UnidadeDeTeste.h"
#include "output/CorpoRelatorio.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QImage>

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
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) {
        new QApplication(argc, argv);
        zov::platform::DefineFonteDaAplicacao();
    }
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

} // namespace
