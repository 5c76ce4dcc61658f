#include "OutraEstacao.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/Sequencial.h"
#include "core/base/Bloqueios.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>

#include <iostream>
#include <memory>

using namespace zov::core;
using zov::core::teste::OutraEstacao;
using zov::core::teste::UnidadeDeTeste;
using zov::engine::DbError;

namespace {

class SequencialTest : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(AbreBancos(false)); }

    void guarda(const QString& tabela, const QString& campo, const QString& valor) {
        gBD[0]->Execute(QStringLiteral("INSERT INTO [SYS~Sequencial] (Bd, Tabela, Campo, Valor) "
                                       "VALUES ('VEICULO.MDB', '%1', '%2', '%3')")
                            .arg(tabela, campo, valor));
    }
    // Valor and Valor Anterior of the pair's row.
    QStringList linha(const QString& tabela, const QString& campo) {
        gTbSequencial->Seek(QStringLiteral("="), {gBancos[0], tabela, campo});
        if (gTbSequencial->NoMatch()) return {};
        return {gTbSequencial->Fields(QStringLiteral("Valor")).Value().toString(),
                gTbSequencial->Fields(QStringLiteral("Valor Anterior")).Value().toString()};
    }

    UnidadeDeTeste u;
};

struct CasoNumero {
    const char* tabela;
    const char* campo;
    const char* guardado; // Valor of the row before; nullptr: no row
    QVariant inicial;     // the start value passed
    QVariant esperado;
    const char* valorDepois;
    const char* anteriorDepois;
};

TEST_F(SequencialTest, ProximoNumeroPorTipoEMascara) {
    const CasoNumero casos[] = {
        {"Motorista", "Codigo_m", nullptr, QString(), QStringLiteral("0001"), "1", ""},
        {"Veiculo", "Codigo_v", "009", QString(), QStringLiteral("010"), "10", "009"},
        {"Natureza", "Codigo_n", "", QString(), QStringLiteral("001"), "1", ""},
        {"Combustivel", "Codigo_c", "998", QString(), QStringLiteral("999"), "999", "998"}, // the last code
        {"Pecas", "Codigo_p", nullptr, QStringLiteral("50"), QStringLiteral("0050"), "50", ""},
        {"Escala", "Dias", "5", QString(), 6.0, "6", "5"},
        {"Agenda", "Data", "25/12/2024", QString(), QDate(2024, 12, 26), "26/12/2024", "25/12/2024"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const QString tabela = QString::fromUtf8(c.tabela), campo = QString::fromUtf8(c.campo);
        if (c.guardado) guarda(tabela, campo, QString::fromUtf8(c.guardado));
        EXPECT_EQ(ProximoSequencial(0, tabela, campo, c.inicial, 1), c.esperado);
        EXPECT_EQ(linha(tabela, campo),
                  (QStringList{QString::fromUtf8(c.valorDepois), QString::fromUtf8(c.anteriorDepois)}));
    }
}

// A numbering at the widest code its mask holds draws nothing more: the next code would lose its
// leading digit and repeat one already given ("1000" kept as "000", then "001"). The row stays.
TEST_F(SequencialTest, NumeracaoEsgotadaNaoRepeteCodigo) {
    for (const char* campo : {"Codigo_c", "Codigo_v"}) {
        SCOPED_TRACE(campo);
        const QString tabela = campo == std::string("Codigo_c") ? QStringLiteral("Combustivel") : QStringLiteral("Veiculo");
        guarda(tabela, QString::fromLatin1(campo), QStringLiteral("999"));
        const QStringList antes = linha(tabela, QString::fromLatin1(campo));
        try {
            ProximoSequencial(0, tabela, QString::fromLatin1(campo), QString(), 1);
            ADD_FAILURE() << "a code was drawn";
        } catch (const DbError& e) {
            EXPECT_EQ(e.numero(), zov::engine::Erro::EstouroNumerico);
            EXPECT_EQ(e.descricao(), QStringLiteral("Não há mais códigos para um novo registro em %1: a numeração "
                                                    "chegou a 999, o maior código de 3 dígitos.")
                                         .arg(tabela));
        }
        EXPECT_EQ(linha(tabela, QString::fromLatin1(campo)), antes);
    }
}

// Steps of stations A and B (and a second session of A): '+' draws a number (expected: the number),
// '-' gives the last one back (expected: Valor afterwards).
struct Passo {
    char estacao;
    int sessao;
    char acao;
    const char* esperado;
};

struct Cenario {
    const char* nome;
    std::vector<Passo> passos;
};

TEST_F(SequencialTest, NumeroDevolvidoSoVoltaQuandoAReservaAindaESua) {
    const Cenario cenarios[] = {
        {"OutraEstacaoReservouDepois",
         {{'A', 1, '+', "001"},
          {'B', 1, '+', "002"},
          {'A', 1, '-', "2"},
          {'B', 1, '-', "1"},
          {'A', 1, '+', "002"}}},
        {"DevolveUmaVezSo",
         {{'A', 1, '+', "001"},
          {'A', 1, '+', "002"},
          {'A', 1, '-', "1"},
          {'A', 1, '-', "1"},
          {'A', 1, '+', "002"}}},
        {"OutraSessaoDaMesmaEstacao",
         {{'A', 1, '+', "001"}, {'A', 2, '-', "1"}, {'A', 1, '-', ""}, {'A', 2, '+', "001"}}},
        {"DevolverSemLinhaNaoCria", {{'A', 1, '-', nullptr}}},
    };
    for (const Cenario& cenario : cenarios) {
        SCOPED_TRACE(cenario.nome);
        const QString tabela = QString::fromUtf8(cenario.nome), campo = QStringLiteral("Codigo_v");
        for (const Passo& p : cenario.passos) {
            gEstacao = QString(QChar::fromLatin1(p.estacao)) + QStringLiteral(" - ");
            gIdentificacao = p.sessao * 1000.25;
            if (p.acao == '+') {
                EXPECT_EQ(ProximoSequencial(0, tabela, campo).toString(), QString::fromUtf8(p.esperado));
            } else {
                DesfazSequencial(0, tabela, campo);
                const QStringList l = linha(tabela, campo);
                EXPECT_EQ(l.value(0), p.esperado ? QString::fromUtf8(p.esperado) : QString());
                EXPECT_EQ(l.isEmpty(), p.esperado == nullptr);
            }
        }
    }
}

// The same rule between two processes: station B's reservation is given back only by B's session.
TEST_F(SequencialTest, DevolucaoEntreProcessos) {
    const QString tabela = QStringLiteral("Veiculo"), campo = QStringLiteral("Codigo_v");
    auto estacaoB = [&](const char* modo) {
        OutraEstacao b;
        EXPECT_TRUE(b.inicia(
            u.pasta(), {QString::fromUtf8(modo), tabela, campo, QStringLiteral("B"), QStringLiteral("7")}));
        return b.termina().value(0);
    };
    gEstacao = QStringLiteral("A - ");
    EXPECT_EQ(ProximoSequencial(0, tabela, campo).toString(), QStringLiteral("001"));
    EXPECT_EQ(estacaoB("proximo"), QStringLiteral("002"));
    DesfazSequencial(0, tabela, campo); // B's mark: nothing changes
    EXPECT_EQ(linha(tabela, campo).value(0), QStringLiteral("2"));
    estacaoB("desfaz");
    EXPECT_EQ(linha(tabela, campo).value(0), QStringLiteral("1"));
    EXPECT_EQ(ProximoSequencial(0, tabela, campo).toString(), QStringLiteral("002"));
}

TEST_F(SequencialTest, TabelaAusenteOuDanificadaFalhaSemEsperar) {
    const struct {
        const char* nome;
        std::function<void(SequencialTest&)> prepara;
        int numero;
    } casos[] = {
        {"TabelaFechada", [](SequencialTest&) { FechaBancos(); }, 3078},
        {"DataIlegivel",
         [](SequencialTest& t) {
             t.guarda(QStringLiteral("Agenda"), QStringLiteral("Data"), QStringLiteral("abc"));
         },
         3421},
        {"TabelaApagada",
         [](SequencialTest& t) {
             zov::engine::Workspace ws(gDBEngine());
             ws.OpenDatabase(t.u.arquivo(0), false, false, ConexaoBanco(0))
                 ->TableDefs()
                 .Delete(QStringLiteral("SYS~Sequencial"));
         },
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(AbreBancos(false));
        c.prepara(*this);
        try {
            ProximoSequencial(0, QStringLiteral("Agenda"), QStringLiteral("Data"));
            ADD_FAILURE() << "sem erro";
        } catch (const DbError& e) {
            if (c.numero) {
                EXPECT_EQ(e.numero(), c.numero);
            }
            EXPECT_FALSE(zov::core::EhErroDeBloqueio(e.numero())) << e.numero();
            EXPECT_FALSE(e.descricao().isEmpty());
        }
        EXPECT_TRUE(u.tentativas.empty()) << "no wait: every wait asks the hook";
    }
}

TEST_F(SequencialTest, LinhaTravadaEmOutraEstacaoEsperaAteODesistir) {
    const QString tabela = QStringLiteral("Motorista"), campo = QStringLiteral("Codigo_m");
    EXPECT_EQ(ProximoSequencial(0, tabela, campo).toString(), QStringLiteral("0001"));
    OutraEstacao outra;
    ASSERT_TRUE(outra.inicia(u.pasta(), {QStringLiteral("trava"), tabela, campo}));
    QElapsedTimer relogio;
    relogio.start();
    try {
        ProximoSequencial(0, tabela, campo);
        ADD_FAILURE() << "sem erro";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero(), 3059); // cancelled by the user: no caller retries it as a lock error
    }
    EXPECT_EQ(u.tentativas, (std::vector<int>{1, 2, 3, 4, 0})); // three waits, given up at the fourth
    EXPECT_GE(relogio.elapsed(), 1400);
    outra.termina();
    u.tentativas.clear();
    EXPECT_EQ(ProximoSequencial(0, tabela, campo).toString(), QStringLiteral("0002"));
    EXPECT_TRUE(u.tentativas.empty());
}

TEST_F(SequencialTest, DuasEstacoesAoMesmoTempoNuncaRecebemOMesmoNumero) {
    constexpr int kPorEstacao = 200;
    FechaBancos();
    OutraEstacao a, b;
    // 3 ms between draws, so that the draws interleave instead of one station finishing while the
    // other sits in its first 0.5 s wait.
    const QStringList args{QStringLiteral("numeros"), QString::number(kPorEstacao), QStringLiteral("3")};
    ASSERT_TRUE(a.inicia(u.pasta(), args));
    ASSERT_TRUE(b.inicia(u.pasta(), args));
    a.envia("vai");
    b.envia("vai");
    const QStringList numeros = a.termina() + b.termina();
    ASSERT_EQ(numeros.size(), 2 * kPorEstacao);
    QStringList esperados;
    for (int n = 1; n <= 2 * kPorEstacao; ++n)
        esperados << QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    QStringList ordenados = numeros;
    ordenados.sort();
    EXPECT_EQ(ordenados, esperados);
}

// A station that drew a number while its posting's transaction is open (one that does not hold
// database 0) holds neither the row nor the file: the reservation was committed apart, so another
// station draws the next number at once, and the number stays taken when that transaction is
// rolled back.
TEST_F(SequencialTest, ReservaForaDaTransacaoDeQuemPosta) {
    const QString tabela = QStringLiteral("Motorista"), campo = QStringLiteral("Codigo_m");
    FechaBancos();
    OutraEstacao posta;
    ASSERT_TRUE(posta.inicia(u.pasta(), {QStringLiteral("posta"), tabela, campo}));
    ASSERT_TRUE(AbreBancos(false));
    EXPECT_EQ(ProximoSequencial(0, tabela, campo).toString(), QStringLiteral("0002"));
    EXPECT_TRUE(u.tentativas.empty()) << "drawn without a wait: every wait asks the hook";
    EXPECT_EQ(posta.termina(), QStringList{QStringLiteral("0001")});
    EXPECT_EQ(ProximoSequencial(0, tabela, campo).toString(), QStringLiteral("0003"));
}

// Inside the caller's transaction that already read database 0, the numbering's connection would
// wait for this very station: the number is drawn in that transaction and undone with it.
TEST_F(SequencialTest, DentroDaTransacaoQueSeguraOArquivo) {
    const QString tabela = QStringLiteral("Motorista"), campo = QStringLiteral("Codigo_m");
    zov::engine::Workspace& ws = gDBEngine().Workspaces(0);
    ws.BeginTrans();
    gBD[0]->OpenRecordset(QStringLiteral("SELECT * FROM Motorista"), zov::engine::dbOpenSnapshot);
    ASSERT_TRUE(gBD[0]->seguraArquivo());
    EXPECT_EQ(ProximoSequencial(0, tabela, campo).toString(), QStringLiteral("0001"));
    EXPECT_TRUE(u.tentativas.empty()) << "drawn without waiting for this very station";
    ws.Rollback();
    EXPECT_EQ(ProximoSequencial(0, tabela, campo).toString(), QStringLiteral("0001"));
}

// Four stations drawing as fast as they can: every number once, no gap, and every station served
// all its numbers (a station kept waiting for good would never end). How long the slowest draw
// took is printed, not judged: on a loaded machine it says more about the machine than the queue.
TEST_F(SequencialTest, QuatroEstacoesEmRajadaSaoServidasEmOrdem) {
    constexpr int kEstacoes = 4;
    constexpr int kPorEstacao = 1000;
    FechaBancos();
    std::vector<std::unique_ptr<OutraEstacao>> estacoes;
    for (int i = 0; i < kEstacoes; ++i) {
        estacoes.push_back(std::make_unique<OutraEstacao>());
        ASSERT_TRUE(estacoes.back()->inicia(u.pasta(), {QStringLiteral("rajada"), QString::number(kPorEstacao)}));
    }
    QElapsedTimer relogio;
    relogio.start();
    for (auto& e : estacoes)
        e->envia("vai");
    QStringList numeros;
    double maisLento = 0;
    for (auto& e : estacoes) {
        QStringList linhas = e->termina();
        ASSERT_FALSE(linhas.isEmpty());
        ASSERT_TRUE(linhas.last().startsWith(QStringLiteral("lento ")));
        const double lento = linhas.takeLast().mid(6).toDouble();
        maisLento = std::max(maisLento, lento);
        EXPECT_EQ(linhas.size(), kPorEstacao);
        numeros += linhas;
    }
    std::cout << "[ medida  ] " << kEstacoes << " x " << kPorEstacao << " números em " << relogio.elapsed()
              << " ms; o mais lento " << maisLento << " ms" << std::endl;
    QStringList esperados;
    for (int n = 1; n <= kEstacoes * kPorEstacao; ++n)
        esperados << QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    numeros.sort();
    EXPECT_EQ(numeros, esperados);
}

// The rebuild after maintenance is one unit of work: a pair that fails (here a table that does not
// exist) leaves the sequence table exactly as it was.
TEST_F(SequencialTest, RefazSequenciasDesfazTudoNumaFalha) {
    u.executa(0, QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0007', 'A')"));
    guarda(QStringLiteral("Motorista"), QStringLiteral("Codigo_m"), QStringLiteral("3"));
    guarda(QStringLiteral("Veiculo"), QStringLiteral("Codigo_v"), QStringLiteral("12"));
    const QString todas = QStringLiteral("SELECT Bd & '|' & Tabela & '|' & Campo & '|' & Valor & '|' & "
                                         "[Valor Anterior] FROM [SYS~Sequencial] ORDER BY Tabela");
    const QStringList antes = u.consulta(0, todas);
    ASSERT_EQ(antes.size(), 2);
    const std::vector<std::pair<QString, QString>> pares{
        {QStringLiteral("Motorista"), QStringLiteral("Codigo_m")},
        {QStringLiteral("Naoexiste"), QStringLiteral("Codigo")},
        {QStringLiteral("Veiculo"), QStringLiteral("Codigo_v")},
    };
    EXPECT_THROW(RefazSequencias(pares), DbError);
    EXPECT_EQ(u.consulta(0, todas), antes);
    EXPECT_TRUE(u.tentativas.empty());

    RefazSequencias({pares[0], pares[2]});
    EXPECT_EQ(u.consulta(0, todas), QStringList{QStringLiteral("VEICULO.MDB|Motorista|Codigo_m|0007|")});
    EXPECT_EQ(ProximoSequencial(0, QStringLiteral("Motorista"), QStringLiteral("Codigo_m")).toString(),
              QStringLiteral("0008"));
}

} // namespace
