#include "admin/gestao/RegrasSenhas.h"
#include "admin/gestao/frmSenhas.h"
#include "apoio/Capturas.h"
#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/auditoria/Auditoria.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/direitos/Costuras.h"
#include "core/direitos/Login.h"
#include "core/direitos/Permissoes.h"
#include "core/direitos/SenhaProtegida.h"
#include "core/sessao/Sessao.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/Costuras.h"
#include "shell/inicio/DialogosInicio.h"
#include "shell/inicio/ProgramaTeste.h"
#include "shell/inicio/ServicosSessao.h"
#include "shell/principal/MenuPrincipal.h"

#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zov;

QApplication& AplicacaoGestao(); // BackupTest.cpp

namespace {

class SenhasTest : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoGestao();
        ASSERT_TRUE(u.abre());
        core::gLogAtivo.fill(true);
        QList<core::MenuDireito> menus;
        for (const shell::ItemMenu& item : shell::TabelaMenuPrincipal())
            menus.append({QString::fromLatin1(item.nome), shell::TagMenu(item)});
        ASSERT_TRUE(core::AtualizaPermissoes(0, -1, menus)); // the bootstrap: administrators and SUPERVISOR
        admin = admin::RegrasSenhas::GrupoAdministrador();
        entraComo("SUPERVISOR", admin);
        m_caixa.emplace(shell::costuras::CaixaMensagem.EmTeste([this](QMessageBox::Icon, const QString&, const QString& texto,
                                                                      QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            mensagens << texto;
            return QMessageBox::Yes;
        }));
    }
    void TearDown() override { m_caixa.reset(); }

    void entraComo(const QString& usuario, const QString& grupo) {
        core::gUsuario = usuario;
        core::gGrupoUsuario = grupo;
    }
    std::unique_ptr<admin::frmSenhas> abre() {
        auto w = std::make_unique<admin::frmSenhas>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), zov::teste::kGuardaMs));
        return w;
    }
    static void clica(QWidget& w, const char* botao) {
        auto* b = w.findChild<QPushButton*>(botao);
        ASSERT_TRUE(b && b->isEnabled()) << botao;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The rights tab with a group's rights on one table shown; the table list.
    static QListWidget* mostraDireitos(QWidget& w, const char* grupo, const char* tabela) {
        w.findChild<QTabWidget*>("tabSenhas")->setCurrentIndex(1);
        auto* grupos = w.findChild<QListWidget*>("lstGrupos");
        grupos->setCurrentItem(grupos->findItems(grupo, Qt::MatchExactly).value(0));
        auto* tabelas = w.findChild<QListWidget*>("lstTabelas");
        tabelas->setCurrentItem(tabelas->findItems(tabela, Qt::MatchExactly).value(0));
        return tabelas;
    }
    static QLineEdit* campo(QWidget& w, int i) { return w.findChild<QLineEdit*>(QStringLiteral("txtCampo(%1)").arg(i)); }
    // Types into a box. Letters outside ASCII (QTest's keyClicks takes ASCII only) go as key events
    // carrying their text, as a keyboard sends them.
    static void teclas(QWidget* caixa, const QString& texto) {
        for (const QChar c : texto) {
            if (c.unicode() < 128) {
                QTest::keyClick(caixa, char(c.unicode()));
                continue;
            }
            QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caixa, &aperta);
            QApplication::sendEvent(caixa, &solta);
        }
    }
    // Types into the field that has the focus, then Enter.
    static void digita(QWidget& w, int i, const QString& texto) {
        EXPECT_EQ(QApplication::focusWidget(), campo(w, i)) << i;
        teclas(campo(w, i), texto);
        QTest::keyClick(campo(w, i), Qt::Key_Return);
    }
    // The start-up's login dialog (frmControle, as the start-up shows it, with the program's
    // services): the user's name and each password in turn typed, Enter after each, while the
    // dialog stays open. `aoEntrar` runs where the start-up applies the user's rights. True when
    // the user got in.
    bool entraPeloLogin(const QString& usuario, const QStringList& senhas, const std::function<void()>& aoEntrar = {}) {
        core::FechaBancos();
        entraComo({}, {});
        // The start-up's dialogs read their texts through the reader it installs.
        const core::LeitorTexto anterior = core::DefineLeitorTextos([](int numero) { return core::LeRecurso(numero); });
        teste::Roteiro roteiro;
        roteiro.Passo(QStringLiteral("frmControle"), [&](QWidget* janela) {
            for (const QString& senha : senhas) {
                if (!janela->isVisible()) break;
                for (const auto& [caixa, texto] : {std::pair{"txtCampo(1)", usuario}, std::pair{"txtCampo(2)", senha}}) {
                    QWidget* c = janela->findChild<QLineEdit*>(caixa);
                    ASSERT_TRUE(c);
                    c->setFocus();
                    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier); // what is there gives way to the typing
                    teclas(c, texto);
                }
                QTest::keyClick(janela->findChild<QLineEdit*>("txtCampo(2)"), Qt::Key_Return);
            }
        });
        shell::DialogosInicio().Identifica(shell::ServicosPadrao(), aoEntrar);
        core::DefineLeitorTextos(anterior);
        EXPECT_EQ(roteiro.Feitos(), 1);
        EXPECT_TRUE(roteiro.Inesperadas.isEmpty()) << roteiro.Inesperadas.join(',').toStdString();
        return !core::gUsuario.isEmpty();
    }
    QString log() const { return core::LeLog(core::CaminhoLog(0), core::gChaveLog[0]).join('\n'); }

    decltype(core::costuras::CustoDaSenha)::Troca custo =
        core::costuras::CustoDaSenha.EmTeste([] { return core::CustoSenha::DeTeste(); });
    core::teste::UnidadeDeTeste u;
    QString admin;
    QStringList mensagens;
    std::optional<decltype(shell::costuras::CaixaMensagem)::Troca> m_caixa;
};

} // namespace

TEST_F(SenhasTest, TrocaAPropriaSenhaEEntraComElaSemSenhaNoLog) {
    const QString nova = QStringLiteral("nova'senha é 9");
    auto w = abre();
    digita(*w, 0, core::gSenhaInicial.toLower()); // typed in lower case, kept in upper case
    digita(*w, 1, nova);
    digita(*w, 2, nova);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QPushButton*>("botGrava"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(mensagens.contains(core::LeRecurso(11220))) << mensagens.join('|').toStdString();
    EXPECT_TRUE(core::VerificaLogin("SUPERVISOR", nova.toUpper()));
    EXPECT_FALSE(core::VerificaLogin("SUPERVISOR", core::gSenhaInicial.toUpper()));

    // A wrong old password is refused and changes nothing.
    mensagens.clear();
    digita(*w, 0, "errada");
    digita(*w, 1, "outra");
    digita(*w, 2, "outra");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(mensagens, QStringList{core::LeRecurso(11200)});
    EXPECT_TRUE(core::VerificaLogin("SUPERVISOR", nova.toUpper()));

    const QString linhas = log();
    EXPECT_TRUE(linhas.contains(core::LeRecurso(11281) + " SUPERVISOR")) << linhas.toStdString();
    for (const QString& senha : {nova.toUpper(), core::gSenhaInicial.toUpper(), QStringLiteral("OUTRA")})
        EXPECT_FALSE(linhas.contains(senha)) << senha.toStdString();
    w.reset();

    // The next start: the login refuses the old password and takes the new one.
    mensagens.clear();
    EXPECT_TRUE(entraPeloLogin("SUPERVISOR", {core::gSenhaInicial, nova}));
    EXPECT_EQ(mensagens, QStringList{core::LeRecurso(5080)}) << mensagens.join('|').toStdString();
    EXPECT_EQ(core::gUsuario, "SUPERVISOR");
    EXPECT_EQ(core::gGrupoUsuario, admin);
    mensagens.clear();
    EXPECT_FALSE(entraPeloLogin("SUPERVISOR", {core::gSenhaInicial, core::gSenhaInicial.toLower(), "errada"}));
    EXPECT_EQ(mensagens.count(core::LeRecurso(5080)), 2) << mensagens.join('|').toStdString();
}

TEST_F(SenhasTest, DireitosDoNovoGrupoValemNoProximoLogin) {
    QString menuTirado;
    const QString grupo = QStringLiteral("MOTORISTAS D'ÁGUA");
    const QString usuario = QStringLiteral("JOÃO D'ÁVILA");
    {
        auto w = abre();
        auto* abas = w->findChild<QTabWidget*>("tabSenhas");
        abas->setCurrentIndex(1);
        clica(*w, "botAdiciona");
        digita(*w, 3, grupo.toLower());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // Gravar
        auto* grupos = w->findChild<QListWidget*>("lstGrupos");
        ASSERT_TRUE(grupos->currentItem());
        EXPECT_EQ(grupos->currentItem()->text(), grupo);

        // No more consulting of vehicles for the new group.
        auto* tabelas = w->findChild<QListWidget*>("lstTabelas");
        tabelas->setCurrentItem(tabelas->findItems("VEICULO", Qt::MatchExactly).value(0));
        auto* ver = w->findChild<QCheckBox*>("chkPermis(0)");
        ASSERT_TRUE(ver->isChecked());
        QTest::mouseClick(ver, Qt::LeftButton);
        EXPECT_FALSE(w->findChild<QCheckBox*>("chkPermis(3)")->isChecked()); // no deleting without seeing
        EXPECT_FALSE(grupos->isEnabled()); // until saved or cancelled
        clica(*w, "botGrava");
        EXPECT_TRUE(grupos->isEnabled());
        core::teste::SalvaCaptura(w->grab().toImage(), "frmSenhas.png");

        // Nor the first menu item, unticked by the keyboard on the menus tab.
        w->findChild<QTabWidget*>("tabPermis")->setCurrentIndex(1);
        auto* menus = w->findChild<QListWidget*>("lstMenus");
        menus->setFocus();
        QTest::keyClick(menus, Qt::Key_Home);
        ASSERT_EQ(menus->currentItem()->checkState(), Qt::Checked);
        QTest::keyClick(menus, Qt::Key_Space);
        ASSERT_EQ(menus->currentItem()->checkState(), Qt::Unchecked);
        menuTirado = menus->currentItem()->data(Qt::UserRole).toString();
        clica(*w, "botGrava");

        // Its user.
        abas->setCurrentIndex(2);
        w->findChild<QComboBox*>("cboGrupos")->setCurrentText(grupo);
        clica(*w, "botAdiciona");
        digita(*w, 4, usuario.toLower());
        digita(*w, 5, "abc");
        digita(*w, 6, "abc");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(w->findChild<QListWidget*>("lstUsuarios")->count(), 1);

        // One name once, whatever the password.
        clica(*w, "botAdiciona");
        digita(*w, 4, usuario);
        digita(*w, 5, "xyz");
        digita(*w, 6, "xyz");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(mensagens.contains(core::LeRecurso(11280)));
        clica(*w, "botCancela");

        // A group with users is not removed, and says why.
        abas->setCurrentIndex(1);
        grupos->setCurrentItem(grupos->findItems(grupo, Qt::MatchExactly).value(0));
        mensagens.clear();
        QTest::mouseClick(w->findChild<QPushButton*>("botRemove"), Qt::LeftButton);
        EXPECT_TRUE(mensagens.join('|').contains("ainda tem 1 usuário")) << mensagens.join('|').toStdString();
        EXPECT_EQ(admin::RegrasSenhas::Grupos().count(grupo), 1);
    }

    // The next login of the new user, where the start-up applies the rights to the main window.
    QString tagTirado;
    for (const shell::ItemMenu& item : shell::TabelaMenuPrincipal())
        if (QString::number(item.numero) == menuTirado) tagTirado = shell::TagMenu(item);
    ASSERT_FALSE(tagTirado.isEmpty());
    std::optional<int> veiculo, motorista, menu;
    ASSERT_TRUE(entraPeloLogin(usuario, {"abc"}, [&] {
        veiculo = core::Permissao(0, "Veiculo", 1);
        motorista = core::Permissao(0, "Motorista", 1);
        menu = core::PermissaoMenu(tagTirado);
    }));
    EXPECT_EQ(core::gGrupoUsuario, grupo);
    EXPECT_EQ(veiculo, 0);
    EXPECT_EQ(motorista, -1);
    EXPECT_EQ(menu, 0);
    auto w = abre();
    auto* abas = w->findChild<QTabWidget*>("tabSenhas");
    EXPECT_TRUE(abas->isTabVisible(0));
    EXPECT_FALSE(abas->isTabVisible(1));
    EXPECT_FALSE(abas->isTabVisible(2));
    const QString linhas = log();
    EXPECT_TRUE(linhas.contains(core::LeRecurso(11285) + " " + grupo + "/" + usuario)) << linhas.toStdString();
    EXPECT_FALSE(linhas.contains("ABC\n") || linhas.contains("XYZ"));
}

TEST_F(SenhasTest, OUltimoAdministradorFica) {
    auto w = abre();
    auto* abas = w->findChild<QTabWidget*>("tabSenhas");
    abas->setCurrentIndex(2);
    w->findChild<QComboBox*>("cboGrupos")->setCurrentText(admin);
    EXPECT_EQ(w->findChild<QListWidget*>("lstUsuarios")->count(), 1);
    EXPECT_FALSE(w->findChild<QPushButton*>("botRemove")->isEnabled());
    EXPECT_THROW(admin::RegrasSenhas::RemoveUsuario(admin, "SUPERVISOR"), admin::RecusaSenhas);
    EXPECT_THROW(admin::RegrasSenhas::RemoveGrupo(admin), admin::RecusaSenhas);
    EXPECT_THROW(admin::RegrasSenhas::GravaDireitoTabela(admin, 0, "PW~USUARIOS", "0000"), admin::RecusaSenhas);
    // With the administrator group chosen, its rights cannot be touched.
    abas->setCurrentIndex(1);
    auto* grupos = w->findChild<QListWidget*>("lstGrupos");
    grupos->setCurrentItem(grupos->findItems(admin, Qt::MatchExactly).value(0));
    EXPECT_FALSE(w->findChild<QCheckBox*>("chkPermis(0)")->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton*>("botRemove")->isEnabled());
    EXPECT_TRUE(core::VerificaLogin("SUPERVISOR", core::gSenhaInicial.toUpper()));
}

// A right changed and not yet saved keeps the table it belongs to: no other table, database or the
// menus can be picked until Save or Cancel, so the change is never dropped without a word.
TEST_F(SenhasTest, DireitoAlteradoPrendeATabelaAteGravarOuCancelar) {
    admin::RegrasSenhas::NovoGrupo("MOTORISTAS");
    auto w = abre();
    auto* tabelas = mostraDireitos(*w, "MOTORISTAS", "VEICULO");
    QListWidgetItem* outra = tabelas->findItems("MOTORISTA", Qt::MatchExactly).value(0);
    ASSERT_TRUE(tabelas->currentItem() && outra);
    auto* exclui = w->findChild<QCheckBox*>("chkPermis(3)");
    auto* bancos = w->findChild<QComboBox*>("cboDB");
    auto* permis = w->findChild<QTabWidget*>("tabPermis");
    exclui->setFocus();
    QTest::keyClick(exclui, Qt::Key_Space);
    ASSERT_FALSE(exclui->isChecked());

    // Another table tried by the mouse and by the keys.
    QTest::mouseClick(tabelas->viewport(), Qt::LeftButton, {}, tabelas->visualItemRect(outra).center());
    tabelas->setFocus();
    QTest::keyClick(tabelas, Qt::Key_Down);
    EXPECT_EQ(tabelas->currentItem()->text(), "VEICULO");
    EXPECT_FALSE(exclui->isChecked());
    EXPECT_TRUE(w->findChild<QPushButton*>("botGrava")->isEnabled());
    EXPECT_FALSE(bancos->isEnabled());
    EXPECT_FALSE(permis->isTabEnabled(1));
    clica(*w, "botGrava");
    EXPECT_EQ(admin::RegrasSenhas::DireitoTabela("MOTORISTAS", 0, "VEICULO"), "1110");
    EXPECT_EQ(admin::RegrasSenhas::DireitoTabela("MOTORISTAS", 0, "MOTORISTA"), "1111");
    EXPECT_TRUE(tabelas->isEnabled());
    EXPECT_TRUE(bancos->isEnabled());
    EXPECT_TRUE(permis->isTabEnabled(1));

    // Cancel shows the stored right again and frees the choice.
    exclui->setFocus();
    QTest::keyClick(exclui, Qt::Key_Space);
    ASSERT_TRUE(exclui->isChecked());
    EXPECT_FALSE(tabelas->isEnabled());
    clica(*w, "botCancela");
    EXPECT_FALSE(exclui->isChecked());
    EXPECT_TRUE(tabelas->isEnabled());
    QTest::mouseClick(tabelas->viewport(), Qt::LeftButton, {}, tabelas->visualItemRect(outra).center());
    EXPECT_EQ(tabelas->currentItem(), outra);
    EXPECT_TRUE(exclui->isChecked());
    EXPECT_EQ(admin::RegrasSenhas::DireitoTabela("MOTORISTAS", 0, "VEICULO"), "1110");
}

// Closing the window with a table's rights changed and not saved asks: Cancelar keeps the window
// and the change, Não drops it, Sim saves it; Esc and Fechar alike.
TEST_F(SenhasTest, FecharComDireitoPendentePergunta) {
    admin::RegrasSenhas::NovoGrupo("MOTORISTAS");
    struct Caso {
        QMessageBox::StandardButton resposta;
        Qt::Key tecla; // Esc, or none for the Fechar button
        bool fica;
        const char* gravado;
    };
    const Caso casos[] = {
        {QMessageBox::Cancel, Qt::Key_Escape, true, "1111"},
        {QMessageBox::No, Qt::Key_unknown, false, "1111"},
        {QMessageBox::Yes, Qt::Key_Escape, false, "1110"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.resposta));
        admin::RegrasSenhas::GravaDireitoTabela("MOTORISTAS", 0, "VEICULO", "1111");
        QStringList perguntas;
        auto pergunta = shell::costuras::CaixaMensagem.EmTeste([&](QMessageBox::Icon, const QString&, const QString& texto,
                                                                   QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            perguntas << texto;
            return c.resposta;
        });
        auto w = abre();
        mostraDireitos(*w, "MOTORISTAS", "VEICULO");
        auto* exclui = w->findChild<QCheckBox*>("chkPermis(3)");
        exclui->setFocus();
        QTest::keyClick(exclui, Qt::Key_Space);
        if (c.tecla == Qt::Key_unknown)
            clica(*w, "botRetorna");
        else
            QTest::keyClick(exclui, c.tecla);
        EXPECT_EQ(perguntas.size(), 1);
        EXPECT_EQ(w->isVisible(), c.fica);
        if (c.fica) { EXPECT_FALSE(exclui->isChecked()); }
        EXPECT_EQ(admin::RegrasSenhas::DireitoTabela("MOTORISTAS", 0, "VEICULO"), c.gravado);
    }
}

// A user name already taken: only the name is refused; what was typed stays, the name selected,
// so that typing the other name and saving is enough.
TEST_F(SenhasTest, NomeJaUsadoGuardaOQueFoiDigitado) {
    admin::RegrasSenhas::NovoUsuario(admin, "ANA", "X", "X", "");
    auto w = abre();
    w->findChild<QTabWidget*>("tabSenhas")->setCurrentIndex(2);
    w->findChild<QComboBox*>("cboGrupos")->setCurrentText(admin);
    clica(*w, "botAdiciona");
    digita(*w, 4, "ana");
    digita(*w, 5, "abc");
    digita(*w, 6, "abc"); // Enter there goes to Save: the remarks are reached by the mouse
    QTest::mouseClick(campo(*w, 7), Qt::LeftButton);
    digita(*w, 7, "noite");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // Gravar
    EXPECT_EQ(mensagens, QStringList{core::LeRecurso(11280)});
    EXPECT_EQ(QApplication::focusWidget(), campo(*w, 4));
    EXPECT_EQ(campo(*w, 4)->selectedText(), "ANA");
    EXPECT_EQ(campo(*w, 5)->text(), "ABC");
    EXPECT_EQ(campo(*w, 6)->text(), "ABC");
    EXPECT_EQ(campo(*w, 7)->text(), "NOITE");

    teclas(campo(*w, 4), "bia");
    clica(*w, "botGrava");
    const auto bia = core::VerificaLogin("BIA", "ABC");
    ASSERT_TRUE(bia);
    EXPECT_EQ(bia->grupo, admin);
    EXPECT_EQ(bia->obs, "NOITE");
    EXPECT_EQ(w->findChild<QListWidget*>("lstUsuarios")->currentItem()->text(), "BIA");
}
