/*
 * Fills a test database with a small hand-worked fleet and prints report bodies to PDF, checking
 * each printing on the way. A test stores the rows first, with Item writing the fill-up inserts
 * that Executa runs, and then hands a report body to Pdf. Pdf opens the databases itself if the
 * test has not, so it can follow directly on the filling. The tests share the open database in
 * core::gBD and the folder in pasta through the fixture.
 */
#include "FixtureContratos.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "output/RodaCorpo.h"

#include <QDate>

namespace zov::reports::teste {

// GoogleTest calls this once per suite, before its first test. The fixtures derived from this
// class inherit it, so the call below may run several times in one process.
void FixtureContratos::SetUpTestSuite() {
    output::teste::AplicacaoDeTeste();
}

// Only builds the text of the insert; the row exists once Executa has run it. qtd and total go in
// unquoted, so they must be written as SQL numbers with a decimal point, such as 30.5.
QString FixtureContratos::Item(const char* data, const char* numero, const char* veiculo, const char* tipo,
                               const char* codigo, const char* qtd, const char* total, const char* secretaria,
                               const char* contrato) {
    // The date must have two-digit day and month: a text that does not fit the format gives a null
    // date, which would leave an empty ## in the SQL.
    const QDate d = QDate::fromString(QString::fromUtf8(data), QStringLiteral("dd/MM/yyyy"));
    // Dates between # are month first, so 10/03/2026 goes in as #03/10/2026#; written day first it
    // would mean 3 October. The nine values are filled in by one arg call, so a % and digit inside
    // a value stays plain text.
    return QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                          "Codigo_c, Qtd_posta, Total, [Codigo secretaria], Numero_contrato) VALUES (#%1#, '%2', '%3', "
                          "'%4', '%5', %6, %7, '%8', '%9')")
        .arg(d.toString(QStringLiteral("MM/dd/yyyy")), QString::fromUtf8(numero), QString::fromUtf8(veiculo),
             QString::fromUtf8(tipo), QString::fromUtf8(codigo), QString::fromUtf8(qtd), QString::fromUtf8(total),
             QString::fromUtf8(secretaria), QString::fromUtf8(contrato));
}

// Secretariats 01 SAÚDE and 02 EDUCAÇÃO. Fuels 001 GASOLINA COMUM, 002 ETANOL HIDRATADO (flex),
// 003 DIESEL S10, 004 ÓLEO 15W40 (lubricant). Vehicles 001 GOL AAA1111 and 002 HILUX BBB2222 (01),
// 003 ÔNIBUS ESCOLAR CCC3333 (02).
// Contracts: C-01/2026 POSTO ALFA (ends 31/12/2026; 1000 l of 001, 500 l of 002), C-02/2026 POSTO
// BETA (ends 13/01/2027; 40 l of 003), C-03/2026 POSTO GAMA (ends 14/01/2027; no items), C-04/2025
// POSTO DELTA (ended 30/06/2025; no items), C-00/2026 POSTO ZETA (ends 20/12/2026; no items, filed
// before the others' items).
// Items in March 2026 (contract C-01 unless said): 10/03 001 gasoline 40 l 240.00 (control A-100),
// 11/03 001 ethanol 20 l 90.00, 12/03 002 gasoline 30.5 l 183.00, 12/03 002
// lubricant 1 l 35.00, 13/03 003 diesel 50 l 300.00 (secretariat 02, C-02). Outside March: 15/02
// and 20/04, 001 gasoline 5 l 30.00 and 10 l 60.00; 01/06 and 02/06, 003 diesel 0.125 l 1.00 each
// (secretariat 02, C-02: added with rounding to cents each time, 50.125 -> 50.12, 50.245 -> 50.24).
void FixtureContratos::Frota() {
    // Other tests count on these rows. ContratosEmEtapas adds 42 items to the nine here, and its
    // 153 extra rows are three times that 51, so one more item here changes its expected 157.12.
    // C-02 and C-03 end on either side of a limit: 30 days from 14/12/2026 is 13/01/2027, so the
    // first is due and the second is not. C-01 has a lubricant item but no contracted litres for
    // fuel 004, and C-02 is supplied 50 l in March against 40 contracted.
    Executa({
        "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAÚDE')",
        "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCAÇÃO')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA COMUM')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('002', '3 - FLEX', 'ETANOL HIDRATADO')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('003', '1 - COMBUSTÍVEL', 'DIESEL S10')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('004', '2 - LUBRIFICANTE', 'ÓLEO 15W40')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('001', 'GOL 1.0', 'AAA1111', '01')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('002', 'HILUX', 'BBB2222', '01')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('003', 'ÔNIBUS ESCOLAR', 'CCC3333', '02')",
        "INSERT INTO Contrato (Numero_contrato, Data_inicio, Data_final, Contratado, Contato, Cidade, Cnpj, Data_cadastro) "
        "VALUES ('C-01/2026', #01/01/2026#, #12/31/2026#, 'POSTO ALFA LTDA', 'ANA', 'TESTE', '11.222.333/0001-81', #12/20/2025#)",
        "INSERT INTO Contrato (Numero_contrato, Data_inicio, Data_final, Contratado) "
        "VALUES ('C-02/2026', #02/01/2026#, #01/13/2027#, 'POSTO BETA LTDA')",
        "INSERT INTO Contrato (Numero_contrato, Data_inicio, Data_final, Contratado) "
        "VALUES ('C-03/2026', #02/01/2026#, #01/14/2027#, 'POSTO GAMA LTDA')",
        "INSERT INTO Contrato (Numero_contrato, Data_inicio, Data_final, Contratado) "
        "VALUES ('C-04/2025', #01/01/2025#, #06/30/2025#, 'POSTO DELTA LTDA')",
        "INSERT INTO Contrato (Numero_contrato, Data_inicio, Data_final, Contratado) "
        "VALUES ('C-00/2026', #01/01/2026#, #12/20/2026#, 'POSTO ZETA LTDA')",
        "INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('C-01/2026', '001', 1000)",
        "INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('C-01/2026', '002', 500)",
        "INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('C-02/2026', '003', 40)",
        Item("10/03/2026", "03.10.001", "001", "1 - COMBUSTÍVEL", "001", "40", "240", "01", "C-01/2026"),
        Item("11/03/2026", "03.11.001", "001", "3 - FLEX", "002", "20", "90", "01", "C-01/2026"),
        Item("12/03/2026", "03.12.001", "002", "1 - COMBUSTÍVEL", "001", "30.5", "183", "01", "C-01/2026"),
        Item("12/03/2026", "03.12.001", "002", "2 - LUBRIFICANTE", "004", "1", "35", "01", "C-01/2026"),
        Item("13/03/2026", "03.13.001", "003", "1 - COMBUSTÍVEL", "003", "50", "300", "02", "C-02/2026"),
        Item("15/02/2026", "02.15.001", "001", "1 - COMBUSTÍVEL", "001", "5", "30", "01", "C-01/2026"),
        Item("20/04/2026", "04.20.001", "001", "1 - COMBUSTÍVEL", "001", "10", "60", "01", "C-01/2026"),
        Item("01/06/2026", "06.01.001", "003", "1 - COMBUSTÍVEL", "003", "0.125", "1", "02", "C-02/2026"),
        Item("02/06/2026", "06.02.001", "003", "1 - COMBUSTÍVEL", "003", "0.125", "1", "02", "C-02/2026"),
        "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Autorizacao) "
        "VALUES (#03/10/2026#, '03.10.001', '001', 'A-100')",
        "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Autorizacao) "
        "VALUES (#03/11/2026#, '03.11.001', '001', 'A-101')",
        "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Autorizacao) "
        "VALUES (#03/12/2026#, '03.12.001', '002', 'A-102')",
    });
}

// The body comes by reference so that the caller can still read its steps and sums after the
// printing. nome gives the file its name and labels the page-count failures, so two printings in
// one test need different names to keep both PDFs.
QString FixtureContratos::Pdf(output::CorpoRelatorio& corpo, const QString& nome, int paginas) {
    if (!core::gBD[0]) {
        // EXPECT is used here because GoogleTest's ASSERT macros need a function returning void. A
        // failure is therefore recorded and the method goes on to return the path.
        EXPECT_TRUE(core::AbreBancos(true));
    }
    const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, paginas) << nome.toStdString();
    // Counts the pages in the written file as well, apart from the count the run reports, so that
    // the two must agree with the expected number.
    EXPECT_EQ(output::teste::PaginasPdf(pdf), paginas) << nome.toStdString();
    return pdf;
}

} // namespace zov::reports::teste
