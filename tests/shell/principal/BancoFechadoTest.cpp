// The main window after a restore whose swap failed and whose reopening of the unit's database was
// refused: every menu item and tool-bar button, chosen with the mouse, either runs without the
// database (the exit, the tool bar's and the help's switches, the printer set-up, the programs
// started apart) or refuses with one message naming the database and what to do. Nothing crashes,
// nothing else is said, no window opens and no file of the data folder changes.

#include "AplicacaoTeste.h"
#include "admin/backup/ServicosZip.h"
#include "admin/gestao/Backup.h"
#include "admin/gestao/Costuras.h"
#include "admin/gestao/SaiComBackup.h"
#include "admin/gestao/frmCompactador.h"
#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Workspace.h"
#include "output/grade/GradeDaTela.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoGrid.h"
#include "programa/JanelasDoPrograma.h"
#include "registries/AmbienteJanelas.h"
#include "reports/lists/RelatoriosListas.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/Costuras.h"
#include "shell/inicio/ServicosSessao.h"
#include "shell/principal/BotoesPrincipal.h"
#include "shell/principal/MenuPrincipal.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/Tela.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QStyle>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

using namespace zov;

namespace {

[[maybe_unused]] const bool kDiaFixado = teste::FixaDiaDoTeste();

// The commands that need no database; every other item and button needs it.
bool RodaSemBanco(shell::AcaoMenu acao, const QString& alvo) {
    if (acao == shell::AcaoMenu::Programa) return true;
    return acao == shell::AcaoMenu::Comando &&
           QStringList({"Sair", "BarraFerramentas", "AjudaAtiva", "ConfiguraImpressora"}).contains(alvo);
}

// A menu item or a tool-bar button, by its object name.
struct Entrada {
    QString nome;
    shell::AcaoMenu acao;
    QString alvo;
    bool botao;
};

// Every item of the main window's menus (the menu bar's and the grid's pop-up menu) and every
// button of its tool bar; the separators are no command.
std::vector<Entrada> Entradas() {
    std::vector<Entrada> todas;
    for (const shell::ItemMenu& item : shell::TabelaMenuPrincipal())
        if (item.acao != shell::AcaoMenu::Separador)
            todas.push_back({QString::fromLatin1(item.nome), item.acao, QString::fromUtf8(item.alvo), false});
    for (const shell::BotaoBarra& b : shell::TabelaBotoesPrincipal())
        todas.push_back({QString::fromLatin1(b.nome), b.acao, QString::fromUtf8(b.alvo), true});
    return todas;
}

// The windows of the program that can be made (the others' items are off).
QSet<QString> JanelasFeitas() {
    QSet<QString> feitas;
    for (const shell::DescritorJanela& d : programa::JanelasDoPrograma([] { return static_cast<shell::mdiZOV*>(nullptr); }))
        if (d.fabrica) feitas.insert(d.classe);
    return feitas;
}

// Records every dialog shown (a message box, the error box, any window opened as a dialog) with the
// texts of its labels, and closes it once its own event loop runs.
class VigiaDialogos : public QObject {
public:
    VigiaDialogos() { qApp->installEventFilter(this); }
    ~VigiaDialogos() override { qApp->removeEventFilter(this); }
    QStringList vistos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* dialogo = qobject_cast<QDialog*>(objeto);
        if (evento->type() != QEvent::Show || !dialogo || !dialogo->isWindow()) return false;
        QString texto = QString::fromLatin1(dialogo->metaObject()->className()) + u':';
        for (const QLabel* l : dialogo->findChildren<QLabel*>())
            if (!l->text().isEmpty()) texto += u' ' + l->text();
        vistos << texto;
        QMetaObject::invokeMethod(dialogo, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
};

// Name and SHA-256 of every file under the folder (the settings files aside: the tool bar's and
// the help's switches are kept there), and its folders.
QStringList Conteudo(const QString& pasta) {
    QStringList linhas;
    QDirIterator it(pasta, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        if (f.suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0) continue;
        QString linha = QDir(pasta).relativeFilePath(f.filePath());
        if (f.isFile()) {
            QFile arquivo(f.filePath());
            if (arquivo.open(QIODevice::ReadOnly))
                linha += u' ' + QString::fromLatin1(QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Sha256).toHex());
        }
        linhas << linha;
    }
    linhas.sort();
    return linhas;
}

class FechadoBase : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        m_caixa.emplace(shell::costuras::CaixaMensagem.EmTeste(
            [this](QMessageBox::Icon, const QString&, const QString& texto, QMessageBox::StandardButtons,
                   QMessageBox::StandardButton) {
                caixas << texto;
                return QMessageBox::Yes;
            }));
        ambiente = std::make_unique<teste::AmbienteJanelas>(
            shell::ListaJanelas{},
            [this](shell::ServicosPrincipal& s, std::function<shell::mdiZOV*()> principal) {
                // As the program wires its main window.
                s.janelas = programa::JanelasDoPrograma(principal);
                s.previewDe = reports::PreviewDoRelatorio;
                output::LigaSaidaGrade(s, principal);
                s.saiComBackup = admin::SaiComBackup;
                s.bancoFechado = m_padrao.principal.bancoFechado;
                s.iniciaPrograma = [this](const QString& caminho) {
                    iniciados << caminho;
                    return true;
                };
                s.programas = {QStringLiteral("FTP"), QStringLiteral("REMOTO")};
                // The main window's close asks about each window's pending changes.
                s.pergunta = [this](QWidget*, const QString&, const QString& texto) {
                    perguntasSaida << texto;
                    return respostaSaida;
                };
            },
            [](core::teste::UnidadeDeTeste& u) {
                u.insere(0, "Usuario", {{"Codigo_municipio", "041"}, {"Sigla", "PMX"}, {"Exercicio", "2024"}, {"Cgc", ""}});
                u.insere(0, "Motorista", {{"Codigo_m", "0001"}, {"Nome", "ANTIGO"}});
                for (const char* codigo : {"01", "02"})
                    u.insere(0, "Secretaria", {{"Codigo secretaria", codigo}, {"Descricao", "SAÚDE"}});
            });
        ASSERT_TRUE(core::BancosAbertos());
        admin::DefinePastaBackup(pastaArquivos.path());
        ASSERT_NO_FATAL_FAILURE(AbreJanelas());
        RestauraComReaberturaRecusada();
    }

    // The windows open before the restore (which here runs from its own window, the road left to a
    // window open across it).
    virtual void AbreJanelas() {
        // A data window at rest, as the clerk left it before the restore: its record commands are on.
        ASSERT_NE(ambiente->Abre(QStringLiteral("frmFrm00308")), nullptr);
    }

    void TearDown() override {
        ambiente.reset();
        m_caixa.reset();
    }

    QString mdb() const { return ambiente->unidade.arquivo(0); }

    // An archive of the unit's database whose driver is named NOVO.
    QString Arquivo() {
        const QString copia = pastaArquivos.filePath(QStringLiteral("copia.MDB"));
        EXPECT_TRUE(QFile::copy(mdb(), copia));
        {
            engine::Workspace ws(core::gDBEngine());
            auto db = ws.OpenDatabase(copia, false, false, core::ConexaoBanco(0));
            db->Execute(QStringLiteral("UPDATE Motorista SET Nome = 'NOVO'"));
        }
        const QString zip = pastaArquivos.filePath(QStringLiteral("VEICULO041_PMX2024-NOVO.dll"));
        EXPECT_EQ(admin::ServicosZip::Compacta(zip, copia, QStringLiteral("VEICULO.MDB")), QString());
        EXPECT_TRUE(QFile::remove(copia));
        return zip;
    }

    // The restore window run by the keyboard on the archive: once the database has left its name, a
    // folder takes it, so the swap fails, its undo fails, and the reopening that follows is refused.
    void RestauraComReaberturaRecusada() {
        const QString arquivo = Arquivo();
        std::optional etapas(admin::costuras::EtapaDaRestauracao.EmTeste([this](const QString& etapa) {
            if (etapa == QLatin1String("afastado")) { ASSERT_TRUE(QDir().mkpath(mdb() + QStringLiteral("/ocupado"))); }
        }));
        admin::frmCompactador janela;
        MostraAtiva(janela);
        auto* restauracao = janela.findChild<QRadioButton*>(QStringLiteral("Option2"));
        restauracao->setFocus();
        QTest::keyClick(restauracao, Qt::Key_Space);
        auto* lista = janela.findChild<QListWidget*>(QStringLiteral("File1"));
        ASSERT_TRUE(teste::EsperaQue([&] { return lista->count() > 0; }));
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Home);
        ASSERT_EQ(janela.findChild<QLineEdit*>(QStringLiteral("txtArqCompactado"))->text(), arquivo);
        auto* restaura = janela.findChild<QPushButton*>(QStringLiteral("cmdDescompacta"));
        restaura->setFocus();
        QTest::keyClick(restaura, Qt::Key_Space);
        ASSERT_TRUE(teste::EsperaQue([&] { return caixas.size() >= 2 && janela.isEnabled(); })) << caixas.join('\n').toStdString();
        etapas.reset();
        ASSERT_EQ(caixas.size(), 2) << caixas.join('\n').toStdString();
        ASSERT_TRUE(caixas[1].contains(QStringLiteral("O banco de dados não pôde ser aberto de novo: "))) << caixas[1].toStdString();
        ASSERT_TRUE(caixas[1].contains(QStringLiteral("Feche o sistema e abra-o de novo"))) << caixas[1].toStdString();
        // Finalizar, and the main window is the clerk's again.
        auto* finaliza = janela.findChild<QPushButton*>(QStringLiteral("Command1"));
        finaliza->setFocus();
        QTest::keyClick(finaliza, Qt::Key_Space);
        ASSERT_TRUE(teste::EsperaQue([&] { return !janela.isVisible(); }));
        MostraAtiva(*ambiente->principal);
        ASSERT_FALSE(core::BancosAbertos());
        ASSERT_EQ(core::gBD[0], nullptr);
        caixas.clear();
    }

    // Chooses the entry with the mouse as the clerk does: a menu item in its menu shown, a button on
    // the tool bar. False when the clerk cannot reach it (hidden or off in this state).
    bool Escolhe(const Entrada& e) {
        shell::mdiZOV& principal = *ambiente->principal;
        if (e.botao) {
            auto* b = principal.findChild<platform::TarvoBotao*>(e.nome);
            if (!b) ADD_FAILURE() << "sem o botão " << e.nome.toStdString();
            if (!b || !b->isEnabled() || !b->isVisibleTo(&principal)) return false;
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
        QAction* acao = principal.Item(e.nome);
        if (!acao) ADD_FAILURE() << "sem o item " << e.nome.toStdString();
        if (!acao || !acao->isEnabled() || !acao->isVisible()) return false;
        QMenu* menu = nullptr;
        for (QMenu* m : principal.findChildren<QMenu*>())
            if (m->actions().contains(acao)) menu = m;
        if (!menu) { // a menu of the menu bar is opened by its click there; the grid's pop-up by the grid
            QMenuBar* barra = principal.menuBar();
            if (!barra->actions().contains(acao)) return false;
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(acao).center());
            return true;
        }
        menu->popup(principal.mapToGlobal(QPoint(20, 20)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(acao).center());
        return true;
    }

    shell::ServicosSessao m_padrao = shell::ServicosPadrao(); // the program's own services
    std::optional<decltype(shell::costuras::CaixaMensagem)::Troca> m_caixa;
    QTemporaryDir pastaArquivos;
    std::unique_ptr<teste::AmbienteJanelas> ambiente;
    QStringList caixas;    // the message boxes of the program's own windows
    QStringList iniciados; // the programs started
    QStringList perguntasSaida; // the close's questions about pending changes, the windows' and the main window's
    shell::RespostaSaida respostaSaida = shell::RespostaSaida::Nao;
};

class BancoFechado : public FechadoBase, public ::testing::WithParamInterface<Entrada> {};

TEST_P(BancoFechado, CadaEntradaRodaSemBancoOuRecusaUmaVez) {
    const Entrada& e = GetParam();
    shell::mdiZOV& principal = *ambiente->principal;
    const QPointer<shell::mdiZOV> vivo(&principal);
    const QString pastaDados = ambiente->unidade.pasta();
    const QStringList dadosAntes = Conteudo(pastaDados), arquivosAntes = Conteudo(pastaArquivos.path());
    auto* area = principal.findChild<QMdiArea*>();
    const int janelasAntes = area->subWindowList().size();
    VigiaDialogos vigia;

    const bool escolhida = Escolhe(e);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QStringList ditos = vigia.vistos + caixas + ambiente->mensagens + ambiente->perguntas + ambiente->descricoesErros;
    for (int n : ambiente->unidade.erros) ditos << QStringLiteral("erro %1").arg(n);
    const auto recusas = [&] {
        int n = 0;
        for (const QString& d : ditos)
            if (d.contains(QStringLiteral("O banco de dados '%1' não está aberto: nada foi feito. Feche o sistema e abra-o de "
                                          "novo").arg(mdb())))
                ++n;
        return n;
    };
    // An item that opens a data window or a report of the program, shown to the group, is there to
    // be chosen in this state too.
    if (!e.botao && (e.acao == shell::AcaoMenu::Entrada || e.acao == shell::AcaoMenu::Relatorio) &&
        JanelasFeitas().contains(e.alvo) && principal.Item(e.nome)->isVisible()) {
        EXPECT_TRUE(escolhida) << "item desligado";
    }

    if (!escolhida || e.acao == shell::AcaoMenu::Submenu) {
        EXPECT_EQ(ditos, QStringList()) << "nada foi escolhido";
    } else if (RodaSemBanco(e.acao, e.alvo)) {
        EXPECT_EQ(recusas(), 0) << ditos.join('\n').toStdString();
        for (const QString& d : ditos) {
            EXPECT_FALSE(d.startsWith(QLatin1String("zov::core::frmMsgErros"))) << d.toStdString();
        }
    } else {
        EXPECT_EQ(ditos.size(), 1) << ditos.join('\n').toStdString();
        EXPECT_EQ(recusas(), 1) << ditos.join('\n').toStdString();
    }
    if (e.alvo == QLatin1String("Sair") && escolhida) {
        // Leaving writes no backup of a database that is not open.
        EXPECT_TRUE(!vivo || !vivo->isVisible());
    } else {
        ASSERT_TRUE(vivo);
        EXPECT_TRUE(principal.isVisible());
        if (!RodaSemBanco(e.acao, e.alvo)) { EXPECT_EQ(iniciados, QStringList()); }
        EXPECT_EQ(area->subWindowList().size(), janelasAntes) << "uma janela abriu";
    }
    EXPECT_EQ(Conteudo(pastaDados), dadosAntes);
    EXPECT_EQ(Conteudo(pastaArquivos.path()), arquivosAntes);
    EXPECT_EQ(core::gBD[0], nullptr);
}

// A window's own action on one of its controls, as the clerk takes it.
struct AcaoDaTela {
    const char* nome;
    std::function<void(QWidget&)> faz;
};

const AcaoDaTela kAcoesDaTela[] = {
    {"clique", [](QWidget& c) { QTest::mouseClick(&c, Qt::LeftButton, {}, c.rect().center()); }},
    {"letra", [](QWidget& c) { QTest::keyClick(&c, Qt::Key_X); }},
    {"Enter", [](QWidget& c) { QTest::keyClick(&c, Qt::Key_Return); }},
    {"seta abaixo", [](QWidget& c) { QTest::keyClick(&c, Qt::Key_Down); }},
    {"Delete", [](QWidget& c) { QTest::keyClick(&c, Qt::Key_Delete); }},
    {"F2", [](QWidget& c) { QTest::keyClick(&c, Qt::Key_F2); }},
    {"F4", [](QWidget& c) { QTest::keyClick(&c, Qt::Key_F4); }},
    {"Esc", [](QWidget& c) { QTest::keyClick(&c, Qt::Key_Escape); }},
};

class TelaComBancoFechado : public FechadoBase {};

// The data window left open across the failed reopening: each of its own controls (its buttons, its
// boxes, its grid), clicked or given a key, refuses with the one message the menu commands give,
// once per action; nothing else is said (no engine text), nothing is written, the window stays as it
// was and no other opens. Its frame's close box then closes it, with nothing said.
TEST_F(TelaComBancoFechado, CadaAcaoDaJanelaRecusaUmaVez) {
    shell::mdiZOV& principal = *ambiente->principal;
    auto* area = principal.findChild<QMdiArea*>();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* moldura = area->subWindowList().first();
    QWidget* tela = moldura->widget();
    const QString pastaDados = ambiente->unidade.pasta();
    const QStringList dadosAntes = Conteudo(pastaDados);
    QList<QWidget*> controles;
    for (QWidget* c : tela->findChildren<QWidget*>()) {
        const bool controle = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                              qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c);
        if (controle && c->isVisibleTo(tela) && c->isEnabled())
            controles << (qobject_cast<QAbstractItemView*>(c) ? static_cast<QAbstractItemView*>(c)->viewport() : c);
    }
    ASSERT_FALSE(controles.isEmpty());
    const QString recusa = QStringLiteral("O banco de dados '%1' não está aberto: nada foi feito. Feche o sistema e abra-o "
                                          "de novo").arg(mdb());
    for (QWidget* controle : controles) {
        for (const AcaoDaTela& acao : kAcoesDaTela) {
            SCOPED_TRACE((controle->objectName() + u' ' + QString::fromLatin1(controle->metaObject()->className()) + u' ' +
                          QString::fromLatin1(acao.nome))
                             .toStdString());
            VigiaDialogos vigia;
            caixas.clear();
            ambiente->mensagens.clear();
            ambiente->perguntas.clear();
            ambiente->descricoesErros.clear();
            ambiente->unidade.erros.clear();
            acao.faz(*controle);
            QCoreApplication::processEvents();
            QStringList ditos = vigia.vistos + caixas + ambiente->mensagens + ambiente->perguntas + ambiente->descricoesErros;
            for (int n : ambiente->unidade.erros) ditos << QStringLiteral("erro %1").arg(n);
            ASSERT_EQ(ditos.size(), 1) << ditos.join('\n').toStdString();
            EXPECT_TRUE(ditos.first().contains(recusa)) << ditos.first().toStdString();
            ASSERT_EQ(area->subWindowList().size(), 1) << "the window closed, or another opened";
        }
    }
    EXPECT_EQ(Conteudo(pastaDados), dadosAntes);
    EXPECT_EQ(core::gBD[0], nullptr);

    VigiaDialogos vigia;
    caixas.clear();
    moldura->close();
    // A data window closes a moment after it is asked to.
    EXPECT_TRUE(teste::EsperaQue([&] { return area->subWindowList().isEmpty(); })) << "the window did not close";
    EXPECT_EQ(vigia.vistos + caixas, QStringList());
    EXPECT_EQ(Conteudo(pastaDados), dadosAntes);
}

// --- Every other road to the windows left open --------------------------------------------------

class CaminhoComBancoFechado;

// What a road does to the windows, and what it must leave.
struct Caminho {
    const char* nome;
    std::function<void(CaminhoComBancoFechado&)> faz;
    int recusas;        // the refusal, told this many times
    bool fechaPrograma; // the program ends
};

// Two data windows left open across the failed reopening: "Motoristas" with an insert typed and not
// saved, then "Secretarias" (with its grid of the secretariat's units) in front, at rest.
class CaminhoComBancoFechado : public FechadoBase {
public:
    using FechadoBase::ambiente;
    using FechadoBase::perguntasSaida;
    using FechadoBase::respostaSaida;
    QMdiArea& Area() { return *ambiente->principal->findChild<QMdiArea*>(); }
    QMdiSubWindow& Moldura(const QString& classe) {
        for (QMdiSubWindow* sub : Area().subWindowList())
            if (sub->widget()->objectName() == classe) return *sub;
        ADD_FAILURE() << "sem a janela " << classe.toStdString();
        return *Area().subWindowList().first();
    }
    // The item grid of "Secretarias": its cells' viewport.
    QWidget& GradeDeItens() {
        auto* grade = Moldura(QStringLiteral("frmFrm00311")).widget()->findChild<shell::GradeDetalhe*>();
        EXPECT_NE(grade, nullptr);
        EXPECT_TRUE(grade->Grid()->viewport()->isVisible());
        return *grade->Grid()->viewport();
    }
    QWidget& Seletor(const char* nome) { return *ambiente->principal->findChild<QWidget*>(QLatin1String(nome)); }
    QString ordem;          // the order selector's text before the road
    QString digitado;       // what the insert of "Motoristas" holds typed
    QLineEdit* caixaDigitada = nullptr;

protected:
    void AbreJanelas() override {
        auto* motoristas = ambiente->Abre(QStringLiteral("frmFrm00308"));
        ASSERT_NE(motoristas, nullptr);
        ambiente->Menu(QStringLiteral("Menu_Inclui"));
        ASSERT_EQ(motoristas->vgSituacao, shell::SituacaoTela::Incluindo);
        caixaDigitada = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(caixaDigitada, nullptr);
        QTest::keyClicks(caixaDigitada, QStringLiteral("0002"));
        digitado = caixaDigitada->text();
        ASSERT_FALSE(digitado.isEmpty());
        ASSERT_NE(ambiente->Abre(QStringLiteral("frmFrm00311")), nullptr);
        // In front, whole inside the area: its grid is under the mouse.
        Moldura(QStringLiteral("frmFrm00311")).setGeometry(Area().viewport()->rect());
        QCoreApplication::processEvents();
        // Its record opened for editing (F2): an activation takes the record's lock.
        ambiente->principal->Botoes().LiberaAlteracao();
        ASSERT_TRUE(shell::gAlteracaoLiberada);
    }
};

QPoint MeioDoTitulo(const QMdiSubWindow& moldura) {
    return {moldura.width() / 2, moldura.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &moldura) / 2};
}

// A click (or a double click) at a point of w as the system delivers it: to the main window's native
// window, which gives the focus to the widget under the mouse before that widget sees the press.
void NaJanela(CaminhoComBancoFechado& t, QWidget& w, const QPoint& ponto, bool duplo) {
    QWindow* janela = t.ambiente->principal->windowHandle();
    const QPoint local = w.mapTo(t.ambiente->principal.get(), ponto);
    if (duplo)
        QTest::mouseDClick(janela, Qt::LeftButton, {}, local);
    else
        QTest::mouseClick(janela, Qt::LeftButton, {}, local);
}

const Caminho kCaminhos[] = {
    {"AtivacaoPelaBarraDeTitulo",
     [](CaminhoComBancoFechado& t) {
         // The other window's title stands clear of the active one.
         QMdiSubWindow& outra = t.Moldura(QStringLiteral("frmFrm00308"));
         outra.move(0, 0);
         QMdiSubWindow& ativa = t.Moldura(QStringLiteral("frmFrm00311"));
         ativa.setGeometry(outra.width() / 2, MeioDoTitulo(outra).y() * 4, ativa.width() / 2, ativa.height() / 2);
         NaJanela(t, outra, QPoint(outra.width() / 4, MeioDoTitulo(outra).y()), false);
         EXPECT_EQ(t.Area().activeSubWindow(), &t.Moldura(QStringLiteral("frmFrm00311")));
     },
     1, false},
    {"MaximizarNoMenuDaMoldura",
     [](CaminhoComBancoFechado& t) {
         QMdiSubWindow& moldura = t.Moldura(QStringLiteral("frmFrm00311"));
         moldura.showSystemMenu();
         QMenu* menu = moldura.systemMenu();
         ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
         QAction* maximiza = nullptr;
         for (QAction* a : menu->actions())
             if (a->text().remove(u'&').contains(QStringLiteral("maxim"), Qt::CaseInsensitive)) maximiza = a;
         ASSERT_NE(maximiza, nullptr);
         ASSERT_TRUE(maximiza->isEnabled());
         QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(maximiza).center());
         EXPECT_FALSE(moldura.isMaximized());
     },
     1, false},
    {"DuploCliqueNaGradeDeItens",
     [](CaminhoComBancoFechado& t) { NaJanela(t, t.GradeDeItens(), QPoint(20, 10), true); }, 1, false},
    {"CliqueDireitoNaGradeDeItens",
     [](CaminhoComBancoFechado& t) {
         QWidget& grade = t.GradeDeItens();
         QTest::mouseClick(&grade, Qt::RightButton, {}, QPoint(20, 10));
         QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 10), grade.mapToGlobal(QPoint(20, 10)));
         QApplication::sendEvent(&grade, &menu);
     },
     1, false},
    // Another program (the FTP utility) took the focus and ends: the main window is active again.
    {"FocoVoltaAoPrograma",
     [](CaminhoComBancoFechado& t) {
         {
             QWidget outro;
             MostraAtiva(outro);
         }
         MostraAtiva(*t.ambiente->principal);
     },
     0, false},
    // The close of the window with the typed insert, answered Sim: nothing can be saved, and the
    // window stays with what was typed.
    {"SimAoFecharAJanela",
     [](CaminhoComBancoFechado& t) {
         t.respostaSaida = shell::RespostaSaida::Sim;
         shell::Ambiente().pergunta = [&t](QWidget*, const QString&, const QString& texto) {
             t.perguntasSaida << texto;
             return t.respostaSaida;
         };
         QMdiSubWindow& moldura = t.Moldura(QStringLiteral("frmFrm00308"));
         t.Area().setActiveSubWindow(&moldura);
         QCoreApplication::processEvents();
         moldura.close();
         EXPECT_EQ(t.perguntasSaida.size(), 1);
         EXPECT_TRUE(moldura.isVisible());
         EXPECT_EQ(dynamic_cast<shell::Tela*>(moldura.widget())->vgSituacao, shell::SituacaoTela::Incluindo);
         EXPECT_EQ(t.caixaDigitada->text(), t.digitado);
     },
     1, false},
    // Sair: the typed insert asked about and dropped (Não), the windows closed, the program ended.
    {"Sair",
     [](CaminhoComBancoFechado& t) {
         t.respostaSaida = shell::RespostaSaida::Nao;
         QTest::mouseClick(t.ambiente->principal->Botao(QStringLiteral("Botao(0)")), Qt::LeftButton);
         EXPECT_EQ(t.perguntasSaida.size(), 1);
     },
     0, true},
    {"ListaDoSeletorDeOrdem",
     [](CaminhoComBancoFechado& t) {
         QWidget& lista = t.Seletor("bottxtCampo0");
         ASSERT_TRUE(lista.isEnabled());
         QTest::mouseClick(&lista, Qt::LeftButton);
     },
     1, false},
    {"SetaAbaixoNoSeletorDeOrdem",
     [](CaminhoComBancoFechado& t) {
         QWidget& caixa = t.Seletor("txtCp(0)");
         ASSERT_TRUE(caixa.isEnabled());
         caixa.setFocus();
         QTest::keyClick(&caixa, Qt::Key_Down);
     },
     1, false},
};

class CaminhoDaJanela : public CaminhoComBancoFechado, public ::testing::WithParamInterface<Caminho> {};

// After the failed reopening, every road to the windows left open that is not a menu command nor a
// key of the window gives the one refusal, once, or nothing, and nothing else: no engine error, no
// other box, no window closed or opened, the order selector showing the order in force and nothing
// written in the data folder.
TEST_P(CaminhoDaJanela, RecusaUmaVezENadaMais) {
    const Caminho& c = GetParam();
    shell::mdiZOV& principal = *ambiente->principal;
    const QPointer<shell::mdiZOV> vivo(&principal);
    const QString pastaDados = ambiente->unidade.pasta();
    const QStringList dadosAntes = Conteudo(pastaDados);
    ASSERT_EQ(Area().subWindowList().size(), 2);
    QMdiSubWindow* ativa = Area().activeSubWindow();
    ASSERT_EQ(ativa, &Moldura(QStringLiteral("frmFrm00311")));
    ordem = Seletor("txtCp(0)").property("text").toString();
    ambiente->mensagens.clear();
    ambiente->descricoesErros.clear();
    ambiente->erros.clear();
    ambiente->unidade.erros.clear();
    perguntasSaida.clear();
    VigiaDialogos vigia;

    c.faz(*this);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    QStringList ditos = vigia.vistos + caixas + ambiente->mensagens + ambiente->perguntas + ambiente->descricoesErros;
    for (int n : ambiente->unidade.erros) ditos << QStringLiteral("erro %1").arg(n);
    for (int n : ambiente->erros) ditos << QStringLiteral("erro %1").arg(n);
    const QString recusa =
        QStringLiteral("O banco de dados '%1' não está aberto: nada foi feito. Feche o sistema e abra-o de novo").arg(mdb());
    int recusas = 0;
    for (const QString& d : ditos)
        if (d.contains(recusa)) ++recusas;
    EXPECT_EQ(recusas, c.recusas) << ditos.join('\n').toStdString();
    EXPECT_EQ(ditos.size(), recusas) << ditos.join('\n').toStdString();
    if (c.fechaPrograma) {
        EXPECT_TRUE(!vivo || !vivo->isVisible());
    } else {
        ASSERT_TRUE(vivo);
        EXPECT_TRUE(principal.isVisible());
        EXPECT_EQ(Area().subWindowList().size(), 2) << "a window closed, or another opened";
        EXPECT_EQ(Seletor("txtCp(0)").property("text").toString(), ordem);
    }
    EXPECT_EQ(Conteudo(pastaDados), dadosAntes);
    EXPECT_EQ(core::gBD[0], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Caminhos, CaminhoDaJanela, ::testing::ValuesIn(kCaminhos),
                         [](const ::testing::TestParamInfo<Caminho>& i) { return std::string(i.param.nome); });

INSTANTIATE_TEST_SUITE_P(Todas, BancoFechado, ::testing::ValuesIn(Entradas()),
                         [](const ::testing::TestParamInfo<Entrada>& i) {
                             QString nome = i.param.nome;
                             for (QChar& c : nome)
                                 if (!c.isLetterOrNumber()) c = u'_';
                             return nome.toStdString();
                         });

} // namespace
