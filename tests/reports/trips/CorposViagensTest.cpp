// The four trip reports' bodies run alone on a small fixture: the rows each criterion selects,
// the figures worked by hand, the page boundaries and the route continued over pages.
#include "FixtureViagens.h"

#include "output/Costuras.h"
#include "output/MolduraPagina.h"
#include "output/RodaCorpo.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "platform/saida/FilaImpressao.h"
#include "reports/trips/CorpoProtocoloRetorno.h"
#include "reports/trips/CorpoProtocoloSaida.h"
#include "reports/trips/CorpoRequisicao.h"
#include "reports/trips/CorpoRetornosPeriodo.h"
#include "reports/trips/CorpoSaidasPeriodo.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

// The posting numbers printed on each page, in page order.
QStringList Numeros(const QStringList& paginas) {
    static const QRegularExpression numero(QStringLiteral("\\b\\d\\d\\.\\d\\d\\.\\d\\d\\d\\b"));
    QStringList achados;
    for (const QString& p : paginas)
        for (auto m = numero.globalMatch(p); m.hasNext();)
            achados << m.next().captured(0);
    return achados;
}

// Every item a run places, one text per item "page|value|x|y|format", for comparing runs.
class ItensDaCorrida {
public:
    QStringList itens;

private:
    decltype(output::costuras::ItemImpresso)::Troca m_vigia = output::costuras::ItemImpresso.EmTeste(
        [this](const QVariant& v, double x, double y, const QString& f, const QString&) {
            itens << QStringLiteral("%1|%2|%3|%4").arg(v.toString()).arg(x).arg(y).arg(f);
        });
};

} // namespace

class CorposViagens : public FixtureViagens {};

// --- 8.101: trip-out protocol --------------------------------------------------------------------

struct CasoNumero {
    const char* numero;
    QStringList numeros; // one page each, in this order
};

TEST_F(CorposViagens, ProtocoloDeSaidaPorMesDiaENumero) {
    const CasoNumero casos[] = {
        {"04", {"04.15.001", "04.15.002", "04.16.001"}},
        {"04.15", {"04.15.001", "04.15.002"}},
        {"04.15.002", {"04.15.002"}},
        {"04.15.002.", {"04.15.002"}},
        {"05.", {"05.02.001"}},
        {"06", {}},
    };
    for (const CasoNumero& c : casos) {
        SCOPED_TRACE(c.numero);
        CorpoProtocoloSaida corpo;
        corpo.vgNumero = QString::fromLatin1(c.numero);
        const QString pdf = Pdf(corpo, int(c.numeros.size()));
        if (c.numeros.isEmpty())
            continue;
        const QStringList paginas = PaginasDoPdf(pdf);
        ASSERT_EQ(paginas.size(), c.numeros.size());
        EXPECT_EQ(Numeros(paginas), c.numeros);
        for (const QString& p : paginas) {
            EXPECT_TRUE(p.contains(QStringLiteral("PROTOCOLO DE VIAGENS - SAÍDA")));
            EXPECT_TRUE(p.contains(QStringLiteral("Percurso da Viagem:")));
            EXPECT_TRUE(p.contains(QStringLiteral("Odômetro Retorno:")));
            EXPECT_TRUE(p.contains(QStringLiteral("Carvelo - 2026")));
        }
    }
    EXPECT_EQ(output::teste::TamanhoPaginaPdf(pasta.filePath(QStringLiteral("viagens1.pdf"))), QStringLiteral("612 x 792"))
        << "the trip-out protocol is printed on Letter paper";
}

TEST_F(CorposViagens, ProtocoloDeSaidaMostraAViagemEAsAssinaturas) {
    CorpoProtocoloSaida corpo;
    corpo.vgNumero = QStringLiteral("04.15.001");
    const QString texto = output::teste::TextoPdf(Pdf(corpo, 1));
    for (const char* esperado : {"15/04/2026", "04.15.001", "ONIBUS ESCOLAR - AAA1111", "TRANSPORTE ESCOLAR", "12.345",
                                 "CENTRO - ESCOLA MUNICIPAL", "ANA DIRETORA", "Assinatura do Motorista",
                                 "Assinatura Responsável pelo Setor", "PREFEITURA MUNICIPAL DE TESTE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(texto.count(QStringLiteral("JOSE DA SILVA")), 2) << "the driver's line and the name under the signature";
}

// A user filter narrows the month; the user's order never changes the number order.
TEST_F(CorposViagens, FiltroDoUsuarioEstreitaOCriterio) {
    CorpoProtocoloSaida corpo;
    corpo.vgNumero = QStringLiteral("04");
    corpo.DefineFiltro(QStringLiteral("Veiculo = '001'"), QStringLiteral("Kmsaida DESC"));
    EXPECT_EQ(Numeros(PaginasDoPdf(Pdf(corpo, 2))), (QStringList{"04.15.001", "04.16.001"}));
}

// A number of another length ends the run with its message, even after a run that selected rows:
// no condition of an earlier run stands in for it.
TEST_F(CorposViagens, NumeroDeOutroTamanhoNaoRodaNaCondicaoAnterior) {
    CorpoProtocoloSaida corpo;
    corpo.vgNumero = QStringLiteral("04");
    Pdf(corpo, 3);
    for (const char* numero : {"04.1", "0", "04.15.00", "04.15.0011"}) {
        SCOPED_TRACE(numero);
        corpo.vgNumero = QString::fromLatin1(numero);
        const output::ResultadoCorpo r = output::GravaPdf(corpo, pasta.filePath(QStringLiteral("recusado.pdf")));
        EXPECT_TRUE(r.erro.contains(MensagemNumeroInvalido(RotuloNumeroSaida()))) << r.erro.toStdString();
        EXPECT_EQ(r.paginas, 0);
    }
}

// A route longer than its frame goes on under the whole form on the next pages: no line is lost
// or repeated, none falls below the frame's bottom rule, the trip's departure values are not
// repeated, and a page reached by a jump of the preview is the page of a run from the first.
TEST_F(CorposViagens, RotaLongaContinuaNaPaginaSeguinte) {
    Executa({QStringLiteral("UPDATE Viagem SET Percuso = '%1' WHERE [Numero saida] = '04.15.002'").arg(Rota(45))});
    CorpoProtocoloSaida corpo;
    corpo.vgNumero = QStringLiteral("04.15.002");
    double maisBaixa = 0;
    QString pdf;
    {
        auto vigia = output::costuras::ItemImpresso.EmTeste([&](const QVariant& v, double, double y, const QString& f, const QString&) {
            if (f.contains(QStringLiteral("S=9.75")) && v.toString().startsWith(QStringLiteral("TRECHO")))
                maisBaixa = std::max(maisBaixa, y);
        });
        // Lines of about 3.9 mm from 111.11 mm down to 184.65 mm: 18 a page, so 18 + 18 + 9.
        pdf = Pdf(corpo, 3);
    }
    EXPECT_LT(maisBaixa + 3, CorpoProtocoloSaida::kLimiteRota);
    const QStringList paginas = PaginasDoPdf(pdf);
    QStringList trechos;
    static const QRegularExpression trecho(QStringLiteral("TRECHO (\\d\\d)"));
    for (const QString& p : paginas)
        for (auto m = trecho.globalMatch(p); m.hasNext();)
            trechos << m.next().captured(1);
    QStringList esperados;
    for (int i = 1; i <= 45; ++i)
        esperados << QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
    EXPECT_EQ(trechos, esperados);
    for (int p = 1; p < paginas.size(); ++p) {
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("PROTOCOLO DE VIAGENS - SAÍDA")));
        EXPECT_EQ(paginas[p].count(QStringLiteral("MARIA SOUZA")), 1) << "only the name under the signature";
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("CARLOS GESTOR")));
        EXPECT_FALSE(paginas[p].contains(QStringLiteral("8.000"))) << "the departure values stand on the first page";
    }

    // Page 3 by a jump of the preview, then in sequence: the same items.
    const auto pagina3 = [&](bool salto) {
        CorpoProtocoloSaida c;
        c.vgNumero = QStringLiteral("04.15.002");
        output::MolduraPagina moldura(c);
        output::SuperficieImagem imagem(c.PapelRelatorio());
        moldura.ProssegueExecucao(imagem, output::Navega::RelatorioInteiro);
        if (!salto)
            moldura.ProssegueExecucao(imagem, output::Navega::Proxima);
        ItensDaCorrida itens;
        moldura.ProssegueExecucao(imagem, salto ? 3 : output::Navega::Proxima);
        return itens.itens;
    };
    const QStringList porSalto = pagina3(true);
    EXPECT_FALSE(porSalto.isEmpty());
    EXPECT_EQ(porSalto, pagina3(false));
}

// --- 8.102: trips out by period ------------------------------------------------------------------

TEST_F(CorposViagens, SaidasPorPeriodoEVeiculo) {
    const struct {
        QDate inicio, fim;
        const char* veiculo;
        QStringList numeros;
    } casos[] = {
        {{2026, 4, 1}, {2026, 4, 30}, "", {"04.15.001", "04.15.002", "04.16.001"}},
        {{2026, 4, 15}, {2026, 4, 15}, "", {"04.15.001", "04.15.002"}},
        {{2026, 4, 16}, {2026, 5, 2}, "", {"04.16.001", "05.02.001"}},
        {{2026, 1, 1}, {2026, 12, 31}, "002", {"04.15.002", "05.02.001"}},
        {{2026, 6, 1}, {2026, 6, 30}, "", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio.toString().toStdString() + " " + c.veiculo);
        CorpoSaidasPeriodo corpo;
        corpo.DataInicial = c.inicio;
        corpo.DataFinal = c.fim;
        corpo.VeiculoEscolhido = QString::fromLatin1(c.veiculo);
        const QString pdf = Pdf(corpo, c.numeros.isEmpty() ? 0 : 1);
        if (c.numeros.isEmpty())
            continue;
        const QString texto = output::teste::TextoPdf(pdf);
        EXPECT_EQ(Numeros({texto}), c.numeros);
        EXPECT_TRUE(texto.simplified().contains(QStringLiteral("SAÍDA DE VIAGEM POR PERÍODO DE %1 A %2")
                                                    .arg(c.inicio.toString(QStringLiteral("dd/MM/yyyy")),
                                                         c.fim.toString(QStringLiteral("dd/MM/yyyy")))));
        EXPECT_TRUE(texto.contains(QStringLiteral("Odômetro Saída:"))) << "the label is not cut";
        EXPECT_TRUE(texto.contains(QStringLiteral("PAG:")));
    }
}

// A trip block with a one-line route is 25.39 + 4 + 1 + 2 = 32.39 mm high from 24.33 mm; a trip
// begins while its top + 36.5 stays at or above 250 mm: tops 24.33 + 32.39k for k = 0..5, six trips
// a page. Seven go to two pages, the heading repeated.
TEST_F(CorposViagens, SaidasPorPeriodoSeisViagensPorPagina) {
    Executa({QStringLiteral("DELETE FROM Viagem")});
    for (int i = 1; i <= 7; ++i)
        Viagem(QStringLiteral("03.01.%1").arg(i, 3, 10, QChar(u'0')), QDate(2026, 3, 1), QStringLiteral("001"),
               QStringLiteral("0001"), QStringLiteral("001"), 1000 * i, QStringLiteral("CENTRO"));
    for (int n : {7, 6}) {
        SCOPED_TRACE(n);
        Executa({QStringLiteral("DELETE FROM Viagem WHERE [Numero saida] > '03.01.%1'").arg(n, 3, 10, QChar(u'0'))});
        CorpoSaidasPeriodo corpo;
        corpo.DataInicial = QDate(2026, 3, 1);
        corpo.DataFinal = QDate(2026, 3, 31);
        const QStringList paginas = PaginasDoPdf(Pdf(corpo, n == 6 ? 1 : 2));
        EXPECT_EQ(Numeros(paginas.mid(0, 1)).size(), 6);
        if (n == 7) {
            EXPECT_EQ(Numeros(paginas.mid(1)), QStringList{"03.01.007"});
            EXPECT_TRUE(paginas.value(1).contains(QStringLiteral("SAÍDA DE VIAGEM POR PERÍODO")));
        }
    }
}

// A route running past the footer goes on at the top of the next page, without the trip's rows;
// no line and no rule under the trip falls below the footer's rule.
TEST_F(CorposViagens, SaidasPorPeriodoContinuamARota) {
    Executa({QStringLiteral("UPDATE Viagem SET Percuso = '%1' WHERE [Numero saida] = '04.15.002'").arg(Rota(70))});
    CorpoSaidasPeriodo corpo;
    corpo.DataInicial = QDate(2026, 4, 1);
    corpo.DataFinal = QDate(2026, 4, 30);
    double linha = 0, regua = 0;
    auto vigia = output::costuras::ItemImpresso.EmTeste([&](const QVariant& v, double, double y, const QString& f, const QString&) {
        if (v.toString().startsWith(QStringLiteral("TRECHO")))
            linha = std::max(linha, y);
        else if (f.startsWith(QStringLiteral("LIN")) && (y < 249.9 || y > 250.1)) // not the footer's own rule
            regua = std::max(regua, y);
    });
    const QString pdf = Pdf(corpo, 2);
    EXPECT_LE(linha + 4, 250 + 1e-6);
    EXPECT_LE(regua, 250 + 1e-6);
    const QStringList paginas = PaginasDoPdf(pdf);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(Numeros(paginas.mid(0, 1)), (QStringList{"04.15.001", "04.15.002"}));
    EXPECT_EQ(Numeros(paginas.mid(1)), QStringList{"04.16.001"}) << "page 2 goes on with the route, then the next trip";
    EXPECT_EQ(paginas[0].count(QStringLiteral("TRECHO")) + paginas[1].count(QStringLiteral("TRECHO")), 70);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("TRECHO 70")));
    EXPECT_LT(paginas[1].indexOf(QStringLiteral("TRECHO 70")), paginas[1].indexOf(QStringLiteral("04.16.001")));
}

// --- 8.103: return protocol ----------------------------------------------------------------------

TEST_F(CorposViagens, ProtocoloDeRetornoComKmRodados) {
    const struct {
        const char* numero;
        QStringList numeros;
        QStringList textos; // on the first page
    } casos[] = {
        {"04.15.001", {"04.15.001"}, {"15/04/2026", "ONIBUS ESCOLAR - Placa: AAA1111", "JOSE DA SILVA", "12.345", "12.420", "75", "SEM OCORRENCIAS", "ANA DIRETORA"}},
        {"04.15.002", {"04.15.002"}, {"16/04/2026", "15/04/2026", "8.000", "7.900", "-100", "ODOMETRO TROCADO", "CARLOS GESTOR", "Data de Retorno:",
          "Nº do Movimento:", "Data de Saída:", "Odômetro Saída:", "Odômetro Retorno:"}},
        {"04.15", {"04.15.001", "04.15.002"}, {"PROTOCOLO DE VIAGENS - RETORNO"}},
        {"04", {"04.15.001", "04.15.002", "04.16.001", "04.20.009"}, {"Carvelo - 2026"}},
        {"05", {"05.02.001"}, {"8.100", "8.150", "50"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        CorpoProtocoloRetorno corpo;
        corpo.vgNumero = QString::fromLatin1(c.numero);
        const QStringList paginas = PaginasDoPdf(Pdf(corpo, int(c.numeros.size())));
        EXPECT_EQ(Numeros(paginas), c.numeros);
        for (const QString& t : c.textos)
            EXPECT_TRUE(paginas.value(0).contains(t)) << t.toStdString();
    }
}

// A return whose trip out is missing prints its own data; the trip out's and the kilometres stay
// blank.
TEST_F(CorposViagens, RetornoSemViagemDeSaida) {
    CorpoProtocoloRetorno corpo;
    corpo.vgNumero = QStringLiteral("04.20.009");
    const QString texto = output::teste::TextoPdf(Pdf(corpo, 1));
    EXPECT_TRUE(texto.contains(QStringLiteral("20/04/2026")));
    EXPECT_TRUE(texto.contains(QStringLiteral("13.000")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM SAIDA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("JOSE DA SILVA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("-13.000")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ANA DIRETORA"))) << "the vehicle's secretariat still signs";
}

// --- 8.104: returns by period --------------------------------------------------------------------

TEST_F(CorposViagens, RetornosPorPeriodoComKmNegativoComoDigitado) {
    CorpoRetornosPeriodo corpo;
    corpo.DataInicial = QDate(2026, 4, 1);
    corpo.DataFinal = QDate(2026, 4, 30);
    const QString texto = output::teste::TextoPdf(Pdf(corpo, 1));
    EXPECT_EQ(Numeros({texto}), (QStringList{"04.15.001", "04.15.002", "04.16.001", "04.20.009"}));
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("RETORNO DE VIAGEM POR PERÍODO DE 01/04/2026 A 30/04/2026")));
    for (const char* rotulo : {"Data de Saída:", "Data Retorno:", "Nº do Movimento:", "Veículo:", "Odômetro Saída:",
                               "Odômetro Retorno:", "KM Rodados:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(rotulo))) << rotulo << ": no label is cut";
    static const QRegularExpression km(QStringLiteral("KM Rodados:\\s+(-?[\\d.]+)?"));
    QStringList rodados;
    for (auto m = km.globalMatch(texto); m.hasNext();)
        rodados << m.next().captured(1);
    EXPECT_EQ(rodados, (QStringList{"75", "-100", "80", ""}));
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Observação: ODOMETRO TROCADO")));

    corpo.VeiculoEscolhido = QStringLiteral("002");
    corpo.DataInicial = QDate(2026, 4, 16);
    corpo.DataFinal = QDate(2026, 5, 2);
    EXPECT_EQ(Numeros({output::teste::TextoPdf(Pdf(corpo, 1))}), (QStringList{"04.15.002", "05.02.001"}));
}

// A block is 31.98 mm and its rule, then 1 mm: tops 24.33 + 32.98k. The whole block, its rule
// included, stands above the footer's rule at 250 mm, so k = 0..5: six a page, the seventh on page 2.
TEST_F(CorposViagens, RetornosPorPeriodoSeisBlocosPorPagina) {
    Executa({QStringLiteral("DELETE FROM Retorno")});
    for (int i = 1; i <= 7; ++i)
        Retorno(QStringLiteral("03.02.%1").arg(i, 3, 10, QChar(u'0')), QDate(2026, 3, 2), QStringLiteral("001"), 500 + i,
                QString());
    for (int n : {7, 6}) {
        SCOPED_TRACE(n);
        Executa({QStringLiteral("DELETE FROM Retorno WHERE [Numero retorno] > '03.02.%1'").arg(n, 3, 10, QChar(u'0'))});
        CorpoRetornosPeriodo corpo;
        corpo.DataInicial = QDate(2026, 3, 1);
        corpo.DataFinal = QDate(2026, 3, 31);
        double regua = 0;
        auto vigia = output::costuras::ItemImpresso.EmTeste([&](const QVariant&, double x, double y, const QString& f, const QString&) {
            if (f.startsWith(QStringLiteral("LIN")) && x < 4 && (y < 249.9 || y > 250.1))
                regua = std::max(regua, y);
        });
        const QStringList paginas = PaginasDoPdf(Pdf(corpo, n == 6 ? 1 : 2));
        EXPECT_NEAR(regua, 24.33 + 5 * 32.98 + 31.98, 1e-6) << "the sixth block's rule is the lowest";
        EXPECT_EQ(Numeros(paginas.mid(0, 1)).size(), 6);
        if (n == 7) {
            EXPECT_EQ(Numeros(paginas.mid(1)), QStringList{"03.02.007"});
        }
    }
}

// Each return looks its trip out up, a new key on every block: the run keeps the rows it made for
// the keys asked (a vehicle on every page) but at most CadastrosDaCorrida::kPedidasGuardadas of
// them per table, however many blocks it lays out, where it held one for every block laid out (a
// preview paged to its end grew with every page). Past the bound each trip out still prints its
// own odometer: 300 returns of June, 50 pages, each return's kilometres worked from its trip out.
TEST_F(CorposViagens, RetornosPorPeriodoGuardamPoucasViagensDeSaida) {
    const int n = CadastrosDaCorrida::kPedidasGuardadas + 44;
    QStringList sqls;
    for (int i = 1; i <= n; ++i) {
        const QString numero = QStringLiteral("06.15.%1").arg(i, 3, 10, QChar(u'0'));
        sqls << QStringLiteral("INSERT INTO Viagem ([Numero saida], Dt_saida, Veiculo, Motorista, Natureza, Kmsaida) "
                               "VALUES ('%1', #06/15/2026#, '001', '0001', '001', %2)")
                    .arg(numero)
                    .arg(10000 + 10 * i)
             << QStringLiteral("INSERT INTO Retorno ([Numero retorno], Dt_retorno, Veiculo, Kmretorno) "
                               "VALUES ('%1', #06/15/2026#, '001', %2)")
                    .arg(numero)
                    .arg(10000 + 10 * i + i % 97 + 1);
    }
    Executa(sqls);
    CorpoRetornosPeriodo corpo;
    corpo.DataInicial = QDate(2026, 6, 1);
    corpo.DataFinal = QDate(2026, 6, 30);
    const QString texto = output::teste::TextoPdf(Pdf(corpo, (n + 5) / 6));
    EXPECT_LE(corpo.Cadastros().Guardadas(CorpoPorCriterio::kViagensDeSaida.tabela,
                                          CorpoPorCriterio::kViagensDeSaida.campo),
              CadastrosDaCorrida::kPedidasGuardadas);
    static const QRegularExpression km(QStringLiteral("KM Rodados:\\s+(-?[\\d.]+)?"));
    QStringList rodados, esperados;
    for (auto m = km.globalMatch(texto); m.hasNext();)
        rodados << m.next().captured(1);
    for (int i = 1; i <= n; ++i)
        esperados << QString::number(i % 97 + 1);
    EXPECT_EQ(rodados, esperados);
}

namespace {

// Each trip report on the printer in text mode ("Texto"): raw pages to the printer's queue, each
// starting with the printer's reset, holding the report's own figures.
struct CasoTexto {
    const char* nome;
    std::function<std::unique_ptr<output::CorpoRelatorio>()> corpo;
    std::vector<const char*> esperados;
};

template <class Corpo>
std::unique_ptr<output::CorpoRelatorio> PorPeriodo() {
    auto c = std::make_unique<Corpo>();
    c->DataInicial = QDate(2026, 4, 1);
    c->DataFinal = QDate(2026, 5, 31);
    return c;
}

template <class Corpo>
std::unique_ptr<output::CorpoRelatorio> PorNumero(const char* numero) {
    auto c = std::make_unique<Corpo>();
    c->vgNumero = QString::fromLatin1(numero);
    return c;
}

} // namespace

TEST_F(CorposViagens, CadaRelatorioNaImpressoraEmModoTexto) {
    const CasoTexto casos[] = {
        {"saida", [] { return PorNumero<CorpoProtocoloSaida>("04.15.001"); }, {"04.15.001", "12.345", "JOSE DA SILVA"}},
        {"saidas", [] { return PorPeriodo<CorpoSaidasPeriodo>(); }, {"04.15.002", "05.02.001", "8.100"}},
        {"retorno", [] { return PorNumero<CorpoProtocoloRetorno>("04.15.002"); }, {"04.15.002", "7.900", "-100"}},
        {"retornos", [] { return PorPeriodo<CorpoRetornosPeriodo>(); }, {"04.16.001", "12.480", "80"}},
    };
    for (const CasoTexto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto corpo = c.corpo();
        const QString fila = pasta.filePath(QStringLiteral("%1.prn").arg(QString::fromLatin1(c.nome)));
        output::MolduraPagina moldura(*corpo);
        moldura.modoTexto = true;
        auto naFila = moldura.filaTexto.EmTeste([fila] { return platform::FilaArquivo(fila); });
        output::SuperficieImpressora impressora(QString(), pasta.filePath(QStringLiteral("nada.pdf")));
        EXPECT_EQ(moldura.ProssegueExecucao(impressora, output::Navega::RelatorioInteiro), QString());
        QFile f(fila);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.startsWith(QByteArray("\x1B@", 2)));
        EXPECT_EQ(b.count(QByteArray("\x1B@", 2)), moldura.paginasProduzidas);
        for (const char* e : c.esperados)
            EXPECT_TRUE(b.contains(e)) << e;
    }
}
