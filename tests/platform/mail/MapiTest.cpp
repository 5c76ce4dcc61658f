/*
 * Checks how MAPIClass hands a message to the desktop mail command and how it words failures.
 * ComandoFalso puts a script named xdg-email on PATH; a test fills a MAPIClass, calls EnviaEMail
 * and then reads the recorded arguments or Erro(). PATH belongs to the whole process, so the fake
 * must be alive while EnviaEMail runs, and its destructor puts the old value back.
 */
#include "ServidoresTeste.h"

#include "platform/mail/MAPIClass.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zov::platform::mail::MAPIClass;

namespace {

// A fake desktop mail command on PATH that records its arguments, one a line, and exits with the
// code it is told; run by the interpreter named (a missing one: the system cannot start it).
class ComandoFalso {
public:
    explicit ComandoFalso(int codigo = 0, const QString& interpretador = QStringLiteral("/bin/sh"))
    {
        GaranteAplicacao();
        m_path = qgetenv("PATH");
        QFile f(m_pasta.filePath(QStringLiteral("xdg-email")));
        f.open(QIODevice::WriteOnly);
        // arg() fills the lowest marker left, so the calls follow the numbers %1, %2, %3 and not
        // their places in the text. The shell's %s has no digit and stays as it is.
        f.write(QStringLiteral("#!%3\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1\"\nexit %2\n")
                    .arg(Registro())
                    .arg(codigo)
                    .arg(interpretador)
                    .toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Closed before any use: the content must be on disk, and the system can refuse to run a
        // file still open for writing.
        f.close();
        // The temporary folder comes first, so the fake is found before an installed xdg-email.
        qputenv("PATH", m_pasta.path().toUtf8() + ":/usr/bin:/bin");
    }
    ~ComandoFalso() { qputenv("PATH", m_path); }
    QString Registro() const { return m_pasta.filePath(QStringLiteral("args.txt")); }
    QStringList Argumentos() const
    {
        QFile f(Registro());
        f.open(QIODevice::ReadOnly);
        QStringList a = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // The text ends in a line break, so the split leaves an empty last item. When the command
        // never ran there is no file, the split gives one empty item, and the list returned is
        // empty.
        a.removeLast();
        return a;
    }

private:
    QTemporaryDir m_pasta;
    QByteArray m_path;
};

TEST(CorreioDesktop, EntregaAoProgramaComListaDeArgumentos)
{
    ComandoFalso comando;
    MAPIClass m;
    m.IncluiDestinatario(QStringLiteral("joao@prefeitura.gov.br"), QStringLiteral("João"), 1);
    m.IncluiDestinatario(QStringLiteral("ana@prefeitura.gov.br"), QStringLiteral("Ana"), 2);
    m.IncluiDestinatario(QStringLiteral("oculto@prefeitura.gov.br"), QString(), 3);
    m.IncluiAttach(QStringLiteral("/tmp/pasta com espaço/Rel1.html"));
    m.IncluiAttach(QStringLiteral("C:\\Temp\\Rel2.html"));
    // Quotes, a semicolon and $( ) must arrive as one untouched argument, which shows that no
    // shell reads the subject.
    m.Assunto(QStringLiteral("Relatório; $(rm -rf ~) \"x\""));
    m.Mensagem(QStringLiteral("Linha 1\nLinha 2"));
    EXPECT_EQ(m.Destinatarios()[2].indice, 2);
    EXPECT_EQ(m.Anexos()[0].nome, QStringLiteral("Rel1.html"));
    // The file name is also cut at backslashes, which the system running the test doesn't treat as
    // separators.
    EXPECT_EQ(m.Anexos()[1].nome, QStringLiteral("Rel2.html"));
    m.EnviaEMail();
    EXPECT_EQ(m.Erro(), QString());
    const QStringList a = comando.Argumentos();
    EXPECT_EQ(a.mid(0, 3), (QStringList{"--utf8", "--subject", "Relatório; $(rm -rf ~) \"x\""}));
    EXPECT_EQ(a.mid(3, 2), (QStringList{"--body", "Linha 1"})); // the recorder splits at line breaks
    EXPECT_TRUE(a.contains(QStringLiteral("/tmp/pasta com espaço/Rel1.html")));
    // The body takes two recorded lines, so later positions are shifted; the options are found by
    // name instead.
    const int cc = int(a.indexOf(QStringLiteral("--cc")));
    ASSERT_GE(cc, 0);
    EXPECT_EQ(a[cc + 1], QStringLiteral("ana@prefeitura.gov.br"));
    EXPECT_EQ(a[a.indexOf(QStringLiteral("--bcc")) + 1], QStringLiteral("oculto@prefeitura.gov.br"));
    EXPECT_EQ(a.last(), QStringLiteral("joao@prefeitura.gov.br"));
}

// Each case has its own block, so one fake's PATH is undone before the next case begins.
TEST(CorreioDesktop, FalhasViramErroComNumeroEDescricao)
{
    {
        ComandoFalso comando(3);
        MAPIClass m;
        m.TextosErro(QStringLiteral("Erro número "), QStringLiteral("Descrição: "));
        m.IncluiDestinatario(QStringLiteral("a@b.com"), QString(), 1);
        m.EnviaEMail();
        EXPECT_EQ(m.Erro(), QStringLiteral("Erro número 3\r\nDescrição: nenhum programa de correio está configurado "
                                           "nesta estação."));
    }
    {
        MAPIClass m;
        m.Programa(QStringLiteral("zov-nao-existe-email"));
        m.IncluiDestinatario(QStringLiteral("a@b.com"), QString(), 1);
        m.EnviaEMail();
        EXPECT_TRUE(m.Erro().contains(QStringLiteral("nenhum programa de correio da área de trabalho")));
    }
    {
        // The command is there but the system cannot start it: the cause in Portuguese words.
        ComandoFalso comando(0, QStringLiteral("/zov-nao-existe/sh"));
        MAPIClass m;
        m.TextosErro(QStringLiteral("Erro número "), QStringLiteral("Descrição: "));
        m.IncluiDestinatario(QStringLiteral("a@b.com"), QString(), 1);
        m.EnviaEMail();
        // 2 is ENOENT: the system reports it for a missing interpreter too, although the script
        // itself exists.
        EXPECT_TRUE(m.Erro().startsWith(QStringLiteral("Erro número 2\r\nDescrição: o programa de correio ")));
        EXPECT_TRUE(m.Erro().endsWith(QStringLiteral("xdg-email não pôde ser iniciado: o arquivo ou a pasta não existe.")))
            << m.Erro().toStdString();
    }
    {
        ComandoFalso comando;
        MAPIClass m;
        // Passed on, this address would be read as an option of the command. It must be refused
        // before the start, hence the empty argument list.
        m.IncluiDestinatario(QStringLiteral("--attach"), QString(), 1);
        m.EnviaEMail();
        EXPECT_TRUE(m.Erro().contains(QStringLiteral("endereço de e-mail inválido")));
        EXPECT_TRUE(comando.Argumentos().isEmpty());
    }
}

} // namespace
