// The oil-change and tyre-change reports: the due list computed for each run (never a table another
// station rewrites), grouped by secretariat on landscape A4, blocks that move whole to the next page,
// the secretariat criterion, the window from its menu, two stations at once, the municipality.
#include "AplicacaoTeste.h"
#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "output/UnidadeRelatorios.h"
#include "reports/CampoDaJanela.h"
#include "registries/AmbienteJanelas.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "output/RodaCorpo.h"
#include "output/frmPreview.h"
#include "postings/viagens/LancamentosViagens.h"
#include "reports/lists/CorpoTroca.h"
#include "reports/lists/RelatoriosListas.h"
#include "reports/lists/TelaTroca.h"
#include "shell/entrada/ListaConsulta.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

using namespace zov;
using namespace zov::output;
using namespace zov::output::teste;
using namespace zov::reports;

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace {

const int kAno = zov::core::Hoje().year();

// A vehicle with its change marks and fill-ups (odometer, day of January).
struct Carro {
    QString codigo, placa, secretaria, motorista;
    int marcaOleo, intervaloOleo, marcaPneu, intervaloPneu;
    std::vector<std::pair<int, int>> abastecimentos;
};

// How often a pattern stands in a text.
int Vezes(const QString& texto, const QString& padrao) {
    return int(texto.count(QRegularExpression(padrao)));
}

// The counts a page prints after a label, in page order. On the character page the count, at its
// column, takes the place of the label's colon.
QStringList Contagens(const QString& texto, const QString& rotulo) {
    QStringList r;
    auto it = QRegularExpression(rotulo + QStringLiteral(":?[\\s_]*(\\d+)")).globalMatch(texto);
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

class Troca : public UnidadeRelatorios {
protected:
    static void SetUpTestSuite() { output::teste::AplicacaoDeTeste(); }
    void SetUp() override {
        UnidadeRelatorios::SetUp();
        Secretarias(2);
        Executa({QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOÃO DA SILVA')"),
                 // A list left in the schema's work tables by some earlier program: never printed.
                 QStringLiteral("INSERT INTO Tempo_km (Placa, Codigo_v, Codigo_m, [Codigo secretaria], Km_oleo, "
                                "Odometro_troca, Kmrodados) VALUES ('ZZZ9999', '999', '0001', '01', 1, 1, 1)"),
                 QStringLiteral("INSERT INTO Tempo_pneu (Placa, Codigo_v, Codigo_m, [Codigo secretaria], Km_oleo, "
                                "Odometro_troca, Kmrodados) VALUES ('ZZZ9999', '999', '0001', '01', 1, 1, 1)")});
        ASSERT_TRUE(core::AbreBancos(true));
    }
    void Insere(const std::vector<Carro>& carros) {
        QStringList sqls;
        for (const Carro& c : carros) {
            sqls << QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_m, [Codigo secretaria], "
                                   "Odometro_troca, Km_oleo, Odometro_troca_pneu, Km_pneu) VALUES "
                                   "('%1', 'CARRO %1', '%2', '%3', '%4', %5, %6, %7, %8)")
                        .arg(c.codigo, c.placa, c.motorista, c.secretaria)
                        .arg(c.marcaOleo)
                        .arg(c.intervaloOleo)
                        .arg(c.marcaPneu)
                        .arg(c.intervaloPneu);
            for (const auto& [km, dia] : c.abastecimentos)
                sqls << QStringLiteral("INSERT INTO Abastecimento (Veiculo, Kmrodados, [Data abastece], [Numero abastece]) "
                                       "VALUES ('%1', %2, #01/%3/%4#, '01.%5.%6')")
                            .arg(c.codigo)
                            .arg(km)
                            .arg(dia, 2, 10, QChar(u'0'))
                            .arg(kAno)
                            .arg(dia, 2, 10, QChar(u'0'))
                            .arg(++m_numero, 3, 10, QChar(u'0'));
        }
        Executa(sqls);
    }
    // n vehicles of one secretariat, all due for oil, plates AAA0001 on.
    void Devidos(int n, const QString& secretaria, int primeiro = 1) {
        std::vector<Carro> carros;
        for (int i = primeiro; i < primeiro + n; ++i)
            carros.push_back({QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("AAA%1").arg(i, 4, 10, QChar(u'0')),
                              secretaria, QStringLiteral("0001"), 1000, 5000, 0, 0, {{1000 + i, 2}}});
        Insere(carros);
    }
    // The body alone into a PDF; its text (the whole, or one page).
    QString Pdf(CorpoTroca& corpo, int paginasEsperadas) {
        m_pdf = pasta.filePath(QStringLiteral("troca%1.pdf").arg(++m_arquivos));
        const ResultadoCorpo r = GravaPdf(corpo, m_pdf);
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_EQ(r.paginas, paginasEsperadas);
        EXPECT_EQ(PaginasPdf(m_pdf), paginasEsperadas);
        return TextoPdf(m_pdf);
    }
    QString Pagina(int p) const { return TextoPdf(m_pdf, p); }

    QString m_pdf;
    int m_arquivos = 0;
    int m_numero = 0; // fill-up numbers stay unique
};

// Worked by hand: which vehicles are due, in which secretariat, with which figures.
//   001 AAA1111 sec 02: oil mark 10,000 reached by 10,200 (the highest reading); tyre 40,000 not.
//   002 BBB2222 sec 01: oil 20,000 and tyre 15,000 both reached by 21,000.
//   003 CCC3333 sec 01: oil 30,000 missed by 29,999; no tyre mark.
//   004 DDD4444 sec 01: oil and tyre 5,000 reached exactly by 5,000; its driver is not registered.
//   005 EEE5555 sec 02: no fill-up.
TEST_F(Troca, DueListsWorkedByHand) {
    Insere({
        {"001", "AAA1111", "02", "0001", 10000, 5000, 40000, 30000, {{9500, 3}, {10200, 5}, {10100, 6}}},
        {"002", "BBB2222", "01", "0001", 20000, 10000, 15000, 15000, {{21000, 7}}},
        {"003", "CCC3333", "01", "0001", 30000, 10000, 0, 20000, {{29999, 8}}},
        {"004", "DDD4444", "01", "0099", 5000, 5000, 5000, 20000, {{5000, 9}}},
        {"005", "EEE5555", "02", "0001", 100, 5000, 100, 20000, {}},
    });
    struct Caso {
        bool pneu;
        const char* secretaria;
        QStringList placas;    // in page order
        QStringList porSecretaria;
        const char* geral;
    } casos[] = {
        {false, "", {"BBB2222", "DDD4444", "AAA1111"}, {"2", "1"}, "3"},
        {false, "02", {"AAA1111"}, {"1"}, "1"},
        {true, "", {"BBB2222", "DDD4444"}, {"2"}, "2"},
        {true, "02", {}, {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pneu ? "pneu " : "oleo ") + c.secretaria);
        CorpoTroca corpo(c.pneu ? TrocaPneu() : TrocaOleo());
        corpo.secretaria = QString::fromUtf8(c.secretaria);
        if (!c.geral) {
            const ResultadoCorpo r = GravaPdf(corpo, pasta.filePath(QStringLiteral("vazio.pdf")));
            EXPECT_TRUE(r.semDados);
            EXPECT_EQ(r.paginas, 0);
            EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("vazio.pdf"))));
            continue;
        }
        const QString t = Pdf(corpo, 1);
        EXPECT_EQ(TamanhoPaginaPdf(m_pdf), QStringLiteral("842 x 595")) << "landscape A4";
        EXPECT_TRUE(t.contains(c.pneu ? QStringLiteral("RELATÓRIO DE TROCA DE PNEU") : QStringLiteral("RELATÓRIO DE TROCA DE ÓLEO")));
        EXPECT_FALSE(t.contains(QStringLiteral("RELÁTORIO")));
        EXPECT_TRUE(t.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
        EXPECT_TRUE(t.contains(QStringLiteral("Carvelo - 2026")));
        EXPECT_FALSE(t.contains(QStringLiteral("ZZZ9999"))) << "the work table is never read";
        int antes = -1;
        for (const QString& placa : c.placas) {
            const int onde = int(t.indexOf(placa));
            EXPECT_GT(onde, antes) << placa.toStdString();
            antes = onde;
        }
        for (const char* fora : {"CCC3333", "EEE5555"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(fora)));
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade na Secretaria")), c.porSecretaria);
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade Geral")), QStringList{QString::fromUtf8(c.geral)});
        EXPECT_EQ(Vezes(t, QStringLiteral("SECRETARIA:")), c.porSecretaria.size());
    }
    // The figures of two rows: interval, due mark, highest reading and its date; the driver's name
    // blank for an unregistered code, the row still counted.
    CorpoTroca oleo(TrocaOleo());
    const QString t = Pdf(oleo, 1);
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("AAA1111\\s+001\\s+CARRO 001\\s+JOÃO DA SILVA\\s+5.000\\s+10.000\\s+10.200\\s+05/01/%1").arg(kAno))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("DDD4444\\s+004\\s+CARRO 004\\s+5.000\\s+5.000\\s+5.000\\s+09/01/%1").arg(kAno))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("SECRETARIA:\\s+01\\s+SECRETARIA NÚMERO 001"))));
    // The tyre report prints the tyre interval and mark in the same columns.
    CorpoTroca pneu(TrocaPneu());
    EXPECT_TRUE(Pdf(pneu, 1).contains(QRegularExpression(QStringLiteral("BBB2222\\s+002\\s+CARRO 002\\s+JOÃO DA SILVA\\s+15.000\\s+15.000\\s+21.000"))));
    // A criterion is a value, never SQL.
    oleo.secretaria = QStringLiteral("0' OR '1'='1");
    EXPECT_TRUE(GravaPdf(oleo, pasta.filePath(QStringLiteral("x.pdf"))).semDados);
}

// The widest plates (8 characters, wide letters) and the vehicle's code read apart, in both reports.
TEST_F(Troca, LongPlatesStayApartFromTheCode) {
    Insere({
        {"005", "WZV-5939", "01", "0001", 1000, 1000, 1000, 1000, {{2000, 3}}},
        {"006", "WWM-8888", "01", "0001", 1000, 1000, 1000, 1000, {{2000, 4}}},
    });
    for (const bool pneu : {false, true}) {
        SCOPED_TRACE(pneu ? "pneu" : "oleo");
        CorpoTroca corpo(pneu ? TrocaPneu() : TrocaOleo());
        const QString t = Pdf(corpo, 1);
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("WZV-5939\\s+005\\s+CARRO 005\\s")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("WWM-8888\\s+006\\s+CARRO 006\\s")))) << t.toStdString();
    }
}

// One secretariat on one page or two: 31 rows fill page 1; the secretariat's count and the overall
// count move whole to page 2 when they do not fit above the 180 mm limit; a page going on inside a
// secretariat repeats its line without the column heads.
TEST_F(Troca, PageBoundary) {
    struct Caso {
        int veiculos;
        int paginas;
        int linhasPagina1;
        bool contagemNaPagina2;
        bool linhaSecretariaNaPagina2;
    } casos[] = {{29, 1, 29, false, false}, {30, 2, 30, false, false}, {31, 2, 31, true, false}, {32, 2, 31, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.veiculos);
        Executa({QStringLiteral("DELETE FROM Abastecimento"), QStringLiteral("DELETE FROM Veiculo")});
        Devidos(c.veiculos, QStringLiteral("01"));
        CorpoTroca corpo(TrocaOleo());
        const QString t = Pdf(corpo, c.paginas);
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade na Secretaria")), QStringList{QString::number(c.veiculos)});
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade Geral")), QStringList{QString::number(c.veiculos)});
        const QString p1 = Pagina(1);
        EXPECT_EQ(Vezes(p1, QStringLiteral("AAA\\d{4}")), c.linhasPagina1);
        if (c.paginas == 1)
            continue;
        const QString p2 = Pagina(2);
        EXPECT_TRUE(p2.contains(QStringLiteral("PAG:")));
        EXPECT_TRUE(p2.contains(QStringLiteral("Quantidade Geral")));
        EXPECT_FALSE(p1.contains(QStringLiteral("Quantidade Geral")));
        EXPECT_EQ(p2.contains(QStringLiteral("Quantidade na Secretaria")), c.contagemNaPagina2);
        EXPECT_EQ(p2.contains(QStringLiteral("SECRETARIA:")), c.linhaSecretariaNaPagina2);
        EXPECT_FALSE(p2.contains(QStringLiteral("PLACA"))) << "no column heads inside a secretariat";
        EXPECT_EQ(Vezes(p2, QStringLiteral("AAA\\d{4}")), c.veiculos - c.linhasPagina1);
    }
}

// A secretariat starts on a page only when its line, its column heads and its first vehicle all end
// above the limit: after 27 vehicles the next secretariat still starts on page 1, after 28 it would
// reach over the footer rule and starts page 2 instead (its count is on page 2 either way).
TEST_F(Troca, ASecretariatStartsWhole) {
    for (const auto& [primeira, paginaDaSegunda] : {std::pair{27, 1}, std::pair{28, 2}}) {
        SCOPED_TRACE(primeira);
        Executa({QStringLiteral("DELETE FROM Abastecimento"), QStringLiteral("DELETE FROM Veiculo")});
        Devidos(primeira, QStringLiteral("01"));
        Devidos(1, QStringLiteral("02"), 500);
        CorpoTroca corpo(TrocaOleo());
        Pdf(corpo, 2);
        const QString p1 = Pagina(1);
        const QString p2 = Pagina(2);
        const QString& segunda = paginaDaSegunda == 1 ? p1 : p2;
        EXPECT_TRUE(segunda.contains(QStringLiteral("SECRETARIA NÚMERO 002")));
        EXPECT_TRUE(segunda.contains(QStringLiteral("AAA0500")));
        EXPECT_EQ(Vezes(segunda, QStringLiteral("PLACA")), paginaDaSegunda == 1 ? 2 : 1);
        EXPECT_EQ(p1.contains(QStringLiteral("SECRETARIA NÚMERO 002")), paginaDaSegunda == 1);
        EXPECT_EQ(Contagens(p2, QStringLiteral("Quantidade na Secretaria")), QStringList{QStringLiteral("1")});
    }
}

// Text mode (the text export, as the character printer gets its pages): heights rounded to whole
// lines, every vehicle once, the counts, a heading per page.
TEST_F(Troca, TextPages) {
    Devidos(40, QStringLiteral("01"));
    Devidos(5, QStringLiteral("02"), 100);
    for (const bool pneu : {false, true}) {
        SCOPED_TRACE(pneu ? "pneu" : "oleo");
        if (pneu)
            Executa({QStringLiteral("UPDATE Veiculo SET Odometro_troca_pneu = 1000, Km_pneu = 40000")});
        CorpoTroca corpo(pneu ? TrocaPneu() : TrocaOleo());
        corpo.vgModo.tipoImpressao = 1;
        const QString arquivo = pasta.filePath(pneu ? QStringLiteral("pneu.txt") : QStringLiteral("oleo.txt"));
        const ResultadoCorpo r = ExportaCorpo(corpo, Exporta::Texto, arquivo);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_GE(r.paginas, 2);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString t = QString::fromLatin1(f.readAll());
        EXPECT_EQ(Vezes(t, QStringLiteral("PAG:")), r.paginas);
        EXPECT_EQ(Vezes(t, QStringLiteral("AAA\\d{4}")), 45);
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade na Secretaria")), (QStringList{QStringLiteral("40"), QStringLiteral("5")}));
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade Geral")), QStringList{QStringLiteral("45")});
    }
}

// The preview reaches a page that began inside a secretariat with the same rows and counts, whether
// it goes there page by page or jumps to it.
TEST_F(Troca, PreviewPagesMatchAWholeRun) {
    Devidos(40, QStringLiteral("01"));
    Devidos(40, QStringLiteral("02"), 100);
    frmRel00434 janela;
    janela.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    janela.botOk_Click();
    ASSERT_EQ(janela.vgNenhumaPagina, 0);
    const auto pagina = [&janela] { return janela.Moldura().preview.vgContaPg; };
    EXPECT_EQ(pagina(), 1);
    // Page 1: 31 rows; page 2: 9 rows, the count, the second secretariat's first 20; page 3: the rest.
    janela.ProssegueExecucao(janela.vgFP->picAux, Navega::Ultima);
    EXPECT_EQ(pagina(), 3);
    const std::vector<int> marcasSeguidas = janela.Moldura().Marcas();
    // A fresh run jumping straight to page 3 finds the same page starts.
    janela.botOk_Click();
    janela.ProssegueExecucao(janela.vgFP->picAux, 3);
    EXPECT_EQ(pagina(), 3);
    EXPECT_EQ(janela.Moldura().Marcas(), marcasSeguidas);
    GravaPdf(janela.CorpoDaTroca(), pasta.filePath(QStringLiteral("p.pdf")));
    EXPECT_EQ(PaginasPdf(pasta.filePath(QStringLiteral("p.pdf"))), 3);
}

// The window: Vídeo and Gráfico whatever Trel, the secretariat typed or chosen from its list, no
// filter button; a run with the box emptied after a run of one secretariat lists them all again.
TEST_F(Troca, WindowCriterionByKeys) {
    core::FechaBancos();
    Executa({QStringLiteral("UPDATE Usuario SET Trel = 1")});
    ASSERT_TRUE(core::AbreBancos(true));
    Devidos(2, QStringLiteral("01"));
    Devidos(1, QStringLiteral("02"), 50);
    for (const bool pneu : {false, true}) {
        SCOPED_TRACE(pneu ? "pneu" : "oleo");
        std::unique_ptr<TelaTroca> j(pneu ? static_cast<TelaTroca*>(new frmFrm437) : new frmRel00434);
        QStringList mensagens;
        j->mensagem = [&mensagens](bool, const QString& t) { mensagens << t; };
        j->informa = [](const QString&) {};
        MostraAtiva(*j);
        EXPECT_EQ(j->objectName(), pneu ? QStringLiteral("frmFrm437") : QStringLiteral("frmRel00434"));
        EXPECT_EQ(j->vgFormID, pneu ? 437 : 434);
        EXPECT_TRUE(j->opcFrame0Cp[Destino::Video]->isChecked());
        EXPECT_TRUE(j->opcFrame3Cp[0]->isChecked());
        EXPECT_FALSE(j->botFiltra->isVisible());
        auto* caixa = teclas::CampoDaJanela<QLineEdit>(*j, QStringLiteral("txtCp(4)"));
        auto* nome = teclas::CampoDaJanela<QLabel>(*j, QStringLiteral("labFdo4"));
        EXPECT_TRUE(caixa->text().isEmpty());
        EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("Label(4)"))->text(),
                  QStringLiteral("Selecione a Secretaria ou vazio para todas"));
        // F4 drops the list; typing a name and Enter puts its code in the box, its name beside it.
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_F4);
        auto* lista = j->findChild<shell::ListaConsulta*>();
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(lista->isVisible());
        QTest::keyClicks(lista->Grade(), QStringLiteral("secretaria"));
        QTest::keyClick(lista->Grade(), Qt::Key_Down);
        QTest::keyClick(lista->Grade(), Qt::Key_Return);
        EXPECT_EQ(caixa->text(), QStringLiteral("02"));
        EXPECT_EQ(nome->text(), QStringLiteral("SECRETARIA NÚMERO 002"));
        // To a PDF file, chosen by keys.
        j->opcFrame0Cp[Destino::Arquivo]->setFocus();
        QTest::keyClick(j->opcFrame0Cp[Destino::Arquivo], Qt::Key_Space);
        j->txtFormato->setFocus();
        j->txtFormato->setCurrentIndex(Exporta::Pdf);
        const QString pdf = pasta.filePath(pneu ? QStringLiteral("pneu.pdf") : QStringLiteral("oleo.pdf"));
        j->txtArquivo->setFocus();
        j->txtArquivo->selectAll();
        QTest::keyClicks(j->txtArquivo, pdf);
        QTest::keyClick(j->botOk, Qt::Key_Space);
        if (pneu) {
            // No vehicle has a tyre mark: nothing to print, message 92, no file.
            EXPECT_EQ(mensagens.size(), 1);
            continue;
        }
        ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
        QString t = TextoPdf(pdf);
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade Geral")), QStringList{QStringLiteral("1")});
        // The box emptied: every secretariat again.
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_Delete);
        EXPECT_TRUE(nome->text().isEmpty());
        QTest::keyClick(j->botOk, Qt::Key_Space);
        t = TextoPdf(pdf);
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade Geral")), QStringList{QStringLiteral("3")});
    }
}

// The criteria checks: each refused input and its message; an unregistered secretariat runs and
// finds nothing (message 92).
TEST_F(Troca, CriteriaChecks) {
    Devidos(1, QStringLiteral("01"));
    struct Caso {
        int destino;
        bool paginas;
        const char* listaPaginas;
        int copias;
        const char* arquivo;
        const char* secretaria;
        const char* mensagem;
    } casos[] = {
        {Destino::Video, true, "", 1, "", "", "Esta informação é necessária"},
        {Destino::Impressora, false, "", 0, "", "", "Número de cópias tem que ser maior que ZERO!"},
        {Destino::Arquivo, false, "", 1, "", "", "Nome do arquivo não pode ser vazio!"},
        {Destino::Video, false, "", 1, "", "", ""},
        {Destino::Video, false, "", 1, "", "99", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        frmRel00434 j;
        j.opcFrame0Cp[c.destino]->setChecked(true);
        j.opcFrame1Cp[c.paginas ? 1 : 0]->setChecked(true);
        j.txtPaginas->setText(QString::fromUtf8(c.listaPaginas));
        j.txtCopias->setValue(c.copias);
        j.txtArquivo->setText(QString::fromUtf8(c.arquivo));
        teclas::CampoDaJanela<QLineEdit>(j, QStringLiteral("txtCp(4)"))->setText(QString::fromUtf8(c.secretaria));
        EXPECT_EQ(j.Executar(0), QString::fromUtf8(c.mensagem));
    }
    frmRel00434 j;
    QStringList mensagens;
    j.mensagem = [&mensagens](bool, const QString& t) { mensagens << t; };
    teclas::CampoDaJanela<QLineEdit>(j, QStringLiteral("txtCp(4)"))->setText(QStringLiteral("99"));
    j.botOk_Click();
    EXPECT_EQ(j.vgNenhumaPagina, 1);
    EXPECT_EQ(mensagens, QStringList{core::LeRecurso(92).isEmpty() ? QStringLiteral("Não há dados para emitir o relatório.")
                                                                   : core::LeRecurso(92)});
}

// Two stations print the oil report at once, each of its own secretariat, several times over: each
// gets its own whole list every time.
TEST_F(Troca, TwoStationsEachGetTheirOwnList) {
    Devidos(12, QStringLiteral("01"));
    Devidos(20, QStringLiteral("02"), 100);
    core::FechaBancos();
    const int vezes = 4;
    struct Estacao {
        const char* secretaria;
        int veiculos;
        std::unique_ptr<QProcess> processo;
    };
    std::vector<Estacao> estacoes;
    estacoes.push_back({"01", 12, std::make_unique<QProcess>()});
    estacoes.push_back({"02", 20, std::make_unique<QProcess>()});
    for (Estacao& e : estacoes) {
        e.processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        e.processo->start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_troca"),
                          {u.pasta(), QString::fromUtf8(e.secretaria), pasta.filePath(QString::fromUtf8(e.secretaria) + u'-'),
                           QString::number(vezes)});
        ASSERT_TRUE(e.processo->waitForReadyRead(zov::teste::kGuardaMs));
        ASSERT_EQ(QString::fromUtf8(e.processo->readLine()).trimmed(), QStringLiteral("pronto"));
    }
    for (Estacao& e : estacoes)
        e.processo->write("\n");
    for (Estacao& e : estacoes) {
        SCOPED_TRACE(e.secretaria);
        ASSERT_TRUE(e.processo->waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(e.processo->exitCode(), 0);
        QStringList linhas = QString::fromUtf8(e.processo->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(linhas.takeLast(), QStringLiteral("fim"));
        EXPECT_EQ(linhas, QStringList(vezes, QStringLiteral("1")));
        for (int i = 1; i <= vezes; ++i) {
            const QString t = TextoPdf(pasta.filePath(QStringLiteral("%1-%2.pdf").arg(QString::fromUtf8(e.secretaria)).arg(i)));
            EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade Geral")), QStringList{QString::number(e.veiculos)});
            EXPECT_EQ(Vezes(t, QStringLiteral("SECRETARIA:\\s+%1").arg(QString::fromUtf8(e.secretaria))), 1);
            EXPECT_EQ(Vezes(t, QStringLiteral("SECRETARIA:")), 1);
            EXPECT_FALSE(t.contains(QStringLiteral("ZZZ9999")));
        }
    }
    // Nothing was written to the shared work table.
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT COUNT(*) FROM Tempo_km")), QStringList{QStringLiteral("1")});
}

// The generated municipality: each secretariat's count and the overall count equal an independent
// count in plain SQL on the file (the vehicles with a mark above 0 reached by their highest fill-up),
// read by the sqlite3 shell (text compared byte for byte: the shell lacks the program's collation).
TEST_F(Troca, MunicipalityAgainstPlainSql) {
    core::FechaBancos();
    u.usaMunicipio(0.05);
    ASSERT_TRUE(core::AbreBancos(true));
    for (const bool pneu : {false, true}) {
        SCOPED_TRACE(pneu ? "pneu" : "oleo");
        const QString marca = pneu ? QStringLiteral("Odometro_troca_pneu") : QStringLiteral("Odometro_troca");
        const QString sql = QStringLiteral(
                                "SELECT v.\"Codigo secretaria\" COLLATE BINARY, COUNT(*) FROM Veiculo v WHERE v.%1 > 0 AND "
                                "(SELECT MAX(a.Kmrodados) FROM Abastecimento a WHERE a.Veiculo = v.Codigo_v COLLATE BINARY) "
                                ">= v.%1 GROUP BY 1 ORDER BY 1;")
                                .arg(marca);
        const QString saida = Roda(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), u.arquivo(0), sql});
        QStringList porSecretaria;
        int geral = 0;
        for (const QString& linha : saida.split(u'\n', Qt::SkipEmptyParts)) {
            porSecretaria << linha.section(u'|', 1);
            geral += linha.section(u'|', 1).toInt();
        }
        ASSERT_GT(geral, 0) << "the municipality has vehicles due";
        CorpoTroca corpo(pneu ? TrocaPneu() : TrocaOleo());
        const QString pdf = pasta.filePath(pneu ? QStringLiteral("m-pneu.pdf") : QStringLiteral("m-oleo.pdf"));
        const ResultadoCorpo r = GravaPdf(corpo, pdf);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        const QString t = TextoPdf(pdf);
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade na Secretaria")), porSecretaria);
        EXPECT_EQ(Contagens(t, QStringLiteral("Quantidade Geral")), QStringList{QString::number(geral)});
    }
}

// The menu "Consulta" opens each report by keys: Alt+C, the arrows down to its item, Enter; the
// window stands in its secretariat box.
TEST(TrocaMenu, OpensFromItsMenuByKeys) {
    output::teste::AplicacaoDeTeste();
    zov::teste::AmbienteJanelas a(JanelasRelatoriosListas() + lancamentos::JanelasViagens());
    for (const char* classe : {"frmRel00434", "frmFrm437"}) {
        SCOPED_TRACE(classe);
        QAction* item = a.principal->Item(std::string_view(classe) == "frmFrm437" ? QStringLiteral("Menu_Frm437")
                                                                                   : QStringLiteral("Menu_Rel00434"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        MostraAtiva(*a.principal);
        QMenu* consulta = a.principal->Item(QStringLiteral("Menu_304(3)"))->menu();
        ASSERT_NE(consulta, nullptr);
        QTest::keyClick(a.principal.get(), Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(zov::teste::EsperaQue([consulta] { return consulta->isVisible(); }));
        for (int i = 0; i < 20 && consulta->activeAction() != item; ++i)
            QTest::keyClick(consulta, Qt::Key_Down);
        ASSERT_EQ(consulta->activeAction(), item);
        QTest::keyClick(consulta, Qt::Key_Return);
        QWidget* janela = nullptr;
        ASSERT_TRUE(zov::teste::EsperaQue([&] {
            for (QMdiSubWindow* s : a.principal->findChild<QMdiArea*>()->subWindowList())
                if (s->widget() && s->widget()->objectName() == QString::fromUtf8(classe))
                    janela = s->widget();
            return janela != nullptr;
        }));
        auto* tela = dynamic_cast<TelaTroca*>(janela);
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->windowTitle(), item->text());
        // Its one criterion stands in the filter's row, with no frame: the window opens in it.
        auto* caixa = tela->findChild<QLineEdit*>(QStringLiteral("txtCp(4)"));
        ASSERT_NE(caixa, nullptr);
        EXPECT_TRUE(zov::teste::EsperaQue([tela, caixa] { return tela->focusWidget() == caixa; }))
            << (tela->focusWidget() ? tela->focusWidget()->objectName().toStdString() : "nenhum");
        tela->FechaJanela();
        QApplication::processEvents();
    }
}

} // namespace
