// A query that goes wrong or runs too long, through the engine: the function's own error number
// reaches the caller, and a long query stops when asked and leaves the database usable.
#include "BancoDeTeste.h"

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

} // namespace
} // namespace zov::engine::teste
