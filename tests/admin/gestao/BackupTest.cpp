#include "admin/gestao/Backup.h"
#include "admin/backup/Costuras.h"
#include "admin/backup/EspacoEmDisco.h"
#include "admin/backup/PastaTrabalho.h"
#include "admin/backup/ServicosZip.h"
#include "admin/gestao/Costuras.h"
#include "admin/gestao/SaiComBackup.h"
#include "admin/gestao/ZipDeclarando.h"
#include "admin/gestao/frmCompactador.h"
#include "apoio/Capturas.h"
#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "destinos/NomeNoDestino.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/schema/CriaBanco.h"
#include "core/sessao/Sessao.h"
#include "engine/Conexao.h"
#include "engine/ArquivoTravas.h"
#include "engine/Costuras.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "engine/disco/Costuras.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "platform/ui/FonteDaAplicacao.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/Costuras.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <optional>
#include <random>

#include <sys/stat.h>
#include <sys/time.h>

using namespace zov;
using core::teste::UnidadeDeTeste;

// The one application object of the test program; never destroyed (Qt's globals are gone at exit).
QApplication& AplicacaoGestao() {
    static int argc = 1;
    static char nome[] = "test_admin_gestao";
    static char* argv[] = {nome, nullptr};
    static auto* aplicacao = new QApplication(argc, argv);
    [[maybe_unused]] static const bool fonte = zov::platform::DefineFonteDaAplicacao();
    return *aplicacao;
}

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace {

QByteArray Resumo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Exit code and output of a command of the system (unzip, sqlite3).
std::pair<int, QString> Executa(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(zov::teste::kGuardaMs);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A second station: the helper gestao_estacao in a process of its own.
class Estacao {
public:
    bool inicia(const QString& pasta, const QStringList& args) {
        m_p.start(QStringLiteral(ZOV_TEST_BIN_DIR "/gestao_estacao"), QStringList{pasta} + args);
        return linha() == QStringLiteral("pronto");
    }
    // The next line it writes, empty at its end.
    QString linha(int ms = 60000) {
        while (!m_p.canReadLine()) {
            if (m_p.state() == QProcess::NotRunning || !m_p.waitForReadyRead(ms)) {
                if (!m_p.canReadLine()) return {};
            }
        }
        return QString::fromUtf8(m_p.readLine()).trimmed();
    }
    // Reads its lines up to `etapa`; false when it ended first.
    bool ate(const QString& etapa) {
        for (QString l = linha(); !l.isEmpty(); l = linha())
            if (l == etapa) return true;
        return false;
    }
    void mata() {
        ::kill(pid_t(m_p.processId()), SIGKILL);
        m_p.waitForFinished(zov::teste::kGuardaMs);
    }
    void termina() {
        m_p.closeWriteChannel();
        m_p.waitForFinished(zov::teste::kGuardaMs);
    }
    ~Estacao() {
        if (m_p.state() != QProcess::NotRunning) mata();
    }
    QProcess m_p;
};

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoGestao();
        u.insere(0, "Usuario", {{"Codigo_municipio", "041"}, {"Sigla", "PMX"}, {"Exercicio", "2024"}, {"Cgc", ""}});
        u.insere(0, "Veiculo", {{"Codigo_v", "001"}, {"Placa", "ABC1234"}});
        u.insere(0, "Motorista", {{"Codigo_m", "0001"}, {"Nome", "ANTIGO"}});
        m_caixa.emplace(shell::costuras::CaixaMensagem.EmTeste([this](QMessageBox::Icon, const QString&, const QString& texto,
                                                                      QMessageBox::StandardButtons, QMessageBox::StandardButton padrao) {
            mensagens << texto;
            padroes << padrao;
            return resposta;
        }));
    }
    void TearDown() override { m_caixa.reset(); }

    QString mdb() const { return u.arquivo(0); }
    QString conexao() const { return core::ConexaoBanco(0); }
    admin::EntidadeBackup entidade() const { return {"041", "PMX", "2024", ""}; }
    QString marca() const { return u.consulta(0, "SELECT Nome FROM Motorista WHERE Codigo_m = '0001'").value(0); }

    // An archive of this unit's database whose driver 0001 is named `nome`.
    QString arquivoCom(const QString& nome, const QString& municipio = QStringLiteral("041")) {
        const QString copia = pastaArquivos.filePath("copia.MDB");
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(mdb(), copia));
        {
            engine::Workspace ws(core::gDBEngine());
            auto db = ws.OpenDatabase(copia, false, false, conexao());
            db->Execute("UPDATE Motorista SET Nome = ? WHERE Codigo_m = '0001'", {nome});
            db->Execute("UPDATE Usuario SET Codigo_municipio = ?", {municipio});
        }
        const QString zip = pastaArquivos.filePath(QStringLiteral("VEICULO041_PMX2024-%1.dll").arg(nome));
        EXPECT_EQ(admin::ServicosZip::Compacta(zip, copia, "VEICULO.MDB"), QString());
        return zip;
    }

    // An archive holding `banco` as "VEICULO.MDB" at its root.
    QString arquivoDe(const QString& banco, const QString& nome) {
        const QString zip = pastaArquivos.filePath(nome + ".dll");
        EXPECT_EQ(admin::ServicosZip::Compacta(zip, banco, "VEICULO.MDB"), QString());
        return zip;
    }
    // An archive of this unit's database changed by another tool: `sql` run on SQLite's own
    // connection, past the engine's definitions.
    QString arquivoAlterado(const QString& nome, const QString& sql) {
        const QString copia = pastaArquivos.filePath(nome + ".MDB");
        EXPECT_TRUE(QFile::copy(mdb(), copia));
        {
            engine::Workspace ws(core::gDBEngine());
            auto db = ws.OpenDatabase(copia, false, false, conexao());
            db->conexao().executa(sql);
        }
        return arquivoDe(copia, nome);
    }
    // The refusal of a restore of `arquivo` (empty when it was restored); `escritos` counts the
    // progress messages of the unpacking, which begin as its file is written.
    QString recusaDe(const QString& arquivo, int* escritos = nullptr) {
        try {
            admin::Backup::Restaura(arquivo, mdb(), conexao(), entidade(), [escritos](const QString&) {
                if (escritos) ++*escritos;
                return true;
            });
        } catch (const admin::ErroBackup& e) {
            return e.mensagem();
        }
        return {};
    }

    // The window shown and active, on its restore option, by the keyboard; its list of archives.
    QListWidget* naRestauracao(admin::frmCompactador& janela) {
        janela.show();
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela, zov::teste::kGuardaMs));
        auto* restauracao = janela.findChild<QRadioButton*>("Option2");
        restauracao->setFocus();
        QTest::keyClick(restauracao, Qt::Key_Space);
        return janela.findChild<QListWidget*>("File1");
    }

    // On the restore option, the first archive of the list chosen by the keyboard.
    void EscolheOPrimeiro(admin::frmCompactador& janela) {
        auto* lista = naRestauracao(janela);
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return lista->count() > 0; }));
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Home);
    }

    // The restore asked by its button, Yes to the question; returns once the run told its end (the
    // question and the outcome) and gave the window back.
    void RestauraOEscolhido(admin::frmCompactador& janela) {
        mensagens.clear();
        resposta = QMessageBox::Yes;
        auto* botao = janela.findChild<QPushButton*>("cmdDescompacta");
        botao->setFocus();
        QTest::keyClick(botao, Qt::Key_Space);
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return mensagens.size() >= 2 && janela.isEnabled(); }))
            << mensagens.join("\n").toStdString();
    }

    UnidadeDeTeste u;
    QTemporaryDir pastaArquivos;
    QStringList mensagens;
    QList<QMessageBox::StandardButton> padroes; // the default button of each message
    QMessageBox::StandardButton resposta = QMessageBox::Yes;
    std::optional<decltype(shell::costuras::CaixaMensagem)::Troca> m_caixa;
};

// A byte of the middle flipped, or the end cut off: an archive that broke on its way.
void Danifica(const QString& arquivo, bool corta) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    if (corta) {
        f.resize(f.size() * 2 / 3);
        return;
    }
    // A run of bytes changed in the middle of the compressed data: one byte alone can fall where
    // the decompressed database comes out the same.
    f.seek(f.size() / 2);
    QByteArray trecho = f.peek(256);
    for (char& c : trecho)
        c = char(c ^ 0x5A);
    f.write(trecho);
}

} // namespace

TEST(ServicosZip, CamposDaMensagemDeProgresso) {
    EXPECT_EQ(admin::PercentualZip("a|12|c|VEICULO.MDB"), 0);
    EXPECT_EQ(admin::ArquivoZip("a|12|c"), QString());
    const QString m = admin::MensagemZip(14, "VEICULO.MDB", 42);
    EXPECT_EQ(admin::AcaoZip(m), 14);
    EXPECT_EQ(admin::ArquivoZip(m), "VEICULO.MDB");
    EXPECT_EQ(admin::PercentualZip(m), 42);
    const std::vector<std::pair<int, QString>> codigos = {
        {12, "Zipando"}, {15, "Deszipado"}, {26, "Copiado"}, {255, "Abortando"}, {9, "-=Desconhecido=-"}, {27, "-=Desconhecido=-"}};
    for (const auto& [codigo, texto] : codigos) EXPECT_EQ(admin::DescricaoAcaoZip(codigo), texto) << codigo;
}

TEST(ServicosZip, CompactaDescompactaDanificadoECancelado) {
    QTemporaryDir d;
    const QString origem = d.filePath("VEICULO.MDB");
    {
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        std::mt19937 g(7);
        QByteArray dados;
        for (int i = 0; i < 400000; ++i) dados.append(char('A' + g() % 4));
        f.write(dados);
    }
    const QString zip = d.filePath("b.dll");
    QStringList mensagens;
    ASSERT_EQ(admin::ServicosZip::Compacta(zip, origem, {}, [&](const QString& m) { mensagens << m; return true; }), QString());
    EXPECT_EQ(Executa("unzip", {"-t", zip}).first, 0);
    EXPECT_EQ(admin::AcaoZip(mensagens.last()), admin::AcaoZipCodigo::Zipado);
    EXPECT_EQ(admin::PercentualZip(mensagens.last()), 100);

    QDir(d.path()).mkdir("saida");
    const QString saida = d.filePath("saida/VEICULO.MDB");
    ASSERT_EQ(admin::ServicosZip::Descompacta(zip, "*.*", d.filePath("saida"), false), QString());
    EXPECT_EQ(Resumo(saida), Resumo(origem));

    // A byte changed inside the packed data: found by the checksum, the file there stays as it was.
    QFile::copy(zip, d.filePath("danificado.dll"));
    {
        QFile f(d.filePath("danificado.dll"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        const char c = f.peek(1).at(0);
        f.write(QByteArray(1, char(c ^ 0x5A)));
    }
    QFile::remove(saida);
    QFile::copy(d.filePath("b.dll"), saida); // some other file of that name
    const QByteArray antes = Resumo(saida);
    EXPECT_NE(admin::ServicosZip::Descompacta(d.filePath("danificado.dll"), "*.*", d.filePath("saida"), false), QString());
    EXPECT_EQ(Resumo(saida), antes);

    // Cancelled: no archive of that name, an older one stays whole.
    EXPECT_NE(admin::ServicosZip::Compacta(d.filePath("c.dll"), origem, {}, [](const QString&) { return false; }), QString());
    EXPECT_FALSE(QFile::exists(d.filePath("c.dll")));
    const QByteArray velho = Resumo(zip);
    EXPECT_NE(admin::ServicosZip::Compacta(zip, origem, {}, [](const QString&) { return false; }), QString());
    EXPECT_EQ(Resumo(zip), velho);
}

TEST(NomesDoBackup, ArquivosEntidadeESaudacao) {
    const admin::EntidadeBackup e{"041", "PMX", "2024", "12.345.678/0001-90"};
    EXPECT_EQ(admin::NomeArquivoRolante(e), "VEICULO041_PMX2024.dll");
    EXPECT_EQ(admin::NomeArquivoDatado(e, QDate(2026, 3, 5)), "VEICULO041_PMX202405032024.dll");
    EXPECT_TRUE(admin::NomeDaEntidade("VEICULO041_PMX2024.dll", e));
    // Its dated archives, any day and month that exist; not another year's, day or entity's.
    for (const char* nome : {"VEICULO041_PMX202405032024.dll", "VEICULO041_PMX202429022024.dll",
                             "VEICULO041_PMX202431122024.dll"})
        EXPECT_TRUE(admin::NomeDaEntidade(nome, e)) << nome;
    for (const char* nome : {"VEICULO041_PMX202405032025.dll", "VEICULO041_PMX202432012024.dll",
                             "VEICULO041_PMX202405132024.dll", "VEICULO041_PMX20240503024.dll",
                             "VEICULO041_PMY202405032024.dll", "VEICULO042_PMX202405032024.dll",
                             "VEICULO041_PMX2024xx032024.dll", "veiculo041_pmx202405032024.dll"})
        EXPECT_FALSE(admin::NomeDaEntidade(nome, e)) << nome;
    admin::EntidadeBackup semCnpj = e;
    semCnpj.cgc.clear();
    EXPECT_TRUE(admin::NomeDaEntidade("VEICULO041_PMX202405032024.dll", semCnpj));
    admin::EntidadeBackup longa = e;
    longa.sigla = "PMXYZ";
    // A longer acronym: its own archives still pass, another entity's do not.
    EXPECT_TRUE(admin::NomeDaEntidade(admin::NomeArquivoRolante(longa), longa));
    EXPECT_TRUE(admin::NomeDaEntidade(admin::NomeArquivoDatado(longa, QDate(2026, 3, 5)), longa));
    EXPECT_FALSE(admin::NomeDaEntidade("VEICULO041_PMXYW2024.dll", longa));
    const std::vector<std::pair<QTime, QString>> horas = {
        {QTime(19, 0, 0), "Obrigado e tenha uma boa tarde!!!"}, {QTime(19, 0, 1), "Obrigado e tenha uma boa noite!!!"},
        {QTime(12, 0, 0), "Obrigado e tenha um bom dia!!!"},   {QTime(0, 0, 0), ""}};
    for (const auto& [hora, texto] : horas) EXPECT_EQ(admin::SaudacaoDoHorario(hora), texto) << hora.toString().toStdString();
}

TEST_F(BackupTest, BackupEnquantoOutraEstacaoLanca) {
    ASSERT_TRUE(u.abre());
    Estacao outra;
    ASSERT_TRUE(outra.inicia(u.pasta(), {"escreve"}));
    int antes = 0;
    while (antes < 50) antes = outra.linha().toInt(); // fill-ups committed before the backup begins
    const QString zip = pastaArquivos.filePath("VEICULO041_PMX2024.dll");
    admin::Backup::Gera(mdb(), conexao(), zip);
    int depois = antes;
    while (depois < antes + 50) depois = outra.linha().toInt(); // it went on writing meanwhile
    QFile(u.pasta() + "/PARAR").open(QIODevice::WriteOnly);
    for (QString l = outra.linha(); !l.isEmpty(); l = outra.linha()) depois = l.toInt();
    outra.termina();

    EXPECT_EQ(Executa("unzip", {"-t", zip}).first, 0);
    QTemporaryDir d;
    ASSERT_EQ(Executa("unzip", {"-q", zip, "-d", d.path()}).first, 0);
    const QString banco = d.filePath("VEICULO.MDB");
    // PRAGMA integrity_check through the engine's connection (the indexes use its collation).
    EXPECT_EQ(core::gDBEngine().VerificaIntegridade(banco, conexao()), QStringList());
    engine::Workspace ws(core::gDBEngine());
    auto db = ws.OpenDatabase(banco, false, true, conexao());
    auto rs = db->OpenRecordset("SELECT count(*), max([Kmrodados]) FROM Abastecimento");
    const int copiados = rs->Fields(0).Value().toInt();
    EXPECT_GE(copiados, antes);
    EXPECT_LE(copiados, depois);
    // Each committed fill-up is in the copy whole: numbers 1..n without a gap.
    EXPECT_EQ(rs->Fields(1).Value().toInt(), copiados);
}

TEST_F(BackupTest, RestauraSoArquivoInteiroDaEntidadeComBancoLivre) {
    ASSERT_TRUE(u.abre());
    const QString novo = arquivoCom("NOVO");
    const QString outroOrgao = arquivoCom("ALHEIO", "099");
    QString danificado = pastaArquivos.filePath("danificado.dll");
    QFile::copy(novo, danificado);
    {
        QFile f(danificado);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() * 2 / 3); // cut short, as a copy that stopped
    }
    core::FechaBancos();
    const QByteArray vivo = Resumo(mdb());
    const auto recusa = [&](const QString& arquivo) -> QString {
        try {
            admin::Backup::Restaura(arquivo, mdb(), conexao(), entidade());
        } catch (const admin::ErroBackup& e) {
            return e.mensagem();
        }
        return {};
    };
    EXPECT_NE(recusa(danificado), QString());
    EXPECT_TRUE(recusa(outroOrgao).contains("outro órgão")) << recusa(outroOrgao).toStdString();
    {
        Estacao outra;
        ASSERT_TRUE(outra.inicia(u.pasta(), {"segura"}));
        EXPECT_TRUE(recusa(novo).contains("aberto em outra estação"));
        outra.termina();
    }
    EXPECT_EQ(Resumo(mdb()), vivo);
    EXPECT_EQ(marca(), "ANTIGO");

    // Nobody else there: restored, and the replaced database kept beside it.
    const QString guardado = admin::Backup::Restaura(novo, mdb(), conexao(), entidade());
    EXPECT_EQ(marca(), "NOVO");
    EXPECT_EQ(Resumo(guardado), vivo);
    EXPECT_TRUE(QFileInfo(guardado).absolutePath() == QFileInfo(mdb()).absolutePath());
}

// A restore killed at each of its steps leaves one whole database once the next opening has undone
// the swap: the old one until the restored file has the database's name, the restored one from then
// on. A restore stopped half-way is never finished by an opening.
TEST_F(BackupTest, RestauracaoMortaDeixaUmBancoInteiro) {
    ASSERT_TRUE(u.abre());
    const QString novo = arquivoCom("NOVO");
    core::FechaBancos();
    const QString original = pastaArquivos.filePath("original.MDB");
    ASSERT_TRUE(QFile::copy(mdb(), original));
    const struct {
        const char* etapa;
        const char* fica;
    } casos[] = {{"extraido", "ANTIGO"}, {"conferido", "ANTIGO"}, {"trocando", "ANTIGO"},
                 {"movido", "ANTIGO"},   {"afastado", "ANTIGO"},  {"trocado", "NOVO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.etapa);
        QFile::remove(mdb());
        ASSERT_TRUE(QFile::copy(original, mdb()));
        {
            Estacao outra;
            ASSERT_TRUE(outra.inicia(u.pasta(), {"restaura", novo, c.etapa}));
            ASSERT_TRUE(outra.ate(c.etapa)) << "a restauração não passou pela etapa";
            outra.mata(); // waiting for a line right after the step
        }
        core::TrocaCompactacao(mdb(), conexao()).Recupera();
        ASSERT_TRUE(QFile::exists(mdb()));
        EXPECT_TRUE(core::gDBEngine().VerificaIntegridade(mdb(), conexao()).isEmpty());
        EXPECT_EQ(marca(), c.fica);
    }
}

TEST_F(BackupTest, JanelaGeraBackupPeloTeclado) {
    ASSERT_TRUE(u.abre());
    QTemporaryDir destino;
    core::gArqIni = u.pasta() + "/unidade.ini";
    admin::frmCompactador janela;
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela, zov::teste::kGuardaMs));
    auto* backup = janela.findChild<QRadioButton*>("Option1");
    QTest::mouseClick(backup, Qt::LeftButton);
    auto* dir1 = janela.findChild<QLineEdit*>("Dir1");
    EXPECT_EQ(janela.findChild<QLineEdit*>("txtArqOrigem")->text(), mdb());
    dir1->selectAll();
    QTest::keyClicks(dir1, destino.path());
    const QString esperado = QDir(destino.path()).filePath("VEICULO041_PMX2024.dll");
    EXPECT_EQ(janela.findChild<QLineEdit*>("txtArqCompactado")->text(), esperado);
    QTest::keyClick(&janela, Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return mensagens.contains("Backup executado com sucesso!"); }))
        << mensagens.join("\n").toStdString();
    EXPECT_EQ(Executa("unzip", {"-t", esperado}).first, 0);
    EXPECT_EQ(admin::PastaBackup(), QDir::cleanPath(destino.path())); // kept for the next time

    // A second backup into the same folder says which file it replaces first.
    QTest::keyClick(&janela, Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return mensagens.count("Backup executado com sucesso!") == 2; }));
    EXPECT_TRUE(mensagens.contains("Apagando arquivo : " + esperado));
    core::teste::SalvaCaptura(janela.grab().toImage(), "frmCompactador.png");

    // A pipe under the archive's name is refused, and nothing says it is being deleted.
    ASSERT_TRUE(QFile::remove(esperado));
    const teste::NomeNoDestino fila(teste::NoDestino::Fila, esperado);
    ASSERT_TRUE(fila.Pronto());
    mensagens.clear();
    QTest::keyClick(&janela, Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return mensagens.join("\n").contains("dispositivo ou canal"); }))
        << mensagens.join("\n").toStdString();
    EXPECT_FALSE(mensagens.join("\n").contains("Apagando")) << mensagens.join("\n").toStdString();
    EXPECT_TRUE(fila.ComoEstava());
}

TEST_F(BackupTest, JanelaRestauraArquivoDatadoDaSaidaSoAposConfirmar) {
    u.executa(0, "UPDATE Usuario SET Cgc = '12.345.678/0001-90'");
    ASSERT_TRUE(u.abre());
    core::gArqIni = u.pasta() + "/unidade.ini";
    QTemporaryDir pasta;
    admin::DefinePastaBackup(pasta.path());
    // The exit backup, answered No: the dated archive only.
    resposta = QMessageBox::No;
    admin::SaiComBackup();
    // The test's application goes on: the quit the exit asks for is dropped.
    QCoreApplication::removePostedEvents(nullptr, QEvent::Quit);
    const admin::EntidadeBackup comCnpj{"041", "PMX", "2024", "12.345.678/0001-90"};
    const QString datado = admin::NomeArquivoDatado(comCnpj, zov::core::Hoje());
    ASSERT_TRUE(QFile::exists(QDir(pasta.path()).filePath(datado)));
    u.executa(0, "UPDATE Motorista SET Nome = 'DEPOIS' WHERE Codigo_m = '0001'");
    // Two damaged dated archives of other days.
    const QStringList danificados = {admin::NomeArquivoDatado(comCnpj, QDate(2024, 1, 2)),
                                     admin::NomeArquivoDatado(comCnpj, QDate(2024, 1, 3))};
    for (int i = 0; i < 2; ++i) {
        const QString d = QDir(pasta.path()).filePath(danificados[i]);
        ASSERT_TRUE(QFile::copy(QDir(pasta.path()).filePath(datado), d));
        Danifica(d, i == 0);
    }
    ASSERT_TRUE(u.abre());

    admin::frmCompactador janela;
    auto* lista = naRestauracao(janela);
    auto* caminho = janela.findChild<QLineEdit*>("txtArqCompactado");
    const auto escolhe = [&](const QString& nome) {
        const auto achados = lista->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << nome.toStdString();
        // By the arrow keys: after the exit backup's quit request, mouse clicks may not reach
        // the window in this process.
        // A restore just run may still be finishing: its end enables the window's frames again.
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return lista->isEnabled() && lista->window()->isEnabled(); }));
        QCoreApplication::processEvents();
        const int alvo = lista->row(achados.first());
        lista->setCurrentRow(-1);
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Home);
        for (int i = 0; i < alvo; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        ASSERT_EQ(lista->currentRow(), alvo);
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return caminho->text().endsWith(nome); })) << caminho->text().toStdString();
    };
    const auto restaura = [&](QMessageBox::StandardButton r) {
        mensagens.clear();
        padroes.clear();
        resposta = r;
        auto* botao = janela.findChild<QPushButton*>("cmdDescompacta");
        botao->setFocus();
        QTest::keyClick(botao, Qt::Key_Space);
    };
    escolhe(datado);
    EXPECT_FALSE(mensagens.contains("Arquivo não pertence a este Órgão! bbb")) << mensagens.join("\n").toStdString();
    ASSERT_EQ(caminho->text(), QDir(pasta.path()).filePath(datado));

    // No (the default): asked first, nothing replaced.
    restaura(QMessageBox::No);
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join("\n").toStdString();
    EXPECT_TRUE(mensagens[0].startsWith("Os dados atuais serão substituídos pelos do backup de "));
    EXPECT_TRUE(mensagens[0].contains(datado));
    EXPECT_TRUE(mensagens[0].endsWith(". Continuar?"));
    EXPECT_EQ(padroes[0], QMessageBox::No);
    EXPECT_EQ(marca(), "DEPOIS");

    // Yes: the dated archive written at exit is restored. The progress line names long paths: at
    // its narrowest the window keeps its width, the path elided in the middle, whole in the tip.
    janela.resize(janela.minimumSizeHint().width(), janela.height());
    QCoreApplication::processEvents();
    const int largura = janela.width();
    restaura(QMessageBox::Yes);
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return mensagens.contains("Restauração executado com sucesso!"); }))
        << mensagens.join("\n").toStdString();
    EXPECT_EQ(marca(), "ANTIGO");
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.width(), largura);
    auto* progresso = janela.findChild<QLabel*>("lblProgresso");
    EXPECT_TRUE(progresso->toolTip().startsWith("Banco de dados anterior guardado em ")) << progresso->toolTip().toStdString();
    EXPECT_TRUE(progresso->text().contains(QChar(0x2026))) << progresso->text().toStdString();

    // A damaged dated archive says so, and the live database stays.
    u.executa(0, "UPDATE Motorista SET Nome = 'DEPOIS' WHERE Codigo_m = '0001'");
    for (const QString& nome : danificados) {
        escolhe(nome);
        restaura(QMessageBox::Yes);
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return mensagens.size() == 2; })) << mensagens.join("\n").toStdString();
        EXPECT_TRUE(mensagens[1].contains("danificado")) << nome.toStdString() << ": " << mensagens.join(" / ").toStdString();
        EXPECT_EQ(marca(), "DEPOIS");
    }
}

// An archive whose packed database was changed where SQLite's own check cannot see it (a byte of
// the file header no reading uses), in a stored (not deflated) entry that still unpacks: only the
// entry's checksum finds it. Refused as damaged, in Portuguese, and the live database stays.
TEST_F(BackupTest, RestauraRecusaEntradaQueNaoConfereComOCrc) {
    core::FechaBancos();
    QTemporaryDir d;
    const QString banco = d.filePath("VEICULO.MDB");
    ASSERT_TRUE(QFile::copy(mdb(), banco));
    const QString zip = d.filePath("VEICULO041_PMX2024.dll");
    ASSERT_EQ(Executa("zip", {"-0", "-j", "-q", zip, banco}).first, 0);
    constexpr int kByte = 99; // low byte of the number of the SQLite version that wrote the file last
    {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray cabecalho = f.read(30);
        ASSERT_TRUE(cabecalho.startsWith("PK\x03\x04"));
        ASSERT_EQ(quint8(cabecalho[8]), 0); // stored
        const int dados = 30 + quint8(cabecalho[26]) + 256 * quint8(cabecalho[27]) + quint8(cabecalho[28]) +
                          256 * quint8(cabecalho[29]);
        f.seek(dados + kByte);
        const char c = f.peek(1).at(0);
        f.write(QByteArray(1, char(c ^ 0x01)));
    }
    // The database so changed is sound to SQLite: only the checksum can refuse it.
    {
        QFile f(banco);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(kByte);
        const char c = f.peek(1).at(0);
        f.write(QByteArray(1, char(c ^ 0x01)));
    }
    EXPECT_EQ(core::gDBEngine().VerificaIntegridade(banco, conexao()), QStringList());
    EXPECT_NE(Executa("unzip", {"-t", zip}).first, 0);

    const QByteArray vivo = Resumo(mdb());
    QString recusa;
    try {
        admin::Backup::Restaura(zip, mdb(), conexao(), entidade());
    } catch (const admin::ErroBackup& e) {
        recusa = e.mensagem();
    }
    EXPECT_TRUE(recusa.contains("está danificado: em VEICULO.MDB, a soma de verificação (CRC) do conteúdo não confere"))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.endsWith("Nada foi restaurado.")) << recusa.toStdString();
    EXPECT_EQ(Resumo(mdb()), vivo);
}

// The work folders left by processes killed half-way go at the next restore; a folder whose owner
// may still be working stays.
TEST_F(BackupTest, RestauracaoRemoveAsPastasDeTrabalhoAbandonadas) {
    const QString novo = arquivoCom("NOVO");
    const QString prefixo = admin::PastaTrabalho::Prefixo("restauracao");
    Estacao viva, morta;
    ASSERT_TRUE(viva.inicia(u.pasta(), {"pasta", "restauracao"}));
    const QString daViva = viva.linha();
    ASSERT_TRUE(morta.inicia(u.pasta(), {"pasta", "restauracao"}));
    const QString daMorta = morta.linha();
    morta.mata();
    ASSERT_TRUE(QFileInfo(daMorta).isDir());
    ASSERT_TRUE(QFileInfo(daViva).isDir()); // the second one's making left the first, alive, alone

    // Folders whose owner file says otherwise: (name, owner file, days since the last change, removed).
    const QString maquina = admin::PastaTrabalho::Maquina();
    const auto dono = [](const QString& m, const QString& boot, const QString& estacao = admin::PastaTrabalho::Estacao()) {
        return QStringLiteral("maquina=%1\nboot=%2\npid=1\ninicio=1\nestacao=%3\n").arg(m, boot, estacao);
    };
    const struct {
        const char* nome;
        QString dono;
        int dias;
        bool removida;
    } casos[] = {
        {"bootAnterior", dono(maquina, "boot-anterior"), 0, true},
        // A station installed from the same disk image has the same machine id: its folder of today
        // may be in use, whatever its boot.
        {"estacaoClonada", dono(maquina, "boot-de-outra", "outra-estacao/52:54:00:12:34:56"), 0, false},
        {"outraMaquinaHoje", dono("outra-maquina", "boot"), 0, false},
        {"outraMaquinaAntiga", dono("outra-maquina", "boot"), 2, true},
        {"semDonoHoje", {}, 0, false},
        {"semDonoAntiga", {}, 2, true},
    };
    for (const auto& caso : casos) {
        const QString p = QDir(u.pasta()).filePath(prefixo + caso.nome);
        ASSERT_TRUE(QDir().mkpath(p));
        QFile lixo(p + "/VEICULO.MDB");
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.close();
        if (!caso.dono.isEmpty()) {
            QFile f(p + "/.dono");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(caso.dono.toUtf8());
        }
        const timeval quando[2] = {{time(nullptr) - caso.dias * 86400 - 60, 0}, {time(nullptr) - caso.dias * 86400 - 60, 0}};
        for (const QString& arquivo : QDir(p).entryList(QDir::Files | QDir::Hidden))
            ::utimes(QFile::encodeName(p + "/" + arquivo).constData(), quando);
        ::utimes(QFile::encodeName(p).constData(), quando);
    }

    admin::Backup::Restaura(novo, mdb(), conexao(), entidade());
    EXPECT_EQ(marca(), "NOVO");
    EXPECT_FALSE(QFileInfo::exists(daMorta));
    EXPECT_TRUE(QFileInfo(daViva).isDir());
    for (const auto& caso : casos)
        EXPECT_EQ(QFileInfo::exists(QDir(u.pasta()).filePath(prefixo + caso.nome)), !caso.removida) << caso.nome;
    viva.termina();
    EXPECT_FALSE(QFileInfo::exists(daViva)); // its owner removed it at its end
}

// Stations installed from one disk image share machine id, host name and network addresses; only
// their boots differ. One's start never removes the other's work folder while its owner works in it
// (its owner file naming this very station in another boot); once its owner ended, the next start
// removes it.
TEST_F(BackupTest, EstacaoClonadaNaoRemoveAPastaDeTrabalhoDaOutra) {
    Estacao clone;
    ASSERT_TRUE(clone.inicia(u.pasta(), {"pasta", "restauracao", "clone"}));
    const QString daClone = clone.linha();
    ASSERT_TRUE(QFileInfo(daClone).isDir());
    {
        QFile dono(daClone + "/.dono");
        ASSERT_TRUE(dono.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(dono.readAll());
        ASSERT_TRUE(texto.contains("boot=boot-do-clone\n")) << texto.toStdString();
        ASSERT_TRUE(texto.contains("maquina=" + admin::PastaTrabalho::Maquina() + '\n')) << texto.toStdString();
        ASSERT_TRUE(texto.contains("estacao=" + admin::PastaTrabalho::Estacao() + '\n')) << texto.toStdString();
    }
    {
        Estacao outra; // its start makes a folder of that kind beside the clone's
        ASSERT_TRUE(outra.inicia(u.pasta(), {"pasta", "restauracao"}));
        const QString daOutra = outra.linha();
        ASSERT_TRUE(QFileInfo(daOutra).isDir());
        EXPECT_TRUE(QFileInfo(daClone).isDir()) << "a pasta de uma estação que trabalha foi removida";
        outra.termina();
        EXPECT_FALSE(QFileInfo::exists(daOutra));
    }
    EXPECT_TRUE(QFileInfo(daClone).isDir());
    clone.mata(); // it cannot remove its folder
    ASSERT_TRUE(QFileInfo(daClone).isDir());
    Estacao terceira;
    ASSERT_TRUE(terceira.inicia(u.pasta(), {"pasta", "restauracao"}));
    const QString daTerceira = terceira.linha();
    EXPECT_FALSE(QFileInfo::exists(daClone)) << "a pasta de uma estação que terminou ficou";
    EXPECT_TRUE(QFileInfo(daTerceira).isDir());
    terceira.termina();
}

// The computer is named by the first machine id found; a machine without one (a container, a
// minimal installation) is named by its host name and boot, never by an empty text that would
// leave a dead process's folders on this very computer for a day.
TEST(PastaTrabalhoTest, MaquinaPeloPrimeiroIdOuPeloNomeEBoot) {
    QTemporaryDir d;
    const auto escreve = [&](const QString& nome, const QByteArray& conteudo) {
        QFile f(d.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    };
    const QString systemd = escreve("machine-id", "0123abcd\n");
    const QString dbus = escreve("dbus-machine-id", "4567ef\n");
    const QString vazio = escreve("vazio", "");
    const QString ausente = d.filePath("ausente");
    QFile boot("/proc/sys/kernel/random/boot_id");
    ASSERT_TRUE(boot.open(QIODevice::ReadOnly));
    const QString nomeEBoot = QSysInfo::machineHostName() + '/' + QString::fromLatin1(boot.readAll()).trimmed();
    ASSERT_GT(nomeEBoot.size(), 30);
    const struct {
        QStringList arquivos;
        QString maquina;
    } casos[] = {
        {{systemd, dbus}, "0123abcd"},
        {{ausente, dbus}, "4567ef"},
        {{vazio, dbus}, "4567ef"},
        {{ausente, vazio}, nomeEBoot},
        {{}, nomeEBoot},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(admin::PastaTrabalho::Maquina(caso.arquivos), caso.maquina) << caso.arquivos.join(',').toStdString();
    EXPECT_FALSE(admin::PastaTrabalho::Maquina().isEmpty());
}

// The exit backup shows which archive it writes and how far it is, the dated one on No too.
TEST_F(BackupTest, SaidaMostraOProgressoDoBackup) {
    ASSERT_TRUE(u.abre());
    core::gArqIni = u.pasta() + "/unidade.ini";
    QTemporaryDir pasta;
    admin::DefinePastaBackup(pasta.path());
    const admin::EntidadeBackup e = entidade();
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        ASSERT_TRUE(u.abre());
        struct Olheiro : QObject {
            QStringList textos;
            // Any event of the window or of a control of it (the label repaints after each change).
            bool eventFilter(QObject* o, QEvent* ev) override {
                auto* w = qobject_cast<QWidget*>(o);
                auto* janela = w ? qobject_cast<QProgressDialog*>(w->window()) : nullptr;
                if (janela && janela->objectName() == "ProgressoSaida" && janela->isVisible() &&
                    !textos.contains(janela->labelText()))
                    textos << janela->labelText();
                return QObject::eventFilter(o, ev);
            }
        } olheiro;
        qApp->installEventFilter(&olheiro);
        resposta = sim ? QMessageBox::Yes : QMessageBox::No;
        mensagens.clear();
        admin::SaiComBackup();
        qApp->removeEventFilter(&olheiro);
        QCoreApplication::removePostedEvents(nullptr, QEvent::Quit);
        const QString datado = QDir(pasta.path()).filePath(admin::NomeArquivoDatado(e, zov::core::Hoje()));
        const QString rolante = QDir(pasta.path()).filePath(admin::NomeArquivoRolante(e));
        const QString todos = olheiro.textos.join(" | ");
        EXPECT_TRUE(todos.contains("Gravando o backup diário em " + datado)) << todos.toStdString();
        EXPECT_EQ(todos.contains("Gravando o backup em " + rolante), sim) << todos.toStdString();
        EXPECT_TRUE(todos.contains("Zipado VEICULO.MDB -> 100%")) << todos.toStdString();
        EXPECT_EQ(Executa("unzip", {"-t", datado}).first, 0);
        // On No nothing more is said; on Yes the greeting with the rolling archive's path.
        EXPECT_EQ(mensagens.size(), sim ? 2 : 1) << mensagens.join("\n").toStdString();
    }
}

// Files whose structure is not the one the schema text builds pass the integrity, password and
// entity checks; each is refused, naming what differs, and the live database stays as it was.
TEST_F(BackupTest, RestauraRecusaEstruturaQueOEsquemaNaoFaz) {
    // A database of an older structure: built from a schema text where the drivers' mobile number was
    // shorter.
    QString antigo;
    {
        QFile def(QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF"));
        ASSERT_TRUE(def.open(QIODevice::ReadOnly));
        QString texto = QString::fromUtf8(def.readAll());
        ASSERT_TRUE(texto.contains("CAMPO Celular {TEXTO 14}"));
        texto.replace("CAMPO Celular {TEXTO 14}", "CAMPO Celular {TEXTO 11}");
        QFile velho(pastaArquivos.filePath("VELHO.DEF"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write(texto.toUtf8());
        velho.close();
        QDir(pastaArquivos.path()).mkdir("antigo");
        const QString banco = pastaArquivos.filePath("antigo/VEICULO.MDB");
        ASSERT_TRUE(core::CriaBanco(banco, velho.fileName(), core::gSenhaBancos[0], core::gDBEngine().Workspaces(0)));
        engine::Workspace ws(core::gDBEngine());
        auto db = ws.OpenDatabase(banco, false, false, conexao());
        db->Execute("INSERT INTO Usuario (Codigo_municipio, Sigla, Exercicio) VALUES ('041', 'PMX', '2024')");
        db->Execute("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'ANTIGA VERSAO')");
        db.reset();
        antigo = arquivoDe(banco, "antigo");
    }
    const struct {
        const char* caso;
        QString arquivo;
        const char* dito; // named in the refusal
        bool adapta;      // the refusal sends the user to ADAPTA
    } casos[] = {
        {"tabela apagada", arquivoAlterado("sem-tabela", "DROP TABLE [Abastecimento]"), "falta a tabela Abastecimento", false},
        {"campo apagado", arquivoAlterado("sem-campo", "ALTER TABLE [Motorista] DROP COLUMN [Celular]"),
         "falta o campo Celular da tabela Motorista", false},
        {"gatilho plantado",
         arquivoAlterado("gatilho", "CREATE TRIGGER planta AFTER INSERT ON [Abastecimento] BEGIN "
                                    "UPDATE [Veiculo] SET [Descricao] = 'X'; END"),
         "há o gatilho planta, que o sistema não cria", false},
        {"visão plantada", arquivoAlterado("visao", "CREATE VIEW vista AS SELECT * FROM [Veiculo]"),
         "há a visão vista, que o sistema não cria", false},
        {"índice apagado", arquivoAlterado("sem-indice", "DROP INDEX [Veiculo.Descricao veiculo]"),
         "falta o índice Veiculo.Descricao veiculo", false},
        {"estatísticas de ANALYZE", arquivoAlterado("analisado", "ANALYZE"),
         "há a tabela sqlite_stat1, que o sistema não cria", false},
        {"versão anterior", antigo, "o campo Celular da tabela Motorista é de outro tipo ou tamanho", true},
    };
    const QByteArray vivo = Resumo(mdb());
    for (const auto& c : casos) {
        const QString recusa = recusaDe(c.arquivo);
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.dito))) << c.caso << ": " << recusa.toStdString();
        EXPECT_EQ(recusa.contains("ADAPTA"), c.adapta) << c.caso << ": " << recusa.toStdString();
        EXPECT_TRUE(recusa.endsWith("Nada foi restaurado.")) << c.caso;
        EXPECT_EQ(Resumo(mdb()), vivo) << c.caso;
    }
    EXPECT_EQ(marca(), "ANTIGO");
    // The unchanged database of the same archive-making passes.
    EXPECT_EQ(recusaDe(arquivoCom("NOVO")), QString());
    EXPECT_EQ(marca(), "NOVO");
}

// An entry that is no database of its declared size, or whose declared size the disk cannot hold,
// is refused before anything of it is written (its unpacking never starts).
TEST_F(BackupTest, RestauraRecusaEntradaSemCabecalhoOuMaiorQueODisco) {
    const QString lixo = pastaArquivos.filePath("lixo.MDB");
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(256 * 1024, 'x'));
    }
    // A real database with megabytes of zeros after it: its header describes a smaller file.
    const QString inchado = pastaArquivos.filePath("inchado.MDB");
    ASSERT_TRUE(QFile::copy(mdb(), inchado));
    {
        QFile f(inchado);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(8 * 1024 * 1024, '\0'));
    }
    QFile cabecalho(mdb());
    ASSERT_TRUE(cabecalho.open(QIODevice::ReadOnly));
    const QByteArray inicio = cabecalho.read(4096);
    const QString imenso = pastaArquivos.filePath("imenso.dll");
    GravaZipDeclarando(imenso, inicio, quint64(1) << 50); // a petabyte
    const struct {
        const char* caso;
        QString arquivo;
        const char* dito;
    } casos[] = {
        {"lixo", arquivoDe(lixo, "lixo"), "VEICULO.MDB não é um banco de dados"},
        {"inchado", arquivoDe(inchado, "inchado"), "e o seu cabeçalho descreve um banco de dados de"},
        {"imenso", imenso, "Não há espaço livre"},
    };
    const QByteArray vivo = Resumo(mdb());
    for (const auto& c : casos) {
        int escritos = 0;
        const QString recusa = recusaDe(c.arquivo, &escritos);
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.dito))) << c.caso << ": " << recusa.toStdString();
        EXPECT_EQ(escritos, 0) << c.caso;
        EXPECT_EQ(Resumo(mdb()), vivo) << c.caso;
    }
}

// Only the database at the archive's root is the backup: one of the same name in a folder of the
// archive is never taken for it, whichever of the two is sound.
TEST_F(BackupTest, RestauraSoOBancoDaRaizDoArquivo) {
    const QString bom = pastaArquivos.filePath("bom.MDB");
    ASSERT_TRUE(QFile::copy(mdb(), bom));
    {
        engine::Workspace ws(core::gDBEngine());
        auto db = ws.OpenDatabase(bom, false, false, conexao());
        db->Execute("UPDATE Motorista SET Nome = 'ANINHADO' WHERE Codigo_m = '0001'");
    }
    const struct {
        const char* caso;
        bool raizBoa;
    } casos[] = {{"lixo na raiz", false}, {"bom na raiz", true}};
    for (const auto& c : casos) {
        QTemporaryDir d;
        QDir(d.path()).mkdir("sub");
        const QString raiz = d.filePath("VEICULO.MDB"), aninhado = d.filePath("sub/VEICULO.MDB");
        QFile lixo(c.raizBoa ? aninhado : raiz);
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(64 * 1024, 'x'));
        lixo.close();
        ASSERT_TRUE(QFile::copy(bom, c.raizBoa ? raiz : aninhado));
        const QString zip = pastaArquivos.filePath(QString("aninhado-%1.dll").arg(c.raizBoa));
        QProcess p;
        p.setWorkingDirectory(d.path());
        p.start("zip", {"-q", "-r", zip, "VEICULO.MDB", "sub"});
        ASSERT_TRUE(p.waitForFinished(zov::teste::kGuardaMs) && p.exitCode() == 0);
        const QByteArray vivo = Resumo(mdb());
        const QString recusa = recusaDe(zip);
        if (c.raizBoa) {
            EXPECT_EQ(recusa, QString()) << c.caso;
            EXPECT_EQ(marca(), "ANINHADO") << c.caso;
        } else {
            EXPECT_TRUE(recusa.contains("não é um banco de dados")) << c.caso << ": " << recusa.toStdString();
            EXPECT_EQ(Resumo(mdb()), vivo) << c.caso;
            EXPECT_EQ(marca(), "ANTIGO") << c.caso;
        }
    }
}

// A restore killed right after its swap has kept the replaced database under its own name, which the
// next compaction (which deletes "BAK") leaves alone. One killed before the swap leaves the live
// database's second name, which the next restore removes.
TEST_F(BackupTest, RestauracaoMortaGuardaOBancoSubstituido) {
    const QString novo = arquivoCom("NOVO");
    const QFileInfo banco(mdb());
    const auto guardados = [&] {
        return QDir(banco.absolutePath()).entryList({banco.completeBaseName() + "-ANTES-RESTAURACAO-*.MDB"}, QDir::Files);
    };
    {
        Estacao outra;
        ASSERT_TRUE(outra.inicia(u.pasta(), {"restaura", novo, "trocado"}));
        ASSERT_TRUE(outra.ate("trocando"));
        ASSERT_TRUE(outra.ate("trocado"));
        outra.mata();
    }
    EXPECT_EQ(marca(), "NOVO");
    core::TrocaCompactacao(mdb(), conexao()).Compacta(); // deletes the "BAK" the restore left
    ASSERT_EQ(guardados().size(), 1);
    {
        engine::Workspace ws(core::gDBEngine());
        auto db = ws.OpenDatabase(banco.absoluteDir().filePath(guardados().first()), false, true, conexao());
        EXPECT_EQ(db->OpenRecordset("SELECT Nome FROM Motorista WHERE Codigo_m = '0001'")->Fields(0).Value().toString(),
                  "ANTIGO");
    }

    // Killed after keeping the name, before the swap: that name is the live file itself.
    const QString outroNovo = arquivoCom("OUTRO");
    {
        Estacao outra;
        ASSERT_TRUE(outra.inicia(u.pasta(), {"restaura", outroNovo, "trocando"}));
        ASSERT_TRUE(outra.ate("trocando"));
        outra.mata();
    }
    EXPECT_EQ(marca(), "NOVO");
    ASSERT_EQ(guardados().size(), 2);
    const QString guardado = admin::Backup::Restaura(outroNovo, mdb(), conexao(), entidade());
    EXPECT_EQ(marca(), "OUTRO");
    // The kept names: the one of the first restore and the one of this one, both of replaced data.
    EXPECT_EQ(guardados().size(), 2);
    EXPECT_TRUE(guardados().contains(QFileInfo(guardado).fileName()));
}

// An exit backup killed while writing its archive leaves its part in its work folder only, and the
// next backup into that folder removes it: nothing but the archives stays in the backup folder.
TEST_F(BackupTest, BackupMortoAoGravarNaoDeixaPedaco) {
    // Enough rows that the packing reports its progress on the way.
    {
        engine::Workspace ws(core::gDBEngine());
        auto db = ws.OpenDatabase(mdb(), false, false, conexao());
        std::mt19937 g(47);
        engine::UnidadeTrabalho t(ws);
        for (int i = 2; i < 5000; ++i)
            db->Execute("INSERT INTO Motorista (Codigo_m, Nome) VALUES (?, ?)",
                        {QString("%1").arg(i, 4, 10, QChar('0')), QString::number(g()) + QString::number(g()) + QString::number(g())});
        t.commit();
    }
    QTemporaryDir pasta;
    const QString zip = QDir(pasta.path()).filePath("VEICULO041_PMX2024.dll");
    {
        Estacao outra;
        ASSERT_TRUE(outra.inicia(u.pasta(), {"backup", zip}));
        ASSERT_EQ(outra.linha(), "gravando");
        outra.mata();
    }
    admin::Backup::Gera(mdb(), conexao(), zip);
    EXPECT_EQ(Executa("unzip", {"-t", zip}).first, 0);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"VEICULO041_PMX2024.dll"});
}

// A backup's archive name that is a symbolic link to a file stays a link and the file it points to
// becomes the archive (written beside it, in its own folder); a pipe, a device or a link to a
// device is refused with its reason and left as it is, with nothing written beside it.
TEST_F(BackupTest, BackupSobreLigacaoDispositivoOuFila) {
    for (const teste::NoDestino caso : teste::kNosDestino) {
        SCOPED_TRACE(teste::NomeDoCaso(caso));
        QTemporaryDir pasta;
        const QString zip = QDir(pasta.path()).filePath("VEICULO041_PMX2024.dll");
        const teste::NomeNoDestino no(caso, zip);
        if (!no.Pronto()) GTEST_SKIP() << "a device node cannot be made here (the test needs root)";
        QString dito;
        try {
            admin::Backup::Gera(mdb(), conexao(), zip);
        } catch (const admin::ErroBackup& e) {
            dito = e.mensagem();
        }
        EXPECT_TRUE(no.ComoEstava());
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"VEICULO041_PMX2024.dll"});
        if (caso == teste::NoDestino::LigacaoParaArquivo) {
            EXPECT_EQ(dito, QString());
            EXPECT_EQ(Executa("unzip", {"-t", no.Alvo()}).first, 0);
            EXPECT_EQ(QDir(no.PastaDoAlvo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QFileInfo(no.Alvo()).fileName()});
        } else {
            EXPECT_EQ(dito, "Não foi possível gravar o arquivo '" + zip +
                                "': não é um arquivo comum, e sim um dispositivo ou canal do sistema.");
        }
    }
}

// The exit backup over a pipe named as one of its archives: refused with its reason, the pipe left.
// The one closing box says what was written, where, with the greeting, and what was not and why:
// the day's archive refused (No: nothing more; Yes: the rolling archive written all the same), or
// the rolling archive refused and the day's written.
TEST_F(BackupTest, SaidaRecusaUmaFilaComONomeDoBackupDoDia) {
    struct Caso {
        const char* nome;
        bool sim;          // the rolling archive asked for
        bool filaNoDiario; // the pipe at the day's archive's name, else at the rolling one's
    };
    const Caso casos[] = {{"No: the day's archive only", false, true},
                          {"Yes: the rolling archive too", true, true},
                          {"Yes: the rolling archive refused", true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(u.abre());
        core::gArqIni = u.pasta() + "/unidade.ini";
        QTemporaryDir pasta;
        admin::DefinePastaBackup(pasta.path());
        const QString datado = QDir(pasta.path()).filePath(admin::NomeArquivoDatado(entidade(), zov::core::Hoje()));
        const QString rolante = QDir(pasta.path()).filePath(admin::NomeArquivoRolante(entidade()));
        const QString recusado = c.filaNoDiario ? datado : rolante;
        const QString gravado = c.filaNoDiario ? (c.sim ? rolante : QString()) : datado;
        const teste::NomeNoDestino fila(teste::NoDestino::Fila, recusado);
        ASSERT_TRUE(fila.Pronto());
        resposta = c.sim ? QMessageBox::Yes : QMessageBox::No;
        mensagens.clear();
        const QString saudacaoAntes = admin::SaudacaoDoHorario(QTime::currentTime());
        admin::SaiComBackup();
        const QString saudacaoDepois = admin::SaudacaoDoHorario(QTime::currentTime());
        QCoreApplication::removePostedEvents(nullptr, QEvent::Quit);
        EXPECT_TRUE(fila.ComoEstava());
        // The question, then one box.
        ASSERT_EQ(mensagens.size(), 2) << mensagens.join("\n").toStdString();
        const QString caixa = mensagens.last();
        const QString motivo =
            "Não foi possível gravar o arquivo '" + recusado + "': não é um arquivo comum, e sim um dispositivo ou canal do sistema.";
        EXPECT_TRUE(caixa.contains(c.filaNoDiario ? "O backup diário não foi gravado: " + motivo : motivo))
            << caixa.toStdString();
        EXPECT_EQ(caixa.contains("Backup executado com sucesso na pasta " + rolante), c.sim && c.filaNoDiario)
            << caixa.toStdString();
        EXPECT_EQ(caixa.contains("O backup diário foi gravado em " + datado), !c.filaNoDiario) << caixa.toStdString();
        // The greeting closes a box that tells something written (unless the clock stood at midnight).
        if (!saudacaoAntes.isEmpty() && saudacaoAntes == saudacaoDepois) {
            EXPECT_EQ(caixa.endsWith("\n" + saudacaoAntes), !gravado.isEmpty()) << caixa.toStdString();
        }
        if (!gravado.isEmpty()) { EXPECT_EQ(Executa("unzip", {"-t", gravado}).first, 0); }
        EXPECT_EQ(QFileInfo::exists(rolante), c.sim);
    }
}

// A flush of the backup's archive that the system refuses: the archive's own before its rename
// (the earlier archive stays as it was), or its folder's after it (the new archive is whole in
// place and the message says the disk did not confirm it). Nothing is left in the work folder.
TEST_F(BackupTest, BackupCujoFlushFalhaEDito) {
    enum class Falha { DoArquivo, DaPasta, DaRenomeacao };
    for (const Falha onde : {Falha::DoArquivo, Falha::DaPasta, Falha::DaRenomeacao}) {
        SCOPED_TRACE(int(onde));
        QTemporaryDir pasta;
        const QString zip = QDir(pasta.path()).filePath("VEICULO041_PMX2024.dll");
        {
            QFile anterior(zip);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("o backup anterior");
        }
        const auto falha = engine::costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& caminho) {
            const bool doArquivo = caminho.contains("/.zov-backup") && caminho.endsWith(".dll");
            if (onde == Falha::DaPasta) return caminho == pasta.path() ? EIO : 0;
            return onde == Falha::DoArquivo && doArquivo ? EIO : 0;
        });
        // The system refusing the archive's rename into place (a shared folder whose sticky bit
        // keeps another user's file): the program's one rename tells it, never a copy.
        const auto recusa = engine::costuras::FalhaAoRenomear.EmTeste([&](const QString&, const QString& para) {
            return onde == Falha::DaRenomeacao && para == zip ? EPERM : 0;
        });
        QString dito;
        try {
            admin::Backup::Gera(mdb(), conexao(), zip);
        } catch (const admin::ErroBackup& e) {
            dito = e.mensagem();
        }
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"VEICULO041_PMX2024.dll"});
        if (onde == Falha::DaPasta) {
            EXPECT_EQ(dito, "O backup foi gravado no arquivo '" + zip + "', mas o sistema não confirmou a gravação da pasta '" +
                                pasta.path() + "' no disco: " + engine::MotivoDoErrno(EIO) + ".");
            EXPECT_EQ(Executa("unzip", {"-t", zip}).first, 0);
        } else {
            const int erro = onde == Falha::DoArquivo ? EIO : EPERM;
            EXPECT_EQ(dito, "Não foi possível gravar o arquivo '" + zip + "': " + engine::MotivoDoErrno(erro) + ".");
            QFile anterior(zip);
            ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
            EXPECT_EQ(anterior.readAll(), "o backup anterior");
        }
    }
}

// Rows another tool left that the program would never write: each is refused naming the table,
// the row, the field and the value, as the import of the older version's files refuses a record,
// and the live database stays as it was.
TEST_F(BackupTest, RestauraRecusaValoresQueOsCamposNaoGuardam) {
    const struct {
        const char* caso;
        QString arquivo;
        const char* dito;
    } casos[] = {
        {"texto em campo numérico", arquivoAlterado("nan", "UPDATE [Veiculo] SET [Odometro] = 'nan'"),
         "Tabela Veiculo, linha 1, campo Odometro, valor \"nan\": não é um número."},
        {"chave nula", arquivoAlterado("chave-nula", "UPDATE [Motorista] SET [Codigo_m] = NULL"),
         "Tabela Motorista, linha 1, campo Codigo_m, valor \"\": o campo Codigo_m é a chave da tabela Motorista e não "
         "pode ficar em branco."},
        {"número fora do tipo", arquivoAlterado("infinito", "UPDATE [Veiculo] SET [Odometro] = 9e999"),
         "campo Odometro, valor \"Inf\": o número não cabe no campo Odometro da tabela (de -1,7E+308 a 1,7E+308)."},
        // A vehicle whose insurance date is a text drops out of every date filter.
        {"texto em campo de data", arquivoAlterado("data-texto", "UPDATE [Veiculo] SET [Dtseguro] = 'não é data'"),
         "Tabela Veiculo, linha 1, campo Dtseguro, valor \"não é data\": não é uma data."},
        {"dia que não existe", arquivoAlterado("data-30-02", "UPDATE [Veiculo] SET [Dtseguro] = '2024-02-30'"),
         "campo Dtseguro, valor \"2024-02-30\": não é uma data."},
        {"número em campo de data", arquivoAlterado("data-numero", "UPDATE [Veiculo] SET [Cadastro] = 45000"),
         "campo Cadastro, valor \"45000\": não é uma data."},
        {"texto com NUL", arquivoAlterado("nulo", "UPDATE [Motorista] SET [Nome] = 'ANT' || char(0) || 'IGO'"),
         "Tabela Motorista, linha 1, campo Nome, valor \"ANT\\0IGO\": o texto tem um caractere nulo (NUL)"},
        {"binário em campo de texto", arquivoAlterado("blob-texto", "UPDATE [Veiculo] SET [Placa] = x'00FF'"),
         "campo Placa, valor \"(2 bytes de dados binários)\": não é um texto."},
        {"fração em campo inteiro", arquivoAlterado("fracao", "UPDATE [Veiculo] SET [Capacidade] = 2.5"),
         "campo Capacidade, valor \"2.5\": não é um número inteiro."},
        {"texto em campo de imagem",
         arquivoAlterado("imagem-texto", "INSERT INTO [Coordenador] ([Nome_coordenador], [Foto]) VALUES ('X', 'foto')"),
         "campo Foto, valor \"foto\": não é um dado binário (imagem)."},
    };
    const QByteArray vivo = Resumo(mdb());
    for (const auto& c : casos) {
        const QString recusa = recusaDe(c.arquivo);
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.dito))) << c.caso << ": " << recusa.toStdString();
        EXPECT_TRUE(recusa.endsWith("Nada foi restaurado.")) << c.caso;
        EXPECT_LT(recusa.size(), 400) << c.caso << ": " << recusa.toStdString(); // read at a glance
        EXPECT_EQ(Resumo(mdb()), vivo) << c.caso;
    }
    EXPECT_EQ(marca(), "ANTIGO");
}

// An archive whose one entry is the database under another letter case ("veiculo.mdb", as some
// zip programs write it) holds the unit's database all the same: restored, its schema text found.
TEST_F(BackupTest, RestauraEntradaDeOutraCaixaDeLetras) {
    const QString copia = pastaArquivos.filePath("copia.MDB");
    ASSERT_TRUE(QFile::copy(mdb(), copia));
    for (const char* nome : {"veiculo.mdb", "Veiculo.Mdb"}) {
        {
            engine::Workspace ws(core::gDBEngine());
            auto db = ws.OpenDatabase(copia, false, false, conexao());
            db->Execute("UPDATE Motorista SET Nome = ? WHERE Codigo_m = '0001'", {QString::fromLatin1(nome)});
        }
        const QString zip = pastaArquivos.filePath(QStringLiteral("caixa-%1.dll").arg(nome));
        ASSERT_EQ(admin::ServicosZip::Compacta(zip, copia, QString::fromLatin1(nome)), QString());
        EXPECT_EQ(recusaDe(zip), QString()) << nome;
        EXPECT_EQ(marca(), QString::fromLatin1(nome));
    }
}

// A write-ahead log beside the live database (another tool wrote it in that mode and stopped) holds
// changes of the current file: they stay with the replaced data, and none of them reaches the
// restored one.
TEST_F(BackupTest, RestauraGuardaOLogDeEscritaComOBancoSubstituido) {
    const QString novo = arquivoCom("NOVO");
    // The live database as a station killed in WAL mode leaves it: the file and a log whose change
    // was never folded into it.
    const QString copia = pastaArquivos.filePath("wal.MDB");
    ASSERT_TRUE(QFile::copy(mdb(), copia));
    {
        engine::Conexao c(copia, false, false, 1000);
        c.executa("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                  "UPDATE [Veiculo] SET [Placa] = 'WAL0001' WHERE [Codigo_v] = '001'");
        ASSERT_TRUE(QFile::exists(copia + "-wal"));
        QFile::remove(mdb());
        ASSERT_TRUE(QFile::copy(copia, mdb()));
        ASSERT_TRUE(QFile::copy(copia + "-wal", mdb() + "-wal"));
    }
    const QString guardado = admin::Backup::Restaura(novo, mdb(), conexao(), entidade());
    EXPECT_EQ(marca(), "NOVO");
    EXPECT_EQ(u.consulta(0, "SELECT Placa FROM Veiculo WHERE Codigo_v = '001'"), QStringList{"ABC1234"});
    EXPECT_EQ(core::gDBEngine().VerificaIntegridade(mdb(), conexao()), QStringList());
    engine::Workspace ws(core::gDBEngine());
    auto db = ws.OpenDatabase(guardado, false, true, conexao());
    EXPECT_EQ(db->OpenRecordset("SELECT Placa FROM Veiculo WHERE Codigo_v = '001'")->Fields(0).Value().toString(), "WAL0001");
    EXPECT_EQ(db->OpenRecordset("SELECT Nome FROM Motorista WHERE Codigo_m = '0001'")->Fields(0).Value().toString(), "ANTIGO");
}

// A database whose header was made to claim far more pages than it has, padded with zeros up to
// that size (a small archive that unpacks into a huge file): its writing stops within its first
// megabytes. A header whose size does not count (its check number changed) is refused before
// anything is written.
TEST_F(BackupTest, RestauraParaDeGravarQuandoAsPaginasNaoConferemComOCabecalho) {
    QFile vivo(mdb());
    ASSERT_TRUE(vivo.open(QIODevice::ReadOnly));
    const QByteArray banco = vivo.readAll();
    vivo.close();
    const quint32 pagina = qFromBigEndian<quint16>(banco.constData() + 16);
    constexpr quint64 kAlegado = quint64(64) << 20;
    QByteArray inflado = banco;
    qToBigEndian<quint32>(quint32(kAlegado / pagina), inflado.data() + 28);
    const QString arquivoInflado = pastaArquivos.filePath("inflado.MDB");
    {
        QFile f(arquivoInflado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inflado);
        ASSERT_TRUE(f.resize(qint64(kAlegado)));
    }
    const QString zip = arquivoDe(arquivoInflado, "inflado");
    ASSERT_LT(QFileInfo(zip).size(), qint64(kAlegado / 50));
    int maior = 0;
    QString recusa;
    try {
        admin::Backup::Restaura(zip, mdb(), conexao(), entidade(), [&maior](const QString& m) {
            if (admin::AcaoZip(m) == admin::AcaoZipCodigo::Deszipando) maior = std::max(maior, admin::PercentualZip(m));
            return true;
        });
    } catch (const admin::ErroBackup& e) {
        recusa = e.mensagem();
    }
    EXPECT_TRUE(recusa.contains("só há zeros")) << recusa.toStdString();
    EXPECT_LT(maior, 10) << "written before the refusal: " << maior << "%";

    // The same file with the header's check number changed: its size does not count, refused at once.
    QByteArray semTamanho = inflado;
    semTamanho[95] = char(semTamanho[95] ^ 0x01);
    const QString arquivoSemTamanho = pastaArquivos.filePath("sem-tamanho.MDB");
    {
        QFile f(arquivoSemTamanho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(semTamanho);
        ASSERT_TRUE(f.resize(qint64(kAlegado) + 8 * pagina));
    }
    int escritos = 0;
    recusa = recusaDe(arquivoDe(arquivoSemTamanho, "sem-tamanho"), &escritos);
    EXPECT_TRUE(recusa.contains("tem um cabeçalho danificado")) << recusa.toStdString();
    EXPECT_EQ(escritos, 0);
    EXPECT_EQ(marca(), "ANTIGO");
}

namespace {

// The system's rename failing (as on a share that drops the call, the names free) when it would
// move `de` onto `para`, for the life of the object; every other rename is the system's.
class RenomeacaoQueFalha {
public:
    RenomeacaoQueFalha(const QString& de, const QString& para)
        : m_falha(admin::costuras::FalhaDeArquivo.EmTeste(
              [this, de, para](const QString& operacao, const QString& arquivo, const QString& destino) {
                  if (operacao != QLatin1String("renomear") || arquivo != de || destino != para) return false;
                  ++falhas;
                  return true; // fails with EIO, as a share may
              })) {}
    RenomeacaoQueFalha(const RenomeacaoQueFalha&) = delete;
    RenomeacaoQueFalha& operator=(const RenomeacaoQueFalha&) = delete;
    int falhas = 0;

private:
    decltype(admin::costuras::FalhaDeArquivo)::Troca m_falha;
};

} // namespace

// A swap whose last rename fails with the database's name free (the restored file could not take
// it, the database already moved aside): the database is put back under its name at once, the
// restored file leaves the names an opening takes, and no second name of the database is left, as
// nothing was replaced.
TEST_F(BackupTest, TrocaQueFalhaPoeOBancoAnteriorDeVolta) {
    const QString novo = arquivoCom("NOVO");
    const QByteArray vivo = Resumo(mdb());
    const QString restaurado = core::TrocaCompactacao::Restaurado(mdb());
    const QString bak = core::TrocaCompactacao::Companheiro(mdb(), QStringLiteral("BAK"));
    QString recusa;
    QStringList etapas;
    {
        RenomeacaoQueFalha falha(restaurado, mdb());
        try {
            admin::Backup::Restaura(novo, mdb(), conexao(), entidade(), {}, [&](const QString& etapa) { etapas << etapa; });
        } catch (const admin::ErroBackup& e) {
            recusa = e.mensagem();
        }
        EXPECT_EQ(falha.falhas, 1);
    }
    // The failure came after the database left its name.
    EXPECT_TRUE(etapas.contains("afastado")) << etapas.join(' ').toStdString();
    EXPECT_TRUE(recusa.startsWith("Não foi possível renomear o arquivo '" + restaurado + "', com os dados do backup, para '" +
                                  mdb() + "': " + engine::MotivoDoErrno(EIO) + "."))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains("Nada foi restaurado.")) << recusa.toStdString();
    EXPECT_FALSE(recusa.contains("guardado em")) << recusa.toStdString();
    ASSERT_TRUE(QFileInfo::exists(mdb())) << "the database was not put back under its name";
    EXPECT_EQ(Resumo(mdb()), vivo);
    EXPECT_EQ(marca(), "ANTIGO");
    EXPECT_FALSE(QFileInfo::exists(restaurado)) << "the restored file is left behind";
    EXPECT_FALSE(QFileInfo::exists(bak));
    EXPECT_EQ(QDir(u.pasta()).entryList({"VEICULO-ANTES-RESTAURACAO-*"}), QStringList());
}

// A swap whose renames fail both ways (the database's name taken meanwhile) leaves the replaced
// data only under the names of the swap: its kept copy stays, and the message says where.
TEST_F(BackupTest, TrocaQueFalhaNosDoisSentidosGuardaOBancoAnterior) {
    const QString novo = arquivoCom("NOVO");
    const QByteArray vivo = Resumo(mdb());
    QString recusa, guardado;
    try {
        admin::Backup::Restaura(novo, mdb(), conexao(), entidade(), {}, [&](const QString& etapa) {
            // Between the database's move to "BAK" and the restored file's move to its name.
            if (etapa == "afastado") { ASSERT_TRUE(QDir().mkpath(mdb() + "/ocupado")); }
        });
    } catch (const admin::ErroBackup& e) {
        recusa = e.mensagem();
    }
    const QString dito = "O banco de dados anterior está guardado em '";
    ASSERT_TRUE(recusa.contains(dito)) << recusa.toStdString();
    guardado = recusa.mid(recusa.indexOf(dito) + dito.size()).section('\'', 0, 0);
    EXPECT_EQ(Resumo(guardado), vivo);
    ASSERT_TRUE(QDir(mdb()).removeRecursively());
}

// A swap that fails both ways restores nothing: the restored file is not left under a name the next
// opening takes, which puts the replaced database back instead.
TEST_F(BackupTest, TrocaQueFalhaDeixaOBancoAnteriorParaAProximaAbertura) {
    const QString novo = arquivoCom("NOVO");
    const QByteArray vivo = Resumo(mdb());
    QString recusa;
    try {
        admin::Backup::Restaura(novo, mdb(), conexao(), entidade(), {}, [&](const QString& etapa) {
            if (etapa == "afastado") { ASSERT_TRUE(QDir().mkpath(mdb() + "/ocupado")); }
        });
    } catch (const admin::ErroBackup& e) {
        recusa = e.mensagem();
    }
    EXPECT_TRUE(recusa.contains("Nada foi restaurado.")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains("volta ao seu lugar na próxima abertura")) << recusa.toStdString();
    ASSERT_TRUE(QDir(mdb()).removeRecursively());
    // The next opening finishes what the swap left.
    EXPECT_TRUE(core::TrocaCompactacao(mdb(), conexao()).Recupera());
    EXPECT_EQ(Resumo(mdb()), vivo);
    EXPECT_EQ(marca(), "ANTIGO");
}

// A swap that fails in the worst way: the restored file cannot take the database's name, the database
// cannot take its name back, and the restored file could not be deleted either. The user is told
// nothing was restored; the restored file keeps its name of its own, which sends the next start
// (its opening of the unit) to the old database, never to the backup's file left behind.
TEST_F(BackupTest, TrocaQueFalhaDeTodoJeitoNaoPoeOBackupNoLugar) {
    const QString novo = arquivoCom("NOVO");
    const QString rst = core::TrocaCompactacao::Restaurado(mdb());
    const QString bak = core::TrocaCompactacao::Companheiro(mdb(), QStringLiteral("BAK"));
    QStringList falharam;
    std::optional falhaInjetada(admin::costuras::FalhaDeArquivo.EmTeste(
        [&](const QString& operacao, const QString& arquivo, const QString& destino) {
            const bool falha = (operacao == "renomear" && destino == mdb() && (arquivo == rst || arquivo == bak)) ||
                               (operacao == "excluir" && arquivo == rst);
            if (falha) falharam << operacao + ' ' + arquivo;
            return falha;
        }));
    QString recusa;
    try {
        admin::Backup::Restaura(novo, mdb(), conexao(), entidade());
    } catch (const admin::ErroBackup& e) {
        recusa = e.mensagem();
    }
    falhaInjetada.reset();
    // The restored file is not deleted while the database is away from its name.
    ASSERT_EQ(falharam, QStringList({"renomear " + rst, "renomear " + bak}));
    EXPECT_TRUE(recusa.contains("Nada foi restaurado.")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains("O banco de dados anterior está guardado em '")) << recusa.toStdString();
    ASSERT_FALSE(QFileInfo::exists(mdb()));
    ASSERT_TRUE(QFileInfo::exists(rst));

    // The next start: the unit's opening recovers what the swap left.
    ASSERT_TRUE(u.abre());
    EXPECT_EQ(marca(), "ANTIGO");
    core::FechaBancos();
    const auto nomeEm = [&](const QString& arquivo) {
        engine::Workspace ws(core::gDBEngine());
        auto db = ws.OpenDatabase(arquivo, false, true, conexao());
        return db->OpenRecordset("SELECT Nome FROM Motorista WHERE Codigo_m = '0001'")->Fields(0).Value().toString();
    };
    EXPECT_EQ(nomeEm(rst), "NOVO"); // left where it was, never live

    // A compaction stopped after its first rename is still finished by the opening, the restore's
    // file beside it left alone.
    ASSERT_TRUE(QFile::copy(mdb(), core::TrocaCompactacao::Companheiro(mdb(), QStringLiteral("PAK"))));
    QFile::remove(bak);
    ASSERT_TRUE(QFile::rename(mdb(), bak));
    EXPECT_TRUE(core::TrocaCompactacao(mdb(), conexao()).Recupera());
    EXPECT_EQ(marca(), "ANTIGO");
    EXPECT_FALSE(QFileInfo::exists(core::TrocaCompactacao::Companheiro(mdb(), QStringLiteral("PAK"))));
    EXPECT_TRUE(QFileInfo::exists(rst));
}

namespace {

// A swap that fails for real in the restore window: the name it needs is taken by a folder, before
// the restore (its "PAK") or once the database has left its name (the database's own name); or,
// the names free, the restored file's move to the database's name fails (the database is put back).
struct TrocaImpedida {
    const char* nome;
    const char* etapa;  // the step at which the folder appears; empty: before the restore
    const char* ocupado; // "PAK" or "MDB"; empty: no folder, the last rename fails
    bool abreDeNovo;    // the window opens the databases again at once
};

class TrocaQueFalhaNaJanela : public BackupTest, public ::testing::WithParamInterface<TrocaImpedida> {};

// The user first reads, in words, what failed and which database the system now uses (or why it
// could not open it): no unexpected-error box, before or after. The data folder holds the old
// database, never the restored one.
TEST_P(TrocaQueFalhaNaJanela, DizQualBancoFicaEmUsoSemErroInesperado) {
    const TrocaImpedida& c = GetParam();
    const QString novo = arquivoCom("NOVO");
    ASSERT_TRUE(u.abre());
    core::gArqIni = u.pasta() + "/unidade.ini";
    admin::DefinePastaBackup(pastaArquivos.path());
    const QString pak = core::TrocaCompactacao::Companheiro(mdb(), QStringLiteral("PAK"));
    const bool comPasta = *c.ocupado != 0;
    const QString ocupado = QString(c.ocupado) == "MDB" ? mdb() : pak;
    std::optional<RenomeacaoQueFalha> falhaAoRenomear;
    if (!comPasta) falhaAoRenomear.emplace(core::TrocaCompactacao::Restaurado(mdb()), mdb());
    if (comPasta && !*c.etapa) { ASSERT_TRUE(QDir().mkpath(ocupado + "/ocupado")); }
    std::optional etapas(admin::costuras::EtapaDaRestauracao.EmTeste([&](const QString& etapa) {
        if (comPasta && etapa == QLatin1String(c.etapa)) {
            ASSERT_TRUE(QDir().mkpath(ocupado + "/ocupado"));
        }
    }));

    admin::frmCompactador janela;
    EscolheOPrimeiro(janela);
    ASSERT_TRUE(janela.findChild<QLineEdit*>("txtArqCompactado")->text().endsWith(QFileInfo(novo).fileName()))
        << janela.findChild<QLineEdit*>("txtArqCompactado")->text().toStdString();
    RestauraOEscolhido(janela);
    etapas.reset();

    // The question, then the failure in words: what could not be done, that nothing was restored,
    // and the database the system uses now, or why it could not be opened again.
    ASSERT_EQ(mensagens.size(), 2) << mensagens.join("\n").toStdString();
    const QString falha = mensagens[1];
    EXPECT_TRUE(falha.startsWith("Não foi possível ")) << falha.toStdString();
    EXPECT_TRUE(falha.contains("Nada foi restaurado.")) << falha.toStdString();
    if (c.abreDeNovo) {
        EXPECT_TRUE(falha.contains("O sistema continua usando o banco de dados '" + mdb() +
                                   "', com os dados de antes da restauração."))
            << falha.toStdString();
        // The database is under its name already: kept nowhere else, back by no later opening.
        EXPECT_FALSE(falha.contains("O banco de dados anterior está guardado em")) << falha.toStdString();
        EXPECT_TRUE(core::BancosAbertos());
    } else {
        EXPECT_TRUE(falha.contains("volta ao seu lugar na próxima abertura do sistema.")) << falha.toStdString();
        EXPECT_TRUE(falha.contains("O banco de dados não pôde ser aberto de novo: Não foi possível abrir o arquivo de "
                                   "dados '" + mdb() + "'"))
            << falha.toStdString();
    }
    for (const QString& m : mensagens)
        EXPECT_FALSE(m.contains("inesperado")) << m.toStdString();
    EXPECT_TRUE(u.erros.empty()) << "caixa de erro do banco, número " << (u.erros.empty() ? 0 : u.erros.front());

    if (falhaAoRenomear) { EXPECT_EQ(falhaAoRenomear->falhas, 1); }
    falhaAoRenomear.reset();
    // The folder in the way gone, the next opening uses the old database under its name.
    if (comPasta) { ASSERT_TRUE(QDir(ocupado).removeRecursively()); }
    core::FechaBancos();
    ASSERT_TRUE(core::AbreBancos(false));
    EXPECT_EQ(marca(), "ANTIGO");
    // Nothing but the restored file's own name (left when the database could not go back, and taken
    // by no opening) holds the backup's data.
    for (const QString& nome : QDir(u.pasta()).entryList({"VEICULO*"}, QDir::Files)) {
        if (nome == QLatin1String("VEICULO.RST")) continue;
        EXPECT_NE(Executa("sqlite3", {QDir(u.pasta()).filePath(nome), "SELECT Nome FROM Motorista"}).second.trimmed(),
                  "NOVO")
            << nome.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, TrocaQueFalhaNaJanela,
                         ::testing::Values(TrocaImpedida{"nomeDoPakOcupado", "", "PAK", true},
                                           TrocaImpedida{"nomeDoBancoOcupadoNaTroca", "afastado", "MDB", false},
                                           TrocaImpedida{"renomeacaoQueFalhaNaTroca", "", "", true}),
                         [](const ::testing::TestParamInfo<TrocaImpedida>& i) { return std::string(i.param.nome); });

} // namespace

namespace {

// The swap's last rename (the restored file onto the database's name) failing, with what may fail
// with it: its undo (the database's move back from "BAK"), the hard link that keeps the replaced
// database (a file system without them: a copy is kept instead), and the cause the system gives.
struct FimDaTroca {
    const char* nome;
    bool desfazerFalha;
    bool ligarFalha;
    int erro;
};

class FimDaTrocaQueFalha : public BackupTest, public ::testing::WithParamInterface<FimDaTroca> {};

// The message says what failed with the system's cause in Portuguese and where the data of before
// are; the files left send the next opening to them: it opens the data of before, never an empty
// database nor the backup's.
TEST_P(FimDaTrocaQueFalha, DeixaOsDadosAnterioresParaAProximaAbertura) {
    const FimDaTroca& c = GetParam();
    const QString novo = arquivoCom("NOVO");
    const QByteArray vivo = Resumo(mdb());
    const QString rst = core::TrocaCompactacao::Restaurado(mdb());
    const QString bak = core::TrocaCompactacao::Companheiro(mdb(), QStringLiteral("BAK"));
    QStringList falharam;
    std::optional falhaInjetada(admin::costuras::FalhaDeArquivo.EmTeste(
        [&](const QString& operacao, const QString& arquivo, const QString& destino) {
            const bool falha = (operacao == "renomear" && arquivo == rst && destino == mdb()) ||
                               (c.desfazerFalha && operacao == "renomear" && arquivo == bak && destino == mdb()) ||
                               (c.ligarFalha && operacao == "ligar");
            if (falha) {
                falharam << operacao + ' ' + QFileInfo(arquivo).fileName();
                errno = c.erro;
            }
            return falha;
        }));
    QString recusa;
    bool backupEmUso = true;
    try {
        admin::Backup::Restaura(novo, mdb(), conexao(), entidade());
    } catch (const admin::ErroBackup& e) {
        recusa = e.mensagem();
        backupEmUso = e.backupEmUso();
    }
    falhaInjetada.reset();
    QStringList esperadas;
    if (c.ligarFalha) esperadas << "ligar VEICULO.MDB";
    esperadas << "renomear VEICULO.RST";
    if (c.desfazerFalha) esperadas << "renomear VEICULO.BAK";
    ASSERT_EQ(falharam, esperadas);
    EXPECT_FALSE(backupEmUso);
    EXPECT_TRUE(recusa.startsWith("Não foi possível renomear o arquivo '" + rst + "', com os dados do backup, para '" + mdb() +
                                  "': " + engine::MotivoDoErrno(c.erro) + ".\nNada foi restaurado."))
        << recusa.toStdString();

    const QStringList guardados = QDir(u.pasta()).entryList({"VEICULO-ANTES-RESTAURACAO-*"}, QDir::Files);
    if (!c.desfazerFalha) {
        // Back under its name: nothing of the swap is left.
        EXPECT_EQ(Resumo(mdb()), vivo);
        EXPECT_FALSE(QFileInfo::exists(rst));
        EXPECT_FALSE(QFileInfo::exists(bak));
        EXPECT_EQ(guardados, QStringList());
        EXPECT_FALSE(recusa.contains("guardado em")) << recusa.toStdString();
    } else {
        // Away from its name: its data wait in "BAK" and the kept name, and the restored file keeps
        // the name that sends the next opening to "BAK".
        EXPECT_FALSE(QFileInfo::exists(mdb()));
        EXPECT_TRUE(QFileInfo::exists(rst));
        EXPECT_EQ(Resumo(bak), vivo);
        ASSERT_EQ(guardados.size(), 1);
        const QString guardado = QDir(u.pasta()).filePath(guardados[0]);
        EXPECT_EQ(Resumo(guardado), vivo);
        EXPECT_TRUE(recusa.endsWith("\nO banco de dados anterior está guardado em '" + guardado + "' e em '" + bak +
                                    "', e volta ao seu lugar na próxima abertura do sistema."))
            << recusa.toStdString();
    }

    // The next opening: the data of before.
    ASSERT_TRUE(u.abre()) << (u.erros.empty() ? 0 : u.erros.front());
    EXPECT_EQ(marca(), "ANTIGO");
    EXPECT_EQ(u.consulta(0, "SELECT Placa FROM Veiculo"), QStringList{"ABC1234"});
}

INSTANTIATE_TEST_SUITE_P(Casos, FimDaTrocaQueFalha,
                         ::testing::Values(FimDaTroca{"desfeitaEio", false, false, EIO},
                                           FimDaTroca{"desfeitaSemPermissao", false, false, EACCES},
                                           FimDaTroca{"desfeitaSemLigacaoEio", false, true, EIO},
                                           FimDaTroca{"desfeitaSemLigacaoSemPermissao", false, true, EACCES},
                                           FimDaTroca{"naoDesfeitaEio", true, false, EIO},
                                           FimDaTroca{"naoDesfeitaSemPermissao", true, false, EACCES},
                                           FimDaTroca{"naoDesfeitaSemLigacaoEio", true, true, EIO},
                                           FimDaTroca{"naoDesfeitaSemLigacaoSemPermissao", true, true, EACCES}),
                         [](const ::testing::TestParamInfo<FimDaTroca>& i) { return std::string(i.param.nome); });

class PastaNoCaminhoDaTroca : public BackupTest, public ::testing::WithParamInterface<const char*> {};

// A folder standing where the swap puts one of its files ("RST", "BAK" or "PAK") stops every
// restore: the message names it and says to move it; the database stays as it was, and once the
// folder is gone the restore goes through.
TEST_P(PastaNoCaminhoDaTroca, RecusaNomeandoAPasta) {
    const QString ocupado = core::TrocaCompactacao::Companheiro(mdb(), QString::fromLatin1(GetParam()));
    ASSERT_TRUE(QDir().mkpath(ocupado + "/dentro"));
    const QString novo = arquivoCom("NOVO");
    const QByteArray vivo = Resumo(mdb());
    const QString recusa = recusaDe(novo);
    EXPECT_TRUE(recusa.startsWith("Não foi possível ")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(": há uma pasta '" + ocupado + "' onde o sistema põe um arquivo seu; remova essa pasta "
                                "ou mude o nome dela e tente de novo.\nNada foi restaurado."))
        << recusa.toStdString();
    EXPECT_EQ(Resumo(mdb()), vivo);
    EXPECT_TRUE(QFileInfo(ocupado).isDir());
    EXPECT_FALSE(QFileInfo(core::TrocaCompactacao::Restaurado(mdb())).isFile()) << "the restored file is left behind";
    EXPECT_EQ(QDir(u.pasta()).entryList({"VEICULO-ANTES-RESTAURACAO-*"}, QDir::Files), QStringList());

    ASSERT_TRUE(QDir(ocupado).removeRecursively());
    EXPECT_EQ(recusaDe(novo), QString());
    EXPECT_EQ(marca(), "NOVO");
}

INSTANTIATE_TEST_SUITE_P(Casos, PastaNoCaminhoDaTroca, ::testing::Values("RST", "BAK", "PAK"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace

namespace {

// A step of the swap whose call fails (the seam's `operacao` on the file `arquivo`: "TRABALHO", the
// restored file in the hidden work folder; "PASTA", the data folder; "MDB", "BAK", "PAK", "RST"),
// and the words that tell it, `{PASTA}`, `{MDB}`, ... standing for the paths.
struct PassoQueFalha {
    const char* nome;
    const char* operacao;
    const char* arquivo;  // "TRABALHO": the work folder's file; "DESCOMPACTADO": the unpack's, beside it
    const char* destino;  // for a rename; "" otherwise
    const char* sobra;    // a file of that kind left beside the database before the restore; "" none
    bool comRestaurado;   // only once the restored file is "RST"
    int erro;
    const char* diz;      // how the message begins; the cause follows
};

class PassoDaTrocaQueFalha : public BackupTest, public ::testing::WithParamInterface<PassoQueFalha> {};

// Each failing step is told in the user's terms (the data folder, the database and the files beside
// it, never the hidden work folder) with the system's cause in Portuguese; the database stays as it
// was, and nothing of the swap is left but the leftover that could not be deleted.
TEST_P(PassoDaTrocaQueFalha, DizOQueFalhouEACausa) {
    const PassoQueFalha& c = GetParam();
    const QString pasta = QFileInfo(mdb()).absolutePath();
    const auto caminho = [&](const QString& tipo) -> QString {
        if (tipo == "PASTA") return pasta;
        if (tipo == "RST") return core::TrocaCompactacao::Restaurado(mdb());
        if (tipo == "MDB" || tipo == "BAK" || tipo == "PAK") return core::TrocaCompactacao::Companheiro(mdb(), tipo);
        return {};
    };
    const QString sobra = caminho(QString::fromLatin1(c.sobra));
    if (!sobra.isEmpty()) {
        QFile f(sobra);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sobra");
    }
    const QString novo = arquivoCom("NOVO");
    const QByteArray vivo = Resumo(mdb());
    const QString rst = caminho("RST");
    const QString alvo = caminho(QString::fromLatin1(c.arquivo)), destino = caminho(QString::fromLatin1(c.destino));
    int falhas = 0; // the call fails once
    const auto falhaAqui = [&](const QString& operacao, const QString& arquivo, const QString& para) {
        // The unpack writes a hidden file beside the work file and renames it onto it.
        const bool oculto = QFileInfo(arquivo).fileName().startsWith(u'.');
        const bool doTrabalho = arquivo.contains("/.zov-") && !QFileInfo(arquivo).isDir() &&
                                (QString::fromLatin1(c.arquivo) == "TRABALHO"        ? !oculto
                                 : QString::fromLatin1(c.arquivo) == "DESCOMPACTADO" ? oculto
                                                                                     : false);
        const bool falha = falhas == 0 && operacao == QLatin1String(c.operacao) && (doTrabalho || arquivo == alvo) &&
                           para == destino && (!c.comRestaurado || QFileInfo::exists(rst));
        if (falha) ++falhas;
        return falha;
    };
    std::optional falhaInjetada(admin::costuras::FalhaDeArquivo.EmTeste(
        [&](const QString& operacao, const QString& arquivo, const QString& para) {
            if (!falhaAqui(operacao, arquivo, para)) return false;
            errno = c.erro;
            return true;
        }));
    // A flush fails through the program's one flush.
    std::optional flushInjetado(engine::costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& arquivo) {
        return falhaAqui(QStringLiteral("gravar no disco"), arquivo, QString()) ? c.erro : 0;
    }));
    const QString recusa = recusaDe(novo);
    falhaInjetada.reset();
    flushInjetado.reset();
    EXPECT_EQ(falhas, 1);

    QString diz = QString::fromUtf8(c.diz);
    for (const char* tipo : {"PASTA", "MDB", "BAK", "PAK", "RST"})
        diz.replace('{' + QString::fromLatin1(tipo) + '}', caminho(QString::fromLatin1(tipo)));
    EXPECT_TRUE(recusa.startsWith(diz)) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(": " + engine::MotivoDoErrno(c.erro) + ".\nNada foi restaurado.")) << recusa.toStdString();
    EXPECT_FALSE(recusa.contains("/.zov-")) << "a hidden work file named: " << recusa.toStdString();
    EXPECT_EQ(Resumo(mdb()), vivo);
    EXPECT_EQ(marca(), "ANTIGO");
    if (sobra != rst) {
        EXPECT_FALSE(QFileInfo::exists(rst)) << "the restored file is left behind";
    }
    EXPECT_EQ(QDir(u.pasta()).entryList({"VEICULO-ANTES-RESTAURACAO-*"}, QDir::Files), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PassoDaTrocaQueFalha,
    ::testing::Values(
        PassoQueFalha{"guardaCopia", "gravar no disco", "PASTA", "", "", false, ENOSPC,
                      "Não foi possível guardar uma cópia do banco de dados atual em '{PASTA}/VEICULO-ANTES-RESTAURACAO-"},
        PassoQueFalha{"sobraDeCompactacao", "excluir", "PAK", "", "PAK", false, EACCES,
                      "Não foi possível excluir o arquivo '{PAK}', que sobrou de uma compactação que não terminou: "},
        PassoQueFalha{"sobraDeRestauracao", "excluir", "RST", "", "RST", false, EIO,
                      "Não foi possível excluir o arquivo '{RST}', que sobrou de uma restauração que não terminou: "},
        PassoQueFalha{"descompactaOsDadosDoBackup", "gravar no disco", "DESCOMPACTADO", "", "", false, EIO,
                      "Não foi possível gravar na pasta '{PASTA}': "},
        PassoQueFalha{"gravaOsDadosDoBackup", "gravar no disco", "TRABALHO", "", "", false, EIO,
                      "Não foi possível gravar no disco os dados do backup, na pasta '{PASTA}': "},
        PassoQueFalha{"moveOsDadosDoBackup", "renomear", "TRABALHO", "RST", "", false, EIO,
                      "Não foi possível pôr os dados do backup na pasta '{PASTA}', no arquivo '{RST}': "},
        PassoQueFalha{"gravaAPasta", "gravar no disco", "PASTA", "", "", true, EIO,
                      "Não foi possível gravar no disco a pasta '{PASTA}': "},
        PassoQueFalha{"excluiOAnterior", "excluir", "BAK", "", "BAK", false, EACCES,
                      "Não foi possível excluir o arquivo '{BAK}', a cópia do banco de dados que a última compactação "
                      "deixou: "},
        PassoQueFalha{"afastaOBanco", "renomear", "MDB", "BAK", "", false, EIO,
                      "Não foi possível renomear o banco de dados '{MDB}' para '{BAK}': "}),
    [](const ::testing::TestParamInfo<PassoQueFalha>& i) { return std::string(i.param.nome); });

} // namespace

// The last rename failing, the database back under its name, and the restored file that cannot be
// deleted after it: the message says so with the cause, and that it may be deleted (the database is
// in place, so its name no longer sends the opening anywhere); the opening never takes it.
TEST_F(BackupTest, RestauradoQueNaoSeExcluiDepoisDaVoltaEDito) {
    const QString novo = arquivoCom("NOVO");
    const QString rst = core::TrocaCompactacao::Restaurado(mdb());
    std::optional falhaInjetada(admin::costuras::FalhaDeArquivo.EmTeste(
        [&](const QString& operacao, const QString& arquivo, const QString& destino) {
            const bool falha = (operacao == "renomear" && arquivo == rst && destino == mdb()) ||
                               (operacao == "excluir" && arquivo == rst && QFileInfo::exists(mdb()));
            if (falha && operacao == "excluir") errno = EBUSY;
            return falha;
        }));
    const QString recusa = recusaDe(novo);
    falhaInjetada.reset();
    EXPECT_TRUE(recusa.contains("Nada foi restaurado.\nO arquivo '" + rst + "', com os dados do backup, não pôde ser excluído (" +
                                engine::MotivoDoErrno(EBUSY) + "); o sistema não o usa, e ele pode ser excluído."))
        << recusa.toStdString();
    EXPECT_TRUE(QFileInfo::exists(rst));
    ASSERT_TRUE(u.abre());
    EXPECT_EQ(marca(), "ANTIGO");
}

// A restore killed while it undoes a swap whose last rename failed (the database away from its
// name, about to be moved back from "BAK") leaves the next opening the data of before.
TEST_F(BackupTest, RestauracaoMortaAoDesfazerATrocaDeixaOBancoAnterior) {
    const QString novo = arquivoCom("NOVO");
    {
        Estacao outra;
        ASSERT_TRUE(outra.inicia(u.pasta(), {"restaura", novo, "desfazendo", "sem-troca"}));
        ASSERT_TRUE(outra.ate("desfazendo")) << "a troca não foi desfeita";
        outra.mata();
    }
    ASSERT_FALSE(QFileInfo::exists(mdb())) << "killed after the database left its name";
    ASSERT_TRUE(u.abre()) << (u.erros.empty() ? 0 : u.erros.front());
    EXPECT_EQ(marca(), "ANTIGO");
    EXPECT_EQ(u.consulta(0, "SELECT Placa FROM Veiculo"), QStringList{"ABC1234"});
}

// A swap made whose folder the system does not confirm on the disk: the window says the backup's data
// are live, as they are, never that the data of before go on.
TEST_F(BackupTest, PastaNaoGravadaAposATrocaDizQueOsDadosDoBackupEstaoEmUso) {
    const QString novo = arquivoCom("NOVO");
    ASSERT_TRUE(u.abre());
    core::gArqIni = u.pasta() + "/unidade.ini";
    admin::DefinePastaBackup(pastaArquivos.path());
    const QString pasta = QFileInfo(mdb()).absolutePath();
    bool trocado = false; // the database has left its name
    std::optional etapas(admin::costuras::EtapaDaRestauracao.EmTeste([&](const QString& etapa) {
        if (etapa == QLatin1String("afastado")) trocado = true;
    }));
    std::optional falhas(engine::costuras::FalhaAoGravarNoDisco.EmTeste(
        [&](const QString& caminho) { return trocado && caminho == pasta ? EIO : 0; }));

    admin::frmCompactador janela;
    EscolheOPrimeiro(janela);
    RestauraOEscolhido(janela);
    etapas.reset();
    falhas.reset();

    ASSERT_EQ(mensagens.size(), 2) << mensagens.join("\n").toStdString();
    const QString falha = mensagens[1];
    EXPECT_TRUE(falha.startsWith("O backup foi restaurado e os dados dele estão em uso no banco de dados '" + mdb() +
                                 "', mas o sistema não confirmou a gravação da pasta '" + pasta + "' no disco: " +
                                 engine::MotivoDoErrno(EIO) + "."))
        << falha.toStdString();
    EXPECT_TRUE(falha.contains("O banco de dados anterior está guardado em '")) << falha.toStdString();
    EXPECT_TRUE(falha.endsWith("\nO sistema está usando o banco de dados '" + mdb() + "', com os dados do backup restaurado."))
        << falha.toStdString();
    EXPECT_FALSE(falha.contains("antes da restauração.\n")) << falha.toStdString();
    EXPECT_FALSE(falha.contains("continua usando")) << falha.toStdString();
    EXPECT_TRUE(core::BancosAbertos());
    EXPECT_EQ(marca(), "NOVO");
}

// A disk with room for the restored database but not for its checks is told as a full disk, in
// Portuguese, with the room needed and free, before anything is written.
TEST_F(BackupTest, RestauraSemEspacoDizQueODiscoEstaCheio) {
    const QString novo = arquivoCom("NOVO");
    int escritos = 0;
    QString recusa;
    {
        const qint64 livres = QFileInfo(mdb()).size() + 64 * 1024;
        const auto disco = admin::costuras::EspacoLivre.EmTeste([livres](const QString&) { return livres; });
        recusa = recusaDe(novo, &escritos);
    }
    EXPECT_TRUE(recusa.startsWith("Não há espaço livre suficiente no disco da pasta")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains("são necessários ")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(" livres")) << recusa.toStdString();
    EXPECT_TRUE(recusa.endsWith("Nada foi restaurado.")) << recusa.toStdString();
    EXPECT_EQ(escritos, 0);
    EXPECT_EQ(marca(), "ANTIGO");
}

namespace {

// The bytes of an entry made as it is read: `primeira` (the first page) then `enchimento` over and
// over up to `total` bytes; libzip packs them, so a huge entry needs no room of its own.
struct EntradaGerada {
    QByteArray primeira;
    QByteArray enchimento;
    quint64 total = 0;
    quint64 posicao = 0;
    zip_error_t erro{};
};

zip_int64_t GeraEntrada(void* estado, void* dados, zip_uint64_t n, zip_source_cmd_t comando) {
    auto* e = static_cast<EntradaGerada*>(estado);
    switch (comando) {
    case ZIP_SOURCE_OPEN: e->posicao = 0; return 0;
    case ZIP_SOURCE_READ: {
        auto* saida = static_cast<char*>(dados);
        const zip_uint64_t quantos = std::min<zip_uint64_t>(n, e->total - e->posicao);
        for (zip_uint64_t i = 0; i < quantos; ++i, ++e->posicao)
            saida[i] = e->posicao < quint64(e->primeira.size())
                           ? e->primeira[qsizetype(e->posicao)]
                           : e->enchimento[qsizetype((e->posicao - quint64(e->primeira.size())) % quint64(e->enchimento.size()))];
        return zip_int64_t(quantos);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(dados);
        zip_stat_init(st);
        st->size = e->total;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&e->erro, dados, n);
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: return -1;
    }
}

bool GravaZipGerado(const QString& arquivo, EntradaGerada& entrada) {
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) return false;
    zip_source_t* fonte = zip_source_function(z, GeraEntrada, &entrada);
    const zip_int64_t i = fonte ? zip_file_add(z, "VEICULO.MDB", fonte, ZIP_FL_OVERWRITE) : -1;
    if (i < 0 || zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 1) < 0) {
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}

} // namespace

// A small archive whose database header claims a huge file is refused before anything is written,
// whatever fills it: a run of one byte, pages of zeros that the header calls free, a real page
// repeated. (A writing that is not stopped is cancelled at its 4%, about 10 MB: the test never
// fills the disk.)
TEST_F(BackupTest, RestauraRecusaArquivoPequenoQueDizConterUmBancoImenso) {
    QFile vivo(mdb());
    ASSERT_TRUE(vivo.open(QIODevice::ReadOnly));
    const QByteArray banco = vivo.readAll();
    vivo.close();
    const quint32 pagina = qFromBigEndian<quint16>(banco.constData() + 16);
    ASSERT_GE(banco.size(), 2 * qsizetype(pagina));
    constexpr quint64 kAlegado = quint64(256) << 20;
    const quint32 paginas = quint32(kAlegado / pagina);
    const auto primeira = [&](quint32 livres) {
        QByteArray p = banco.left(pagina);
        qToBigEndian<quint32>(paginas, p.data() + 28);
        qToBigEndian<quint32>(livres, p.data() + 36);
        return p;
    };
    const struct {
        const char* caso;
        QByteArray primeira;
        QByteArray enchimento;
        const char* dito;
    } casos[] = {
        {"um byte", primeira(0), QByteArray(pagina, '\x01'), "um banco de dados não se compacta tanto"},
        {"todas livres", primeira(paginas), QByteArray(pagina, '\0'), "mais páginas livres do que páginas"},
        {"quase todas livres", primeira(paginas - 1), QByteArray(pagina, '\0'), "páginas livres sem a lista que as reúne"},
        {"página repetida", primeira(0), banco.mid(pagina, pagina), "um banco de dados não se compacta tanto"},
    };
    for (const auto& c : casos) {
        EntradaGerada entrada{c.primeira, c.enchimento, kAlegado};
        const QString zip = pastaArquivos.filePath(QStringLiteral("imenso-%1.dll").arg(QString::fromUtf8(c.caso)));
        ASSERT_TRUE(GravaZipGerado(zip, entrada)) << c.caso;
        ASSERT_LT(QFileInfo(zip).size(), qint64(kAlegado / 150)) << c.caso;
        int escritos = 0;
        QString recusa;
        try {
            admin::Backup::Restaura(zip, mdb(), conexao(), entidade(), [&escritos](const QString& m) {
                ++escritos;
                return admin::PercentualZip(m) < 4;
            });
        } catch (const admin::ErroBackup& e) {
            recusa = e.mensagem();
        }
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.dito))) << c.caso << ": " << recusa.toStdString();
        EXPECT_EQ(escritos, 0) << c.caso;
    }
    EXPECT_EQ(marca(), "ANTIGO");
}

namespace {

// What stands at the database's lock file ("VEICULO.LDB") when a restore begins, and how the
// refusal begins (`{MDB}`, `{LDB}`, `{ALVO}` for the paths).
struct TravaQueNaoServe {
    const char* nome;
    const char* objeto; // "pasta", "ligacao" (to a folder), "arquivo" (refused by the system with `erro`), "estacao"
    int erro;
    const char* diz;
};

class TravaDaRestauracao : public BackupTest, public ::testing::WithParamInterface<TravaQueNaoServe> {};

// The restore tells the true cause of not having the database alone: another station only when one
// has it open; a folder (or a link to one) in the lock file's place is named, and a lock file this
// station may not write is told with the system's cause. Nothing is changed, nothing left; once the
// cause is gone the restore goes through.
TEST_P(TravaDaRestauracao, DizACausaVerdadeira) {
    const TravaQueNaoServe& c = GetParam();
    const QString novo = arquivoCom("NOVO");
    const QString ldb = engine::ArquivoTravas::nomeDoArquivo(mdb());
    const QString alvo = pastaArquivos.filePath("alvo");
    const QByteArray vivo = Resumo(mdb());
    QFile::remove(ldb);
    const QString objeto = QString::fromLatin1(c.objeto);
    std::optional<decltype(engine::costuras::AberturaDoArquivoDeTravas)::Troca> recusa;
    Estacao outra;
    if (objeto == "pasta") { ASSERT_TRUE(QDir().mkpath(ldb + "/dentro")); }
    if (objeto == "ligacao") {
        ASSERT_TRUE(QDir().mkpath(alvo));
        ASSERT_TRUE(QFile::link(alvo, ldb));
    }
    if (objeto == "arquivo") {
        QFile f(ldb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        recusa.emplace(engine::costuras::AberturaDoArquivoDeTravas.EmTeste(
            [&ldb, &c](const QString& arquivo) { return arquivo == ldb ? c.erro : 0; }));
    }
    if (objeto == "estacao") { ASSERT_TRUE(outra.inicia(u.pasta(), {"segura"})); }

    const QString texto = recusaDe(novo);
    QString diz = QString::fromUtf8(c.diz);
    diz.replace("{MDB}", mdb()).replace("{LDB}", ldb).replace("{ALVO}", alvo);
    EXPECT_TRUE(texto.startsWith(diz)) << texto.toStdString();
    EXPECT_EQ(texto.contains("está aberto em outra estação"), objeto == "estacao") << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("\nNada foi restaurado.")) << texto.toStdString();
    EXPECT_EQ(Resumo(mdb()), vivo);
    EXPECT_FALSE(QFileInfo::exists(core::TrocaCompactacao::Restaurado(mdb())));
    EXPECT_EQ(QDir(u.pasta()).entryList({"VEICULO-ANTES-RESTAURACAO-*"}), QStringList());

    recusa.reset();
    outra.termina();
    if (objeto == "ligacao") { ASSERT_TRUE(QFile::remove(ldb)); }
    if (objeto == "pasta") { ASSERT_TRUE(QDir(ldb).removeRecursively()); }
    EXPECT_EQ(recusaDe(novo), QString());
    EXPECT_EQ(marca(), "NOVO");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TravaDaRestauracao,
    ::testing::Values(
        TravaQueNaoServe{"pasta", "pasta", 0,
                         "Não foi possível abrir o arquivo de travas do banco de dados '{MDB}': há uma pasta '{LDB}' onde o "
                         "sistema põe esse arquivo; remova essa pasta ou mude o nome dela e tente de novo."},
        TravaQueNaoServe{"ligacaoParaPasta", "ligacao", 0,
                         "Não foi possível abrir o arquivo de travas do banco de dados '{MDB}': há uma ligação '{LDB}' para a "
                         "pasta '{ALVO}' onde o sistema põe esse arquivo; remova essa ligação ou mude o nome dela e tente "
                         "de novo."},
        TravaQueNaoServe{"arquivoDeOutroUsuario", "arquivo", EACCES,
                         "Não foi possível abrir para gravação o arquivo de travas '{LDB}': o sistema não tem permissão de "
                         "acesso ao arquivo ou à pasta. A restauração grava nesse arquivo para ter o banco de dados só "
                         "para si; dê a este usuário permissão de gravação nele"},
        TravaQueNaoServe{"discoSoDeLeitura", "arquivo", EROFS,
                         "Não foi possível abrir para gravação o arquivo de travas '{LDB}': o disco ou a pasta só permite "
                         "leitura."},
        TravaQueNaoServe{"outraEstacao", "estacao", 0,
                         "O banco de dados '{MDB}' está aberto em outra estação. Feche o ZOV nas outras estações e tente de "
                         "novo."}),
    [](const ::testing::TestParamInfo<TravaQueNaoServe>& i) { return std::string(i.param.nome); });

} // namespace

// The kept name of the database (a hard link: the live file under a second name) that the system
// refuses to remove after a refused swap, as a shared folder with the sticky bit refuses a file of
// another user (the renames and removals of the swap injected to fail so): the box names it and says
// what it is; the next attempts stop before making another and say so; once the folder allows it,
// the restore removes it and goes through.
TEST_F(BackupTest, SegundoNomeQueNaoSeExcluiEDitoENaoSeAcumula) {
    const QString novo = arquivoCom("NOVO");
    const QString bak = core::TrocaCompactacao::Companheiro(mdb(), QStringLiteral("BAK"));
    const QString naoPode = engine::MotivoDoErrno(EPERM);
    std::optional falhaInjetada(admin::costuras::FalhaDeArquivo.EmTeste(
        [&](const QString& operacao, const QString& arquivo, const QString& destino) {
            const bool guardado = QFileInfo(arquivo).fileName().startsWith("VEICULO-ANTES-RESTAURACAO-");
            const bool falha = (operacao == "renomear" && arquivo == mdb() && destino == bak) ||
                               (operacao == "excluir" && guardado);
            if (falha) errno = EPERM;
            return falha;
        }));
    const auto guardados = [&] { return QDir(u.pasta()).entryList({"VEICULO-ANTES-RESTAURACAO-*"}, QDir::Files); };
    const QString segundoNome = "Ele é outro nome do banco de dados '" + mdb() +
                                "' (o mesmo arquivo, não uma cópia): não guarda nada além do banco de dados e pode ser "
                                "excluído por quem tem permissão na pasta.";
    const QString primeira = recusaDe(novo);
    ASSERT_EQ(guardados().size(), 1) << primeira.toStdString();
    const QString guardado = QDir(u.pasta()).filePath(guardados().first());
    EXPECT_TRUE(primeira.startsWith("Não foi possível renomear o banco de dados '" + mdb() + "' para '" + bak + "': " +
                                    naoPode + ".\nNada foi restaurado."))
        << primeira.toStdString();
    EXPECT_TRUE(primeira.endsWith("\nO arquivo '" + guardado + "' não pôde ser excluído: " + naoPode + ". " + segundoNome))
        << primeira.toStdString();
    struct stat a {}, b {};
    ASSERT_EQ(::stat(QFile::encodeName(mdb()).constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(guardado).constData(), &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino) << "the kept name is the live database";
    const struct stat vivo = a;

    for (int tentativa = 2; tentativa <= 3; ++tentativa) {
        SCOPED_TRACE(tentativa);
        const QString outra = recusaDe(novo);
        EXPECT_EQ(outra, "Não foi possível excluir o arquivo '" + guardado + "', deixado por uma restauração que não "
                                                                            "terminou: " +
                             naoPode + ". " + segundoNome + "\nNada foi restaurado.");
        EXPECT_EQ(guardados(), QStringList{QFileInfo(guardado).fileName()}) << "another name was left";
    }
    EXPECT_EQ(marca(), "ANTIGO");

    falhaInjetada.reset();
    EXPECT_EQ(recusaDe(novo), QString());
    EXPECT_EQ(marca(), "NOVO");
    // One kept name: the database of before, no longer a second name of the live file.
    ASSERT_EQ(guardados().size(), 1);
    ASSERT_EQ(::stat(QFile::encodeName(mdb()).constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(QDir(u.pasta()).filePath(guardados().first())).constData(), &b), 0);
    EXPECT_NE(a.st_ino, b.st_ino);
    EXPECT_EQ(b.st_ino, vivo.st_ino) << "the kept name is not the database of before";
}

// The same for real: the unit's folder shared with the sticky bit, its files another user's, and the
// station restoring a third user ("nobody", in a process of its own: root passes the sticky bit and
// every mode). The system refuses the swap; the message names the second name left and says what it
// is, and the next attempt stops before making another. A lock file this user may only read is told
// as such, never as another station.
TEST_F(BackupTest, PastaComStickyBitDeOutroUsuario) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
    const QString novo = arquivoCom("NOVO");
    const QString ldb = engine::ArquivoTravas::nomeDoArquivo(mdb());
    {
        QFile f(ldb);
        ASSERT_TRUE(f.open(QIODevice::Append));
    }
    const QDir dir(u.pasta());
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden))
        ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(nome)).constData(), 0666), 0) << nome.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(u.pasta()).constData(), 01777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pastaArquivos.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(novo).constData(), 0644), 0);
    const auto restauraComoOutro = [&] {
        QProcess estacao;
        estacao.start(QStringLiteral("setpriv"),
                      {"--reuid=65534", "--regid=65534", "--clear-groups", QStringLiteral(ZOV_TEST_BIN_DIR "/gestao_estacao"),
                       u.pasta(), "restaura", novo});
        EXPECT_TRUE(estacao.waitForFinished(zov::teste::kGuardaMs));
        return QString::fromUtf8(estacao.readAllStandardOutput() + estacao.readAllStandardError());
    };
    const auto guardados = [&] { return dir.entryList({"VEICULO-ANTES-RESTAURACAO-*"}, QDir::Files); };
    const QString naoPode = engine::MotivoDoErrno(EPERM);

    const QString primeira = restauraComoOutro();
    EXPECT_TRUE(primeira.contains("recusado Não foi possível renomear o banco de dados '" + mdb() + "'")) << primeira.toStdString();
    ASSERT_EQ(guardados().size(), 1) << primeira.toStdString();
    const QString guardado = dir.filePath(guardados().first());
    EXPECT_TRUE(primeira.contains("\nO arquivo '" + guardado + "' não pôde ser excluído: " + naoPode +
                                  ". Ele é outro nome do banco de dados '" + mdb() + "' (o mesmo arquivo, não uma cópia)"))
        << primeira.toStdString();

    const QString segunda = restauraComoOutro();
    EXPECT_TRUE(segunda.contains("recusado Não foi possível excluir o arquivo '" + guardado +
                                 "', deixado por uma restauração que não terminou: " + naoPode + ". Ele é outro nome"))
        << segunda.toStdString();
    EXPECT_EQ(guardados(), QStringList{QFileInfo(guardado).fileName()}) << "another name was left";

    ASSERT_EQ(::chmod(QFile::encodeName(ldb).constData(), 0644), 0);
    const QString terceira = restauraComoOutro();
    EXPECT_TRUE(terceira.contains("recusado Não foi possível abrir para gravação o arquivo de travas '" + ldb + "': " +
                                  engine::MotivoDoErrno(EACCES) + "."))
        << terceira.toStdString();
    EXPECT_FALSE(terceira.contains("aberto em outra estação")) << terceira.toStdString();
    EXPECT_EQ(guardados().size(), 1);
    EXPECT_EQ(marca(), "ANTIGO");
}
