/*
 * Seeds the secretariats, vehicles, drivers, parts and supplier that the tests' rows refer to by
 * code, and renders one report body to a PDF that can then be read back as text. Pdf checks the
 * page count on the way and returns the path, which Palavras takes to read a page.
 */
#include "FixtureMultasPecas.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "output/RodaCorpo.h"

#include <QRegularExpression>

namespace zov::reports::teste {

void FixtureMultasPecas::SetUpTestSuite() {
    output::teste::AplicacaoDeTeste();
}

void FixtureMultasPecas::Cadastros() {
    Executa({
        "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAÚDE')",
        "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCAÇÃO')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('001', 'GOL 1.0', 'AAA1111', '01')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('002', 'HILUX', 'BBB2222', '02')",
        "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOÃO DA SILVA')",
        "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0002', 'MARIA SOUZA')",
        "INSERT INTO Pecas (Codigo_p, Descricao) VALUES ('0001', 'PNEU 175/70 R13')",
        "INSERT INTO Pecas (Codigo_p, Descricao) VALUES ('0002', 'FILTRO DE AR')",
        "INSERT INTO Fornecedor (Codigo, Nome) VALUES ('00001', 'AUTO PEÇAS LTDA')",
    });
}

QString FixtureMultasPecas::Pdf(output::CorpoRelatorio& corpo, const QString& nome, int paginas) {
    // A test may have opened the databases itself, so they are opened here only when slot 0 is
    // empty.
    if (!core::gBD[0]) {
        EXPECT_TRUE(core::AbreBancos(true));
    }
    const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, paginas) << nome.toStdString();
    // The count is checked twice: as the run reports it, and as read from the file written.
    EXPECT_EQ(output::teste::PaginasPdf(pdf), paginas) << nome.toStdString();
    return pdf;
}

QString FixtureMultasPecas::Palavras(const QString& pdf, int pagina) {
    // Only spaces and tabs collapse, so line breaks stay: "HILUX    MARIA" becomes "HILUX MARIA",
    // and a test can match neighbouring columns as one phrase.
    return output::teste::TextoPdf(pdf, pagina).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

} // namespace zov::reports::teste
