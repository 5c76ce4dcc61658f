#include "admin/gestao/RegrasSenhas.h"
#include "admin/gestao/frmSenhas.h"
#include "apoio/Capturas.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/auditoria/Auditoria.h"
#include "core/base/Recursos.h"
#include "core/direitos/Login.h"
#include "core/direitos/Permissoes.h"
#include "core/direitos/SenhaProtegida.h"
#include "core/sessao/Sessao.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/principal/MenuPrincipal.h"

#include <gtest/gtest.h>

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
        core::SenhaProtegida::DefineCusto(core::CustoSenha::DeTeste());
        ASSERT_TRUE(u.abre());
        core::gLogAtivo.fill(true);
        QList<core::MenuDireito> menus;
        for (const shell::ItemMenu& item : shell::TabelaMenuPrincipal())
            menus.append({QString::fromLatin1(item.nome), shell::TagMenu(item)});
        ASSERT_TRUE(core::AtualizaPermissoes(0, -1, menus)); // the bootstrap: administrators and SUPERVISOR
        admin = admin::RegrasSenhas::GrupoAdministrador();
        entraComo("SUPERVISOR", admin);
        shell::DefineCaixaMensagem([this](QMessageBox::Icon, const QString&, const QString& texto,
                                          QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            mensagens << texto;
            return QMessageBox::Yes;
        });
    }
    void TearDown() override { shell::DefineCaixaMensagem({}); }

    void entraComo(const QString& usuario, const QString& grupo) {
        core::gUsuario = usuario;
        core::gGrupoUsuario = grupo;
    }
    std::unique_ptr<admin::frmSenhas> abre() {
        auto w = std::make_unique<admin::frmSenhas>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    static void clica(QWidget& w, const char* botao) {
        auto* b = w.findChild<QPushButton*>(botao);
        ASSERT_TRUE(b && b->isEnabled()) << botao;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QLineEdit* campo(QWidget& w, int i) { return w.findChild<QLineEdit*>(QStringLiteral("txtCampo(%1)").arg(i)); }
    // Types into the field that has the focus, then Enter. Letters outside ASCII (QTest's
    // keyClicks takes ASCII only) go as key events carrying their text, as a keyboard sends them.
    static void digita(QWidget& w, int i, const QString& texto) {
        EXPECT_EQ(QApplication::focusWidget(), campo(w, i)) << i;
        for (const QChar c : texto) {
            if (c.unicode() < 128) {
                QTest::keyClick(campo(w, i), char(c.unicode()));
                continue;
            }
            QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(campo(w, i), &aperta);
            QApplication::sendEvent(campo(w, i), &solta);
        }
        QTest::keyClick(campo(w, i), Qt::Key_Return);
    }
    QString log() const { return core::LeLog(core::CaminhoLog(0), core::gChaveLog[0]).join('\n'); }

    core::teste::UnidadeDeTeste u;
    QString admin;
    QStringList mensagens;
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
}

TEST_F(SenhasTest, DireitosDoNovoGrupoValemNoProximoLogin) {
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

        // A group with users is not removed, and says why.
        abas->setCurrentIndex(1);
        grupos->setCurrentItem(grupos->findItems(grupo, Qt::MatchExactly).value(0));
        mensagens.clear();
        QTest::mouseClick(w->findChild<QPushButton*>("botRemove"), Qt::LeftButton);
        EXPECT_TRUE(mensagens.join('|').contains("ainda tem 1 usuário")) << mensagens.join('|').toStdString();
        EXPECT_EQ(admin::RegrasSenhas::Grupos().count(grupo), 1);
    }

    // The next login of the new user.
    const auto aceito = core::VerificaLogin(usuario, "ABC");
    ASSERT_TRUE(aceito);
    EXPECT_EQ(aceito->grupo, grupo);
    entraComo(usuario, aceito->grupo);
    EXPECT_EQ(core::Permissao(0, "Veiculo", 1), 0);
    EXPECT_EQ(core::Permissao(0, "Motorista", 1), -1);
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
