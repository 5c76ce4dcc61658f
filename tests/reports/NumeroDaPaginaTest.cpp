// Every report's page number is printed whole however long the report runs: a report's first page
// numbered as a long report's (the heading's numbering seam, reports::costuras::NumeroImpresso) is written
// into a PDF as a printer gets it and read back with pdftotext. A 6 mm box had printed page 1000 as
// "PAG: 100" and page 16860 as "PAG: 168".
#include "apoio/DiaDoTeste.h"
#include "bench/EntradaBench.h"
#include "RelatoriosDaTabela.h"
#include "output/UnidadeRelatorios.h"

#include "apoio/UnidadeDeTeste.h"
#include "output/CorpoRelatorio.h"
#include "output/Costuras.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/Costuras.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

using namespace zov;

namespace {

[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();

// The reports whose pages carry no page number: the trip protocols, the fill-up voucher, the service
// order and the blank record sheet.
const QStringList kSemNumero = {QStringLiteral("frmRel00338"), QStringLiteral("frmRel00340"), QStringLiteral("frmRel00395"),
                                QStringLiteral("frmRel00419"), QStringLiteral("frmRel00364")};

class NumeroDaPagina : public ::testing::TestWithParam<const char*> {};

TEST_P(NumeroDaPagina, PrintsWholeUpToFiveDigits) {
    output::teste::AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    unidade.usaMunicipio(0.05);
    ASSERT_TRUE(unidade.abre());
    QTemporaryDir pasta;
    const QString janela = QString::fromLatin1(GetParam());
    int achados = 0;
    for (const bench::EntradaBench& e : bench::TodasEntradas()) {
        if (e.janela != janela)
            continue;
        ++achados;
        // Page 999 keeps the look of the pages before a thousand; the others are wider than the box.
        for (const int numero : {999, 1000, 16860, 99999}) {
            SCOPED_TRACE(numero);
            auto numeracao = reports::costuras::NumeroImpresso.EmTeste([numero](int) { return numero; });
            QRectF rotulo, caixaNumero;
            auto colocados = output::costuras::TextoColocado.EmTeste([&](const QString& texto, const QRectF& mm, bool) {
                if (texto == QStringLiteral("PAG:"))
                    rotulo = mm;
                else if (texto.startsWith(QString::number(numero).left(3)) && mm.top() == rotulo.top())
                    caixaNumero = mm;
            });
            auto corpo = e.corpo();
            corpo->vgDataEmissao = QDateTime(QDate(2026, 3, 31), QTime(10, 0));
            output::MolduraPagina moldura(*corpo);
            moldura.vgPaginas = {1};
            const QString arquivo = pasta.filePath(QStringLiteral("%1-%2.pdf").arg(janela).arg(numero));
            {
                output::SuperficieImpressora pdf(QString(), arquivo);
                ASSERT_EQ(moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro), QString());
            }
            ASSERT_EQ(moldura.paginasProduzidas, 1);
            const QString texto = output::teste::TextoPdf(arquivo, 1);
            static const QRegularExpression kPag(QStringLiteral("PAG:\\s*(\\d+)"));
            const QRegularExpressionMatch m = kPag.match(texto);
            if (kSemNumero.contains(janela)) {
                EXPECT_FALSE(m.hasMatch()) << texto.toStdString();
                continue;
            }
            ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
            EXPECT_EQ(m.captured(1).toStdString(), std::to_string(numero)) << texto.toStdString();
            // The label stays clear of the number, where the layout put it while that fits.
            ASSERT_FALSE(rotulo.isNull());
            ASSERT_FALSE(caixaNumero.isNull());
            EXPECT_GE(caixaNumero.left() - rotulo.right(), 0.5) << "the label touches the number";
        }
    }
    EXPECT_EQ(achados, 1);
}

INSTANTIATE_TEST_SUITE_P(TodosOsRelatorios, NumeroDaPagina, ::testing::ValuesIn(teste::kRelatorios),
                         [](const auto& caso) { return std::string(caso.param); });

} // namespace
