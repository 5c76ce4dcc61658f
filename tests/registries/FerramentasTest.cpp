#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"

#include "apoio/TextoVisivel.h"
#include "registries/DigitacaoJanela.h"
#include "AplicacaoTeste.h"

#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "core/dialogos/LeitorTextos.h"
#include "shell/entrada/Navegacao.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/ferramentas/Costuras.h"
#include "shell/ferramentas/frmFiltra.h"
#include "shell/ferramentas/frmProcura.h"
#include "shell/ferramentas/LigacaoFerramentas.h"
#include "shell/ferramentas/TotalizaTela.h"
#include "shell/ferramentas/frmGauge.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DBEngine.h"
#include "engine/Decimal.h"
#include "engine/UnidadeTrabalho.h"
#include "platform/ui/TarvoGrid.h"
#include <QHeaderView>
#include <QProgressBar>
#include <QTest>
#include <QRandomGenerator>
#include <QProcess>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "shell/ferramentas/ComandosGrade.h"
#include "shell/ferramentas/ReparaBD.h"
#include "shell/ferramentas/ArrumaSequencia.h"
#include "shell/ferramentas/CorrigeOrtografia.h"
#include "shell/ferramentas/frmOrtografia.h"
#include "platform/ortografia/Ortografia.h"
#include "platform/ortografia/PalavrasTexto.h"
#include "shell/campos/FormataCampos.h"
#include "shell/principal/mdiZOV.h"
#include <QPlainTextEdit>
#include "shell/ferramentas/frmSeleQueries.h"
#include "shell/ferramentas/ConsultasSalvas.h"
#include "core/base/Ini.h"
#include <QPointer>
#include "shell/ferramentas/frmBrowse.h"
#include "shell/sessao/PreparaSessao.h"
#include "core/bancos/AbreBancos.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace zov::teste {
namespace {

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
    QApplication& app = AplicacaoDeTeste(); // before the main window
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

// Chooses an entry of a combo box with the arrow keys, as a user does.
void EscolheCombo(QComboBox* combo, const QString& texto) {
    combo->setFocus();
    const int alvo = combo->findText(texto);
    ASSERT_GE(alvo, 0) << texto.toStdString();
    if (combo->currentIndex() < 0) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() < alvo) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > alvo) QTest::keyClick(combo, Qt::Key_Up);
}

// Adds the condition campo operador valor, typed in the dialog.
void Condicao(shell::frmFiltra& d, const QString& campo, const QString& operador, const QString& valor) {
    EscolheCombo(d.cboCampos(), campo);
    EscolheCombo(d.cboOperador(), operador);
    QTest::keyClicks(d.txtCp(), valor);
    QTest::mouseClick(d.botConcatena(), Qt::LeftButton);
}

// The keys of the window's record set, in its order.
QStringList Codigos(shell::TelaEntrada& janela) {
    QStringList codigos;
    auto rs = janela.vgTb;
    if (rs->RecordCount() == 0) return codigos;
    rs->MoveFirst();
    while (!rs->Eof()) {
        codigos << rs->valor(0).toString();
        rs->MoveNext();
    }
    return codigos;
}

// Values with an apostrophe, brackets and an asterisk match themselves with "="; with LIKE the user's
// asterisk is a wildcard. The window reopens on the filter and keeps it.
TEST_F(Ferramentas, FiltroComValoresDigitados) {
    struct Caso {
        const char* operador;
        const char* valor;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"=", "D'AGUA BRANCA [*]", {QStringLiteral("007")}},
        {"=", "D'AGUA*", {}},
        {"LIKE", "D'AGUA*", {QStringLiteral("007")}},
        {"LIKE", "%A%", {QStringLiteral("001"), QStringLiteral("004"), QStringLiteral("007"), QStringLiteral("010")}},
        {"<>", "SAUDE", {QStringLiteral("001"), QStringLiteral("007"), QStringLiteral("010")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        NoDialogo<shell::frmFiltra>(a, QStringLiteral("Menu_Filtra"), [&](shell::frmFiltra& d) {
            QTest::mouseClick(d.botLimpa(), Qt::LeftButton);
            Condicao(d, QStringLiteral("Descricao"), QString::fromUtf8(c.operador), QString::fromUtf8(c.valor));
            if (QString::fromUtf8(c.valor).startsWith(u'D') && QString::fromUtf8(c.operador) == QStringLiteral("="))
                Captura(d, "frmFiltra");
            QTest::mouseClick(d.botOk(), Qt::LeftButton);
        });
        EXPECT_EQ(Codigos(*janela), c.codigos) << janela->vgUltimoFiltro.toStdString();
        EXPECT_TRUE(a.erros.empty());
    }
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Natureza")), QStringList{QStringLiteral("4")});
}

// OU joins the last group, E opens one of its own; Cancelar leaves the window's texts, Esc keeps the
// new ones; the order list adds and removes fields, descending ones too.
TEST_F(Ferramentas, FiltroEOuOrdemECancelar) {
    NoDialogo<shell::frmFiltra>(a, QStringLiteral("Menu_Filtra"), [&](shell::frmFiltra& d) {
        Condicao(d, QStringLiteral("Codigo_n"), QStringLiteral("="), QStringLiteral("001"));
        d.opcAndOr(1)->click();
        Condicao(d, QStringLiteral("Codigo_n"), QStringLiteral("="), QStringLiteral("010"));
        EXPECT_EQ(shell::gUltimoFiltroTransf, QStringLiteral("(Codigo_n = '001' OR Codigo_n = '010')"));
        d.opcAndOr(0)->click();
        Condicao(d, QStringLiteral("Descricao"), QStringLiteral("<>"), QStringLiteral("X"));
        EXPECT_EQ(shell::gUltimoFiltroTransf,
                  QStringLiteral("(Codigo_n = '001' OR Codigo_n = '010') AND (Descricao <> 'X')"));
        // Enter on the focused Cancelar presses it, as a click does.
        d.botCancela()->setFocus();
        QTest::keyClick(d.botCancela(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(janela->vgUltimoFiltro.isEmpty());
    EXPECT_EQ(Codigos(*janela).size(), 4);

    NoDialogo<shell::frmFiltra>(a, QStringLiteral("Menu_Filtra"), [&](shell::frmFiltra& d) {
        d.tabFiltro()->setCurrentIndex(1);
        auto clica = [&](int linha) {
            QListWidgetItem* item = d.lstCampoOrdem()->item(linha);
            QTest::mouseClick(d.lstCampoOrdem()->viewport(), Qt::LeftButton, {},
                              d.lstCampoOrdem()->visualItemRect(item).center());
        };
        QTest::mouseClick(d.opcOrdem(1), Qt::LeftButton);
        clica(1);
        clica(0);
        EXPECT_EQ(shell::gUltimaOrdemTransf, QStringLiteral("Descricao DESC, Codigo_n DESC"));
        clica(1);
        EXPECT_EQ(shell::gUltimaOrdemTransf, QStringLiteral("Codigo_n DESC"));
        clica(1);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(janela->vgUltimaOrdem, QStringLiteral("Codigo_n DESC, Descricao DESC"));
    EXPECT_EQ(janela->vgIndEmUso, 1);
    EXPECT_EQ(Codigos(*janela),
              (QStringList{QStringLiteral("010"), QStringLiteral("007"), QStringLiteral("004"), QStringLiteral("001")}));
    // Opened again, both order entries are chosen already.
    NoDialogo<shell::frmFiltra>(a, QStringLiteral("Menu_Filtra"), [&](shell::frmFiltra& d) {
        EXPECT_EQ(d.lstCampoOrdem()->selectedItems().size(), 2);
    });
}

int ColunaDoCampo(platform::TarvoGrid& grade, const QString& campo) {
    for (int i = 0; i < grade.Cols(); ++i) {
        if (grade.Colunas()[i].DataField == campo) return i;
    }
    return -1;
}

// Stands the grid's current cell on the column of that field, without selecting the column.
void PoeCursorNaColuna(shell::TelaEntrada& janela, const QString& campo) {
    platform::TarvoGrid* grade = janela.dbgBrowse();
    ASSERT_NE(grade, nullptr);
    const int coluna = ColunaDoCampo(*grade, campo);
    ASSERT_GE(coluna, 0) << campo.toStdString();
    grade->setCurrentIndex(grade->model()->index(std::max(0, grade->currentIndex().row()), coluna));
}

// Selects the column of that field as the user does: a click on its title.
void EscolheColuna(shell::TelaEntrada& janela, const QString& campo) {
    platform::TarvoGrid* grade = janela.dbgBrowse();
    ASSERT_NE(grade, nullptr);
    const int coluna = ColunaDoCampo(*grade, campo);
    ASSERT_GE(coluna, 0) << campo.toStdString();
    QHeaderView* titulos = grade->horizontalHeader();
    const QPoint ponto(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2, titulos->height() / 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, ponto);
}

// Ten thousand currency values add exactly (against a sum made here from their texts); the window
// is busy while the progress window shows and browses again after it, on the record it showed.
TEST(Totais, SomaExataDeDezMilValores) {
    QApplication& app = AplicacaoDeTeste();
    Q_UNUSED(app);
    AmbienteJanelas a;
    QStringList mostradas;
    auto informa = shell::costuras::InformaDasFerramentas.EmTeste([&](const QString& t) {
        mostradas << t;
        QMessageBox caixa(QMessageBox::Information, QStringLiteral("ZOV"), t);
        caixa.show();
        Captura(caixa, "TotalizaTela");
    });
    zov::Decimal esperado;
    {
        engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
        QRandomGenerator gerador(14);
        for (int i = 0; i < 10000; ++i) {
            const QString valor = QStringLiteral("%1.%2").arg(gerador.bounded(100000)).arg(gerador.bounded(100), 2, 10, QChar(u'0'));
            esperado += *zov::Decimal::parse(valor, u'.');
            core::gBD[0]->Execute(QStringLiteral("INSERT INTO Tipo_servico VALUES (?, '3 - SERVIÇOS MECÂNICOS', ?, ?)"),
                                  {QStringLiteral("%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("S%1").arg(i),
                                   QVariant::fromValue(*zov::Decimal::parse(valor, u'.'))});
        }
        unidade.commit();
    }
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00312"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Browse"));
    shell::Navega(*janela, 2);
    const QString mostrado = janela->txtCp(0)->text();
    EscolheColuna(*janela, QStringLiteral("Valor_hora"));
    const bool incluiAntes = a.principal->Item(QStringLiteral("Menu_Inclui"))->isEnabled();
    ASSERT_TRUE(a.principal->Item(QStringLiteral("Menu_Exclui"))->isEnabled());
    // The tool bar as the progress window shows: caught by its Show event, not by sampling.
    struct Vigia : QObject {
        std::function<void()> aoMostrar;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && qobject_cast<shell::frmGauge*>(o)) aoMostrar();
            return false;
        }
    } vigia;
    int progressos = 0;
    bool viuOcupada = false;
    vigia.aoMostrar = [&] {
        ++progressos;
        viuOcupada = !a.principal->Item(QStringLiteral("Menu_Exclui"))->isEnabled();
    };
    qApp->installEventFilter(&vigia);
    a.Menu(QStringLiteral("Menu_Total"));
    qApp->removeEventFilter(&vigia);
    EXPECT_EQ(progressos, 1);
    EXPECT_TRUE(viuOcupada);
    ASSERT_EQ(mostradas.size(), 1);
    const QString total = QStringLiteral("Total: ") + esperado.format(2, u',', u'.');
    EXPECT_TRUE(mostradas[0].contains(total)) << mostradas[0].toStdString() << " / " << total.toStdString();
    EXPECT_TRUE(mostradas[0].contains(QStringLiteral("10.000"))) << mostradas[0].toStdString();
    EXPECT_EQ(janela->txtCp(0)->text(), mostrado);
    EXPECT_EQ(a.principal->Item(QStringLiteral("Menu_Inclui"))->isEnabled(), incluiAntes);
}

// Totals and column delete act on a selected column only: with the cursor merely standing in a
// column they warn (1530, 1535) and change nothing; a click on a column's title selects it.
TEST(Totais, SemColunaSelecionadaAvisa) {
    QApplication& app = AplicacaoDeTeste();
    Q_UNUSED(app);
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Tipo_servico VALUES ('0001', '3 - SERVIÇOS MECÂNICOS', 'S1', 12.5)"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00312"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Browse"));
    platform::TarvoGrid* grade = janela->dbgBrowse();
    PoeCursorNaColuna(*janela, QStringLiteral("Valor_hora"));
    QStringList avisos, informados;
    const auto aviso = [&](const QString& t) { avisos << t; };
    shell::TotalizaTela(*janela, grade, aviso, [&](const QString& t) { informados << t; });
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_TRUE(informados.isEmpty());
    const int coluna = ColunaDoCampo(*grade, QStringLiteral("Valor_hora"));
    shell::ApagaColunas(*janela, *grade, aviso);
    EXPECT_EQ(avisos.size(), 2);
    EXPECT_FALSE(grade->isColumnHidden(coluna));

    EscolheColuna(*janela, QStringLiteral("Valor_hora"));
    shell::TotalizaTela(*janela, grade, aviso, [&](const QString& t) { informados << t; });
    ASSERT_EQ(informados.size(), 1);
    EXPECT_TRUE(informados[0].contains(QStringLiteral("12,50"))) << informados[0].toStdString();
    shell::ApagaColunas(*janela, *grade, aviso);
    EXPECT_EQ(avisos.size(), 2);
    EXPECT_TRUE(grade->isColumnHidden(coluna));
}

// Counts, totals and averages as the message gives them.
TEST(Totais, Mensagem) {
    shell::TotaisColuna t;
    t.campo = QStringLiteral("Valor");
    t.linhas = 3;
    t.comValor = 1;
    t.total = zov::Decimal::fromInteger(10);
    const QString m = shell::TextoTotais(t);
    EXPECT_TRUE(m.contains(QStringLiteral("Total: 10,00"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Registros com valor: 1"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("3,3333"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("10,0000"))) << m.toStdString();
    t.total = {};
    EXPECT_FALSE(shell::TextoTotais(t).contains(QStringLiteral("Total:")));
    t.data = true;
    t.linhas = t.comValor = 1;
    t.total = zov::Decimal::fromInteger(45658); // 01/01/2025
    EXPECT_TRUE(shell::TextoTotais(t).contains(QStringLiteral("01/01/2025"))) << shell::TextoTotais(t).toStdString();
}

// The progress window: the cancel button and Esc ask the run to stop.
TEST(Totais, GaugeCancela) {
    QApplication& app = AplicacaoDeTeste();
    Q_UNUSED(app);
    shell::frmGauge g;
    g.MostraGauge(QStringLiteral("Teste"));
    EXPECT_TRUE(g.Passo(40));
    EXPECT_EQ(g.pgb1()->value(), 40);
    Captura(g, "frmGauge");
    QTest::mouseClick(g.BotCancela(), Qt::LeftButton);
    EXPECT_FALSE(g.Passo(50));
    shell::frmGauge h;
    h.MostraGauge();
    QTest::keyClick(&h, Qt::Key_Escape);
    EXPECT_TRUE(h.vgQuerCancelar);
    EXPECT_FALSE(h.isVisible());
}

// Another process deletes the record a background window shows: the next tick of the refresh timer
// moves that window off it; the active window is not re-read.
TEST_F(Ferramentas, RefrescoAposExclusaoDeOutroProcesso) {
    shell::Navega(*janela, shell::CodigoNavega::Ultimo);
    shell::Navega(*janela, shell::CodigoNavega::Anterior);
    ASSERT_EQ(Codigo(*janela), QStringLiteral("007"));
    shell::TelaEntrada* outra = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(outra, nullptr);
    ASSERT_NE(a.principal->TelaAtiva(), janela);
    QProcess estacao;
    estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_comando"),
                 {a.unidade.pasta(), QStringLiteral("DELETE FROM Natureza WHERE Codigo_n = '007'")});
    ASSERT_TRUE(estacao.waitForFinished(zov::teste::kGuardaMs));
    ASSERT_EQ(estacao.exitCode(), 0) << estacao.readAllStandardError().toStdString();
    EXPECT_EQ(Codigo(*janela), QStringLiteral("007"));
    QSignalSpy tique(a.principal->timRefresh(), &QTimer::timeout);
    a.principal->timRefresh()->setInterval(20);
    a.principal->timRefresh()->start();
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return Codigo(*janela) != QStringLiteral("007"); }));
    EXPECT_EQ(Codigo(*janela), QStringLiteral("004"));
    EXPECT_TRUE(a.erros.empty());
}

// Apagar colunas hides the column the user chose by its title (a warning with none); Remontar shows
// it again.
TEST_F(Ferramentas, ApagaERemontaColunas) {
    a.Menu(QStringLiteral("Menu_Browse"));
    platform::TarvoGrid* grade = janela->dbgBrowse();
    ASSERT_NE(grade, nullptr);
    grade->setCurrentIndex({});
    grade->clearSelection();
    a.Menu(QStringLiteral("Menu_Grd_ApgCol"));
    EXPECT_EQ(a.mensagens.size(), 1);
    EscolheColuna(*janela, QStringLiteral("Descricao"));
    const int coluna = ColunaDoCampo(*grade, QStringLiteral("Descricao"));
    a.Menu(QStringLiteral("Menu_Grd_ApgCol"));
    EXPECT_TRUE(grade->isColumnHidden(coluna));
    a.Menu(QStringLiteral("Menu_Grd_Constroi"));
    EXPECT_FALSE(grade->isColumnHidden(coluna));
}

// The first activation: empty and Null Ativo become "SIM", the working year's contracts ending within
// 30 days are told, and the day's marker is written only after the maintenance succeeded.
// The caption names the unit and its working year: a unit of 2026 and one of 2027 of the same
// entity are never taken for each other, and a new working year shows at once.
TEST_F(Ferramentas, TituloMostraAUnidadeEOExercicio) {
    const QString unidadeAntes = core::gFirmaNome;
    core::gFirmaNome = QStringLiteral("FROTA CENTRAL");
    a.Executa(QStringLiteral("UPDATE Usuario SET Exercicio = '2026', Codigo_municipio = Null"));
    core::gTbUsuario->Requery();
    shell::PreparaSessao prepara;
    prepara.AtualizaTitulo(a.principal.get());
    EXPECT_TRUE(a.principal->windowTitle().endsWith(QStringLiteral(" | FROTA CENTRAL - Exercício 2026")))
        << a.principal->windowTitle().toStdString();
    a.Executa(QStringLiteral("UPDATE Usuario SET Exercicio = '2027'"));
    core::gTbUsuario->Requery();
    prepara.AtualizaTitulo(a.principal.get());
    EXPECT_TRUE(a.principal->windowTitle().endsWith(QStringLiteral(" | FROTA CENTRAL - Exercício 2027")))
        << a.principal->windowTitle().toStdString();
    EXPECT_EQ(a.principal->windowTitle().count(QStringLiteral("FROTA CENTRAL")), 1);
    core::gFirmaNome = unidadeAntes;
}

TEST_F(Ferramentas, PreparacaoDaSessao) {
    const QDate hoje(2026, 6, 10);
    a.Executa(QStringLiteral("UPDATE Usuario SET Exercicio = '2026', Nome = 'PREFEITURA DE TESTE', Cgc = '12.345.678/0001-90'"));
    core::gTbUsuario->Requery();
    for (const char* linha : {"'C1', #06/11/2026#", "'C2', #06/10/2026#", "'C3', #07/11/2026#", "'C4', #07/10/2026#"})
        a.Executa(QStringLiteral("INSERT INTO Contrato (Numero_contrato, Data_final) VALUES (%1)").arg(QString::fromUtf8(linha)));
    for (const char* linha : {"'001', ''", "'002', Null", "'003', 'NAO'"})
        a.Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Ativo) VALUES (%1)").arg(QString::fromUtf8(linha)));
    QTemporaryDir programa;
    QFile velha(programa.filePath(QStringLiteral("09_06_2026.DTS")));
    ASSERT_TRUE(velha.open(QIODevice::WriteOnly));
    velha.close();
    QStringList ditos;
    int manutencoes = 0;
    bool resultado = false;
    shell::PreparaSessao prepara;
    prepara.hoje = hoje;
    prepara.pastaMarca = programa.path();
    auto contratos = prepara.informa.EmTeste([&](const QString& t) { ditos << t; });
    prepara.manutencao = [&] {
        ++manutencoes;
        return resultado;
    };
    core::gPrimeiraVez = true;
    prepara(a.principal.get());
    EXPECT_EQ(ditos, (QStringList{QStringLiteral("O Contrato C1 irá vencer em 1 dia"), QStringLiteral("O Contrato C4 irá vencer em 30 dias")}));
    EXPECT_TRUE(a.principal->windowTitle().endsWith(QStringLiteral(" | PREFEITURA DE TESTE - 12.345.678/0001-90")))
        << a.principal->windowTitle().toStdString();
    EXPECT_EQ(manutencoes, 1);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_v & Ativo FROM Veiculo ORDER BY Codigo_v")),
              (QStringList{QStringLiteral("001SIM"), QStringLiteral("002SIM"), QStringLiteral("003NAO")}));
    EXPECT_FALSE(QFile::exists(programa.filePath(QStringLiteral("10_06_2026.DTS"))));
    // A later activation repeats only the status line and caption.
    prepara(a.principal.get());
    EXPECT_EQ(ditos.size(), 2);
    EXPECT_EQ(manutencoes, 1);
    // Nor does a first activation again in this run: the refusal was told once.
    core::gPrimeiraVez = true;
    prepara(a.principal.get());
    EXPECT_EQ(manutencoes, 1);
    // The next session's start-up runs it again and it succeeds: the marker is written and the old
    // one removed.
    resultado = true;
    prepara.ManutencaoDoDia();
    EXPECT_EQ(manutencoes, 2);
    EXPECT_TRUE(QFile::exists(programa.filePath(QStringLiteral("10_06_2026.DTS"))));
    EXPECT_FALSE(QFile::exists(programa.filePath(QStringLiteral("09_06_2026.DTS"))));
    core::gPrimeiraVez = true;
    prepara(a.principal.get());
    EXPECT_EQ(manutencoes, 2);
}

TEST(LinhaStatus, PastaEVersao) {
    EXPECT_EQ(shell::TextoLinhaStatus(QStringLiteral("SEDE"), QStringLiteral("/dados//"), QStringLiteral("ANA"), QStringLiteral("1.0.25")),
              QStringLiteral("SEDE | /dados/ | Usuário: ANA | Versão: 10.25"));
    EXPECT_EQ(shell::TextoLinhaStatus(QStringLiteral("SEDE"), QStringLiteral("/dados/"), QStringLiteral("ANA"), QStringLiteral("1.0.25")),
              QStringLiteral("SEDE | /dados/ | Usuário: ANA | Versão: 10.25"));
}

// Two query grids at once; typing in a column's box narrows the rows half a second later, the
// typed apostrophe and asterisk matching themselves; the filter dialog works on the grid too.
TEST_F(Ferramentas, ConsultaEmGradeComLinhaDeFiltro) {
    const QString sql = QStringLiteral("SELECT Codigo_n, Descricao FROM Natureza ORDER BY Codigo_n");
    shell::frmBrowse* primeira = shell::AbreConsulta(*a.principal, 0, sql, QStringLiteral("Naturezas"));
    shell::frmBrowse* segunda = shell::AbreConsulta(*a.principal, 0, sql, QStringLiteral("Naturezas 2"));
    ASSERT_NE(primeira, segunda);
    auto linhas = [](shell::frmBrowse* b) { return b->dbgBrowse()->Fonte()->Linhas(); };
    EXPECT_EQ(linhas(primeira), 4);
    EXPECT_EQ(linhas(segunda), 4);
    segunda->txtCp(1)->setFocus();
    QTest::keyClicks(segunda->txtCp(1), QStringLiteral("D'AGUA BRANCA [*"));
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return linhas(segunda) == 1; }));
    EXPECT_EQ(linhas(primeira), 4);
    EXPECT_EQ(segunda->dbgBrowse()->Fonte()->Valor(0, 0).toString(), QStringLiteral("007"));
    Captura(*a.principal, "frmBrowse");
    NoDialogo<shell::frmFiltra>(a, QStringLiteral("Menu_Filtra"), [&](shell::frmFiltra& d) {
        QTest::mouseClick(d.botLimpa(), Qt::LeftButton);
        Condicao(d, QStringLiteral("Codigo_n"), QStringLiteral(">"), QStringLiteral("004"));
        QTest::mouseClick(d.botOk(), Qt::LeftButton);
    });
    segunda->txtCp(1)->clear();
    EXPECT_EQ(segunda->vgUltimoFiltro, QStringLiteral("(Codigo_n > '004')"));
    EXPECT_EQ(linhas(segunda), 2);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Natureza")), QStringList{QStringLiteral("4")});
}

// A number typed in a query grid's box finds the numbers that begin with it.
TEST_F(Ferramentas, ConsultaEmGradeFiltraNumeroPeloInicio) {
    for (const char* linha : {"'001', '1 - COMBUSTÍVEL', 'GASOLINA', 12.5", "'002', '1 - COMBUSTÍVEL', 'DIESEL', 120",
                              "'003', '1 - COMBUSTÍVEL', 'ETANOL', 5.9"}) {
        a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) VALUES (%1)")
                      .arg(QString::fromUtf8(linha)));
    }
    shell::gUltimoFiltroTransf.clear(); // no filter handed over by an earlier filter dialog
    const QString sql = QStringLiteral("SELECT Codigo_c, Descricao, Valor FROM Combustivel ORDER BY Codigo_c");
    shell::frmBrowse* grade = shell::AbreConsulta(*a.principal, 0, sql, QStringLiteral("Combustíveis"));
    auto linhas = [&] { return grade->dbgBrowse()->Fonte()->Linhas(); };
    ASSERT_EQ(linhas(), 3);
    grade->txtCp(2)->setFocus();
    QTest::keyClicks(grade->txtCp(2), QStringLiteral("12"));
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return linhas() == 2; })) << grade->vgUltimoFiltro.toStdString();
    EXPECT_EQ(grade->dbgBrowse()->Fonte()->Valor(0, 0).toString(), QStringLiteral("001"));
    EXPECT_EQ(grade->dbgBrowse()->Fonte()->Valor(1, 0).toString(), QStringLiteral("002"));
}

// Repair on the real files: refused without the user's yes; with it every database is compacted
// (the previous file kept as BAK), reopened with its rows, and the end is told.
TEST_F(Ferramentas, ReparacaoDosBancos) {
    AmbienteJanelas::Fecha(janela);
    QStringList ditos;
    auto informa = [&](const QString& t) { ditos << t; };
    EXPECT_FALSE(shell::ReparaBD([](const QString&) { return false; }, informa));
    EXPECT_FALSE(QFile::exists(a.unidade.arquivo(0, QStringLiteral("BAK"))));
    EXPECT_TRUE(shell::ReparaBD([](const QString&) { return true; }, informa));
    EXPECT_EQ(ditos.size(), 1);
    EXPECT_TRUE(QFile::exists(a.unidade.arquivo(0, QStringLiteral("BAK"))));
    ASSERT_TRUE(core::gBD[0]);
    auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Natureza"), engine::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 4);
}

TEST(RetiraCampoOrdem, TiraOItemEAsVirgulas) {
    const struct {
        const char* ordem;
        const char* item;
        const char* resto;
    } casos[] = {
        {"A, B DESC, C", "A", "B DESC, C"},
        {"A, B DESC, C", "B", "A, C"},
        {"A, B DESC, C", "C", "A, B DESC"},
        {"Format(A, 'x'), B", "B", "Format(A, 'x')"},
        {"A", "A", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(shell::frmFiltra::RetiraCampoOrdem(QString::fromUtf8(c.ordem), QString::fromUtf8(c.item)),
                  QString::fromUtf8(c.resto));
    }
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

TEST(PalavrasTexto, LetrasJuntasPorApostrofoOuHifen) {
    const struct {
        const char* texto;
        QStringList palavras;
    } casos[] = {
        {"Revisão do veículo", {QStringLiteral("Revisão"), QStringLiteral("do"), QStringLiteral("veículo")}},
        {"d'água, guarda-chuva.", {QStringLiteral("d'água"), QStringLiteral("guarda-chuva")}},
        {"KM10 e 3a placa ABC-1234", {QStringLiteral("e"), QStringLiteral("placa"), QStringLiteral("ABC")}},
        {"- 'fim' -", {QStringLiteral("fim")}},
        {"linha um\r\nlinha\tdois", {QStringLiteral("linha"), QStringLiteral("um"), QStringLiteral("linha"),
                                     QStringLiteral("dois")}},
        {"", {}},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        QStringList achadas;
        for (const platform::PalavraTexto& p : platform::PalavrasTexto(texto)) achadas << texto.mid(p.inicio, p.tamanho);
        EXPECT_EQ(achadas, c.palavras) << c.texto;
    }
}

// The Brazilian Portuguese dictionary of the system: accented words (also in capitals, as the
// upper-case fields hold them) are right; misspelt ones are caught and the right word is offered.
TEST(Ortografia, DicionarioDoPortugues) {
    platform::Ortografia ortografia;
    ASSERT_TRUE(ortografia.Valida());
    const struct {
        const char* palavra;
        bool correta;
    } casos[] = {
        {"manutenção", true}, {"veículo", true}, {"ônibus", true}, {"MANUTENÇÃO", true}, {"Combustível", true},
        {"d'água", true},     {"manutensão", false}, {"vejculo", false}, {"COMBUSTIVEL", false},
    };
    for (const auto& c : casos) EXPECT_EQ(ortografia.Correta(QString::fromUtf8(c.palavra)), c.correta) << c.palavra;
    EXPECT_TRUE(ortografia.Sugestoes(QStringLiteral("manutensão")).contains(QStringLiteral("manutenção")));
    ortografia.Ignora(QStringLiteral("vejculo"));
    EXPECT_TRUE(ortografia.Correta(QStringLiteral("vejculo")));
    EXPECT_FALSE(platform::Ortografia(QStringLiteral("pt_BR"), {}).Valida());
}

// Runs passo on the spelling dialog once it shows, while faz opens it.
void NoDialogoOrtografia(const std::function<void()>& faz, const std::function<void(shell::frmOrtografia&)>& passo) {
    bool visto = false;
    std::function<void()> espera = [&] {
        if (auto* d = qobject_cast<shell::frmOrtografia*>(QApplication::activeModalWidget())) {
            visto = true;
            passo(*d);
            if (d->isVisible()) d->reject();
            return;
        }
        QTimer::singleShot(10, espera);
    };
    QTimer::singleShot(0, espera);
    faz();
    EXPECT_TRUE(visto);
}

void EscolheSugestao(shell::frmOrtografia& d, const QString& palavra) {
    const auto achadas = d.lstSugestoes()->findItems(palavra, Qt::MatchExactly);
    QStringList todas;
    for (int i = 0; i < d.lstSugestoes()->count(); ++i) todas << d.lstSugestoes()->item(i)->text();
    ASSERT_FALSE(achadas.isEmpty()) << palavra.toStdString() << " not in " << todas.join(u',').toStdString();
    d.lstSugestoes()->setCurrentItem(achadas.first());
}

// A memo of several lines: the unknown words are shown one by one in their line; a change made
// for all reaches the later copies unasked, an ignored word stays; the line ends stay as typed.
TEST(Ortografia, MemoDeVariasLinhas) {
    QApplication& app = AplicacaoDeTeste();
    (void)app;
    platform::Ortografia ortografia;
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("Revisão do vejculo\nmanutensão feita; XPTO conferido\nnova manutensão\n"));
    QStringList avisos;
    QStringList informados;
    NoDialogoOrtografia(
        [&] {
            shell::CorrigeOrtografia(&memo, ortografia, [&](const QString& t) { avisos << t; },
                                     [&](const QString& t) { informados << t; });
        },
        [&](shell::frmOrtografia& d) {
            Captura(d, "frmOrtografia");
            EXPECT_EQ(d.txtPalavra()->text(), QStringLiteral("vejculo"));
            EXPECT_TRUE(d.labContexto()->text().contains(QStringLiteral("Revisão do")));
            EscolheSugestao(d, QStringLiteral("veículo"));
            QTest::mouseClick(d.botAlterar(), Qt::LeftButton);
            EXPECT_EQ(d.txtPalavra()->text(), QStringLiteral("manutensão"));
            EscolheSugestao(d, QStringLiteral("manutenção"));
            QTest::mouseClick(d.botAlterarTodas(), Qt::LeftButton);
            EXPECT_EQ(d.txtPalavra()->text(), QStringLiteral("XPTO"));
            QTest::mouseClick(d.botIgnorar(), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Revisão do veículo\nmanutenção feita; XPTO conferido\nnova manutenção\n"));
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(informados.size(), 1);
    memo.document()->undo(); // one edit, as if typed at once
    EXPECT_TRUE(memo.toPlainText().contains(QStringLiteral("vejculo")));
}

// Cancelar keeps the changes made before it; no dictionary or a read-only box leaves the text as it
// was, and each is reported: the command never ends in silence.
TEST(Ortografia, CancelarSemDicionarioESoLeitura) {
    QApplication& app = AplicacaoDeTeste();
    (void)app;
    platform::Ortografia ortografia;
    QLineEdit caixa(QStringLiteral("vejculo e manutensão"));
    NoDialogoOrtografia([&] { shell::CorrigeOrtografia(&caixa, ortografia, {}, {}); },
                        [&](shell::frmOrtografia& d) {
                            d.txtAlterarPara()->setText(QStringLiteral("carro"));
                            QTest::mouseClick(d.botAlterar(), Qt::LeftButton);
                            QTest::mouseClick(d.botCancelar(), Qt::LeftButton);
                        });
    EXPECT_EQ(caixa.text(), QStringLiteral("carro e manutensão"));

    QStringList avisos;
    platform::Ortografia semDicionario(QStringLiteral("pt_BR"), {});
    shell::CorrigeOrtografia(&caixa, semDicionario, [&](const QString& t) { avisos << t; }, {});
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_EQ(caixa.text(), QStringLiteral("carro e manutensão"));

    caixa.setReadOnly(true);
    shell::CorrigeOrtografia(&caixa, ortografia, [&](const QString& t) { avisos << t; }, {});
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos[1], shell::TextoSemCampoEmEdicao());
    EXPECT_EQ(caixa.text(), QStringLiteral("carro e manutensão"));
    shell::CorrigeOrtografia(nullptr, ortografia, [&](const QString& t) { avisos << t; }, {});
    EXPECT_EQ(avisos.size(), 3);
}

// "&Ortografia" on the field the user stands in: the word typed wrong is caught, the change goes
// into the field as typed (the window starts editing), and saving stores it.
TEST_F(Ferramentas, OrtografiaDoCampoAtivo) {
    ASSERT_TRUE(a.principal->Item(QStringLiteral("Menu_Ortog"))->isEnabled());
    QLineEdit* descricao = janela->txtCp(1);
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_F2);
    DigitaCampo(*janela, 1, QStringLiteral("manutencao de onibus"), false);
    QStringList informados;
    {
        auto informa = shell::costuras::InformaDasFerramentas.EmTeste([&](const QString& t) { informados << t; });
        NoDialogo<shell::frmOrtografia>(a, QStringLiteral("Menu_Ortog"), [&](shell::frmOrtografia& d) {
            EXPECT_EQ(d.txtPalavra()->text(), QStringLiteral("MANUTENCAO"));
            EscolheSugestao(d, QStringLiteral("MANUTENÇÃO"));
            QTest::mouseClick(d.botAlterar(), Qt::LeftButton);
            EXPECT_EQ(d.txtPalavra()->text(), QStringLiteral("ONIBUS"));
            EscolheSugestao(d, QStringLiteral("ÔNIBUS"));
            QTest::keyClick(d.txtAlterarPara(), Qt::Key_Return);
            EXPECT_FALSE(d.isVisible());
        });
    }
    EXPECT_EQ(informados.size(), 1);
    EXPECT_EQ(descricao->text(), QStringLiteral("MANUTENÇÃO DE ÔNIBUS"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Descricao FROM Natureza WHERE Codigo_n = '%1'").arg(Codigo(*janela))),
              QStringList{QStringLiteral("MANUTENÇÃO DE ÔNIBUS")});
}

// "&Ortografia" on a field the window shows but is not editing says how to use it, and changes
// nothing; the dialog does not open.
TEST_F(Ferramentas, OrtografiaForaDeEdicaoAvisa) {
    QLineEdit* descricao = janela->txtCp(1);
    descricao->setFocus();
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return descricao->hasFocus(); }));
    ASSERT_TRUE(descricao->isReadOnly()); // browsing: F2 or typing starts the edit
    const QString antes = descricao->text();
    int dialogos = 0;
    QMetaObject::Connection c = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* agora) {
        if (agora && qobject_cast<shell::frmOrtografia*>(agora->window())) ++dialogos;
    });
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Ortog"));
    QObject::disconnect(c);
    EXPECT_EQ(a.mensagens, QStringList{shell::TextoSemCampoEmEdicao()});
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(descricao->text(), antes);
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
}

// The custom-order entry of the order selector without a custom order opens the filter dialog on
// its order tab; the order built there is the window's and the selector shows it. Cancelled, the
// window keeps its order and the selector goes back to it.
TEST_F(Ferramentas, SeletorEntradaUmAbreAOrdem) {
    shell::FormataCampos* seletor = shell::gComboIndices;
    ASSERT_NE(seletor, nullptr);
    ASSERT_TRUE(janela->vgUltimaOrdem.isEmpty());
    // The two first entries by the program's texts.
    const core::LeitorTexto leitorAntes = core::DefineLeitorTextos([](int numero) {
        return numero == 140 ? QStringLiteral("(Sem ordem)")
                             : numero == 143 ? QStringLiteral("(Ordem personalizada...)") : QString();
    });
    const struct {
        bool confirma;
        const char* ordem;
        int indice;
        const char* primeiro;
    } casos[] = {{false, "", 0, "001"}, {true, "Codigo_n DESC", 1, "010"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.confirma);
        shell::PreencheIndices(*janela);
        seletor->CtPri()->setFocus();
        // From entry 0 (the table as it lies) one step down is the custom order.
        a.principal->vgPriVez = true;
        seletor->ListIndex(0);
        a.principal->vgPriVez = false;
        janela->vgIndEmUso = 0;
        bool naOrdem = false;
        std::function<void()> espera = [&] {
            if (auto* d = qobject_cast<shell::frmFiltra*>(QApplication::activeModalWidget())) {
                naOrdem = d->tabFiltro()->currentIndex() == 1;
                QTest::mouseClick(d->opcOrdem(1), Qt::LeftButton);
                QListWidgetItem* item = d->lstCampoOrdem()->item(0);
                QTest::mouseClick(d->lstCampoOrdem()->viewport(), Qt::LeftButton, {},
                                  d->lstCampoOrdem()->visualItemRect(item).center());
                QTest::mouseClick(c.confirma ? d->botOk() : d->botCancela(), Qt::LeftButton);
                return;
            }
            QTimer::singleShot(10, espera);
        };
        QTimer::singleShot(0, espera);
        QTest::keyClick(seletor->CtPri(), Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_TRUE(naOrdem);
        EXPECT_EQ(janela->vgUltimaOrdem, QString::fromUtf8(c.ordem));
        EXPECT_EQ(janela->vgIndEmUso, c.indice);
        EXPECT_EQ(seletor->ListIndex(), c.indice);
        EXPECT_EQ(Codigos(*janela).first(), QString::fromUtf8(c.primeiro));
    }
    core::DefineLeitorTextos(leitorAntes);
}

// The order selector shows its fixed entries whole; once the window it spoke for has closed, it
// names no order of that window any more.
TEST_F(Ferramentas, SeletorMostraSeusTextosESeLimpaAoFecharAJanela) {
    shell::FormataCampos* seletor = shell::gComboIndices;
    ASSERT_NE(seletor, nullptr);
    auto* caixa = qobject_cast<QLineEdit*>(seletor->CtPri());
    ASSERT_NE(caixa, nullptr);
    const core::LeitorTexto leitorAntes = core::DefineLeitorTextos([](int numero) {
        return numero == 140 ? QStringLiteral("(Sem ordem)")
                             : numero == 143 ? QStringLiteral("(Ordem personalizada...)") : QString();
    });
    shell::PreencheIndices(*janela);
    a.principal->vgPriVez = true;
    for (int item : {0, 1}) {
        seletor->ListIndex(item);
        EXPECT_TRUE(teste::MostraTextoInteiro(*caixa)) << caixa->text().toStdString() << " " << caixa->width();
    }
    a.principal->vgPriVez = false;
    EXPECT_EQ(caixa->text(), QStringLiteral("(Ordem personalizada...)"));
    QPointer<QMdiSubWindow> moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    ASSERT_FALSE(moldura.isNull());
    moldura->close();
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return moldura.isNull(); }));
    janela = nullptr;
    QApplication::processEvents();
    EXPECT_EQ(caixa->text(), QString());
    EXPECT_FALSE(caixa->isEnabled());
    core::DefineLeitorTextos(leitorAntes);
}

// The query grid keeps this station's settings per query: the user's filter only when vgGrvFiltro,
// the column widths (in twips) only when vgGrvCol is "1"; its frame is never smaller than
// 4215 by 3000 twips; Esc closes it with its frame.
TEST_F(Ferramentas, ConsultaGuardaFiltroELargurasDaEstacao) {
    const QString sql = QStringLiteral("SELECT Codigo_n, Descricao FROM Natureza ORDER BY Codigo_n");
    auto abre = [&](const char* titulo) { return shell::AbreConsulta(*a.principal, 0, sql, QString::fromUtf8(titulo)); };
    auto linhas = [](shell::frmBrowse* b) { return b->dbgBrowse()->Fonte()->Linhas(); };
    auto fecha = [&](shell::frmBrowse* b) {
        QPointer<QMdiSubWindow> moldura = qobject_cast<QMdiSubWindow*>(b->parentWidget());
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Escape);
        EXPECT_TRUE(zov::teste::EsperaQue([&] { return moldura.isNull(); }));
    };
    const struct {
        const char* titulo; // each query its own settings
        bool grvFiltro;
        const char* grvCol;
        int linhasAoReabrir;
        int larguraAoReabrir; // pixels, -1: not the saved one
    } casos[] = {{"Naturezas guardadas", true, "1", 2, 250}, {"Naturezas de passagem", false, "", 4, -1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grvFiltro);
        shell::frmBrowse* b = abre(c.titulo);
        auto* moldura = qobject_cast<QMdiSubWindow*>(b->parentWidget());
        ASSERT_NE(moldura, nullptr);
        moldura->resize(50, 50);
        EXPECT_GE(moldura->width(), 4215 / 15);
        EXPECT_GE(moldura->height(), 3000 / 15);
        b->vgGrvFiltro = c.grvFiltro;
        b->vgGrvCol = QString::fromLatin1(c.grvCol);
        b->vgUltimoFiltro = QStringLiteral("(Codigo_n > '004')");
        b->Reabre();
        EXPECT_EQ(linhas(b), 2);
        b->dbgBrowse()->setColumnWidth(1, 250);
        fecha(b);

        b = abre(c.titulo);
        EXPECT_EQ(linhas(b), c.linhasAoReabrir);
        b->vgGrvCol = QStringLiteral("1");
        b->PosicionaTela();
        if (c.larguraAoReabrir > 0) EXPECT_EQ(b->dbgBrowse()->columnWidth(1), c.larguraAoReabrir);
        else EXPECT_NE(b->dbgBrowse()->columnWidth(1), 250);
        b->vgGrvFiltro = false;
        fecha(b);
    }
}

// A query grid whose filter the engine refuses tells the user and shows no rows, never those of
// the last filter that opened; a filter that opens shows its rows again.
TEST_F(Ferramentas, ConsultaComFiltroRecusadoNaoMostraLinhasAntigas) {
    shell::frmBrowse* b = shell::AbreConsulta(
        *a.principal, 0, QStringLiteral("SELECT Codigo_n, Descricao FROM Natureza ORDER BY Codigo_n"),
        QStringLiteral("Naturezas filtradas"));
    ASSERT_NE(b, nullptr);
    auto linhas = [b] { return b->dbgBrowse()->Fonte()->Linhas(); };
    ASSERT_EQ(linhas(), 4);
    a.mensagens.clear();
    b->vgUltimoFiltro = QStringLiteral("(Campo_que_nao_existe > '004')");
    b->Reabre();
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(b->dbgBrowse()->model()->rowCount(), 0);
    EXPECT_FALSE(b->Registros().TemRegistros());
    ASSERT_EQ(a.mensagens.size(), 1);
    EXPECT_TRUE(a.mensagens.first().contains(QStringLiteral("grade fica vazia"))) << a.mensagens.first().toStdString();
    b->vgUltimoFiltro = QStringLiteral("(Codigo_n > '004')");
    b->Reabre();
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(a.mensagens.size(), 1);
    b->vgUltimoFiltro.clear();
    b->close();
}

// The saved-query list: the queries this user may see, the most recent first; a run opens a query
// grid with the query's initial filter and order and closes the list; a delete renumbers the later
// queries with all their keys and leaves no key of the last number.
TEST_F(Ferramentas, ListaDeConsultasSalvasExecutaEApaga) {
    core::gArqIniView = a.unidade.pasta() + QStringLiteral("/ZOV VIEW.INI");
    const QString secao = QStringLiteral("CONSULTAS");
    auto grava = [&](const QString& chave, const QString& valor) {
        ASSERT_TRUE(core::GravaIni(secao, chave, valor, core::gArqIniView));
    };
    auto le = [&](const QString& chave) { return core::LeIni(secao, chave, core::gArqIniView); };
    const struct {
        const char* nome;
        const char* dono;
        QStringList sql;
        const char* filtro;
        const char* ordem;
    } consultas[] = {
        {"Naturezas", "*TODOS*", {QStringLiteral("SELECT Codigo_n, Descricao FROM Natureza")}, "Codigo_n > '001'",
         "Codigo_n DESC"},
        {"De outra pessoa", "FULANO", {QStringLiteral("SELECT * FROM Natureza")}, "", ""},
        {"Naturezas em pedaços", "TESTE", {QStringLiteral("SELECT Codigo_n,"), QStringLiteral("Descricao FROM [Natureza]")},
         "", ""},
    };
    for (int n = 1; n <= 3; ++n) {
        const auto& c = consultas[n - 1];
        const QString num = QString::number(n);
        grava(QStringLiteral("Nome da consulta ") + num, QString::fromUtf8(c.nome));
        grava(QStringLiteral("Usuário ") + num, QString::fromUtf8(c.dono));
        grava(QStringLiteral("Banco de dados ") + num, QStringLiteral("VEICULO.MDB"));
        grava(QStringLiteral("Edicao ") + num, QString::number(-n));
        for (int m = 1; m <= c.sql.size(); ++m) grava(QStringLiteral("SQL %1.%2").arg(n).arg(m), c.sql[m - 1]);
        grava(QStringLiteral("SQL Filtro Inicial %1.1").arg(n), QString::fromUtf8(c.filtro));
        grava(QStringLiteral("SQL Ordem Inicial %1.1").arg(n), QString::fromUtf8(c.ordem));
    }
    auto abreLista = [&]() -> shell::frmSeleQueries* {
        a.Menu(QStringLiteral("Menu_Consulta"));
        return dynamic_cast<shell::frmSeleQueries*>(a.principal->TelaAtiva());
    };
    auto nomes = [](shell::frmSeleQueries* l) {
        QStringList n;
        for (int i = 0; i < l->lstConsultas()->count(); ++i) n << l->lstConsultas()->item(i)->text();
        return n;
    };

    shell::frmSeleQueries* lista = abreLista();
    ASSERT_NE(lista, nullptr);
    Captura(*lista, "frmSeleQueries");
    EXPECT_EQ(nomes(lista), (QStringList{QStringLiteral("Naturezas em pedaços"), QStringLiteral("Naturezas")}));
    EXPECT_TRUE(lista->botConstroi()->isEnabled());
    QPointer<shell::frmSeleQueries> guarda = lista;
    lista->lstConsultas()->setCurrentRow(1);
    QTest::mouseClick(lista->botOk(), Qt::LeftButton);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return guarda.isNull(); }));
    auto* grade = dynamic_cast<shell::frmBrowse*>(a.principal->TelaAtiva());
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->vgTitConsulta, QStringLiteral("Naturezas"));
    EXPECT_EQ(grade->dbgBrowse()->Fonte()->Linhas(), 3);
    EXPECT_EQ(grade->dbgBrowse()->Fonte()->Valor(0, 0).toString(), QStringLiteral("010"));
    grade->close();

    lista = abreLista();
    ASSERT_NE(lista, nullptr);
    lista->lstConsultas()->setCurrentRow(1);
    a.confirma = false;
    QTest::mouseClick(lista->botDel(), Qt::LeftButton);
    EXPECT_EQ(le(QStringLiteral("Nome da consulta 1")), QStringLiteral("Naturezas"));
    a.confirma = true;
    QTest::mouseClick(lista->botDel(), Qt::LeftButton);
    EXPECT_EQ(nomes(lista), QStringList{QStringLiteral("Naturezas em pedaços")});
    EXPECT_EQ(le(QStringLiteral("Nome da consulta 1")), QStringLiteral("De outra pessoa"));
    EXPECT_EQ(le(QStringLiteral("Usuário 1")), QStringLiteral("FULANO"));
    EXPECT_EQ(le(QStringLiteral("Nome da consulta 2")), QStringLiteral("Naturezas em pedaços"));
    EXPECT_EQ(le(QStringLiteral("Edicao 2")), QStringLiteral("-3"));
    EXPECT_EQ(le(QStringLiteral("SQL 2.2")), QStringLiteral("Descricao FROM [Natureza]"));
    for (const char* chave : {"Nome da consulta 3", "Usuário 3", "Edicao 3", "SQL 3.1", "SQL 3.2"})
        EXPECT_TRUE(le(QString::fromUtf8(chave)).isEmpty()) << chave;
    EXPECT_EQ(shell::ConsultasSalvas::PrimeiraTabela(QStringLiteral("SELECT a FROM [Item abastece], X WHERE 1")),
              QStringLiteral("Item abastece"));
    lista->close();
}

// A delete whose lock on the saved queries another station keeps past the wait says so in its box;
// the list and the file stay as they were.
TEST_F(Ferramentas, ApagarConsultaQueOutraEstacaoGravaDizPorQue) {
    core::gArqIniView = a.unidade.pasta() + QStringLiteral("/ZOV VIEW.INI");
    const shell::ConsultasSalvas salvas(core::gArqIniView);
    shell::ConsultasSalvas::Gravacao g;
    g.nome = QStringLiteral("Naturezas");
    g.dono = QString::fromLatin1(shell::ConsultasSalvas::kTodos);
    g.arquivoBanco = QStringLiteral("VEICULO.MDB");
    g.sql = QStringLiteral("SELECT * FROM Natureza");
    ASSERT_TRUE(salvas.Grava(g));
    QFile arquivo(core::gArqIniView);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray antes = arquivo.readAll();
    arquivo.close();

    QProcess outra;
    outra.setProgram(QStringLiteral(ZOV_TEST_BIN_DIR "/trava_arquivo_estacao"));
    outra.setArguments({core::gArqIniView + QStringLiteral(".consultas.lock")});
    outra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    outra.start();
    ASSERT_TRUE(outra.waitForStarted(zov::teste::kGuardaMs));
    while (!outra.canReadLine() && outra.state() == QProcess::Running) outra.waitForReadyRead(zov::teste::kGuardaMs);
    ASSERT_EQ(QString::fromUtf8(outra.readLine()).trimmed(), QStringLiteral("pronto"));

    a.Menu(QStringLiteral("Menu_Consulta"));
    auto* lista = dynamic_cast<shell::frmSeleQueries*>(a.principal->TelaAtiva());
    ASSERT_NE(lista, nullptr);
    lista->lstConsultas()->setCurrentRow(0);
    a.confirma = true;
    QTest::mouseClick(lista->botDel(), Qt::LeftButton);
    ASSERT_FALSE(a.mensagens.isEmpty());
    EXPECT_EQ(a.mensagens.last(), QStringLiteral("Não foi possível apagar a consulta \"Naturezas\": outra estação está "
                                                 "gravando o arquivo e não terminou em 15 segundos; o arquivo de consultas "
                                                 "ficou como estava."));
    ASSERT_EQ(lista->lstConsultas()->count(), 1);
    EXPECT_EQ(lista->lstConsultas()->item(0)->text(), QStringLiteral("Naturezas"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), antes);
    lista->close();
    outra.closeWriteChannel();
    EXPECT_TRUE(outra.waitForFinished(zov::teste::kGuardaMs));
}

// One sequence row from a table's largest code: added when missing, overwritten when stale; a
// table without rows writes nothing.
TEST_F(Ferramentas, ArrumaSequenciaDeUmaTabela) {
    const QString valor = QStringLiteral(
        "SELECT Valor FROM [SYS~Sequencial] WHERE Bd = 'VEICULO.MDB' AND Tabela = '%1' AND Campo = '%2'");
    a.Executa(QStringLiteral("DELETE FROM [SYS~Sequencial]"));
    shell::ArrumaSequencia(0, QStringLiteral("Natureza"), QStringLiteral("Codigo_n"));
    EXPECT_EQ(a.Consulta(valor.arg(QStringLiteral("Natureza"), QStringLiteral("Codigo_n"))),
              QStringList{QStringLiteral("010")});
    a.Executa(QStringLiteral("INSERT INTO Natureza VALUES ('042', 'NOVA')"));
    a.Executa(QStringLiteral("UPDATE [SYS~Sequencial] SET Valor = '999' WHERE Tabela = 'Natureza'"));
    shell::ArrumaSequencia(0, QStringLiteral("Natureza"), QStringLiteral("Codigo_n"));
    EXPECT_EQ(a.Consulta(valor.arg(QStringLiteral("Natureza"), QStringLiteral("Codigo_n"))),
              QStringList{QStringLiteral("042")});
    ASSERT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Pecas")), QStringList{QStringLiteral("0")});
    shell::ArrumaSequencia(0, QStringLiteral("Pecas"), QStringLiteral("Codigo_p"));
    EXPECT_TRUE(a.Consulta(valor.arg(QStringLiteral("Pecas"), QStringLiteral("Codigo_p"))).isEmpty());
}

} // namespace
} // namespace zov::teste
