/*
 * Checks the audit log by writing through RegistraLog and RegistraAlteracao, then reading the file
 * back with LeLog and comparing the lines. The fixture gives its tests a session and database 0 in
 * a temporary folder, and collects the numbers passed to the log's warning handler. A record
 * change takes a pair of RegistraAlteracao calls around the write: true before the fields change,
 * to keep the old values, and false after it, to produce the line. The last test leaves the
 * fixture aside and has two station processes append to one file.
 */
#include "BancoAuditoria.h"

#include "apoio/Espera.h"
#include "core/auditoria/Auditoria.h"
#include "core/base/Cp1252.h"
#include "core/schema/DicionarioCampo.h"
#include "engine/Recordset.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zov::core {
namespace {

// The no-break space separates the parts of a log line; kMarca stands between a field's old and
// new value.
const QString N(QChar(0x00A0));
const QString kMarca = QStringLiteral(" \u00BB ");

QString Legenda(const char* campo) {
    return DicionarioCampo(QString::fromLatin1(campo), kItemLegenda);
}

// The log lines after the header, each without its moment ("yyyy/mm/dd hh:mm" and NBSP), which is
// checked to be a moment of the test's run.
QStringList SemMomento(const QStringList& linhas, const QDateTime& inicio) {
    QStringList resto;
    for (const QString& linha : linhas) {
        // The moment takes positions 0 to 15, the separator position 16, and the text starts at
        // 17.
        const QDateTime momento = QDateTime::fromString(linha.left(16), QStringLiteral("yyyy/MM/dd hh:mm"));
        EXPECT_TRUE(momento.isValid()) << linha.toStdString();
        // The logged moment has no seconds: a line written at 10:05:40 reads back as 10:05:00,
        // before a start at 10:05:30. The added minute makes up for that.
        EXPECT_GE(momento.addSecs(60), inicio) << linha.toStdString();
        EXPECT_LE(momento, QDateTime::currentDateTime()) << linha.toStdString();
        EXPECT_EQ(linha.mid(16, 1), N);
        resto << linha.mid(17);
    }
    return resto;
}

class LogAuditoria : public ::testing::Test {
protected:
    void SetUp() override {
        teste::PreparaSessao(pasta.path());
        teste::CriaBancoAuditoria();
        teste::AbreBancoAuditoria();
        gUsuario = QStringLiteral("JOSÉ");
        // The handler captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        anterior = DefineAvisoLog([this](int numero, const QString&) { avisos << numero; });
    }
    void TearDown() override {
        DefineAvisoLog(anterior);
        gBD[0].reset();
        // The switches are globals that a test turns off, so they are set again for the tests that
        // follow.
        gLogAtivo.fill(true);
    }

    // The header expected for the tables of CriaBancoAuditoria: the application, one line per
    // logged table, and the system events. Foto and Obs~interna have no caption here and the SYS~
    // table has no line. Foto at position 0 of Motorista still leaves its separator, hence the ';'
    // before Nome, while in the middle of Veiculo it leaves nothing.
    QStringList Cabecalho() const {
        return {QStringLiteral("Aplicação = ") + gNomeAplicacao,
                "*Veiculo" + N + Legenda("Codigo_v") + ';' + Legenda("Descricao_v") + ';' +
                    Legenda("Odometro") + ';' + Legenda("Dtseguro") + ';' + Legenda("Observacao"),
                "*Motorista" + N + ';' + Legenda("Nome"), "*Sistema" + N + "Evento"};
    }
    QStringList Linhas() const { return LeLog(CaminhoLog(0), gChaveLog[0]); }
    // Drops the header by its expected size, so a header of another length shows up here as wrong
    // events.
    QStringList Eventos() const { return SemMomento(Linhas().mid(Cabecalho().size()), inicio); }

    QTemporaryDir pasta;
    QList<int> avisos;
    AvisoLog anterior;
    const QDateTime inicio = QDateTime::currentDateTime();
};

TEST_F(LogAuditoria, PrimeiroEventoCriaOCabecalhoEOsSeguintesSoAcrescentam) {
    EXPECT_EQ(CaminhoLog(0), pasta.filePath("VEICULO.Lag"));
    RegistraLog(0, "Início da sessão");
    RegistraLog(0, "Impressão: \"Relação\" 50% ©");
    // Called on a log that already exists, it must report success and keep the two events, as the
    // size below confirms.
    EXPECT_EQ(CriaLog(0), 0);
    const QStringList linhas = Linhas();
    ASSERT_EQ(linhas.size(), Cabecalho().size() + 2);
    EXPECT_EQ(linhas.mid(0, Cabecalho().size()), Cabecalho());
    const QString cabeca = "Sistema" + N + "JOSÉ" + N + "[A]" + N;
    EXPECT_EQ(Eventos(), QStringList({cabeca + "Início da sessão", cabeca + "Impressão: \"Relação\" 50% ©"}));

    // Scrambled Windows-1252 lines ending in CR LF.
    QFile arquivo(CaminhoLog(0));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    // One CR LF per decoded line shows that line ends stay unscrambled and that scrambling yields
    // no extra pair.
    EXPECT_EQ(bytes.count("\r\n"), linhas.size());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains(Cp1252::Codifica("Aplicação")));
    EXPECT_FALSE(bytes.contains(Cp1252::Codifica("JOSÉ")));
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(LogAuditoria, NadaEscritoComLogDesligadoOuBancoFechado) {
    gLogAtivo[0] = false;
    RegistraLog(0, "desligado");
    // Switched on again so that the closed database is the sole reason for the second event to be
    // dropped.
    gLogAtivo[0] = true;
    gBD[0]->Close();
    RegistraLog(0, "fechado");
    EXPECT_FALSE(QFile::exists(CaminhoLog(0)));
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(LogAuditoria, FalhaDeArquivoEAvisadaEOCaminhoSegue) {
    // CaminhoLog follows gDirBancos, so the log now points into a folder that does not exist.
    // RegistraLog must return normally and pass 75 to the handler, while CriaLog tells the failure
    // by its result.
    gDirBancos[0] = pasta.filePath("nao-existe/");
    RegistraLog(0, "perdido");
    EXPECT_EQ(avisos, QList<int>{75});
    EXPECT_NE(CriaLog(0), 0);
}

TEST_F(LogAuditoria, InclusaoAlteracaoEExclusaoComValoresAntigosENovos) {
    auto rs = gBD[0]->OpenRecordset("Veiculo", engine::dbOpenTable);
    // The last member names the index whose field, Codigo_v, identifies the record at the start of
    // its lines.
    const OrigemAlteracao origem{0, "Veiculo", rs.get(), "Codigo veiculo"};
    const QString memo = QString(60, u'a');
    QString longo;
    for (int i = 0; i < 200; ++i)
        longo += QChar(u'A' + i % 26);
    QString longoNovo = longo;
    // The difference lies at position 119, far beyond the 50 characters shown, so the excerpt has
    // to move to it: it starts 5 characters earlier, at 114.
    longoNovo[119] = u'#';

    // Each step: the window's changes between the snapshot and the write.
    auto grava = [&](int estado, const std::function<void()>& muda) {
        // Edit or AddNew comes before the snapshot and the field changes after it; otherwise the
        // old values would already be the new ones.
        if (estado == 3) rs->Edit();
        if (estado == 2) rs->AddNew();
        RegistraAlteracao(origem, estado, true);
        muda();
        if (estado == 4) {
            rs->Delete();
        } else {
            rs->Update();
            // Makes the record just written current again, since the second call works on the
            // recordset's current record. After a deletion there is none to return to, so that
            // line depends on the snapshot.
            rs->setBookmark(rs->LastModified());
        }
        RegistraAlteracao(origem, estado, false);
    };
    grava(2, [&] {
        rs->Fields("Codigo_v").setValue("001");
        rs->Fields("Descricao_v").setValue("Ônibus escolar");
        rs->Fields("Odometro").setValue(1234.5);
        rs->Fields("Dtseguro").setValue(QDate(2026, 3, 1));
        rs->Fields("Foto").setValue(QByteArray("\x89PNG", 4));
        rs->Fields("Observacao").setValue(memo);
    });
    grava(3, [&] {
        rs->Fields("Descricao_v").setValue("Micro-ônibus");
        // A null value leaves nothing after the change mark, and an empty place in the later
        // deletion line.
        rs->Fields("Odometro").setValue(QVariant());
    });
    grava(3, [&] { // only unlogged fields: no line
        rs->Fields("Foto").setValue(QByteArray("GIF8", 4));
        rs->Fields("Obs~interna").setValue("x");
    });
    grava(3, [&] { rs->Fields("Observacao").setValue(longo); });
    grava(3, [&] { rs->Fields("Observacao").setValue(longoNovo); });
    grava(4, [] {});

    const QString cabeca = "Veiculo" + N + "JOSÉ" + N;
    // Six changes give five lines, as the one touching unlogged fields is left out. A long text is
    // cut to 50 characters; in a modification the new excerpt has dots on both sides, even when it
    // starts at position 0, and the old one has none after it.
    const QStringList esperado = {
        cabeca + "[I]" + N + "001" + N + "Ônibus escolar" + N + "1234,5" + N + "01/03/2026" + N +
            memo.left(50) + "...",
        cabeca + "[M]" + N + "001" + N + "Ônibus escolar" + kMarca + "Micro-ônibus" + N + "1234,5" + kMarca,
        cabeca + "[M]" + N + "001" + N + memo.left(50) + kMarca + "..." + longo.left(50) + "...",
        cabeca + "[M]" + N + "001" + N + "..." + longo.mid(114, 50) + kMarca + "..." +
            longoNovo.mid(114, 50) + "...",
        cabeca + "[E]" + N + "001" + N + "Micro-ônibus" + N + N + "01/03/2026" + N + longoNovo.left(50) +
            "...",
    };
    EXPECT_EQ(Linhas().mid(0, Cabecalho().size()), Cabecalho());
    EXPECT_EQ(Eventos(), esperado);
    EXPECT_TRUE(avisos.isEmpty());
}

// A change of the key field itself: the line shows the key's old value, the change mark and the new
// one, so the record can be followed from one code to the other; an unchanged field stays out.
TEST_F(LogAuditoria, ChaveAlteradaMostraOValorAntigoEONovo) {
    auto rs = gBD[0]->OpenRecordset("Veiculo", engine::dbOpenTable);
    const OrigemAlteracao origem{0, "Veiculo", rs.get(), "Codigo veiculo"};
    rs->AddNew();
    rs->Fields("Codigo_v").setValue("001");
    rs->Fields("Descricao_v").setValue("Caminhão");
    rs->Update();
    rs->setBookmark(rs->LastModified());
    rs->Edit();
    RegistraAlteracao(origem, 3, true);
    rs->Fields("Codigo_v").setValue("101");
    rs->Update();
    rs->setBookmark(rs->LastModified());
    RegistraAlteracao(origem, 3, false);

    EXPECT_EQ(Eventos(), QStringList{"Veiculo" + N + "JOSÉ" + N + "[M]" + N + "001" + kMarca + "101"});
    EXPECT_TRUE(avisos.isEmpty());
}

// The log cannot be reached when the change begins but can when it is saved: the line still carries
// this record's old values, never those of the change logged before it.
TEST_F(LogAuditoria, AlteracaoComLogInacessivelNoInicioNaoMisturaValoresDeOutroRegistro) {
    auto rs = gBD[0]->OpenRecordset("Veiculo", engine::dbOpenTable);
    const OrigemAlteracao origem{0, "Veiculo", rs.get(), "Codigo veiculo"};
    // Seek in altera searches through this index.
    rs->setIndex("Codigo veiculo");
    for (const char* codigo : {"001", "002"}) {
        rs->AddNew();
        rs->Fields("Codigo_v").setValue(codigo);
        rs->Fields("Descricao_v").setValue(QStringLiteral("Carro ") + codigo);
        rs->Update();
    }
    auto altera = [&](const char* codigo, const char* descricao, const QString& dirInicio) {
        rs->Seek("=", {codigo});
        rs->Edit();
        const QString dir = gDirBancos[0];
        // The folder is wrong just for the first call and is restored before the write, so the
        // closing call can reach the log.
        gDirBancos[0] = dirInicio;
        RegistraAlteracao(origem, 3, true);
        gDirBancos[0] = dir;
        rs->Fields("Descricao_v").setValue(descricao);
        rs->Update();
        RegistraAlteracao(origem, 3, false);
    };
    // This normal change goes first so that its old value, "Carro 001", is there to leak into the
    // next line if the snapshot were not renewed.
    altera("001", "Primeiro", gDirBancos[0]);
    altera("002", "Segundo", pasta.filePath("nao-existe/"));

    const QString cabeca = "Veiculo" + N + "JOSÉ" + N + "[M]" + N;
    EXPECT_EQ(Eventos(), QStringList({cabeca + "001" + N + "Carro 001" + kMarca + "Primeiro",
                                      cabeca + "002" + N + "Carro 002" + kMarca + "Segundo"}));
    // The single warning comes from the failed start of the second change.
    EXPECT_EQ(avisos, QList<int>{75});
}

// Two stations released at once on a database without a log, each appending kLinhas events.
void DuasEstacoes(const QString& pasta, int kLinhas) {
    QProcess estacoes[2];
    const char* rotulos[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        estacoes[i].setProcessChannelMode(QProcess::ForwardedChannels);
        estacoes[i].start(QStringLiteral(ZOV_TEST_BIN_DIR "/auditoria_estacao"),
                          {pasta, rotulos[i], QString::number(kLinhas)});
        // Both processes must be running before either is released, or the first could finish its
        // lines alone.
        ASSERT_TRUE(estacoes[i].waitForStarted(zov::teste::kGuardaMs));
    }
    for (QProcess& estacao : estacoes) {
        estacao.write("vai\n");
        estacao.closeWriteChannel();
    }
    for (QProcess& estacao : estacoes) {
        ASSERT_TRUE(estacao.waitForFinished(zov::teste::kGuardaMs));
        // A station exits with 0 only if its warning handler was not called, so a lost append is
        // noticed here too.
        EXPECT_EQ(estacao.exitCode(), 0);
    }
}

TEST(LogEntreEstacoes, DuasEstacoesAcrescentamAoMesmoTempoSemMisturarLinhas) {
    QTemporaryDir pasta;
    teste::PreparaSessao(pasta.path());
    teste::CriaBancoAuditoria();
    constexpr int kLinhas = 300;
    // The \1 demands the same label in the text as in the user's place, so a line pieced together
    // from both stations does not match; the 60 x's lengthen the lines.
    const QRegularExpression forma("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d\u00A0Sistema\u00A0([AB])\u00A0\\[A\\]"
                                   "\u00A0linha (\\d+) de \\1 x{60}$");
    // The race for the header lasts one line, so it is run a few times on a fresh log.
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        QFile::remove(CaminhoLog(0));
        DuasEstacoes(pasta.path(), kLinhas);
        const QStringList linhas = LeLog(CaminhoLog(0), gChaveLog[0]);
        // Four header lines plus 300 from each station: 604.
        ASSERT_EQ(linhas.size(), 4 + 2 * kLinhas);
        EXPECT_TRUE(linhas[0].startsWith("Aplicação = "));
        EXPECT_EQ(linhas.filter(QRegularExpression("^Aplicação = ")).size(), 1) << "one header";
        // The next number expected from each station. A missing, repeated or swapped line breaks
        // the count, though the two stations may interleave freely.
        int proxima[2] = {0, 0};
        for (const QString& linha : linhas.mid(4)) {
            const auto achado = forma.match(linha);
            ASSERT_TRUE(achado.hasMatch()) << linha.toStdString();
            const int estacao = achado.captured(1) == "A" ? 0 : 1;
            EXPECT_EQ(achado.captured(2).toInt(), proxima[estacao]++) << "each station's lines in its order";
        }
        EXPECT_EQ(proxima[0], kLinhas);
        EXPECT_EQ(proxima[1], kLinhas);
    }
}

} // namespace
} // namespace zov::core
