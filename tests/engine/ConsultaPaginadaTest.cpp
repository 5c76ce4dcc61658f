// A SELECT read by pages shows what a dynaset over it shows: the same rows, in the same order, with
// the same values and bookmarks; a row another station changes or deletes afterwards shows as the
// file holds it then, and the rows keep their places.
#include "BancoDeTeste.h"

#include "engine/ConsultaPaginada.h"
#include "engine/LeituraEmBlocos.h"
#include "engine/Workspace.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zov::engine::teste {
namespace {

// Surnames the collation orders with accents right after their base letter and case ignored.
const char* const kSobrenomes[] = {"Ávila", "avila", "Alves", "ALVES", "Álvares", "Éder", "eder", "Zé", "zeca", "Ção"};

// Rows of every kind: accents and case in the order column, some Null birth dates and ages.
void PreencheTabela(BancoDeTeste& banco, int linhas) {
    for (int i = 0; i < linhas; ++i) {
        const QVariant nascimento = i % 4 == 0 ? QVariant() : QVariant(QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28));
        const QVariant idade = i % 5 == 0 ? QVariant() : QVariant(18 + (i * 7) % 60);
        banco.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome, Idade, Salario, Nascimento, Ativo) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {QString::fromUtf8(kSobrenomes[i % std::size(kSobrenomes)]), QStringLiteral("N%1").arg(i),
                           idade, QStringLiteral("%1.25").arg(1000 + i * 13), nascimento, i % 3 == 0});
    }
}

// Every row of the dynaset, its bookmark and values, against the pages (small, so that rows cross
// page boundaries).
void ComparaComDynaset(Database& db, const QString& sql, const Parametros& valores) {
    auto rs = db.OpenRecordset(sql, valores, dbOpenDynaset);
    ConsultaPaginada paginada(db, sql, valores);
    ASSERT_TRUE(paginada.Paginavel()) << sql.toStdString();
    // The dynaset's own rowids are the statement's rows, so a grid may take them as read.
    std::vector<qint64> lidos;
    for (int i = 0; i < paginada.Linhas(); ++i) lidos.push_back(paginada.Rowid(i));
    EXPECT_EQ(rs->Rowids(), std::optional(lidos)) << sql.toStdString();
    ASSERT_EQ(paginada.Fields().Count(), rs->Fields().Count()) << sql.toStdString();
    for (int k = 0; k < rs->Fields().Count(); ++k) {
        EXPECT_EQ(paginada.Fields()[k].Name, rs->Fields(k).Name) << sql.toStdString();
        // A computed column is typed value by value (the dynaset, by its first value read).
        if (rs->Fields(k).SourceTable.isEmpty()) EXPECT_EQ(paginada.Fields()[k].Type, 0) << sql.toStdString();
        else EXPECT_EQ(paginada.Fields()[k].Type, rs->Fields(k).Type) << sql.toStdString();
    }
    constexpr int kPagina = 7;
    int linha = 0;
    std::vector<std::vector<QVariant>> pagina;
    for (; !rs->Eof(); rs->MoveNext(), ++linha) {
        ASSERT_LT(linha, paginada.Linhas()) << sql.toStdString();
        if (linha % kPagina == 0) pagina = paginada.LePagina(db, linha, kPagina);
        EXPECT_EQ(ConsultaPaginada::Marca(paginada.Rowid(linha)), rs->Bookmark()) << sql.toStdString() << " linha " << linha;
        EXPECT_EQ(paginada.LinhaDoRowid(paginada.Rowid(linha)), linha);
        const std::vector<QVariant>& valoresDaLinha = pagina[size_t(linha % kPagina)];
        ASSERT_EQ(int(valoresDaLinha.size()), rs->Fields().Count());
        for (int k = 0; k < rs->Fields().Count(); ++k)
            EXPECT_EQ(valoresDaLinha[size_t(k)], rs->Fields(k).Value())
                << sql.toStdString() << " linha " << linha << " campo " << rs->Fields(k).Name.toStdString();
    }
    EXPECT_EQ(paginada.Linhas(), linha) << sql.toStdString();
}

TEST(ConsultaPaginada, MesmasLinhasOrdemEValoresQueODynaset) {
    BancoDeTeste banco;
    PreencheTabela(banco, 60);
    const struct {
        const char* sql;
        Parametros valores;
    } casos[] = {
        // Text order with accents and case, the ties broken by the key.
        {"SELECT * FROM Pessoa WHERE Ativo = False ORDER BY Sobrenome, Codigo", {}},
        {"SELECT Nome, Sobrenome FROM Pessoa ORDER BY Sobrenome DESC, Nome", {}},
        // An order column with Null values.
        {"SELECT Codigo, Nascimento, Idade FROM Pessoa ORDER BY Nascimento, Codigo", {}},
        {"SELECT * FROM Pessoa ORDER BY Idade DESC, Codigo DESC", {}},
        // An alias, a computed column, a pattern and a bound value.
        {"SELECT p.Codigo, p.Sobrenome & ', ' & p.Nome AS Completo, p.Salario * 2 AS Dobro FROM Pessoa AS p "
         "WHERE p.Sobrenome LIKE 'A*' AND p.Idade >= ? ORDER BY p.Salario DESC",
         {30}},
        // No order at all: the table's own.
        {"SELECT Sobrenome, Salario FROM Pessoa WHERE Salario > 1300", {}},
        // Nothing meets the conditions.
        {"SELECT * FROM Pessoa WHERE Idade > 1000 ORDER BY Sobrenome", {}},
    };
    for (const auto& c : casos)
        ComparaComDynaset(*banco.db, QString::fromUtf8(c.sql), c.valores);
}

// Rowids taken from a dynaset: a row deleted through it is left out, and the pages read them.
TEST(ConsultaPaginada, LinhasLidasPorUmDynaset) {
    BancoDeTeste banco;
    PreencheTabela(banco, 20);
    const QString sql = QStringLiteral("SELECT * FROM Pessoa WHERE Idade >= 30 ORDER BY Sobrenome, Codigo");
    auto rs = banco.db->OpenRecordset(sql, dbOpenDynaset);
    rs->MoveNext();
    const QVariant excluido = rs->Fields(QStringLiteral("Codigo")).Value();
    rs->Delete();
    const std::optional<std::vector<qint64>> rowids = rs->Rowids();
    ASSERT_TRUE(rowids.has_value());
    ConsultaPaginada paginada(*banco.db, sql, {}, rowids);
    ConsultaPaginada lida(*banco.db, sql);
    ASSERT_EQ(paginada.Linhas(), lida.Linhas());
    EXPECT_EQ(paginada.LePagina(*banco.db, 0, paginada.Linhas()), lida.LePagina(*banco.db, 0, lida.Linhas()));
    for (const auto& linha : paginada.LePagina(*banco.db, 0, paginada.Linhas()))
        EXPECT_NE(linha.at(0), excluido);
    // A table-type record set and a grouping name no rows of a table.
    EXPECT_FALSE(banco.db->OpenRecordset(QStringLiteral("Pessoa"), dbOpenTable)->Rowids().has_value());
    EXPECT_FALSE(banco.db->OpenRecordset(QStringLiteral("SELECT Sobrenome, COUNT(*) AS N FROM Pessoa GROUP BY Sobrenome"),
                                         dbOpenSnapshot)->Rowids().has_value());
}

TEST(ConsultaPaginada, ConsultaQueNaoELinhaDeUmaTabelaNaoEPaginada) {
    BancoDeTeste banco;
    PreencheTabela(banco, 10);
    const char* const casos[] = {
        "SELECT Sobrenome, Count(*) AS N FROM Pessoa GROUP BY Sobrenome",
        "SELECT DISTINCT Sobrenome FROM Pessoa",
        "SELECT a.Nome, b.Nome FROM Pessoa AS a INNER JOIN Pessoa AS b ON a.Sobrenome = b.Sobrenome",
        "SELECT * FROM (SELECT Nome FROM Pessoa) AS Lista",
        "SELECT Nome FROM Pessoa UNION SELECT Sobrenome FROM Pessoa",
        // Only the first rows (TOP): which rows those are follows the way SQLite reads the table,
        // which differs between reading the rows' identities and reading a page by them (a grid
        // showed ten empty rows). Such a statement is read whole.
        "SELECT TOP 5 Codigo, Idade FROM Pessoa WHERE Sobrenome <> 'X'",
        "SELECT TOP 50 PERCENT * FROM Pessoa ORDER BY Sobrenome",
    };
    for (const char* sql : casos) {
        ConsultaPaginada paginada(*banco.db, QString::fromUtf8(sql));
        EXPECT_FALSE(paginada.Paginavel()) << sql;
        EXPECT_EQ(paginada.Linhas(), 0) << sql;
    }
    EXPECT_EQ(erroDe([&] { ConsultaPaginada(*banco.db, QStringLiteral("SELECT * FROM Pessoa WHERE Idade = ?")); }),
              3061);
    EXPECT_EQ(erroDe([&] { ConsultaPaginada(*banco.db, QStringLiteral("SELECT * FROM Ninguem")); }), 3078);
}

// Another connection to the file (as another station) changes a row and deletes another after the
// rows were read: a page read then shows the change, the deleted row empty, and every row keeps
// its place and bookmark.
TEST(ConsultaPaginada, VeAlteracaoEExclusaoDeOutraConexao) {
    BancoDeTeste banco;
    PreencheTabela(banco, 40);
    const QString sql = QStringLiteral("SELECT Codigo, Nome, Idade FROM Pessoa ORDER BY Nome");
    ConsultaPaginada paginada(*banco.db, sql);
    ASSERT_EQ(paginada.Linhas(), 40);
    const qint64 alterada = paginada.Rowid(3);
    const qint64 excluida = paginada.Rowid(4);
    auto outra = banco.engine.Workspaces(0).OpenDatabase(banco.arquivo, false, false);
    outra->Execute(QStringLiteral("UPDATE Pessoa SET Nome = 'Mudado', Idade = 99 WHERE Codigo = ?"), {alterada});
    outra->Execute(QStringLiteral("DELETE FROM Pessoa WHERE Codigo = ?"), {excluida});
    const auto pagina = paginada.LePagina(*banco.db, 0, 10);
    ASSERT_EQ(pagina.size(), 10u);
    EXPECT_EQ(pagina[3].at(1), QVariant(QStringLiteral("Mudado")));
    EXPECT_EQ(pagina[3].at(2).toInt(), 99);
    EXPECT_TRUE(pagina[4].empty());
    EXPECT_EQ(pagina[5].at(0).toLongLong(), paginada.Rowid(5));
    EXPECT_EQ(paginada.Linhas(), 40);
    EXPECT_EQ(paginada.LinhaDoRowid(excluida), 4);
    EXPECT_EQ(paginada.LinhaDoRowid(paginada.Rowid(39)), 39);
    EXPECT_EQ(paginada.LinhaDoRowid(123456), -1);
    // Pages past the end or partly past it are clipped.
    EXPECT_EQ(paginada.LePagina(*banco.db, 35, 10).size(), 5u);
    EXPECT_TRUE(paginada.LePagina(*banco.db, 40, 10).empty());
    // Another database on the same file reads the same rows; a closed one refuses.
    EXPECT_EQ(paginada.LePagina(*outra, 0, 10)[3].at(1), QVariant(QStringLiteral("Mudado")));
    banco.db->Close();
    EXPECT_EQ(erroDe([&] { paginada.LePagina(*banco.db, 0, 10); }), Erro::BancoFechado);
}

// Opened with its first rows only, a statement counts all its rows and reads the other rowids when
// a row past the first ones is asked for: as read whole, when the file did not change meanwhile.
TEST(ConsultaPaginada, PrimeirasLinhasEDepoisAsRestantesComoLidaInteira) {
    BancoDeTeste banco;
    PreencheTabela(banco, 60);
    const char* const casos[] = {
        "SELECT * FROM Pessoa ORDER BY Sobrenome, Codigo",
        "SELECT Codigo, Nome FROM Pessoa WHERE Idade >= 30 ORDER BY Idade DESC, Codigo",
        "SELECT * FROM Pessoa",
    };
    for (const char* texto : casos) {
        const QString sql = QString::fromUtf8(texto);
        ConsultaPaginada inteira(*banco.db, sql);
        ConsultaPaginada primeiras(*banco.db, sql, {}, std::nullopt, 7);
        ASSERT_GT(inteira.Linhas(), 7) << texto;
        EXPECT_EQ(primeiras.Linhas(), inteira.Linhas()) << texto;
        EXPECT_EQ(primeiras.LinhasLidas(), 7) << texto;
        EXPECT_EQ(primeiras.LePagina(*banco.db, 0, 7), inteira.LePagina(*banco.db, 0, 7)) << texto;
        EXPECT_EQ(primeiras.LinhasLidas(), 7) << texto; // the first page needs no more
        EXPECT_EQ(primeiras.LinhaDoRowid(inteira.Rowid(20)), -1) << texto;
        EXPECT_EQ(primeiras.LePagina(*banco.db, 0, 100), inteira.LePagina(*banco.db, 0, 100)) << texto;
        EXPECT_EQ(primeiras.LinhasLidas(), inteira.Linhas()) << texto;
        for (int i = 0; i < inteira.Linhas(); ++i)
            ASSERT_EQ(primeiras.Rowid(i), inteira.Rowid(i)) << texto << " linha " << i;
    }
    // Fewer rows than asked for: all of them are read at once.
    ConsultaPaginada poucas(*banco.db, QStringLiteral("SELECT * FROM Pessoa WHERE Idade = 25"), {}, std::nullopt, 7);
    EXPECT_EQ(poucas.LinhasLidas(), poucas.Linhas());
}

// Another station adds a row among the first ones and deletes rows, the last first row among them,
// between the opening and the read of the rest: the rest follows the first rows without a row
// twice or one skipped, the count stays the opening's, and a row missing shows empty at the end.
TEST(ConsultaPaginada, RestantesLidasDepoisDeOutraEstacaoMudarOArquivo) {
    BancoDeTeste banco;
    PreencheTabela(banco, 40);
    const QString sql = QStringLiteral("SELECT Codigo, Nome FROM Pessoa ORDER BY Nome");
    ConsultaPaginada antes(*banco.db, sql);
    ConsultaPaginada paginada(*banco.db, sql, {}, std::nullopt, 10);
    ASSERT_EQ(paginada.Linhas(), 40);
    auto outra = banco.engine.Workspaces(0).OpenDatabase(banco.arquivo, false, false);
    // "N0" sorts first: a position-wise rest would show the tenth row again.
    outra->Execute(QStringLiteral("UPDATE Pessoa SET Nome = 'N0' WHERE Codigo = ?"), {antes.Rowid(30)});
    outra->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome) VALUES ('Novo', 'N00')"));
    outra->Execute(QStringLiteral("DELETE FROM Pessoa WHERE Codigo = ?"), {antes.Rowid(9)});
    outra->Execute(QStringLiteral("DELETE FROM Pessoa WHERE Codigo = ?"), {antes.Rowid(20)});
    const auto linhas = paginada.LePagina(*banco.db, 0, 40);
    ASSERT_EQ(linhas.size(), 40u);
    EXPECT_EQ(paginada.Linhas(), 40);
    std::vector<qint64> esperadas;
    for (int i = 0; i < 40; ++i)
        if (i != 20 && i != 30) esperadas.push_back(antes.Rowid(i));
    esperadas.push_back(0);
    esperadas.push_back(0);
    std::vector<qint64> lidas;
    for (int i = 0; i < 40; ++i) lidas.push_back(paginada.Rowid(i));
    EXPECT_EQ(lidas, esperadas);
    EXPECT_TRUE(linhas[9].empty());   // deleted: keeps its place
    EXPECT_EQ(linhas[10].at(0).toLongLong(), antes.Rowid(10));
    EXPECT_TRUE(linhas[39].empty());
    EXPECT_EQ(paginada.LinhaDoRowid(0), -1);
}

// Read from the first row to the last a block at a time, a statement gives what a snapshot of it
// gives, in its order, whatever the block's size; one whose rows are no one table's is read whole.
TEST(LeituraEmBlocos, MesmasLinhasQueOSnapshotEmQualquerTamanhoDeBloco) {
    BancoDeTeste banco;
    PreencheTabela(banco, 30);
    const char* const sqls[] = {
        "SELECT * FROM Pessoa ORDER BY Sobrenome, Codigo",
        "SELECT Codigo, Nascimento FROM Pessoa WHERE Idade >= 30 ORDER BY Nascimento DESC, Codigo",
        "SELECT Sobrenome, Count(*) AS N FROM Pessoa GROUP BY Sobrenome",
        "SELECT * FROM Pessoa WHERE Idade > 1000",
    };
    for (const char* texto : sqls) {
        const QString sql = QString::fromUtf8(texto);
        for (const int bloco : {1, 7, 30, 100}) {
            LeituraEmBlocos leitura(*banco.db, sql, {}, bloco);
            auto rs = banco.db->OpenRecordset(sql, dbOpenSnapshot);
            for (int k = 0; k < rs->Fields().Count(); ++k)
                EXPECT_EQ(leitura.Coluna(rs->Fields(k).Name.toLower()), k) << texto;
            EXPECT_EQ(leitura.Coluna(QStringLiteral("Ninguem")), -1);
            int i = 0;
            for (; !rs->Eof(); rs->MoveNext(), ++i) {
                ASSERT_LT(i, leitura.Linhas()) << texto;
                const std::vector<QVariant>& linha = leitura.Linha(i);
                ASSERT_EQ(int(linha.size()), rs->Fields().Count()) << texto;
                for (int k = 0; k < rs->Fields().Count(); ++k)
                    EXPECT_EQ(linha[size_t(k)], rs->Fields(k).Value()) << texto << " bloco " << bloco << " linha " << i;
            }
            EXPECT_EQ(leitura.Linhas(), i) << texto;
            // A row read again after a later block: the same values.
            if (i > 0) {
                EXPECT_EQ(leitura.Linha(0), LeituraEmBlocos(*banco.db, sql, {}, bloco).Linha(0)) << texto;
            }
            EXPECT_EQ(erroDe([&] { leitura.Linha(i); }), 3021) << texto;
        }
    }
}

// A row is read when its block is reached: a block read after another station changed a row shows
// the change, and a row deleted meanwhile comes back empty in its place.
TEST(LeituraEmBlocos, BlocoLidoAoSerAlcancadoVeOArquivoDeEntao) {
    BancoDeTeste banco;
    PreencheTabela(banco, 20);
    const QString sql = QStringLiteral("SELECT Codigo, Nome FROM Pessoa ORDER BY Codigo");
    LeituraEmBlocos leitura(*banco.db, sql, {}, 5);
    const QVariant primeiro = leitura.Linha(0).at(0);
    const QVariant decimo = LeituraEmBlocos(*banco.db, sql, {}, 20).Linha(10).at(0);
    const QVariant decimoPrimeiro = LeituraEmBlocos(*banco.db, sql, {}, 20).Linha(11).at(0);
    auto outra = banco.engine.Workspaces(0).OpenDatabase(banco.arquivo, false, false);
    outra->Execute(QStringLiteral("UPDATE Pessoa SET Nome = 'MUDADO' WHERE Codigo = ?"), {decimo});
    outra->Execute(QStringLiteral("DELETE FROM Pessoa WHERE Codigo = ?"), {decimoPrimeiro});
    EXPECT_EQ(leitura.Linhas(), 20);
    EXPECT_EQ(leitura.Linha(10).at(1), QVariant(QStringLiteral("MUDADO")));
    EXPECT_TRUE(leitura.Linha(11).empty());
    EXPECT_EQ(leitura.Linha(12).at(0), LeituraEmBlocos(*banco.db, sql, {}, 20).Linha(11).at(0));
    EXPECT_EQ(leitura.Linha(0).at(0), primeiro);
}

} // namespace
} // namespace zov::engine::teste
