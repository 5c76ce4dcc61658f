#include "registries/AmbienteJanelas.h"

#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/ferramentas/frmProcura.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zov::teste {
namespace {

QApplication& Aplicacao() {
    static int argc = 1;
    static char nome[] = "test_ferramentas";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    Q_UNUSED(app);
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// Runs passo on the modal dialog of type T once it is shown (the menu item's exec() blocks the
// caller), then triggers the menu item.
template <class T>
void NoDialogo(AmbienteJanelas& a, const QString& menu, std::function<void(T&)> passo) {
    bool feito = false;
    std::function<void()> espera;
    espera = [&] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            passo(*d);
            feito = true;
            if (d->isVisible()) d->reject();
            return;
        }
        QTimer::singleShot(10, espera);
    };
    QTimer::singleShot(0, espera);
    a.Menu(menu);
    EXPECT_TRUE(feito) << menu.toStdString();
}

// Saves a picture of the window when ZOV_CAPTURAS names a folder (to look at under Xvfb).
void Captura(QWidget& janela, const char* nome) {
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
    if (pasta.isEmpty()) return;
    QApplication::processEvents();
    janela.grab().save(QStringLiteral("%1/%2.png").arg(pasta, QString::fromUtf8(nome)));
}

QString Codigo(shell::TelaEntrada& janela) {
    return janela.txtCp(0)->text();
}

class Ferramentas : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* linha : {"'001', 'TRANSPORTE ESCOLAR'", "'004', 'SAUDE'", "'007', 'D''AGUA BRANCA [*]'",
                                  "'010', 'EDUCACAO'"})
            a.Executa(QStringLiteral("INSERT INTO Natureza VALUES (%1)").arg(QString::fromUtf8(linha)));
        janela = a.Abre(QStringLiteral("frmFrm00310"));
        ASSERT_NE(janela, nullptr);
    }
    QApplication& app = Aplicacao(); // before the main window
    AmbienteJanelas a;
    shell::TelaEntrada* janela = nullptr;
};

// The index list, the key rows and a seek with ">=" on a table-type set; a failed search keeps the
// window where it was and says so.
TEST_F(Ferramentas, ProcuraPorIndiceEmTabela) {
    ASSERT_EQ(janela->vgTb->Type(), engine::dbOpenTable);
    const QString antes = Codigo(*janela);
    NoDialogo<shell::frmProcura>(a, QStringLiteral("Menu_Procura"), [&](shell::frmProcura& d) {
        QStringList indices;
        for (int i = 0; i < d.lstIndices()->count(); ++i) indices << d.lstIndices()->item(i)->text();
        EXPECT_EQ(indices.size(), 2) << indices.join(u',').toStdString();
        EXPECT_EQ(d.LinhasChave(), 1);
        EXPECT_FALSE(d.botOk()->isEnabled());
        QTest::keyClick(d.txtCp(0), Qt::Key_Return); // nothing typed: nothing happens
        EXPECT_TRUE(d.isVisible());
        // Nothing at or above 999: the window stays, the warning is given.
        QTest::keyClicks(d.txtCp(0), QStringLiteral("999"));
        EXPECT_TRUE(d.botOk()->isEnabled());
        QTest::mouseClick(d.opcOper(1), Qt::LeftButton);
        QTest::keyClick(d.txtCp(0), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(a.mensagens.isEmpty());
        EXPECT_EQ(Codigo(*janela), antes);
        d.txtCp(0)->clear();
        QTest::keyClicks(d.txtCp(0), QStringLiteral("005"));
        Captura(d, "frmProcura");
        QTest::keyClick(d.txtCp(0), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Codigo(*janela), QStringLiteral("007"));
}

// On a dynaset (a filter is in force) the search is a find with bound values: a name with an
// apostrophe, brackets and an asterisk finds its record and changes nothing of the statement.
TEST_F(Ferramentas, ProcuraComAspasEmDynaset) {
    janela->vgUltimoFiltro = QStringLiteral("Codigo_n > '000'");
    janela->ReabreNaOrdem();
    ASSERT_NE(janela->vgTb->Type(), engine::dbOpenTable);
    NoDialogo<shell::frmProcura>(a, QStringLiteral("Menu_Procura"), [&](shell::frmProcura& d) {
        for (int i = 0; i < d.lstIndices()->count(); ++i) {
            if (d.lstIndices()->item(i)->text().contains(QStringLiteral("Descri"), Qt::CaseInsensitive))
                d.lstIndices()->setCurrentRow(i);
        }
        QTest::keyClicks(d.txtCp(0), QStringLiteral("D'AGUA BRANCA [*]"));
        QTest::mouseClick(d.botOk(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Codigo(*janela), QStringLiteral("007"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Natureza")), QStringList{QStringLiteral("4")});
}

} // namespace
} // namespace zov::teste
