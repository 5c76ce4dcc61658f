// A list report is a data definition drawn by the one list body, which runs with no window; the
// report windows' filter button narrows and widens the report.
#include "UnidadeRelatorios.h"

#include "core/bancos/AbreBancos.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/RodaCorpo.h"
#include "reports/comum/CorpoLista.h"
#include "reports/comum/DescritorLista.h"
#include "reports/lists/ListasCadastro.h"
#include "reports/lists/RelacaoAuxiliar.h"
#include "reports/lists/RelatoriosListas.h"
#include "reports/lists/frmRel00328.h"
#include "shell/ferramentas/frmFiltra.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zov;
using namespace zov::output;
using namespace zov::output::teste;
using namespace zov::reports;

namespace {

class CorpoListaTeste : public UnidadeRelatorios {
protected:
    static void SetUpTestSuite() { AplicacaoDeTeste(); }
    void SetUp() override {
        UnidadeRelatorios::SetUp();
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // The body alone to a PDF; returns its text.
    QString Pdf(CorpoLista& corpo, int paginas) {
        const QString pdf = pasta.filePath(QStringLiteral("lista%1.pdf").arg(++m_arquivos));
        const ResultadoCorpo r = GravaPdf(corpo, pdf);
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_EQ(r.paginas, paginas);
        EXPECT_EQ(PaginasPdf(pdf), paginas);
        return TextoPdf(pdf);
    }
    int m_arquivos = 0;
};

// A new list: about twenty lines of data. Secretariats with their code right-aligned, in a fixed
// order, at most five rows.
DefinicaoLista Responsaveis() {
    return {
        .tela = 900,
        .legenda = "Responsáveis",
        .titulo = "RESPONSÁVEIS PELAS SECRETARIAS",
        .tituloLog = " Responsáveis",
        .papel = {202.8924, 269.2064, 1, 9},
        .tabela = "Secretaria",
        .ordemFixa = "Descricao DESC",
        .limite = 5,
        .colunas = {
            {.campo = "Codigo secretaria", .x = 20, .largura = 15, .titulo = {"Cód.", 5, 15},
             .alinha = Alinha::Direita},
            {.campo = "Responsavel", .x = 30, .largura = 90, .titulo = {"Responsável", 30, 40}},
            {.campo = "Descricao", .x = 125, .largura = 70, .titulo = {"Secretaria", 125, 40}},
        },
    };
}

TEST_F(CorpoListaTeste, ANewListIsADefinitionRunWithoutAWindow) {
    Secretarias(12);
    CorpoLista corpo(Responsaveis());
    corpo.AbreTabela();
    const QString texto = Pdf(corpo, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("RESPONSÁVEIS PELAS SECRETARIAS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ESCRITÓRIO CENTRAL")));
    // Fixed order, descending; the limit keeps five rows: 012 down to 008.
    EXPECT_LT(texto.indexOf(QStringLiteral("SECRETARIA NÚMERO 012")), texto.indexOf(QStringLiteral("SECRETARIA NÚMERO 011")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SECRETARIA NÚMERO 008")));
    EXPECT_FALSE(texto.contains(QStringLiteral("SECRETARIA NÚMERO 007")));
    // Criteria set in code: the user's filter joins the query, after the fixed order the user's.
    corpo.DefineFiltro(QStringLiteral("[Codigo secretaria] <= '03'"), QStringLiteral("Responsavel"));
    const QString filtrado = Pdf(corpo, 1);
    EXPECT_TRUE(corpo.vgQueryAtual.contains(QStringLiteral("WHERE [Codigo secretaria] <= '03'")));
    EXPECT_TRUE(corpo.vgQueryAtual.contains(QStringLiteral("ORDER BY Descricao DESC, Responsavel")));
    EXPECT_TRUE(filtrado.contains(QStringLiteral("SECRETARIA NÚMERO 003")));
    EXPECT_FALSE(filtrado.contains(QStringLiteral("SECRETARIA NÚMERO 004")));
    // Nothing selected: no page, the no-data result.
    corpo.DefineFiltro(QStringLiteral("[Codigo secretaria] = 'ZZ'"), QString());
    const ResultadoCorpo vazio = GravaPdf(corpo, pasta.filePath(QStringLiteral("vazio.pdf")));
    EXPECT_TRUE(vazio.semDados);
    EXPECT_EQ(vazio.paginas, 0);
}

// A list is registered by its definition alone: class, screen number, menu item, caption and rights
// table come from it, and the window made is the definition's, with its e-mail destination.
TEST_F(CorpoListaTeste, AListsWindowDescriptorComesFromItsDefinition) {
    const shell::DescritorJanela d = DescritorLista(Responsaveis());
    EXPECT_EQ(d.classe, QStringLiteral("frmRel00900"));
    EXPECT_EQ(d.formulario, 900);
    EXPECT_EQ(d.itemMenu, QStringLiteral("Menu_Rel00900"));
    EXPECT_EQ(d.titulo, QStringLiteral("Responsáveis"));
    EXPECT_EQ(d.tipo, shell::TipoJanela::Relatorio);
    EXPECT_EQ(d.tabelasDireito, QStringList{QStringLiteral("Secretaria")});
    ASSERT_TRUE(d.fabrica);
    std::unique_ptr<QWidget> janela(d.fabrica());
    auto* tela = dynamic_cast<TelaRelatorioBase*>(janela.get());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->objectName(), d.classe);
    EXPECT_EQ(tela->vgFormID, 900);
    EXPECT_TRUE(tela->opcFrame0Cp[Destino::Correio]->isEnabled());
    // The registry lists are described the same way: each descriptor says what its definition says.
    const shell::ListaJanelas listas = JanelasRelatoriosListas();
    int definidas = 0;
    for (const shell::DescritorJanela& l : listas) {
        if (l.formulario != 328 && (l.formulario < 331 || l.formulario > 334))
            continue; // a report with a body of its own
        ++definidas;
        SCOPED_TRACE(l.classe.toStdString());
        const DefinicaoLista& def = l.formulario == 328 ? ListaSecretarias() : ListaAuxiliar(l.formulario);
        EXPECT_EQ(def.tela, l.formulario);
        EXPECT_EQ(l.classe, QStringLiteral("frmRel%1").arg(def.tela, 5, 10, QChar(u'0')));
        EXPECT_EQ(l.titulo, def.legenda);
        EXPECT_EQ(l.tabelasDireito, QStringList{def.tabela});
    }
    EXPECT_EQ(definidas, 5);
}

// The page-full test and the row step of the list body: on the 269 mm model 47 rows of 3.7 mm and a
// 1 mm gap fill one page exactly; one more opens the second page.
TEST_F(CorpoListaTeste, PageBreakAtTheBoundary) {
    struct Caso {
        int linhas;
        int paginas;
    } casos[] = {{47, 1}, {48, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        Executa({QStringLiteral("DELETE FROM Secretaria")});
        core::FechaBancos();
        Secretarias(c.linhas);
        ASSERT_TRUE(core::AbreBancos(true));
        DefinicaoLista d = Responsaveis();
        d.limite = 0;
        CorpoLista corpo(d);
        corpo.AbreTabela();
        const QString texto = Pdf(corpo, c.paginas);
        EXPECT_TRUE(texto.contains(QStringLiteral("SECRETARIA NÚMERO 001")));
    }
}

// Runs passo on the filter dialog once the filter button has opened it (its exec() blocks).
void NoFiltro(TelaRelatorioBase& janela, const std::function<void(shell::frmFiltra&)>& passo) {
    bool feito = false;
    std::function<void()> espera;
    espera = [&] {
        if (auto* d = qobject_cast<shell::frmFiltra*>(QApplication::activeModalWidget())) {
            passo(*d);
            feito = true;
            if (d->isVisible())
                d->reject();
            return;
        }
        QTimer::singleShot(10, espera);
    };
    QTimer::singleShot(0, espera);
    janela.botFiltra->setFocus();
    QTest::keyClick(janela.botFiltra, Qt::Key_Space);
    EXPECT_TRUE(feito);
}

// The arrow keys down (or up) a combo box until its entry holds the field of that index.
void EscolheCampo(QComboBox* combo, int campo) {
    combo->setFocus();
    const int alvo = combo->findData(campo);
    ASSERT_GE(alvo, 0);
    if (combo->currentIndex() < 0)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() < alvo)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > alvo)
        QTest::keyClick(combo, Qt::Key_Up);
}

// Typed as a user does: field, "=", the value, "Concatenar".
void Condicao(shell::frmFiltra& d, int campo, const QString& valor) {
    EscolheCampo(d.cboCampos(), campo);
    d.cboOperador()->setFocus();
    QTest::keyClick(d.cboOperador(), Qt::Key_Home); // "="
    d.txtCp()->setFocus();
    QTest::keyClicks(d.txtCp(), valor);
    QTest::keyClick(d.botConcatena(), Qt::Key_Space);
}

void Tecla(QPushButton* botao) {
    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Space);
}

class FiltroRelatorio : public CorpoListaTeste {
protected:
    // The list of trip natures to a PDF through the window's OK button; returns its text.
    QString Roda(RelacaoAuxiliar& j) {
        const QString pdf = pasta.filePath(QStringLiteral("naturezas%1.pdf").arg(++m_arquivos));
        j.criaImpressora = [pdf] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
        j.opcFrame0Cp[Destino::Impressora]->click();
        Tecla(j.botOk);
        return TextoPdf(pdf);
    }
    std::unique_ptr<RelacaoAuxiliar> Abre() {
        auto j = std::make_unique<RelacaoAuxiliar>(331L);
        j->mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
        j->show();
        return j;
    }
    static int Campo(RelacaoAuxiliar& j, const char* nome) {
        engine::Recordset* rs = j.Corpo().Registros();
        for (int i = 0; i < rs->Fields().Count(); ++i)
            if (rs->Fields(i).Name.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

TEST_F(FiltroRelatorio, FilterSetNarrowsClearedWidensSavedOneChanged) {
    QStringList sqls;
    for (int i = 1; i <= 6; ++i)
        sqls << QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('%1', 'NATUREZA %1')").arg(i, 3, 10, QChar(u'0'));
    core::FechaBancos();
    Executa(sqls);
    ASSERT_TRUE(core::AbreBancos(true));
    const auto todas = [](const QString& t) {
        for (int i = 1; i <= 6; ++i)
            if (!t.contains(QStringLiteral("NATUREZA %1").arg(i, 3, 10, QChar(u'0'))))
                return false;
        return true;
    };
    {
        auto j = Abre();
        ASSERT_TRUE(j->botFiltra->isEnabled());
        EXPECT_TRUE(todas(Roda(*j)));
        // Filter set: the report narrows to the one nature.
        NoFiltro(*j, [&](shell::frmFiltra& d) {
            Condicao(d, Campo(*j, "Codigo_n"), QStringLiteral("004"));
            Tecla(d.botOk());
        });
        EXPECT_EQ(j->vgUltimoFiltro, QStringLiteral("(Codigo_n = '004')"));
        EXPECT_EQ(j->txtCriterio->text(), QStringLiteral("(Codigo_n = '004')"));
        const QString filtrado = Roda(*j);
        EXPECT_TRUE(filtrado.contains(QStringLiteral("NATUREZA 004")));
        EXPECT_FALSE(filtrado.contains(QStringLiteral("NATUREZA 003")));
        // Filter cleared: the whole report again.
        NoFiltro(*j, [&](shell::frmFiltra& d) {
            Tecla(d.botLimpa());
            Tecla(d.botOk());
        });
        EXPECT_TRUE(j->vgUltimoFiltro.isEmpty());
        EXPECT_TRUE(j->txtCriterio->text().isEmpty());
        EXPECT_TRUE(todas(Roda(*j)));
        // Set again and kept with the window's settings.
        NoFiltro(*j, [&](shell::frmFiltra& d) {
            Condicao(d, Campo(*j, "Codigo_n"), QStringLiteral("002"));
            Tecla(d.botOk());
        });
        j->close();
    }
    core::FechaBancos();
    ASSERT_TRUE(core::AbreBancos(true));
    auto j = Abre();
    EXPECT_EQ(j->txtCriterio->text(), QStringLiteral("(Codigo_n = '002')"));
    const QString salvo = Roda(*j);
    EXPECT_TRUE(salvo.contains(QStringLiteral("NATUREZA 002")));
    EXPECT_FALSE(salvo.contains(QStringLiteral("NATUREZA 005")));
    // The saved filter changed: "OU" adds a second nature.
    NoFiltro(*j, [&](shell::frmFiltra& d) {
        d.opcAndOr(1)->click();
        Condicao(d, Campo(*j, "Codigo_n"), QStringLiteral("005"));
        Tecla(d.botOk());
    });
    EXPECT_EQ(j->vgUltimoFiltro, QStringLiteral("(Codigo_n = '002' OR Codigo_n = '005')"));
    const QString mudado = Roda(*j);
    EXPECT_TRUE(mudado.contains(QStringLiteral("NATUREZA 002")));
    EXPECT_TRUE(mudado.contains(QStringLiteral("NATUREZA 005")));
    EXPECT_FALSE(mudado.contains(QStringLiteral("NATUREZA 003")));
    // Cancelar keeps the filter in force.
    NoFiltro(*j, [&](shell::frmFiltra& d) {
        Tecla(d.botLimpa());
        Tecla(d.botCancela());
    });
    EXPECT_EQ(j->vgUltimoFiltro, QStringLiteral("(Codigo_n = '002' OR Codigo_n = '005')"));
}

} // namespace
