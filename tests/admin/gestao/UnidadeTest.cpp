#include "admin/gestao/NovaUnidade.h"
#include "admin/backup/PastaTrabalho.h"
#include "admin/gestao/frmFrm00369.h"
#include "admin/gestao/frmFrm00371.h"
#include "apoio/Espera.h"
#include "apoio/MunicipioDeTeste.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/ManutencaoDiaria.h"
#include "core/base/Ini.h"
#include "core/sessao/Sessao.h"
#include "engine/Conexao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"
#include "engine/disco/Costuras.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/Costuras.h"
#include "shell/inicio/ListaUnidades.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <csignal>

using namespace zov;

QApplication& AplicacaoGestao(); // BackupTest.cpp

namespace {

QByteArray ResumoArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Rows of plain SQLite SQL on a database file, through an engine opening (its collation is needed).
QList<QVariantList> Linhas(const QString& arquivo, const QString& sql) {
    engine::Workspace ws(core::gDBEngine());
    auto db = ws.OpenDatabase(arquivo, false, true, core::ConexaoBanco(0));
    engine::Comando c = db->conexao().comando(sql);
    QList<QVariantList> linhas;
    while (c.passo()) {
        QVariantList l;
        for (int i = 0; i < 3; ++i) l << c.armazenado(i);
        linhas << l;
    }
    return linhas;
}

class UnidadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoGestao();
        u.usaMunicipio(0.05, 7, 2026);
        ASSERT_TRUE(u.abre());
        programa = core::gDirAplicacao;
        // The unit's folder plays the program folder: its CLIENTES.MDB is the list of units.
        core::gDirAplicacao = u.pasta() + "/";
        core::gFirmaNome = "ATUAL";
        engine::Workspace ws(core::gDBEngine());
        shell::ListaUnidades(core::gDirAplicacao, ws).Adiciona({"ATUAL", u.pasta() + "/"});
    }
    void TearDown() override { core::gDirAplicacao = programa; }
    bool listada(const QString& nome) {
        engine::Workspace ws(core::gDBEngine());
        return shell::ListaUnidades(core::gDirAplicacao, ws).Existe(nome);
    }

    // A second station creates the unit and is killed once it reports `etapa` (where it waits);
    // false when it never got there. The databases of this process are closed first.
    bool criaEMataEm(const QString& nome, const QString& pasta, const QString& etapa) {
        core::FechaBancos();
        QProcess p;
        p.start(QStringLiteral(ZOV_TEST_BIN_DIR "/gestao_estacao"), {u.pasta(), "unidade", nome, pasta, etapa});
        QStringList linhas;
        while (!linhas.contains(etapa) && p.waitForReadyRead(zov::teste::kGuardaMs))
            while (p.canReadLine()) linhas << QString::fromUtf8(p.readLine()).trimmed();
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(zov::teste::kGuardaMs);
        EXPECT_TRUE(linhas.contains(etapa)) << linhas.join('|').toStdString();
        return linhas.contains(etapa);
    }

    core::teste::UnidadeDeTeste u;
    QString programa;
    QTemporaryDir outra;
};

// Each contract item's litres less the quantities of its fuel and contract, summed in the order the
// items lie and rounded half to even to cents after each addition (in thousandths of a litre).
const char* kSaldosEsperados = R"(
WITH RECURSIVE itens AS (
  SELECT Codigo_c AS c, Numero_contrato AS n, CAST(ROUND(COALESCE(Qtd_posta, 0) * 1000) AS INTEGER) AS q,
         ROW_NUMBER() OVER (PARTITION BY Codigo_c, Numero_contrato ORDER BY rowid) AS k
  FROM [Item abastece] WHERE Codigo_c IS NOT NULL AND Numero_contrato IS NOT NULL),
soma(c, n, k, r) AS (
  SELECT c, n, 0, 0 FROM itens WHERE k = 1
  UNION ALL
  SELECT s.c, s.n, i.k, (s.r * 10 + i.q) / 10 + (((s.r * 10 + i.q) % 10) > 5 OR
                                                 (((s.r * 10 + i.q) % 10) = 5 AND ((s.r * 10 + i.q) / 10) % 2 = 1))
  FROM soma s JOIN itens i ON i.c = s.c AND i.n = s.n AND i.k = s.k + 1)
SELECT ic.Numero_contrato || '/' || ic.Codigo_c,
       ic.Litros * 100 - COALESCE((SELECT r FROM soma s WHERE s.c = ic.Codigo_c AND s.n = ic.Numero_contrato
                                   ORDER BY k DESC LIMIT 1), 0),
       0
FROM [Item contrato] ic ORDER BY 1)";

} // namespace

TEST_F(UnidadeTest, NovoExercicioDoMunicipioGerado) {
    const QString velho = u.arquivo(0);
    const QByteArray antes = ResumoArquivo(velho);
    const QString iniAntes = core::gArqIni;
    const QString pasta = outra.filePath("2027 D'ÁGUA");
    const QString nome = "PREFEITURA D'ÁGUA 2027";
    admin::NovaUnidade::Cria(nome, pasta);
    const QString novo = pasta + "/VEICULO.MDB";

    EXPECT_EQ(ResumoArquivo(velho), antes); // the current unit's file untouched
    EXPECT_TRUE(listada(nome));
    EXPECT_EQ(core::gArqIni, iniAntes); // the program stays on its unit
    EXPECT_EQ(core::LeIni(core::gEstacao + "Geral", "Diretorio de VEICULO.MDB", core::gDirAplicacao + nome + ".ini"),
              pasta + "/");

    // Balances: the roll-over against the independent sums of the old file.
    const auto esperados = Linhas(velho, kSaldosEsperados);
    const auto obtidos = Linhas(novo, "SELECT Numero_contrato || '/' || Codigo_c, Litros * 100, 0 FROM [Item contrato] ORDER BY 1");
    ASSERT_EQ(obtidos.size(), esperados.size());
    ASSERT_GT(obtidos.size(), 0);
    int reduzidos = 0;
    for (int i = 0; i < obtidos.size(); ++i) {
        EXPECT_EQ(obtidos[i][0], esperados[i][0]);
        EXPECT_LE(std::abs(obtidos[i][1].toDouble() - esperados[i][1].toDouble()), 0.5 + 1e-6) << obtidos[i][0].toString().toStdString();
        const auto antigo = Linhas(velho, "SELECT Litros * 100, 0, 0 FROM [Item contrato] WHERE Numero_contrato || '/' || Codigo_c = '" +
                                              obtidos[i][0].toString() + "'");
        if (antigo.value(0).value(0).toDouble() - obtidos[i][1].toDouble() > 1) ++reduzidos;
    }
    EXPECT_GT(reduzidos, 0);

    // Odometers: the highest reading of each vehicle's fill-ups, or its own when it has none.
    const auto odometros = Linhas(velho, "SELECT v.Codigo_v, COALESCE((SELECT MAX(a.Kmrodados) FROM Abastecimento a "
                                         "WHERE a.Veiculo = v.Codigo_v), v.Odometro), 0 FROM Veiculo v ORDER BY 1");
    const auto novos = Linhas(novo, "SELECT Codigo_v, Odometro, Virou FROM Veiculo ORDER BY 1");
    ASSERT_EQ(novos.size(), odometros.size());
    for (int i = 0; i < novos.size(); ++i) {
        EXPECT_EQ(novos[i][1].toDouble(), odometros[i][1].toDouble()) << novos[i][0].toString().toStdString();
        EXPECT_EQ(novos[i][2].toString(), "NAO");
    }
    // The postings, their items and the day counters emptied; every other table (service orders,
    // fines, distributions, balances, registries...) carried over whole.
    const QStringList esvaziadas = {"Viagem", "Reposicao", "Item reposicao", "Servicos", "Item servico", "Retorno",
                                    "Abastecimento", "Item abastece", "Contador_abastece", "Contador_reposicao",
                                    "Contador_saida", "Contador_servico"};
    const auto conta = [](const QString& arquivo, const QString& tabela) {
        return Linhas(arquivo, QString("SELECT count(*), 0, 0 FROM \"%1\"").arg(tabela)).value(0).value(0).toInt();
    };
    int vistas = 0, mantidasComLinhas = 0;
    for (const QVariantList& l : Linhas(velho, "SELECT name, 0, 0 FROM sqlite_master WHERE type = 'table'")) {
        const QString tabela = l[0].toString();
        const bool esvazia = esvaziadas.contains(tabela, Qt::CaseInsensitive);
        vistas += esvazia;
        if (!esvazia && conta(velho, tabela) > 0) ++mantidasComLinhas;
        EXPECT_EQ(conta(novo, tabela), esvazia ? 0 : conta(velho, tabela)) << tabela.toStdString();
    }
    EXPECT_EQ(vistas, esvaziadas.size());
    EXPECT_GT(mantidasComLinhas, 10);
    for (const char* tabela : {"Abastecimento", "Item abastece", "Viagem", "Servicos", "Multas", "Distribui"})
        EXPECT_GT(conta(velho, tabela), 0) << tabela;
    EXPECT_EQ(Linhas(novo, "SELECT Exercicio, 0, 0 FROM Usuario").value(0).value(0).toString(), "2027");

    // Refused before anything is written: the folder exists, or the name is listed.
    const auto recusa = [](const QString& n, const QString& p) -> QString {
        try {
            admin::NovaUnidade::Cria(n, p);
        } catch (const admin::ErroUnidade& e) {
            return e.mensagem();
        }
        return {};
    };
    EXPECT_EQ(recusa("OUTRO NOME", pasta), "Já existe uma Pasta com esse nome, apague e faça novamente ou informe outro nome!");
    EXPECT_EQ(recusa(nome, outra.filePath("nova")), "Unidade Gestora já cadastrada!");
    EXPECT_FALSE(QFileInfo::exists(outra.filePath("nova")));

    // The change of unit: the main database, the settings and the saved-query file follow.
    admin::MudaUnidadeGestora(nome);
    EXPECT_EQ(core::gDirBancos[0], pasta + "/");
    EXPECT_EQ(core::gArqIni, core::gDirAplicacao + nome + ".ini");
    EXPECT_EQ(core::gArqIniView, pasta + "/ZOV VIEW.INI");
    EXPECT_EQ(core::gTbUsuario->Fields("Exercicio").Value().toString(), "2027");
    EXPECT_TRUE(core::gPrimeiraVez);
    admin::MudaUnidadeGestora("ATUAL");
    EXPECT_EQ(core::gTbUsuario->Fields("Exercicio").Value().toString(), "2026");
}

TEST_F(UnidadeTest, NovoExercicioMortoNoMeioNaoDeixaNada) {
    const QString pasta = outra.filePath("MORTA");
    // Killed inside the roll-over's unit of work.
    ASSERT_TRUE(criaEMataEm("MORTA", pasta, "odometros"));
    EXPECT_FALSE(QFileInfo::exists(pasta));
    EXPECT_FALSE(listada("MORTA"));
    EXPECT_FALSE(QFileInfo::exists(core::gDirAplicacao + "MORTA.ini"));

    // Its hidden work folder is left behind; the next new unit made there removes it.
    const QString prefixo = admin::PastaTrabalho::Prefixo("nova-unidade");
    const auto trabalho = [&] { return QDir(outra.path()).entryList({prefixo + "*"}, QDir::Dirs | QDir::Hidden); };
    ASSERT_EQ(trabalho().size(), 1);
    admin::NovaUnidade::Cria("VIVA", outra.filePath("VIVA"));
    EXPECT_TRUE(listada("VIVA"));
    EXPECT_EQ(trabalho(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(outra.filePath("VIVA/.dono")));
}

// The note of an unfinished unit is on the disk before its folder takes its name: a flush of it the
// system refuses stops the creation with its cause, and nothing of the unit is left.
TEST_F(UnidadeTest, NotaQueNaoVaiAoDiscoParaACriacao) {
    const QString pasta = outra.filePath("SEMNOTA");
    const auto falha = engine::costuras::FalhaAoGravarNoDisco.EmTeste(
        [](const QString& caminho) { return caminho.contains(".nova-unidade~") ? EIO : 0; });
    QString dito;
    try {
        admin::NovaUnidade::Cria("SEMNOTA", pasta);
    } catch (const admin::ErroUnidade& e) {
        dito = e.mensagem();
    }
    EXPECT_TRUE(dito.startsWith("Não foi possível criar a pasta '" + pasta + "'. Não foi possível gravar o arquivo \""))
        << dito.toStdString();
    EXPECT_TRUE(dito.endsWith(engine::MotivoDoErrno(EIO) + ".")) << dito.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pasta));
    EXPECT_FALSE(listada("SEMNOTA"));
    EXPECT_FALSE(QFileInfo::exists(core::gDirAplicacao + "SEMNOTA.ini"));
    EXPECT_EQ(QDir(outra.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Killed after its folder went into place, at the writing of its settings: the folder is left
// without a Firma row, and the next creation of that unit removes it and makes the unit whole.
TEST_F(UnidadeTest, NovoExercicioMortoAoConfigurarEhRefeito) {
    const QString pasta = outra.filePath("MORTA");
    ASSERT_TRUE(criaEMataEm("MORTA", pasta, "configurando"));
    ASSERT_TRUE(QFileInfo(pasta).isDir());
    ASSERT_FALSE(listada("MORTA"));

    admin::NovaUnidade::Cria("MORTA", pasta);
    EXPECT_TRUE(listada("MORTA"));
    EXPECT_TRUE(QFileInfo::exists(core::gDirAplicacao + "MORTA.ini"));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\.")), QStringList());
    EXPECT_EQ(Linhas(pasta + "/" + core::gBancos[0], "SELECT Exercicio, 0, 0 FROM Usuario").value(0).value(0).toString(),
              "2027");
}

TEST_F(UnidadeTest, PastaNovaComAsPermissoesDaPastaDaUnidadeAtual) {
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions dono = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadUser | P::WriteUser | P::ExeUser;
    const QFileDevice::Permissions grupo = P::ReadGroup | P::ExeGroup;
    const QFileDevice::Permissions outros = P::ReadOther | P::ExeOther;
    const QFileDevice::Permissions antes = QFileInfo(u.pasta()).permissions();
    // 755, and 770 (the stations sharing a group).
    const std::vector<std::pair<const char*, QFileDevice::Permissions>> casos = {
        {"2027 ABERTA", dono | grupo | outros}, {"2027 GRUPO", dono | grupo | P::WriteGroup}};
    for (const auto& [nome, permissoes] : casos) {
        ASSERT_TRUE(QFile::setPermissions(u.pasta(), permissoes));
        const QString pasta = outra.filePath(nome);
        admin::NovaUnidade::Cria(nome, pasta);
        EXPECT_EQ(QFileInfo(pasta).permissions(), permissoes) << nome;
    }
    QFile::setPermissions(u.pasta(), antes);
}

namespace {

// What a list shows in one cell: its text as the list elides it into the cell's width.
QString TextoNaCelula(QTreeWidget& lista, QTreeWidgetItem* item, int coluna) {
    const int margens = 2 * (lista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int largura = lista.header()->sectionSize(coluna) - margens;
    return lista.fontMetrics().elidedText(item->text(coluna), lista.textElideMode(), largura);
}

} // namespace

// "Mudar Unidade Gestora" with two units whose long names differ only at their end (the working
// year) and whose long data folders differ only in their last folder: the names are shown whole,
// the folders keep their ends, the full folder is in the cell's tip and the window fits the screen.
TEST_F(UnidadeTest, MudarUnidadeDistingueAsUnidadesPeloNome) {
    const QString base = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO RIO DAS FLORES - FROTA ");
    const QString pastaBase = outra.path() + QStringLiteral("/servidor/compartilhado/prefeitura/frota/month/");
    engine::Workspace ws(core::gDBEngine());
    shell::ListaUnidades lista(core::gDirAplicacao, ws);
    for (const char* ano : {"2026", "2027"})
        lista.Adiciona({base + QString::fromLatin1(ano), pastaBase + QStringLiteral("unidade") + QString::fromLatin1(ano)});
    admin::frmFrm00371 janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    auto* arvore = janela.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(arvore, nullptr);
    QStringList nomes, pastas;
    for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = arvore->topLevelItem(i);
        if (!item->text(0).startsWith(base)) continue;
        SCOPED_TRACE(item->text(0).toStdString());
        nomes << TextoNaCelula(*arvore, item, 0);
        pastas << TextoNaCelula(*arvore, item, 1);
        EXPECT_EQ(nomes.last(), item->text(0)); // whole
        EXPECT_TRUE(pastas.last().endsWith(item->text(1).right(11))) << pastas.last().toStdString();
        EXPECT_EQ(item->toolTip(1), item->text(1));
    }
    ASSERT_EQ(nomes.size(), 2);
    EXPECT_NE(nomes[0], nomes[1]);
    EXPECT_NE(pastas[0], pastas[1]);
    const QRect tela = janela.screen()->availableGeometry();
    EXPECT_LE(janela.frameGeometry().width(), tela.width());
}

#include "core/bancos/GanchosBancos.h"
#include "shell/inicio/ServicosSessao.h"
#include "shell/principal/mdiZOV.h"
#include "shell/sessao/PreparaSessao.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// "Mudar Unidade Gestora" chosen by keys: the main window's caption names the new unit with its
// working year and its entity at once, before any later activation of the main window, and the
// status line names the new unit.
TEST_F(UnidadeTest, MudarUnidadeEscreveALegendaNaHora) {
    u.executa(0, "UPDATE Usuario SET Nome = 'PREFEITURA DE SOBRAL', Cgc = '12.345.678/0001-95'");
    core::gTbUsuario->MoveFirst();
    const QString nome = "SOBRAL 2027";
    admin::NovaUnidade::Cria(nome, outra.filePath("SOBRAL2027"));
    const core::GanchosBancos ganchos = core::Ganchos();
    (void)shell::ServicosPadrao(); // the program's hooks: the entity's row read again writes the caption
    {
        shell::mdiZOV principal;
        principal.setWindowTitle("ZOV");
        principal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
        shell::PreparaSessao().AtualizaTitulo(&principal);
        EXPECT_EQ(principal.windowTitle().toStdString(), "ZOV | ATUAL - Exercício 2026 | PREFEITURA DE SOBRAL - 12.345.678/0001-95");

        admin::frmFrm00371 janela(&principal);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        auto* lista = janela.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        ASSERT_NE(lista, nullptr);
        lista->setFocus();
        const QList<QTreeWidgetItem*> itens = lista->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1);
        while (lista->currentItem() != itens[0] && lista->indexOfTopLevelItem(lista->currentItem()) < lista->topLevelItemCount() - 1)
            QTest::keyClick(lista, Qt::Key_Down);
        ASSERT_EQ(lista->currentItem(), itens[0]);
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_EQ(core::gFirmaNome, nome);
        EXPECT_EQ(principal.windowTitle().toStdString(),
                  "ZOV | SOBRAL 2027 - Exercício 2027 | PREFEITURA DE SOBRAL - 12.345.678/0001-95");
        auto* linha = principal.findChild<QLabel*>(QStringLiteral("Label(0)"));
        ASSERT_NE(linha, nullptr);
        EXPECT_TRUE(linha->text().startsWith(nome + " | ") || linha->toolTip().startsWith(nome + " | "))
            << linha->text().toStdString();
    }
    core::Ganchos() = ganchos;
    admin::MudaUnidadeGestora("ATUAL");
}

// A unit whose data this run has never opened (made elsewhere, only listed): its first activation
// runs the unit's daily maintenance, whose progress window lets the main window be activated again
// while the databases are closed. The caption, written then without the entity's row, names the
// unit's working year and entity again once the databases are open, and keeps them.
TEST_F(UnidadeTest, MudarParaUnidadeNuncaAbertaEscreveALegendaCompleta) {
    const QString pasta = outra.filePath("FROTA2027");
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QFile::copy(core::teste::MunicipioGerado(0.01, 3, 2027), pasta + "/VEICULO.MDB"));
    ASSERT_TRUE(QFile::setPermissions(pasta + "/VEICULO.MDB", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    {
        engine::Workspace ws(core::gDBEngine());
        shell::ListaUnidades(core::gDirAplicacao, ws).Adiciona({"FROTA 2027", pasta + "/"});
    }
    const QString entidade = Linhas(pasta + "/VEICULO.MDB", "SELECT Nome FROM Usuario").value(0).value(0).toString();
    ASSERT_FALSE(entidade.isEmpty());
    const core::GanchosBancos ganchos = core::Ganchos();
    (void)shell::ServicosPadrao();
    {
        shell::mdiZOV principal;
        principal.setWindowTitle("ZOV");
        principal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
        const auto completa = [&] {
            const QString t = principal.windowTitle();
            return t.startsWith("ZOV | FROTA 2027 - Exercício 2027 | ") && t.contains(entidade);
        };
        admin::MudaUnidadeGestora("FROTA 2027");
        ASSERT_EQ(core::gFirmaNome, "FROTA 2027");
        EXPECT_TRUE(completa()) << principal.windowTitle().toStdString();
        shell::PreparaSessao sessao;
        int compactados = 0;
        sessao.manutencao = [&] {
            core::AcompanhaManutencao acompanha;
            // What the progress window's repaint lets through: the main window activated again.
            acompanha.compacta = [&](int, const QString&, qint64) {
                ++compactados;
                shell::PreparaSessao()(&principal);
            };
            return core::ManutencaoDiaria(acompanha);
        };
        sessao(&principal); // the first activation in the unit
        EXPECT_GT(compactados, 0);
        EXPECT_TRUE(completa()) << principal.windowTitle().toStdString();
        shell::PreparaSessao()(&principal);
        EXPECT_TRUE(completa()) << principal.windowTitle().toStdString();
    }
    core::Ganchos() = ganchos;
    admin::MudaUnidadeGestora("ATUAL");
}

// Enter in either box of the new unit's dialog presses OK (here refused: the name is empty), never
// the folder chooser beside the folder box.
TEST(NovaUnidadeJanela, EnterPressionaOk) {
    AplicacaoGestao();
    QStringList mensagens;
    auto mensagem = shell::costuras::CaixaMensagem.EmTeste(
        [&mensagens](QMessageBox::Icon, const QString&, const QString& texto, QMessageBox::StandardButtons,
                     QMessageBox::StandardButton) {
            mensagens << texto;
            return QMessageBox::Ok;
        });
    admin::frmFrm00369 janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    for (const char* caixa : {"txtCp(0)", "txtCp(1)"}) {
        SCOPED_TRACE(caixa);
        mensagens.clear();
        auto* box = janela.findChild<QLineEdit*>(QString::fromUtf8(caixa));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(mensagens.size(), 1) << mensagens.join(u'|').toStdString();
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no folder chooser opened";
    }
}

} // namespace
