/*
 * Seeds a unit with a small vehicle fleet, renders report bodies to PDF and opens the main window
 * with the consumption reports, for the consumption tests to build on. A test fixture runs SetUp,
 * writes the fleet with Frota if it wants it, adds rows of its own, and hands a report body to
 * Pdf, which opens the database if need be and returns the path of the printed file. The main
 * window helper works apart from the fixture and shares only the global settings path with the
 * rest of the program.
 */
#include "FixtureConsumo.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "output/RodaCorpo.h"
#include "reports/janelas/JanelasRelatorios.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

namespace zov::reports::teste {

// GoogleTest runs this once per suite, before it builds the first fixture. Suites derived from
// this class inherit it; one that declares its own hides it and has to call it.
void FixtureConsumo::SetUpTestSuite() {
    output::teste::AplicacaoDeTeste();
}

// Loads no fleet: a derived SetUp calls this first and then either Frota or the generated
// municipality, so the two sets of data never mix by default.
void FixtureConsumo::SetUp() {
    UnidadeRelatorios::SetUp();
}

// Secretariats 01 SAÚDE and 02 EDUCAÇÃO. Vehicles: 001 GOL (01, 1-OFICIAL, odometer 5000), 002
// HILUX (01, 2-CONTRATADO, odometer 1000), 003 ÔNIBUS (02, 1-OFICIAL). March 2026:
//  001 gasoline 12 l 60.1230 + 8 l 40.2230  (per-addition 100.346, cent rule 100.356, prints 100,35)
//  001 ethanol (flex) 3 l 6.0005 + 2 l 4.0051 (per-addition 6.000 -> 10.005; summed whole 10.0056)
//  001 lubricant 1 l 32.50 (never in the expense statement)
//  002 DIESEL S500 50 l 299.50 (no column: OUTROS), DIESEL COMUM 30 l 179.70; its items carry a
//      stale car type 1-OFICIAL, the registry says 2-CONTRATADO
//  003 DIESEL S10 40 l 247.60 (secretariat 02)
//  001 gasoline in March 2025: 99 l 999.00 (another year: never in March 2026)
// Odometer readings: 001 4700 on 20/02/2026 and 5200 on 10/03/2026 (500 km in March), 9999 on
// 15/03/2025; 002 900 on 05/01/2026 only (no reading in March); 003 100 on 16/03 and 350 on 20/03.
// Fines of 001 (secretariat 01): 88.38 paid 05/03/2026; 10.00 unpaid; 20.00 paid in February.
// Parts of 001 on 08/03/2026: part 0001 2 x 150.00, part 0002 4 x 40.00; its posting has a
// discount of 15.00 and still carries the secretariat 02 it had before the vehicle moved to 01.
// Services of 001 on 09/03/2026: 80.00.
void FixtureConsumo::Frota() {
    // The vehicles go in without a Codigo_c, so a test that prints the vehicle's own fuel sets it
    // afterwards. Fuel codes stop at 006, and tests that add fuels number theirs from 100 to keep
    // clear of them. The first character of the fuel type is what tells fuel (1), lubricant (2)
    // and flex (3) apart.
    Executa({
        "UPDATE Usuario SET Lei = 'LEI 123/2020', Codigo_municipio = '043'",
        "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAÚDE')",
        "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCAÇÃO')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA COMUM')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('002', '3 - FLEX', 'ETANOL HIDRATADO')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('003', '1 - COMBUSTÍVEL', 'DIESEL S500')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('004', '2 - LUBRIFICANTE', 'ÓLEO 15W40')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('005', '1 - COMBUSTÍVEL', 'DIESEL COMUM')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('006', '1 - COMBUSTÍVEL', 'DIESEL S10')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Proprietario, Odometro, [Codigo secretaria], Tipo_carro, "
        "Conservacao) VALUES ('001', 'GOL 1.0', 'AAA1111', 'PREFEITURA', 5000, '01', '1-OFICIAL', 'BOM')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Proprietario, Odometro, [Codigo secretaria], Tipo_carro, "
        "Conservacao) VALUES ('002', 'HILUX', 'BBB2222', 'LOCADORA', 1000, '01', '2-CONTRATADO', 'REGULAR')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Proprietario, Odometro, [Codigo secretaria], Tipo_carro, "
        "Conservacao) VALUES ('003', 'ÔNIBUS ESCOLAR', 'CCC3333', 'PREFEITURA', 0, '02', '1-OFICIAL', 'BOM')",
        "INSERT INTO Tipo_servico ([Codigo servico], Descricao) VALUES ('0001', 'LAVAGEM COMPLETA')",
        "INSERT INTO Pecas (Codigo_p, Descricao) VALUES ('0001', 'PNEU 175/70 R13')",
        "INSERT INTO Pecas (Codigo_p, Descricao) VALUES ('0002', 'FILTRO DE AR')",
    });
    // The date goes between # marks with the month first: 03/10/2026 is 10 March. Quantity and
    // total are passed as text and placed unquoted, so 60.1230 reaches the SQL with exactly the
    // decimals the rounding cases depend on.
    const auto item = [](const char* data, const char* numero, const char* veiculo, const char* tipo, const char* codigo,
                         const char* qtd, const char* total, const char* sec, const char* carro) {
        return QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                              "Codigo_c, Qtd_posta, Total, [Codigo secretaria], Tipo_carro) VALUES (#%1#, '%2', '%3', '%4', "
                              "'%5', %6, %7, '%8', '%9')")
            .arg(QString::fromUtf8(data), QString::fromUtf8(numero), QString::fromUtf8(veiculo), QString::fromUtf8(tipo),
                 QString::fromUtf8(codigo), QString::fromUtf8(qtd), QString::fromUtf8(total), QString::fromUtf8(sec),
                 QString::fromUtf8(carro));
    };
    // Writes only the odometer reading; the litres of the same fill-up are rows of the item table.
    const auto leitura = [](const char* data, const char* numero, const char* veiculo, int km) {
        // The first arg call fills %1 to %3 in one pass and leaves %4, which the second fills with
        // the integer.
        return QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados) "
                              "VALUES (#%1#, '%2', '%3', %4)")
            .arg(QString::fromUtf8(data), QString::fromUtf8(numero), QString::fromUtf8(veiculo))
            .arg(km);
    };
    // Items and readings need not pair up: 03.11.001 has an item and no reading, 02.20.001 a
    // reading and no item. The registry odometer of 001 (5000) lies between its two readings, so a
    // distance wrongly taken from it would give 200 km instead of 500. All three fines fall due in
    // February, so only Data_cadastro can place the first one in March.
    Executa({
        item("03/10/2026", "03.10.001", "001", "1 - COMBUSTÍVEL", "001", "12", "60.1230", "01", ""),
        item("03/11/2026", "03.11.001", "001", "1 - COMBUSTÍVEL", "001", "8", "40.2230", "01", ""),
        item("03/12/2026", "03.12.001", "001", "3 - FLEX", "002", "3", "6.0005", "01", ""),
        item("03/13/2026", "03.13.001", "001", "3 - FLEX", "002", "2", "4.0051", "01", ""),
        item("03/10/2026", "03.10.001", "001", "2 - LUBRIFICANTE", "004", "1", "32.50", "01", ""),
        item("03/15/2026", "03.15.001", "002", "1 - COMBUSTÍVEL", "003", "50", "299.50", "01", "1-OFICIAL"),
        item("03/16/2026", "03.16.001", "002", "1 - COMBUSTÍVEL", "005", "30", "179.70", "01", "1-OFICIAL"),
        item("03/16/2026", "03.16.002", "003", "1 - COMBUSTÍVEL", "006", "40", "247.60", "02", "1-OFICIAL"),
        item("03/15/2025", "03.15.002", "001", "1 - COMBUSTÍVEL", "001", "99", "999.00", "01", "1-OFICIAL"),
        leitura("02/20/2026", "02.20.001", "001", 4700),
        leitura("03/10/2026", "03.10.001", "001", 5200),
        leitura("03/15/2025", "03.15.002", "001", 9999),
        leitura("01/05/2026", "01.05.001", "002", 900),
        leitura("03/16/2026", "03.16.002", "003", 100),
        leitura("03/20/2026", "03.20.001", "003", 350),
        "INSERT INTO Multas (Codigo_v, Codigo_m, [Codigo secretaria], Multa_paga, Data_cadastro, Vencimento_multa, "
        "Valor_multa) VALUES ('001', '0001', '01', 'SIM', #03/05/2026#, #02/28/2026#, 88.38)",
        "INSERT INTO Multas (Codigo_v, Codigo_m, [Codigo secretaria], Multa_paga, Data_cadastro, Vencimento_multa, "
        "Valor_multa) VALUES ('001', '0002', '01', 'NAO', #03/06/2026#, #02/28/2026#, 10)",
        "INSERT INTO Multas (Codigo_v, Codigo_m, [Codigo secretaria], Multa_paga, Data_cadastro, Vencimento_multa, "
        "Valor_multa) VALUES ('001', '0003', '01', 'SIM', #02/10/2026#, #02/01/2026#, 20)",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total, "
        "[Codigo secretaria]) VALUES (#03/08/2026#, '03.08.001', '001', '0001', 2, 150, '01')",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total, "
        "[Codigo secretaria]) VALUES (#03/08/2026#, '03.08.001', '001', '0002', 4, 40, '01')",
        "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Desconto_valor, [Codigo secretaria]) "
        "VALUES (#03/08/2026#, '03.08.001', '001', 15, '02')",
        "INSERT INTO [Item servico] ([Data servico], [Numero servico], Veiculo, [Codigo servico], Total, "
        "[Codigo secretaria]) VALUES (#03/09/2026#, '03.09.001', '001', '0001', 80, '01')",
    });
}

// The checks are EXPECT and not ASSERT because ASSERT returns without a value and cannot be used
// here. The path therefore comes back even after a failure, and a second call with the same nome
// in one test aims at the same file.
QString FixtureConsumo::Pdf(output::CorpoRelatorio& corpo, const QString& nome, int paginas) {
    // Opening this late lets a test run its inserts first. A test that adds rows once the database
    // is open closes it, inserts and opens it again.
    if (!core::gBD[0]) {
        EXPECT_TRUE(core::AbreBancos(true));
    }
    const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, paginas) << nome.toStdString();
    // The count reported by the run and the count read back from the written file are checked
    // separately.
    EXPECT_EQ(output::teste::PaginasPdf(pdf), paginas) << nome.toStdString();
    return pdf;
}

// The settings path and the services are filled in before the window is built from them. The path
// is a global, so two of these objects alive together would overwrite each other's.
PrincipalConsumo::PrincipalConsumo(const QString& pasta) {
    core::gArqIni = QDir(pasta).filePath(QStringLiteral("UNIDADE.ini"));
    // Every figure number gets a null pixmap, so the window needs no image files.
    m_servicos.figura = [](int) { return QPixmap(); };
    m_servicos.janelas = JanelasRelatoriosConsumo();
    m_janela = std::make_unique<shell::mdiZOV>(m_servicos);
    m_janela->show();
}

PrincipalConsumo::~PrincipalConsumo() {
    // subWindowList returns a list by value, so the loop is not disturbed as each deleted window
    // leaves the area. Deleting, unlike closing, sends no close event that a window could refuse.
    for (QMdiSubWindow* s : m_janela->AreaTelas()->subWindowList())
        delete s;
    // The main window goes while the settings path is still set; the path is cleared only after
    // it, so that the next test does not inherit it.
    m_janela.reset();
    core::gArqIni.clear();
}

} // namespace zov::reports::teste
