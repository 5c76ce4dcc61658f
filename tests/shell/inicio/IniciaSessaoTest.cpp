#include "ProgramaTeste.h"

#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "apoio/LeitorDoArquivo.h"
#include "core/auditoria/Auditoria.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/base/Arquivos.h"
#include "core/base/Ini.h"
#include "core/base/Recursos.h"
#include "core/base/Traducoes.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/direitos/Costuras.h"
#include "core/direitos/Permissoes.h"
#include "core/direitos/SenhaProtegida.h"
#include "core/schema/CriaBanco.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/DBEngine.h"
#include "engine/disco/Costuras.h"
#include "shell/inicio/EsperaArquivo.h"
#include "shell/inicio/EsperaSequencial.h"
#include "shell/inicio/IniciaSessao.h"
#include "shell/inicio/ListaUnidades.h"
#include "shell/inicio/PastaDados.h"
#include "shell/inicio/ProgressoCriacao.h"
#include "shell/inicio/frmControle.h"
#include "shell/inicio/frmNova.h"
#include "shell/inicio/frmSelempre.h"
#include "shell/principal/mdiZOV.h"
#include "shell/sessao/PreparaSessao.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <QHelpEvent>
#include <QDialogButtonBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>

#include <QKeySequence>
#include <functional>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include <unistd.h>
#include <utime.h>

using namespace zov;
using namespace zov::teste;

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace {

const QString kNaoEncontrado = QStringLiteral("Arquivo de recursos ZOV.RES não encontrado no diretório do "
                                              "aplicativo! Reinstale o programa para correção do "
                                              "problema.");
const QString kCorrompido = QStringLiteral(
    "Arquivo de recursos ZOV.RES está corrompido! Reinstale o programa para correção do problema.");

QString Texto(int numero) {
    return core::LeRecurso(numero);
}

// The tip a control shows when the mouse rests on it.
QString DicaDe(QWidget* controle) {
    if (!controle) return {};
    QToolTip::hideText();
    const QPoint local(controle->width() / 2, controle->height() / 2);
    QHelpEvent evento(QEvent::ToolTip, local, controle->mapToGlobal(local));
    QApplication::sendEvent(controle, &evento);
    const QString texto = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return texto;
}

// The windows' texts read from the program's resource file, as the session's start sets them: a
// test that opens a start window without the session's start, whatever ran before it in its process.
void LeTextosDoPrograma() {
    core::DefineLeitorTextos([](int numero) { return core::LeRecurso(numero); });
}

void LimpaSessao() {
    core::FechaBancos();
    core::RecursosDoPrograma().FechaRecursos();
    for (QString* g : {&core::gUsuario, &core::gGrupoUsuario, &core::gObsUsuario,
                       &core::gFirmaNome, &core::gEstacao})
        g->clear();
    for (QString& d : core::gDirBancos)
        d.clear();
}

// Every text that the start-up's progress windows of one name show, in order, taken from each
// window's own signal as it shows it: a step of a millisecond is seen as surely as a long one.
// aoMostrar runs at each text, while the window is on screen.
class TextosDoProgresso : public QObject {
public:
    explicit TextosDoProgresso(QString nome, std::function<void()> aoMostrar = {})
        : m_nome(std::move(nome)), m_aoMostrar(std::move(aoMostrar)) {
        qApp->installEventFilter(this);
    }
    ~TextosDoProgresso() override { qApp->removeEventFilter(this); }
    QStringList textos;

protected:
    // A window's first text is told after it shows, so following it from its Show event misses none.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* janela = qobject_cast<shell::JanelaProgresso*>(objeto);
        if (evento->type() != QEvent::Show || !janela || janela->objectName() != m_nome ||
            janela->property(kSeguida).toBool())
            return false;
        janela->setProperty(kSeguida, true);
        connect(janela, &shell::JanelaProgresso::textoMostrado, this, [this](const QString& texto) {
            textos << texto;
            if (m_aoMostrar) m_aoMostrar();
        });
        return false;
    }

private:
    static constexpr const char* kSeguida = "zovTextosSeguidos";
    QString m_nome;
    std::function<void()> m_aoMostrar;
};

class Inicio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GaranteAplicacao();
        static const auto custo =
            core::costuras::CustoDaSenha.EmTeste([] { return core::CustoSenha::DeTeste(); });
    }
    void SetUp() override { LimpaSessao(); }
    void TearDown() override { LimpaSessao(); }

    // The road with the program's real services, no printer, and the lock in the temporary folder.
    std::unique_ptr<shell::IniciaSessao> Sessao() {
        shell::ServicosSessao servicos = shell::ServicosPadrao();
        servicos.temImpressora = [] { return false; };
        servicos.pastaTrava = programa.PastaTrava();
        return std::make_unique<shell::IniciaSessao>(servicos, std::make_unique<shell::DialogosInicio>(),
                                                     programa.Pasta());
    }

    // A unit listed in CLIENTES.MDB with its settings file, as the new-unit window leaves it.
    void PreparaUnidade(const QString& nome) {
        core::gDirAplicacao = programa.Pasta();
        core::CarregaChaves(programa.Pasta() + QStringLiteral("ZOV.INI"));
        shell::ListaUnidades lista(programa.Pasta(), core::gDBEngine().Workspaces(0));
        ASSERT_TRUE(lista.CriaSeAusente());
        const QString dados = programa.Raiz() + nome;
        QDir().mkpath(dados);
        lista.Adiciona({nome, dados});
        shell::GravaIniUnidade(programa.Pasta(), QSysInfo::machineHostName() + QStringLiteral(" - "), nome,
                               dados);
    }

    static void EscolhePrimeira(QWidget* janela) {
        auto* lista = Filho<QTreeWidget>(janela, QStringLiteral("ListView1"));
        ASSERT_NE(lista, nullptr);
        ASSERT_GT(lista->topLevelItemCount(), 0);
        lista->setCurrentItem(lista->topLevelItem(0));
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
    }

    ProgramaTemporario programa;
    Mensagens mensagens;
};

// A first start on an empty program folder: the unit is created, a folder missing from its settings
// is asked, the databases are created, the first user logs in and the main window shows the menus
// of that user's group.
TEST_F(Inicio, PrimeiroInicioCriaUnidadeBancosEEntra) {
    const QString dados = programa.Raiz() + QStringLiteral("Dados Prefeitura");
    const QString xal = programa.Raiz() + QStringLiteral("xal/ano/");
    const QString senha = programa.Chave(QStringLiteral("SenhaInicial")).toLower();
    ASSERT_FALSE(senha.isEmpty());
    QString iniUnidade;
    QString preenchida;

    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), [](QWidget* janela) {
        EXPECT_EQ(Filho<QTreeWidget>(janela, QStringLiteral("ListView1"))->topLevelItemCount(), 0);
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("Botao(0)")));
    });
    roteiro.Passo(QStringLiteral("frmNova"), [&](QWidget* janela) {
        Digita(janela, QStringLiteral("txtCp(0)"), QStringLiteral("prefeitura"));
        Digita(janela, QStringLiteral("txtCp(1)"), dados);
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
    });
    roteiro.Passo(QStringLiteral("frmSelempre"), [&](QWidget* janela) {
        // The folder of XAL.MDB is taken out of the new unit's settings, so that it is asked. The
        // settings in use are still the program folder's.
        EXPECT_EQ(core::gArqIni, programa.Pasta() + QStringLiteral("ZOV.INI"));
        iniUnidade = programa.Pasta() + QStringLiteral("PREFEITURA.ini");
        QFile ini(iniUnidade);
        ASSERT_TRUE(ini.open(QIODevice::ReadWrite | QIODevice::Text));
        QString conteudo = QString::fromUtf8(ini.readAll());
        conteudo.remove(QRegularExpression(QStringLiteral("Diretorio de XAL\\.MDB=[^\\n]*\\n")));
        ini.resize(0);
        ini.write(conteudo.toUtf8());
        ini.close();
        EscolhePrimeira(janela);
    });
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        preenchida = Filho<QLineEdit>(janela, QStringLiteral("txtCampo(0)"))->text();
        Digita(janela, QStringLiteral("txtCampo(0)"), xal);
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
    });
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        Digita(janela, QStringLiteral("txtCampo(1)"), QStringLiteral("supervisor"));
        Digita(janela, QStringLiteral("txtCampo(2)"), senha);
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
    });

    // The databases of the new unit are built under a progress window that names each one.
    TextosDoProgresso criacao(QStringLiteral("ProgressoCriacao"));
    const QStringList& progresso = criacao.textos;

    auto sessao = Sessao();
    ASSERT_TRUE(sessao->Main()) << mensagens.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(progresso.filter(QRegularExpression(QStringLiteral("^Criando o banco de dados (VEICULO|XAL)\\.MDB "
                                                                    "da unidade PREFEITURA")))
                     .isEmpty())
        << progresso.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(roteiro.Feitos(), 5);
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();

    EXPECT_EQ(core::gFirmaNome, QStringLiteral("PREFEITURA"));
    EXPECT_EQ(iniUnidade, programa.Pasta() + QStringLiteral("PREFEITURA.ini"));
    EXPECT_EQ(preenchida, programa.Pasta());
    const QString secao = core::gEstacao + QStringLiteral("Geral");
    EXPECT_EQ(core::LeIni(secao, QStringLiteral("Diretorio de VEICULO.MDB"), iniUnidade),
              dados + QLatin1Char('/'));
    EXPECT_EQ(core::LeIni(secao, QStringLiteral("Diretorio de XAL.MDB"), iniUnidade), xal);
    for (const QString& banco :
         {dados + QStringLiteral("/VEICULO.MDB"), programa.Pasta() + QStringLiteral("CLIENTES.MDB"),
          xal + QStringLiteral("XAL.MDB")})
        EXPECT_TRUE(QFile::exists(banco)) << banco.toStdString();

    EXPECT_EQ(core::gUsuario, QStringLiteral("SUPERVISOR"));
    // The typed password served the check only: no session value keeps it.
    for (const QString* g : {&core::gUsuario, &core::gGrupoUsuario, &core::gObsUsuario, &core::gFirmaNome})
        EXPECT_NE(g->toUpper(), senha.toUpper());
    EXPECT_FALSE(core::gGrupoUsuario.isEmpty());
    EXPECT_FALSE(core::gTemImpressora);
    EXPECT_EQ(mensagens.Conta(Texto(1085)), 1);

    shell::mdiZOV* janela = sessao->Janela();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->isMaximized());
    int numerados = 0;
    for (const QAction* item : janela->ItensMenu()) {
        const QString tag = item->property("Tag").toString();
        if (!core::MenuComDireito(tag)) continue;
        ++numerados;
        // A new unit has no municipality code yet: the service-order report is not offered.
        const bool esperado =
            item->objectName() != QLatin1String("Menu_364(2)") && core::PermissaoMenu(tag) != 0;
        EXPECT_EQ(item->isVisible(), esperado) << item->objectName().toStdString();
    }
    EXPECT_GT(numerados, 0);

    for (int bd = 0; bd < core::kNumBancos; ++bd) {
        const QStringList linhas = core::LeLog(core::CaminhoLog(bd), core::gChaveLog[bd]);
        EXPECT_TRUE(linhas.filter(Texto(293)).size() == 1) << core::CaminhoLog(bd).toStdString();
    }

    // The unit dialogs keep their settings in the settings in use while they were open (the program
    // folder's), never in the new unit's file; the new unit is the one offered next time.
    auto conteudo = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    EXPECT_TRUE(conteudo(programa.Pasta() + QStringLiteral("ZOV.INI")).contains(QStringLiteral("frmSelempre")));
    EXPECT_FALSE(conteudo(iniUnidade).contains(QStringLiteral("frmSelempre")));
    EXPECT_FALSE(conteudo(iniUnidade).contains(QStringLiteral("frmNova")));
    EXPECT_EQ(core::LeIni(secao, QStringLiteral("Ultima unidade"), programa.Pasta() + QStringLiteral("ZOV.INI")),
              QStringLiteral("PREFEITURA"));

    // The day's maintenance (with its sequence rebuild) ran at the login; the first activation
    // prepares the session (status line) over the new unit's empty databases, without an error.
    janela->activateWindow();
    ASSERT_TRUE(zov::teste::EsperaQue([] { return !core::gPrimeiraVez; }));
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(mensagens.Textos().filter(QStringLiteral("3021")).isEmpty())
        << mensagens.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(QDir(dados).filePath(zov::core::Hoje().toString(QStringLiteral("dd_MM_yyyy")) +
                                                   QStringLiteral(".DTS"))));
    EXPECT_TRUE(janela->findChild<QLabel*>(QStringLiteral("Label(0)"))->text().contains(QStringLiteral("Versão: ")));
}

// Wrong passwords before the right one: the third failure ends the road without a further
// message; two failures leave the third attempt open.
struct CasoLogin {
    int erradas;
    bool entra;
};
class Login : public Inicio, public ::testing::WithParamInterface<CasoLogin> {};

TEST_P(Login, TresTentativas) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString senha = programa.Chave(QStringLiteral("SenhaInicial"));
    const CasoLogin caso = GetParam();
    int tentativas = -1;
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        auto* dialogo = static_cast<shell::frmControle*>(janela);
        for (const char* botao : {"botOk", "botCancela"})
            EXPECT_FALSE(DicaDe(Filho<QWidget>(janela, QString::fromLatin1(botao))).isEmpty()) << botao;
        for (int i = 0; i <= caso.erradas && dialogo->isVisible(); ++i) {
            Digita(janela, QStringLiteral("txtCampo(1)"), QStringLiteral("SUPERVISOR"));
            Digita(janela, QStringLiteral("txtCampo(2)"),
                   i < caso.erradas ? QStringLiteral("ERRADA") : senha);
            Clica(Filho<QWidget>(janela, QStringLiteral("botOk")));
            if (i < caso.erradas) {
                // The wrong password is not left to be sent again.
                EXPECT_TRUE(Filho<QLineEdit>(janela, QStringLiteral("txtCampo(2)"))->text().isEmpty());
                EXPECT_EQ(Filho<QLineEdit>(janela, QStringLiteral("txtCampo(1)"))->text(),
                          QStringLiteral("SUPERVISOR"));
                // The password is typed again where it is hidden, not into the name box.
                if (dialogo->isVisible()) {
                    EXPECT_EQ(janela->focusWidget(), Filho<QWidget>(janela, QStringLiteral("txtCampo(2)")));
                }
            }
        }
        tentativas = dialogo->Tentativas();
    });
    auto sessao = Sessao();
    EXPECT_EQ(sessao->Main(), caso.entra);
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(tentativas, caso.erradas);
    EXPECT_EQ(mensagens.Conta(Texto(5080)), 2);
    // The third failure says why the program ends.
    EXPECT_EQ(mensagens.Conta(shell::frmControle::kTerceiraRecusa), caso.entra ? 0 : 1);
    EXPECT_EQ(sessao->Janela() != nullptr, caso.entra);
    EXPECT_EQ(core::gUsuario.isEmpty(), !caso.entra);
    EXPECT_EQ(core::BancosAbertos(), caso.entra);
}

INSTANTIATE_TEST_SUITE_P(Inicio, Login, ::testing::Values(CasoLogin{3, false}, CasoLogin{2, true}));

// The data folder gone between the choice of the unit and the login: the login says so (text 1130)
// and stays open; with the folder back, the same dialog logs in.
TEST_F(Inicio, PastaDeDadosAusenteNoLogin) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString dados = programa.Raiz() + QStringLiteral("CAMARA");
    const QString guardada = dados + QStringLiteral(" guardada");
    const QString senha = programa.Chave(QStringLiteral("SenhaInicial"));
    int mensagensNaFalha = -1;
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        ASSERT_TRUE(QDir().rename(dados, guardada));
        Digita(janela, QStringLiteral("txtCampo(1)"), QStringLiteral("SUPERVISOR"));
        Digita(janela, QStringLiteral("txtCampo(2)"), senha);
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
    });
    // The engine's error (the database file is not found) comes first, in the error box.
    roteiro.Passo(QStringLiteral("frmMsgErros"), [](QWidget* janela) {
        QTimer::singleShot(0, janela, [janela] { janela->close(); });
    });
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        mensagensNaFalha = mensagens.Conta(Texto(1130));
        ASSERT_TRUE(QDir().rename(guardada, dados));
        Digita(janela, QStringLiteral("txtCampo(1)"), QStringLiteral("SUPERVISOR"));
        Digita(janela, QStringLiteral("txtCampo(2)"), senha);
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
    });
    auto sessao = Sessao();
    EXPECT_TRUE(sessao->Main());
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(mensagensNaFalha, 1);
    EXPECT_EQ(core::gUsuario, QStringLiteral("SUPERVISOR"));
}

// The start opens the databases while another station holds the main one (its commit waits behind
// a reader, keeping every new reader out): the note shows, and "Desistir" ends the start with one
// box that says the start was given up while waiting for another station, naming the file, and
// nothing about a window or a bare failure to open.
TEST_F(Inicio, DesistirDaEsperaNoInicioDizOQueHouve) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString veiculo = programa.Raiz() + QStringLiteral("CAMARA/VEICULO.MDB");
    std::optional<LeitorDoArquivo> leitor;
    std::optional<CommitAtrasDoLeitor> outraEstacao;
    bool aguardando = false;
    // Once VEICULO.MDB is made (the next database is being made), before the start opens it.
    TextosDoProgresso criacao(QStringLiteral("ProgressoCriacao"), [&] {
        if (leitor || !QFile::exists(veiculo)) return;
        leitor.emplace(veiculo);
        outraEstacao.emplace(veiculo, QStringLiteral("INSERT INTO Combustivel (Codigo_c, Descricao) VALUES ('009', 'ALCOOL')"));
        aguardando = outraEstacao->Aguardando();
    });
    const auto fimDoLeitor = qScopeGuard([&leitor] {
        if (leitor) leitor->Termina();
    });
    QString caixa;
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    roteiro.Passo(QStringLiteral("EsperaArquivo"), [](QWidget* nota) {
        for (QPushButton* botao : nota->findChildren<QPushButton*>())
            if (botao->text() == QStringLiteral("&Desistir")) ClicaDepois(botao);
    });
    roteiro.Passo(QStringLiteral("frmMsgErros"), [&caixa](QWidget* janela) {
        caixa = Filho<QLabel>(janela, QStringLiteral("labMsg"))->text();
        QTimer::singleShot(0, janela, [janela] { janela->close(); });
    });
    auto sessao = Sessao();
    EXPECT_FALSE(sessao->Main());
    ASSERT_TRUE(aguardando) << "the other station's commit did not wait behind the reader";
    EXPECT_EQ(roteiro.Feitos(), 3);
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(caixa, shell::EsperaArquivo::kDesistenciaInicio.arg(QStringLiteral("VEICULO.MDB")));
    EXPECT_EQ(mensagens.Conta(Texto(1130)), 0) << mensagens.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mensagens.lista.isEmpty()) << mensagens.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
    leitor->Termina();
    EXPECT_TRUE(outraEstacao->Gravou()) << "the other station's save failed";
}

// Enter in the password box logs in at the first press.
TEST_F(Inicio, EnterNaSenhaEntraDePrimeira) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString senha = programa.Chave(QStringLiteral("SenhaInicial"));
    bool fechou = false;
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        Digita(janela, QStringLiteral("txtCampo(1)"), QStringLiteral("supervisor"));
        Digita(janela, QStringLiteral("txtCampo(2)"), senha);
        QTest::keyClick(Filho<QWidget>(janela, QStringLiteral("txtCampo(2)")), Qt::Key_Return);
        fechou = !janela->isVisible();
        if (!fechou) QTimer::singleShot(0, janela, [janela] { janela->close(); });
    });
    auto sessao = Sessao();
    EXPECT_TRUE(sessao->Main());
    EXPECT_TRUE(fechou);
    EXPECT_EQ(core::gUsuario, QStringLiteral("SUPERVISOR"));
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
}

// The first session of the day compacts the databases after the login, before the main window
// shows, under a progress window that names each database with its size; the main window then
// answers the first click with the work done (marker written, databases open, nothing shown again).
TEST_F(Inicio, ManutencaoDoDiaAntesDaJanelaPrincipalComProgresso) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString dados = programa.Raiz() + QStringLiteral("CAMARA/");
    const QString marca = dados + zov::core::Hoje().toString(QStringLiteral("dd_MM_yyyy")) +
                          QStringLiteral(".DTS");
    const QString senha = programa.Chave(QStringLiteral("SenhaInicial"));
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        Digita(janela, QStringLiteral("txtCampo(1)"), QStringLiteral("supervisor"));
        Digita(janela, QStringLiteral("txtCampo(2)"), senha);
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
    });

    // What the progress window said, and whether the main window was up meanwhile.
    bool principalVisivel = false;
    TextosDoProgresso manutencao(QStringLiteral("ProgressoManutencao"), [&] {
        for (QWidget* outra : QApplication::topLevelWidgets())
            principalVisivel = principalVisivel || (qobject_cast<shell::mdiZOV*>(outra) && outra->isVisible());
    });
    const QStringList& progresso = manutencao.textos;
    auto sessao = Sessao();
    ASSERT_TRUE(sessao->Main()) << mensagens.Textos().join(QLatin1Char('\n')).toStdString();

    // The size shown is the database's before its compaction: the file now kept as "BAK".
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const qint64 tamanho = QFileInfo(dados + QStringLiteral("VEICULO.BAK")).size();
    ASSERT_GT(tamanho, 0);
    const bool mega = tamanho >= 1024 * 1024;
    const QString esperado = QStringLiteral("VEICULO.MDB (%1 %2)")
                                 .arg(brasil.toString(tamanho / (mega ? 1024.0 * 1024.0 : 1024.0), 'f', 1),
                                      mega ? QStringLiteral("MB") : QStringLiteral("KB"));
    EXPECT_FALSE(progresso.filter(esperado).isEmpty()) << progresso.join(QLatin1Char('|')).toStdString();
    // Every step, in order, however short: each database with its place, then the reopening.
    QStringList passos;
    for (const QString& texto : progresso)
        passos << QString(texto).replace(QRegularExpression(QStringLiteral(" \\(.*\\)")), QString());
    EXPECT_EQ(passos, QStringList({QStringLiteral("Manutenção diária: compactando o banco de dados VEICULO.MDB, 1 de 3..."),
                                   QStringLiteral("Manutenção diária: compactando o banco de dados CLIENTES.MDB, 2 de 3..."),
                                   QStringLiteral("Manutenção diária: compactando o banco de dados XAL.MDB, 3 de 3..."),
                                   QStringLiteral("Manutenção diária: reabrindo os bancos de dados...")}));
    EXPECT_FALSE(principalVisivel) << "the main window shows only after the maintenance";
    EXPECT_TRUE(QFile::exists(marca)) << "the maintenance was done before the first activation";
    EXPECT_TRUE(core::BancosAbertos());

    shell::mdiZOV* janela = sessao->Janela();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    const int vistos = progresso.size();
    janela->activateWindow();
    QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, janela->rect().center());
    ASSERT_TRUE(zov::teste::EsperaQue([] { return !core::gPrimeiraVez; }));
    EXPECT_TRUE(janela->isEnabled());
    EXPECT_TRUE(
        janela->findChild<QLabel*>(QStringLiteral("Label(0)"))->text().contains(QStringLiteral("CAMARA")));
    EXPECT_EQ(progresso.size(), vistos) << "the first activation compacts nothing again";
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
}

// A second station joining a unit is offered the folders the unit already uses, in one question:
// Yes writes them for this station and asks no folder; No asks each folder, starting at the unit's.
class SegundaEstacao : public Inicio, public ::testing::WithParamInterface<bool> {};

TEST_P(SegundaEstacao, RecebeAsPastasDaUnidade) {
    const bool aceita = GetParam();
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString ini = programa.Pasta() + QStringLiteral("CAMARA.ini");
    const QString primeira = QSysInfo::machineHostName() + QStringLiteral(" - Geral");
    const QString segunda = QStringLiteral("ESTACAO2 - Geral");
    const QString senha = programa.Chave(QStringLiteral("SenhaInicial"));
    mensagens.resposta = [aceita](const QString& texto) {
        if (texto.startsWith(QStringLiteral("Esta estação ainda não tem as pastas de dados da unidade CAMARA")))
            return aceita ? QMessageBox::Yes : QMessageBox::No;
        return QMessageBox::Yes;
    };
    QStringList oferecidas;
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    if (!aceita) {
        for (int i = 0; i < core::kNumBancos; ++i)
            roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
                oferecidas << Filho<QLineEdit>(janela, QStringLiteral("txtCampo(0)"))->text();
                ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
            });
    }
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        Digita(janela, QStringLiteral("txtCampo(1)"), QStringLiteral("SUPERVISOR"));
        Digita(janela, QStringLiteral("txtCampo(2)"), senha);
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
    });
    shell::ServicosSessao servicos = shell::ServicosPadrao();
    servicos.temImpressora = [] { return false; };
    servicos.pastaTrava = programa.PastaTrava();
    servicos.nomeComputador = [] { return QStringLiteral("ESTACAO2"); };
    shell::IniciaSessao sessao(servicos, std::make_unique<shell::DialogosInicio>(), programa.Pasta());
    EXPECT_TRUE(sessao.Main());
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(mensagens.Textos().filter(QStringLiteral("Esta estação ainda não tem")).size(), 1);
    QStringList daUnidade;
    for (int i = 0; i < core::kNumBancos; ++i) {
        const QString chave = QStringLiteral("Diretorio de ") + core::gBancos[i];
        daUnidade << core::LeIni(primeira, chave, ini);
        EXPECT_EQ(core::LeIni(segunda, chave, ini), daUnidade.last()) << chave.toStdString();
    }
    EXPECT_EQ(oferecidas, aceita ? QStringList() : daUnidade);
    EXPECT_EQ(core::gUsuario, QStringLiteral("SUPERVISOR"));
}

INSTANTIATE_TEST_SUITE_P(Inicio, SegundaEstacao, ::testing::Bool());

// A computer without a name (and without the variable of text 1137): the station's name is asked.
// An empty name is refused (text 5070) and the dialog stays; a typed name makes the station prefix;
// giving up ends the road before the unit is chosen.
TEST_F(Inicio, NomeDeEstacaoVazio) {
    for (const bool desiste : {false, true}) {
        SCOPED_TRACE(desiste);
        LimpaSessao();
        core::gDirAplicacao = programa.Pasta();
        core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
        core::RecursosDoPrograma().DefineChave(programa.Chave(QStringLiteral("Recursos")));
        qunsetenv(Texto(1137).toLocal8Bit().constData());
        core::RecursosDoPrograma().FechaRecursos();
        const int recusasAntes = mensagens.Conta(Texto(5070));
        bool escolheuUnidade = false;
        Roteiro roteiro;
        roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
            Digita(janela, QStringLiteral("txtCampo(0)"), QString());
            Clica(Filho<QWidget>(janela, QStringLiteral("botOk")));
            EXPECT_TRUE(janela->isVisible());
            if (desiste) return ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botCancela")));
            Digita(janela, QStringLiteral("txtCampo(0)"), QStringLiteral("POSTO 3"));
            ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
        });
        if (!desiste)
            roteiro.Passo(QStringLiteral("frmSelempre"), [&](QWidget* janela) {
                escolheuUnidade = true;
                QTimer::singleShot(0, janela, [janela] { janela->close(); });
            });
        shell::ServicosSessao servicos = shell::ServicosPadrao();
        servicos.temImpressora = [] { return false; };
        servicos.pastaTrava = programa.PastaTrava();
        servicos.nomeComputador = [] { return QString(); };
        shell::IniciaSessao sessao(servicos, std::make_unique<shell::DialogosInicio>(), programa.Pasta());
        EXPECT_FALSE(sessao.Main());
        EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(mensagens.Conta(Texto(5070)), recusasAntes + 1);
        EXPECT_EQ(escolheuUnidade, !desiste);
        EXPECT_EQ(core::gEstacao, desiste ? QString() : QStringLiteral("POSTO 3 - "));
    }
}

// The resource file is checked before anything else; both faults end the road with their message.
struct CasoRecursos {
    const char* nome;
    std::function<void(const QString& arquivo)> prepara;
    QString mensagem;
};
class Recursos : public Inicio, public ::testing::WithParamInterface<CasoRecursos> {};

TEST_P(Recursos, FalhaEncerraComAMensagem) {
    GetParam().prepara(programa.Pasta() + QStringLiteral("ZOV.RES"));
    Roteiro roteiro;
    EXPECT_FALSE(Sessao()->Main());
    EXPECT_EQ(mensagens.Textos(), QStringList{GetParam().mensagem});
    EXPECT_EQ(mensagens.lista.value(0).icone, QMessageBox::Warning);
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Inicio, Recursos,
    ::testing::Values(CasoRecursos{"ausente", [](const QString& a) { QFile::remove(a); }, kNaoEncontrado},
                      CasoRecursos{"zeroSlots",
                                   [](const QString& a) {
                                       QFile f(a);
                                       ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                                       f.write(QByteArray(12, '\0'));
                                   },
                                   kCorrompido}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// A second ZOV of the same user (a real process) knocks on the running one, which brings its main
// window to the front, restored from minimised, and then ends without a message.
TEST_F(Inicio, SegundaInstanciaTrazAPrimeiraParaAFrente) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZOV_PROGRAM_DIR "/ZOV"), programa.Pasta() + QStringLiteral("ZOV")))
        << "the program ZOV is not built";
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString senha = programa.Chave(QStringLiteral("SenhaInicial"));
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        Digita(janela, QStringLiteral("txtCampo(1)"), QStringLiteral("SUPERVISOR"));
        Digita(janela, QStringLiteral("txtCampo(2)"), senha);
        ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
    });
    auto sessao = Sessao();
    ASSERT_TRUE(sessao->Main());
    shell::mdiZOV* principal = sessao->Janela();
    principal->showMinimized();
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return principal->isMinimized(); }));
    mensagens.lista.clear();

    QProcess segunda;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), programa.PastaTrava());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    segunda.setProcessEnvironment(ambiente);
    segunda.start(programa.Pasta() + QStringLiteral("ZOV"), {});
    // This process must answer meanwhile: wait with the event loop running.
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return segunda.state() == QProcess::NotRunning; }))
        << "a segunda instância não terminou";
    EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segunda.exitCode(), 1);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return !principal->isMinimized(); }));
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(principal->isMaximized()) << "restored to the state it had";
    EXPECT_TRUE(mensagens.lista.isEmpty());
}

// A unit whose data folder is gone: the user is offered to point the unit at its folder again. On
// Yes the folder typed gets the database (created there when missing) and the unit's settings
// follow it; on No the program ends and the settings stay as they were.
struct CasoPastaAusente {
    const char* nome;
    bool reaponta;
    bool comBanco; // the new folder already holds the unit's database
};
class PastaAusente : public Inicio, public ::testing::WithParamInterface<CasoPastaAusente> {};

TEST_P(PastaAusente, OfereceApontarDeNovo) {
    const CasoPastaAusente& caso = GetParam();
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString ini = programa.Pasta() + QStringLiteral("CAMARA.ini");
    const QString secao = QSysInfo::machineHostName() + QStringLiteral(" - Geral");
    const QString antiga = core::LeIni(secao, QStringLiteral("Diretorio de VEICULO.MDB"), ini);
    const QString nova = programa.Raiz() + QStringLiteral("movida/");
    ASSERT_TRUE(QDir(antiga).removeRecursively());
    if (caso.comBanco) {
        QDir().mkpath(nova);
        ASSERT_TRUE(core::CriaBanco(nova + QStringLiteral("VEICULO.MDB"), programa.Pasta() + QStringLiteral("VEICULO.DEF"),
                                    core::gSenhaBancos[0], core::gDBEngine().Workspaces(0)));
    }
    mensagens.resposta = [&](const QString& texto) {
        if (texto.startsWith(QStringLiteral("A pasta de dados de VEICULO.MDB")))
            return caso.reaponta ? QMessageBox::Yes : QMessageBox::No;
        return QMessageBox::Yes;
    };
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    if (caso.reaponta) {
        roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
            Digita(janela, QStringLiteral("txtCampo(0)"), nova);
            ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
        });
        roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
            Digita(janela, QStringLiteral("txtCampo(1)"), QStringLiteral("SUPERVISOR"));
            Digita(janela, QStringLiteral("txtCampo(2)"), programa.Chave(QStringLiteral("SenhaInicial")));
            ClicaDepois(Filho<QWidget>(janela, QStringLiteral("botOk")));
        });
    }
    EXPECT_EQ(Sessao()->Main(), caso.reaponta);
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(mensagens.Textos().filter(QStringLiteral("A pasta de dados de VEICULO.MDB")).size(), 1);
    EXPECT_EQ(core::LeIni(secao, QStringLiteral("Diretorio de VEICULO.MDB"), ini), caso.reaponta ? nova : antiga);
    EXPECT_EQ(QFile::exists(nova + QStringLiteral("VEICULO.MDB")), caso.reaponta || caso.comBanco);
    EXPECT_FALSE(QDir(antiga).exists()) << "nothing is made at the folder that went away";

    // The unit list (CLIENTES.MDB, and its window's "Pasta do Banco de Dados") names the folder the
    // settings file names.
    shell::ListaUnidades lista(programa.Pasta(), core::gDBEngine().Workspaces(0));
    const QList<shell::Unidade> unidades = lista.Le();
    ASSERT_EQ(unidades.size(), 1);
    EXPECT_EQ(shell::ComBarraFinal(unidades[0].diretorio), caso.reaponta ? nova : antiga);
    shell::frmSelempre janela(lista);
    janela.show();
    auto* itens = Filho<QTreeWidget>(&janela, QStringLiteral("ListView1"));
    ASSERT_NE(itens, nullptr);
    ASSERT_EQ(itens->topLevelItemCount(), 1);
    EXPECT_EQ(shell::ComBarraFinal(itens->topLevelItem(0)->text(1)), caso.reaponta ? nova : antiga);
}

INSTANTIATE_TEST_SUITE_P(Inicio, PastaAusente,
                         ::testing::Values(CasoPastaAusente{"naoAponta", false, false},
                                           CasoPastaAusente{"pastaVazia", true, false},
                                           CasoPastaAusente{"pastaComBanco", true, true}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

namespace {

// A folder that is there and takes no file, even for root, whom permission bits do not stop: for
// another user a read-only folder of the temporary tree; for root the kernel's /sys/kernel, where no
// file can be made. Empty (with the reason in `porque`) when neither is at hand.
QString PastaSemGravacao(const QString& raiz, QString* porque) {
    const auto recusa = [](const QString& pasta) {
        QFile prova(pasta + QStringLiteral("/.prova-do-teste"));
        if (!prova.open(QIODevice::WriteOnly)) return true;
        prova.remove();
        return false;
    };
    if (::geteuid() != 0) {
        const QString pasta = raiz + QStringLiteral("somenteLeitura");
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (recusa(pasta)) return pasta;
    }
    const QString sys = QStringLiteral("/sys/kernel");
    if (QFileInfo(sys).isDir() && recusa(sys)) return sys;
    *porque = QStringLiteral("não há pasta sem gravação: a pasta só de leitura aceita arquivos (root) e /sys/kernel também");
    return {};
}

} // namespace

// A new unit whose folder is there but takes no file is refused at once, naming the cause; nothing
// is listed nor written.
TEST_F(Inicio, NovaRecusaPastaSemGravacao) {
    PreparaUnidade(QStringLiteral("PREFEITURA"));
    QString porque;
    const QString pasta = PastaSemGravacao(programa.Raiz(), &porque);
    if (pasta.isEmpty()) GTEST_SKIP() << porque.toStdString();
    core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
    core::RecursosDoPrograma().DefineChave(core::gChaveRecursos);
    core::gEstacao = QStringLiteral("ESTACAO - ");
    shell::ListaUnidades lista(programa.Pasta(), core::gDBEngine().Workspaces(0));
    shell::frmNova janela(lista);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela, zov::teste::kGuardaMs));
    Digita(&janela, QStringLiteral("txtCp(0)"), QStringLiteral("CAMARA"));
    Digita(&janela, QStringLiteral("txtCp(1)"), pasta);
    auto* ok = Filho<QWidget>(&janela, QStringLiteral("botOk"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("A pasta %1 não pode receber os bancos de dados da unidade: sem permissão para "
                                         "gravar em '%1'.").arg(pasta)});
    EXPECT_EQ(mensagens.lista.value(0).icone, QMessageBox::Critical);
    EXPECT_NE(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.Txtdiretorio()->text(), pasta) << "the folder typed stays, to be corrected";
    const QList<shell::Unidade> unidades = lista.Le();
    ASSERT_EQ(unidades.size(), 1);
    EXPECT_EQ(unidades[0].nome, QStringLiteral("PREFEITURA"));
    EXPECT_FALSE(QFile::exists(programa.Pasta() + QStringLiteral("CAMARA.ini")));
}

// A unit whose folder takes no file: the start says why, asks again while the folder given is no
// better, and says that the program ends, which it does when the user gives up. The unit's settings
// and list keep the folder they had.
TEST_F(Inicio, PastaSemGravacaoDizACausaEQueOProgramaTermina) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    QString porque;
    const QString pasta = PastaSemGravacao(programa.Raiz(), &porque);
    if (pasta.isEmpty()) GTEST_SKIP() << porque.toStdString();
    const QString ini = programa.Pasta() + QStringLiteral("CAMARA.ini");
    const QString secao = QSysInfo::machineHostName() + QStringLiteral(" - Geral");
    core::GravaIni(secao, QStringLiteral("Diretorio de VEICULO.MDB"), pasta + u'/', ini);
    int perguntas = 0;
    mensagens.resposta = [&](const QString& texto) {
        if (texto.startsWith(QStringLiteral("A pasta de dados de VEICULO.MDB")))
            return ++perguntas == 1 ? QMessageBox::Yes : QMessageBox::No;
        return QMessageBox::Yes;
    };
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) { // the same folder again
        Digita(janela, QStringLiteral("txtCampo(0)"), pasta);
        auto* ok = Filho<QWidget>(janela, QStringLiteral("botOk"));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    });
    EXPECT_FALSE(Sessao()->Main());
    EXPECT_EQ(roteiro.Feitos(), 2);
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    const QString causa = QStringLiteral(": sem permissão para gravar em '%1'.\n%1/\n\n").arg(pasta);
    // Besides the control dialog's confirmation of the folder typed, only the two questions.
    EXPECT_EQ(mensagens.Textos().filter(QStringLiteral("A pasta de dados")),
              QStringList({QStringLiteral("A pasta de dados de VEICULO.MDB não foi encontrada ou não pode ser aberta") +
                               causa + QStringLiteral("Deseja indicar agora onde ela está? Sem ela o programa será encerrado."),
                           QStringLiteral("A pasta de dados de VEICULO.MDB indicada não pode ser usada") + causa +
                               QStringLiteral("Deseja indicar outra pasta? Sem ela o programa será encerrado.")}))
        << mensagens.Textos().join(u'|').toStdString();
    EXPECT_EQ(mensagens.Textos().size(), 3) << mensagens.Textos().join(u'|').toStdString();
    EXPECT_EQ(core::LeIni(secao, QStringLiteral("Diretorio de VEICULO.MDB"), ini), pasta + u'/');
    EXPECT_EQ(shell::ListaUnidades(programa.Pasta(), core::gDBEngine().Workspaces(0)).Le().value(0).diretorio,
              programa.Raiz() + QStringLiteral("CAMARA"));
}

// A database that cannot be made in the unit's folder (its cause told by the creation) ends the
// start, and the user reads that the program ends.
TEST_F(Inicio, BancoQueNaoSeCriaDizQueOProgramaTermina) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    shell::ServicosSessao servicos = shell::ServicosPadrao();
    servicos.temImpressora = [] { return false; };
    servicos.pastaTrava = programa.PastaTrava();
    servicos.criaBanco = [](int) { return false; };
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    shell::IniciaSessao sessao(servicos, std::make_unique<shell::DialogosInicio>(), programa.Pasta());
    EXPECT_FALSE(sessao.Main());
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O banco de dados VEICULO.MDB não pôde ser criado na pasta "
                                                             "%1CAMARA/. O programa será encerrado.")
                                                  .arg(programa.Raiz())});
}

// A unit whose fleet database is missing while its folder keeps its data (as a restore that could not
// put the database back leaves them: "BAK" and the kept name) never gets a new empty database: the
// start stops, naming where the data are, and the user reads that the program ends.
TEST_F(Inicio, BancoAusenteComDadosGuardadosNaoCriaUmVazio) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString dados = programa.Raiz() + QStringLiteral("CAMARA/");
    const QString bak = dados + QStringLiteral("VEICULO.BAK");
    const QString guardado = dados + QStringLiteral("VEICULO-ANTES-RESTAURACAO-20240102-030405.MDB");
    ASSERT_TRUE(core::CriaBanco(bak, programa.Pasta() + QStringLiteral("VEICULO.DEF"), core::gSenhaBancos[0],
                                core::gDBEngine().Workspaces(0)));
    ASSERT_TRUE(QFile::copy(bak, guardado));
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    auto sessao = Sessao();
    EXPECT_FALSE(sessao->Main());
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(dados + QStringLiteral("VEICULO.MDB"))) << "an empty database was made";
    const QStringList textos = mensagens.Textos();
    ASSERT_EQ(textos.size(), 2) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("O banco de dados '%1VEICULO.MDB' não está na pasta, mas há cópias dos "
                                                    "dados dele. O sistema não cria um banco de dados vazio no lugar dele "
                                                    "nem continua sem ele. ")
                                         .arg(dados)))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("'%1' (de ").arg(bak))) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("'%1' (de ").arg(guardado))) << textos[0].toStdString();
    EXPECT_EQ(textos[1], QStringLiteral("O banco de dados VEICULO.MDB não pôde ser criado na pasta %1. O programa será "
                                        "encerrado.")
                             .arg(dados));
}

// The fleet database missing beside a whole "BAK" and "PAK" (a compaction's swap that stopped), and
// the system refusing to rename them (a shared folder with the sticky bit, files of another station's
// user): the start says which rename failed and why, ends without a new database, and the files stay.
TEST_F(Inicio, RecuperacaoRecusadaDizACausaENaoCriaBanco) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString dados = programa.Raiz() + QStringLiteral("CAMARA/");
    const QString mdb = dados + QStringLiteral("VEICULO.MDB"), bak = dados + QStringLiteral("VEICULO.BAK"),
                  pak = dados + QStringLiteral("VEICULO.PAK");
    ASSERT_TRUE(core::CriaBanco(bak, programa.Pasta() + QStringLiteral("VEICULO.DEF"), core::gSenhaBancos[0],
                                core::gDBEngine().Workspaces(0)));
    ASSERT_TRUE(QFile::copy(bak, pak));
    auto recusa = engine::costuras::FalhaAoRenomear.EmTeste(
        [&mdb](const QString&, const QString& para) { return para == mdb ? EPERM : 0; });
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    auto sessao = Sessao();
    EXPECT_FALSE(sessao->Main());
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(mdb)) << "a database was put under its name";
    EXPECT_TRUE(QFileInfo(bak).isFile() && QFileInfo(pak).isFile());
    const QStringList textos = mensagens.Textos();
    ASSERT_FALSE(textos.isEmpty());
    const QString semPermissao = QStringLiteral("(o sistema não tem permissão de acesso ao arquivo ou à pasta)");
    EXPECT_EQ(textos[0], QStringLiteral("O banco de dados '%1' não está na pasta, e o sistema não conseguiu pôr no lugar "
                                        "dele os dados guardados: não foi possível renomear para '%1' o arquivo '%2' %4 "
                                        "nem o arquivo '%3' %4. Nada foi mudado: os dados continuam onde estavam. "
                                        "Resolva a causa e abra o sistema de novo.")
                             .arg(mdb, pak, bak, semPermissao));
}

// A fleet database that cannot be read (cut short, as a copy into its name stopped half-way leaves
// it): the start ends with one box naming every whole copy of its data with its time, the kept
// "BAK" and the unit's backup archives alike, and points to the most recent one, so that following
// it never puts back older data than a newer copy holds; it never forbids a restore. Without a kept
// copy the repair is asked first, and a repair that did not recover the file says so in the same
// box. The box is as wide for its long text as a message box is for the same text, no second box
// follows, and no file is changed.
struct CasoDanificadoNoInicio {
    const char* nome;
    bool bak;            // a whole "VEICULO.BAK", made at 01:49
    const char* backups; // the unit's backup archives with their times ("ROLANTE 01:58,DATADO 01:40")
    bool repara;         // the repair's answer, when it is asked
    const char* recente; // the copy the box points to: "BAK", "ROLANTE", "DATADO", "" none
};

TEST_F(Inicio, BancoDanificadoComAnteriorInteiroNomeiaOAnterior) {
    const CasoDanificadoNoInicio casos[] = {
        {"BakMaisAntigoQueOBackup", true, "ROLANTE 01:58,DATADO 01:40", false, "ROLANTE"},
        {"BakMaisRecenteQueOBackup", true, "DATADO 01:40", false, "BAK"},
        {"SoOBak", true, "", false, "BAK"},
        {"SemCopiaGuardadaReparoRecusado", false, "DATADO 01:40,ROLANTE 01:30", false, "DATADO"},
        {"SemCopiaGuardadaReparoFalhou", false, "ROLANTE 01:58", true, "ROLANTE"},
        {"NenhumaCopia", false, "", true, ""},
    };
    const QDate dia(2024, 3, 5);
    const auto hora = [&dia](const QString& hhmm) { return QDateTime(dia, QTime::fromString(hhmm, QStringLiteral("HH:mm"))); };
    const auto poeHora = [](const QString& arquivo, const QDateTime& quando) {
        const utimbuf tempos{quando.toSecsSinceEpoch(), quando.toSecsSinceEpoch()};
        ASSERT_EQ(::utime(QFile::encodeName(arquivo).constData(), &tempos), 0) << arquivo.toStdString();
    };
    const auto conteudo = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString dados = programa.Raiz() + QStringLiteral("CAMARA/");
    const QString backups = programa.Raiz() + QStringLiteral("Backups/");
    const QString mdb = dados + QStringLiteral("VEICULO.MDB"), bak = dados + QStringLiteral("VEICULO.BAK");
    const QString iniUnidade = programa.Pasta() + QStringLiteral("CAMARA.ini");
    core::GravaIni(QSysInfo::machineHostName() + QStringLiteral(" - Geral"), QStringLiteral("Pasta do Backup"), backups,
                   iniUnidade);
    const QMap<QString, QString> nomes{{QStringLiteral("BAK"), bak},
                                       {QStringLiteral("ROLANTE"), backups + QStringLiteral("VEICULO041_PMX2024.dll")},
                                       {QStringLiteral("DATADO"), backups + QStringLiteral("VEICULO041_PMX202405032024.dll")}};
    for (const CasoDanificadoNoInicio& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaSessao();
        mensagens.lista.clear();
        QDir(dados).removeRecursively();
        QDir(backups).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dados) && QDir().mkpath(backups));
        ASSERT_TRUE(core::CriaBanco(mdb, programa.Pasta() + QStringLiteral("VEICULO.DEF"), core::gSenhaBancos[0],
                                    core::gDBEngine().Workspaces(0)));
        QMap<QString, QDateTime> horas; // each copy's file and time
        if (c.bak) {
            ASSERT_TRUE(QFile::copy(mdb, bak));
            horas[bak] = hora(QStringLiteral("01:49"));
        }
        for (const QString& backup : QString::fromLatin1(c.backups).split(u',', Qt::SkipEmptyParts)) {
            const QString arquivo = nomes[backup.section(u' ', 0, 0)];
            ASSERT_TRUE(QFile::copy(mdb, arquivo)); // only its name and time are read
            horas[arquivo] = hora(backup.section(u' ', 1, 1));
        }
        for (auto it = horas.cbegin(); it != horas.cend(); ++it)
            poeHora(it.key(), it.value());
        ASSERT_TRUE(QFile::resize(mdb, QFileInfo(mdb).size() / 2));
        poeHora(mdb, hora(QStringLiteral("02:10")));
        QMap<QString, QByteArray> antes;
        const QStringList arquivos = horas.keys() << mdb;
        for (const QString& arquivo : arquivos)
            antes[arquivo] = conteudo(arquivo);

        QString caixa;
        int largura = 0;
        Roteiro roteiro;
        roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
        roteiro.Passo(QStringLiteral("frmMsgErros"), [&caixa, &largura](QWidget* janela) {
            caixa = Filho<QLabel>(janela, QStringLiteral("labMsg"))->text();
            largura = janela->width();
            QTimer::singleShot(0, janela, [janela] { janela->close(); });
        });
        auto sessao = Sessao();
        QStringList perguntas;
        const auto volta = qScopeGuard([antiga = core::Ganchos().Pergunta] { core::Ganchos().Pergunta = antiga; });
        // The archives' check is the administration's (its own tests); here every archive passes it.
        const auto semConferencia = qScopeGuard([antiga = core::Ganchos().ConfereBackup] { core::Ganchos().ConfereBackup = antiga; });
        core::Ganchos().ConfereBackup = [](const QString&, const QStringList&) { return QString(); };
        core::Ganchos().Pergunta = [&perguntas, &c](int, const QString& texto) {
            perguntas << texto;
            return c.repara;
        };
        EXPECT_FALSE(sessao->Main());
        EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(perguntas, c.bak ? QStringList() : QStringList{Texto(1131)}) << "the repair would delete BAK";
        EXPECT_EQ(mensagens.Textos(), QStringList()) << "a second box followed the error's";

        const QString lead = Texto(1130) + u'\n';
        ASSERT_TRUE(caixa.startsWith(lead)) << caixa.toStdString();
        const QString reparo = QStringLiteral("A reparação não conseguiu recuperar o arquivo '%1': ele continua "
                                              "danificado.\n")
                                   .arg(mdb);
        const bool reparoFalhou = !c.bak && c.repara;
        EXPECT_EQ(caixa.mid(lead.size()).startsWith(reparo), reparoFalhou) << caixa.toStdString();
        EXPECT_TRUE(caixa.contains(QStringLiteral("O banco de dados '%1' está danificado: o sistema não consegue lê-lo")
                                       .arg(mdb)))
            << caixa.toStdString();
        for (auto it = horas.cbegin(); it != horas.cend(); ++it) {
            const QString quando = it.value().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
            const QString item = it.key() == bak ? QStringLiteral("'%1' (de %2)").arg(bak, quando)
                                                 : QStringLiteral("'%1' (backup de %2)").arg(it.key(), quando);
            EXPECT_TRUE(caixa.contains(item)) << item.toStdString() << "\n" << caixa.toStdString();
        }
        if (*c.recente) {
            const QString recente = nomes[QString::fromLatin1(c.recente)];
            EXPECT_TRUE(caixa.contains(QStringLiteral("A mais recente é '%1', de %2: o que foi lançado depois dela terá "
                                                      "de ser lançado de novo.")
                                           .arg(recente, horas[recente].toString(QStringLiteral("dd/MM/yyyy HH:mm")))))
                << caixa.toStdString();
            const QString como = recente == bak
                                     ? QStringLiteral("copie '%1' para a pasta '%2' com o nome 'VEICULO.MDB'")
                                           .arg(bak, QDir::cleanPath(dados))
                                     : QStringLiteral("extraia o arquivo 'VEICULO.MDB' de '%1' (é um arquivo zip")
                                           .arg(recente);
            EXPECT_TRUE(caixa.contains(como)) << como.toStdString() << "\n" << caixa.toStdString();
        } else {
            EXPECT_TRUE(caixa.contains(QStringLiteral("Não há cópia dos dados dele na pasta '%1' nem backup na pasta "
                                                      "'%2'.")
                                           .arg(QDir::cleanPath(dados), QDir::cleanPath(backups))))
                << caixa.toStdString();
        }
        // A backup folder may be shared by units: the box says whose archive to take.
        EXPECT_EQ(caixa.contains(QStringLiteral("O nome de um backup traz o código do município e a sigla do órgão: "
                                                "use só um desta unidade.")),
                  *c.backups != '\0')
            << caixa.toStdString();
        EXPECT_FALSE(caixa.contains(QStringLiteral("Não restaure"))) << caixa.toStdString();
        EXPECT_FALSE(caixa.contains(QStringLiteral("Configurações, Backup"))) << "a window the start never reaches";
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            EXPECT_EQ(conteudo(it.key()), it.value()) << it.key().toStdString() << " was changed";
        const QStringList bancos = QDir(dados).entryList({QStringLiteral("*.MDB"), QStringLiteral("*.BAK"),
                                                          QStringLiteral("*.PAK"), QStringLiteral("*.RST")},
                                                         QDir::Files, QDir::Name);
        EXPECT_EQ(bancos, c.bak ? QStringList({QStringLiteral("VEICULO.BAK"), QStringLiteral("VEICULO.MDB")})
                                : QStringList{QStringLiteral("VEICULO.MDB")});

        QMessageBox comoMensagem(QMessageBox::Critical, core::gTituloMsg, caixa);
        comoMensagem.show(); // a message box takes its size for its text when shown
        EXPECT_GE(largura * 10, comoMensagem.width() * 9) << "the box is narrower than a message box of the same text: "
                                                          << largura << " < " << comoMensagem.width();
        comoMensagem.hide();
    }
}

// On the first start no unit is listed: the focus stands on "Nova", and Enter or Space makes one
// (on the empty list they did nothing, and the clerk had to find the button with Tab).
TEST_F(Inicio, ListaVaziaComecaEmNova) {
    core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
    shell::ListaUnidades lista(programa.Pasta(), core::gDBEngine().Workspaces(0));
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(tecla);
        int novas = 0;
        shell::frmSelempre janela(lista, [&](shell::ListaUnidades&, QWidget*) { ++novas; });
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela, zov::teste::kGuardaMs));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Botao(0)"));
        QTest::keyClick(QApplication::focusWidget(), tecla);
        EXPECT_EQ(novas, 1);
    }
}

// The unit list opens on the last unit chosen on this station (or the only one), with the focus on
// it, so that Enter opens it.
TEST_F(Inicio, ListaAbreNaUltimaUnidade) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
    core::RecursosDoPrograma().DefineChave(core::gChaveRecursos);
    core::gEstacao = QStringLiteral("ESTACAO - ");
    shell::ListaUnidades lista(programa.Pasta(), core::gDBEngine().Workspaces(0));
    auto abre = [&] {
        auto janela = std::make_unique<shell::frmSelempre>(lista);
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get(), zov::teste::kGuardaMs));
        return janela;
    };
    auto atual = [](shell::frmSelempre& janela) {
        QTreeWidgetItem* item = janela.ListView1()->currentItem();
        return item && item->isSelected() ? item->text(0) : QString();
    };
    {
        auto janela = abre(); // one unit: that one
        EXPECT_EQ(atual(*janela), QStringLiteral("CAMARA"));
        EXPECT_TRUE(janela->ListView1()->hasFocus());
    }
    lista.Adiciona({QStringLiteral("PREFEITURA"), programa.Raiz()});
    lista.Adiciona({QStringLiteral("FUNDO"), programa.Raiz()});
    {
        auto janela = abre(); // several and none chosen before: nothing is assumed
        EXPECT_EQ(atual(*janela), QString());
        Clica(Filho<QWidget>(janela.get(), QStringLiteral("botOk")));
        ASSERT_EQ(mensagens.lista.size(), 1);
        EXPECT_EQ(mensagens.lista[0].texto, QStringLiteral("Você deve selecionar uma UNIDADE GESTORA"));
        EXPECT_EQ(mensagens.lista[0].icone, QMessageBox::Warning);
        janela->ListView1()->setFocus();
        janela->ListView1()->setCurrentItem(janela->ListView1()->topLevelItem(2)); // PREFEITURA
        QTest::keyClick(janela->ListView1(), Qt::Key_Return);
        EXPECT_EQ(core::gFirmaNome, QStringLiteral("PREFEITURA"));
    }
    core::gFirmaNome.clear();
    auto janela = abre();
    EXPECT_EQ(atual(*janela), QStringLiteral("PREFEITURA"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_EQ(core::gFirmaNome, QStringLiteral("PREFEITURA"));
}

// A unit's name of the field's whole 70 characters widens the list's names column, and the window
// with it, past the screen's available area (the tests' screen, 800 pixels wide): the window, frame
// and all, stays inside the area, its buttons on the screen. So when the list opens with such a
// unit, and when "Nova" adds one while the list is shown.
TEST_F(Inicio, ListaDeNomesLongosCabeNaTela) {
    const QString nome(70, QLatin1Char('W'));
    PreparaUnidade(QStringLiteral("CAMARA"));
    core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
    core::RecursosDoPrograma().DefineChave(core::gChaveRecursos);
    core::gEstacao = QStringLiteral("ESTACAO - ");
    shell::ListaUnidades lista(programa.Pasta(), core::gDBEngine().Workspaces(0));
    // Nova adds the unit to the list shown; the next opening lists it.
    for (const bool pelaNova : {true, false}) {
        SCOPED_TRACE(pelaNova ? "added by Nova" : "listed at the opening");
        shell::frmSelempre janela(lista, [&](shell::ListaUnidades& unidades, QWidget*) {
            unidades.Adiciona({nome, programa.Raiz()});
        });
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela, zov::teste::kGuardaMs));
        if (pelaNova) Clica(Filho<QWidget>(&janela, QStringLiteral("Botao(0)")));
        ASSERT_EQ(janela.ListView1()->topLevelItemCount(), 2);
        const QRect area = janela.screen()->availableGeometry();
        ASSERT_GT(janela.ListView1()->fontMetrics().horizontalAdvance(nome) + janela.ListView1()->columnWidth(1), area.width())
            << "the name and the folder fit the screen side by side: the case shows nothing";
        const QRect moldura = janela.frameGeometry();
        EXPECT_TRUE(area.contains(moldura))
            << "the unit list at (" << moldura.x() << ", " << moldura.y() << ") " << moldura.width() << " x "
            << moldura.height() << " leaves the area at (" << area.x() << ", " << area.y() << ") " << area.width()
            << " x " << area.height();
        const auto* ok = Filho<QWidget>(&janela, QStringLiteral("botOk"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << "OK is off the screen";
    }
}

// The folder chooser starts at the folder typed, or its nearest existing parent, or the program
// folder.
TEST_F(Inicio, EscolhaDePastaComecaNaPastaDigitada) {
    QDir().mkpath(programa.Raiz() + QStringLiteral("dados/ano"));
    const struct {
        QString digitada;
        QString inicio;
    } casos[] = {{programa.Raiz() + QStringLiteral("dados/ano"), programa.Raiz() + QStringLiteral("dados/ano/")},
                 {programa.Raiz() + QStringLiteral("dados/novo/sub"), programa.Raiz() + QStringLiteral("dados/")},
                 {QStringLiteral("  "), programa.Pasta()},
                 {QString(), programa.Pasta()}};
    for (const auto& c : casos)
        EXPECT_EQ(shell::InicioEscolhaPasta(c.digitada, programa.Pasta()), c.inicio) << c.digitada.toStdString();
}

// Qt's own texts (standard buttons, file dialogs) speak Portuguese once its translations load.
TEST_F(Inicio, TextosDoQtEmPortugues) {
    ASSERT_TRUE(core::InstalaTraducoesQt(*QCoreApplication::instance()));
    QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
}

// The wait for a sequence number that another station holds: a cancellable window after the first
// wait; a cancel or the end of the patience gives up, and leaves nothing in the shared error box
// (the error raised carries its own words).
TEST_F(Inicio, EsperaDaNumeracaoCancelavel) {
    for (const bool cancela : {true, false}) {
        SCOPED_TRACE(cancela ? "cancelada" : "esgotada");
        shell::EsperaSequencial espera(4);
        EXPECT_TRUE(espera(1));
        EXPECT_EQ(espera.Janela(), nullptr) << "one short wait passes unseen";
        EXPECT_TRUE(espera(2));
        ASSERT_NE(espera.Janela(), nullptr);
        EXPECT_TRUE(espera.Janela()->isVisible());
        EXPECT_TRUE(espera.Janela()->labelText().contains(QStringLiteral("outra estação")));
        if (cancela) {
            QPushButton* botao = espera.Janela()->findChild<QPushButton*>();
            ASSERT_NE(botao, nullptr);
            EXPECT_EQ(botao->text(), QStringLiteral("Cancelar"));
            QTest::mouseClick(botao, Qt::LeftButton);
            EXPECT_FALSE(espera(3));
        } else {
            EXPECT_TRUE(espera(3));
            EXPECT_TRUE(espera(4));
            EXPECT_FALSE(espera(5));
        }
        EXPECT_EQ(espera.Janela(), nullptr);
        EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
        EXPECT_TRUE(espera(0));
    }
}

// The unit list read while another process writes the program folder's CLIENTES.MDB (the sqlite3
// shell's reader, a second shell's commit waiting behind it, which keeps every new reader out): the
// read waits with the note; given up, the list is not shown empty as if there were no unit: one
// question says that the list could not be read now because another station writes its file
// (nothing of typing nor of saving), and offers to try again. Yes once the file is free lists every
// unit, the other station's too; No ends the list as its Cancel does, without showing it. Yes while
// the other station still holds the file is the user's action: the next read waits with the note
// again (not refused at once as a read the program made on its own), and lists the units once free.
struct CasoListaOcupada {
    const char* nome;
    bool tentaDeNovo;
    bool aindaOcupada; // Yes answered before the other station is done
};
class ListaOcupada : public Inicio, public ::testing::WithParamInterface<CasoListaOcupada> {};

TEST_P(ListaOcupada, DizQueNaoFoiLidaEOfereceOutraVez) {
    const CasoListaOcupada caso = GetParam();
    PreparaUnidade(QStringLiteral("CAMARA"));
    core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
    core::RecursosDoPrograma().DefineChave(core::gChaveRecursos);
    LeTextosDoPrograma();
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    const QString clientes = programa.Pasta() + QStringLiteral("CLIENTES.MDB");
    LeitorDoArquivo leitor(clientes);
    CommitAtrasDoLeitor outraEstacao(clientes, QStringLiteral("INSERT INTO Firma (Firma_nome, Firma_diretorio) "
                                                              "VALUES ('PREFEITURA', '/dados/prefeitura')"));
    const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
    ASSERT_TRUE(outraEstacao.Aguardando())
        << "the other station's commit did not wait behind the reader: " << outraEstacao.Erros().toStdString();
    int notas = 0;
    QStringList caixas; // the error boxes shown, closed as they come
    struct NaJanela : QObject {
        std::function<void(QWidget*)> aoMostrar;
        bool eventFilter(QObject* objeto, QEvent* evento) override {
            const QString nome = objeto->objectName();
            if (evento->type() == QEvent::Show && (nome == QLatin1String("EsperaArquivo") || nome == QLatin1String("frmMsgErros"))) {
                auto* janela = static_cast<QWidget*>(objeto);
                QTimer::singleShot(0, janela, [this, janela] { aoMostrar(janela); });
            }
            return false;
        }
    } naNota;
    naNota.aoMostrar = [&](QWidget* janela) {
        if (janela->objectName() == QLatin1String("frmMsgErros")) {
            caixas << Filho<QLabel>(janela, QStringLiteral("labMsg"))->text();
            janela->close();
            return;
        }
        // The second note, once asked to try again with the file still held, sees the other station done.
        if (++notas > 1) return leitor.Termina();
        for (QPushButton* botao : janela->findChildren<QPushButton*>())
            if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
    };
    qApp->installEventFilter(&naNota);
    const auto semFiltro = qScopeGuard([&naNota] { qApp->removeEventFilter(&naNota); });
    // The question is answered with the file still held, or once the other station is done: trying
    // again then finds the file free.
    int perguntas = 0;
    mensagens.resposta = [&](const QString&) {
        if (!caso.tentaDeNovo || ++perguntas > 1) return QMessageBox::No; // asked again: the read was refused
        if (caso.aindaOcupada) return QMessageBox::Yes;
        leitor.Termina();
        EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";
        return QMessageBox::Yes;
    };

    shell::frmSelempre janela(shell::ListaUnidades(programa.Pasta(), core::gDBEngine().Workspaces(0)));
    bool mostrada = false;
    QTimer::singleShot(0, &janela, [&] {
        mostrada = janela.isVisible();
        janela.reject();
    });
    const int resultado = janela.exec();

    EXPECT_EQ(notas, caso.aindaOcupada ? 2 : 1) << "the list's read did not wait for the other station with the note";
    const QString pergunta = QStringLiteral("A lista de unidades gestoras não pôde ser lida agora: outra estação está "
                                            "gravando no arquivo '%1'.\n\nTentar de novo agora? Sim tenta de novo; Não encerra o "
                                            "programa.")
                                 .arg(QDir::toNativeSeparators(clientes));
    EXPECT_EQ(mensagens.Textos().join(u'\n'), pergunta);
    EXPECT_EQ(caixas.join(u'\n'), QString()) << "the list not read was told as something else";
    EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
    QStringList listadas;
    for (int i = 0; i < janela.ListView1()->topLevelItemCount(); ++i)
        listadas << janela.ListView1()->topLevelItem(i)->text(0);
    if (caso.tentaDeNovo) {
        EXPECT_TRUE(mostrada) << "the list read again was not shown";
        EXPECT_EQ(listadas.join(u','), QStringLiteral("CAMARA,PREFEITURA"));
    } else {
        EXPECT_FALSE(mostrada) << "a list that was not read was shown as if it held no unit";
        EXPECT_EQ(resultado, int(QDialog::Rejected));
        // Nothing of this station keeps the file once the list is left: the other station's save goes
        // through as soon as its reader ends (a file still held fails here, in words, instead of
        // passing after the guard of the other station's end).
        leitor.Termina();
        EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's save did not go through once its reader ended: "
                                           << outraEstacao.Erros().toStdString();
    }
    EXPECT_EQ(core::gFirmaNome, QString());
}

INSTANTIATE_TEST_SUITE_P(Inicio, ListaOcupada,
                         ::testing::Values(CasoListaOcupada{"tenta_de_novo", true, false},
                                           CasoListaOcupada{"tenta_de_novo_ainda_ocupada", true, true},
                                           CasoListaOcupada{"sai", false, false}),
                         [](const ::testing::TestParamInfo<CasoListaOcupada>& caso) { return std::string(caso.param.nome); });

// A wait note never gives up on a key the clerk was typing when it came up (a space, an Enter):
// only its button, its Alt key or Esc give up.
TEST_F(Inicio, NotaDeEsperaNaoDesistePorUmaTeclaDigitada) {
    const QString arquivo = QStringLiteral("DADOS/VEICULO.MDB"); // only named by the note
    for (const Qt::Key tecla : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(QKeySequence(tecla).toString().toStdString());
        shell::EsperaArquivo arquivoOcupado;
        shell::EsperaSequencial numeracao(10);
        const std::function<bool()> continua[] = {
            [&] { return arquivoOcupado.Continua(arquivo); },
            [&, n = 1]() mutable { return numeracao(n++); },
        };
        for (const auto& espera : continua) {
            ASSERT_TRUE(espera());
            ASSERT_TRUE(espera());
            QProgressDialog* nota = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) nota = p;
            ASSERT_NE(nota, nullptr);
            nota->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(nota, zov::teste::kGuardaMs));
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : nota, tecla);
            EXPECT_TRUE(espera()) << "the wait was given up by a key (" << nota->objectName().toStdString() << ")";
        }
    }
}

// The new-unit window refuses a name already listed (blanks around it do not count), a name that
// cannot name a file, and empty boxes; a sound unit is listed with its folder created.
struct CasoNova {
    const char* nome;
    QString unidade;
    QString pasta; // below the temporary folder
    QString mensagem;
    int unidades; // units listed afterwards
};
class Nova : public Inicio, public ::testing::WithParamInterface<CasoNova> {};

TEST_P(Nova, GravaOuRecusa) {
    PreparaUnidade(QStringLiteral("PREFEITURA"));
    core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
    core::RecursosDoPrograma().DefineChave(core::gChaveRecursos);
    LeTextosDoPrograma();
    core::gEstacao = QStringLiteral("ESTACAO - ");
    shell::ListaUnidades lista(programa.Pasta(), core::gDBEngine().Workspaces(0));
    core::gArqIni = programa.Pasta() + QStringLiteral("ZOV.INI");
    const QString emUso = core::gArqIni;
    shell::frmNova janela(lista);
    janela.show();
    const CasoNova& caso = GetParam();
    Digita(&janela, QStringLiteral("txtCp(0)"), caso.unidade);
    Digita(&janela, QStringLiteral("txtCp(1)"),
           caso.pasta.isEmpty() ? QString() : programa.Raiz() + caso.pasta);
    Clica(Filho<QWidget>(&janela, QStringLiteral("botOk")));
    EXPECT_EQ(mensagens.Textos().value(0), QString(caso.mensagem).replace(QStringLiteral("{raiz}"), programa.Raiz()));
    EXPECT_EQ(lista.Le().size(), caso.unidades);
    if (caso.mensagem.isEmpty()) {
        EXPECT_TRUE(QDir(programa.Raiz() + caso.pasta).exists());
        EXPECT_TRUE(QFile::exists(programa.Pasta() + caso.unidade.trimmed() + QStringLiteral(".ini")));
        EXPECT_EQ(core::gArqIni, emUso) << "the settings in use stay the session's";
    } else {
        EXPECT_NE(mensagens.lista.value(0).icone, QMessageBox::NoIcon) << "a refusal carries its icon";
    }
    if (caso.mensagem == QStringLiteral("Unidade Gestora já existe!")) {
        // Only the name must change: the folder typed stays.
        EXPECT_TRUE(janela.Txtunidade()->text().isEmpty());
        EXPECT_EQ(janela.Txtdiretorio()->text(), programa.Raiz() + caso.pasta);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inicio, Nova,
    ::testing::Values(CasoNova{"nova", QStringLiteral("CAMARA"), QStringLiteral("camara"), {}, 2},
                      CasoNova{"existente", QStringLiteral("  PREFEITURA "), QStringLiteral("outra"),
                               QStringLiteral("Unidade Gestora já existe!"), 1},
                      CasoNova{"barra", QStringLiteral("A/B"), QStringLiteral("ab"),
                               shell::ValidaNomeUnidade(QStringLiteral("/")), 1},
                      CasoNova{"pontos", QStringLiteral(".."), QStringLiteral("pp"),
                               shell::ValidaNomeUnidade(QStringLiteral("..")), 1},
                      CasoNova{"semNome", QString(), QStringLiteral("x"),
                               QStringLiteral("É necessário informar a Unidade Gestora"), 1},
                      CasoNova{"semPasta", QStringLiteral("FUNDO"), QString(),
                               QStringLiteral("É necessário informar a Pasta do Banco de Dados!"), 1},
                      // One level is made: the clerk reads which folder above is missing.
                      CasoNova{"semPastaAcima", QStringLiteral("FUNDO"), QStringLiteral("falta/nova"),
                               QStringLiteral("Não foi possível criar a pasta {raiz}falta/nova: a pasta "
                                              "'{raiz}falta' não existe."),
                               1}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The data-folder mode creates a folder that is not there only when the user says so, every missing
// level upper first; No keeps the dialog open with nothing made; a path that a file blocks is
// refused, naming the level.
TEST_F(Inicio, PastaDeDadosCriaNiveisOuRecusa) {
    core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
    core::CarregaChaves(programa.Pasta() + QStringLiteral("ZOV.INI"));
    core::RecursosDoPrograma().DefineChave(core::gChaveRecursos);
    LeTextosDoPrograma();
    QFile bloqueio(programa.Raiz() + QStringLiteral("arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString pergunta = QStringLiteral("A pasta %1 não existe.\n\nCriar esta pasta? O banco de dados "
                                            "XAL.MDB será criado vazio nela.");
    const struct {
        QString pasta;
        bool aceita;
        bool cria; // the answer to "create this folder?"
    } casos[] = {{programa.Raiz() + QStringLiteral("um/dois"), true, true},
                 {programa.Raiz() + QStringLiteral("arquivo/dentro"), false, true},
                 {programa.Raiz() + QStringLiteral("digitada/errada"), false, false}};
    const shell::ServicosSessao servicos;
    for (const auto& caso : casos) {
        mensagens.lista.clear();
        mensagens.resposta = [&](const QString& texto) {
            return texto.startsWith(QStringLiteral("A pasta ")) && !caso.cria ? QMessageBox::No : QMessageBox::Yes;
        };
        core::gDirBancos[2].clear();
        shell::frmControle dialogo(servicos);
        dialogo.Tag = 2;
        dialogo.Iniciaform(0);
        dialogo.show();
        Digita(&dialogo, QStringLiteral("txtCampo(0)"), caso.pasta);
        Clica(Filho<QWidget>(&dialogo, QStringLiteral("botOk")));
        EXPECT_EQ(dialogo.result() == QDialog::Accepted, caso.aceita) << caso.pasta.toStdString();
        EXPECT_EQ(dialogo.isVisible(), !caso.aceita);
        EXPECT_EQ(core::gDirBancos[2], caso.cria ? caso.pasta + QLatin1Char('/') : QString());
        EXPECT_EQ(QDir(caso.pasta).exists(), caso.aceita);
        QStringList esperadas{Texto(5000), pergunta.arg(caso.pasta + QLatin1Char('/'))};
        if (caso.cria && !caso.aceita)
            esperadas << Texto(5010) + caso.pasta + QStringLiteral("/: já existe um arquivo chamado '") + programa.Raiz() +
                             QStringLiteral("arquivo'.");
        EXPECT_EQ(mensagens.Textos(), esperadas);
        mensagens.resposta = nullptr;
    }
}

// The unit dialogs by keyboard: Enter in a box of the new-unit window moves on (it must not start
// the folder search), Enter on a focused OK chooses the unit, Esc gives up.
struct CasoTecla {
    const char* nome;
    bool nova; // frmNova, else frmSelempre
    QString foco;
    Qt::Key tecla;
    QString focoDepois; // empty: the window closed
    int resultado;
    QString firma;
};
class Tecla : public Inicio, public ::testing::WithParamInterface<CasoTecla> {};

TEST_P(Tecla, DialogoDeUnidadePeloTeclado) {
    PreparaUnidade(QStringLiteral("PREFEITURA"));
    core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
    core::RecursosDoPrograma().DefineChave(core::gChaveRecursos);
    core::gEstacao = QStringLiteral("ESTACAO - ");
    const CasoTecla& caso = GetParam();
    shell::ListaUnidades lista(programa.Pasta(), core::gDBEngine().Workspaces(0));
    std::unique_ptr<QDialog> janela;
    if (caso.nova)
        janela = std::make_unique<shell::frmNova>(lista);
    else
        janela = std::make_unique<shell::frmSelempre>(lista);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get(), zov::teste::kGuardaMs));
    if (auto* unidades = Filho<QTreeWidget>(janela.get(), QStringLiteral("ListView1")))
        unidades->setCurrentItem(unidades->topLevelItem(0));
    QWidget* foco = Filho<QWidget>(janela.get(), caso.foco);
    ASSERT_NE(foco, nullptr);
    foco->setFocus();
    Roteiro roteiro;
    QTest::keyClick(foco, caso.tecla);
    (void)zov::teste::EsperaQue([&] { return janela->result() == caso.resultado; });
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(janela->result(), caso.resultado);
    EXPECT_EQ(core::gFirmaNome, caso.firma);
    if (!caso.focoDepois.isEmpty()) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), caso.focoDepois);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inicio, Tecla,
    ::testing::Values(
        CasoTecla{"enterNoNome",
                  true,
                  QStringLiteral("txtCp(0)"),
                  Qt::Key_Return,
                  QStringLiteral("txtCp(1)"),
                  0,
                  {}},
        CasoTecla{"enterNaPasta",
                  true,
                  QStringLiteral("txtCp(1)"),
                  Qt::Key_Return,
                  QStringLiteral("TarvoBotao1"),
                  0,
                  {}},
        CasoTecla{"enterNaLista",
                  false,
                  QStringLiteral("ListView1"),
                  Qt::Key_Return,
                  {},
                  QDialog::Accepted,
                  QStringLiteral("PREFEITURA")},
        CasoTecla{"enterNoOk",
                  false,
                  QStringLiteral("botOk"),
                  Qt::Key_Return,
                  {},
                  QDialog::Accepted,
                  QStringLiteral("PREFEITURA")},
        CasoTecla{"esc", false, QStringLiteral("ListView1"), Qt::Key_Escape, {}, QDialog::Rejected, {}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// A data folder that could not be created and then Esc: the road ends without writing that folder
// into the unit's settings, so that the next start asks for it again.
TEST_F(Inicio, PastaRecusadaEEscNaoFicaNoIni) {
    PreparaUnidade(QStringLiteral("CAMARA"));
    const QString ini = programa.Pasta() + QStringLiteral("CAMARA.ini");
    const QString secao = QSysInfo::machineHostName() + QStringLiteral(" - Geral");
    core::GravaIni(secao, QStringLiteral("Diretorio de XAL.MDB"), QString(), ini);
    QFile bloqueio(programa.Raiz() + QStringLiteral("arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    Roteiro roteiro;
    roteiro.Passo(QStringLiteral("frmSelempre"), EscolhePrimeira);
    roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
        Digita(janela, QStringLiteral("txtCampo(0)"), programa.Raiz() + QStringLiteral("arquivo/dentro"));
        Clica(Filho<QWidget>(janela, QStringLiteral("botOk")));
        QTest::keyClick(Filho<QWidget>(janela, QStringLiteral("txtCampo(0)")), Qt::Key_Escape);
    });
    EXPECT_FALSE(Sessao()->Main());
    EXPECT_EQ(roteiro.Feitos(), 2);
    EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(mensagens.Conta(Texto(5010) + programa.Raiz() + QStringLiteral("arquivo/dentro/: já existe um arquivo chamado '") +
                              programa.Raiz() + QStringLiteral("arquivo'.")),
              1)
        << mensagens.Textos().join(u'|').toStdString();
    EXPECT_EQ(core::LeIni(secao, QStringLiteral("Diretorio de XAL.MDB"), ini), QString());
}

// A data folder typed as a relative path is kept as the whole path it was created at, so that a
// start from another working folder finds the same data.
TEST_F(Inicio, PastaRelativaGuardadaPorInteiro) {
    PreparaUnidade(QStringLiteral("PREFEITURA"));
    core::RecursosDoPrograma().AbreRecursos(programa.Pasta());
    core::RecursosDoPrograma().DefineChave(core::gChaveRecursos);
    core::gEstacao = QStringLiteral("ESTACAO - ");
    const QString anterior = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(programa.Raiz()));
    struct Caso {
        const char* nome;
        std::function<QString()> digita; // types "relativa/<nome>" and confirms; the folder kept
    } casos[] = {
        {"controle",
         [&] {
             shell::frmControle dialogo{shell::ServicosSessao{}};
             dialogo.Tag = 2;
             dialogo.Iniciaform(0);
             dialogo.show();
             Digita(&dialogo, QStringLiteral("txtCampo(0)"), QStringLiteral("relativa/controle"));
             Clica(Filho<QWidget>(&dialogo, QStringLiteral("botOk")));
             return core::gDirBancos[2];
         }},
        {"nova",
         [&] {
             shell::ListaUnidades lista(programa.Pasta(), core::gDBEngine().Workspaces(0));
             shell::frmNova janela(lista);
             janela.show();
             Digita(&janela, QStringLiteral("txtCp(0)"), QStringLiteral("CAMARA"));
             Digita(&janela, QStringLiteral("txtCp(1)"), QStringLiteral("relativa/nova"));
             QDir().mkpath(QStringLiteral("relativa"));
             Clica(Filho<QWidget>(&janela, QStringLiteral("botOk")));
             return core::LeIni(QStringLiteral("ESTACAO - Geral"), QStringLiteral("Diretorio de VEICULO.MDB"),
                                programa.Pasta() + QStringLiteral("CAMARA.ini"));
         }},
    };
    for (const Caso& caso : casos) {
        const QString guardada = caso.digita();
        EXPECT_EQ(guardada.toStdString(), (programa.Raiz() + QStringLiteral("relativa/") +
                                           QString::fromLatin1(caso.nome) + QLatin1Char('/'))
                                              .toStdString())
            << caso.nome;
    }
    QDir::setCurrent(anterior);
}

// The day's maintenance marker lies in the unit's data folder: the first station of the day
// maintains the unit's databases and marks it there, and another station of the unit (its own
// program folder) does not repeat it. A marker that cannot be written (its name taken by a folder)
// is told in one warning, and the maintenance is not taken for done.
TEST_F(Inicio, MarcaDaManutencaoNaPastaDaUnidade) {
    QTemporaryDir dados, estacao1, estacao2, outraUnidade;
    const QDate hoje(2026, 6, 10);
    const QString marca = QStringLiteral("10_06_2026.DTS");
    int manutencoes = 0;
    QStringList avisos;
    auto entra = [&](const QTemporaryDir& programaDaEstacao, const QTemporaryDir& unidade) {
        core::gDirAplicacao = programaDaEstacao.path() + QLatin1Char('/');
        core::gDirBancos[0] = unidade.path() + QLatin1Char('/');
        shell::PreparaSessao prepara;
        prepara.hoje = hoje;
        prepara.manutencao = [&] { return ++manutencoes > 0; };
        auto marcaNaoGravada = prepara.avisa.EmTeste([&](const QString& texto) { avisos << texto; });
        prepara.ManutencaoDoDia();
    };
    QFile velha(dados.filePath(QStringLiteral("09_06_2026.DTS")));
    ASSERT_TRUE(velha.open(QIODevice::WriteOnly));
    velha.close();
    entra(estacao1, dados);
    EXPECT_EQ(manutencoes, 1);
    EXPECT_TRUE(QFileInfo(dados.filePath(marca)).isFile());
    EXPECT_FALSE(QFile::exists(velha.fileName()));
    EXPECT_TRUE(QDir(estacao1.path()).entryList({QStringLiteral("*.DTS")}).isEmpty());
    entra(estacao2, dados);
    EXPECT_EQ(manutencoes, 1);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();

    ASSERT_TRUE(QDir(outraUnidade.path()).mkdir(marca));
    entra(estacao1, outraUnidade);
    EXPECT_EQ(manutencoes, 2);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().contains(marca)) << avisos.first().toStdString();
}

// A day's maintenance the start-up tried and could not do (its failure told then) is not run, nor
// told, again by the main window's first activation; a unit changed to later is maintained there,
// and a new login's start-up tries again.
TEST_F(Inicio, ManutencaoRecusadaNaoSeRepeteNaPrimeiraAtivacao) {
    QTemporaryDir dados, outraUnidade;
    int manutencoes = 0;
    shell::PreparaSessao prepara;
    prepara.hoje = QDate(2026, 6, 11);
    prepara.manutencao = [&] { return ++manutencoes < 0; }; // each one refused
    auto contratos = prepara.informa.EmTeste([](const QString&) {});
    auto ativa = [&] {
        core::gPrimeiraVez = true;
        prepara(nullptr);
    };
    core::gDirBancos[0] = dados.path() + QLatin1Char('/');
    prepara.ManutencaoDoDia();
    EXPECT_EQ(manutencoes, 1);
    ativa();
    EXPECT_EQ(manutencoes, 1);
    core::gDirBancos[0] = outraUnidade.path() + QLatin1Char('/');
    ativa();
    EXPECT_EQ(manutencoes, 2);
    core::gDirBancos[0] = dados.path() + QLatin1Char('/');
    prepara.ManutencaoDoDia();
    EXPECT_EQ(manutencoes, 3);
    EXPECT_TRUE(QDir(dados.path()).entryList({QStringLiteral("*.DTS")}).isEmpty());
}

// The decimal separator follows the station's locale; the "C" locale, which names no language,
// gets the Brazilian comma.
TEST(Separadores, DecimalDoLocal) {
    const struct {
        QLocale local;
        const char* decimal;
    } casos[] = {
        {QLocale::c(), ","},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), ","},
        {QLocale(QLocale::English, QLocale::UnitedStates), "."},
        {QLocale(QLocale::German, QLocale::Germany), ","},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(shell::SeparadorDecimalDoLocal(caso.local), QString::fromUtf8(caso.decimal)) << caso.local.name().toStdString();
}

} // namespace
