/*
 * Fills a test unit with registry rows and postings through SQL, then runs a report body into a
 * PDF and hands its text back for checks. Each posting method builds one header insert followed by
 * one insert per item and passes the whole list to Executa, using codes that refer to the rows
 * SetUp wrote. Roda takes the other direction, from a body to a numbered PDF to a list of page
 * texts, and NumerosPag picks the page numbers out of one such text.
 */
#include "UnidadeRequisicoes.h"

#include "output/RodaCorpo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace zov::reports::teste {

using output::teste::PaginasPdf;
using output::teste::TextoPdf;

// Puts the month first, as the # literal needs: "10/03/2026" splits into 10, 03 and 2026 and
// becomes #03/10/2026#. The text must have its three parts, since they are indexed without a
// check.
QString DataSql(const QString& data) {
    const QStringList p = data.split(u'/');
    return QStringLiteral("#%1/%2/%3#").arg(p[1], p[0], p[2]);
}

// The posting methods depend on these codes: supplier 00001 is fixed in Reposicao and Servico, and
// service type '3' is fixed in Servico's items.
void UnidadeRequisicoes::SetUp() {
    UnidadeRelatorios::SetUp();
    Executa({
        QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Conservacao) VALUES "
                       "('001', 'AMBULANCIA', 'AAA1111', 'BOM')"),
        QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Conservacao) VALUES "
                       "('002', 'CAMINHAO PIPA', 'BBB2222', 'REGULAR')"),
        QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES "
                       "('001', 'COMBUSTIVEL', 'GASOLINA COMUM')"),
        QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES "
                       "('002', 'LUBRIFICANTE', 'OLEO 20W50')"),
        QStringLiteral("INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0001', '2', 'FILTRO DE AR')"),
        QStringLiteral("INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0002', '2', 'PASTILHA DE FREIO')"),
        QStringLiteral("INSERT INTO Fornecedor (Codigo, Nome, Endereco) VALUES ('00001', 'AUTO PECAS', 'RUA A, 10')"),
        QStringLiteral("INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao, Valor_hora) VALUES "
                       "('0001', '3', 'MOTOR', 40)"),
        QStringLiteral("INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao, Valor_hora) VALUES "
                       "('0002', '3', 'FREIOS', 35.33)"),
    });
}

void UnidadeRequisicoes::Abastecimento(const QString& data, const QString& numero, const QString& veiculo,
                                       const QStringList& itens) {
    // The number "03.10.001" gives the authorization "B0310001".
    QStringList sqls{QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Autorizacao, "
                                    "Veiculo, Kmrodados) VALUES (%1, '%2', 'B%3', '%4', 12345)")
                         .arg(DataSql(data), numero, QString(numero).remove(u'.'), veiculo)};
    for (const QString& item : itens) {
        // An item needs all three fields. The last two go into the SQL unquoted, so they take a
        // decimal point, as in "001|10|52.5".
        const QStringList c = item.split(u'|');
        sqls << QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                               "[Tipo combustivel], Codigo_c, Qtd_posta, Total) VALUES (%1, '%2', '%3', 'T', '%4', %5, %6)")
                    .arg(DataSql(data), numero, veiculo, c[0], c[1], c[2]);
    }
    Executa(sqls);
}

void UnidadeRequisicoes::Reposicao(const QString& data, const QString& numero, const QString& veiculo,
                                   const QStringList& itens, const QString& desconto) {
    // The number is used twice, so "03.10.001" also yields the invoice "NF-03.10.001".
    QStringList sqls{QStringLiteral("INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Codigo, "
                                    "Nota_fiscal, Desconto_valor) VALUES (%1, '%2', '%3', '00001', 'NF-%2', %4)")
                         .arg(DataSql(data), numero, veiculo, desconto)};
    // Restarts for each posting and is padded to three digits, giving T001, T002 and so on;
    // unpadded, T10 would sort before T2 as text.
    int n = 0;
    for (const QString& item : itens) {
        const QStringList c = item.split(u'|');
        // The type keeps the items in the order written.
        sqls << QStringLiteral("INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, "
                               "[Tipo reposicao], Codigo_p, Qtd_peca, Total) VALUES (%1, '%2', '%3', '%4', '%5', %6, %7)")
                    .arg(DataSql(data), numero, veiculo, QStringLiteral("T%1").arg(++n, 3, 10, QChar(u'0')), c[0],
                         c[1], c[2]);
    }
    Executa(sqls);
}

void UnidadeRequisicoes::Servico(const QString& data, const QString& numero, const QString& veiculo,
                                 const QStringList& itens) {
    QStringList sqls{QStringLiteral("INSERT INTO Servicos ([Data servico], [Numero servico], Veiculo, Codigo, "
                                    "Nota_fiscal) VALUES (%1, '%2', '%3', '00001', 'NF-%2')")
                         .arg(DataSql(data), numero, veiculo)};
    for (const QString& item : itens) {
        const QStringList c = item.split(u'|');
        // The total is stored as given and not worked out from the hourly rate: "0001|1|10.5"
        // stores 10.5 although service 0001 costs 40 an hour.
        sqls << QStringLiteral("INSERT INTO [Item servico] ([Data servico], [Numero servico], Veiculo, Tipo_servico, "
                               "[Codigo servico], Qtd_hora, Total) VALUES (%1, '%2', '%3', '3', '%4', %5, %6)")
                    .arg(DataSql(data), numero, veiculo, c[0], c[1], c[2]);
    }
    Executa(sqls);
}

UnidadeRequisicoes::Pdf UnidadeRequisicoes::Roda(output::CorpoRelatorio& corpo) {
    // Shared by all tests of the process, so that two runs never write to the same name, even
    // within one test.
    static int arquivos = 0;
    const QString pdf = pasta.filePath(QStringLiteral("requisicao%1.pdf").arg(++arquivos));
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
    Pdf p;
    p.erro = r.erro;
    p.semDados = r.semDados;
    // Without a finished report there is nothing to read back; the caller gets the error or the
    // no-data flag with an empty page list.
    if (r.semDados || !r.erro.isEmpty())
        return p;
    // A developer who names a folder in ZOV_PDFS gets every run's PDF there, by test.
    const QString guarda = qEnvironmentVariable("ZOV_PDFS");
    if (!guarda.isEmpty()) {
        // Names the running test, so Roda has to be called from within one. Slashes, which
        // parameterized tests have in their names, are replaced below to keep the name a single
        // file.
        const auto* teste = ::testing::UnitTest::GetInstance()->current_test_info();
        QDir().mkpath(guarda);
        const QString nome = QStringLiteral("%1.%2.%3.pdf")
                                 .arg(QString::fromLatin1(teste->test_suite_name()), QString::fromLatin1(teste->name()))
                                 .arg(arquivos)
                                 .replace(u'/', u'_');
        // QFile::copy refuses to overwrite, so an earlier run's PDF would otherwise stay in place.
        QFile::remove(QDir(guarda).filePath(nome));
        QFile::copy(pdf, QDir(guarda).filePath(nome));
    }
    const int n = PaginasPdf(pdf);
    // A non-fatal check, because the fatal ones can't be used in a function that returns a value.
    EXPECT_EQ(n, r.paginas);
    // PDF pages count from 1 while the list counts from 0, so page 1 is paginas[0].
    for (int i = 1; i <= n; ++i)
        p.paginas << TextoPdf(pdf, i);
    return p;
}

QList<int> UnidadeRequisicoes::NumerosPag(const QString& pagina) {
    QList<int> numeros;
    // Every match on the page is kept, so a caller can tell a missing number (empty list) from a
    // repeated one (two entries).
    auto it = QRegularExpression(QStringLiteral("PAG:\\s+(\\d+)")).globalMatch(pagina);
    while (it.hasNext())
        numeros << it.next().captured(1).toInt();
    return numeros;
}

} // namespace zov::reports::teste
