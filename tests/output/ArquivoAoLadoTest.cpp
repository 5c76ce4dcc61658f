// Every file the output writes for the user is whole or not written: the report exports in every
// format, the PDF, the grid's text file and the spreadsheet are written beside their names and put
// in place only once complete and on the disk. A disk that is full or fills on the way, a disk that
// only reads, and /dev/full are real conditions here (a tmpfs of the test's own); each failure says
// which file and why, leaves an earlier file of the name byte for byte as it was and leaves no
// temporary behind.
#include "apoio/DiscoPequeno.h"
#include "apoio/Espera.h"
#include "destinos/NomeNoDestino.h"
#include "engine/disco/Costuras.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "apoio/LePlanilha.h"
#include "ListaLonga.h"
#include "RodadaDoMotor.h"
#include "output/ExportadorRelatorio.h"
#include "output/FonteGrade.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/TextoGrade.h"
#include "platform/arquivo/ArquivoAoLado.h"
#include "platform/planilha/Planilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <tuple>
#include <vector>

namespace {

using namespace zov::output;
using zov::teste::DiscoPequeno;

const QByteArray kAnterior = "o arquivo da exportação anterior\r\n";

// A line of text that does not compress away: the files outgrow the room left on the small disk.
QString TextoAleatorio(int tamanho) {
    static QRandomGenerator gerador(20261217);
    QString t;
    for (int i = 0; i < tamanho; ++i)
        t += QChar(u'A' + gerador.bounded(26));
    return t;
}

// A run of the output engine's commands into kind's file: paginas pages of 12 rows. What the run
// said ("" when it wrote its file).
QString RodaExportacao(int kind, const QString& arquivo, int paginas) {
    zov::output::teste::AplicacaoDoMotor();
    SuperficieImagem pic(Papel{100, 50, 1, 9});
    SaidaRelatorio s(pic, kind, false);
    s.ImprimeItem(QString(), 0, 0,
                  QStringLiteral("EXPORTA=INICIOREL/TITULO=Lista/CABECALHO=-1/DESTINO=%1/ALTURA=2835/LARGURA=5670/"
                                 "PAPEL=50*100*1/ENVIAEMAIL=-1")
                      .arg(arquivo));
    for (int p = 1; p <= paginas; ++p) {
        s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=PAGINA/NRPG=%1/NRMOSTRAR=-1").arg(p));
        for (int l = 0; l < 12; ++l)
            s.ImprimeItem(QStringLiteral("%1 %2").arg(p).arg(TextoAleatorio(50)), 2, 3 + 3.8 * l, QStringLiteral("L=96"));
        s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=GRAVAPAGINA/SEMCONTROLAPG=0"));
    }
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
    EXPECT_EQ(s.ArqExportados().isEmpty(), !s.Erro().isEmpty()) << "a file told as written after a failure";
    return s.Erro();
}

QString RodaPdf(const QString& arquivo) {
    zov::output::teste::AplicacaoDoMotor();
    zov::output::teste::ListaLonga lista(zov::output::teste::ListaLonga::kLinhasPorPagina * 12);
    MolduraPagina moldura(lista);
    SuperficieImagem pic(lista.PapelRelatorio());
    const QString r = moldura.ProssegueExecucao(pic, Navega::RelatorioInteiro, Exporta::Pdf, arquivo);
    EXPECT_EQ(moldura.vgArqExportados.isEmpty(), !r.isEmpty()) << "a file told as written after a failure";
    return r;
}

// The grid's fixed-width text file over a grid of one long text column.
class GradeDeTexto : public FonteGrade {
public:
    QString Titulo() const override { return QStringLiteral("Grade"); }
    QList<ColunaGrade> Colunas() const override { return {ColunaGrade{QStringLiteral("Descrição"), QStringLiteral("D"), TipoCampo::Texto, 1440, true, 60, {}}}; }
    int Linhas() const override { return 2000; }
    QVariant Valor(int linha, int) const override { return QStringLiteral("%1 ").arg(linha) + TextoAleatorio(50); }
};

QString RodaGrade(const QString& arquivo) {
    QString erro;
    TextoGrade::Grava(GradeDeTexto(), true, {}, {}, arquivo, &erro);
    return erro;
}

QString RodaPlanilha(const QString& arquivo) {
    zov::platform::FolhaPlanilha folha;
    folha.cabecalho = {QStringLiteral("Linha"), QStringLiteral("Texto")};
    for (int l = 0; l < 2000; ++l)
        folha.linhas.push_back({l, TextoAleatorio(40)});
    return zov::platform::GravaPlanilha(arquivo, folha);
}

QString Executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void ConfereImagem(const QString& arquivo) {
    QImageReader leitor(arquivo);
    EXPECT_FALSE(leitor.read().isNull()) << leitor.errorString().toStdString();
}

void ConfereZip(const QString& arquivo) {
    Executa(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, zipfile\nassert zipfile.ZipFile(sys.argv[1]).testzip() is None"),
             arquivo});
}

// One writer: the name given to it, the file the user gets under that name, the run, and what
// shows that a file written is whole.
struct Escritor {
    const char* nome;
    const char* destino;
    const char* arquivo;
    std::function<QString(const QString&)> roda;
    std::function<void(const QString&)> confere;
};

void PrintTo(const Escritor& e, std::ostream* os) {
    *os << e.nome;
}

const Escritor kEscritores[] = {
    {"Html", "rel.html", "rel.html", [](const QString& a) { return RodaExportacao(Exporta::Html, a, 40); },
     [](const QString& a) {
         QFile f(a);
         ASSERT_TRUE(f.open(QIODevice::ReadOnly));
         EXPECT_TRUE(f.readAll().endsWith("</body>\r\n</html>\r\n"));
     }},
    {"Texto", "rel.txt", "rel.txt", [](const QString& a) { return RodaExportacao(Exporta::Texto, a, 40); },
     [](const QString& a) {
         QFile f(a);
         ASSERT_TRUE(f.open(QIODevice::ReadOnly));
         EXPECT_TRUE(f.readAll().contains("\r\n40 "));
     }},
    {"Word", "rel.docx", "rel.docx", [](const QString& a) { return RodaExportacao(Exporta::Word, a, 40); }, ConfereZip},
    {"Jpeg", "rel.jpg", "rel1.jpg", [](const QString& a) { return RodaExportacao(Exporta::Jpeg, a, 1); }, ConfereImagem},
    {"Gif", "rel.gif", "rel1.gif", [](const QString& a) { return RodaExportacao(Exporta::Gif, a, 1); }, ConfereImagem},
    {"Bmp", "rel.bmp", "rel1.bmp", [](const QString& a) { return RodaExportacao(Exporta::Bmp, a, 1); }, ConfereImagem},
    {"Pdf", "rel.pdf", "rel.pdf", RodaPdf,
     [](const QString& a) {
         EXPECT_TRUE(Executa(QStringLiteral("pdftotext"), {a, QStringLiteral("-")})
                         .contains(QStringLiteral("DESCRIÇÃO DO SERVIÇO NÚMERO 563")));
     }},
    {"GradeSdf", "grade.txt", "grade.txt", RodaGrade,
     [](const QString& a) {
         QFile f(a);
         ASSERT_TRUE(f.open(QIODevice::ReadOnly));
         EXPECT_EQ(f.readAll().count("\r\n"), 2000);
     }},
    {"Planilha", "consumo.xlsx", "consumo.xlsx", RodaPlanilha,
     [](const QString& a) { EXPECT_EQ(zov::teste::LePlanilha(a).size(), 2001); }},
};

// Every name in a folder, hidden ones included: a temporary left behind would be one.
QStringList Nomes(const QString& pasta) {
    QStringList nomes = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    nomes.sort();
    return nomes;
}

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool EscreveAnterior(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(kAnterior) == kAnterior.size();
}

class ArquivoAoLado : public ::testing::TestWithParam<Escritor> {
protected:
    // What a failed run must leave: its words (the file and the cause) and the earlier file.
    void ConfereFalha(const QString& dito, const QString& arquivoDito, const char* causa, const QString& anterior) {
        EXPECT_TRUE(dito.contains(QDir::toNativeSeparators(arquivoDito))) << dito.toStdString();
        // The cause ends the sentence, the same for every writer.
        EXPECT_TRUE(dito.contains(QString::fromUtf8(causa) + u'.')) << dito.toStdString();
        if (!anterior.isEmpty()) {
            EXPECT_EQ(Conteudo(anterior), kAnterior);
        }
    }
};

// A disk full when the run starts, and one with a little room that fills on the way.
TEST_P(ArquivoAoLado, ADiskThatIsOrGetsFullKeepsTheEarlierFile) {
    const Escritor& e = GetParam();
    for (const qint64 livres : {qint64(0), qint64(8192)}) {
        SCOPED_TRACE(livres);
        DiscoPequeno disco(4 << 20);
        if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
        const QString arquivo = disco.Caminho(QString::fromLatin1(e.arquivo));
        ASSERT_TRUE(EscreveAnterior(arquivo));
        ASSERT_TRUE(disco.Enche(livres));
        const QString dito = e.roda(disco.Caminho(QString::fromLatin1(e.destino)));
        ConfereFalha(dito, arquivo, "não há espaço livre no disco", arquivo);
        QStringList esperados{QString::fromLatin1(e.arquivo), QStringLiteral("outro-programa")};
        esperados.sort();
        EXPECT_EQ(Nomes(disco.Pasta()), esperados);
    }
}

TEST_P(ArquivoAoLado, AReadOnlyDiskKeepsTheEarlierFile) {
    const Escritor& e = GetParam();
    DiscoPequeno disco(4 << 20);
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
    const QString arquivo = disco.Caminho(QString::fromLatin1(e.arquivo));
    ASSERT_TRUE(EscreveAnterior(arquivo));
    ASSERT_TRUE(disco.SoLeitura());
    const QString dito = e.roda(disco.Caminho(QString::fromLatin1(e.destino)));
    ConfereFalha(dito, arquivo, "o disco ou a pasta só permite leitura", arquivo);
    EXPECT_EQ(Nomes(disco.Pasta()), QStringList{QString::fromLatin1(e.arquivo)});
}

// /dev/full takes the file's writes and refuses them all: nothing to replace there, the failure
// told with its cause, and the work file in the temporary folder gone. (A picture export names
// its files by page, never /dev/full itself.)
class ArquivoNoDispositivo : public ArquivoAoLado {};

TEST_P(ArquivoNoDispositivo, DevFullIsToldWithItsCause) {
    const Escritor& e = GetParam();
    QTemporaryDir temporaria;
    ASSERT_TRUE(temporaria.isValid());
    const QByteArray antes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    const QString dito = e.roda(QStringLiteral("/dev/full"));
    qputenv("TMPDIR", antes);
    ConfereFalha(dito, QStringLiteral("/dev/full"), "não há espaço livre no disco", {});
    // The work files are hidden ones (Qt may keep a runtime folder of its own there).
    EXPECT_EQ(Nomes(temporaria.path()).filter(QRegularExpression(QStringLiteral("^\\."))), QStringList{});
}

// Written whole: the earlier file replaced, readable by another program, nothing beside it.
TEST_P(ArquivoAoLado, AFileWrittenReplacesTheEarlierWhole) {
    const Escritor& e = GetParam();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QString::fromLatin1(e.arquivo));
    ASSERT_TRUE(EscreveAnterior(arquivo));
    const QString dito = e.roda(pasta.filePath(QString::fromLatin1(e.destino)));
    EXPECT_TRUE(dito.isEmpty()) << dito.toStdString();
    EXPECT_NE(Conteudo(arquivo), kAnterior);
    e.confere(arquivo);
    EXPECT_EQ(Nomes(pasta.path()), QStringList{QString::fromLatin1(e.arquivo)});
}

// A name that is a symbolic link, a pipe or a device is treated one way by every writer: a link
// stays and the file it points to is replaced (beside it, in its own folder); a device is written
// into when it takes the file (a device of /dev/null's kind) and its refusal told otherwise (a
// device of /dev/full's kind); a pipe is refused before anything opens it, whether nobody reads it
// or a program waits to read it (that reader is given no end and no byte, and nothing waits for
// it); none is ever replaced.
TEST_P(ArquivoAoLado, ALinkADeviceOrAPipeAtTheNameIsKeptAndWrittenThrough) {
    const Escritor& e = GetParam();
    for (const zov::teste::NoDestino caso : zov::teste::kNosDestino) {
        SCOPED_TRACE(zov::teste::NomeDoCaso(caso));
        QTemporaryDir pasta, temporaria;
        ASSERT_TRUE(pasta.isValid() && temporaria.isValid());
        const QString arquivo = pasta.filePath(QString::fromLatin1(e.arquivo));
        const zov::teste::NomeNoDestino no(caso, arquivo);
        if (!no.Pronto()) GTEST_SKIP() << "a device node cannot be made here (the test needs root)";
        const QByteArray antes = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
        const QString dito = e.roda(pasta.filePath(QString::fromLatin1(e.destino)));
        qputenv("TMPDIR", antes);
        EXPECT_TRUE(no.ComoEstava());
        EXPECT_EQ(Nomes(pasta.path()), QStringList{QString::fromLatin1(e.arquivo)});
        EXPECT_EQ(Nomes(temporaria.path()).filter(QRegularExpression(QStringLiteral("^\\."))), QStringList{});
        switch (caso) {
        case zov::teste::NoDestino::LigacaoParaArquivo:
            EXPECT_TRUE(dito.isEmpty()) << dito.toStdString();
            EXPECT_NE(no.ConteudoDoAlvo(), zov::teste::NomeNoDestino::kAnterior);
            e.confere(no.Alvo());
            EXPECT_EQ(Nomes(no.PastaDoAlvo()), QStringList{QFileInfo(no.Alvo()).fileName()});
            break;
        case zov::teste::NoDestino::Fila:
        case zov::teste::NoDestino::FilaComLeitor:
            ConfereFalha(dito, arquivo, "não é um arquivo comum, e sim um dispositivo ou canal do sistema", {});
            break;
        case zov::teste::NoDestino::Dispositivo:
            ConfereFalha(dito, arquivo, "não há espaço livre no disco", {});
            break;
        case zov::teste::NoDestino::LigacaoParaDispositivo:
            EXPECT_TRUE(dito.isEmpty()) << dito.toStdString();
            break;
        case zov::teste::NoDestino::LigacaoPendente:
        case zov::teste::NoDestino::Pasta:
            FAIL() << "not a kind of kNosDestino";
        }
    }
}

std::string NomeDoCaso(const ::testing::TestParamInfo<Escritor>& caso) {
    return caso.param.nome;
}

std::vector<Escritor> DeUmSoArquivo() {
    std::vector<Escritor> escritores;
    for (const Escritor& e : kEscritores)
        if (QLatin1StringView(e.destino) == QLatin1StringView(e.arquivo))
            escritores.push_back(e);
    return escritores;
}

INSTANTIATE_TEST_SUITE_P(Escritores, ArquivoAoLado, ::testing::ValuesIn(kEscritores), NomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Escritores, ArquivoNoDispositivo, ::testing::ValuesIn(DeUmSoArquivo()), NomeDoCaso);

// A report run cancelled half-way writes no file: an earlier file of the name stays as it was and
// nothing is left beside it.
TEST(ArquivoAoLadoCancelado, ACancelledRunLeavesTheEarlierFile) {
    struct CancelaApos : ProgressoRelatorio {
        int passos = 0;
        void Inicia(const QString&) override {}
        void Avanca(int, const QString&) override { ++passos; }
        bool QuerCancelar() override { return passos >= 3; }
        void Termina() override {}
    };
    zov::output::teste::AplicacaoDoMotor();
    for (const auto& [formato, nome] : {std::pair{Exporta::Html, "rel.html"}, std::pair{Exporta::Texto, "rel.txt"},
                                        std::pair{Exporta::Word, "rel.docx"}, std::pair{Exporta::Pdf, "rel.pdf"}}) {
        SCOPED_TRACE(nome);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = pasta.filePath(QString::fromLatin1(nome));
        ASSERT_TRUE(EscreveAnterior(arquivo));
        zov::output::teste::ListaLonga lista(zov::output::teste::ListaLonga::kLinhasPorPagina * 12);
        MolduraPagina moldura(lista);
        CancelaApos cancela;
        moldura.progresso = &cancela;
        SuperficieImagem pic(lista.PapelRelatorio());
        EXPECT_EQ(moldura.ProssegueExecucao(pic, Navega::RelatorioInteiro, formato, arquivo), QString());
        EXPECT_TRUE(moldura.vgCancelou);
        EXPECT_EQ(Conteudo(arquivo), kAnterior);
        EXPECT_EQ(Nomes(pasta.path()), QStringList{QString::fromLatin1(nome)});
    }
}

// The program's printer set to a PDF file in a folder that refuses it: the print is refused with
// the cause before any page is laid out, as a printer queue that takes no jobs is.
TEST(ArquivoAoLadoImpressora, APdfPrinterInAFolderThatRefusesItSaysWhyFirst) {
    zov::output::teste::AplicacaoDoMotor();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("falta/rel.pdf"));
    zov::output::teste::ListaLonga lista(zov::output::teste::ListaLonga::kLinhasPorPagina * 3);
    MolduraPagina moldura(lista);
    SuperficieImpressora impressora(QString(), arquivo);
    const QString dito = moldura.ProssegueExecucao(impressora, Navega::RelatorioInteiro);
    EXPECT_TRUE(dito.startsWith(QStringLiteral("75 - Não foi possível gravar o arquivo \"%1\": o arquivo ou a pasta não existe")
                                    .arg(arquivo)))
        << dito.toStdString();
    EXPECT_EQ(moldura.paginasProduzidas, 0);
    EXPECT_EQ(Nomes(pasta.path()), QStringList{});
}

// A report exported as pictures writes all its pages or none: a disk that fills at the third page
// leaves every earlier file of the pages' names byte for byte as it was, no page of this run and
// no temporary, and says why.
TEST(ArquivoAoLadoImagens, APictureExportIsWrittenAllPagesOrNone) {
    for (const auto& [formato, nome, extensao] : {std::tuple{Exporta::Jpeg, "Jpeg", "jpg"}, std::tuple{Exporta::Gif, "Gif", "gif"},
                                                  std::tuple{Exporta::Bmp, "Bmp", "bmp"}}) {
        SCOPED_TRACE(nome);
        const QString ext = QString::fromLatin1(extensao);
        qint64 pagina = 0; // the size of one page's file
        {
            QTemporaryDir medida;
            ASSERT_TRUE(medida.isValid());
            ASSERT_EQ(RodaExportacao(formato, medida.filePath(QStringLiteral("rel.") + ext), 1), QString());
            pagina = QFileInfo(medida.filePath(QStringLiteral("rel1.") + ext)).size();
            ASSERT_GT(pagina, 0);
        }
        DiscoPequeno disco(16 << 20);
        if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
        QStringList esperados{QStringLiteral("outro-programa")};
        for (int p = 1; p <= 6; ++p) {
            esperados << QStringLiteral("rel%1.").arg(p) + ext;
            ASSERT_TRUE(EscreveAnterior(disco.Caminho(esperados.last())));
        }
        esperados.sort();
        ASSERT_TRUE(disco.Enche(2 * pagina + pagina / 2 + 8192));
        const QString dito = RodaExportacao(formato, disco.Caminho(QStringLiteral("rel.") + ext), 6);
        EXPECT_TRUE(dito.contains(QStringLiteral("não há espaço livre no disco."))) << dito.toStdString();
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(Conteudo(disco.Caminho(QStringLiteral("rel%1.").arg(p) + ext)), kAnterior) << p;
        EXPECT_EQ(Nomes(disco.Pasta()), esperados);
    }
}

// A flush the system refuses (through the program's one flush, engine::GravaNoDisco), of a file
// or of its folder after the rename, fails the write with its cause and leaves the earlier files
// of the names as they were: one file, and a set of files that take their names together (with a
// file the set removes), whose second file's flush fails. Without a failure the set replaces
// every file and removes the one it removes.
TEST(ArquivoAoLadoNoDisco, AFlushThatFailsIsToldAndLeavesTheEarlierFiles) {
    struct Caso {
        const char* nome;
        int arquivos;      // 1: GravaArquivo; more: a set (ArquivosAoLado) removing "sai.txt" too
        bool pasta;        // the folder's flush fails, else a file's
        int falha;         // which flush of that kind fails (0: none)
        bool anteriores;   // the names hold earlier files
    };
    const Caso casos[] = {
        {"Arquivo", 1, false, 1, true},          {"Pasta", 1, true, 1, true},
        {"PastaSemAnterior", 1, true, 1, false}, {"ArquivoDoConjunto", 3, false, 2, true},
        {"PastaDoConjunto", 3, true, 1, true},   {"ConjuntoSemFalha", 3, false, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        QStringList nomes;
        for (int i = 1; i <= c.arquivos; ++i)
            nomes << QStringLiteral("arquivo%1.txt").arg(i);
        if (c.arquivos > 1)
            nomes << QStringLiteral("sai.txt");
        for (const QString& nome : nomes) {
            if (c.anteriores) {
                ASSERT_TRUE(EscreveAnterior(pasta.filePath(nome)));
            }
        }
        int chamadas = 0;
        const auto falhas = zov::engine::costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& caminho) {
            return QFileInfo(caminho).isDir() == c.pasta && ++chamadas == c.falha ? EIO : 0;
        });
        QString dito;
        if (c.arquivos == 1) {
            dito = zov::platform::GravaArquivo(pasta.filePath(nomes[0]), "novo");
        } else {
            zov::platform::ArquivosAoLado conjunto;
            for (int i = 0; i < c.arquivos; ++i)
                ASSERT_TRUE(conjunto.Novo(pasta.filePath(nomes[i]))->Escreve("novo"));
            conjunto.Remove(pasta.filePath(QStringLiteral("sai.txt")));
            if (!conjunto.Conclui())
                dito = conjunto.Erro();
        }
        QStringList ficaram = c.anteriores || c.falha == 0 ? nomes : QStringList{};
        if (c.falha == 0) {
            EXPECT_EQ(dito, QString());
            ficaram.removeAll(QStringLiteral("sai.txt"));
            for (const QString& nome : ficaram)
                EXPECT_EQ(Conteudo(pasta.filePath(nome)), "novo") << nome.toStdString();
        } else {
            EXPECT_TRUE(dito.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1").arg(pasta.path())))
                << dito.toStdString();
            EXPECT_TRUE(dito.endsWith(zov::engine::MotivoDoErrno(EIO) + u'.')) << dito.toStdString();
            for (const QString& nome : ficaram)
                EXPECT_EQ(Conteudo(pasta.filePath(nome)), kAnterior) << nome.toStdString();
        }
        ficaram.sort();
        EXPECT_EQ(Nomes(pasta.path()), ficaram);
    }
}

// A whole file made elsewhere (a download checked in a work folder) is put in place by the writer:
// moved by the one rename on the same file system, copied, every write checked, from another; a
// disk that fills during that copy is told with its cause and the earlier file stays.
TEST(ArquivoAoLadoAdota, AFileMadeElsewhereIsPutInPlaceWhole) {
    QTemporaryDir trabalho;
    ASSERT_TRUE(trabalho.isValid());
    const QByteArray conteudo = TextoAleatorio(200000).toLatin1();
    const auto pronto = [&] {
        const QString caminho = trabalho.filePath(QStringLiteral("recebido"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size());
        return caminho;
    };
    {
        SCOPED_TRACE("the same file system");
        const QString arquivo = trabalho.filePath(QStringLiteral("backup.zip"));
        ASSERT_TRUE(EscreveAnterior(arquivo));
        zov::platform::ArquivoAoLado a(arquivo, zov::platform::Dispositivo::Recusa);
        ASSERT_TRUE(a.Abre() && a.Adota(pronto()) && a.Conclui()) << a.Erro().toStdString();
        EXPECT_EQ(Conteudo(arquivo), conteudo);
        EXPECT_EQ(Nomes(trabalho.path()), QStringList{QStringLiteral("backup.zip")});
    }
    for (const bool cheio : {false, true}) {
        SCOPED_TRACE(cheio ? "another file system that fills" : "another file system");
        DiscoPequeno disco(4 << 20);
        if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
        const QString arquivo = disco.Caminho(QStringLiteral("backup.zip"));
        ASSERT_TRUE(EscreveAnterior(arquivo));
        const QString recebido = pronto();
        QString dito;
        {
            zov::platform::ArquivoAoLado a(arquivo, zov::platform::Dispositivo::Recusa);
            ASSERT_TRUE(a.Abre());
            if (cheio) {
                ASSERT_TRUE(disco.Enche(8192));
            }
            if (!a.Adota(recebido) || !a.Conclui())
                dito = a.Erro();
        }
        EXPECT_EQ(dito, cheio ? QStringLiteral("Não foi possível gravar o arquivo \"%1\": não há espaço livre no disco.")
                                    .arg(arquivo)
                              : QString());
        EXPECT_EQ(Conteudo(arquivo), cheio ? kAnterior : conteudo);
        QStringList esperados{QStringLiteral("backup.zip")};
        if (cheio) esperados << QStringLiteral("outro-programa");
        esperados.sort();
        EXPECT_EQ(Nomes(disco.Pasta()), esperados);
    }
}

// The temporary beside a name as long as a name may be (255 bytes) still fits in the folder, and
// a name that is a symbolic link stays one: the file it points to is replaced.
TEST(ArquivoAoLadoNome, ALongNameAndASymbolicLinkAreWritten) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString longo = pasta.filePath(QString(251, u'n') + QStringLiteral(".txt"));
    EXPECT_EQ(zov::platform::GravaArquivo(longo, "texto"), QString());
    EXPECT_EQ(Conteudo(longo), "texto");

    const QString alvo = pasta.filePath(QStringLiteral("alvo.txt"));
    const QString ligacao = pasta.filePath(QStringLiteral("ligacao.txt"));
    ASSERT_TRUE(EscreveAnterior(alvo));
    ASSERT_TRUE(QFile::link(alvo, ligacao));
    EXPECT_EQ(zov::platform::GravaArquivo(ligacao, "novo"), QString());
    EXPECT_TRUE(QFileInfo(ligacao).isSymLink());
    EXPECT_EQ(Conteudo(alvo), "novo");
    EXPECT_EQ(Nomes(pasta.path()).size(), 3);
}

} // namespace
