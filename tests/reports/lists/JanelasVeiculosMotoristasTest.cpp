// The vehicles and drivers list windows: opened from the main window's menu, criteria typed with
// keys, checks as a table, lists and presets at load.
#include "apoio/Espera.h"
#include "output/ImpressoraDeTeste.h"
#include "output/UnidadeRelatorios.h"

#include "core/bancos/AbreBancos.h"
#include "output/SuperficiePagina.h"
#include "output/TelaRelatorioBase.h"
#include "platform/saida/FilaImpressao.h"
#include "reports/lists/RelatoriosListas.h"
#include "reports/lists/frmRel00329.h"
#include "reports/lists/frmRel00330.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <vector>

using namespace zov;
using namespace zov::output;
using namespace zov::output::teste;
using reports::frmRel00329;
using reports::frmRel00330;

namespace {

class JanelasListas : public UnidadeRelatorios {
protected:
    static void SetUpTestSuite() { AplicacaoDeTeste(); }
    void SetUp() override {
        UnidadeRelatorios::SetUp();
        Executa({
            QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCAÇÃO')"),
            QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAÚDE')"),
            QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, [Codigo secretaria], Ativo, Tipo_carro) VALUES "
                           "('001', 'AMBULANCIA', '01', 'SIM', '2-CONTRATADO')"),
            QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, [Codigo secretaria], Ativo, Tipo_carro) VALUES "
                           "('002', 'CAMINHAO', '02', 'SIM', '2-CONTRATADO')"),
            QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, [Codigo secretaria], Ativo, Tipo_carro) VALUES "
                           "('003', 'MOTO', '01', 'SIM', '1-OFICIAL')"),
            QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo) VALUES ('0001', 'ANA', 'EFETIVO')"),
            QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Moto_tipo) VALUES ('0002', 'BRUNO', 'CEDIDO')"),
        });
    }
    template <class Janela>
    void Liga(Janela& j) {
        j.mensagem = [this](bool critico, const QString& texto) { mensagens << (critico ? u'!' : u'?') + texto; };
        j.informa = [](const QString&) {};
        j.criaImpressora = [this] { return std::make_unique<SuperficieImpressora>(QString(), pdf()); };
    }
    QString pdf() const { return pasta.filePath(QStringLiteral("impresso.pdf")); }
    // The main window with the report family's windows, shown.
    std::unique_ptr<shell::mdiZOV> Principal() {
        shell::ServicosPrincipal servicos;
        servicos.figura = [](int) { return QPixmap(); };
        servicos.janelas = reports::JanelasRelatoriosListas();
        auto w = std::make_unique<shell::mdiZOV>(servicos);
        w->resize(1100, 800);
        w->show();
        return w;
    }
    // Walks the menus to the item with the keys: Alt and the menu's letter, Down to each submenu and
    // Right into it, Down to the item and Enter.
    static void PorTeclas(shell::mdiZOV& w, QAction* item) {
        QList<QAction*> caminho{item};
        for (QMenu* m = qobject_cast<QMenu*>(item->parent()); m && m->menuAction(); m = qobject_cast<QMenu*>(m->parent())) {
            caminho.prepend(m->menuAction());
            if (!qobject_cast<QMenu*>(m->parent()))
                break;
        }
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, zov::teste::kGuardaMs));
        const QString texto = caminho.first()->text();
        const qsizetype e = texto.indexOf(u'&');
        ASSERT_GE(e, 0) << texto.toStdString();
        QTest::keyClick(&w, Qt::Key(texto.at(e + 1).toUpper().unicode()), Qt::AltModifier);
        QMenu* aberto = caminho.first()->menu();
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return aberto->isVisible(); }));
        for (qsizetype i = 1; i < caminho.size(); ++i) {
            for (int passos = 0; aberto->activeAction() != caminho[i] && passos < 60; ++passos)
                QTest::keyClick(aberto, Qt::Key_Down);
            ASSERT_EQ(aberto->activeAction(), caminho[i]) << caminho[i]->text().toStdString();
            if (i + 1 < caminho.size()) {
                QTest::keyClick(aberto, Qt::Key_Right);
                QMenu* sub = caminho[i]->menu();
                ASSERT_TRUE(zov::teste::EsperaQue([&] { return sub->isVisible(); }));
                aberto = sub;
            } else {
                QTest::keyClick(aberto, Qt::Key_Return);
            }
        }
        EXPECT_TRUE(zov::teste::EsperaQue([] { return QApplication::activePopupWidget() == nullptr; }));
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, zov::teste::kGuardaMs));
    }
    // Opens a report from its menu item; the window made, as the work area holds it.
    template <class Janela>
    Janela* DoMenu(shell::mdiZOV& w, const char* item) {
        QAction* a = w.Item(QString::fromLatin1(item));
        EXPECT_NE(a, nullptr);
        if (!a)
            return nullptr;
        EXPECT_TRUE(a->isEnabled()) << item;
        PorTeclas(w, a);
        QMdiSubWindow* sub = w.AreaTelas()->currentSubWindow();
        return sub ? qobject_cast<Janela*>(sub->widget()) : nullptr;
    }
    QStringList mensagens;
};

TEST_F(JanelasListas, VehiclesFromTheMenuByKeys) {
    ASSERT_TRUE(core::AbreBancos(false));
    auto w = Principal();
    auto* j = DoMenu<frmRel00329>(*w, "Menu_Rel00329");
    ASSERT_NE(j, nullptr);
    Liga(*j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relação de Veículos"));
    // The lists at load: secretariats by description as "code - description", the flags, the kinds;
    // all empty.
    QStringList secretarias;
    for (int i = 0; i < j->Cbo->count(); ++i)
        secretarias << j->Cbo->itemText(i);
    EXPECT_EQ(secretarias, (QStringList{QStringLiteral("02 - EDUCAÇÃO"), QStringLiteral("01 - SAÚDE")}));
    EXPECT_EQ(j->XATIVO->count(), 2);
    EXPECT_EQ(j->WTIPO->count(), 5);
    EXPECT_EQ(j->WTIPO->itemText(3), QStringLiteral("4-SUBSTITUIDO"));
    for (QComboBox* c : {j->Cbo, j->WTIPO, j->XATIVO})
        EXPECT_TRUE(c->currentText().isEmpty());
    EXPECT_FALSE(j->Check1->isChecked());
    // The three criteria alone choose the rows: no filter button, no filter shown.
    EXPECT_TRUE(j->botFiltra->isHidden());
    EXPECT_TRUE(j->txtCriterio->isHidden());

    j->opcFrame0Cp[Destino::Impressora]->click();
    j->Cbo->setFocus();
    QTest::keyClicks(j->Cbo, QStringLiteral("01 - SAÚDE"));
    QTest::keyClick(j->Cbo, Qt::Key_Return);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return j->WTIPO->hasFocus(); }));
    QTest::keyClicks(j->WTIPO, QStringLiteral("2-CONTRATADO"));
    QTest::keyClick(j->WTIPO, Qt::Key_Return);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return j->botOk->hasFocus(); }));
    // OK without the active flag: refused, the focus on XATIVO.
    QTest::keyClick(j->botOk, Qt::Key_Space);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("!Favor informar ATIVO = SIM ou NÃO")});
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return j->XATIVO->hasFocus(); }));
    EXPECT_FALSE(QFile::exists(pdf()));
    mensagens.clear();
    QTest::keyClicks(j->XATIVO, QStringLiteral("SIM"));
    QTest::keyClick(j->XATIVO, Qt::Key_Tab);
    QTest::keyClick(j->Check1, Qt::Key_Space);
    EXPECT_TRUE(j->Check1->isChecked());
    j->botOk->setFocus();
    QTest::keyClick(j->botOk, Qt::Key_Space);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    const QString t = TextoPdf(pdf()).simplified(); // pdftotext lays out blanks its own way
    EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE VEÍCULOS CONTRATADOS")));
    EXPECT_TRUE(t.contains(QStringLiteral("AMBULANCIA")));
    EXPECT_FALSE(t.contains(QStringLiteral("CAMINHAO")));
    EXPECT_FALSE(t.contains(QStringLiteral("MOTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("OBS:")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Quantidade:\\s+1\\s")).match(t).hasMatch());
    EXPECT_EQ(TamanhoPaginaPdf(pdf()), QStringLiteral("595 x 842")); // A4 portrait
}

TEST_F(JanelasListas, DriversFromTheMenuByKeys) {
    ASSERT_TRUE(core::AbreBancos(false));
    auto w = Principal();
    auto* j = DoMenu<frmRel00330>(*w, "Menu_Rel00330");
    ASSERT_NE(j, nullptr);
    Liga(*j);
    EXPECT_EQ(w->Item(QStringLiteral("Menu_Rel00330"))->text(), QStringLiteral("Relação de Motoristas"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relação de Motoristas"));
    EXPECT_EQ(j->CBO->count(), 3);
    EXPECT_TRUE(j->CBO->currentText().isEmpty());
    // The kind of contract alone chooses the rows: no filter button, no filter shown.
    EXPECT_TRUE(j->botFiltra->isHidden());
    EXPECT_TRUE(j->txtCriterio->isHidden());
    j->opcFrame0Cp[Destino::Impressora]->click();
    j->CBO->setFocus();
    // A kind typed in lower case goes to the query as typed.
    QTest::keyClicks(j->CBO, QStringLiteral("cedido"));
    j->botOk->setFocus();
    QTest::keyClick(j->botOk, Qt::Key_Space);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    const QString t = TextoPdf(pdf()).simplified(); // pdftotext lays out blanks its own way
    EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE MOTORISTAS")));
    EXPECT_TRUE(t.contains(QStringLiteral("CONTRATAÇÃO: cedido")));
    EXPECT_TRUE(t.contains(QStringLiteral("BRUNO")));
    EXPECT_FALSE(t.contains(QStringLiteral("ANA")));
    // A kind no driver has: the no-data message.
    j->CBO->setEditText(QStringLiteral("OUTRO"));
    QTest::keyClick(j->botOk, Qt::Key_Space);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(u'?'));
}

// Each refused input and its message; nothing runs.
struct Recusa {
    const char* nome;
    std::function<void(frmRel00329&)> prepara;
    const char* mensagem;
    const char* foco;
};

class ChecagensVeiculos : public JanelasListas, public ::testing::WithParamInterface<Recusa> {};

TEST_P(ChecagensVeiculos, RefusedWithItsMessage) {
    ASSERT_TRUE(core::AbreBancos(false));
    frmRel00329 j;
    Liga(j);
    j.show();
    j.XATIVO->setEditText(QStringLiteral("SIM"));
    GetParam().prepara(j);
    j.botOk_Click();
    EXPECT_EQ(mensagens, QStringList{u'!' + QString::fromUtf8(GetParam().mensagem)});
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_FALSE(j.vgFP->isVisible());
    QWidget* foco = j.findChild<QWidget*>(QString::fromLatin1(GetParam().foco));
    ASSERT_NE(foco, nullptr);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return foco->hasFocus() || (foco->focusProxy() && foco->focusProxy()->hasFocus()); }))
        << GetParam().foco;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ChecagensVeiculos,
    ::testing::Values(
        Recusa{"AtivoVazio", [](frmRel00329& j) { j.XATIVO->setEditText({}); }, "Favor informar ATIVO = SIM ou NÃO", "XATIVO"},
        // The active flag is asked before anything else.
        Recusa{"AtivoVazioEPaginasVazias",
               [](frmRel00329& j) {
                   j.XATIVO->setEditText({});
                   j.opcFrame1Cp[1]->click();
               },
               "Favor informar ATIVO = SIM ou NÃO", "XATIVO"},
        Recusa{"PaginasVazias", [](frmRel00329& j) { j.opcFrame1Cp[1]->click(); }, "Esta informação é necessária", "txtCp(0)"},
        Recusa{"CopiasZero",
               [](frmRel00329& j) {
                   j.opcFrame0Cp[Destino::Impressora]->click();
                   j.txtCopias->setValue(0);
               },
               "Número de cópias tem que ser maior que ZERO!", "txtCp(1)"},
        Recusa{"ArquivoVazio",
               [](frmRel00329& j) {
                   j.opcFrame0Cp[Destino::Arquivo]->click();
                   j.txtArquivo->clear();
               },
               "Nome do arquivo não pode ser vazio!", "txtCp(3)"}),
    [](const ::testing::TestParamInfo<Recusa>& i) { return std::string(i.param.nome); });

// With the entity's Trel at 1 both windows start on the printer in text mode, and OK sends raw text
// pages; else they start on the screen in graphic mode. (A station with a printer: without one the
// preset keeps the screen, see Relatorios.TrelPreselectsPrinterAndText.)
// Print type "Texto": each row of a vehicle's block has a line of its own on the character page;
// at the graphic places two rows fell on one line (the conservation state written over) and the
// last row on the next vehicle's first. Within a row nothing is lost under the label after it: a
// long secretariat's name and the state run, in Courier, past the "Cadastro:" column.
TEST_F(JanelasListas, VehiclesInTextModeKeepEveryRowOnItsOwnLine) {
    Executa({QStringLiteral("UPDATE Veiculo SET Proprietario = 'PREFEITURA MUNICIPAL', Placa = 'CYY-6404', "
                            "Conservacao = 'BOM', Marca = 'CHEVROLET', Renavam = '00408898054', Anofab = '2016', "
                            "Numero_contrato_proprietario = '7/2026', Observacao = 'REVISADO'"),
             QStringLiteral("UPDATE Veiculo SET Conservacao = 'REGULAR', Cadastro = '2020-02-03' WHERE Codigo_v = '003'"),
             QStringLiteral("UPDATE Secretaria SET Descricao = 'SECRETARIA MUNICIPAL DE SAUDE E SANEAMENTO BASICO' "
                            "WHERE [Codigo secretaria] = '01'")});
    ASSERT_TRUE(core::AbreBancos(false));
    frmRel00329 j;
    Liga(j);
    const QString fila = pasta.filePath(QStringLiteral("veiculos.prn"));
    auto naFila = j.Moldura().filaTexto.EmTeste([fila] { return platform::FilaArquivo(fila); });
    const QString nada = pasta.filePath(QStringLiteral("nada.pdf"));
    j.criaImpressora = [nada] { return std::make_unique<SuperficieImpressora>(QString(), nada); };
    j.opcFrame0Cp[Destino::Impressora]->click();
    j.opcFrame3Cp[1]->click();
    j.XATIVO->setEditText(QStringLiteral("SIM"));
    j.Check1->setChecked(true);
    j.botOk_Click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    QFile f(fila);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An accented letter reaches the printer as the letter, a backspace and its mark.
    const QString texto = QString::fromLatin1(f.readAll()).remove(QRegularExpression(QStringLiteral("\\x08.")));
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    const auto conta = [&](const QString& trecho) { return linhas.filter(trecho).size(); };
    // One line of each row for each of the three vehicles, and nothing written over.
    for (const char* rotulo : {"Veiculo 00", "Proprieta   PREF", "Ano Fabrica", "KM Rodados:", "Contrato de Abastecim",
                               "Contrato Proprietario:  7/2026", "OBS:   REVISADO", "Conservacao:  ",
                               "Renavam:  00408898054", "Marca:  CHEVROLET"})
        EXPECT_EQ(conta(QString::fromLatin1(rotulo)), 3) << rotulo << "\n" << texto.toStdString();
    for (const QString& l : linhas)
        EXPECT_FALSE(l.contains(QStringLiteral("Veiculo 00")) && l.contains(QStringLiteral("Renavam"))) << l.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SANEAMEN  Conservacao:  ")), 2) << texto.toStdString(); // the name cut at 40
    EXPECT_EQ(conta(QStringLiteral("Conservacao:  REGULAR Cadastro 03/02/2020")), 1) << texto.toStdString();
}

TEST_F(JanelasListas, TrelPresetsPrinterAndText) {
    const output::teste::ImpressoraDeTeste impressora;
    for (const int trel : {0, 1}) {
        SCOPED_TRACE(trel);
        Executa({QStringLiteral("UPDATE Usuario SET Trel = %1").arg(trel)});
        ASSERT_TRUE(core::AbreBancos(false));
        std::unique_ptr<TelaRelatorioBase> janelas[] = {std::make_unique<frmRel00329>(), std::make_unique<frmRel00330>()};
        for (auto& j : janelas) {
            EXPECT_EQ(j->opcFrame0Cp[Destino::Impressora]->isChecked(), trel == 1) << j->objectName().toStdString();
            EXPECT_EQ(j->opcFrame3Cp[1]->isChecked(), trel == 1);
            EXPECT_EQ(j->opcFrame0Cp[Destino::Video]->isChecked(), trel == 0);
            EXPECT_EQ(j->vgDestino, trel == 1 ? Destino::Impressora : Destino::Video);
        }
        if (trel == 1) {
            // OK as the window opened: raw text pages to the printer's queue.
            const QString fila = pasta.filePath(QStringLiteral("fila.prn"));
            auto& veiculos = static_cast<frmRel00329&>(*janelas[0]);
            auto& motoristas = static_cast<frmRel00330&>(*janelas[1]);
            std::vector<decltype(output::MolduraPagina::filaTexto)::Troca> naFila;
            for (TelaRelatorioBase* j : {static_cast<TelaRelatorioBase*>(&veiculos), static_cast<TelaRelatorioBase*>(&motoristas)}) {
                Liga(*j);
                naFila.push_back(j->Moldura().filaTexto.EmTeste([fila] { return platform::FilaArquivo(fila); }));
            }
            veiculos.XATIVO->setEditText(QStringLiteral("SIM"));
            veiculos.botOk_Click();
            QFile f(fila);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray b = f.readAll();
            f.close();
            EXPECT_TRUE(b.startsWith(QByteArray("\x1B@", 2)));
            for (const char* t : {"AMBULANCIA", "CAMINHAO", "MOTO", "Quantidade:  3", "ATIVO = SIM"})
                EXPECT_TRUE(b.contains(t)) << t;
            motoristas.botOk_Click();
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            b = f.readAll();
            for (const char* t : {"ANA", "BRUNO", "RELAC\b,A\b~O DE MOTORISTAS"})
                EXPECT_TRUE(b.contains(t)) << t;
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
        }
        core::FechaBancos();
    }
}

} // namespace
