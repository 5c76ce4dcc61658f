// Archives made to fill the disk, and the failures of the backup's and restore's own files: what
// is written before a refusal, and what the user is told.
#include "admin/backup/ConfereBackup.h"
#include "admin/backup/Costuras.h"
#include "admin/backup/PaginasDoBanco.h"
#include "admin/backup/PastaTrabalho.h"
#include "admin/backup/ServicosZip.h"
#include "admin/gestao/Backup.h"
#include "admin/gestao/ZipDeclarando.h"
#include "apoio/DiscoPequeno.h"
#include "apoio/Espera.h"
#include "apoio/MunicipioDeTeste.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Workspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cerrno>
#include <functional>
#include <random>

QApplication& AplicacaoGestao();

using namespace zov;
using core::teste::UnidadeDeTeste;

namespace {

QByteArray Le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Grava(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Bytes of the hidden work folders in `pasta`: what an unpacking wrote so far.
qint64 BytesEmTrabalho(const QString& pasta) {
    qint64 total = 0;
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral(".zov-*")}, QDir::Dirs | QDir::Hidden)) {
        QDirIterator it(QDir(pasta).filePath(nome), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) total += QFileInfo(it.next()).size();
    }
    return total;
}

// The first page of a database of `paginas` pages whose schema is empty: the real header of `banco`
// with its counts changed, and a schema leaf without cells, so that no other page is reached.
QByteArray PrimeiraPagina(const QByteArray& banco, quint32 paginas) {
    const quint32 pagina = qFromBigEndian<quint16>(banco.constData() + 16);
    QByteArray p(qsizetype(pagina), '\0');
    p.replace(0, 100, banco.left(100));
    qToBigEndian<quint32>(paginas, p.data() + 28);
    qToBigEndian<quint32>(0, p.data() + 32); // no free list
    qToBigEndian<quint32>(0, p.data() + 36);
    p[100] = char(13);                                             // a table's leaf
    qToBigEndian<quint16>(quint16(pagina - quint8(banco[20])), p.data() + 105); // content from the end: no cells
    return p;
}

class ArquivoHostilTest : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoGestao();
        u.insere(0, "Usuario", {{"Codigo_municipio", "041"}, {"Sigla", "PMX"}, {"Exercicio", "2024"}, {"Cgc", ""}});
        u.insere(0, "Motorista", {{"Codigo_m", "0001"}, {"Nome", "ANTIGO"}});
    }
    QString mdb() const { return u.arquivo(0); }
    QString conexao() const { return core::ConexaoBanco(0); }
    admin::EntidadeBackup entidade() const { return {"041", "PMX", "2024", ""}; }

    // The restore of `arquivo`: its refusal, and the most its work folder held while it unpacked.
    QString restaura(const QString& arquivo, qint64* maisEscrito = nullptr) {
        const QString pastaDoBanco = QFileInfo(mdb()).absolutePath();
        qint64 maior = 0;
        QString recusa;
        try {
            admin::Backup::Restaura(arquivo, mdb(), conexao(), entidade(), [&](const QString&) {
                maior = std::max(maior, BytesEmTrabalho(pastaDoBanco));
                return true;
            });
        } catch (const admin::ErroBackup& e) {
            recusa = e.mensagem();
        }
        if (maisEscrito) *maisEscrito = maior;
        return recusa;
    }

    // An archive holding `banco` as VEICULO.MDB.
    QString arquivoDe(const QByteArray& banco, const QString& nome) {
        const QString mdbTemp = pasta.filePath(nome + ".MDB");
        EXPECT_TRUE(Grava(mdbTemp, banco));
        const QString zip = pasta.filePath(nome + ".dll");
        EXPECT_EQ(admin::ServicosZip::Compacta(zip, mdbTemp, "VEICULO.MDB"), QString());
        QFile::remove(mdbTemp);
        return zip;
    }

    // Twelve pictures of 300 kB to 1.3 MB in the unit: long values, the overflow pages of some
    // written before their leaf.
    void DozeFotos() {
        u.executa(0, "DELETE FROM Coordenador");
        std::mt19937 gerador(5);
        for (int i = 0; i < 12; ++i) {
            QByteArray foto(qsizetype(300 * 1024 + i * 97 * 1024), '\0');
            for (char& c : foto) c = char(gerador());
            u.insere(0, "Coordenador", {{"Nome_coordenador", QStringLiteral("C%1").arg(i)}, {"Foto", foto}});
        }
    }

    UnidadeDeTeste u;
    QTemporaryDir pasta;
};

// Pages made to look like a database's at their first bytes (a b-tree page's kind, the number of
// a page of the file) and noise after: refused at the first such page, before anything is written;
// a file that pages reach nowhere is refused at its end, never kept.
TEST_F(ArquivoHostilTest, PaginasDeRuidoSaoRecusadasNaPrimeira) {
    const QByteArray banco = Le(mdb());
    const quint32 pagina = qFromBigEndian<quint16>(banco.constData() + 16);
    constexpr quint32 kPaginas = 1024; // 4 MB of 4 KB pages
    std::mt19937 gerador(7);
    const auto ruido = [&](quint32) {
        QByteArray p(qsizetype(pagina), '\0');
        for (char& c : p) c = char(gerador());
        return p;
    };
    const auto arquivo = [&](const char* nome, const std::function<void(quint32, QByteArray&)>& marca) {
        QByteArray b = PrimeiraPagina(banco, kPaginas);
        for (quint32 n = 2; n <= kPaginas; ++n) {
            QByteArray p = ruido(n);
            marca(n, p);
            b += p;
        }
        return arquivoDe(b, QString::fromLatin1(nome));
    };
    const struct {
        const char* caso;
        QString arquivo;
        const char* dito;
        qint64 limite; // bytes the work folder may have held
    } casos[] = {
        {"folhas", arquivo("folhas", [](quint32, QByteArray& p) { p[0] = char(13); }),
         "não confere com o seu cabeçalho: a página 2 não é uma página de banco de dados", 64 * 1024},
        {"encadeadas", arquivo("encadeadas", [&](quint32 n, QByteArray& p) {
             qToBigEndian<quint32>(n < kPaginas ? n + 1 : 0, p.data());
         }),
         "a página 2 não pertence a nenhuma tabela", qint64(kPaginas) * pagina + 64 * 1024},
    };
    const QByteArray vivo = Le(mdb());
    for (const auto& c : casos) {
        qint64 escrito = 0;
        const QString recusa = restaura(c.arquivo, &escrito);
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.dito))) << c.caso << ": " << recusa.toStdString();
        EXPECT_LE(escrito, c.limite) << c.caso;
        EXPECT_EQ(BytesEmTrabalho(QFileInfo(mdb()).absolutePath()), 0) << c.caso;
        EXPECT_EQ(Le(mdb()), vivo) << c.caso;
    }
}

// An entry whose data run far past the size its headers declare (a database of 16 pages that
// inflates to 64 MB) is refused at its first block: what is written never passes the declared size.
TEST_F(ArquivoHostilTest, EntradaMaiorQueODeclaradoParaNoDeclarado) {
    const QByteArray banco = Le(mdb());
    const quint32 pagina = qFromBigEndian<quint16>(banco.constData() + 16);
    const QByteArray conteudo = PrimeiraPagina(banco, 16) + QByteArray(64 << 20, '\0');
    const QString zip = pasta.filePath("inflavel.dll");
    GravaZipDeclarando(zip, conteudo, quint64(16) * pagina);
    ASSERT_LT(QFileInfo(zip).size(), qint64(1) << 20);
    qint64 escrito = 0;
    const QString recusa = restaura(zip, &escrito);
    EXPECT_TRUE(recusa.contains("VEICULO.MDB é maior do que o tamanho declarado")) << recusa.toStdString();
    EXPECT_LE(escrito, qint64(16) * pagina);
}

// Pages that wait for the page that reaches them are bounded: a chain of overflow-like pages that
// nothing reaches stops at the bound, whatever size the header claims.
TEST_F(ArquivoHostilTest, PaginasEmEsperaParamNoLimite) {
    const QByteArray banco = Le(mdb());
    const quint32 pagina = qFromBigEndian<quint16>(banco.constData() + 16);
    constexpr quint32 kPaginas = 1u << 20; // claims 4 GB
    constexpr quint64 kLimite = quint64(1) << 20;
    const QByteArray primeira = PrimeiraPagina(banco, kPaginas);
    const admin::ConfereBlocoZip confere = admin::ConfereBackup::Paginas("a.dll", "VEICULO.MDB", kLimite);
    std::mt19937 gerador(3);
    quint64 aceitos = 0;
    QString recusa;
    for (quint64 posicao = 0; recusa.isEmpty() && posicao < (quint64(64) << 20); posicao += 1 << 20) {
        QByteArray bloco(1 << 20, '\0');
        for (char& c : bloco) c = char(gerador());
        for (qsizetype p = 0; p < bloco.size(); p += pagina) {
            const quint32 n = quint32((posicao + quint64(p)) / pagina + 1);
            qToBigEndian<quint32>(n + 1, bloco.data() + p); // each page names the next: a chain
        }
        if (posicao == 0) bloco.replace(0, primeira.size(), primeira);
        recusa = confere(posicao, bloco);
        if (recusa.isEmpty()) aceitos += quint64(bloco.size());
    }
    EXPECT_TRUE(recusa.contains("não é uma página de banco de dados")) << recusa.toStdString();
    EXPECT_LE(aceitos, kLimite);
}

// An archive whose first page is a real database's (the schema's interior page, its leaves to come)
// and whose other pages only look like b-tree leaves, each with one cell of junk: the schema cannot
// be read, so the pages are taken as b-tree pages that nothing reaches, and they count against the
// program's bound of 64 MB from the first page on. The 96 MB entry stops within the bound (and the
// block being checked), and the live database stays as it was.
TEST_F(ArquivoHostilTest, PaginasQueSoParecemDeArvoreParamNoLimiteDoPrograma) {
    const QByteArray banco = Le(mdb());
    const quint32 pagina = qFromBigEndian<quint16>(banco.constData() + 16);
    const quint32 util = pagina - quint8(banco[20]);
    ASSERT_EQ(quint8(banco[100]), 5) << "the schema's root page is an interior page";
    constexpr quint64 kEntrada = quint64(96) << 20;
    const quint32 paginas = quint32(kEntrada / pagina);
    QByteArray b = banco.left(qsizetype(pagina));
    qToBigEndian<quint32>(paginas, b.data() + 28);
    qToBigEndian<quint32>(0, b.data() + 32); // no free list
    qToBigEndian<quint32>(0, b.data() + 36);
    b.reserve(qsizetype(kEntrada));
    std::mt19937 gerador(11);
    const quint32 celula = util - 22; // one cell of 22 bytes at the end of the usable part
    for (quint32 n = 2; n <= paginas; ++n) {
        QByteArray p(qsizetype(pagina), '\0');
        p[0] = char(13); // a table's leaf
        qToBigEndian<quint16>(1, p.data() + 3);
        qToBigEndian<quint16>(quint16(celula), p.data() + 5);
        qToBigEndian<quint16>(quint16(celula), p.data() + 8);
        p[celula] = char(20);          // payload
        p[celula + 1] = char(n & 0x7F); // rowid
        p[celula + 2] = char(0x7F);    // a record header longer than the record: never a row of the schema
        // Noise in the free part, so that the pages pack as loosely as a database's.
        for (qsizetype k = 16; k < 272; ++k) p[k] = char(gerador());
        b += p;
    }
    const QString zip = arquivoDe(b, "parecido");
    b = QByteArray();
    const QByteArray vivo = Le(mdb());
    qint64 escrito = 0;
    const QString recusa = restaura(zip, &escrito);
    EXPECT_TRUE(recusa.contains("não é uma página de banco de dados")) << recusa.toStdString();
    EXPECT_LE(escrito, (qint64(64) << 20) + (qint64(1) << 20));
    EXPECT_EQ(BytesEmTrabalho(QFileInfo(mdb()).absolutePath()), 0);
    EXPECT_EQ(Le(mdb()), vivo);
}

// The first page is held to a b-tree page's form like every other: a real database whose first
// page's b-tree header is broken is refused at that page, before a page of it is written, not at
// its end for the pages nothing reached.
TEST_F(ArquivoHostilTest, PrimeiraPaginaQueNaoEDeBancoParaNela) {
    QByteArray banco = Le(mdb());
    banco[100] = char(1); // no kind of b-tree page
    const QString zip = arquivoDe(banco, "primeira");
    const QByteArray vivo = Le(mdb());
    qint64 escrito = 0;
    const QString recusa = restaura(zip, &escrito);
    EXPECT_TRUE(recusa.contains("não confere com o seu cabeçalho: a página 1 não é uma página de banco de dados."))
        << recusa.toStdString();
    EXPECT_LT(escrito, qFromBigEndian<quint16>(banco.constData() + 16)); // not a page of it
    EXPECT_EQ(Le(mdb()), vivo);
}

// SQLite keeps at least 480 bytes of every page for data: a header whose reserved bytes (byte 20)
// leave less is damaged, refused before anything is written, whatever the page size.
TEST_F(ArquivoHostilTest, BytesReservadosDeixamAoMenos480PorPagina) {
    const QByteArray real = Le(mdb()).left(100);
    const struct {
        quint32 pagina;
        quint8 reservados;
        bool aceito;
    } casos[] = {{512, 0, true}, {512, 32, true}, {512, 33, false}, {512, 255, false},
                 {1024, 255, true}, {4096, 255, true}};
    for (const auto& c : casos) {
        QByteArray h = real;
        qToBigEndian<quint16>(quint16(c.pagina), h.data() + 16);
        h[20] = char(c.reservados);
        const quint32 paginas = qFromBigEndian<quint32>(h.constData() + 28);
        const QString dito =
            admin::ConfereBackup::Cabecalho("a.dll", "VEICULO.MDB", quint64(paginas) * c.pagina, 0, h);
        EXPECT_EQ(dito.isEmpty(), c.aceito) << c.pagina << " " << int(c.reservados) << ": " << dito.toStdString();
        if (!c.aceito) {
            EXPECT_TRUE(dito.endsWith("tem um cabeçalho danificado.")) << dito.toStdString();
        }
    }
}

// A mark that a waiting page of a chain leaves on the next page of its chain goes once that page
// is seen: what the check keeps is what is still to come, never a mark per chain page of the
// whole file (the unit with its pictures).
TEST_F(ArquivoHostilTest, MarcasDasCadeiasSaemQuandoAPaginaChega) {
    DozeFotos();
    const QByteArray b = Le(mdb());
    admin::PaginasDoBanco paginas(b.left(100), admin::PaginasDoBanco::kLimiteEmEspera);
    const quint32 tamanho = paginas.tamanhoPagina();
    std::size_t maisMarcas = 0;
    for (qsizetype p = 0; p < b.size(); p += tamanho) {
        ASSERT_EQ(paginas.Pagina(quint32(p / tamanho + 1), QByteArrayView(b).sliced(p, tamanho)), QString());
        maisMarcas = std::max(maisMarcas, paginas.paginasApontadas());
    }
    EXPECT_EQ(paginas.Fim(), QString());
    EXPECT_GT(maisMarcas, 0u) << "no chain waited: the case shows nothing";
    EXPECT_EQ(paginas.paginasApontadas(), 0u);
}

// Real databases pass the page checks whole: the schema's empty unit, a unit with long values
// (pictures of several megabytes, the overflow pages of some coming before their leaf) and the
// generated municipality, as the backup copies them (VACUUM INTO) and as they lie.
TEST_F(ArquivoHostilTest, BancosReaisPassamPelasPaginas) {
    DozeFotos();
    const QString copia = pasta.filePath("copia.MDB");
    {
        engine::Workspace ws(core::gDBEngine());
        auto db = ws.OpenDatabase(mdb(), false, true, conexao());
        engine::Comando c = db->conexao().comando(QStringLiteral("VACUUM INTO ?"));
        c.ligaTexto(1, copia);
        c.executa();
    }
    const QString municipio = core::teste::MunicipioGerado(0.05, 1, 2026);
    const QString municipioCopia = pasta.filePath("municipio.MDB");
    {
        engine::Workspace ws(core::gDBEngine());
        auto db = ws.OpenDatabase(municipio, false, true, core::ConexaoBanco(0));
        engine::Comando c = db->conexao().comando(QStringLiteral("VACUUM INTO ?"));
        c.ligaTexto(1, municipioCopia);
        c.executa();
    }
    for (const QString& arquivo : {mdb(), copia, municipio, municipioCopia}) {
        const QByteArray b = Le(arquivo);
        ASSERT_GT(b.size(), 0) << arquivo.toStdString();
        const admin::ConfereBlocoZip confere =
            admin::ConfereBackup::Paginas("a.dll", "VEICULO.MDB", admin::PaginasDoBanco::kLimiteEmEspera);
        QString recusa;
        for (qsizetype p = 0; recusa.isEmpty() && p < b.size(); p += 1 << 20) recusa = confere(quint64(p), b.mid(p, 1 << 20));
        if (recusa.isEmpty()) recusa = confere(quint64(b.size()), {});
        EXPECT_TRUE(recusa.isEmpty()) << arquivo.toStdString() << ": " << recusa.toStdString();
    }
}

// A database after a large deletion, never vacuumed: its free pages lie in the free list, whose
// trunks a deletion makes before the pages they list and before the trunk that names them (the
// header's trunk is the newest), so most of the list comes before the header's chain reaches it.
// Made by the stock sqlite3 shell: pictures of 1 MB written and deleted, their pages left with their
// old contents (secure_delete off) or zeroed (on). Zipped by hand as another tool would, the archive
// restores: every page of the free list is a page of the database. The free pages are checked
// against a bound smaller than they are (1 MB, the program's 64 MB scaled to the case); the zeroed
// ones are more than the 64 MB a database packs freely into, so that their packing counts.
struct CasoLivres {
    const char* nome;
    bool zeradas; // secure_delete on: the free pages hold zeros
    int megas;    // pictures written and deleted
};

class PaginasLivres : public ArquivoHostilTest, public ::testing::WithParamInterface<CasoLivres> {
protected:
    // Writes `megas` pictures of 1 MB into the unit and deletes them, with the stock sqlite3 shell.
    bool EscreveEApaga(int megas, bool zeradas) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-cmd"),
                     QStringLiteral(".load " ZOV_PROGRAM_DIR "/zov_sqlite"), mdb()});
        if (!shell.waitForStarted(zov::teste::kGuardaMs)) return false;
        shell.write(QStringLiteral("PRAGMA secure_delete = %1;\n"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)\n"
                                   "  INSERT INTO Coordenador (Nome_coordenador, Foto) SELECT 'C' || i, randomblob(1048576) FROM n;\n"
                                   "DELETE FROM Coordenador;\n.quit\n")
                        .arg(zeradas ? QStringLiteral("ON") : QStringLiteral("OFF"))
                        .arg(megas)
                        .toUtf8());
        shell.closeWriteChannel();
        if (!shell.waitForFinished(zov::teste::kGuardaMs)) return false;
        const QByteArray erros = shell.readAllStandardError();
        EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
        return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
    }
};

TEST_P(PaginasLivres, BancoComPaginasLivresRestaura) {
    const CasoLivres caso = GetParam();
    ASSERT_TRUE(EscreveEApaga(caso.megas, caso.zeradas));
    const QByteArray banco = Le(mdb());
    const quint32 pagina = qFromBigEndian<quint16>(banco.constData() + 16);
    const quint32 livres = qFromBigEndian<quint32>(banco.constData() + 36);
    ASSERT_GT(quint64(livres) * pagina, quint64(caso.megas) << 20) << "the deletion freed no pages";
    ASSERT_NE(qFromBigEndian<quint32>(banco.constData() + 32), 0u) << "no free list";
    // The pages as they are written, against a bound smaller than the free pages.
    const admin::ConfereBlocoZip confere = admin::ConfereBackup::Paginas("a.dll", "VEICULO.MDB", quint64(1) << 20);
    QString recusa;
    for (qsizetype p = 0; recusa.isEmpty() && p < banco.size(); p += 1 << 20) recusa = confere(quint64(p), banco.mid(p, 1 << 20));
    if (recusa.isEmpty()) recusa = confere(quint64(banco.size()), {});
    EXPECT_EQ(recusa.toStdString(), "");

    // The whole restore, from an archive zipped by hand.
    const QString zip = arquivoDe(banco, QString::fromLatin1(caso.nome));
    if (caso.zeradas) {
        ASSERT_LT(QFileInfo(zip).size() * 100, banco.size()) << "the archive packs as a database in use: the case shows nothing";
    }
    u.executa(0, "UPDATE Motorista SET Nome = 'DEPOIS' WHERE Codigo_m = '0001'");
    EXPECT_EQ(restaura(zip).toStdString(), "");
    EXPECT_EQ(u.consulta(0, "SELECT Nome FROM Motorista WHERE Codigo_m = ?", {"0001"}), QStringList{"ANTIGO"});
    const QByteArray restaurado = Le(mdb());
    ASSERT_GE(restaurado.size(), 100);
    EXPECT_EQ(qFromBigEndian<quint32>(restaurado.constData() + 36), livres) << "the restored database is not the archive's";
}

INSTANTIATE_TEST_SUITE_P(Livres, PaginasLivres,
                         ::testing::Values(CasoLivres{"conteudo_antigo", false, 6}, CasoLivres{"zeradas", true, 70}),
                         [](const ::testing::TestParamInfo<CasoLivres>& caso) { return std::string(caso.param.nome); });

// Another entity's backup is refused once its entity's page is unpacked, at its first megabytes,
// not after the whole file was written and checked.
TEST_F(ArquivoHostilTest, BackupDeOutroOrgaoParaNasPrimeirasPaginas) {
    const QString copia = pasta.filePath("outro.MDB");
    ASSERT_TRUE(QFile::copy(mdb(), copia));
    {
        engine::Workspace ws(core::gDBEngine());
        auto db = ws.OpenDatabase(copia, false, false, conexao());
        db->Execute("UPDATE Usuario SET Codigo_municipio = '099'");
        // The bulk of the file: a picture of 8 MB, after the schema's pages.
        db->conexao().executa(QStringLiteral("INSERT INTO Coordenador (Nome_coordenador, Foto) VALUES ('X', randomblob(8388608))"));
    }
    const QString zip = pasta.filePath("VEICULO099_PMX2024.dll");
    ASSERT_EQ(admin::ServicosZip::Compacta(zip, copia, "VEICULO.MDB"), QString());
    const QByteArray vivo = Le(mdb());
    qint64 escrito = 0;
    const QString recusa = restaura(zip, &escrito);
    EXPECT_TRUE(recusa.startsWith("O banco de dados deste backup pertence a outro órgão (município 099"))
        << recusa.toStdString();
    EXPECT_LT(escrito, qint64(2) << 20);
    EXPECT_EQ(Le(mdb()), vivo);
}

// A folder or a device chosen as the archive is told as what it is.
TEST_F(ArquivoHostilTest, RestaurarPastaOuDispositivoDizOQueE) {
    const struct {
        QString arquivo;
        const char* dito;
    } casos[] = {
        {pasta.path(), "é uma pasta, não um arquivo"},
        {QStringLiteral("/dev/full"), "não é um arquivo comum, e sim um dispositivo ou canal do sistema"},
    };
    for (const auto& c : casos) {
        const QString recusa = restaura(c.arquivo);
        EXPECT_TRUE(recusa.startsWith(QStringLiteral("Não foi possível abrir o arquivo '%1': ").arg(c.arquivo)))
            << recusa.toStdString();
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.dito))) << recusa.toStdString();
        EXPECT_FALSE(recusa.contains("libzip")) << recusa.toStdString();
    }
}

// A file of a hidden work folder that cannot be written is told by the folder the user knows, with
// the system's cause.
TEST_F(ArquivoHostilTest, GravacaoNaPastaDeTrabalhoDizAPastaDoUsuario) {
    const QString zip = arquivoDe(Le(mdb()), "backup");
    const QString trabalho = pasta.filePath(".zov-restauracao-teste");
    ASSERT_TRUE(QDir().mkpath(QDir(trabalho).filePath("VEICULO.MDB"))); // a folder where the file goes
    const QString erro = admin::ServicosZip::Descompacta(zip, "*.MDB", trabalho, false);
    EXPECT_EQ(erro, QStringLiteral("Não foi possível gravar na pasta '%1': há uma pasta com o nome do arquivo VEICULO.MDB.")
                        .arg(pasta.path()))
        << erro.toStdString();
}

// The backup's and the restore's work folders on a disk that only reads, a file where a folder of
// the path should be, a name longer than the disk takes: each told by the user's folder or file
// and the system's cause, never by a hidden work file.
TEST_F(ArquivoHostilTest, FalhasDoBackupDizemACausaPelaPastaDoUsuario) {
    const QString destino = pasta.filePath("backups");
    ASSERT_TRUE(QDir().mkpath(destino));
    ASSERT_TRUE(Grava(pasta.filePath("arquivo"), "x"));
    const QString longo = QDir(destino).filePath(QString(300, u'V') + ".dll");
    const auto gera = [&](const QString& zip) {
        try {
            admin::Backup::Gera(mdb(), conexao(), zip);
        } catch (const admin::ErroBackup& e) {
            return e.mensagem();
        }
        return QString();
    };
    QString soLeituraBackup, soLeituraRestauracao;
    {
        // No work folder can be made (EROFS: a disk mounted read-only).
        const auto disco =
            admin::costuras::FalhaDaPastaDeTrabalho.EmTeste([](const QString&) { return EROFS; });
        soLeituraBackup = gera(QDir(destino).filePath("VEICULO041_PMX2024.dll"));
        soLeituraRestauracao = restaura(pasta.filePath("qualquer.dll"));
    }
    const QString pastaDoBanco = QFileInfo(mdb()).absolutePath();
    const struct {
        const char* caso;
        QString dito;
        QString esperado;
    } casos[] = {
        {"backup, disco só de leitura", soLeituraBackup,
         QStringLiteral("Não foi possível gravar na pasta '%1': o disco ou a pasta só permite leitura.").arg(destino)},
        {"restauração, disco só de leitura", soLeituraRestauracao,
         QStringLiteral("Não foi possível gravar na pasta '%1': o disco ou a pasta só permite leitura.").arg(pastaDoBanco)},
        {"arquivo no caminho", gera(pasta.filePath("arquivo/sub/VEICULO041_PMX2024.dll")),
         QStringLiteral("Não foi possível criar a pasta '%1': uma parte do caminho não é uma pasta.")
             .arg(pasta.filePath("arquivo/sub"))},
        {"nome longo", gera(longo),
         QStringLiteral("Não foi possível gravar o arquivo '%1': o nome do arquivo é longo demais para o sistema de "
                        "arquivos (no máximo 255 bytes por nome).")
             .arg(longo)},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(c.dito.startsWith(c.esperado)) << c.caso << ": " << c.dito.toStdString();
        EXPECT_FALSE(c.dito.contains(".zov-")) << c.caso;
    }
    EXPECT_TRUE(QDir(destino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A backup onto a disk without room for the database's copy names that disk's folder, the one the
// user frees space on, never the data folder's disk that was only read; the earlier archive stays.
TEST_F(ArquivoHostilTest, BackupNumDiscoCheioDizODiscoDoDestino) {
    teste::DiscoPequeno disco(64 * 1024); // the database alone is about 700 kB
    if (!disco.Montado()) GTEST_SKIP() << "montar um disco pequeno pede root";
    const QString zip = disco.Caminho("VEICULO041_PMX2024.dll");
    ASSERT_TRUE(Grava(zip, "backup anterior"));
    QString dito;
    try {
        admin::Backup::Gera(mdb(), conexao(), zip);
    } catch (const admin::ErroBackup& e) {
        dito = e.mensagem();
    }
    EXPECT_TRUE(dito.startsWith(QStringLiteral("Não foi possível copiar o banco de dados '%1' para a pasta '%2': o disco "
                                               "dessa pasta está cheio")
                                    .arg(mdb(), disco.Pasta())))
        << dito.toStdString();
    EXPECT_FALSE(dito.contains(QStringLiteral("O disco do arquivo '%1'").arg(mdb()))) << dito.toStdString();
    EXPECT_FALSE(dito.contains(".zov-")) << dito.toStdString();
    QFile anterior(zip);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), QByteArray("backup anterior"));
    EXPECT_EQ(QDir(disco.Pasta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"VEICULO041_PMX2024.dll"});
}

} // namespace
