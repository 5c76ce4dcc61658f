/*
 * Checks reading, writing and deleting in INI files against real files in a temporary folder. Most
 * tests write exact bytes, call one of the INI functions and compare the whole file afterwards, so
 * an unrelated line, comment or line ending that changes is noticed. Others compare inodes to see
 * whether the file was replaced, or fork two writers to see whether updates are lost. Reading goes
 * by section and key without regard to case, and several write tests read the value back through
 * it.
 */
#include "core/base/Ini.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zov::core;

namespace {

// Gives each test a fresh folder of its own. gtest builds a new fixture object per test, so files
// left by one test are not seen by the next.
class IniTest : public ::testing::Test {
protected:
    // Without a valid folder the paths below would point somewhere else, so the test stops before
    // it writes.
    void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }

    // The other name is for reading a file that was never created; the helpers below work on the
    // default one.
    QString Caminho(const char* nome = "ZOV.INI") const { return tmp_.filePath(QString::fromLatin1(nome)); }

    // Opens without the Text flag, so line ends reach the disk as given, and WriteOnly cuts off
    // older content. The ASSERT leaves just this helper, not the test that called it. The file is
    // closed when f goes out of scope.
    void Escreve(const QByteArray& conteudo) const {
        QFile f(Caminho());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    // A missing file and an empty one both come back empty, so tests that care about the
    // difference ask QFile::exists as well.
    QByteArray Conteudo() const {
        QFile f(Caminho());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Deletes the folder and what is in it when the fixture object is destroyed.
    QTemporaryDir tmp_;
};

} // namespace

// Spaces around keys and values are dropped, but a matching pair of quotes or apostrophes is
// removed and keeps the blanks inside. A lone opening quote stays part of the value. Spaces inside
// the section brackets do not count either.
TEST_F(IniTest, LeComoAsFuncoesDePerfil) {
    // Longer than a read returns: of the 250 characters, 199 come back.
    const QByteArray longo(250, 'x');
    Escreve("; comentário: Tempo refresh=1\r\n"
            "[Opcoes]\r\n"
            "  Tempo refresh = 30 \r\n"
            "Nome=\"  Prefeitura  \"\r\n"
            "Apostrofos='x'\r\n"
            "Meia=\"x\r\n"
            "Longo=" +
            longo +
            "\r\n"
            "Numero=  -12abc\r\n"
            "Texto=abc\r\n"
            "Vazio=\r\n"
            "; Comentada=1\r\n"
            "[ outra ]\r\n"
            "chave=ação\r\n"
            "[Opcoes]\r\n"
            "Repetida=1\r\n");
    // QString() here means no text was found. QString compares null and empty as equal, so these
    // rows do not tell the two apart.
    const struct {
        const char* secao;
        const char* chave;
        QString esperado;
    } casos[] = {
        {"opcoes", "TEMPO REFRESH", QStringLiteral("30")},
        {"Opcoes", "Nome", QStringLiteral("  Prefeitura  ")},
        {"Opcoes", "Apostrofos", QStringLiteral("x")},
        {"Opcoes", "Meia", QStringLiteral("\"x")},
        {"Opcoes", "Longo", QString(199, QLatin1Char('x'))},
        {"Opcoes", "Falta", QString()},
        {"Opcoes", "; Comentada", QString()},
        {"Falta", "Nome", QString()},
        {"OUTRA", "CHAVE", QStringLiteral("ação")},
        {"Opcoes", "Repetida", QString()}, // only the first section of a name counts
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeIni(c.secao, c.chave, Caminho()), c.esperado) << c.secao << " " << c.chave;
    EXPECT_EQ(LeIni(QStringLiteral("Opcoes"), QStringLiteral("Nome"), Caminho("FALTA.INI")), QString());

    // The number comes back as text. Leading digits count and the rest is dropped, so -12abc gives
    // -12. Text without digits gives 0 and not the default, while an empty or missing value gives
    // the default.
    const struct {
        const char* chave;
        int padrao;
        const char* esperado;
    } numeros[] = {
        {"Tempo refresh", 0, "30"}, {"Numero", 0, "-12"}, {"Texto", 5, "0"},
        {"Vazio", 7, "7"},          {"Falta", 25, "25"},
    };
    for (const auto& n : numeros)
        EXPECT_EQ(LeIniNumero(QStringLiteral("Opcoes"), n.chave, n.padrao, Caminho()),
                  QString::fromLatin1(n.esperado))
            << n.chave;
    EXPECT_EQ(LeIniNumero(QStringLiteral("Opcoes"), QStringLiteral("X"), -3, Caminho("FALTA.INI")),
              QStringLiteral("-3"));
}

// A replaced line keeps the key's spelling from the file but loses the spaces around it. A new key
// goes after the last non-blank line of its section, so the blank line before the next header
// stays where it was. A new section gets a blank line before it, except in a new file.
TEST_F(IniTest, GravaMantendoOResto) {
    const struct {
        const char* nome;
        QByteArray antes;
        const char* secao;
        const char* chave;
        const char* valor;
        QByteArray depois;
    } casos[] = {
        {"troca no lugar, CR LF mantido", "; c\r\n[Opcoes]\r\n Tempo refresh = 30\r\nX=1\r\n", "OPCOES",
         "tempo REFRESH", "25", "; c\r\n[Opcoes]\r\nTempo refresh=25\r\nX=1\r\n"},
        {"chave nova no fim da secao", "[A]\nk=1\n; nota\n\n[B]\nz=2\n", "a", "novo", "v",
         "[A]\nk=1\n; nota\nnovo=v\n\n[B]\nz=2\n"},
        {"secao nova no fim", "[A]\nk=1\n", "B", "x", "y", "[A]\nk=1\n\n[B]\nx=y\n"},
        {"arquivo novo", QByteArray(), "S", "k", "v", "[S]\nk=v\n"},
        {"sem fim de linha no fim", "[A]\nk=1", "A", "k", "2", "[A]\nk=2\n"},
        {"quebra de linha no valor", "[A]\n", "A", "k", "a\r\n[B]", "[A]\nk=a  [B]\n"},
        {"marca UTF-8 mantida", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "é", "\xEF\xBB\xBF[A]\nk=é\n"},
    };
    for (const auto& c : casos) {
        // Rows share one path, so the file of the row before must go first. The row with a null
        // QByteArray then starts without a file, and GravaIni has to create it.
        QFile::remove(Caminho());
        if (!c.antes.isNull()) Escreve(c.antes);
        EXPECT_TRUE(GravaIni(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave),
                             QString::fromUtf8(c.valor), Caminho()));
        EXPECT_EQ(Conteudo(), c.depois) << c.nome;
        // A line break in a value would start a new line in the file, so each CR and LF becomes a
        // blank: a, CR, LF, [B] is stored as "a  [B]" with two blanks. The expected text repeats
        // that change and the trimming done on reading.
        EXPECT_EQ(LeIni(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), Caminho()),
                  QString::fromUtf8(c.valor)
                      .replace(QLatin1Char('\r'), QLatin1Char(' '))
                      .replace(QLatin1Char('\n'), QLatin1Char(' '))
                      .trimmed())
            << c.nome;
    }
    // No lock file may remain beside the INI once the writes are done.
    EXPECT_FALSE(QFile::exists(Caminho() + QStringLiteral(".lock")));
}

// A write that changes nothing leaves the file itself in place (same inode: not replaced); one that
// changes the bytes, even only the spacing or the last line's end, replaces it.
TEST_F(IniTest, GravacaoSemMudancaNaoReescreveOArquivo) {
    // In the first row the section and key differ from the file in case alone; that is no change,
    // and the old spelling stays. An empty value for a new key is a change, since the line "n="
    // has to be added.
    const struct {
        const char* nome;
        QByteArray antes;
        const char* chave;
        const char* valor;
        bool reescrito;
        QByteArray depois;
    } casos[] = {
        {"mesmo valor", "[A]\r\nk=1\r\nz=2\r\n", "K", "1", false, "[A]\r\nk=1\r\nz=2\r\n"},
        {"valor novo", "[A]\r\nk=1\r\n", "k", "2", true, "[A]\r\nk=2\r\n"},
        {"mesmo valor com espacos", "[A]\nk = 1\n", "k", "1", true, "[A]\nk=1\n"},
        {"mesmo valor sem fim de linha", "[A]\nk=1", "k", "1", true, "[A]\nk=1\n"},
        {"chave nova", "[A]\nk=1\n", "n", "", true, "[A]\nk=1\nn=\n"},
    };
    for (const auto& c : casos) {
        QFile::remove(Caminho());
        Escreve(c.antes);
        // The inode is taken before and after the call. Equal content alone could not tell an
        // untouched file from one rewritten with the same bytes.
        struct stat antes {};
        ASSERT_EQ(stat(Caminho().toLocal8Bit().constData(), &antes), 0);
        EXPECT_TRUE(GravaIni(QStringLiteral("a"), QString::fromUtf8(c.chave), QString::fromUtf8(c.valor), Caminho()));
        struct stat depois {};
        ASSERT_EQ(stat(Caminho().toLocal8Bit().constData(), &depois), 0);
        EXPECT_EQ(antes.st_ino != depois.st_ino, c.reescrito) << c.nome;
        EXPECT_EQ(Conteudo(), c.depois) << c.nome;
    }
    // Deleting a key that is not there leaves the file in place too.
    struct stat antes {};
    // Works on the file left by the last row, [A] with k and n, so the key falta is really absent.
    // Deleting it still reports success.
    ASSERT_EQ(stat(Caminho().toLocal8Bit().constData(), &antes), 0);
    EXPECT_TRUE(ApagaIni(QStringLiteral("A"), QStringLiteral("falta"), Caminho()));
    struct stat depois {};
    ASSERT_EQ(stat(Caminho().toLocal8Bit().constData(), &depois), 0);
    EXPECT_EQ(antes.st_ino, depois.st_ino);
    EXPECT_FALSE(QFile::exists(Caminho() + QStringLiteral(".lock")));
}

// A name that would not read back as itself (it would end the key, start a comment or a section, or
// split the line) is refused and the file stays byte for byte as it was.
TEST_F(IniTest, NomesQueNaoVoltamComoSaoSaoRecusados) {
    const QByteArray antes = "[A]\nk=1\n";
    // Section and key names are held to the same rule. Blank names are refused too, since reading
    // trims the spaces around a name.
    const struct {
        const char* secao;
        const char* chave;
    } casos[] = {
        {"A", "a=b"}, {"A", ";k"},   {"A", "[k"},    {"A", "k]"},    {"A", "k\nB"}, {"A", "k\r"},
        {"A", ""},    {"A", "   "},  {"A=1", "k"},   {"B;", "k"},    {"[B", "k"},    {"B]", "k"},
        {"B\nC", "k"}, {"", "k"},   {" ", "k"},
    };
    for (const auto& c : casos) {
        // Written again for each row, so one wrongly accepted name cannot make the rows after it
        // fail.
        Escreve(antes);
        EXPECT_FALSE(GravaIni(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), QStringLiteral("v"),
                              Caminho()))
            << c.secao << " / " << c.chave;
        EXPECT_EQ(Conteudo(), antes) << c.secao << " / " << c.chave;
    }
    // The refusal must not go too far: accents, inner blanks, hyphens, parentheses and quotes
    // inside a name are fine and have to read back.
    EXPECT_TRUE(GravaIni(QStringLiteral("Estação - Tela 1"), QStringLiteral("Larg (x) \"y\""),
                         QStringLiteral("v"), Caminho()));
    EXPECT_EQ(LeIni(QStringLiteral("Estação - Tela 1"), QStringLiteral("Larg (x) \"y\""), Caminho()),
              QStringLiteral("v"));
}

// A write may create the file but not its folder. It must report failure and leave no folder
// behind.
TEST_F(IniTest, PastaInexistenteNaoECriada) {
    const QString arquivo = tmp_.filePath(QStringLiteral("falta/ZOV.INI"));
    EXPECT_FALSE(GravaIni(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), arquivo));
    EXPECT_FALSE(QFile::exists(tmp_.filePath(QStringLiteral("falta"))));
}

// Removing a section takes its header, keys and comments and nothing else; every section of the
// name goes, so reading finds none; a missing section or file changes nothing.
TEST_F(IniTest, ApagaSecaoInteira) {
    // Blank lines are handled so that none pile up: a section in the middle leaves one blank line
    // between its neighbours, and one at the end also takes the blank line before it. The name is
    // matched without regard to case.
    const struct {
        const char* nome;
        QByteArray antes;
        const char* secao;
        QByteArray depois;
    } casos[] = {
        {"no meio, CR LF", "[A]\r\nk=1\r\n\r\n[EST - frmBrowse - X]\r\nLeft=1\r\n; nota\r\n\r\n[B]\r\nz=2\r\n",
         "est - FRMBROWSE - x", "[A]\r\nk=1\r\n\r\n[B]\r\nz=2\r\n"},
        {"no fim", "[A]\nk=1\n\n[S]\nx=1\n", "S", "[A]\nk=1\n"},
        {"repetida", "[S]\nx=1\n[A]\nk=1\n[S]\ny=2\n", "S", "[A]\nk=1\n"},
        {"ausente", "[A]\nk=1\n", "S", "[A]\nk=1\n"},
        {"so ela", "[S]\nx=1\n", "S", ""},
    };
    for (const auto& c : casos) {
        QFile::remove(Caminho());
        Escreve(c.antes);
        EXPECT_TRUE(ApagaSecaoIni(QString::fromUtf8(c.secao), Caminho())) << c.nome;
        EXPECT_EQ(Conteudo(), c.depois) << c.nome;
        EXPECT_TRUE(LeIni(QString::fromUtf8(c.secao), QStringLiteral("x"), Caminho()).isEmpty()) << c.nome;
    }
    // With no file there is nothing to delete, which counts as success, and neither the file nor a
    // lock may appear because of the call.
    QFile::remove(Caminho());
    EXPECT_TRUE(ApagaSecaoIni(QStringLiteral("S"), Caminho()));
    EXPECT_FALSE(QFile::exists(Caminho()));
    EXPECT_FALSE(QFile::exists(Caminho() + QStringLiteral(".lock")));
}

// Two stations writing the same file at once: every key of both must survive.
TEST_F(IniTest, DoisProcessosGravandoAoMesmoTempo) {
    // Enough writes per process for the two runs to overlap. Each write reads and stores the whole
    // file, so without mutual exclusion one process would put back a copy lacking the other's
    // keys.
    constexpr int kChaves = 200;
    Escreve("; unidade\r\n[Opcoes]\r\nTempo refresh=25\r\n");
    int largada[2];
    // Serves as a starting gate: nothing is ever written to it, and read() blocks until the last
    // write end is closed.
    ASSERT_EQ(pipe(largada), 0);
    pid_t filhos[2];
    for (int p = 0; p < 2; ++p) {
        filhos[p] = fork();
        ASSERT_GE(filhos[p], 0);
        if (filhos[p] == 0) {
            // The child holds its own copy of the write end. Left open, it would keep the read
            // below from ever seeing the end of the pipe.
            close(largada[1]);
            char c;
            // Both start when the parent closes the pipe.
            while (read(largada[0], &c, 1) > 0) {
            }
            // GravaIni stands on the left of && so that it still runs after an earlier failure;
            // the other way round, the first failure would skip the remaining writes.
            bool ok = true;
            for (int i = 0; i < kChaves; ++i)
                ok = GravaIni(QStringLiteral("Estacao"), QStringLiteral("P%1_%2").arg(p).arg(i),
                              QString::number(i), Caminho()) &&
                     ok;
            // Leaves at once, without exit handlers and without returning into gtest, where the
            // child's copy of the fixture would delete the folder the other processes still use.
            // The status carries the result to the parent.
            _exit(ok ? 0 : 1);
        }
    }
    close(largada[0]);
    // With the children's copies closed as well, this releases both loops at about the same
    // moment.
    close(largada[1]);
    // Both children must have ended before the file is read, or keys still to be written would
    // count as lost.
    for (pid_t filho : filhos) {
        int estado = 0;
        ASSERT_EQ(waitpid(filho, &estado, 0), filho);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    // Lost keys are counted and checked once, so a broken lock gives one failure with a number and
    // not hundreds of them.
    int faltando = 0;
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kChaves; ++i)
            if (LeIni(QStringLiteral("ESTACAO"), QStringLiteral("P%1_%2").arg(p).arg(i), Caminho()) !=
                QString::number(i))
                ++faltando;
    EXPECT_EQ(faltando, 0);
    EXPECT_EQ(LeIni(QStringLiteral("Opcoes"), QStringLiteral("Tempo refresh"), Caminho()),
              QStringLiteral("25"));
    // Three lines at the start, a blank line and a header for the new section, and 2 * 200 keys
    // make 405. A doubled key, a stray blank line or a bare LF would change the count.
    EXPECT_EQ(Conteudo().count("\r\n"), 3 + 2 + 2 * kChaves);
}
