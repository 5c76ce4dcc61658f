#include "core/schema/CriaBanco.h"

#include "apoio/Espera.h"
#include "core/base/Bancos.h"
#include "core/base/Recursos.h"
#include "core/schema/LeitorDef.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Tipos.h"
#include "engine/disco/Costuras.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <vector>

// Readable failure messages for QString comparisons.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace zov::core {
namespace {

using engine::DbError;

// The definitions of a parsed schema and of a database, in one comparable form: tables in order
// with their fields and indexes, then relations, then stored queries.
QString Campo(const QString& nome, int tipo, int tamanho, long atributos, const QString& padrao,
              bool obrigatorio, bool vazio) {
    return QStringLiteral("  F %1 %2 %3 %4 [%5] %6 %7")
        .arg(nome)
        .arg(tipo)
        .arg(tamanho)
        .arg(atributos)
        .arg(padrao)
        .arg(obrigatorio)
        .arg(vazio);
}

QString Indice(const QString& nome, const QString& campos, bool primario, bool unico) {
    return QStringLiteral("  I %1 %2 %3 %4").arg(nome, campos).arg(primario).arg(unico);
}

QString Relacao(const QString& nome, const QString& base, const QString& estrangeira, long atributos) {
    return QStringLiteral("R %1 %2 %3 %4").arg(nome, base, estrangeira).arg(atributos);
}

QString DescreveEsquema(const Esquema& esquema) {
    QStringList linhas;
    for (const TabelaDef& t : esquema.tabelas) {
        linhas << QStringLiteral("T ") + t.nome;
        for (const CampoDef& c : t.campos)
            linhas << Campo(c.nome, static_cast<int>(c.tipo), c.tamanho, c.atributos,
                            c.temPadrao ? c.valorPadrao : QString(), c.obrigatorio, c.permiteVazio);
        for (const IndiceDef& i : t.indices) {
            QStringList chaves;
            for (const CampoIndice& c : i.campos)
                chaves << (c.descendente ? u'-' : u'+') + c.nome;
            linhas << Indice(i.nome, chaves.join(u';'), i.primario, i.unico);
        }
    }
    for (const RelacaoDef& r : esquema.relacoes) {
        linhas << Relacao(r.nome, r.tabelaBase, r.tabelaEstrangeira, r.atributos);
        for (const ParCampos& p : r.campos)
            linhas << QStringLiteral("  %1=%2").arg(p.campo, p.estrangeiro);
    }
    for (const ConsultaDef& q : esquema.consultas)
        linhas << QStringLiteral("Q %1 %2").arg(q.nome, q.sql);
    return linhas.join(u'\n');
}

// The engine's own catalogue tables and the foreign indexes it adds for enforced relations are
// not part of a schema text.
QString DescreveBanco(engine::Database& db) {
    QStringList linhas;
    for (const engine::TableDef& t : db.TableDefs()) {
        if (t.Attributes & engine::dbSystemObject) continue;
        linhas << QStringLiteral("T ") + t.Name;
        for (const engine::Field& f : t.Fields)
            linhas << Campo(f.Name, f.Type, f.Size, f.Attributes, f.DefaultValue, f.Required,
                            f.AllowZeroLength);
        for (const engine::Index& i : t.Indexes)
            if (!i.Foreign) linhas << Indice(i.Name, i.Fields, i.Primary, i.Unique);
    }
    for (const engine::Relation& r : db.Relations()) {
        linhas << Relacao(r.Name, r.Table, r.ForeignTable, r.Attributes);
        for (const engine::Field& f : r.Fields)
            linhas << QStringLiteral("  %1=%2").arg(f.Name, f.ForeignName);
    }
    for (const engine::QueryDef& q : db.QueryDefs())
        linhas << QStringLiteral("Q %1 %2").arg(q.Name, q.SQL);
    return linhas.join(u'\n');
}

int ErroAoAbrir(const QString& arquivo, const QString& connect) {
    try {
        gDBEngine().Workspaces(0).OpenDatabase(arquivo, false, false, connect);
    } catch (const DbError& e) {
        return e.numero();
    }
    return 0;
}

// The sqlite3 tool cannot run the integrity check itself: the text columns' collation lives in the
// program. It reads the file and its tables; the engine runs the check.
QString Sqlite3(const QString& arquivo, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {arquivo, sql});
    p.waitForFinished(zov::teste::kGuardaMs);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// The session as the start-up leaves it: program folder with the delivered schema texts, the
// keys of the delivered settings file, and every database folder an empty temporary folder.
class CriacaoDeBanco : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        gDirAplicacao = QStringLiteral(ZOV_PROGRAM_DIR "/");
        ASSERT_TRUE(CarregaChaves(QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI")).isEmpty());
        if (!RecursosDoPrograma().Aberto()) {
            ASSERT_TRUE(RecursosDoPrograma().AbreRecursos(gDirAplicacao));
            RecursosDoPrograma().DefineChave(gChaveRecursos);
        }
        gDirBancos.fill(pasta.path() + u'/');
        anterior = DefineRelatoCriaBanco([this](const FalhaCriaBanco& f) { falhas.push_back(f); });
    }
    void TearDown() override { DefineRelatoCriaBanco(anterior); }

    QStringList Arquivos() const {
        QStringList nomes = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
        nomes.sort();
        return nomes;
    }
    QString Escreve(const QString& nome, const QByteArray& texto) const {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return caminho;
    }

    QTemporaryDir pasta;
    std::vector<FalhaCriaBanco> falhas;
    RelatoCriaBanco anterior;
};

TEST_F(CriacaoDeBanco, OsTresBancosEntreguesIguaisAoEsquemaComSenhaDaSessao) {
    QStringList esperados;
    for (int i = 0; i < kNumBancos; ++i) {
        SCOPED_TRACE(kBancos[i]);
        ASSERT_TRUE(CriaBanco(i));
        EXPECT_TRUE(falhas.empty());
        const QString banco = CaminhoBanco(i);
        // Nothing but the database is left: no provisional file, journal or lock file (the lock
        // files there are those of the databases this test opened).
        esperados << QString::fromLatin1(kBancos[i]);
        esperados.sort();
        EXPECT_EQ(Arquivos(), esperados);
        esperados << QString::fromLatin1(kBancos[i]).replace(QStringLiteral(".MDB"), QStringLiteral(".LDB"));
        Esquema esquema;
        FalhaDef falha;
        ASSERT_TRUE(LeitorDef::LeArquivo(
            gDirAplicacao +
                QString::fromLatin1(kBancos[i]).replace(QStringLiteral(".MDB"), QStringLiteral(".DEF")),
            esquema, falha));
        ASSERT_FALSE(esquema.tabelas.isEmpty());
        {
            auto db = gDBEngine().Workspaces(0).OpenDatabase(banco, false, false, ConexaoBanco(i));
            EXPECT_EQ(DescreveBanco(*db), DescreveEsquema(esquema));
        }
        EXPECT_EQ(ErroAoAbrir(banco, {}), gSenhaBancos[i].isEmpty() ? 0 : engine::Erro::SenhaInvalida);
        QStringList tabelas;
        for (const TabelaDef& t : esquema.tabelas)
            tabelas << t.nome;
        EXPECT_EQ(Sqlite3(banco, QStringLiteral("PRAGMA journal_mode; SELECT name FROM sqlite_master WHERE "
                                                "type = 'table' AND name NOT LIKE 'MSys%' AND name NOT LIKE "
                                                "'sqlite%' ORDER BY rowid")),
                  QStringLiteral("delete\n") + tabelas.join(u'\n'));
        EXPECT_TRUE(gDBEngine().VerificaIntegridade(banco, ConexaoBanco(i)).isEmpty());
    }
    // VEICULO and XAL carry the settings' password, CLIENTES none.
    EXPECT_FALSE(gSenhaBancos[0].isEmpty());
    EXPECT_TRUE(gSenhaBancos[1].isEmpty());
    EXPECT_FALSE(gSenhaBancos[2].isEmpty());
}

TEST_F(CriacaoDeBanco, EsquemaESenhaDadosSobrepoemASessao) {
    const QString def = Escreve(QStringLiteral("OUTRO.DEF"),
                                "{\nTABELA T\n{\nCAMPO A {TEXTO 40}\nCAMPO N {CONTADOR}\n"
                                "INDICE Chave {A; -N} PRIMARIO\n}\nQUERY Q\n{\nSELECT *\nFROM T\n}\n}\n");
    ASSERT_TRUE(CriaBanco(1, def, QStringLiteral("s3")));
    auto db =
        gDBEngine().Workspaces(0).OpenDatabase(CaminhoBanco(1), false, false, QStringLiteral(";PWD=s3"));
    EXPECT_EQ(DescreveBanco(*db), QStringLiteral("T T\n"
                                                 "  F A 10 40 32 [\"\"] 0 1\n"
                                                 "  F N 4 4 48 [0] 0 0\n"
                                                 "  I Chave +A;-N 1 1\n"
                                                 "Q Q SELECT * FROM T "));
}

struct CasoFalha {
    const char* nome;
    const char* texto;
    int linha;  // the line reported
    int numero; // engine error; 0 for a fault of the text
};

void PrintTo(const CasoFalha& caso, std::ostream* os) {
    *os << caso.nome;
}

// Built in the folder of database 0 from a schema text of the test; comments and blank lines
// count in the line reported.
const CasoFalha kFalhas[] = {
    {"primeira linha nao e chave", "' esquema\n\nTABELA Veiculo\n{\n}\n}\n", 3, 0},
    {"texto sem tamanho", "{\nTABELA T\n{\n' sem tamanho\nCAMPO A {TEXTO}\n}\n}\n", 5, 0},
    {"fim do arquivo", "{\nTABELA T\n{\nCAMPO A {TEXTO 3}\n", 4, 0},
    // The engine keeps its catalogue in tables of that name: it refuses the table when appended,
    // after the first table and relation already exist in the file.
    {"motor recusa a tabela",
     "{\nTABELA A\n{\nCAMPO K {TEXTO 3}\nINDICE P {K} PRIMARIO\n}\nTABELA B\n{\nCAMPO K {TEXTO 3}\n}\n"
     "RELACAO R\n{\nBASE A\nESTRANGEIRA B\nCAMPO K;K\nATRIBUTO EXCLUI CASCATA\n}\n"
     "' tabela do motor\nTABELA MSysCampos\n{\nCAMPO X {LONGO}\n\n}\nTABELA C\n{\nCAMPO X {LONGO}\n}\n}\n",
     23, engine::Erro::NomeDuplicado},
};

class FalhaDeCriacao : public CriacaoDeBanco, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhaDeCriacao, RelataALinhaENaoDeixaArquivo) {
    const CasoFalha& caso = GetParam();
    const QString def = Escreve(QStringLiteral("FALHA.DEF"), caso.texto);
    EXPECT_FALSE(CriaBanco(0, def));
    ASSERT_EQ(falhas.size(), 1u);
    const FalhaCriaBanco& f = falhas.front();
    EXPECT_EQ(f.linha, caso.linha);
    EXPECT_EQ(gLinhaDef, caso.linha);
    EXPECT_EQ(f.numero, caso.numero) << f.descricao.toStdString();
    EXPECT_FALSE(f.descricao.isEmpty());
    EXPECT_EQ(f.arquivoDef, def);
    EXPECT_EQ(f.mensagem, QStringLiteral("Erro na estrutura, linha %1 / %2").arg(caso.linha).arg(def));
    EXPECT_EQ(Arquivos(), QStringList({"FALHA.DEF"}));
}

INSTANTIATE_TEST_SUITE_P(CriaBanco, FalhaDeCriacao, ::testing::ValuesIn(kFalhas), [](const auto& caso) {
    QString nome = QString::fromUtf8(caso.param.nome);
    return nome.replace(u' ', u'_').toStdString();
});

TEST_F(CriacaoDeBanco, RecusaCriarSobreArquivoExistenteOuSemEsquema) {
    const QString banco = Escreve(QString::fromLatin1(kBancos[2]), "dados de outro");
    EXPECT_FALSE(CriaBanco(2));
    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_EQ(falhas[0].numero, engine::Erro::BancoJaExiste);
    EXPECT_EQ(falhas[0].linha, 0);
    EXPECT_TRUE(falhas[0].mensagem.isEmpty());
    QFile f(banco);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("dados de outro"));

    EXPECT_FALSE(CriaBanco(0, pasta.filePath(QStringLiteral("NADA.DEF"))));
    ASSERT_EQ(falhas.size(), 2u);
    EXPECT_EQ(falhas[1].linha, 0);
    EXPECT_TRUE(falhas[1].mensagem.isEmpty());
    EXPECT_EQ(Arquivos(), QStringList({"XAL.MDB"}));
}

// The finished file refused its name by the system (a rename that would have become a copy, cut
// short by a stop, and left half a database there): nothing under the database's name, nothing
// provisional left, and the failure says why.
TEST_F(CriacaoDeBanco, RenomeacaoRecusadaNaoDeixaMeioBanco) {
    const QString banco = CaminhoBanco(0);
    auto recusa = engine::costuras::FalhaAoRenomear.EmTeste(
        [&banco](const QString&, const QString& para) { return para == banco ? EPERM : 0; });
    EXPECT_FALSE(CriaBanco(0));
    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_EQ(falhas[0].numero, engine::Erro::ErroDeDisco);
    EXPECT_EQ(falhas[0].descricao.toStdString(),
              QStringLiteral("Não foi possível gravar o banco de dados '%1': o sistema não tem permissão de acesso ao "
                             "arquivo ou à pasta.")
                  .arg(banco)
                  .toStdString());
    EXPECT_EQ(Arquivos(), QStringList());
}

} // namespace
} // namespace zov::core
