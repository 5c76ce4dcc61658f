// The vehicles and drivers lists run alone (no window) on small fixtures whose pages are worked by
// hand, read back from their PDF, and once on the generated municipality against plain SQL.
#include "apoio/DiaDoTeste.h"
#include "output/UnidadeRelatorios.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "output/Costuras.h"
#include "output/EstadoSaida.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"
#include "output/RodaCorpo.h"
#include "output/SaidaRelatorio.h"
#include "reports/lists/CorpoMotoristas.h"
#include "reports/lists/CorpoVeiculos.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>

#include <vector>

using namespace zov;
using namespace zov::output::teste;
using reports::CorpoMotoristas;
using reports::CorpoVeiculos;

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace {

// What a run placed: every item with its position and format.
struct Item {
    QString valor;
    double x, y;
    QString formato;
};

class Observa {
public:
    std::vector<Item> itens;

private:
    decltype(output::costuras::ItemImpresso)::Troca m_vigia = output::costuras::ItemImpresso.EmTeste(
        [this](const QVariant& v, double x, double y, const QString& f, const QString&) { itens.push_back({v.toString(), x, y, f}); });
};

// pdftotext lays blanks out its own way: texts compare with their runs of blanks made one.
bool Contem(const QString& texto, const char* parte) {
    return texto.simplified().contains(QString::fromUtf8(parte).simplified());
}

// A number as pdftotext shows it after a label, whatever the blanks between.
bool TemLinha(const QString& texto, const QString& padrao) {
    return QRegularExpression(padrao).match(texto).hasMatch();
}

// The value of a query on the file, through the sqlite3 library itself.
QString Sqlite(const QString& banco, const QString& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The file's text columns name the program's collation; here a plain case-insensitive one.
    sqlite3_create_collation_v2(
        db, "PTBR", SQLITE_UTF8, nullptr,
        [](void*, int n1, const void* a, int n2, const void* b) {
            return QString::fromUtf8(static_cast<const char*>(a), n1)
                .compare(QString::fromUtf8(static_cast<const char*>(b), n2), Qt::CaseInsensitive);
        },
        nullptr);
    sqlite3_stmt* st = nullptr;
    QString r;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db) << " em " << sql.toStdString();
    else if (sqlite3_step(st) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// Keeps page pagina of a PDF as a picture to be looked at (ZOV_IMAGENS, see GuardaImagem).
void GuardaPagina(const QString& pdf, int pagina, const QString& nome) {
    if (qEnvironmentVariableIsEmpty("ZOV_IMAGENS"))
        return;
    const QString png = pdf + QStringLiteral("-png");
    Roda(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                      QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
                                      QStringLiteral("-singlefile"), pdf, png});
    GuardaImagem(QImage(png + QStringLiteral(".png")), nome);
}

class Listas : public UnidadeRelatorios {
protected:
    static void SetUpTestSuite() { AplicacaoDeTeste(); }

    // Three vehicles of two secretariats: two active, one not; one with fill-ups and two fuel
    // contracts, one without fill-ups.
    void Frota() {
        Executa({
            QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAÚDE')"),
            QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCAÇÃO')"),
            QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - GASOLINA', 'GASOLINA COMUM')"),
            QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Chassi, Proprietario, Tipo, Codigo_c, Anofab, "
                           "Anomodelo, Capacidade, Cor, Dtseguro, Odometro, [Codigo secretaria], Conservacao, Cadastro, "
                           "Numero_contrato, Marca, Numero_contrato_proprietario, Data_incio, Renavam, Observacao, Ativo, "
                           "Tipo_carro) VALUES ('001', 'AMBULANCIA UTI', 'ABC-1234', '9BWZZZ377VT004251', 'PREFEITURA', "
                           "'1 - AUTOMOVEL', '001', '2020', '2021', 5, 'BRANCA', #03/15/2026#, 1000, '01', 'BOM', "
                           "#01/10/2025#, 'CT-77', 'FIAT', 'CP-9', #02/01/2026#, '12345678901', 'LEVA MACAS', 'SIM', "
                           "'1-OFICIAL')"),
            QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Odometro, [Codigo secretaria], Ativo, Tipo_carro, "
                           "Codigo_c) VALUES ('002', 'CAMINHAO BAU', 'DEF-5678', 12345, '02', 'SIM', '2-CONTRATADO', '009')"),
            QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Odometro, [Codigo secretaria], Ativo, Tipo_carro) "
                           "VALUES ('003', 'ONIBUS ESCOLAR', 'GHI-9012', 500, '01', 'NAO', '2-CONTRATADO')"),
            QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Odometro, [Codigo secretaria], Ativo, Tipo_carro) "
                           "VALUES ('004', 'REBOQUE', 'JKL-3456', 0, '02', 'NAO', '4-SUBSTITUIDO')"),
            QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados) VALUES (#01/05/2026#, '01.05.001', '001', 5000)"),
            QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados) VALUES (#01/06/2026#, '01.06.001', '001', 7000)"),
            QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados) VALUES (#01/07/2026#, '01.07.001', '001', 6000)"),
            QStringLiteral("INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', 'C-02')"),
            QStringLiteral("INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', 'C-01')"),
        });
    }
    // n active vehicles of secretariat 01, described in order, each with a note.
    void Veiculos(int n) {
        QStringList sqls{QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAÚDE')")};
        for (int i = 1; i <= n; ++i)
            sqls << QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Odometro, [Codigo secretaria], Ativo, "
                                   "Tipo_carro, Observacao) VALUES ('%1', 'VEICULO %1', 'AAA-%1', %2, '01', 'SIM', '1-OFICIAL', "
                                   "'NOTA %1')")
                        .arg(i, 3, 10, QChar(u'0'))
                        .arg(i * 100);
        Executa(sqls);
    }
    // n drivers named in order; notes: a text per driver, or none.
    void Motoristas(int n, const QString& notas = {}) {
        QStringList sqls;
        for (int i = 1; i <= n; ++i)
            sqls << QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo, Observacao) VALUES ('%1', 'MOTORISTA %1', "
                                   "'EFETIVO', %2)")
                        .arg(i, 4, 10, QChar(u'0'))
                        .arg(notas.isEmpty() ? QStringLiteral("Null") : u'\'' + notas + u'\'');
        Executa(sqls);
    }
    output::ResultadoCorpo Pdf(output::CorpoRelatorio& corpo, const QString& nome = QStringLiteral("r.pdf")) {
        arquivo = pasta.filePath(nome);
        return output::GravaPdf(corpo, arquivo);
    }
    static std::unique_ptr<CorpoVeiculos> Veiculos(const char* sec, const char* tipo, const char* ativo, bool obs = false) {
        auto c = std::make_unique<CorpoVeiculos>();
        c->secretaria = QString::fromUtf8(sec);
        c->tipoCarro = QString::fromUtf8(tipo);
        c->ativo = QString::fromUtf8(ativo);
        c->imprimeObservacao = obs;
        return c;
    }
    QString arquivo;
};

// --- Vehicles -----------------------------------------------------------------------------------

struct CasoVeiculos {
    const char* secretaria;
    const char* tipo;
    const char* ativo;
    QStringList listados; // in description order
    const char* titulo;
};

TEST_F(Listas, VehiclesChosenBySecretariatKindAndActiveFlag) {
    Frota();
    ASSERT_TRUE(core::AbreBancos(false));
    const CasoVeiculos casos[] = {
        {"", "", "SIM", {"AMBULANCIA UTI", "CAMINHAO BAU"}, "RELAÇÃO DE VEÍCULOS"},
        {"01 - SAÚDE", "", "SIM", {"AMBULANCIA UTI"}, "RELAÇÃO DE VEÍCULOS"},
        // A typed text counts by its first two characters, whatever follows them.
        {"01xyz", "", "NAO", {"ONIBUS ESCOLAR"}, "RELAÇÃO DE VEÍCULOS"},
        {"", "2-CONTRATADO", "SIM", {"CAMINHAO BAU"}, "RELAÇÃO DE VEÍCULOS CONTRATADOS"},
        {"", "1", "SIM", {"AMBULANCIA UTI"}, "RELAÇÃO DE VEÍCULOS OFICIAIS"},
        {"", "4-SUBSTITUIDO", "NAO", {"REBOQUE"}, "RELAÇÃO DE VEÍCULOS SUBSTITUÍDOS"},
        {"01 - SAÚDE", "2-CONTRATADO", "NAO", {"ONIBUS ESCOLAR"}, "RELAÇÃO DE VEÍCULOS CONTRATADOS"},
        {"", "", "sim", {"AMBULANCIA UTI", "CAMINHAO BAU"}, "RELAÇÃO DE VEÍCULOS"},
        {"02 - EDUCAÇÃO", "1-OFICIAL", "SIM", {}, ""},
        // A criterion is a value, never part of the statement.
        {"0' OR '1'='1", "", "SIM", {}, ""},
        {"", "", "SIM' OR 'A'='A", {}, ""},
    };
    for (const CasoVeiculos& c : casos) {
        SCOPED_TRACE(std::string(c.secretaria) + "|" + c.tipo + "|" + c.ativo);
        auto corpo = Veiculos(c.secretaria, c.tipo, c.ativo);
        const output::ResultadoCorpo r = Pdf(*corpo);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        if (c.listados.isEmpty()) {
            EXPECT_TRUE(r.semDados);
            continue;
        }
        EXPECT_EQ(r.paginas, 1);
        const QString t = TextoPdf(arquivo);
        qsizetype depois = 0;
        for (const char* d : {"AMBULANCIA UTI", "CAMINHAO BAU", "ONIBUS ESCOLAR", "REBOQUE"}) {
            const qsizetype onde = t.indexOf(QString::fromUtf8(d));
            EXPECT_EQ(onde >= 0, c.listados.contains(QString::fromUtf8(d))) << d;
            if (onde >= 0) {
                EXPECT_GT(onde, depois) << d << " fora da ordem";
                depois = onde;
            }
        }
        EXPECT_TRUE(TemLinha(t, QStringLiteral("%1\\s").arg(QRegularExpression::escape(QString::fromUtf8(c.titulo))))) << c.titulo;
        EXPECT_TRUE(TemLinha(t, QStringLiteral("Quantidade:\\s+%1\\s").arg(c.listados.size())));
        EXPECT_TRUE(Contem(t, (std::string("ATIVO = ") + c.ativo).c_str()));
    }
}

// The figures of a block, worked by hand from the fixture.
TEST_F(Listas, VehicleBlockShowsItsRegistryAndLookUps) {
    Frota();
    ASSERT_TRUE(core::AbreBancos(false));
    auto corpo = Veiculos("", "", "SIM", true);
    ASSERT_TRUE(Pdf(*corpo).erro.isEmpty());
    GuardaPagina(arquivo, 1, QStringLiteral("veiculos-bloco-p1.png"));
    const QString t = TextoPdf(arquivo);
    for (const char* esperado : {
             "Veículo:", "001", "AMBULANCIA UTI", "ABC-1234", "9BWZZZ377VT004251", "PREFEITURA",
             "AUTOMOVEL",      // Tipo from its fifth character
             "GASOLINA COMUM", // the fuel's description
             "2020", "2021", "BRANCA", "15/03/2026", "10/01/2025",
             "7.000",  // the highest Kmrodados of its fill-ups, not the last one posted
             "12.345", // no fill-ups: the vehicle's Odometro
             "Secretaria:  SAÚDE  Conservação:  BOM", "Secretaria:  EDUCAÇÃO  Conservação:",
             "Contrato de Abastecimento: C-01,", "C-02", "CT-77", "Marca:  FIAT", "Contrato Proprietario:  CP-9",
             "Data Início:  01/02/2026", "Renavam:  12345678901", "OBS:   LEVA MACAS",
             "PREFEITURA MUNICIPAL DE TESTE", "ESCRITÓRIO CENTRAL", "Carvelo - 2026"}) {
        EXPECT_TRUE(Contem(t, esperado)) << esperado;
    }
    EXPECT_FALSE(t.contains(QStringLiteral("Data Termino:"))) << "no end date: neither label nor date";
    // Without the check box no notes.
    auto semNotas = Veiculos("", "", "SIM", false);
    ASSERT_TRUE(Pdf(*semNotas).erro.isEmpty());
    EXPECT_FALSE(TextoPdf(arquivo).contains(QStringLiteral("OBS:")));
}

// The filter and order of the filter button neither narrow nor reorder the list.
TEST_F(Listas, VehiclesIgnoreTheUsersFilterAndOrder) {
    Frota();
    ASSERT_TRUE(core::AbreBancos(false));
    auto corpo = Veiculos("", "", "SIM");
    corpo->DefineFiltro(QStringLiteral("Codigo_v = '002'"), QStringLiteral("Descricao_v DESC"));
    ASSERT_TRUE(Pdf(*corpo).erro.isEmpty());
    const QString t = TextoPdf(arquivo);
    EXPECT_LT(t.indexOf(QStringLiteral("AMBULANCIA UTI")), t.indexOf(QStringLiteral("CAMINHAO BAU")));
    // The query of the run is the one that chose the rows.
    EXPECT_FALSE(corpo->vgQueryAtual.contains(QStringLiteral("Codigo_v = '002'"))) << corpo->vgQueryAtual.toStdString();
}

// Graphic pages: blocks are 25.67 mm apart (30.67 with notes) from 24.33 mm. A block goes on the
// page while its first 17.24 mm end above 250 mm: 9 blocks a page, 7 with notes. The closing line
// goes on the page while it ends above 250 mm: after 8 blocks (at 229.69 mm) it fits; after 9 (at
// 255.36 mm, below the body and against the footer) it goes to page 2.
// Text pages (lines of 3.29 mm): blocks from 23.06 mm, 30.36 mm apart with notes: 7 a page.
struct CasoPagina {
    int veiculos;
    bool notas;
    bool texto;
    int paginas;
    int blocosNaPagina1;
    int paginaDoFecho;
};

class PaginasVeiculos : public Listas, public ::testing::WithParamInterface<CasoPagina> {};

TEST_P(PaginasVeiculos, BlocksAndTheClosingLineStayAboveTheFooter) {
    const CasoPagina c = GetParam();
    Veiculos(c.veiculos);
    ASSERT_TRUE(core::AbreBancos(false));
    auto corpo = Veiculos("", "", "SIM", c.notas);
    Observa observa;
    const output::ResultadoCorpo r = c.texto ? output::ExportaCorpo(*corpo, output::Exporta::Texto, pasta.filePath(QStringLiteral("r.txt")))
                                             : Pdf(*corpo);
    ASSERT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(r.paginas, c.paginas);
    if (!c.texto && c.veiculos == 9) {
        GuardaPagina(arquivo, 1, QStringLiteral("veiculos-9-p1.png"));
        GuardaPagina(arquivo, 2, QStringLiteral("veiculos-9-p2.png"));
    }
    if (!c.texto) {
        EXPECT_EQ(PaginasPdf(arquivo), c.paginas);
        const QString p1 = TextoPdf(arquivo, 1);
        EXPECT_EQ(p1.count(QStringLiteral("Veículo:")), c.blocosNaPagina1);
        for (int p = 1; p <= c.paginas; ++p)
            EXPECT_EQ(TemLinha(TextoPdf(arquivo, p), QStringLiteral("Quantidade:\\s+%1\\s").arg(c.veiculos)),
                      p == c.paginaDoFecho)
                << "página " << p;
        EXPECT_TRUE(TemLinha(TextoPdf(arquivo, c.paginas), QStringLiteral("PAG:\\s+%1\\s").arg(c.paginas)));
    }
    // Nothing of the body reaches the footer rule at 259 mm: every rule, and every text with the
    // height of a line (3.5 mm), ends above it.
    for (const Item& i : observa.itens) {
        if (i.y >= 259 || i.formato.startsWith(QStringLiteral("EXPORTA")))
            continue; // the footer itself, the page commands
        const bool regua = i.formato.contains(QStringLiteral("LIN="));
        EXPECT_LE(i.y + (regua ? 0 : 3.5), 259) << i.valor.toStdString() << " em " << i.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, PaginasVeiculos,
                         ::testing::Values(CasoPagina{8, false, false, 1, 8, 1}, CasoPagina{9, false, false, 2, 9, 2},
                                           CasoPagina{10, false, false, 2, 9, 2}, CasoPagina{18, false, false, 3, 9, 3},
                                           CasoPagina{7, true, false, 1, 7, 1}, CasoPagina{8, true, false, 2, 7, 2},
                                           CasoPagina{7, true, true, 1, 7, 1}, CasoPagina{8, true, true, 2, 7, 2}));

// --- Drivers ------------------------------------------------------------------------------------

TEST_F(Listas, DriversAllOrOneKindOfContract) {
    Executa({
        QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Apelido, Celular, Endereco, Bairro, Dt_nasci, Rg, Cpf, "
                       "Habilitacao, Moto_tipo, Categoria, [Registro da habilitacao], Dthabilita, Dtexsaude, Observacao) "
                       "VALUES ('0002', 'BRUNO LIMA', 'BRUNINHO', '9999-0000', 'RUA A, 10', 'CENTRO', #05/20/1980#, "
                       "'1234567', '123.456.789-09', '55566677788', 'CEDIDO', 'AB', 'R-998', #06/30/2010#, "
                       "#08/01/2026#, 'DIRIGE À NOITE')"),
        QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo) VALUES ('0001', 'ANA SOUZA', 'EFETIVO')"),
        QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo) VALUES ('0003', 'CARLA DIAS', 'CONTRATADO')"),
    });
    ASSERT_TRUE(core::AbreBancos(false));
    const struct {
        const char* contratacao;
        QStringList nomes;
    } casos[] = {
        {"", {"ANA SOUZA", "BRUNO LIMA", "CARLA DIAS"}},
        {"CEDIDO", {"BRUNO LIMA"}},
        {"cedido", {"BRUNO LIMA"}}, // passed as typed; names compare without case
        {"CONTRATADO", {"CARLA DIAS"}},
        {"OUTRO", {}},
        {"X' OR '1'='1", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contratacao);
        auto corpo = std::make_unique<CorpoMotoristas>();
        corpo->contratacao = QString::fromUtf8(c.contratacao);
        corpo->DefineFiltro(QStringLiteral("Codigo_m = '0003'"), QStringLiteral("Nome DESC")); // not used
        const output::ResultadoCorpo r = Pdf(*corpo);
        ASSERT_TRUE(r.erro.isEmpty());
        if (c.nomes.isEmpty()) {
            EXPECT_TRUE(r.semDados);
            continue;
        }
        const QString t = TextoPdf(arquivo);
        EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE MOTORISTAS")));
        EXPECT_EQ(Contem(t, (std::string("CONTRATAÇÃO: ") + c.contratacao).c_str()), *c.contratacao != 0);
        EXPECT_EQ(t.count(QStringLiteral("Motorista:")), c.nomes.size());
        qsizetype depois = -1;
        for (const QString& n : c.nomes) {
            const qsizetype onde = t.indexOf(n);
            EXPECT_GT(onde, depois) << n.toStdString();
            depois = onde;
        }
    }
    // The block of the driver with every field, worked by hand.
    auto corpo = std::make_unique<CorpoMotoristas>();
    corpo->contratacao = QStringLiteral("CEDIDO");
    ASSERT_TRUE(Pdf(*corpo).erro.isEmpty());
    const QString t = TextoPdf(arquivo);
    for (const char* esperado :
         {"0002", "BRUNO LIMA", "Apelido:  BRUNINHO", "Celular:  9999-0000", "RUA A, 10", "CENTRO", "20/05/1980",
          "Identidade:   1234567", "CPF:   123.456.789-09", "Nº Habilitação:   55566677788", "Contratação:   CEDIDO",
          "AB", "R-998", "Data Habilitação:   30/06/2010", "01/08/2026", "Observação:", "DIRIGE À NOITE"})
        EXPECT_TRUE(Contem(t, esperado)) << esperado;
    EXPECT_FALSE(t.contains(QStringLiteral("Data Vencimento:"))) << "no date: neither label nor date";
}

// The words of a PDF page with their boxes (points), as pdftotext -bbox reads them.
struct PalavraPdf {
    QString texto;
    double xMin, yMin, xMax;
};
QList<PalavraPdf> PalavrasPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    p.waitForFinished(zov::teste::kGuardaMs);
    QList<PalavraPdf> palavras;
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (const auto& m : re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())))
        palavras.append({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    return palavras;
}

// The longest kind of contract stays inside the right rule: it ends no further right than the
// heading's "CONTRATAÇÃO:   CONTRATADO", which ends at the rule, and clears the licence number.
TEST_F(Listas, DriversLongestKindOfContractStaysInside) {
    Executa({QStringLiteral("DELETE FROM Motorista"),
             QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo, Habilitacao) VALUES ('0001', "
                            "'MOTORISTA UM', 'CONTRATADO', '55566677788')")});
    ASSERT_TRUE(core::AbreBancos(false));
    auto corpo = std::make_unique<CorpoMotoristas>();
    corpo->contratacao = QStringLiteral("CONTRATADO");
    ASSERT_TRUE(Pdf(*corpo).erro.isEmpty());
    QList<PalavraPdf> contratado, habilitacao, rotulo;
    for (const PalavraPdf& p : PalavrasPdf(arquivo)) {
        if (p.texto == QStringLiteral("CONTRATADO"))
            contratado.append(p);
        if (p.texto == QStringLiteral("55566677788"))
            habilitacao.append(p);
        if (p.texto == QStringLiteral("Contratação:"))
            rotulo.append(p);
    }
    ASSERT_EQ(contratado.size(), 2);
    ASSERT_EQ(habilitacao.size(), 1);
    ASSERT_EQ(rotulo.size(), 1);
    const PalavraPdf& cabecalho = contratado[0].yMin < contratado[1].yMin ? contratado[0] : contratado[1];
    const PalavraPdf& bloco = contratado[0].yMin < contratado[1].yMin ? contratado[1] : contratado[0];
    EXPECT_LE(bloco.xMax, cabecalho.xMax + 0.5);
    EXPECT_GT(rotulo[0].xMin, habilitacao[0].xMax);
}

// Drivers with a one-line note are 23.8 mm apart from 24.33 mm; a driver goes on the page while
// 23.8 mm from its top end above 250 mm: 9 a page.
TEST_F(Listas, DriversPageBoundary) {
    for (const auto& [motoristas, paginas] : {std::pair{9, 1}, std::pair{10, 2}}) {
        SCOPED_TRACE(motoristas);
        Executa({QStringLiteral("DELETE FROM Motorista")});
        Motoristas(motoristas, QStringLiteral("NOTA CURTA"));
        ASSERT_TRUE(core::AbreBancos(false));
        auto corpo = std::make_unique<CorpoMotoristas>();
        const output::ResultadoCorpo r = Pdf(*corpo);
        ASSERT_TRUE(r.erro.isEmpty());
        EXPECT_EQ(PaginasPdf(arquivo), paginas);
        EXPECT_EQ(TextoPdf(arquivo, 1).count(QStringLiteral("Motorista:")), 9);
        if (paginas == 2) {
            const QString p2 = TextoPdf(arquivo, 2);
            EXPECT_TRUE(p2.contains(QStringLiteral("MOTORISTA 0010")));
            EXPECT_TRUE(TemLinha(p2, QStringLiteral("PAG:\\s+2\\s")));
        }
        core::FechaBancos();
    }
}

// Notes longer than the page go on at the top of the next page, without the driver's block, and
// the rule under a driver follows its last notes line.
TEST_F(Listas, DriverNotesContinueOnTheNextPageAndTheRuleFollowsThem) {
    QStringList linhas;
    for (int i = 1; i <= 80; ++i)
        linhas << QStringLiteral("LINHA %1").arg(i, 3, 10, QChar(u'0'));
    Executa({QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo, Observacao) VALUES ('0001', 'ANA', 'EFETIVO', '%1')")
                 .arg(linhas.join(u'\n')),
             QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo, Observacao) VALUES ('0002', 'BIA', 'EFETIVO', "
                            "'UM\nDOIS\nTRES')")});
    ASSERT_TRUE(core::AbreBancos(false));
    auto corpo = std::make_unique<CorpoMotoristas>();
    Observa observa;
    const output::ResultadoCorpo r = Pdf(*corpo);
    ASSERT_TRUE(r.erro.isEmpty());
    ASSERT_EQ(PaginasPdf(arquivo), 2);
    GuardaPagina(arquivo, 1, QStringLiteral("motoristas-notas-p1.png"));
    GuardaPagina(arquivo, 2, QStringLiteral("motoristas-notas-p2.png"));
    const QString p1 = TextoPdf(arquivo, 1);
    const QString p2 = TextoPdf(arquivo, 2);
    // Every line once, in order, the first page's last above 250 mm.
    int ultimaP1 = 0;
    for (int i = 1; i <= 80; ++i) {
        const QString l = linhas[i - 1];
        EXPECT_EQ(p1.count(l) + p2.count(l), 1) << l.toStdString();
        if (p1.contains(l))
            ultimaP1 = i;
    }
    EXPECT_GT(ultimaP1, 30);
    EXPECT_LT(ultimaP1, 80);
    EXPECT_EQ(p1.count(QStringLiteral("Motorista:")), 1);
    EXPECT_EQ(p2.count(QStringLiteral("Motorista:")), 1) << "the continued driver's block is not repeated";
    EXPECT_LT(p2.indexOf(linhas.last()), p2.indexOf(QStringLiteral("BIA")));
    // Positions: the notes lines of a page stand below its heading and above 250 mm; each rule
    // stands below the notes line before it.
    double ultimaNota = 0;
    int reguas = 0;
    for (const Item& i : observa.itens) {
        if (i.x == 62.43) {
            EXPECT_LE(i.y, 250) << i.valor.toStdString();
            EXPECT_GE(i.y, 24.33) << i.valor.toStdString();
            ultimaNota = i.y;
        } else if (i.formato.contains(QStringLiteral("LIN=B0/1.05/")) && i.x == 1.05 && i.y > 30 && i.y < 259) {
            EXPECT_GT(i.y, ultimaNota + 2) << "a rule across the notes";
            ++reguas;
        }
    }
    EXPECT_EQ(reguas, 2);
}

// The preview reaches a page that begins inside a driver's notes, or the vehicles' closing page, by
// a jump: it shows what a run from the first page shows there.
TEST_F(Listas, PreviewJumpShowsTheSamePageAsAWholeRun) {
    QStringList linhas;
    for (int i = 1; i <= 80; ++i)
        linhas << QStringLiteral("LINHA %1").arg(i, 3, 10, QChar(u'0'));
    Executa({QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo, Observacao) VALUES ('0001', 'ANA', 'EFETIVO', '%1')")
                 .arg(linhas.join(u'\n'))});
    Veiculos(9);
    ASSERT_TRUE(core::AbreBancos(false));
    const auto pagina2 = [](output::CorpoRelatorio& corpo, bool pulo) {
        corpo.vgDataEmissao = zov::core::Agora();
        output::MolduraPagina moldura(corpo);
        output::SuperficieImagem figura(corpo.PapelRelatorio());
        EXPECT_EQ(moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro), QString());
        QStringList vistos;
        Observa observa;
        EXPECT_EQ(moldura.ProssegueExecucao(figura, pulo ? output::Navega::Ultima : output::Navega::Proxima), QString());
        for (const Item& i : observa.itens)
            if (i.y > 23 && i.y < 259)
                vistos << QStringLiteral("%1@%2").arg(i.valor).arg(i.y, 0, 'f', 2);
        EXPECT_EQ(moldura.preview.vgContaPg, 2);
        return vistos;
    };
    CorpoMotoristas motoristas;
    const QStringList seguido = pagina2(motoristas, false);
    ASSERT_FALSE(seguido.isEmpty());
    EXPECT_TRUE(seguido.first().startsWith(QStringLiteral("LINHA 0"))) << seguido.join(u' ').toStdString();
    EXPECT_TRUE(seguido.join(u' ').contains(QStringLiteral("LINHA 080")));
    CorpoMotoristas outra;
    EXPECT_EQ(pagina2(outra, true), seguido);
    auto veiculos = Veiculos("", "", "SIM");
    const QStringList fecho = pagina2(*veiculos, true);
    ASSERT_FALSE(fecho.isEmpty());
    EXPECT_TRUE(fecho.first().startsWith(QStringLiteral("Quantidade:  9@"))) << fecho.join(u' ').toStdString();
}

// --- The generated municipality -----------------------------------------------------------------

TEST_F(Listas, MunicipalityCountsEqualPlainSql) {
    u.usaMunicipio(0.05);
    ASSERT_TRUE(core::AbreBancos(false));
    const QString banco = u.arquivo(0);
    {
        auto corpo = Veiculos("", "", "SIM");
        const output::ResultadoCorpo r = Pdf(*corpo, QStringLiteral("veiculos.pdf"));
        ASSERT_TRUE(r.erro.isEmpty());
        const QString n = Sqlite(banco, QStringLiteral("SELECT count(*) FROM Veiculo WHERE Ativo = 'SIM'"));
        ASSERT_GT(n.toInt(), 0);
        const QString t = TextoPdf(arquivo);
        EXPECT_EQ(t.count(QStringLiteral("Veículo:")), n.toInt());
        EXPECT_TRUE(TemLinha(TextoPdf(arquivo, r.paginas), QStringLiteral("Quantidade:\\s+%1\\s").arg(n)));
        // One vehicle's kilometres: its highest fill-up odometer.
        const QString primeiro = Sqlite(banco, QStringLiteral("SELECT Codigo_v FROM Veiculo WHERE Ativo = 'SIM' ORDER BY Descricao_v LIMIT 1"));
        const QString km = Sqlite(banco, QStringLiteral("SELECT CAST(max(Kmrodados) AS INTEGER) FROM Abastecimento WHERE Veiculo = '%1'").arg(primeiro));
        ASSERT_FALSE(km.isEmpty());
        EXPECT_TRUE(TextoPdf(arquivo, 1).contains(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(km.toLongLong())))
            << km.toStdString();
    }
    {
        const QString sec = Sqlite(banco, QStringLiteral("SELECT [Codigo secretaria] FROM Veiculo GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"));
        auto corpo = Veiculos((sec + QStringLiteral(" - X")).toUtf8().constData(), "1-OFICIAL", "SIM");
        const output::ResultadoCorpo r = Pdf(*corpo, QStringLiteral("veiculos-sec.pdf"));
        ASSERT_TRUE(r.erro.isEmpty());
        const QString n = Sqlite(banco, QStringLiteral("SELECT count(*) FROM Veiculo WHERE [Codigo secretaria] = '%1' AND "
                                                       "substr(Tipo_carro, 1, 1) = '1' AND Ativo = 'SIM'").arg(sec));
        EXPECT_TRUE(TemLinha(TextoPdf(arquivo, r.paginas), QStringLiteral("Quantidade:\\s+%1\\s").arg(n)));
        EXPECT_EQ(TextoPdf(arquivo).count(QStringLiteral("Veículo:")), n.toInt());
    }
    for (const char* tipo : {"", "EFETIVO", "CEDIDO"}) {
        SCOPED_TRACE(tipo);
        auto corpo = std::make_unique<CorpoMotoristas>();
        corpo->contratacao = QString::fromUtf8(tipo);
        const output::ResultadoCorpo r = Pdf(*corpo, QStringLiteral("motoristas.pdf"));
        ASSERT_TRUE(r.erro.isEmpty());
        const QString n = Sqlite(banco, *tipo ? QStringLiteral("SELECT count(*) FROM Motorista WHERE Moto_tipo = '%1'").arg(tipo)
                                              : QStringLiteral("SELECT count(*) FROM Motorista"));
        ASSERT_GT(n.toInt(), 0);
        EXPECT_EQ(TextoPdf(arquivo).count(QStringLiteral("Motorista:")), n.toInt());
    }
}

} // namespace
