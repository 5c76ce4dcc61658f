/*
 * Checks how posting numbers of the form month.day.sequence are drawn from per-day counter rows,
 * and how the year and numbering mode are read from the Usuario row. Each test fills database 0
 * through UnidadeDeTeste, opens it, calls the numbering code and then reads the counter table
 * back, so both the returned number and the stored one are compared. The later tests cover a
 * caller's transaction that rolls back or commits, and several processes drawing from one shared
 * folder.
 */
#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "postings/base/ContadorDiario.h"
#include "postings/base/Exercicio.h"
#include "postings/base/NumeroDaJanela.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QSet>

#include <memory>
#include <vector>

using namespace zov::lancamentos;
using zov::core::teste::UnidadeDeTeste;
using zov::engine::DbError;

namespace {

const Contador kContadores[] = {Contador::Abastece, Contador::Reposicao, Contador::Servico, Contador::Saida};

// GoogleTest builds a new fixture for each test, so counters left by one test do not shift the
// numbers expected in another.
class ContadorDiarioTest : public ::testing::Test {
public:
    void SetUp() override {
        u.insere(0, QStringLiteral("Usuario"), {{QStringLiteral("Exercicio"), QStringLiteral("2024")},
                                                {QStringLiteral("Numeracao"), QStringLiteral("AUTOMÁTICA")}});
        // A fatal failure here keeps the test body from running against databases that did not
        // open.
        ASSERT_TRUE(u.abre());
    }
    // Returns every matching row rather than a single value, so a comparison with a one-element
    // list also fails on a missing or duplicated row.
    QStringList contador(Contador c, const QString& chave) {
        return u.consulta(0, QStringLiteral("SELECT [NUMERO CONTADOR] FROM [%1] WHERE [Mes contador] = ?")
                                 .arg(TabelaContador(c)),
                          {chave});
    }
    // Deletes before inserting so that the day keeps a single row; the 03.15.041 case relies on
    // this, because the case before it has already left 03.15.001.
    void guarda(Contador c, const QString& chave, const QString& numero) {
        u.executa(0, QStringLiteral("DELETE FROM [%1] WHERE [Mes contador] = ?").arg(TabelaContador(c)), {chave});
        u.insere(0, TabelaContador(c), {{QStringLiteral("Mes contador"), chave}, {QStringLiteral("NUMERO CONTADOR"), numero}});
    }

    UnidadeDeTeste u;
};

struct CasoNumero {
    const char* guardado; // the day's counter before; nullptr: no row
    QDate data;
    const char* esperado;
};

TEST_F(ContadorDiarioTest, CadaContadorNumeraOsSeusDiasEmSequencia) {
    // The order matters: the case without a row must come before the other one for 15 March, or it
    // would find a stored number and not get 001.
    const CasoNumero casos[] = {
        {nullptr, QDate(2024, 3, 15), "03.15.001"},
        {"03.15.041", QDate(2024, 3, 15), "03.15.042"},
        {"04.15.998", QDate(2024, 4, 15), "04.15.999"},
        {"01.02.009", QDate(2024, 1, 2), "01.02.010"},
        {"12.31.", QDate(2024, 12, 31), "12.31.001"}, // a row with no sequence starts again
    };
    // If two counters shared rows, the second would start from 03.15.042 left by the first and
    // fail its opening 03.15.001 case.
    for (Contador c : kContadores) {
        for (const CasoNumero& caso : casos) {
            SCOPED_TRACE((TabelaContador(c) + u' ' + QString::fromUtf8(caso.esperado)).toStdString());
            const QString chave = ChaveDia(caso.data);
            if (caso.guardado) guarda(c, chave, QString::fromUtf8(caso.guardado));
            EXPECT_EQ(GeraNumeroLancamento(c, caso.data), QString::fromUtf8(caso.esperado));
            EXPECT_EQ(contador(c, chave), QStringList{QString::fromUtf8(caso.esperado)});
        }
    }
    // Each counter kept its own rows: 15 March drew 042 in every table, 15 April is a day apart.
    EXPECT_EQ(contador(Contador::Saida, QStringLiteral("03.15")), QStringList{QStringLiteral("03.15.042")});
    EXPECT_EQ(contador(Contador::Abastece, QStringLiteral("04.15")), QStringList{QStringLiteral("04.15.999")});
}

// The sequence has three digits, so 999 is the last number of a day; the next draw must throw and
// leave the stored row as it was.
TEST_F(ContadorDiarioTest, DepoisDo999ODiaRecusaSemVoltarAoZero) {
    guarda(Contador::Abastece, QStringLiteral("03.15"), QStringLiteral("03.15.999"));
    try {
        GeraNumeroLancamento(Contador::Abastece, QDate(2024, 3, 15));
        FAIL() << "a thousandth number was drawn";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero(), 3349);
        // The message shows the date day first, unlike the counter key, which is month first
        // (03.15).
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("15/03"))) << e.descricao().toStdString();
    }
    EXPECT_EQ(contador(Contador::Abastece, QStringLiteral("03.15")), QStringList{QStringLiteral("03.15.999")});
    // Another day still numbers.
    EXPECT_EQ(GeraNumeroLancamento(Contador::Abastece, QDate(2024, 3, 16)), QStringLiteral("03.16.001"));
}

// The window object keeps its drawn number while the date stays the same. Reading the table after
// the second call proves that no draw was hidden behind the repeated result.
TEST_F(ContadorDiarioTest, SegundoEnterNoMesmoDiaNaoGastaNumero) {
    NumeroDaJanela janela(Contador::Abastece);
    const QDate dia(2024, 3, 15);
    EXPECT_EQ(janela.NumeroPara(dia), QStringLiteral("03.15.001"));
    EXPECT_EQ(janela.NumeroPara(dia), QStringLiteral("03.15.001"));
    EXPECT_EQ(contador(Contador::Abastece, QStringLiteral("03.15")), QStringList{QStringLiteral("03.15.001")});
    // The day changed: a number of the new day.
    EXPECT_EQ(janela.NumeroPara(dia.addDays(1)), QStringLiteral("03.16.001"));
    // Saved or cancelled: the next posting draws its own.
    janela.Encerra();
    // The row for 16 March already holds 001, so a fresh draw gives 002; without Encerra the kept
    // 03.16.001 would come back.
    EXPECT_EQ(janela.NumeroPara(dia.addDays(1)), QStringLiteral("03.16.002"));
}

// A draw joins the transaction the caller has open on the same workspace, so the number is kept or
// given back together with the caller's work.
TEST_F(ContadorDiarioTest, SorteioDentroDaTransacaoDoChamadorSegueOSeuDestino) {
    auto& ws = zov::core::gBD[0]->workspace();
    {
        zov::engine::UnidadeTrabalho unidade(ws); // holds database 0's file
        EXPECT_EQ(GeraNumeroLancamento(Contador::Servico, QDate(2024, 5, 2)), QStringLiteral("05.02.001"));
    } // rolled back
    // The draw had created the day's row, so after the rollback the list is empty, and the next
    // block gets 001 again.
    EXPECT_TRUE(contador(Contador::Servico, QStringLiteral("05.02")).isEmpty());
    {
        zov::engine::UnidadeTrabalho unidade(ws);
        EXPECT_EQ(GeraNumeroLancamento(Contador::Servico, QDate(2024, 5, 2)), QStringLiteral("05.02.001"));
        unidade.commit();
    }
    EXPECT_EQ(contador(Contador::Servico, QStringLiteral("05.02")), QStringList{QStringLiteral("05.02.001")});
}

struct CasoExercicio {
    const char* exercicio;
    const char* numeracao;
    const char* ano;
    bool confere;
    ModoNumeracao modo;
};

// Uses plain TEST because each case needs its own Usuario row, which the fixture would already
// have filled. The cases show that an empty year never matches, that the mode ignores case even in
// the accented letter, and that unknown or empty text gives Nenhuma.
TEST(ExercicioTest, AnoEModoDoCadastroDoUsuario) {
    const CasoExercicio casos[] = {
        {"2024", "AUTOMÁTICA", "2024", true, ModoNumeracao::Automatica},
        {"2024", "MANUAL", "2023", false, ModoNumeracao::Manual},
        {"2025", "", "2025", true, ModoNumeracao::Nenhuma},
        {"2025", "outro", "", false, ModoNumeracao::Nenhuma},
        {"2025", "automática", "2025", true, ModoNumeracao::Automatica},
    };
    for (const CasoExercicio& c : casos) {
        SCOPED_TRACE(c.numeracao);
        UnidadeDeTeste u;
        u.insere(0, QStringLiteral("Usuario"), {{QStringLiteral("Exercicio"), QString::fromUtf8(c.exercicio)},
                                                {QStringLiteral("Numeracao"), QString::fromUtf8(c.numeracao)}});
        ASSERT_TRUE(u.abre());
        EXPECT_EQ(Checa_Ano(QString::fromUtf8(c.ano)), c.confere);
        EXPECT_EQ(LeModoNumeracao(), c.modo);
    }
}

// Stations drawing numbers of one day at the same time: every number once, none skipped.
TEST_F(ContadorDiarioTest, EstacoesSimultaneasNuncaRepetemNumero) {
    // Together the stations draw 900 numbers, which stays below the daily limit of 999.
    constexpr int kEstacoes = 3, kPorEstacao = 300;
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < kEstacoes; ++i) {
        auto p = std::make_unique<QProcess>();
        // Station errors go to the test's own error stream, which keeps them out of the standard
        // output counted below.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZOV_TEST_BIN_DIR "/lancamentos_estacao"),
                 {u.pasta(), QStringLiteral("0"), QStringLiteral("20/07/2024"), QString::number(kPorEstacao)});
        ASSERT_TRUE(p->waitForStarted(zov::teste::kGuardaMs));
        // Data may arrive before a whole line does, so the wait repeats until readLine can return
        // the complete word.
        while (!p->canReadLine())
            ASSERT_TRUE(p->waitForReadyRead(zov::teste::kGuardaMs));
        ASSERT_EQ(p->readLine().trimmed(), "pronto");
        estacoes.push_back(std::move(p));
    }
    // The go-ahead is sent after every station has reported ready; otherwise an early one could
    // use up its draws while the last was still starting.
    for (auto& p : estacoes)
        p->write("vai\n");
    QSet<QString> numeros;
    int total = 0;
    for (auto& p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(zov::teste::kGuardaLongaMs));
        EXPECT_EQ(p->exitCode(), 0);
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            // Splitting on the newline leaves an empty piece after the last one, which would
            // inflate the total.
            if (l.trimmed().isEmpty()) continue;
            numeros.insert(QString::fromUtf8(l.trimmed()));
            ++total;
        }
    }
    EXPECT_EQ(total, kEstacoes * kPorEstacao);
    // A repeated number counts in total but not in the set, so both reaching 900 means no repeats;
    // the loop below then rules out gaps from 1 to 900.
    EXPECT_EQ(numeros.size(), kEstacoes * kPorEstacao);
    for (int s = 1; s <= kEstacoes * kPorEstacao; ++s)
        EXPECT_TRUE(numeros.contains(NumeroLancamento(QDate(2024, 7, 20), s))) << s;
    // The stored row must end at the highest sequence, 07.20.900, showing that no station
    // overwrote it with an older number.
    EXPECT_EQ(contador(Contador::Abastece, QStringLiteral("07.20")),
              QStringList{NumeroLancamento(QDate(2024, 7, 20), kEstacoes * kPorEstacao)});
}

} // namespace
