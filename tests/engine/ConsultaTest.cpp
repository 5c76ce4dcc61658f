// A query that goes wrong or runs too long, through the engine: the function's own error number
// reaches the caller, and a long query stops when asked and leaves the database usable.
#include "BancoDeTeste.h"

#include "engine/LeituraEmEtapas.h"
#include "engine/LeituraSeparada.h"
#include "engine/Recordset.h"

#include <QDir>
#include <QLocale>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace zov::engine::teste {
namespace {

TEST(Consulta, ErroDeFuncaoChegaComONumeroDoMotor) {
    BancoDeTeste banco;
    banco.inserePessoa(QStringLiteral("Silva"), QStringLiteral("Ana"));
    const struct {
        const char* sql;
        int numero;
        const char* descricao;
    } casos[] = {
        {"SELECT Space(3e9) FROM Pessoa", 6, "Estouro."},
        {"SELECT Round(Salario, 1e9) FROM Pessoa", 5, "Chamada de procedimento ou argumento inválido."},
        {"SELECT Nome FROM Pessoa WHERE CInt(Null) = 1", 94, "Uso inválido de Nulo."},
        {"SELECT Nome FROM Pessoa WHERE Nome + 1 = 2", 13, "Tipos incompatíveis."},
    };
    for (const auto& c : casos) {
        try {
            banco.db->OpenRecordset(QString::fromUtf8(c.sql));
            ADD_FAILURE() << c.sql << " opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.numero(), c.numero) << c.sql;
            EXPECT_EQ(e.descricao(), QString::fromUtf8(c.descricao)) << c.sql;
        }
    }
    EXPECT_EQ(erroDe([&] { banco.db->Execute(QStringLiteral("UPDATE Pessoa SET Nome = Left(Nome, 1e12)")); }),
              6);
    const QString fundo = QStringLiteral("SELECT Nome FROM Pessoa WHERE ") +
                          QStringLiteral("(").repeated(5000) + QStringLiteral("1 = 1") +
                          QStringLiteral(")").repeated(5000);
    EXPECT_EQ(erroDe([&] { banco.db->OpenRecordset(fundo); }), Erro::SintaxeConsulta);
}

// Another thread (a progress window's) asks the running query to stop: it ends with 3059, and the
// database answers the next query.
TEST(Consulta, ConsultaLongaPodeSerInterrompida) {
    BancoDeTeste banco;
    banco.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome) VALUES ('a', '0')"));
    for (int i = 0; i < 8; ++i) // 256 rows
        banco.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome) SELECT Sobrenome & '%1', Nome "
                                         "FROM Pessoa")
                              .arg(i));
    std::atomic<bool> terminou = false;
    std::thread cancela([&] {
        // The interruption only reaches a statement that is running: ask until the query ends.
        while (!terminou) {
            banco.db->Interrompe();
            QThread::yieldCurrentThread();
        }
    });
    // 256^4 rows to count: hours without the interruption.
    const int erro = erroDe([&] {
        banco.db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Pessoa AS a, Pessoa AS b, Pessoa AS c, "
                                               "Pessoa AS d WHERE a.Nome & b.Nome & c.Nome & d.Nome <> 'x'"));
    });
    terminou = true;
    cancela.join();
    EXPECT_EQ(erro, Erro::OperacaoCancelada);
    auto rs = banco.db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Pessoa"));
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 256);
}

// 256 people: "a" followed by the bits of 0..255 in Sobrenome.
void Povoa256(BancoDeTeste& banco) {
    banco.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome) VALUES ('a', '0')"));
    for (int i = 0; i < 8; ++i)
        banco.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome) SELECT Sobrenome & '%1', Nome "
                                         "FROM Pessoa")
                              .arg(i));
}

// A record set a separate reading gave is the one OpenRecordset gives for sql: the same rows in
// the same order, and written through to the caller's database (its first row's Nome becomes "Z").
void ConfereComoOpenRecordset(BancoDeTeste& banco, Recordset& lida, const QString& sql) {
    auto direta = banco.db->OpenRecordset(sql, dbOpenDynaset);
    EXPECT_EQ(lida.Rowids(), direta->Rowids());
    for (; !direta->Eof(); direta->MoveNext(), lida.MoveNext())
        ASSERT_EQ(lida.Fields(QStringLiteral("Sobrenome")).Value(), direta->Fields(QStringLiteral("Sobrenome")).Value());
    lida.MoveFirst();
    lida.Edit();
    lida.Fields(QStringLiteral("Nome")).setValue(QStringLiteral("Z"));
    lida.Update();
    EXPECT_EQ(sqlite3(banco.arquivo, QStringLiteral("SELECT count(*) FROM Pessoa WHERE Nome = 'Z' COLLATE BINARY")),
              QStringLiteral("1"));
}

// A query read on a thread and a connection of its own: the same record set OpenRecordset makes,
// while the caller's database goes on answering; stopped from the caller, it says how many rows it
// had read and leaves the database usable.
TEST(Consulta, LeituraSeparadaDaOMesmoConjuntoEParaQuandoPedido) {
    BancoDeTeste banco;
    Povoa256(banco);
    const QString ordenada = QStringLiteral("SELECT Sobrenome, Nome FROM Pessoa ORDER BY Sobrenome DESC");
    std::atomic<int> avisos = 0;
    LeituraSeparada leitura(*banco.db, ordenada, dbOpenDynaset, [&] { ++avisos; });
    ASSERT_TRUE(leitura.Espera(zov::teste::kGuardaMs));
    auto separada = leitura.Resultado();
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(separada->RecordCount(), 256);
    EXPECT_TRUE(separada->Updatable());
    ConfereComoOpenRecordset(banco, *separada, ordenada);

    // 256^4 rows: it is stopped once it has read some, and the caller's database answered meanwhile.
    LeituraSeparada longa(*banco.db,
                          QStringLiteral("SELECT a.Nome FROM Pessoa AS a, Pessoa AS b, Pessoa AS c, Pessoa AS d"),
                          dbOpenSnapshot);
    EXPECT_EQ(banco.db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Pessoa"))->Fields(0).Value().toInt(), 256);
    while (longa.LinhasLidas() < 1000 && !longa.Terminada())
        QThread::yieldCurrentThread();
    longa.Interrompe();
    ASSERT_TRUE(longa.Espera(zov::teste::kGuardaMs));
    try {
        longa.Resultado();
        ADD_FAILURE() << "não parou";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero(), Erro::OperacaoCancelada);
        // With the thousands point, as every count the user reads.
        const QString lidas = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(longa.LinhasLidas());
        EXPECT_TRUE(lidas.contains(u'.')) << lidas.toStdString();
        EXPECT_GE(longa.LinhasLidas(), 1000);
        EXPECT_EQ(e.descricao().toStdString(),
                  QStringLiteral("Consulta interrompida a pedido do usuário, com %1 linha(s) do resultado lida(s).")
                      .arg(lidas)
                      .toStdString());
    }
    EXPECT_EQ(sqlite3(banco.arquivo, QStringLiteral("SELECT count(*) FROM Pessoa")), QStringLiteral("256"));

    // A database closed while its rows were read has no record set to give.
    LeituraSeparada fechada(*banco.db, ordenada, dbOpenSnapshot);
    ASSERT_TRUE(fechada.Espera(zov::teste::kGuardaMs));
    banco.db->Close();
    EXPECT_EQ(erroDe([&] { fechada.Resultado(); }), Erro::Generico);
}

// A query with more rows than a reading may keep (a join without a condition: the limits here are
// small, so that 65,536 rows pass them) stops at the first rows the limits allow, and says how many
// it shows; the rows kept are the query's first.
TEST(Consulta, LeituraSeparadaGuardaNoMaximoOLimiteEDiz) {
    BancoDeTeste banco;
    Povoa256(banco);
    const QString juncao = QStringLiteral("SELECT a.Sobrenome, b.Nome FROM Pessoa AS a, Pessoa AS b");
    struct Caso {
        const char* nome;
        LimitesLeitura limites;
        int minimo, maximo; // rows kept
    };
    LimitesLeitura porLinhas;
    porLinhas.linhas = 1000;
    LimitesLeitura porBytes;
    porBytes.bytes = 256 * 1024;
    for (const Caso& caso : {Caso{"linhas", porLinhas, 1000, 1000}, Caso{"bytes", porBytes, 1000, 40000}}) {
        SCOPED_TRACE(caso.nome);
        LeituraSeparada leitura(*banco.db, juncao, dbOpenSnapshot, {}, caso.limites);
        ASSERT_TRUE(leitura.Espera(zov::teste::kGuardaMs));
        auto rs = leitura.Resultado();
        const int linhas = rs->RecordCount();
        EXPECT_GE(linhas, caso.minimo);
        EXPECT_LE(linhas, caso.maximo);
        EXPECT_TRUE(leitura.Cortada());
        EXPECT_EQ(leitura.LinhasLidas(), linhas);
        EXPECT_TRUE(leitura.AvisoDoCorte().startsWith(
            QStringLiteral("São mostradas só as primeiras %1 linhas do resultado")
                .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(linhas))))
            << leitura.AvisoDoCorte().toStdString();
        auto primeiras = banco.db->OpenRecordset(juncao, dbOpenSnapshot);
        for (int i = 0; i < 3; ++i, rs->MoveNext(), primeiras->MoveNext())
            EXPECT_EQ(rs->Fields(0).Value(), primeiras->Fields(0).Value());
    }
    // Within the limits nothing is cut and nothing is said.
    LeituraSeparada inteira(*banco.db, QStringLiteral("SELECT Sobrenome FROM Pessoa"), dbOpenSnapshot, {}, porLinhas);
    ASSERT_TRUE(inteira.Espera(zov::teste::kGuardaMs));
    EXPECT_EQ(inteira.Resultado()->RecordCount(), 256);
    EXPECT_FALSE(inteira.Cortada());
    EXPECT_TRUE(inteira.AvisoDoCorte().isEmpty());
}

// A query past its time on the shared file goes on over a private copy of the state it was
// reading: the record set is the one OpenRecordset gives (rows, rowids, values, written through to
// the shared file), and the copy goes when the reading ends.
TEST(Consulta, LeituraSeparadaNaCopiaDaOMesmoConjunto) {
    BancoDeTeste banco;
    Povoa256(banco);
    const QString ordenada = QStringLiteral("SELECT Sobrenome, Nome FROM Pessoa WHERE Sobrenome Like 'a1*' "
                                            "ORDER BY Nome, Sobrenome DESC");
    LimitesLeitura semPrazo;
    semPrazo.prazoNoArquivo = std::chrono::milliseconds(0);
    // The temporary folder of this test alone, to see that the copy goes.
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    const QString temporaria = banco.pasta.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporaria));
    qputenv("TMPDIR", temporaria.toLocal8Bit());
    LeituraSeparada leitura(*banco.db, ordenada, dbOpenDynaset, {}, semPrazo);
    ASSERT_TRUE(leitura.Espera(zov::teste::kGuardaMs));
    EXPECT_TRUE(leitura.NaCopia());
    auto copiada = leitura.Resultado();
    EXPECT_EQ(QDir(temporaria).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    if (tmpAntes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAntes);
    EXPECT_GT(copiada->RecordCount(), 0);
    ConfereComoOpenRecordset(banco, *copiada, ordenada);
}

// Statements read in stages on a thread of their own: a stage's rows are those the caller's
// database reads (values bound, one bound from the stage's first row); a statement that fails on
// the reading thread reaches the caller as the engine's error when it waits for its stage, and the
// file is free once the reading has ended.
TEST(Consulta, LeituraEmEtapasDaOsConjuntosEOErroDaLeitura) {
    BancoDeTeste banco;
    Povoa256(banco);
    const QString primeiro = QStringLiteral("SELECT Sobrenome, Nome FROM Pessoa WHERE Sobrenome > ? ORDER BY Sobrenome");
    const QString mesmo = QStringLiteral("SELECT Count(*) FROM Pessoa WHERE Sobrenome = ?");
    LeituraEmEtapas leitura(*banco.db,
                            {{{primeiro, {QStringLiteral("a0")}, {}}, {mesmo, {}, QStringLiteral("Sobrenome")}},
                             {{QStringLiteral("SELECT Nome FROM Pessoa WHERE CInt(Null) = 1"), {}, {}}}});
    leitura.Espera(0);
    auto lidos = leitura.Resultado(0, 0);
    auto direto = banco.db->OpenRecordset(primeiro, {QStringLiteral("a0")}, dbOpenSnapshot);
    ASSERT_EQ(lidos->RecordCount(), direto->RecordCount());
    ASSERT_GT(lidos->RecordCount(), 0);
    for (; !direto->Eof(); direto->MoveNext(), lidos->MoveNext())
        ASSERT_EQ(lidos->Fields(0).Value(), direto->Fields(0).Value());
    direto->MoveFirst();
    const int esperado = banco.db->OpenRecordset(mesmo, {direto->Fields(0).Value()}, dbOpenSnapshot)->Fields(0).Value().toInt();
    EXPECT_EQ(leitura.Resultado(0, 1)->Fields(0).Value().toInt(), esperado);
    try {
        leitura.Espera(1);
        ADD_FAILURE() << "a leitura com erro terminou sem ele";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero(), 94);
        EXPECT_EQ(e.descricao(), QStringLiteral("Uso inválido de Nulo."));
    }
    // Another program (busy timeout 0) writes at once: no lock is left.
    EXPECT_EQ(sqlite3(banco.arquivo, QStringLiteral("CREATE TABLE Livre (x); INSERT INTO Livre VALUES (1); SELECT changes()")),
              QStringLiteral("1"));
}

// Every stage of a staged reading is of one state of the file: another program (the sqlite3 tool,
// busy timeout 0) that changes rows while the reading stands between two stages is refused, and
// the later stage counts what the first counted. Once the reading has ended the change goes through.
TEST(Consulta, LeituraEmEtapasLeTodasAsEtapasNumaTransacao) {
    BancoDeTeste banco;
    Povoa256(banco);
    // The tool has not the layer's collation: it changes a column no index of it holds.
    const QString conta = QStringLiteral("SELECT Count(*) FROM Pessoa WHERE Salario = 0");
    const QString muda = QStringLiteral("UPDATE Pessoa SET Salario = 1 WHERE Codigo <= 10; SELECT changes()");
    QString entreEtapas;
    LeituraEmEtapas leitura(*banco.db, {{{conta, {}, {}}}, {{conta, {}, {}}}}, [&](int etapa) {
        if (etapa == 0) entreEtapas = sqlite3(banco.arquivo, muda);
    });
    leitura.Espera(1);
    EXPECT_EQ(entreEtapas, QString()) << "another program changed rows between two stages of one reading";
    EXPECT_EQ(leitura.Resultado(0, 0)->Fields(0).Value().toInt(), 256);
    EXPECT_EQ(leitura.Resultado(1, 0)->Fields(0).Value().toInt(), 256);
    EXPECT_EQ(sqlite3(banco.arquivo, muda), QStringLiteral("10"));
}

// A statement read once per row of an earlier one of its stage whose condition is not zero, that
// row's fields bound; without fields bound, once when any row qualifies, and never when none does.
TEST(Consulta, LeituraEmEtapasLeUmaInstrucaoPorLinhaDeOutra) {
    BancoDeTeste banco;
    Povoa256(banco);
    const QString grupos = QStringLiteral("SELECT Sobrenome, Count(*) AS Quantos, IIf(Sobrenome < 'a02', 1, 0) AS Pede "
                                          "FROM Pessoa GROUP BY Sobrenome ORDER BY Sobrenome");
    LeituraEmEtapas::Instrucao porLinha{QStringLiteral("SELECT Sobrenome, Codigo FROM Pessoa WHERE Sobrenome = ? ORDER BY Codigo"),
                                        {}, {}};
    porLinha.porLinhaDe = 0;
    porLinha.campoCondicao = QStringLiteral("Pede");
    porLinha.camposLigados = {QStringLiteral("Sobrenome")};
    LeituraEmEtapas::Instrucao umaVez{QStringLiteral("SELECT Count(*) FROM Pessoa WHERE Codigo > ?"), {100}, {}};
    umaVez.porLinhaDe = 0;
    umaVez.campoCondicao = QStringLiteral("Pede");
    LeituraEmEtapas::Instrucao nunca = umaVez;
    nunca.campoCondicao = QStringLiteral("Nivel_inexistente");
    LeituraEmEtapas leitura(*banco.db, {{{grupos, {}, {}}, porLinha, umaVez}});
    EXPECT_EQ(erroDe([&] { LeituraEmEtapas(*banco.db, {{{grupos, {}, {}}, nunca}}); }), Erro::CampoNaoEncontrado);
    leitura.Espera(0);
    auto esperado = banco.db->OpenRecordset(
        QStringLiteral("SELECT Sobrenome, Codigo FROM Pessoa WHERE Sobrenome < 'a02' ORDER BY Sobrenome, Codigo"), dbOpenSnapshot);
    auto lidos = leitura.Resultado(0, 1);
    ASSERT_GT(esperado->RecordCount(), 1);
    ASSERT_EQ(lidos->RecordCount(), esperado->RecordCount());
    for (; !esperado->Eof(); esperado->MoveNext(), lidos->MoveNext())
        EXPECT_EQ(lidos->Fields(1).Value(), esperado->Fields(1).Value());
    auto contado = leitura.Resultado(0, 2);
    ASSERT_EQ(contado->RecordCount(), 1) << "read once, not once per row";
    EXPECT_EQ(contado->Fields(0).Value().toInt(), 156);

    LeituraEmEtapas nenhuma(*banco.db, {{{QStringLiteral("SELECT 0 AS Pede FROM Pessoa"), {}, {}}, [&] {
                                             LeituraEmEtapas::Instrucao i = umaVez;
                                             i.campoCondicao = QStringLiteral("Pede");
                                             return i;
                                         }()}});
    nenhuma.Espera(0);
    EXPECT_EQ(nenhuma.Resultado(0, 1)->RecordCount(), 0);
}

} // namespace
} // namespace zov::engine::teste
