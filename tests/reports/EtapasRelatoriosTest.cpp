// The reports that read a long period in stages (CorpoPreparado::LeEmEtapas), on the generated
// municipality: each lays out its first page from its first stage alone, and prints one state of
// the file although another station tries to save between its stages; a year's first stage does
// about the work of its first month's. And the reports whose lines
// once went through a scratch table: their run writes nothing to the file, so another station's
// posting in the middle of their opening neither fails nor makes the report fail.
#include "apoio/Espera.h"
#include "apoio/Sinal.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Conexao.h"
#include "engine/ConexaoSeparada.h"
#include "engine/Costuras.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"
#include "output/UmEstadoDoArquivo.h"
#include "output/UnidadeRelatorios.h"
#include "reports/consumption/CorpoConsumoAcumulado.h"
#include "reports/consumption/CorpoConsumoGeral.h"
#include "reports/consumption/CorpoConsumoSecretaria.h"
#include "reports/consumption/CorpoConsumoVeiculo.h"
#include "reports/consumption/CorpoControleVeiculo.h"
#include "reports/fuel/CorpoAbastecimentoContrato.h"
#include "reports/fuel/CorpoAbastecimentoSecretaria.h"
#include "reports/fuel/CorpoAutorizacao.h"
#include "reports/fuel/CorpoContratosVencer.h"
#include "reports/trips/RequisicaoDesenhada.h"
#include "reports/vehicles/CorpoMultas.h"
#include "reports/vehicles/CorpoPecasResumido.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"

#include <QDate>
#include <QHash>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zov;
using namespace zov::reports;

namespace {

constexpr int kExercicio = 2026;
// Twelve secretariats: more blocks than the general consumption's first stage reads.
constexpr double kEscala = 0.6;

// Where the reading thread waits after its first stage: until the test releases it, or at once
// when the page frame asks the body for lines of a later stage (the first page needed them: the
// thread would otherwise wait for a page that waits for it). The guard fails instead of hanging.
class Ponto {
public:
    void Libera() { marca(m_liberada); }
    void Pediu() { marca(m_pediu); }
    bool Pedido() {
        std::lock_guard trava(m_mutex);
        return m_pediu;
    }
    // On the program's thread, when the page frame's opening calls the body: inside the opening's
    // own read transaction.
    std::function<void()> aoAbrir;
    void Terminou() { marca(m_terminou); }
    bool Terminado() {
        std::lock_guard trava(m_mutex);
        return m_terminou;
    }
    // On the reading thread: false when the guard ran out.
    bool Espera() {
        std::unique_lock trava(m_mutex);
        return m_cv.wait_for(trava, std::chrono::milliseconds(teste::kGuardaMs), [this] { return m_liberada || m_pediu; });
    }

private:
    void marca(std::atomic<bool>& sinal) {
        {
            std::lock_guard trava(m_mutex);
            sinal = true;
        }
        m_cv.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_cv;
    // Atomic as well as under m_mutex, as zov::teste::Sinal's (apoio/Sinal.h).
    std::atomic<bool> m_liberada = false, m_pediu = false, m_terminou = false;
};

// A body that tells the point when the frame asks it for lines it has not prepared.
template <class Corpo> class Vigiado : public Corpo {
public:
    Ponto* ponto = nullptr;
    int AbreConsulta() override {
        if (ponto && ponto->aoAbrir) ponto->aoAbrir();
        return Corpo::AbreConsulta();
    }
    int LeAte(int i) override {
        if (ponto && i >= static_cast<const CorpoPreparado&>(*this).Preparadas()) ponto->Pediu();
        return Corpo::LeAte(i);
    }
};

// One staged report: its body with the widest criteria, and another station's change to rows its
// later stages read (MudancasDeOutraEstacao: table, date column, value column, condition, days).
struct Caso {
    const char* nome;
    std::function<std::unique_ptr<CorpoPreparado>(Ponto*)> corpo;
    const char *tabela, *data, *valor, *condicao;
};

// Test names and failures name the case.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

template <class Corpo> std::unique_ptr<Vigiado<Corpo>> Novo(Ponto* ponto) {
    auto c = std::make_unique<Vigiado<Corpo>>();
    c->ponto = ponto;
    c->vgDataEmissao = output::teste::kEmissaoFixa;
    return c;
}

const QDate kInicio(kExercicio, 1, 1), kFim(kExercicio, 12, 31);

// A body over the whole year.
template <class Corpo> std::unique_ptr<CorpoPreparado> DoAno(Ponto* ponto) {
    auto c = Novo<Corpo>(ponto);
    c->vgInicio = kInicio;
    c->vgFim = kFim;
    return c;
}

// The fuel requisition over a period (two per sheet): a day holds hundreds of postings.
class RequisicaoDoPeriodo : public RequisicaoDesenhada {
public:
    RequisicaoDoPeriodo() : RequisicaoDesenhada(RequisicaoDeAbastecimento()) { porPeriodo = true; }
};

// The fuel authorisation vouchers of a period (two per sheet).
class AutorizacaoDoPeriodo : public CorpoAutorizacao {
public:
    AutorizacaoDoPeriodo() { porPeriodo = true; }
};

template <class Corpo> std::unique_ptr<CorpoPreparado> DeDias(Ponto* ponto, const QDate& de, const QDate& ate) {
    auto c = Novo<Corpo>(ponto);
    c->dataInicial = de;
    c->dataFinal = ate;
    return c;
}

const std::vector<Caso> kCasos{
    {"ConsumoPorVeiculo",
     [](Ponto* p) {
         auto c = Novo<CorpoConsumoVeiculo>(p);
         c->vgInicio = kInicio;
         c->vgFim = kFim;
         return c;
     },
     "\"Item abastece\"", "\"Data abastece\"", "Total", "1"},
    {"ConsumoPorSecretaria",
     [](Ponto* p) {
         auto c = Novo<CorpoConsumoSecretaria>(p);
         c->vgInicio = kInicio;
         c->vgFim = kFim;
         return c;
     },
     "\"Item abastece\"", "\"Data abastece\"", "Total", "1"},
    {"ConsumoAcumulado",
     [](Ponto* p) {
         auto c = Novo<CorpoConsumoAcumulado>(p);
         c->vgMes = 12;
         return c;
     },
     "\"Item abastece\"", "\"Data abastece\"", "Qtd_posta", "substr(\"Tipo combustivel\", 1, 1) = '1'"},
    {"ConsumoGeral",
     [](Ponto* p) {
         auto c = Novo<CorpoConsumoGeral>(p);
         c->vgInicio = kInicio;
         c->vgFim = kFim;
         return c;
     },
     "\"Item abastece\"", "\"Data abastece\"", "Total", "1"},
    {"AbastecimentoPorSecretaria",
     [](Ponto* p) {
         auto c = Novo<CorpoAbastecimentoSecretaria>(p);
         c->vgSecretaria = QStringLiteral("01");
         c->vgInicio = kInicio;
         c->vgFim = kFim;
         return c;
     },
     "\"Item abastece\"", "\"Data abastece\"", "Total",
     "\"Codigo secretaria\" = '01' AND substr(\"Tipo combustivel\", 1, 1) IN ('1', '3')"},
    {"PecasPorSecretaria",
     [](Ponto* p) {
         auto c = Novo<CorpoPecasSecretaria>(p);
         c->vgInicio = kInicio;
         c->vgFim = kFim;
         return c;
     },
     "\"Item reposicao\"", "\"Data reposicao\"", "Total", "1"},
    // Every generated contract ends on the last day of the next year: all are due, with their
    // litres supplied over every date.
    {"ContratosAVencer",
     [](Ponto* p) {
         auto c = Novo<CorpoContratosVencer>(p);
         c->vgDias = 99;
         c->vgHoje = QDate(kExercicio + 1, 12, 1);
         return c;
     },
     "\"Item abastece\"", "\"Data abastece\"", "Qtd_posta", "length(Numero_contrato) > 0"},
    {"AbastecimentoPorContrato",
     [](Ponto* p) {
         auto c = DoAno<CorpoAbastecimentoContrato>(p);
         auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT TOP 1 Numero_contrato FROM [Item abastece] GROUP BY "
                                                              "Numero_contrato ORDER BY Count(*) DESC, Numero_contrato"),
                                               engine::dbOpenSnapshot);
         static_cast<CorpoAbastecimentoContrato&>(*c).vgContrato = rs->Fields(0).Value().toString();
         return c;
     },
     "\"Item abastece\"", "\"Data abastece\"", "Total",
     "Numero_contrato = (SELECT Numero_contrato FROM \"Item abastece\" GROUP BY Numero_contrato ORDER BY count(*) DESC, "
     "Numero_contrato LIMIT 1)"},
    {"PecasResumido", DoAno<CorpoPecasResumido>, "Reposicao", "\"Data reposicao\"", "\"Total reposicao\"", "1"},
    {"MultasPorVencimento", DoAno<CorpoMultas>, "Multas", "Vencimento_multa", "Valor_multa", "1"},
    // One day (its postings fill about 160 sheets): the whole report is printed several times.
    // The other station changes that day's items, most of them of postings past the first stage's.
    {"RequisicaoDeAbastecimento",
     [](Ponto* p) { return DeDias<RequisicaoDoPeriodo>(p, QDate(kExercicio, 3, 2), QDate(kExercicio, 3, 2)); },
     "\"Item abastece\"", "\"Data abastece\"", "Qtd_posta", "1"},
    // One day, as the requisition: the other station changes the first items of that day's
    // fill-ups, most of them past the first stage's.
    {"AutorizacaoDeAbastecimento",
     [](Ponto* p) { return DeDias<AutorizacaoDoPeriodo>(p, QDate(kExercicio, 3, 2), QDate(kExercicio, 3, 2)); },
     "\"Item abastece\"", "\"Data abastece\"", "Qtd_posta", "1"},
};

// A unit with the generated municipality of the year, its databases open.
class MunicipioDoAno : public output::teste::UnidadeRelatorios {
protected:
    static void SetUpTestSuite() { output::teste::AplicacaoDeTeste(); }
    void SetUp() override {
        UnidadeRelatorios::SetUp();
        u.usaMunicipio(kEscala, 1, kExercicio);
        ASSERT_TRUE(core::AbreBancos(true));
    }
};

class EtapasRelatorios : public MunicipioDoAno, public ::testing::WithParamInterface<Caso> {
protected:
    // The report of a new run, whole, printed.
    output::teste::RelatorioImpresso Inteiro(const QString& nome) {
        auto corpo = GetParam().corpo(nullptr);
        return output::teste::ImprimeNovaCorrida(*corpo, pasta.filePath(nome));
    }
};

// The first page is laid out while the reading is held after its first stage; released, the
// preview reaches the last page of a whole run. A first page that needed a later stage asks for it
// (the held reading is then let go at once) and fails here instead of waiting.
TEST_P(EtapasRelatorios, FirstPageIsLaidOutFromTheFirstStageAlone) {
    const output::teste::RelatorioImpresso inteiro = Inteiro(QStringLiteral("inteiro.pdf"));
    ASSERT_GT(inteiro.paginas, 1);

    Ponto ponto;
    bool guardaEsgotada = false;
    auto corpo = GetParam().corpo(&ponto);
    corpo->vgAposEtapa = [&](int etapa) {
        if (etapa == 0)
            guardaEsgotada = !ponto.Espera();
        else
            ponto.Terminou();
    };
    // Released whatever happens, before the body (and its reading thread) goes.
    const std::unique_ptr<Ponto, void (*)(Ponto*)> libera(&ponto, [](Ponto* p) { p->Libera(); });
    output::MolduraPagina moldura(*corpo);
    output::SuperficieImagem figura(corpo->PapelRelatorio());
    ASSERT_EQ(moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro), QString());
    EXPECT_EQ(moldura.preview.vgContaPg, 1);
    EXPECT_FALSE(ponto.Pedido()) << "page 1 needed a later stage of the reading";
    EXPECT_FALSE(ponto.Terminado()) << "page 1 waited for the whole reading";
    ponto.Libera();
    ASSERT_EQ(moldura.ProssegueExecucao(figura, output::Navega::Ultima), QString());
    EXPECT_EQ(moldura.preview.vgContaPg, inteiro.paginas);
    EXPECT_TRUE(ponto.Terminado());
    EXPECT_FALSE(guardaEsgotada);
}

// Another station (the sqlite3 shell, waiting for no lock) tries to change rows of the later
// stages while the reading is between its stages: the read transaction spans every stage, so the
// shell is refused and the report is the one a whole run prints. Once the report has been read
// the same change goes through. The shell tries only once the page frame's opening has ended its
// own read transaction on the program's connection: that one would keep the shell out too, for as
// long as the opening lasts, and hide a reading whose stages are not one transaction.
TEST_P(EtapasRelatorios, AnotherStationWaitsForTheWholeReadingNotForEachStage) {
    const output::teste::RelatorioImpresso antes = Inteiro(QStringLiteral("antes.pdf"));
    const Caso& c = GetParam();
    const QString mudanca = output::teste::MudancasDeOutraEstacao(
        QString::fromUtf8(c.tabela), QString::fromUtf8(c.data), QString::fromUtf8(c.valor), QString::fromUtf8(c.condicao),
        QStringLiteral("2026-03-01"), QStringLiteral("2026-12-01"));
    QString recusa;
    bool tentou = false, esgotada = false, abrindo = false;
    teste::Sinal aberturaEncerrada;
    Ponto ponto;
    ponto.aoAbrir = [&] { abrindo = true; };
    auto corpo = c.corpo(&ponto);
    corpo->vgAposEtapa = [&](int etapa) {
        if (etapa == 0) {
            tentou = true;
            esgotada = !aberturaEncerrada.Espera();
            recusa = output::teste::OutraEstacao(u.arquivo(0), mudanca);
        }
    };
    engine::Conexao& conexao = core::gBD[0]->conexao();
    std::optional aposLeitura(conexao.aposLeitura.EmTeste([&] {
        // The end of the opening's read transaction (a reading inside it ends none).
        if (abrindo && conexao.leituraAtual() == 0) aberturaEncerrada.Marca();
    }));
    const output::teste::RelatorioImpresso durante = output::teste::ImprimeNovaCorrida(*corpo, pasta.filePath(QStringLiteral("durante.pdf")));
    aposLeitura.reset();
    ASSERT_TRUE(tentou);
    EXPECT_FALSE(esgotada) << "the opening's read transaction never ended";
    EXPECT_NE(recusa, QString()) << "another station saved between the stages of one reading";
    EXPECT_EQ(durante.paginas, antes.paginas);
    EXPECT_TRUE(durante.texto == antes.texto) << "the report mixes two states of the file";
    // The change itself is one the other station can save, and one the report shows.
    ASSERT_EQ(output::teste::OutraEstacao(u.arquivo(0), mudanca), QString());
    EXPECT_FALSE(Inteiro(QStringLiteral("depois.pdf")).texto == antes.texto) << "a change the report does not show";
}

INSTANTIATE_TEST_SUITE_P(Relatorios, EtapasRelatorios, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// The work SQLite does for a run's first stage: the steps of its virtual machine over the reading
// thread's connection, counted until the first stage is read. What page 1 waits for, measured
// whatever the machine's speed or load.
class PassosDaPrimeiraEtapa {
public:
    PassosDaPrimeiraEtapa()
        : m_observador(
              engine::costuras::ObservadorConexaoSeparada.EmTeste([this](sqlite3* conexao, const QString&) {
                  sqlite3_trace_v2(conexao, SQLITE_TRACE_PROFILE, &PassosDaPrimeiraEtapa::Conta, this);
              })) {}
    // The steps of the first stage of a new run of corpo, its first page laid out.
    qint64 De(CorpoPreparado& corpo) {
        m_passos = 0;
        m_primeiraLida = false;
        corpo.vgAposEtapa = [this](int) { m_primeiraLida = true; };
        output::MolduraPagina moldura(corpo);
        output::SuperficieImagem figura(corpo.PapelRelatorio());
        EXPECT_EQ(moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro), QString());
        // The first page can be laid out from the stage's rows a moment before the reading thread
        // reaches its call after the stage.
        EXPECT_TRUE(zov::teste::EsperaQue([this] { return m_primeiraLida.load(); })) << "the run read no stage";
        const qint64 passos = m_passos;
        // The run's later stages end here, not during the next run's count: their reading thread
        // ends with a call that marks the first stage read, which would stop the next count.
        corpo.LeTudo();
        return passos;
    }

private:
    // On the reading thread, as each statement ends (a statement read once per row of another, each
    // time).
    static int Conta(unsigned, void* contexto, void* instrucao, void*) {
        auto* eu = static_cast<PassosDaPrimeiraEtapa*>(contexto);
        const int passos = sqlite3_stmt_status(static_cast<sqlite3_stmt*>(instrucao), SQLITE_STMTSTATUS_VM_STEP, 1);
        if (!eu->m_primeiraLida)
            eu->m_passos += passos;
        return 0;
    }
    std::atomic<qint64> m_passos{0};
    std::atomic<bool> m_primeiraLida{false};
    decltype(engine::costuras::ObservadorConexaoSeparada)::Troca m_observador;
};

// A staged report over its widest period, and the same report over that period's first month.
struct PrimeiroMes {
    const char* nome;
    std::function<std::unique_ptr<CorpoPreparado>()> periodo;
    std::function<void(CorpoPreparado&)> soOPrimeiroMes;
};

void PrintTo(const PrimeiroMes& c, std::ostream* os) {
    *os << c.nome;
}

template <class Corpo> void SoJaneiro(CorpoPreparado& corpo) {
    static_cast<Corpo&>(corpo).vgFim = QDate(kExercicio, 1, 31);
}

const std::vector<PrimeiroMes> kPrimeiroMes{
    {"ConsumoPorVeiculo", [] { return DoAno<CorpoConsumoVeiculo>(nullptr); }, SoJaneiro<CorpoConsumoVeiculo>},
    {"AbastecimentoPorSecretaria",
     [] {
         auto c = DoAno<CorpoAbastecimentoSecretaria>(nullptr);
         static_cast<CorpoAbastecimentoSecretaria&>(*c).vgSecretaria = QStringLiteral("01");
         return c;
     },
     SoJaneiro<CorpoAbastecimentoSecretaria>},
    {"PecasPorSecretaria", [] { return DoAno<CorpoPecasSecretaria>(nullptr); }, SoJaneiro<CorpoPecasSecretaria>},
};

class PrimeiraEtapa : public MunicipioDoAno, public ::testing::WithParamInterface<PrimeiroMes> {};

// A year's first page waits for what a month's first page waits for, not for the year: the first
// stage of a year's run does at most twice the work of the first stage of its first month's run (a
// statement over the whole period in the first stage, or one whose part of the period only filters
// the period's rows, does about twelve times).
TEST_P(PrimeiraEtapa, AYearsFirstStageReadsAboutWhatItsFirstMonthsDoes) {
    PassosDaPrimeiraEtapa passos;
    auto ano = GetParam().periodo();
    const qint64 doAno = passos.De(*ano);
    auto mes = GetParam().periodo();
    GetParam().soOPrimeiroMes(*mes);
    const qint64 doMes = passos.De(*mes);
    ASSERT_GT(doMes, 0);
    EXPECT_LE(doAno, 2 * doMes) << "the year's first stage does " << double(doAno) / double(doMes)
                                << " times the work of its first month's";
}

INSTANTIATE_TEST_SUITE_P(Relatorios, PrimeiraEtapa, ::testing::ValuesIn(kPrimeiroMes),
                         [](const ::testing::TestParamInfo<PrimeiroMes>& i) { return std::string(i.param.nome); });

// A period read in parts (its first month, then the rest) lists each of its days' items once: the
// period's first and last days and the days either side of the parts' boundary; the days just
// outside the period, none. Each item with its control number, read in the same part.
TEST_F(MunicipioDoAno, FillUpsBySecretariatListEveryDayOfAPeriodReadInPartsOnce) {
    CorpoAbastecimentoSecretaria corpo;
    corpo.vgDataEmissao = output::teste::kEmissaoFixa;
    corpo.vgSecretaria = QStringLiteral("01");
    corpo.vgInicio = QDate(kExercicio, 6, 16);
    corpo.vgFim = QDate(kExercicio, 8, 12);
    ASSERT_GT(output::teste::ImprimeNovaCorrida(corpo, pasta.filePath(QStringLiteral("partes.pdf"))).paginas, 1);
    QHash<QDate, int> linhas;
    int semControle = 0;
    for (const CorpoAbastecimentoSecretaria::Passo& p : corpo.Passos()) {
        if (p.tipo != CorpoAbastecimentoSecretaria::Tipo::Item)
            continue;
        ++linhas[p.data];
        semControle += p.autorizacao.isEmpty() ? 1 : 0;
    }
    EXPECT_EQ(semControle, 0) << "items without the control number of their fill-up";
    struct Dia {
        QDate data;
        bool noPeriodo;
    };
    const Dia dias[] = {{QDate(kExercicio, 6, 15), false}, {corpo.vgInicio, true},           {QDate(kExercicio, 6, 30), true},
                        {QDate(kExercicio, 7, 1), true},   {corpo.vgFim, true},              {QDate(kExercicio, 8, 13), false}};
    for (const Dia& d : dias) {
        const QStringList noArquivo = u.consulta(
            0, QStringLiteral("SELECT Count(*) FROM [Item abastece] WHERE [Data abastece] = ? AND [Codigo secretaria] = '01' "
                              "AND LEFT([Tipo combustivel], 1) IN ('1', '3')"),
            {d.data});
        ASSERT_EQ(noArquivo.size(), 1);
        ASSERT_GT(noArquivo.front().toInt(), 0) << "no items to list on " << d.data.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(linhas.value(d.data), d.noPeriodo ? noArquivo.front().toInt() : 0)
            << d.data.toString(Qt::ISODate).toStdString();
    }
}

// Another station in the middle of a posting (the stock sqlite3 shell, waiting up to the guard for
// a lock): it holds the file's write lock with its change unsaved until Grava asks it to commit;
// its commit then waits for the file's readers, as a station's save does.
class PostagemDeOutraEstacao {
public:
    PostagemDeOutraEstacao(const QString& banco, const QString& mudanca) {
        m_shell.start(QStringLiteral("sqlite3"),
                      {QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-cmd"),
                       QStringLiteral(".load " ZOV_PROGRAM_DIR "/zov_sqlite"), QStringLiteral("-cmd"),
                       QStringLiteral(".timeout %1").arg(teste::kGuardaMs), banco});
        m_shell.write((QStringLiteral("BEGIN IMMEDIATE;\n") + mudanca + QStringLiteral("\nSELECT 'pronto';\n")).toUtf8());
    }
    ~PostagemDeOutraEstacao() {
        if (m_shell.state() != QProcess::NotRunning) {
            m_shell.kill();
            m_shell.waitForFinished();
        }
    }
    // The write lock is held: false when the shell ended first or the guard ran out.
    bool Pronta() { return Espera("pronto"); }
    // Asks for the commit (once); the shell goes on by itself.
    void Grava() {
        if (m_gravou) return;
        m_gravou = true;
        m_shell.write("COMMIT;\nSELECT 'gravou';\n");
        m_shell.closeWriteChannel();
        m_shell.waitForBytesWritten(teste::kGuardaMs);
    }
    // Commits if not asked yet and waits for the shell's end: empty when the posting was saved,
    // else what the shell said.
    QString Resultado() {
        Grava();
        if (!Espera("gravou"))
            return QStringLiteral("o sqlite3 não gravou: ") + QString::fromUtf8(m_shell.readAllStandardError());
        m_shell.waitForFinished(teste::kGuardaMs);
        return QString::fromUtf8(m_shell.readAllStandardError());
    }

private:
    bool Espera(const char* linha) {
        while (!m_saida.contains(linha)) {
            if (!m_shell.waitForReadyRead(teste::kGuardaMs)) return false;
            m_saida += m_shell.readAllStandardOutput();
        }
        return true;
    }
    QProcess m_shell;
    QByteArray m_saida;
    bool m_gravou = false;
};

// A report whose lines a scratch table once held, with its widest criteria; emEtapas: it reads in
// stages on a thread of its own.
struct SemRascunho {
    const char* nome;
    std::function<std::unique_ptr<CorpoPreparado>()> corpo;
    bool emEtapas;
};

void PrintTo(const SemRascunho& c, std::ostream* os) {
    *os << c.nome;
}

const std::vector<SemRascunho> kSemRascunho{
    {"ControleVeiculo",
     [] {
         auto c = std::make_unique<CorpoControleVeiculo>();
         c->vgVeiculo = QStringLiteral("001");
         c->vgInicio = kInicio;
         c->vgFim = kFim;
         c->vgComPercurso = true;
         return c;
     },
     false},
    {"PecasResumido",
     [] {
         auto c = std::make_unique<CorpoPecasResumido>();
         c->vgInicio = kInicio;
         c->vgFim = kFim;
         return c;
     },
     true},
};

class PostagemDuranteAbertura : public MunicipioDoAno, public ::testing::WithParamInterface<SemRascunho> {};

// Another station is in the middle of a posting, holding the file's write lock, through the whole
// opening of the run: a run that wrote to the file (a scratch table of the file) would meet that
// lock inside its read transaction and fail with "locked". The station saves once the opening's
// read transaction has ended, while a staged reading is held after its first stage: its commit
// waits for that reading and goes through, and the report is whole.
TEST_P(PostagemDuranteAbertura, AnotherStationPostsWhileTheOpeningIsHeld) {
    const SemRascunho& c = GetParam();
    PostagemDeOutraEstacao outra(u.arquivo(0), QStringLiteral("UPDATE Abastecimento SET Nome = 'OUTRA ESTACAO' WHERE "
                                                             "rowid = (SELECT Max(rowid) FROM Abastecimento);"));
    ASSERT_TRUE(outra.Pronta()) << "the other station could not begin its posting";
    teste::Sinal naPrimeiraEtapa, liberada;
    bool esgotadaNaEtapa = false, esgotadaNaAbertura = false, gravou = false;
    auto corpo = c.corpo();
    corpo->vgAposEtapa = [&](int etapa) {
        if (etapa == 0) {
            naPrimeiraEtapa.Marca();
            esgotadaNaEtapa = !liberada.Espera();
        }
    };
    // Released whatever happens, before the body (and its reading thread) goes.
    const std::unique_ptr<teste::Sinal, void (*)(teste::Sinal*)> libera(&liberada, [](teste::Sinal* a) { a->Marca(); });
    engine::Conexao& conexao = core::gBD[0]->conexao();
    std::optional aposLeitura(conexao.aposLeitura.EmTeste([&] {
        // The end of the opening's read transaction (a record set's reading inside it ends none).
        if (gravou || conexao.leituraAtual() != 0)
            return;
        gravou = true;
        if (c.emEtapas)
            esgotadaNaAbertura = !naPrimeiraEtapa.Espera();
        outra.Grava();
        liberada.Marca();
    }));
    const output::teste::RelatorioImpresso r =
        output::teste::ImprimeNovaCorrida(*corpo, pasta.filePath(QStringLiteral("durante.pdf")));
    aposLeitura.reset();
    EXPECT_TRUE(gravou) << "the opening's read transaction never ended";
    EXPECT_FALSE(esgotadaNaAbertura) << "the staged reading never reached its first stage";
    EXPECT_FALSE(esgotadaNaEtapa);
    EXPECT_GT(r.paginas, 1);
    EXPECT_EQ(outra.Resultado(), QString()) << "the other station's posting failed";
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT Count(*) FROM Abastecimento WHERE Nome = 'OUTRA ESTACAO'")),
              QStringList{QStringLiteral("1")});
}

INSTANTIATE_TEST_SUITE_P(Relatorios, PostagemDuranteAbertura, ::testing::ValuesIn(kSemRascunho),
                         [](const ::testing::TestParamInfo<SemRascunho>& i) { return std::string(i.param.nome); });

} // namespace
