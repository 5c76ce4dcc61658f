// The service-order document: its body alone on a small unit read back from PDF (the order's data,
// its items with and without values, the total, the picture, the item area's page break), on the
// generated municipality, and opened by keys from the service-order window's print button.
#include "reports/trips/UnidadeRequisicoes.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "output/RodaCorpo.h"
#include "reports/vehicles/CorpoOrdemServico.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

class OrdemServico : public UnidadeRequisicoes {
protected:
    void SetUp() override {
        UnidadeRequisicoes::SetUp();
        Executa({
            QStringLiteral("UPDATE Usuario SET Endereco = 'RUA DO COMERCIO, 1', Bairro = 'CENTRO', Cep = '60000-000', "
                           "Fone = '(85) 3333-4444', Municipio = 'TESTOPOLIS'"),
            QStringLiteral("UPDATE Veiculo SET Chassi = '9BWZZZ377VT004251', Anofab = '2019', Anomodelo = '2020', "
                           "[Codigo secretaria] = '01' WHERE Codigo_v = '001'"),
            QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SECRETARIA DE SAUDE')"),
            QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE DA SILVA')"),
        });
    }
    // An order of vehicle 001 with supplier 00001; items "description|quantity|value" (an empty
    // value stays Null), numbered 001, 002, ...
    void Ordem(const QString& numero, const QStringList& itens, const QString& texto = QStringLiteral("TROCAR O FILTRO.")) {
        QStringList sqls{QStringLiteral("INSERT INTO Orcamento (Data, Hora, Numero_orcamento, Codigo_v, [Codigo secretaria], "
                                        "Codigo_m, Codigo, Nome_secretario_transporte, Texto_ordem) VALUES (#03/15/2026#, "
                                        "#10:30:00#, '%1', '001', '01', '0001', '00001', 'MARIA SECRETARIA', '%2')")
                             .arg(numero, texto)};
        int n = 0;
        for (const QString& item : itens) {
            const QStringList c = item.split(u'|');
            sqls << QStringLiteral("INSERT INTO Orcamento_item (Numero_orcamento, N_item, Descricao, Quantidade, Valor) "
                                   "VALUES ('%1', '%2', '%3', %4, %5)")
                        .arg(numero, QStringLiteral("%1").arg(++n, 3, 10, QChar(u'0')), c[0], c[1],
                             c[2].isEmpty() ? QStringLiteral("Null") : c[2]);
        }
        Executa(sqls);
    }
    Pdf Documento(const QString& numero, bool comValores) {
        CorpoOrdemServico corpo;
        corpo.vgNumero = numero;
        corpo.vgComValores = comValores;
        return Roda(corpo);
    }
};

struct CasoValores {
    bool comValores;
    QStringList presentes, ausentes;
};

class OrdemComValores : public OrdemServico, public ::testing::WithParamInterface<CasoValores> {};

// The order's data, every item and, only when asked, each value and the total; the VALOR heading
// always stands. An item without a value leaves its cell empty and adds nothing.
TEST_P(OrdemComValores, ImprimeAOrdemEItens) {
    Ordem(QStringLiteral("0001/2026"), {QStringLiteral("FILTRO DE AR|2|10.5"), QStringLiteral("PASTILHA DE FREIO|1.5|5.25"),
                                        QStringLiteral("MAO DE OBRA|1|")});
    Ordem(QStringLiteral("0002/2026"), {QStringLiteral("OUTRA PECA|9|99")});
    ASSERT_TRUE(core::AbreBancos(true));
    const CasoValores c = GetParam();
    const Pdf pdf = Documento(QStringLiteral("0001/2026"), c.comValores);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    ASSERT_EQ(pdf.paginas.size(), 1);
    const QString t = pdf.paginas[0];
    for (const char* texto :
         {"PREFEITURA MUNICIPAL DE TESTE", "SECRETARIA DE TRANSPORTES", "ORDEM DE SERVIÇO:", "0001/2026", "15/03/2026",
          "10:30:00", "TROCAR O FILTRO.", "VEÍCULO: AMBULANCIA", "Chassi: 9BWZZZ377VT004251", "Ano: 2019/2020",
          "Placa: AAA1111", "SECRETARIA DE SAUDE", "JOSE DA SILVA", "AUTO PECAS", "MARIA SECRETARIA", "FILTRO DE AR",
          "PASTILHA DE FREIO", "MAO DE OBRA", "2,000", "1,500", "VALOR", "Mecânico", "Coordenador de Transportes",
          "RUA DO COMERCIO, 1, Bairro: CENTRO - Cep: 60000-000", "TESTOPOLIS-Ceará - CNPJ: 11222333000181"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto << "\n" << t.toStdString();
    for (const QString& texto : c.presentes)
        EXPECT_TRUE(t.contains(texto)) << texto.toStdString() << "\n" << t.toStdString();
    for (const QString& texto : c.ausentes)
        EXPECT_FALSE(t.contains(texto)) << texto.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("OUTRA PECA")));
}

INSTANTIATE_TEST_SUITE_P(
    OrdemServico, OrdemComValores,
    ::testing::Values(CasoValores{true, {QStringLiteral("10,500"), QStringLiteral("5,250"), QStringLiteral("15,750")}, {}},
                      CasoValores{false, {}, {QStringLiteral("10,500"), QStringLiteral("5,250"), QStringLiteral("15,750")}}));

// A number that matches no order, or none at all: nothing is printed (the user's warning 92).
TEST_F(OrdemServico, NumeroSemOrdemNaoImprime) {
    Ordem(QStringLiteral("0001/2026"), {QStringLiteral("FILTRO DE AR|1|10")});
    ASSERT_TRUE(core::AbreBancos(true));
    for (const QString& numero : {QStringLiteral("0009/2026"), QString()}) {
        const Pdf pdf = Documento(numero, true);
        EXPECT_TRUE(pdf.semDados) << numero.toStdString();
        EXPECT_TRUE(pdf.erro.isEmpty());
    }
}

// An order without items: the form and the order's data, no mechanic's line and no total.
TEST_F(OrdemServico, OrdemSemItens) {
    Ordem(QStringLiteral("0003/2026"), {});
    ASSERT_TRUE(core::AbreBancos(true));
    const Pdf pdf = Documento(QStringLiteral("0003/2026"), true);
    ASSERT_EQ(pdf.paginas.size(), 1);
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("0003/2026")));
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("DESCRIÇÃO DOS ITENS")));
    EXPECT_FALSE(pdf.paginas[0].contains(QStringLiteral("Mecânico")));
    EXPECT_FALSE(pdf.paginas[0].contains(QStringLiteral("0,000")));
}

// The images a PDF holds (pdfimages -list: two heading lines, then one line per image).
int Imagens(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    return int(QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n').size()) - 2;
}

// The coordinator's picture is read from its record: drawn when the record holds one, its place
// left empty otherwise; the coordinator's name stands under the first signature line.
TEST_F(OrdemServico, FotoDoCoordenador) {
    Ordem(QStringLiteral("0001/2026"), {QStringLiteral("FILTRO DE AR|1|10")});
    ASSERT_TRUE(core::AbreBancos(true));
    core::gBD[0]->Execute(QStringLiteral("UPDATE Coordenador SET Nome_coordenador = ?"), {QStringLiteral("ANTONIO COORDENADOR")});
    const QString arquivo = pasta.filePath(QStringLiteral("ordem.pdf"));
    CorpoOrdemServico corpo;
    corpo.vgNumero = QStringLiteral("0001/2026");
    ASSERT_EQ(output::GravaPdf(corpo, arquivo).paginas, 1);
    EXPECT_TRUE(output::teste::TextoPdf(arquivo).contains(QStringLiteral("ANTONIO COORDENADOR")));
    EXPECT_EQ(Imagens(arquivo), 0);

    QImage foto(120, 72, QImage::Format_RGB32);
    foto.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(foto.save(&buffer, "PNG"));
    core::gBD[0]->Execute(QStringLiteral("UPDATE Coordenador SET Foto = ?"), {png});
    ASSERT_EQ(output::GravaPdf(corpo, arquivo).paginas, 1);
    EXPECT_EQ(Imagens(arquivo), 1);
}

struct CasoQuebra {
    int itens;
    int paginas;
};

class QuebraDeItens : public OrdemServico, public ::testing::WithParamInterface<CasoQuebra> {};

// The rows stay inside the item area (31 rows); the mechanic's line and the total follow the last
// row inside it, else open the next page alone. A continuation page is the same form with the
// order's data, and the total covers every row.
TEST_P(QuebraDeItens, ItensContinuamNaPaginaSeguinte) {
    const CasoQuebra c = GetParam();
    QStringList itens;
    for (int i = 1; i <= c.itens; ++i)
        itens << QStringLiteral("PECA NUMERO %1|1|%2").arg(i, 3, 10, QChar(u'0')).arg(i);
    Ordem(QStringLiteral("0004/2026"), itens);
    ASSERT_TRUE(core::AbreBancos(true));
    const Pdf pdf = Documento(QStringLiteral("0004/2026"), true);
    ASSERT_EQ(pdf.paginas.size(), c.paginas) << pdf.Texto().toStdString();
    for (int i = 1; i <= c.itens; ++i) {
        const QString nome = QStringLiteral("PECA NUMERO %1").arg(i, 3, 10, QChar(u'0'));
        const int pagina = (i - 1) / 31; // 31 rows a page
        EXPECT_TRUE(pdf.paginas[pagina].contains(nome)) << nome.toStdString() << " on page " << pagina + 1;
        EXPECT_EQ(pdf.Texto().count(nome), 1) << nome.toStdString();
    }
    const Decimal total = Decimal::fromRaw(qint64(c.itens) * (c.itens + 1) / 2 * 10000);
    const QString totalImpresso = total.format(3, u',', u'.');
    const QString& ultima = pdf.paginas.last();
    EXPECT_TRUE(ultima.contains(QStringLiteral("Mecânico")));
    EXPECT_TRUE(ultima.contains(totalImpresso)) << totalImpresso.toStdString() << "\n" << ultima.toStdString();
    for (const QString& pagina : pdf.paginas) {
        EXPECT_TRUE(pagina.contains(QStringLiteral("0004/2026")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Placa: AAA1111")));
    }
    for (int p = 0; p + 1 < pdf.paginas.size(); ++p)
        EXPECT_FALSE(pdf.paginas[p].contains(QStringLiteral("Mecânico")));
}

INSTANTIATE_TEST_SUITE_P(OrdemServico, QuebraDeItens,
                         ::testing::Values(CasoQuebra{29, 1}, CasoQuebra{30, 2}, CasoQuebra{31, 2}, CasoQuebra{32, 2},
                                           CasoQuebra{70, 3}));

} // namespace
