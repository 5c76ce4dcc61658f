// The accumulated and the month statement windows as a user drives them (made by the program's
// window list, keys typed, OK and the spreadsheet button pressed), and the month's spreadsheet read
// back with openpyxl.
#include "FixtureConsumo.h"

#include "apoio/LePlanilha.h"
#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Workspace.h"
#include "output/RodaCorpo.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/consumption/CorpoConsumoMes.h"
#include "reports/consumption/PlanilhaConsumoMes.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/consumption/frmRel00392.h"
#include "reports/consumption/frmRel00393.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>

#include <memory>

using namespace zov;
using namespace zov::reports;

namespace {

class TelasDemonstrativos : public reports::teste::FixtureConsumo {
protected:
    void SetUp() override {
        FixtureConsumo::SetUp();
        Frota();
        Executa({"UPDATE Veiculo SET Codigo_c = '001' WHERE Codigo_v = '001'",
                 "UPDATE Veiculo SET Codigo_c = '005' WHERE Codigo_v = '002'",
                 "UPDATE Veiculo SET Codigo_c = '006' WHERE Codigo_v = '003'"});
        ASSERT_TRUE(core::AbreBancos(true));
    }
    template <class Janela>
    std::unique_ptr<Janela> Abre(const QString& menu) {
        for (const shell::DescritorJanela& d : JanelasRelatoriosConsumo())
            if (d.itemMenu == menu) {
                auto* janela = dynamic_cast<Janela*>(d.fabrica());
                janela->mensagem = [this](bool, const QString& texto) { mensagens << texto; };
                janela->informa = [this](const QString& texto) { informacoes << texto; };
                janela->show();
                janela->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(janela, zov::teste::kGuardaMs));
                return std::unique_ptr<Janela>(janela);
            }
        ADD_FAILURE() << "sem " << menu.toStdString();
        return nullptr;
    }
    // Presses a button with the keyboard; the first message shown, empty when none.
    QString Aperta(QPushButton* botao) {
        mensagens.clear();
        botao->setFocus();
        QTest::keyClick(botao, Qt::Key_Space);
        return mensagens.isEmpty() ? QString() : mensagens.first();
    }
    // Rows of demo_consumo in the file itself (never the run's own table).
    int LinhasNoArquivo() {
        sqlite3* db = nullptr;
        sqlite3_open_v2(u.arquivo(0).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM demo_consumo", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
    QStringList mensagens, informacoes;
};

void Digita(QLineEdit* caixa, const char* texto) {
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    QTest::keyClicks(caixa, QString::fromUtf8(texto));
}

struct CasoMes {
    const char* mes;
    const char* mensagem;
};

// Each window refuses a month outside 1 to 12 with its own words and the focus on the month; a
// month typed as one digit passes (filled with "0") and the preview shows.
TEST_F(TelasDemonstrativos, WindowsRefuseABadMonthWithTheirMessage) {
    const CasoMes casos[] = {{"", "x"}, {"00", "x"}, {"13", "x"}, {"3", ""}, {"12", ""}};
    auto acumulado = Abre<frmRel00392>(QStringLiteral("Menu_Rel00392"));
    ASSERT_TRUE(acumulado);
    EXPECT_EQ(acumulado->windowTitle(), QStringLiteral("Demonstrativo de Consumo Acumulado"));
    for (const CasoMes& c : casos) {
        SCOPED_TRACE(c.mes);
        Digita(acumulado->txtMes, c.mes);
        const bool recusa = *c.mensagem != 0;
        EXPECT_EQ(Aperta(acumulado->botOk), recusa ? QStringLiteral("Informe o Mês correto") : QString());
        if (recusa)
            EXPECT_EQ(QApplication::focusWidget(), acumulado->txtMes);
        else
            EXPECT_GT(acumulado->Moldura().preview.vgContaPg, 0);
    }
    EXPECT_EQ(acumulado->txtMes->text(), QStringLiteral("12"));
    auto mes = Abre<frmRel00393>(QStringLiteral("Menu_Rel00393"));
    ASSERT_TRUE(mes);
    // A single digit becomes two when the box is left.
    Digita(mes->txtMes, "3");
    QTest::keyClick(mes->txtMes, Qt::Key_Tab);
    EXPECT_EQ(mes->txtMes->text(), QStringLiteral("03"));
    EXPECT_EQ(QApplication::focusWidget(), mes->secretaria->caixa);
    for (const CasoMes& c : casos) {
        SCOPED_TRACE(c.mes);
        Digita(mes->txtMes, c.mes);
        const bool recusa = *c.mensagem != 0;
        EXPECT_EQ(Aperta(mes->botOk), recusa ? QStringLiteral("Informe o Mês correto!") : QString());
        if (recusa) {
            EXPECT_EQ(QApplication::focusWidget(), mes->txtMes);
        }
    }
    // Neither window offers a filter.
    EXPECT_FALSE(mes->botFiltra->isVisible());
    EXPECT_FALSE(acumulado->botFiltra->isVisible());
}

TEST_F(TelasDemonstrativos, SpreadsheetHoldsTheStatementAndTheWindowStaysOpen) {
    auto tela = Abre<frmRel00393>(QStringLiteral("Menu_Rel00393"));
    ASSERT_TRUE(tela);
    QStringList oferecidos, abertos;
    const QString arquivo = pasta.filePath(QStringLiteral("consumo.xlsx"));
    auto escolhe = tela->escolhePlanilha.EmTeste([&](const QString& sugerido) {
        oferecidos << sugerido;
        return arquivo;
    });
    bool abre = true; // whether a program of the station opens the sheet
    auto abrePrograma = tela->abrePlanilha.EmTeste([&](const QString& a) {
        abertos << a;
        return abre;
    });

    // A bad month: refused before a file is chosen or anything written.
    Digita(tela->txtMes, "13");
    EXPECT_EQ(Aperta(tela->TarvoBotao1), QStringLiteral("Informe o Mês correto!"));
    EXPECT_EQ(QApplication::focusWidget(), tela->txtMes);
    EXPECT_TRUE(oferecidos.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(arquivo));

    Digita(tela->txtMes, "3");
    EXPECT_EQ(Aperta(tela->TarvoBotao1), QString());
    ASSERT_EQ(oferecidos.size(), 1);
    EXPECT_TRUE(oferecidos[0].endsWith(QStringLiteral("Consumo do Mês 03-2026.xlsx"))) << oferecidos[0].toStdString();
    EXPECT_EQ(abertos, QStringList{arquivo});
    EXPECT_EQ(informacoes, QStringList{QStringLiteral("Planilha criada com sucesso!")});
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(LinhasNoArquivo(), 0); // the run's rows never reached the file's table

    // The sheet: the table's fields as the header, one row per vehicle with litres (the GOL's
    // March 2025 litres left out), a blank row, the title, one row per fuel.
    const QStringList linhas = zov::teste::LePlanilha(arquivo);
    const QStringList esperado{
        QStringLiteral("Placa\tNome veiculo\tnome_secretaria\tCombustivel\tCONSUMO"),
        QStringLiteral("AAA1111\tGOL 1.0\tSAÚDE\tGASOLINA COMUM\t20"),
        QStringLiteral("BBB2222\tHILUX\tSAÚDE\tDIESEL COMUM\t80"),
        QStringLiteral("CCC3333\tÔNIBUS ESCOLAR\tEDUCAÇÃO\tDIESEL S10\t40"),
        QStringLiteral("\t \t\t\t"),
        QStringLiteral("\tTOTAIS POR TIPO DE COMBUSTÍVEL NO MÊS DE MARÇO/2026\t\t\t"),
        QStringLiteral("\tGASOLINA COMUM\t\t\t20"),
        QStringLiteral("\tDIESEL S500\t\t\t50"),
        QStringLiteral("\tDIESEL COMUM\t\t\t30"),
        QStringLiteral("\tDIESEL S10\t\t\t40"),
    };
    EXPECT_EQ(linhas, esperado) << linhas.join(u'\n').toStdString();

    // The printed statement of the same month shows the same litres.
    CorpoConsumoMes corpo;
    corpo.vgMes = 3;
    const QString texto = output::teste::TextoPdf(Pdf(corpo, QStringLiteral("mes"), 1))
                              .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    for (const char* l : {"GOL 1.0 AAA1111 GASOLINA COMUM 20,000", "HILUX BBB2222 DIESEL COMUM 80,000",
                          "ÔNIBUS ESCOLAR CCC3333 DIESEL S10 40,000", "DIESEL S500 50,000", "DIESEL COMUM 30,000"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(l))) << l;

    // Another month into the same file, still from the open window: one secretariat's items.
    Digita(tela->txtMes, "03");
    Digita(tela->secretaria->caixa, "02");
    EXPECT_EQ(Aperta(tela->TarvoBotao1), QString());
    const QStringList segunda = zov::teste::LePlanilha(arquivo);
    ASSERT_EQ(segunda.size(), 5);
    EXPECT_EQ(segunda[1], QStringLiteral("CCC3333\tÔNIBUS ESCOLAR\tEDUCAÇÃO\tDIESEL S10\t40"));
    EXPECT_EQ(segunda[4], QStringLiteral("\tDIESEL S10\t\t\t40"));

    // No program of the station opens it: written all the same, and the user told where it is.
    abre = false;
    informacoes.clear();
    EXPECT_EQ(Aperta(tela->TarvoBotao1), QString());
    EXPECT_EQ(zov::teste::LePlanilha(arquivo), segunda);
    EXPECT_EQ(informacoes, QStringList{QStringLiteral("Planilha criada com sucesso!\n\nNenhum programa desta estação abriu a "
                                                      "planilha: abra o arquivo \"%1\" com um programa de planilhas.")
                                           .arg(arquivo)});
}

// Two stations export at once: each run's scratch rows live on its own connection; the other's
// rows, and the file's table, are untouched.
TEST_F(TelasDemonstrativos, ScratchRowsAreTheRunsOwn) {
    engine::Workspace ws(core::gDBEngine());
    auto outra = ws.OpenDatabase(u.arquivo(0), false, false, core::ConexaoBanco(0));
    DemoConsumo daOutra(*outra);
    daOutra.Acrescenta({QStringLiteral("Placa"), QStringLiteral("CONSUMO")}, {QStringLiteral("ZZZ9999"), 1.5});
    CorpoConsumoMes corpo;
    corpo.vgMes = 3;
    const QString arquivo = pasta.filePath(QStringLiteral("estacao.xlsx"));
    ASSERT_EQ(GeraPlanilhaConsumoMes(*core::gBD[0], corpo, arquivo), QString());
    const QStringList linhas = zov::teste::LePlanilha(arquivo);
    EXPECT_EQ(linhas.size(), 10);
    EXPECT_FALSE(linhas.join(u'\n').contains(QStringLiteral("ZZZ9999")));
    ASSERT_EQ(daOutra.Linhas().size(), 1u);
    EXPECT_EQ(daOutra.Linhas()[0][0].toString(), QStringLiteral("ZZZ9999"));
    EXPECT_EQ(LinhasNoArquivo(), 0);
}

TEST_F(TelasDemonstrativos, MenuItemsOpenTheirWindows) {
    reports::teste::PrincipalConsumo janela(pasta.path());
    shell::mdiZOV& principal = janela.janela();
    for (const char* par : {"Menu_Rel00392|frmRel00392", "Menu_Rel00393|frmRel00393"}) {
        const QStringList nomes = QString::fromLatin1(par).split(u'|');
        SCOPED_TRACE(par);
        QAction* item = principal.Item(nomes[0]);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        QMdiSubWindow* sub = principal.AreaTelas()->currentSubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->widget()->objectName(), nomes[1]);
    }
}

} // namespace
