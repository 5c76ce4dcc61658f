#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "registries/SegundaEstacao.h"
#include "registries/JanelaCatalogo.h"

#include "core/sessao/Sessao.h"
#include "engine/Decimal.h"
#include "core/schema/DicionarioCampo.h"
#include "output/SelecaoImpressora.h"
#include "output/TextoGrade.h"
#include "output/grade/Costuras.h"
#include "output/frmImpCons.h"
#include "output/grade/GradeDaTela.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/Recusas.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/CondicaoFiltro.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/FechoAdiado.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/popups/frmGMCale.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/ControleBotoes.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QImage>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace zov::teste {
namespace {

// A list field is chosen from its list (the pop-up belongs to the field controller); the window
// sees the choice as an edit.
void Escolhe(shell::TelaEntrada& janela, int campo, const QString& item) {
    janela.Campo(campo).Text(item);
    QApplication::processEvents();
}

struct CasoCatalogo {
    const char* classe;
    const char* tabela;
    const char* chave;        // key field
    const char* novaChave;    // key after the insert ("" when typed)
    const char* chaveDigitada; // typed key ("" when numbered)
    int campoLista;           // list field, -1 none
    const char* item;
    int campoDescricao;
    const char* primeiraFalha; // validation message with nothing filled
    int campoExtra = -1;       // another required field, typed after the description
    const char* extra = "";
};

const CasoCatalogo kCatalogos[] = {
    {"frmFrm00309", "Combustivel", "Codigo_c", "001", "", 1, "2 - LUBRIFICANTE", 2, "Tipo não pode ser vazio!"},
    {"frmFrm00310", "Natureza", "Codigo_n", "001", "", -1, "", 1, "Descrição não pode ser vazia!"},
    {"frmFrm00312", "Tipo_servico", "[Codigo servico]", "0001", "", 1, "3 - SERVIÇOS MECÂNICOS", 2,
     "Tipo de Serviço não pode ser vazio!"},
    {"frmFrm00313", "Pecas", "Codigo_p", "0001", "", 1, "4 - PNEU", 2, "Tipo de Peça não pode ser vazio!"},
    {"frmFrm00314", "Municipio", "Codigo_municipio", "007", "7", -1, "", 1, "Nome não pode ser vazio!"},
    {"frmFrm00311", "Secretaria", "[Codigo secretaria]", "01", "", -1, "", 1, "Descrição não pode ser vazia!", 2,
     "JOSE DA SILVA"},
};

class Catalogo : public ::testing::TestWithParam<CasoCatalogo> {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

// Insert, save, read back, edit, cancel and delete, through the menu items and typed keys.
TEST_P(Catalogo, CicloDeUmRegistro) {
    const CasoCatalogo& c = GetParam();
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    const QString tabela = QString::fromUtf8(c.tabela);
    const QString chave = QString::fromUtf8(c.chave);
    auto linhas = [&] {
        return a.Consulta(QStringLiteral("SELECT %1 & '|' & Descricao FROM %2").arg(chave, tabela));
    };

    a.Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    if (*c.chaveDigitada) DigitaCampo(*janela, 0, QString::fromUtf8(c.chaveDigitada));
    EXPECT_EQ(janela->txtCp(0)->text(), QString::fromUtf8(c.novaChave));

    // Nothing filled: the first rule refuses and nothing is written.
    if (c.campoLista >= 0) {
        a.Menu(QStringLiteral("Menu_Salva"));
        ASSERT_FALSE(a.mensagens.isEmpty());
        EXPECT_EQ(a.mensagens.last(), QString::fromUtf8(c.primeiraFalha));
        Escolhe(*janela, c.campoLista, QString::fromUtf8(c.item));
    }
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_TRUE(linhas().isEmpty());
    DigitaCampo(*janela, c.campoDescricao, QStringLiteral("primeiro registro"));
    if (c.campoExtra >= 0) {
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
        DigitaCampo(*janela, c.campoExtra, QString::fromUtf8(c.extra));
    }
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(linhas(), QStringList{QString::fromUtf8(c.novaChave) + QStringLiteral("|PRIMEIRO REGISTRO")});

    // Existing records are altered only after F2.
    janela->txtCp(c.campoDescricao)->setFocus();
    QTest::keyClicks(janela->txtCp(c.campoDescricao), QStringLiteral("X"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    QTest::keyClick(janela->txtCp(c.campoDescricao), Qt::Key_F2);
    EXPECT_TRUE(shell::gAlteracaoLiberada);
    DigitaCampo(*janela, c.campoDescricao, QStringLiteral("alterado"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(linhas(), QStringList{QString::fromUtf8(c.novaChave) + QStringLiteral("|ALTERADO")});
    EXPECT_FALSE(shell::gAlteracaoLiberada); // the save closes the lock again

    // Cancel puts the stored values back.
    QTest::keyClick(janela->txtCp(c.campoDescricao), Qt::Key_F2);
    DigitaCampo(*janela, c.campoDescricao, QStringLiteral("descartado"));
    a.Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(janela->txtCp(c.campoDescricao)->text(), QStringLiteral("ALTERADO"));

    // Delete asks; No keeps the record, Yes removes it.
    a.confirma = false;
    a.Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(linhas().size(), 1);
    a.confirma = true;
    a.Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(a.erros.empty());
}

INSTANTIATE_TEST_SUITE_P(Janelas, Catalogo, ::testing::ValuesIn(kCatalogos),
                         [](const auto& caso) { return std::string(caso.param.classe); });

void PrintTo(const CasoCatalogo& c, std::ostream* os) {
    *os << c.classe;
}

class Janelas : public ::testing::Test {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

// A cancelled insert gives its number back: the next insert draws the same one.
TEST_F(Janelas, InclusaoCanceladaDevolveONumero) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00310"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(janela->txtCp(0)->text(), QStringLiteral("001"));
    a.Menu(QStringLiteral("Menu_Cancela"));
    a.Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(janela->txtCp(0)->text(), QStringLiteral("001"));
}

// The browse grid lists the rows, the filter row narrows them after the pause in typing, and the
// navigation moves through them.
TEST_F(Janelas, GradeFiltroENavegacao) {
    AmbienteJanelas a;
    for (const char* linha : {"'001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.2", "'002', '1 - COMBUSTÍVEL', 'DIESEL S10', 5.9",
                              "'003', '2 - LUBRIFICANTE', 'OLEO 20W50', 30", "'004', '3 - FLEX', 'A*B', 1",
                              "'005', '3 - FLEX', 'AXB', 1", "'006', '3 - FLEX', 'O''BRIEN', 3.5"}) {
        a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) VALUES (%1)")
                      .arg(QString::fromUtf8(linha)));
    }
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->txtCp(0)->text(), QStringLiteral("001"));
    const struct {
        const char* menu;
        const char* chave;
    } passos[] = {{"Menu_Seguinte", "002"}, {"Menu_Ultimo", "006"}, {"Menu_Seguinte", "006"},
                  {"Menu_Anterior", "005"}, {"Menu_Primeiro", "001"}, {"Menu_Anterior", "001"}};
    for (const auto& p : passos) {
        a.Menu(QString::fromUtf8(p.menu));
        EXPECT_EQ(janela->txtCp(0)->text(), QString::fromUtf8(p.chave)) << p.menu;
    }

    a.Menu(QStringLiteral("Menu_Browse"));
    platform::TarvoGrid* grade = janela->dbgBrowse();
    ASSERT_TRUE(grade->isVisible());
    EXPECT_EQ(grade->model()->rowCount(), 6);
    EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tipo")); // as its box

    // Text typed by the user matches itself: "*" is not a wildcard, an apostrophe is a letter.
    const struct {
        int caixa;
        const char* texto;
        int linhas;
    } filtros[] = {{2, "A*", 1}, {2, "O'B", 1}, {2, "", 6}, {2, "D", 1}, {2, "", 6}, {3, "3,5", 1}, {3, "0", 6}};
    for (const auto& f : filtros) {
        QLineEdit* caixa = janela->txtCpBrw(f.caixa);
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_Delete);
        QTest::keyClicks(caixa, QString::fromUtf8(f.texto));
        EXPECT_TRUE(janela->timRefresh()->isActive() || !*f.texto);
        QTRY_VERIFY_WITH_TIMEOUT(!janela->timRefresh()->isActive(), zov::teste::kGuardaMs);
        EXPECT_EQ(grade->model()->rowCount(), f.linhas) << f.texto;
    }
    EXPECT_TRUE(a.erros.empty());

    // Moving in the grid moves the form view.
    grade->setFocus();
    grade->selectRow(2);
    EXPECT_EQ(janela->txtCp(0)->text(), QStringLiteral("003"));
}

// The grid print and export read what the browse grid shows: its columns typed from the record set
// (money totalled as money) and its rows as the filter left them, written out as delimited text.
TEST_F(Janelas, GradeImpressaLeColunasTipadasELinhasDaJanela) {
    AmbienteJanelas a;
    for (const char* linha : {"'001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.2", "'002', '1 - COMBUSTÍVEL', 'DIESEL, S10', 5.9",
                              "'003', '2 - LUBRIFICANTE', 'OLEO 20W50', 30"}) {
        a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) VALUES (%1)")
                      .arg(QString::fromUtf8(linha)));
    }
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Browse"));
    output::FonteGradeTela fonte(*janela);
    const QList<output::ColunaGrade> colunas = fonte.Colunas();
    ASSERT_EQ(colunas.size(), janela->dbgBrowse()->Cols());
    QStringList campos;
    for (const auto& c : colunas) campos << c.campo;
    const int valor = static_cast<int>(campos.indexOf(QStringLiteral("Valor")));
    ASSERT_GE(valor, 0) << campos.join(u',').toStdString();
    EXPECT_EQ(colunas[valor].tipo, output::TipoCampo::Moeda);
    EXPECT_EQ(colunas[campos.indexOf(QStringLiteral("Descricao"))].tamanho, 200);
    EXPECT_EQ(fonte.Linhas(), 3);

    QLineEdit* caixa = janela->txtCpBrw(2);
    caixa->setFocus();
    QTest::keyClicks(caixa, QStringLiteral("D"));
    QTRY_VERIFY_WITH_TIMEOUT(!janela->timRefresh()->isActive(), zov::teste::kGuardaMs);
    EXPECT_EQ(fonte.Linhas(), 1);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("grade.txt"));
    QString erro;
    ASSERT_TRUE(output::TextoGrade::Grava(fonte, false, QStringLiteral(","), QStringLiteral("\""), arquivo, &erro))
        << erro.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray linha = f.readAll();
    EXPECT_TRUE(linha.contains("\"DIESEL, S10\""));
    // The money column carries its value, and its mask comes from the field dictionary.
    EXPECT_TRUE(linha.contains(",\"5,9\"\r\n")) << linha.toStdString(); // the separator inside: delimited
    EXPECT_EQ(colunas[valor].mascara, core::DicionarioCampo(QStringLiteral("Valor"), core::kItemMascara));
}

// The print command by the active window: the form view prints the window's picture after the
// question, with the audit line; the grid view opens the grid print window; a graph opens in the
// work area, prints after the question, has its settings dialog and saves its picture.
TEST_F(Janelas, ComandoImprimirConformeAJanela) {
    AmbienteJanelas a;
    for (const char* linha : {"'001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.2", "'002', '1 - COMBUSTÍVEL', 'DIESEL', 5.9",
                              "'003', '2 - LUBRIFICANTE', 'OLEO', 30"}) {
        a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) VALUES (%1)")
                      .arg(QString::fromUtf8(linha)));
    }
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(janela, nullptr);
    QStringList perguntas, avisos, informados, auditoria;
    auto pergunta = output::costuras::PerguntaDaImpressao.EmTeste([&](QWidget*, const QString& t) { perguntas << t; return true; });
    auto aviso = output::costuras::AvisoDaImpressao.EmTeste([&](QWidget*, const QString& t) { avisos << t; });
    auto informa = output::costuras::InformaDaImpressao.EmTeste([&](QWidget*, const QString& t) { informados << t; });
    auto registro = output::costuras::RegistroDaImpressao.EmTeste([&](int, const QString& l) { auditoria << l; });
    shell::ServicosPrincipal servicos;
    output::LigaSaidaGrade(servicos, [&] { return a.principal.get(); });
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("janela.pdf"));
    QPrinter escolhida;
    escolhida.setOutputFormat(QPrinter::PdfFormat);
    escolhida.setOutputFileName(pdf);
    output::AdotaImpressoraDoDialogo(escolhida);

    servicos.imprimeForm();
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Imprimir ") + janela->windowTitle().toUpper() + u'?'});
    ASSERT_EQ(auditoria.size(), 1);
    EXPECT_TRUE(auditoria[0].endsWith(janela->windowTitle()));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u';').toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(informados, QStringList{QStringLiteral("Relatório gravado no arquivo \"%1\".").arg(pdf)});

    a.Menu(QStringLiteral("Menu_Browse"));
    // A graph of the rows: a window of the work area, printed after the question.
    platform::TarvoGrid* grade = janela->dbgBrowse();
    int coluna = -1;
    for (int i = 0; i < grade->Cols(); ++i)
        if (grade->Colunas()[i].DataField == QStringLiteral("Valor")) coluna = i;
    ASSERT_GE(coluna, 0);
    QHeaderView* titulos = grade->horizontalHeader();
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2, titulos->height() / 2));
    ASSERT_EQ(grade->SelStartCol(), coluna);
    // One column is no graph: it takes the rows chosen too (all three).
    grade->selectionModel()->select(QItemSelection(grade->model()->index(0, 0), grade->model()->index(2, 0)),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    servicos.graficoTela(*janela);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u';').toStdString() << " " << grade->SelStartCol();
    QMdiSubWindow* quadro = nullptr;
    for (QMdiSubWindow* sub : a.principal->AreaTelas()->subWindowList())
        if (sub->widget()->objectName() == QStringLiteral("frmGrafico")) quadro = sub;
    ASSERT_NE(quadro, nullptr);
    a.principal->AreaTelas()->setActiveSubWindow(quadro);
    ASSERT_EQ(a.principal->TelaAtiva(), dynamic_cast<shell::Tela*>(quadro->widget()));
    perguntas.clear();
    auditoria.clear();
    informados.clear();
    QFile::remove(pdf);
    servicos.imprimeForm();
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_EQ(auditoria.size(), 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(informados.size(), 1);
    // "Co&nfigurar" has a settings dialog for the graph.
    const shell::ListaJanelas saida = output::JanelasSaida([&] { return a.principal.get(); });
    ASSERT_EQ(saida.size(), 1);
    ASSERT_EQ(saida.front().classe, QStringLiteral("frmConfGraf"));
    std::unique_ptr<QWidget> dialogo(saida.front().fabrica());
    EXPECT_NE(dialogo, nullptr);
    // The save command on a graph saves its picture.
    const QString figura = pasta.filePath(QStringLiteral("grafico.bmp"));
    auto salvaFigura = output::costuras::ArquivoDaFigura.EmTeste([&](QWidget*) { return figura; });
    servicos.salvaDados();
    EXPECT_TRUE(QImage(figura).width() > 0);

    quadro->close();

    // Grid view: the grid print window of this window.
    a.principal->AreaTelas()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(janela->parentWidget()));
    servicos.imprimeForm();
    QWidget* impressao = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmImpCons") && w->isVisible()) impressao = w;
    ASSERT_NE(impressao, nullptr);
    impressao->close();
    output::DefineImpressoraDoPrograma(QString());
}

// The grid print window opens at the top left of the main window's work area, below its menus and
// tool bar, and its preview over that area less 8 pixels, as a report's preview does: neither
// covers the menus and the tool bar.
TEST_F(Janelas, ImpressaoDaGradeEPreviaAbremAbaixoDaBarra) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) VALUES "
                             "('001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.2)"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Browse"));
    QStringList avisos;
    auto aviso = output::costuras::AvisoDaImpressao.EmTeste([&](QWidget*, const QString& t) { avisos << t; });
    auto informa = output::costuras::InformaDaImpressao.EmTeste([&](QWidget*, const QString& t) { avisos << t; });
    QTemporaryDir pasta;
    QPrinter escolhida;
    escolhida.setOutputFormat(QPrinter::PdfFormat);
    escolhida.setOutputFileName(pasta.filePath(QStringLiteral("grade.pdf")));
    output::AdotaImpressoraDoDialogo(escolhida);
    shell::ServicosPrincipal servicos;
    output::LigaSaidaGrade(servicos, [&] { return a.principal.get(); });

    servicos.imprimeForm();
    output::frmImpCons* impressao = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* j = qobject_cast<output::frmImpCons*>(w); j && j->isVisible()) impressao = j;
    ASSERT_NE(impressao, nullptr);
    const QWidget* area = a.principal->AreaTelas();
    const QPoint canto = area->mapToGlobal(QPoint(0, 0));
    ASSERT_GT(canto.y(), a.principal->geometry().top()) << "the work area lies below the menus and the tool bar";
    // Under a window manager the frame is known a moment after the window shows, and it is put right then.
    (void)QTest::qWaitFor([&] { return impressao->frameGeometry().topLeft() == canto; }, 10000);
    EXPECT_EQ(impressao->frameGeometry().topLeft(), canto);

    // To the window: Enter on the option runs it, and the preview shows.
    auto* naJanela = impressao->findChild<QRadioButton*>(QStringLiteral("opcFrame0Cp(0)"));
    ASSERT_NE(naJanela, nullptr);
    naJanela->setFocus();
    QTest::keyClick(naJanela, Qt::Key_Space);
    ASSERT_TRUE(naJanela->isChecked());
    QTest::keyClick(naJanela, Qt::Key_Return);
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return impressao->vgFP && impressao->vgFP->isVisible(); }))
        << avisos.join(u';').toStdString();
    const QRect esperado(canto, area->size() - QSize(8, 8));
    (void)QTest::qWaitFor([&] { return impressao->vgFP->frameGeometry() == esperado; }, 10000);
    EXPECT_EQ(impressao->vgFP->frameGeometry().topLeft(), esperado.topLeft());
    EXPECT_EQ(impressao->vgFP->frameGeometry().size(), esperado.size());
    impressao->vgFP->close();
    impressao->close();
    output::DefineImpressoraDoPrograma(QString());
}

// The second station's edit of a record changed meanwhile is refused, also when the change filled
// a field that was empty when shown; nothing of the other station's change is lost.
TEST_F(Janelas, ConcorrenciaRecusaAlteracaoDeOutraEstacao) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                             "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', Null)"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(janela, nullptr);
    QTest::keyClick(janela->txtCp(2), Qt::Key_F2);
    DigitaCampo(*janela, 2, QStringLiteral("GASOLINA COMUM"));
    a.Executa(QStringLiteral("UPDATE Combustivel SET Valor = 6.5 WHERE Codigo_c = '001'"));
    a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(a.erros, std::vector<int>{3600});
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Descricao & '|' & Valor FROM Combustivel")),
              QStringList{QStringLiteral("GASOLINA|6,5")});
    // Form view: the edit stays open with the other station's value shown; a second save goes through.
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Descricao & '|' & Valor FROM Combustivel")),
              QStringList{QStringLiteral("GASOLINA COMUM|6,5")});
}

// Quick-add hands the new key back to the caller only when a record was inserted.
TEST_F(Janelas, ChamadaRapidaDevolveSoChaveGravada) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('050', 'VIAGEM')"));
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava);
        shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00310"));
        ASSERT_NE(janela, nullptr);
        QStringList devolvidas;
        janela->ChamadaRapida(QStringLiteral("1"), [&](const QString& chave) { devolvidas << chave; });
        EXPECT_FALSE(janela->txtCp(2)->isVisible());
        a.Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, 1, QStringLiteral("transporte escolar"));
        a.Menu(grava ? QStringLiteral("Menu_Salva") : QStringLiteral("Menu_Cancela"));
        QPointer<QWidget> fechada = janela;
        janela->close();
        QTRY_VERIFY_WITH_TIMEOUT(fechada.isNull(), zov::teste::kGuardaMs);
        EXPECT_EQ(devolvidas, grava ? QStringList{QStringLiteral("001")} : QStringList{});
    }
}

// The second click on a menu item brings the same window forward.
TEST_F(Janelas, UmaInstanciaPorClasse) {
    AmbienteJanelas a;
    shell::TelaEntrada* primeira = a.Abre(QStringLiteral("frmFrm00312"));
    a.Abre(QStringLiteral("frmFrm00313"));
    EXPECT_EQ(a.Abre(QStringLiteral("frmFrm00312")), primeira);
    EXPECT_EQ(a.principal->TelaAtiva(), primeira);
    EXPECT_TRUE(a.principal->Item(QStringLiteral("Menu_Frm00309"))->isEnabled());
}

TEST(CondicaoFiltro, ValoresDoUsuarioNuncaMudamACondicao) {
    const struct {
        int tipo;
        const char* texto;
        QVariant valor;
        const char* esperado;
    } casos[] = {
        {0, "AB", QStringLiteral("AB"), "[Tipo x] LIKE 'AB*'"},
        {0, "O'BRIEN", QStringLiteral("O'BRIEN"), "[Tipo x] LIKE 'O''BRIEN*'"},
        {0, "5*[#?", QString(), "[Tipo x] LIKE '5[*][[][#][?]*'"},
        {1, "12,5", QVariant::fromValue(zov::Decimal::parse(u"12,5").value()), "[Tipo x] = 12.5"},
        {1, "0", QVariant::fromValue(zov::Decimal()), ""},
        {2, "31/12/2024", QDate(2024, 12, 31), "[Tipo x] = #12/31/2024#"},
        {2, "99/99/9999", QVariant(), ""},
        {5, "0", 0, "[Tipo x] = 0"},
        {5, "1", 1, "[Tipo x] <> 0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(shell::CondicaoFiltro({}, {{QStringLiteral("Tipo x"), c.tipo, QString::fromUtf8(c.texto), c.valor}},
                                        QStringLiteral("SELECT * FROM T")),
                  QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(shell::CondicaoFiltro(QStringLiteral("A = 1"), {{QStringLiteral("B"), 0, QStringLiteral("X"), {}}}, {}),
              QStringLiteral("(A = 1) And (B LIKE 'X*')"));
    // The grid's own condition holding an OR keeps its meaning under the boxes' pieces.
    EXPECT_EQ(shell::CondicaoFiltro(QStringLiteral("A = 1 OR A = 2"),
                                    {{QStringLiteral("B"), 0, QStringLiteral("X"), {}}, {QStringLiteral("C"), 5, QStringLiteral("1"), {}}},
                                    {}),
              QStringLiteral("(A = 1 OR A = 2) And (B LIKE 'X*' And C <> 0)"));
    EXPECT_EQ(shell::CondicaoFiltro(QStringLiteral("A = 1 OR A = 2"), {{QStringLiteral("B"), 0, QString(), {}}}, {}),
              QStringLiteral("A = 1 OR A = 2"));
    // The saved query grid matches a number by its beginning.
    const auto numero = [](const char* texto) {
        return shell::CaixaFiltro{QStringLiteral("Valor"), 1, QString::fromUtf8(texto),
                                  QVariant::fromValue(zov::Decimal::parse(QString::fromUtf8(texto)).value())};
    };
    EXPECT_EQ(shell::CondicaoFiltro({}, {numero("12")}, {}, true), QStringLiteral("Valor LIKE '12*'"));
    EXPECT_EQ(shell::CondicaoFiltro({}, {numero("12,50")}, {}, true), QStringLiteral("Valor LIKE '12.5*'"));
    EXPECT_EQ(shell::CondicaoFiltro({}, {numero("0")}, {}, true), QString());
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// The organ rows of a secretariat: added, refused, changed, cancelled and deleted in the grid, each
// written on its own; a row another station changed meanwhile is refused, not overwritten.
TEST_F(Janelas, OrgaosDaSecretaria) {
    AmbienteJanelas a;
    // A key holding an apostrophe selects its own rows and nothing else.
    a.Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) "
                             "VALUES ('0''', 'OBRAS', 'ANA')"));
    a.Executa(QStringLiteral("INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao, "
                             "Codigo_unidade, Nome_unidade, Data_unidade) "
                             "VALUES ('0''', '2024', '01', 'GABINETE', '01', 'ADM', #01/02/2024#)"));
    a.Executa(QStringLiteral("INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao) "
                             "VALUES ('0', '2024', '09', 'OUTRA')"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    shell::GradeDetalhe* orgaos = janela->Detalhe();
    ASSERT_NE(orgaos, nullptr);
    platform::TarvoGrid& grade = *orgaos->Grid();
    EXPECT_EQ(orgaos->Linhas(), 2); // the row of '0'' and the place for a new one
    EXPECT_EQ(orgaos->Linha(0).value(2).toString(), QStringLiteral("GABINETE"));

    auto orgaosGravados = [&] {
        return a.Consulta(QStringLiteral("SELECT Exercicio & '|' & Codigo_orgao & '|' & Nome_orgao & '|' & "
                                         "Codigo_unidade FROM Orgao WHERE [Codigo secretaria] = '0''' "
                                         "ORDER BY Exercicio, Codigo_orgao"));
    };

    // A new row: typed with the edit lock open, refused while incomplete, written by Save once complete.
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    DigitaNaCelula(grade, 1, 0, QStringLiteral("2025"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::LinhaNova);
    a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_FALSE(a.mensagens.isEmpty());
    EXPECT_EQ(a.mensagens.last(), QStringLiteral("Órgão não pode ser vazio!"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::LinhaNova);
    DigitaNaCelula(grade, 1, 1, QStringLiteral("2"));
    DigitaNaCelula(grade, 1, 2, QStringLiteral("saude"));
    DigitaNaCelula(grade, 1, 3, QStringLiteral("3"));
    DigitaNaCelula(grade, 1, 4, QStringLiteral("fundo"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(orgaosGravados(), (QStringList{QStringLiteral("2024|01|GABINETE|01"), QStringLiteral("2025|02|SAUDE|03")}));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Data_unidade FROM Orgao WHERE Exercicio = '2025'")).value(0),
              zov::core::Hoje().toString(Qt::ISODate));

    // A change cancelled from the tool bar is dropped; saved, it is written.
    DigitaNaCelula(grade, 0, 2, QStringLiteral("descartado"));
    EXPECT_EQ(janela->vgSituacao, -3);
    a.Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(orgaos->Linha(0).value(2).toString(), QStringLiteral("GABINETE"));
    DigitaNaCelula(grade, 0, 2, QStringLiteral("gabinete do secretario"));
    EXPECT_EQ(janela->vgSituacao, -3);
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(orgaosGravados().value(0), QStringLiteral("2024|01|GABINETE DO SECRETARIO|01"));

    // Another station changed the row meanwhile: the change here is refused, theirs is kept.
    DigitaNaCelula(grade, 0, 2, QStringLiteral("perdido"));
    a.Executa(QStringLiteral("UPDATE Orgao SET Codigo_unidade = '07' WHERE Exercicio = '2024' AND Codigo_orgao = '01'"));
    a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(a.erros, std::vector<int>{3600});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(orgaosGravados().value(0), QStringLiteral("2024|01|GABINETE DO SECRETARIO|07"));

    // Delete asks and removes the row only.
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(1, 0));
    QTest::keyClick(&grade, Qt::Key_Delete);
    EXPECT_EQ(orgaosGravados(), QStringList{QStringLiteral("2024|01|GABINETE DO SECRETARIO|07")});
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Nome_orgao FROM Orgao WHERE [Codigo secretaria] = '0'")),
              QStringList{QStringLiteral("OUTRA")});
}

// A new secretariat is saved before its first organ row can be typed.
TEST_F(Janelas, OrgaoDeSecretariaNovaGravaCabecalhoAntes) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(janela->Detalhe()->Linhas(), 0);
    DigitaCampo(*janela, 1, QStringLiteral("educacao"));
    DigitaCampo(*janela, 2, QStringLiteral("maria"));
    janela->Detalhe()->Grid()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT [Codigo secretaria] FROM Secretaria")), QStringList{QStringLiteral("01")});
    EXPECT_EQ(janela->Detalhe()->Linhas(), 1);
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// Two stations on one data folder: a record held by F2 in one cannot be altered in the other; an
// edit made on what a station showed before the other changed it is refused and nothing is lost.
TEST_F(Janelas, DuasEstacoes) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                             "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', Null)"));
    SegundaEstacao b;
    ASSERT_TRUE(b.Inicia(a.unidade.pasta(), QStringLiteral("frmFrm00309")));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(janela, nullptr);

    QTest::keyClick(janela->txtCp(2), Qt::Key_F2);
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    EXPECT_EQ(b.Pede(QStringLiteral("f2")), QStringLiteral("trava 0"));
    DigitaCampo(*janela, 2, QStringLiteral("gasolina comum"));
    a.Menu(QStringLiteral("Menu_Salva"));
    auto gravado = [&] { return a.Consulta(QStringLiteral("SELECT Descricao & '|' & Valor FROM Combustivel")); };
    EXPECT_EQ(gravado(), QStringList{QStringLiteral("GASOLINA COMUM|")});

    // The lock is free again; the second station's F2 shows the record as stored now, so that its
    // edit goes through at once and keeps the first station's change.
    EXPECT_EQ(b.Pede(QStringLiteral("f2")), QStringLiteral("trava 1"));
    EXPECT_EQ(b.Pede(QStringLiteral("texto 2")), QStringLiteral("GASOLINA COMUM"));
    EXPECT_EQ(b.Pede(QStringLiteral("digita 3 7,5")), QStringLiteral("7,500"));
    EXPECT_EQ(b.Pede(QStringLiteral("salva")), QStringLiteral("erros"));
    EXPECT_EQ(gravado(), QStringList{QStringLiteral("GASOLINA COMUM|7,5")});
}

// Closing the program with a record held by F2 and another window open: every data window is gone
// before the exit asks about the backup. A data window ends its close a timer tick after it is
// asked; the exit went on at once, and the window, still the active one, became the backup
// question's owner and was deleted inside the question's own loop, the question with it (the
// program was killed). Afterwards nothing of this station holds the record.
TEST_F(Janelas, FechaOProgramaComARegistroTravado) {
    std::vector<QPointer<QWidget>> janelas;
    bool alguma = true;
    AmbienteJanelas a({}, [&](shell::ServicosPrincipal& s, std::function<shell::mdiZOV*()>) {
        s.saiComBackup = [&] {
            alguma = std::any_of(janelas.begin(), janelas.end(), [](const QPointer<QWidget>& j) { return !j.isNull(); });
        };
    });
    a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                             "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', Null)"));
    a.Executa(QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('050', 'VIAGEM')"));
    auto* combustivel = a.Abre(QStringLiteral("frmFrm00309"));
    auto* natureza = a.Abre(QStringLiteral("frmFrm00310"));
    ASSERT_TRUE(combustivel && natureza);
    janelas = {combustivel, natureza};
    a.principal->AreaTelas()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(combustivel->parentWidget()));
    QTest::keyClick(combustivel->txtCp(2), Qt::Key_F2);
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    a.principal->close();
    EXPECT_FALSE(alguma);
    SegundaEstacao b;
    ASSERT_TRUE(b.Inicia(a.unidade.pasta(), QStringLiteral("frmFrm00309")));
    EXPECT_EQ(b.Pede(QStringLiteral("f2")), QStringLiteral("trava 1"));
}

// A window brought to the front with Ctrl+Tab takes the keys at once: F2 opens its edit lock (the
// focus stayed on the frame, where F2 did nothing, while the status line said "tecle F2").
TEST_F(Janelas, CtrlTabDaAJanelaOsSeusTeclados) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                             "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', Null)"));
    a.Executa(QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('050', 'VIAGEM')"));
    shell::TelaEntrada* combustivel = a.Abre(QStringLiteral("frmFrm00309"));
    shell::TelaEntrada* natureza = a.Abre(QStringLiteral("frmFrm00310"));
    ASSERT_TRUE(combustivel && natureza);
    ASSERT_FALSE(shell::gAlteracaoLiberada);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_TRUE(EsperaQue([&] { return a.principal->AreaTelas()->activeSubWindow() == combustivel->parentWidget(); }));
    ASSERT_TRUE(EsperaQue([&] { return combustivel->isAncestorOf(QApplication::focusWidget()); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nenhum");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(shell::gAlteracaoLiberada);
}

// A window opened from the menu takes the keys in its first box, and a save with Ctrl+S leaves the
// cursor in the box the clerk saved from (the window itself, or its frame, takes no keys: the clerk
// had to click or Tab before F2 or typing did anything).
TEST_F(Janelas, JanelaAbertaESalvaFicaComOsTeclados) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                             "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', Null)"));
    shell::TelaEntrada* combustivel = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(combustivel, nullptr);
    auto nomeDoFoco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    ASSERT_TRUE(EsperaQue([&] { return QApplication::focusWidget() == combustivel->txtCp(0); })) << qPrintable(nomeDoFoco());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QLineEdit* descricao = combustivel->txtCp(2);
    ASSERT_EQ(QApplication::focusWidget(), descricao) << qPrintable(nomeDoFoco());
    QTest::keyClick(descricao, Qt::Key_End);
    QTest::keyClicks(descricao, QStringLiteral(" COMUM"));
    QTest::keyClick(descricao, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Descricao FROM Combustivel")), QStringList{QStringLiteral("GASOLINA COMUM")});
    EXPECT_TRUE(EsperaQue([&] { return QApplication::focusWidget() == descricao; })) << qPrintable(nomeDoFoco());
}

// A window picked again from the menu, already open (in front or behind), takes the keys in the box
// the clerk left in it; the main window gave the window itself the focus, where they moved nothing.
TEST_F(Janelas, JanelaEscolhidaDeNovoVoltaACaixaDeixada) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('050', 'VIAGEM')"));
    shell::TelaEntrada* natureza = a.Abre(QStringLiteral("frmFrm00310"));
    ASSERT_NE(natureza, nullptr);
    ASSERT_TRUE(EsperaQue([&] { return QApplication::focusWidget() == natureza->txtCp(0); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), natureza->txtCp(1));
    for (const char* antes : {"", "frmFrm00309"}) {
        SCOPED_TRACE(antes);
        if (*antes) { ASSERT_NE(a.Abre(QString::fromUtf8(antes)), nullptr); }
        ASSERT_EQ(a.Abre(QStringLiteral("frmFrm00310")), natureza);
        EXPECT_TRUE(EsperaQue([&] { return QApplication::focusWidget() == natureza->txtCp(1); }))
            << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nenhum");
    }
}

// Closing a window gives the front back to the window the clerk came from, not to the first one
// opened (the clerk's next keys went into another window than the one being worked in).
TEST_F(Janelas, FecharVoltaAJanelaDeOndeVeio) {
    AmbienteJanelas a;
    shell::TelaEntrada* natureza = a.Abre(QStringLiteral("frmFrm00310"));
    shell::TelaEntrada* combustivel = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_EQ(a.Abre(QStringLiteral("frmFrm00310")), natureza);
    ASSERT_EQ(a.Abre(QStringLiteral("frmFrm00309")), combustivel);
    AmbienteJanelas::Fecha(a.Abre(QStringLiteral("frmFrm00312")));
    ASSERT_NE(a.principal->AreaTelas()->activeSubWindow(), nullptr);
    EXPECT_EQ(a.principal->AreaTelas()->activeSubWindow()->widget(), combustivel);
}

// Only the window the clerk stands in holds its record's lock. A window behind, shown again after a
// save or a delete in the one in front while the edit lock stays open, neither keeps its record
// from the other station nor reports that station's lock in the middle of the clerk's work (which
// closed the edit lock under the clerk, the work done all the same).
TEST_F(Janelas, SoAJanelaDaFrenteTravaSeuRegistro) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                             "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', Null)"));
    for (const char* n : {"050", "051", "052"})
        a.Executa(QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('%1', 'VIAGEM')").arg(QLatin1String(n)));
    SegundaEstacao b;
    ASSERT_TRUE(b.Inicia(a.unidade.pasta(), QStringLiteral("frmFrm00309")));
    shell::TelaEntrada* combustivel = a.Abre(QStringLiteral("frmFrm00309"));
    shell::TelaEntrada* natureza = a.Abre(QStringLiteral("frmFrm00310"));
    ASSERT_TRUE(combustivel && natureza);
    auto restantes = [&] { return a.Consulta(QStringLiteral("SELECT Codigo_n FROM Natureza ORDER BY 1")).size(); };

    // The other station holds the fuel: a delete in front, the edit lock open, re-reads the fuel
    // window behind without a word of that lock.
    EXPECT_EQ(b.Pede(QStringLiteral("f2")), QStringLiteral("trava 1"));
    QTest::keyClick(natureza->txtCp(1), Qt::Key_F2);
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    a.Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(restantes(), 2);
    EXPECT_EQ(a.erros, std::vector<int>{});
    EXPECT_TRUE(shell::gAlteracaoLiberada);

    // The other station saves and lets the fuel go; after another delete in front the fuel behind
    // is still free for it.
    EXPECT_EQ(b.Pede(QStringLiteral("digita 3 7,5")), QStringLiteral("7,500"));
    EXPECT_EQ(b.Pede(QStringLiteral("salva")), QStringLiteral("erros"));
    a.Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(restantes(), 1);
    EXPECT_EQ(b.Pede(QStringLiteral("f2")), QStringLiteral("trava 1"));
    EXPECT_EQ(a.erros, std::vector<int>{});

    // Brought to the front, the fuel window takes its lock, and tells that the other station has it.
    a.principal->AreaTelas()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(combustivel->parentWidget()));
    EXPECT_EQ(a.erros, std::vector<int>{3260});
    EXPECT_FALSE(shell::gAlteracaoLiberada);
}

// A record another station holds, asked for with F2, reached with the edit lock open or shown by a
// window opened meanwhile: the refusal is told once, over that record as stored with its own rows,
// while the status line and the Alterar button say that the record is locked, as keys into it are
// refused.
TEST_F(Janelas, RegistroDeOutraEstacaoRecusadoComoEstaGravado) {
    AmbienteJanelas a;
    for (const char* sql : {"INSERT INTO Secretaria VALUES ('01', 'SAUDE', 'MARIA DA SILVA', '123/2024')",
                            "INSERT INTO Secretaria VALUES ('02', 'EDUCACAO', 'JOSE SOUZA', '124/2024')",
                            "INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao) "
                            "VALUES ('01', '2026', '01', 'FUNDO DA SAUDE')",
                            "INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao) "
                            "VALUES ('02', '2026', '01', 'FUNDO DA EDUCACAO')",
                            "INSERT INTO Combustivel VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.1)"})
        a.Executa(QString::fromUtf8(sql));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    auto* estado = a.principal->findChild<QLabel*>(QStringLiteral("labEstado"));
    ASSERT_NE(estado, nullptr);
    // The body shown in the grid and the status line at the moment each refusal is told; the
    // events go on meanwhile, as under a message box.
    QStringList orgaoAoRecusar, estadoAoRecusar, janelaAoRecusar;
    auto recusas = shell::costuras::ErroDaOperacao.EmTeste([&](const shell::RespostaExecutar::Erro& e) {
        if (janela) orgaoAoRecusar << janela->Detalhe()->Grid()->model()->index(0, 2).data().toString();
        estadoAoRecusar << estado->text();
        const QMdiSubWindow* frente = a.principal->AreaTelas()->currentSubWindow();
        janelaAoRecusar << (frente && frente->isVisible() ? frente->widget()->objectName() : QString());
        a.Erro(e);
        QApplication::processEvents();
    });
    auto travado = [&] {
        EXPECT_FALSE(shell::gAlteracaoLiberada);
        EXPECT_FALSE(a.principal->Botao(QStringLiteral("Botao(4)"))->isChecked());
        EXPECT_EQ(estado->text(), shell::TextoRegistroTravado(janela));
    };

    // Station B renames secretariat 01, which this station shows, and holds it again.
    SegundaEstacao b;
    ASSERT_TRUE(b.Inicia(a.unidade.pasta(), QStringLiteral("frmFrm00311")));
    EXPECT_EQ(b.Pede(QStringLiteral("f2")), QStringLiteral("trava 1"));
    EXPECT_EQ(b.Pede(QStringLiteral("digita 1 SAUDE E BEM ESTAR")), QStringLiteral("SAUDE E BEM ESTAR"));
    EXPECT_EQ(b.Pede(QStringLiteral("salva")), QStringLiteral("erros"));
    ASSERT_EQ(a.Consulta(QStringLiteral("SELECT Descricao FROM Secretaria WHERE [Codigo secretaria] = '01'")),
              QStringList{QStringLiteral("SAUDE E BEM ESTAR")});
    EXPECT_EQ(b.Pede(QStringLiteral("f2")), QStringLiteral("trava 1"));

    // F2 here: refused, the record shown as B stored it.
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(a.erros, std::vector<int>{3260});
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("SAUDE E BEM ESTAR"));
    travado();

    // On 02 the lock opens; back on 01 it is refused over 01's own body.
    a.erros.clear();
    orgaoAoRecusar.clear();
    estadoAoRecusar.clear();
    a.Menu(QStringLiteral("Menu_Seguinte"));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    EXPECT_EQ(estado->text(), shell::TextoEdicaoLiberada());
    a.Menu(QStringLiteral("Menu_Anterior"));
    EXPECT_EQ(a.erros, std::vector<int>{3260});
    EXPECT_EQ(orgaoAoRecusar, QStringList{QStringLiteral("FUNDO DA SAUDE")});
    EXPECT_EQ(estadoAoRecusar, QStringList{shell::TextoRegistroTravado(janela)});
    EXPECT_EQ(janela->txtCp(0)->text(), QStringLiteral("01"));
    travado();

    // With the lock open in the fuels window, the secretariats' window opened from the menu shows
    // 01: refused once, over it.
    AmbienteJanelas::Fecha(janela);
    janela = nullptr;
    a.erros.clear();
    janelaAoRecusar.clear();
    shell::TelaEntrada* combustivel = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(combustivel, nullptr);
    QTest::keyClick(combustivel->txtCp(1), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    janela = a.Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    ASSERT_TRUE(EsperaQue([&] { return !a.erros.empty(); }));
    EXPECT_EQ(a.erros, std::vector<int>{3260});
    EXPECT_EQ(janelaAoRecusar, QStringList{QStringLiteral("frmFrm00311")});
    travado();
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// Pictures of every window in form and grid view, for looking at (run on a real display with
// ZOV_CAPTURAS naming the folder, and --gtest_also_run_disabled_tests).
TEST_F(Janelas, DISABLED_Capturas) {
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
    ASSERT_FALSE(pasta.isEmpty());
    AmbienteJanelas a;
    for (const char* sql :
         {"INSERT INTO Combustivel VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA COMUM', 6.29)",
          "INSERT INTO Combustivel VALUES ('002', '2 - LUBRIFICANTE', 'OLEO 20W50', 32.5)",
          "INSERT INTO Natureza VALUES ('001', 'TRANSPORTE ESCOLAR')", "INSERT INTO Natureza VALUES ('002', 'SAUDE')",
          "INSERT INTO Tipo_servico VALUES ('0001', '3 - SERVIÇOS MECÂNICOS', 'RETIFICA DE MOTOR', 85)",
          "INSERT INTO Pecas VALUES ('0001', '4 - PNEU', 'PNEU 275/80 R22,5')",
          "INSERT INTO Municipio VALUES ('043', 'SOBRAL')",
          "INSERT INTO Secretaria VALUES ('01', 'SECRETARIA DE SAUDE', 'MARIA DA SILVA', '123/2024')",
          "INSERT INTO Orgao VALUES ('01', '2024', '05', 'FUNDO MUNICIPAL DE SAUDE', '01', 'HOSPITAL', #01/02/2024#)"}) {
        a.Executa(QString::fromUtf8(sql));
    }
    for (const char* classe : {"frmFrm00309", "frmFrm00310", "frmFrm00312", "frmFrm00313", "frmFrm00314", "frmFrm00311"}) {
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        QApplication::processEvents();
        a.principal->grab().save(QStringLiteral("%1/%2-form.png").arg(pasta, QString::fromUtf8(classe)));
        a.Menu(QStringLiteral("Menu_Browse"));
        QApplication::processEvents();
        a.principal->grab().save(QStringLiteral("%1/%2-grade.png").arg(pasta, QString::fromUtf8(classe)));
        a.Menu(QStringLiteral("Menu_Browse"));
        QPointer<QWidget> fechada = janela;
        janela->close();
        QTRY_VERIFY_WITH_TIMEOUT(fechada.isNull(), zov::teste::kGuardaMs);
    }
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// The order selector lists the table's indexes; choosing one reorders the window's records.
TEST_F(Janelas, SeletorDeOrdemReordena) {
    AmbienteJanelas a;
    for (const char* linha : {"'0001', '4 - PNEU', 'ZETA'", "'0002', '4 - PNEU', 'ALFA'", "'0003', '4 - PNEU', 'MEIO'"})
        a.Executa(QStringLiteral("INSERT INTO Pecas VALUES (%1)").arg(QString::fromUtf8(linha)));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00313"));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->txtCp(0)->text(), QStringLiteral("0001"));
    shell::FormataCampos* seletor = shell::gComboIndices;
    ASSERT_NE(seletor, nullptr);
    const QStringList indices = shell::gListaIndices.split(u'|', Qt::SkipEmptyParts);
    const int alvo = 2 + static_cast<int>(indices.indexOf(QStringLiteral("Descricao peca")));
    ASSERT_GE(alvo, 2);
    ASSERT_TRUE(seletor->CtPri()->isEnabled());
    seletor->CtPri()->setFocus();
    while (seletor->ListIndex() < alvo) QTest::keyClick(seletor->CtPri(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(janela->vgIndEmUso, alvo);
    EXPECT_EQ(janela->txtCp(2)->text(), QStringLiteral("ALFA"));
    a.Menu(QStringLiteral("Menu_Seguinte"));
    EXPECT_EQ(janela->txtCp(2)->text(), QStringLiteral("MEIO"));
    a.Menu(QStringLiteral("Menu_Browse"));
    EXPECT_EQ(janela->dbgBrowse()->model()->index(0, 2).data().toString(), QStringLiteral("ALFA"));
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// F12 in a field that names a registry window opens it inserting; the key saved there comes back
// into the field when that window closes.
TEST_F(Janelas, InclusaoRapidaComF12) {
    AmbienteJanelas a;
    registries::DefinicaoCatalogo definicao{
        900, QStringLiteral("Municipio"), QStringLiteral("Codigo municipio"), 0, QStringLiteral("Chamador"),
        {{.campo = QStringLiteral("Codigo_municipio"), .mascara = QStringLiteral("999"), .zeros = true},
         {.campo = QStringLiteral("Descricao"), .mascara = QStringLiteral("@!"),
          .inclusaoRapida = QStringLiteral("frmFrm00310")}},
        {}, {}, 1};
    auto* chamador = new registries::JanelaCatalogo(definicao);
    a.principal->AreaTelas()->setActiveSubWindow(a.principal->AreaTelas()->addSubWindow(chamador));
    chamador->show();
    QApplication::processEvents();
    a.Menu(QStringLiteral("Menu_Inclui"));
    chamador->txtCp(1)->setFocus();
    QTest::keyClick(chamador->txtCp(1), Qt::Key_F12);
    auto* naturezas = dynamic_cast<shell::TelaEntrada*>(a.principal->TelaAtiva());
    ASSERT_NE(naturezas, nullptr);
    ASSERT_NE(naturezas, chamador);
    EXPECT_EQ(naturezas->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(naturezas->txtCp(2)->text(), QStringLiteral("1")); // the hidden marker
    DigitaCampo(*naturezas, 1, QStringLiteral("viagem a capital"));
    a.Menu(QStringLiteral("Menu_Salva"));
    QPointer<QWidget> fechada = naturezas;
    naturezas->close();
    QTRY_VERIFY_WITH_TIMEOUT(fechada.isNull(), zov::teste::kGuardaMs);
    QTRY_COMPARE_WITH_TIMEOUT(chamador->txtCp(1)->text(), QStringLiteral("001"), zov::teste::kGuardaMs);
    EXPECT_EQ(chamador->vgSituacao, shell::SituacaoTela::Incluindo);
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// Esc with unsaved changes asks: Cancel keeps the window and the typed text, No closes it (one
// timer tick later) and writes nothing.
TEST_F(Janelas, EscPerguntaAntesDeFechar) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Natureza VALUES ('001', 'VIAGEM')"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00310"));
    ASSERT_NE(janela, nullptr);
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    DigitaCampo(*janela, 1, QStringLiteral("outra"));
    QPointer<QWidget> viva = janela;
    a.respostaSaida = shell::RespostaSaida::Cancelar;
    QTest::keyClick(janela->txtCp(1), Qt::Key_Escape);
    // A close put off by the answer would come one close interval later: a timer of that interval
    // set now fires after it, whatever the machine's speed.
    bool depoisDoFecho = false;
    QTimer::singleShot(shell::kIntervaloFechoMs, [&] { depoisDoFecho = true; });
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return depoisDoFecho; }));
    ASSERT_FALSE(viva.isNull());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("OUTRA"));
    a.respostaSaida = shell::RespostaSaida::Nao;
    QTest::keyClick(janela->txtCp(1), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(viva.isNull(), zov::teste::kGuardaMs);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Descricao FROM Natureza")), QStringList{QStringLiteral("VIAGEM")});
    EXPECT_FALSE(shell::gAlteracaoLiberada);
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// A list field is chosen from its list with the keys: F4 opens it, Down and Enter choose.
TEST_F(Janelas, ListaDoCampoPorTeclas) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    QLineEdit* tipo = janela->txtCp(1);
    tipo->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return QApplication::focusWidget() == tipo; }));
    QTest::keyClick(tipo, Qt::Key_F4);
    shell::frmGMCale& lista = a.popups->JanelaLista(janela->Campo(1));
    ASSERT_TRUE(lista.isVisible());
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return QApplication::focusWidget() == lista.lst(); }));
    QTest::keyClick(lista.lst(), Qt::Key_Down);
    QTest::keyClick(lista.lst(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(tipo->text(), QStringLiteral("2 - LUBRIFICANTE"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
}

} // namespace
} // namespace zov::teste
