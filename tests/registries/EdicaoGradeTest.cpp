#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "platform/ui/TarvoGrid.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/CodigosTela.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QLineEdit>
#include <QProcess>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace zov::teste {
namespace {

// The fuels window in grid view over three fuels; columns: code, kind, description, value.
class EdicaoGrade : public ::testing::Test {
protected:
    // Before the fixture is made: its surroundings make windows.
    static void SetUpTestSuite() { AplicacaoDeTeste(); }
    void SetUp() override {
        for (const char* sql : {"INSERT INTO Combustivel VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.1)",
                                "INSERT INTO Combustivel VALUES ('002', '1 - COMBUSTÍVEL', 'DIESEL', 5.9)",
                                "INSERT INTO Combustivel VALUES ('003', '2 - LUBRIFICANTE', 'OLEO 20W50', 30)"})
            a.Executa(QString::fromUtf8(sql));
        janela = a.Abre(QStringLiteral("frmFrm00309"));
        ASSERT_NE(janela, nullptr);
        a.Menu(QStringLiteral("Menu_Browse"));
        grade = janela->dbgBrowse();
        ASSERT_TRUE(grade->isVisible());
        ASSERT_EQ(grade->model()->rowCount(), 3);
    }

    QString Celula(int linha, int coluna) const { return grade->model()->index(linha, coluna).data().toString(); }
    QStringList Linha(const char* codigo) const {
        return a.Consulta(QStringLiteral("SELECT [Tipo combustivel] & '|' & Descricao & '|' & Valor FROM Combustivel "
                                         "WHERE Codigo_c = '%1'").arg(QString::fromUtf8(codigo)));
    }
    // F2 on the grid's row opens the edit lock, as in the form.
    void AbreTrava(int linha) {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, 0));
        QApplication::processEvents();
        QTest::keyClick(grade, Qt::Key_F2);
        QApplication::processEvents();
    }
    // Runs the write the grid queued when its editor closed.
    static void EsperaGravacao() { QApplication::processEvents(); }

    AmbienteJanelas a;
    shell::TelaEntrada* janela = nullptr;
    platform::TarvoGrid* grade = nullptr;
};

// A cell typed over is written through the save of the form: mask, list item, validation; a
// refused edit keeps the cell in edit with the text typed and writes nothing.
TEST_F(EdicaoGrade, CelulaGravadaComoOFormulario) {
    struct Caso {
        int coluna;
        const char* digitado;
        const char* gravado;  // the row as the file holds it afterwards
        const char* mensagem; // nullptr when accepted
    };
    const Caso casos[] = {
        {2, "diesel s10", "1 - COMBUSTÍVEL|DIESEL S10|5,9", nullptr},
        {1, "3", "3 - FLEX|DIESEL S10|5,9", nullptr},
        {3, "6,25", "3 - FLEX|DIESEL S10|6,25", nullptr},
        {1, "9", "3 - FLEX|DIESEL S10|6,25", "9 não é um item da lista."},
        {2, " ", "3 - FLEX|DIESEL S10|6,25", "Descrição não pode ser vazia!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        a.mensagens.clear();
        AbreTrava(1);
        ASSERT_TRUE(grade->AllowUpdate);
        DigitaNaCelula(*grade, 1, c.coluna, QString::fromUtf8(c.digitado));
        EsperaGravacao();
        EXPECT_EQ(Linha("002"), QStringList{QString::fromUtf8(c.gravado)});
        if (!c.mensagem) {
            EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
            EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
            const QString parte = QString::fromUtf8(c.gravado).split(u'|').at(c.coluna - 1);
            EXPECT_EQ(Celula(1, c.coluna), c.coluna == 3 ? janela->Campo(3).FormatText(parte) : parte);
            EXPECT_FALSE(grade->EmEdicao());
            continue;
        }
        EXPECT_EQ(a.mensagens, QStringList{QString::fromUtf8(c.mensagem)});
        // Still editing, with what was typed; the cancel restores the row.
        EXPECT_TRUE(grade->EmEdicao());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.digitado));
        QTest::keyClick(editor, Qt::Key_Escape);
        if (janela->vgSituacao == shell::SituacaoTela::Alterando) a.Menu(QStringLiteral("Menu_Cancela"));
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    }
    EXPECT_EQ(Celula(1, 2), QStringLiteral("DIESEL S10"));
    EXPECT_EQ(Linha("001"), QStringList{QStringLiteral("1 - COMBUSTÍVEL|GASOLINA|6,1")});
}

// Without the edit lock (or the right to alter) typing on a cell edits nothing.
TEST_F(EdicaoGrade, SemTravaNaoEdita) {
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 2));
    QTest::keyClick(grade, Qt::Key_X);
    QApplication::processEvents();
    EXPECT_FALSE(grade->EmEdicao());
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(Linha("001"), QStringList{QStringLiteral("1 - COMBUSTÍVEL|GASOLINA|6,1")});
}

// A row another station changed after the grid read it is not overwritten: the edit is refused
// with the concurrency message of the grid view, and the grid shows that station's values.
TEST_F(EdicaoGrade, ConcorrenciaNaGrade) {
    AbreTrava(0);
    QProcess estacao;
    estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_comando"),
                  {a.unidade.pasta(), QStringLiteral("UPDATE Combustivel SET Valor = 7 WHERE Codigo_c = '001'")});
    ASSERT_TRUE(estacao.waitForFinished(zov::teste::kGuardaMs));
    ASSERT_EQ(estacao.exitCode(), 0) << estacao.readAllStandardError().toStdString();
    DigitaNaCelula(*grade, 0, 2, QStringLiteral("ALCOOL"));
    EsperaGravacao();
    EXPECT_EQ(a.erros, std::vector<int>{3601});
    EXPECT_EQ(Linha("001"), QStringList{QStringLiteral("1 - COMBUSTÍVEL|GASOLINA|7")});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(Celula(0, 2), QStringLiteral("GASOLINA"));
    EXPECT_EQ(Celula(0, 3), janela->Campo(3).FormatText(QStringLiteral("7")));
}

// The Delete key on a grid row asks and deletes that record; No keeps it.
TEST_F(EdicaoGrade, ExclusaoPelaGrade) {
    for (const bool sim : {false, true}) {
        a.confirma = sim;
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(2, 0));
        QApplication::processEvents();
        QTest::keyClick(grade, Qt::Key_Delete);
        QApplication::processEvents();
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Count(*) FROM Combustivel")),
                  QStringList{sim ? QStringLiteral("2") : QStringLiteral("3")});
        EXPECT_EQ(grade->model()->rowCount(), sim ? 2 : 3);
    }
    EXPECT_TRUE(Linha("003").isEmpty());
}

// The grid takes the keys once shown, and the row each movement key reaches is the one marked and
// the window's current record (Ctrl+Home/Ctrl+End too, which the view alone moves to unmarked); the
// form shows that record and the grid comes back on it, also from the last column (End), from which
// the hidden grid once moved on a row as for Tab.
TEST_F(EdicaoGrade, TeclasMovemEMarcamALinha) {
    EXPECT_EQ(janela->focusWidget(), grade);
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificador;
        int linha;
    } casos[] = {{Qt::Key_Down, Qt::NoModifier, 1},    {Qt::Key_End, Qt::NoModifier, 1}, {Qt::Key_End, Qt::ControlModifier, 2},
                 {Qt::Key_Home, Qt::ControlModifier, 0}, {Qt::Key_PageDown, Qt::NoModifier, 2},
                 {Qt::Key_Up, Qt::NoModifier, 1}};
    for (const auto& c : casos) {
        QTest::keyClick(grade, c.tecla, c.modificador);
        QApplication::processEvents();
        EXPECT_EQ(grade->currentIndex().row(), c.linha) << c.tecla;
        EXPECT_EQ(grade->selectionModel()->selectedRows().size(), 1) << c.tecla;
        EXPECT_TRUE(grade->selectionModel()->isRowSelected(c.linha, {})) << c.tecla;
        EXPECT_EQ(janela->Campo(0).Text(), Celula(c.linha, 0)) << c.tecla;
        // The form shows the same record, and the grid comes back on it.
        a.Menu(QStringLiteral("Menu_Browse"));
        EXPECT_EQ(janela->Campo(0).Text(), Celula(c.linha, 0)) << c.tecla << " form";
        a.Menu(QStringLiteral("Menu_Browse"));
        EXPECT_EQ(grade->currentIndex().row(), c.linha) << c.tecla << " back";
        grade->setFocus();
    }
}

// A cell kept in capitals shows them as they are typed, what the form's box does, and the file holds
// what the cell showed.
TEST_F(EdicaoGrade, CelulaMostraMaiusculasAoDigitar) {
    AbreTrava(1);
    grade->setCurrentIndex(grade->model()->index(1, 2));
    QTest::keyClick(grade, 'd');
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("iesel s-10"));
    EXPECT_EQ(editor->text(), QStringLiteral("DIESEL S-10"));
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, 'x');
    EXPECT_EQ(editor->text(), QStringLiteral("DIESEL S-1X0")) << "typed where the cursor stands";
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EsperaGravacao();
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(Linha("002").value(0).section(u'|', 1, 1), QStringLiteral("DIESEL S-1X0"));
    EXPECT_EQ(Celula(1, 2), QStringLiteral("DIESEL S-1X0"));
}

// Going to the grid and back to the form leaves the window's frame as the form had it: the frame
// grows for the grid's room, never for the form's return.
TEST(VisaoGrade, VoltaAoFormularioNoMesmoTamanho) {
    AplicacaoDeTeste();
    AmbienteJanelas a;
    for (const char* classe : {"frmFrm00307", "frmFrm00309"}) {
        SCOPED_TRACE(classe);
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        QWidget* moldura = janela->parentWidget();
        const QSize formulario = moldura->size();
        for (int vez = 0; vez < 2; ++vez) {
            a.Menu(QStringLiteral("Menu_Browse"));
            a.Menu(QStringLiteral("Menu_Browse"));
            EXPECT_EQ(moldura->size(), formulario) << vez;
        }
        AmbienteJanelas::Fecha(janela);
    }
}

// Back from the grid the keys go on in the form: in the box the user left for the grid, else in the
// form's first box; never in a detail grid of the form, which the focus chain reaches after the grid.
TEST(VisaoGrade, VoltaAoFormularioComOFocoNaCaixa) {
    AplicacaoDeTeste();
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    ASSERT_NE(janela->Detalhe(), nullptr);
    QWidget* detalhe = janela->Detalhe()->Grid();
    for (QWidget* caixa : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(janela->txtCp(2))}) {
        SCOPED_TRACE(caixa ? "caixa" : "nenhuma");
        if (caixa) caixa->setFocus();
        a.Menu(QStringLiteral("Menu_Browse"));
        ASSERT_EQ(janela->focusWidget(), janela->dbgBrowse());
        a.Menu(QStringLiteral("Menu_Browse"));
        QWidget* foco = janela->focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_TRUE(janela->Painel()->isAncestorOf(foco)) << foco->objectName().toStdString();
        EXPECT_FALSE(foco == detalhe || detalhe->isAncestorOf(foco)) << foco->objectName().toStdString();
        if (caixa) { EXPECT_EQ(foco, caixa) << foco->objectName().toStdString(); }
    }
}

// Each key from a cell of a window's detail grid: whether the focus leaves the grid. Tab goes out
// from the last cell and Shift+Tab from the first; elsewhere they go from cell to cell (Ctrl+Tab is
// the main area's, from window to window).
void TabNaGradeDetalhe(shell::TelaEntrada& janela) {
    platform::TarvoGrid* detalhe = janela.Detalhe()->Grid();
    const int ultima = detalhe->model()->columnCount() - 1;
    const int linhas = detalhe->model()->rowCount();
    ASSERT_GT(ultima, 0);
    ASSERT_GT(linhas, 0);
    const struct {
        const char* nome;
        int linha, coluna;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        bool sai;
    } casos[] = {
        {"Tab na última célula", linhas - 1, ultima, Qt::Key_Tab, Qt::NoModifier, true},
        {"Tab na primeira célula", 0, 0, Qt::Key_Tab, Qt::NoModifier, false},
        {"Shift+Tab na primeira célula", 0, 0, Qt::Key_Backtab, Qt::ShiftModifier, true},
        {"Shift+Tab na última célula", linhas - 1, ultima, Qt::Key_Backtab, Qt::ShiftModifier, false},
        {"Tab no fim da primeira linha", 0, ultima, Qt::Key_Tab, Qt::NoModifier, false},
        {"Shift+Tab no início da última linha", linhas - 1, 0, Qt::Key_Backtab, Qt::ShiftModifier, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        detalhe->setFocus();
        detalhe->setCurrentIndex(detalhe->model()->index(c.linha, c.coluna));
        ASSERT_EQ(janela.focusWidget(), detalhe);
        QTest::keyClick(detalhe, c.tecla, c.modificadores);
        QApplication::processEvents();
        QWidget* foco = janela.focusWidget();
        const bool naGrade = foco == detalhe || (foco && detalhe->isAncestorOf(foco));
        EXPECT_EQ(!naGrade, c.sai) << (foco ? foco->objectName().toStdString() : "nenhum");
        if (!c.sai) { EXPECT_NE(detalhe->currentIndex(), detalhe->model()->index(c.linha, c.coluna)); }
    }
    // From the editor of the last cell, the edit lock open (F2): Tab hands the text on and leaves.
    detalhe->setFocus();
    QTest::keyClick(detalhe, Qt::Key_F2);
    const QModelIndex ultimaCelula = detalhe->model()->index(linhas - 1, ultima);
    detalhe->setCurrentIndex(ultimaCelula);
    detalhe->edit(ultimaCelula);
    QWidget* editor = detalhe->indexWidget(ultimaCelula);
    if (!editor) editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && detalhe->isAncestorOf(editor)) << "sem editor";
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    QWidget* foco = janela.focusWidget();
    EXPECT_FALSE(foco == detalhe || (foco && detalhe->isAncestorOf(foco))) << "do editor";
}

// Secretariat 01 with a body of 2026 for each code given: the Secretarias window's item grid.
void SecretariaComOrgaos(AmbienteJanelas& a, std::initializer_list<const char*> orgaos) {
    a.Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')"));
    for (const char* orgao : orgaos)
        a.Executa(QStringLiteral("INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao) "
                                 "VALUES ('01', '2026', '%1', 'ORGAO %1')")
                      .arg(QString::fromUtf8(orgao)));
}

// A detail grid's cell kept in capitals shows them as they are typed, as the browse grid's does.
TEST(GradeDetalheTab, CelulaMostraMaiusculasAoDigitar) {
    AplicacaoDeTeste();
    AmbienteJanelas a;
    SecretariaComOrgaos(a, {});
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    ASSERT_NE(janela->Detalhe(), nullptr);
    platform::TarvoGrid* detalhe = janela->Detalhe()->Grid();
    detalhe->setFocus();
    QTest::keyClick(detalhe, Qt::Key_F2);
    detalhe->setCurrentIndex(detalhe->model()->index(0, 2)); // Nome do Órgão
    QTest::keyClick(detalhe, 'g');
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && detalhe->isAncestorOf(editor));
    QTest::keyClicks(editor, QStringLiteral("abinete do prefeito"));
    EXPECT_EQ(editor->text(), QStringLiteral("GABINETE DO PREFEITO"));
}

// In an item grid the cell keys type into stands out of its marked row: drawn unmarked (the
// grid's base colour) where the rest of the row shows the marking colour.
TEST(GradeDetalheTab, CelulaAtualSeDestacaDaLinha) {
    AplicacaoDeTeste();
    AmbienteJanelas a;
    SecretariaComOrgaos(a, {"01"});
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    platform::TarvoGrid* detalhe = janela->Detalhe()->Grid();
    a.principal->show();
    a.principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.principal.get()));
    detalhe->setFocus();
    ASSERT_TRUE(detalhe->hasFocus());
    for (int coluna : {2, 4}) {
        SCOPED_TRACE(coluna);
        const int vizinha = coluna == 2 ? 4 : 2;
        detalhe->setCurrentIndex(detalhe->model()->index(0, coluna));
        QApplication::processEvents();
        ASSERT_TRUE(detalhe->selectionModel()->isRowSelected(0, {}));
        const QImage imagem = detalhe->viewport()->grab().toImage();
        // A point of each cell right of its short text, clear of the frame.
        auto ponto = [&](int c) {
            const QRect r = detalhe->visualRect(detalhe->model()->index(0, c));
            return imagem.pixelColor(r.right() - 6, r.center().y());
        };
        const QColor base = detalhe->viewport()->palette().color(QPalette::Base);
        EXPECT_EQ(ponto(coluna), base);
        EXPECT_NE(ponto(vizinha), base);
    }
}

TEST(GradeDetalheTab, SaiPelasPontas) {
    AplicacaoDeTeste();
    AmbienteJanelas a;
    // A secretariat with two bodies and a contract with two items: detail grids of two rows.
    SecretariaComOrgaos(a, {"01", "02"});
    a.Executa(QStringLiteral("INSERT INTO Contrato (Numero_contrato) VALUES ('CT-01/2026')"));
    for (const char* combustivel : {"001", "002"})
        a.Executa(QStringLiteral("INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT-01/2026', '%1', 10)")
                      .arg(QString::fromUtf8(combustivel)));
    for (const char* classe : {"frmFrm00311", "frmFrm00379"}) {
        SCOPED_TRACE(classe);
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        ASSERT_NE(janela->Detalhe(), nullptr);
        TabNaGradeDetalhe(*janela);
        AmbienteJanelas::Fecha(janela);
    }
}

// The Secretarias window on secretariat 01 with bodies 01, 02 and 03, every column filled, so that
// a body changed in its item grid saves.
class OrgaosNaGrade : public ::testing::Test {
protected:
    // Before the fixture is made: its surroundings make windows.
    static void SetUpTestSuite() { AplicacaoDeTeste(); }
    void SetUp() override {
        a.Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')"));
        for (const char* orgao : {"01", "02", "03"})
            a.Executa(QStringLiteral("INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao, "
                                     "Codigo_unidade, Nome_unidade, Data_unidade) "
                                     "VALUES ('01', '2026', '%1', 'ORGAO %1', '01', 'UNIDADE', #01/02/2026#)")
                          .arg(QString::fromUtf8(orgao)));
        janela = a.Abre(QStringLiteral("frmFrm00311"));
        ASSERT_NE(janela, nullptr);
        detalhe = janela->Detalhe()->Grid();
    }

    AmbienteJanelas a;
    shell::TelaEntrada* janela = nullptr;
    platform::TarvoGrid* detalhe = nullptr;
};

// A save that moves a row in the grid's order leaves the cursor with the row it stood on, wherever
// the order puts it: the row moved to with Down, the row saved with Ctrl+S (also a new one); the
// name typed next lands in that row, in the window and in the file.
TEST_F(OrgaosNaGrade, CursorSegueALinhaQueAGravacaoMoveu) {
    auto orgaoAtual = [&] { return detalhe->model()->index(detalhe->currentIndex().row(), 1).data().toString(); };
    // Types into the cell the cursor stands on, then the key that leaves it.
    auto digitaAqui = [&](const QString& texto, Qt::Key sai, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(detalhe, texto.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, detalhe) << "no cell editor opened";
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, sai, mod);
        QApplication::processEvents();
    };
    auto nomes = [&] {
        return a.Consulta(QStringLiteral("SELECT Codigo_orgao & '=' & Nome_orgao FROM Orgao ORDER BY Codigo_orgao"));
    };
    detalhe->setFocus();
    QTest::keyClick(detalhe, Qt::Key_F2);

    // Body 01 becomes 05, and Down goes on to body 02: the save puts 05 last, 02 first.
    detalhe->setCurrentIndex(detalhe->model()->index(0, 1));
    digitaAqui(QStringLiteral("05"), Qt::Key_Down);
    ASSERT_EQ(janela->Detalhe()->EstadoLinha(), shell::LinhaPendente::Nenhuma) << a.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(orgaoAtual(), QStringLiteral("02"));
    QTest::keyClick(detalhe, Qt::Key_Right);
    digitaAqui(QStringLiteral("SAUDE"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(nomes(), (QStringList{"02=SAUDE", "03=ORGAO 03", "05=ORGAO 01"})) << a.mensagens.join(u'\n').toStdString();

    // Body 03 becomes 00 and is saved with Ctrl+S where it stands: the cursor goes with it to the top.
    detalhe->setCurrentIndex(detalhe->model()->index(1, 1));
    ASSERT_EQ(orgaoAtual(), QStringLiteral("03"));
    digitaAqui(QStringLiteral("00"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(detalhe->currentIndex().row(), 0);
    EXPECT_EQ(orgaoAtual(), QStringLiteral("00"));

    // A new body typed on the last row, 01, saved with Ctrl+S in its last cell typed: it stands second,
    // and so does the cursor.
    const int nova = janela->Detalhe()->Linhas() - 1;
    int coluna = 0;
    for (const char* texto : {"2026", "01", "NOVO", "01"}) DigitaNaCelula(*detalhe, nova, coluna++, QString::fromUtf8(texto));
    detalhe->setCurrentIndex(detalhe->model()->index(nova, coluna));
    digitaAqui(QStringLiteral("NOVA"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(orgaoAtual(), QStringLiteral("01")) << a.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(detalhe->currentIndex().row(), 1);
    EXPECT_EQ(nomes(), (QStringList{"00=ORGAO 03", "01=NOVO", "02=SAUDE", "05=ORGAO 01"}));
}

// F2 reads the rows again: a row another station added before the one the cursor stands on
// leaves the cursor on its row, and the name typed next lands there.
TEST_F(OrgaosNaGrade, F2MantemOCursorNaLinhaComLinhasNovasAntes) {
    detalhe->setFocus();
    detalhe->setCurrentIndex(detalhe->model()->index(1, 2));
    a.Executa(QStringLiteral("INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao) "
                             "VALUES ('01', '2026', '00', 'ORGAO 00')"));
    QTest::keyClick(detalhe, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(janela->Detalhe()->Linhas(), 5);
    EXPECT_EQ(detalhe->currentIndex().row(), 2);
    EXPECT_EQ(detalhe->currentIndex().column(), 2);
    EXPECT_EQ(detalhe->model()->index(detalhe->currentIndex().row(), 1).data().toString(), QStringLiteral("02"));
    QTest::keyClick(detalhe, 'c');
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, detalhe) << "no cell editor opened";
    QTest::keyClicks(editor, QStringLiteral("ultura"));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Nome_orgao FROM Orgao WHERE Codigo_orgao = '02'")),
              QStringList{QStringLiteral("CULTURA")})
        << a.mensagens.join(u'\n').toStdString();
}

// The row markers of a grid measure as a table's own empty row headers do, in any font: their
// size is measured once and measured again when the font changes.
TEST(MarcadoresLinha, MedemComoCabecalhosSemTexto) {
    AplicacaoDeTeste();
    struct Trezentas : platform::FonteGrade {
        int Linhas() const override { return 300; }
        QVariant Valor(int linha, int) const override { return linha; }
        QByteArray Marca(int linha) const override { return QByteArray::number(linha); }
        int LinhaDaMarca(const QByteArray& marca) const override { return marca.toInt(); }
    };
    platform::TarvoGrid grade;
    grade.DefineColunas({platform::ColunaGrade{QStringLiteral("Placa")}});
    grade.DefineFonte(std::make_shared<Trezentas>());
    QTableView referencia;
    referencia.setModel(grade.model());
    for (int pontos : {0, 9, 24}) {
        if (pontos > 0) {
            QFont fonte = grade.font();
            fonte.setPointSize(pontos);
            grade.setFont(fonte);
            referencia.setFont(fonte);
        }
        EXPECT_EQ(grade.verticalHeader()->sizeHint(), referencia.verticalHeader()->sizeHint()) << pontos;
    }
}

} // namespace
} // namespace zov::teste
