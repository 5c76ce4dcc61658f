/*
 * Tests the drop-down list in its two forms: fixed items given as text separated by bars, and rows
 * read from a table or a query. Each test binds the field, enters it, opens the list with F4 and
 * then sends keys to whichever widget has the focus, the list while it is open and the field
 * otherwise. Results are read from the list's current row and from the field's text and value. The
 * long-list cases at the end compare the grid with rows read directly from the database by a plain
 * query.
 */
#include "AmbientePopups.h"

#include "apoio/Espera.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/campos/TipoCampo.h"
#include "shell/popups/Acentos.h"
#include "shell/popups/frmGMCale.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>

namespace zov::shell {
namespace {

using teste::BancoVeiculos;
using teste::CampoComPopup;

// The months start at March, so the ten items exceed the eight visible rows, and the first item
// beginning with 1 is 10-OUTUBRO.
const QString kMeses = QStringLiteral(
    "03-MARÇO|04-ABRIL|05-MAIO|06-JUNHO|07-JULHO|08-AGOSTO|09-SETEMBRO|10-OUTUBRO|11-NOVEMBRO|12-DEZEMBRO");

// Folding lowers the case as well as removing the accent, and leaves spaces and plain letters as
// they are. Searches rely on this to match abe with ÁBE.
TEST(DobraAcentos, FoldsPortugueseLettersToTheirSmallBase) {
    EXPECT_EQ(DobraAcentos(QStringLiteral("ÁÉÍÓÚ àèìòù ÃÕ âêô Çç ÄÏÖÜ xyz")),
              QStringLiteral("aeiou aeiou ao aeo cc aiou xyz"));
}

class ListaFixaNoPopup : public CampoComPopup {};

// On this numeric field the value is the position of the item, not the number written in it.
// Value(1) therefore shows the second item, 0-NÃO, and choosing 1-SIM gives the value 0.
TEST_F(ListaFixaNoPopup, OpensUnderTheFieldOnTheItemShownAndEnterChooses) {
    FormataCampos& c = Liga(kNumero, QString());
    c.ListFields(QStringLiteral("1-SIM|0-NÃO"));
    c.Value(1);
    ASSERT_EQ(campo->text(), QStringLiteral("0-NÃO"));
    Entra();
    // The spy is attached after the initial value is set, so the signals it counts come from the
    // choice made in the list.
    QSignalSpy alterado(&c, &FormataCampos::Alterado);
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    EXPECT_EQ(lista.OqMostrar(), 1);
    EXPECT_EQ(Foco(), lista.lst());
    EXPECT_EQ(lista.lst()->currentRow(), 1);
    const QRect caixa(campo->mapToGlobal(QPoint(0, 0)), campo->size());
    // One empty row is left between the field and the list, as bottom() is the last row inside the
    // field. The list takes the field's left edge and width here because its items are short.
    EXPECT_EQ(lista.geometry().top(), caixa.bottom() + 2);
    EXPECT_EQ(lista.geometry().left(), caixa.left());
    EXPECT_EQ(lista.width(), caixa.width());

    // Up moves from row 1 to row 0. The field still has to show the old item, since only Return
    // writes the choice.
    Tecla(Qt::Key_Up);
    EXPECT_EQ(campo->text(), QStringLiteral("0-NÃO")) << "moving with the keys chooses nothing";
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(campo->text(), QStringLiteral("1-SIM"));
    EXPECT_EQ(c.Value().toInt(), 0);
    EXPECT_GT(alterado.count(), 0);
    EXPECT_TRUE(FocoNoCampo());
}

TEST_F(ListaFixaNoPopup, EscClosesWithoutChangeAndTypingSearchesTheItems) {
    FormataCampos& c = Liga(kTexto, QString());
    c.ListFields(kMeses);
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    // The current row is moved before Esc, so an implementation that wrote on every move would
    // leave text in the field.
    Tecla(Qt::Key_End);
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(campo->text(), QString());
    EXPECT_TRUE(FocoNoCampo());

    Tecla(Qt::Key_F4);
    ASSERT_TRUE(lista.isVisible());
    // Ten items are present, so the height must stop at eight rows plus the frame at the top and
    // bottom.
    EXPECT_EQ(lista.height(), 8 * lista.lst()->sizeHintForRow(0) + 2 * lista.lst()->frameWidth())
        << "at most eight rows show";
    Digita(QStringLiteral("07"));
    EXPECT_EQ(lista.lst()->currentItem()->text(), QStringLiteral("07-JULHO"));
    // Moving with the keys ends the earlier search for 07. The 1 typed next is sought alone and
    // finds 10-OUTUBRO; Down then reaches 11-NOVEMBRO.
    Tecla(Qt::Key_PageDown);
    Tecla(Qt::Key_Home);
    Digita(QStringLiteral("1"));
    EXPECT_EQ(lista.lst()->currentItem()->text(), QStringLiteral("10-OUTUBRO"));
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Enter);
    EXPECT_EQ(campo->text(), QStringLiteral("11-NOVEMBRO"));
}

TEST_F(ListaFixaNoPopup, ClickingElsewhereClosesTheListAndItOpensAgain) {
    FormataCampos& c = Liga(kTexto, QString());
    c.ListFields(kMeses);
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    ClicaEm(anterior);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return !lista.isVisible(); }));
    EXPECT_EQ(campo->text(), QString());
    // The simulated click does not bring the window activation a real one would, so the test
    // activates the window itself before asking for the focus.
    janela->activateWindow(); // the window system activates the window clicked
    campo->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(FocoNoCampo());
    Tecla(Qt::Key_F4);
    EXPECT_TRUE(lista.isVisible());
    // Comparing addresses shows that the list window is kept between openings, which is why these
    // tests may hold a reference to it across a close.
    EXPECT_EQ(&lista, &popups.JanelaLista(c)) << "the same window, not rebuilt";
}

// A narrow box with its empty label beside it (as the entry windows lay out a list field): the
// list drops from the box's left edge as wide as its widest item, and typing in it finds an item
// by its beginning.
TEST_F(ListaFixaNoPopup, TheListIsAsWideAsItsItemsAndTypingFindsOne) {
    janela->resize(140, 160);
    // Lets the pending layout run, so that the field geometry read below is the one after the
    // resize.
    QTest::qWait(0);
    auto* fundo = new QLabel(janela.get());
    fundo->setGeometry(campo->geometry().right() + 4, campo->y(), 30, campo->height());
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    fundo->show();
    FormataCampos& c = Liga(kTexto, QString());
    c.CtFdo(fundo);
    const QString longo = QStringLiteral("4-Inservível ou Irrecuperável (sucata)");
    c.ListFields(QStringLiteral("AC|PA|PB|PR|PE|") + longo);
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    const QRect caixa(campo->mapToGlobal(QPoint(0, 0)), campo->size());
    EXPECT_EQ(lista.geometry().left(), caixa.left());
    // The viewport is measured rather than the window, so the frame does not count as room for the
    // longest item.
    EXPECT_GT(lista.lst()->viewport()->width(), lista.lst()->fontMetrics().horizontalAdvance(longo));
    // P alone stops at PA, the first match; with R added the search moves on to PR.
    Digita(QStringLiteral("PR"));
    EXPECT_EQ(lista.lst()->currentItem()->text(), QStringLiteral("PR"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(campo->text(), QStringLiteral("PR"));
}

// Capitals typed as the window system sends them: Shift pressed before each letter. The letters
// are sought together ("PR" is PR, not P then R alone), and after a pause a letter starts anew.
TEST_F(ListaFixaNoPopup, CapitalsTypedWithShiftAreSoughtTogetherUntilAPause) {
    FormataCampos& c = Liga(kTexto, QString());
    c.ListFields(QStringLiteral("AC|MG|PA|PB|PR|PE|PI|RN|RS|RJ|SC|SP"));
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    // Shift arrives as a key press of its own before every letter. It must not end the search in
    // progress, or R would be sought alone and find RN.
    const auto maiuscula = [](Qt::Key letra) {
        Tecla(Qt::Key_Shift, Qt::ShiftModifier);
        Tecla(letra, Qt::ShiftModifier);
    };
    maiuscula(Qt::Key_P);
    EXPECT_EQ(lista.lst()->currentItem()->text(), QStringLiteral("PA"));
    maiuscula(Qt::Key_R);
    EXPECT_EQ(lista.lst()->currentItem()->text(), QStringLiteral("PR"));

    // The search clock is moved by the test, so no real time is spent waiting.
    zov::teste::RelogioDaBuscaParado::Pausa();
    maiuscula(Qt::Key_S);
    EXPECT_EQ(lista.lst()->currentItem()->text(), QStringLiteral("SC")) << "after a pause S is sought alone";
    // The limit is inclusive: a letter typed exactly kPausaMs after the last one still extends the
    // search, so S and P find SP. Sought alone, P would find PA.
    zov::teste::RelogioDaBuscaParado::Avanca(BuscaDigitada::kPausaMs);
    maiuscula(Qt::Key_P);
    EXPECT_EQ(lista.lst()->currentItem()->text(), QStringLiteral("SP")) << "P typed as the pause ends still adds to S";
    Tecla(Qt::Key_Return);
    EXPECT_EQ(campo->text(), QStringLiteral("SP"));
}

TEST_F(ListaFixaNoPopup, NearTheBottomOfTheScreenTheListOpensAboveTheField) {
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    // Puts the last row of the window frame five pixels above the last row of the screen. With the
    // screen ending at 767 and a frame 190 high, y is 573 and the frame ends at 762, so a list of
    // eight rows has no room below the field.
    janela->move(100, tela.bottom() - janela->frameGeometry().height() + 1 - 5);
    QTest::qWait(0);
    FormataCampos& c = Liga(kTexto, QString());
    c.ListFields(kMeses);
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    const QRect caixa(campo->mapToGlobal(QPoint(0, 0)), campo->size());
    // The gap above the field mirrors the one below it: a single empty row between the list and
    // the field.
    EXPECT_EQ(lista.geometry().bottom(), caixa.top() - 2);
}

// A field near the right edge of the screen: its list, wider than the screen has room for there,
// moves left to stay whole on the screen (its items would be cut off past the edge), still under
// the field.
TEST_F(ListaFixaNoPopup, NearTheRightEdgeOfTheScreenTheListMovesLeftToStayOnIt) {
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    FormataCampos& c = Liga(kTexto, QString());
    c.ListFields(kMeses);
    const QPoint dentro = campo->mapTo(janela.get(), QPoint(0, 0));
    // Takes the field's offset inside the window into account, so that roughly the left half of
    // the field is on the screen and the rest is past its right edge.
    janela->move(tela.right() - dentro.x() - campo->width() / 2, 100);
    QApplication::processEvents();
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    const QRect caixa(campo->mapToGlobal(QPoint(0, 0)), campo->size());
    // Checks the premise of the test. If the list did fit at the field's left edge, the next check
    // would say nothing about moving it.
    ASSERT_GT(caixa.left() + lista.width() - 1, tela.right()) << "the list must not fit where the field starts";
    EXPECT_EQ(lista.geometry().right(), tela.right());
    EXPECT_EQ(lista.geometry().top(), caixa.bottom() + 2);
}

class ListaDeRegistros : public CampoComPopup {
protected:
    // Fills two groups that the filter tests tell apart: codes 1 to 5 in Secretaria 1 and codes
    // 100 to 111, plates SEC-1000 to SEC-1011, in Secretaria 2. In plate order the SEC rows fall
    // between BCD-4000 and XYZ-5000.
    void SetUp() override {
        CampoComPopup::SetUp();
        int codigo = 0;
        for (const char* placa : {"ABC-1000", "ABD-2000", "ÁBE-3000", "BCD-4000", "XYZ-5000"}) {
            ++codigo;
            banco.Insere(codigo, QString::fromUtf8(placa), QStringLiteral("Carro %1").arg(codigo), 1);
        }
        for (int i = 0; i < 12; ++i)
            banco.Insere(100 + i, QStringLiteral("SEC-%1").arg(1000 + i), QStringLiteral("Ônibus"), 2);
    }
    // Reads a cell from the grid's model, whether or not the row is scrolled into view. It uses
    // the current formatter, so Liga must have been called.
    QString Linha(int linha, int coluna = 0) {
        QTableView* grade = popups.JanelaLista(*f).grdLst();
        return grade->model()->index(linha, coluna).data().toString();
    }
    // The base TearDown releases the formatter bound to these records while this database still
    // exists, since members are destroyed only after TearDown.
    BancoVeiculos banco;
};

// The two index names are worked out from the table definition: Codigo covers the bound column
// Codigo_v and Placa covers the first list field. A value with no row, such as 999, is kept as the
// value although the text becomes empty.
TEST_F(ListaDeRegistros, ValueShowsTheRowAndANewValueNotFoundEmptiesTheText) {
    FormataCampos& c = Liga(kTexto, QString());
    banco.LigaTabela(c, QStringLiteral("Placa|Descricao"), QStringLiteral("Placa"));
    ASSERT_TRUE(c.ComLstExt());
    EXPECT_EQ(c.IndexBound(), QStringLiteral("Codigo"));
    EXPECT_EQ(c.IndexField(), QStringLiteral("Placa"));
    c.Value(2);
    EXPECT_EQ(campo->text(), QStringLiteral("ABD-2000") + gEspacos + QStringLiteral("Carro 2"));
    c.Value(999);
    EXPECT_EQ(campo->text(), QString());
    EXPECT_EQ(c.Value().toInt(), 999);
}

TEST_F(ListaDeRegistros, TypingInTheGridSearchesFoldingAccentsAndEnterChooses) {
    FormataCampos& c = Liga(kTexto, QString());
    banco.LigaTabela(c, QStringLiteral("Placa|Descricao"), QStringLiteral("Placa"));
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    EXPECT_EQ(Foco(), lista.grdLst());
    EXPECT_EQ(lista.grdLst()->currentIndex().row(), 0) << "an empty field opens on the first row";
    EXPECT_EQ(lista.grdLst()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Placa"));

    // The search folds accents, so abe finds ÁBE-3000, and the typed text is kept as typed.
    Digita(QStringLiteral("abe"));
    EXPECT_EQ(Linha(lista.grdLst()->currentIndex().row()), QStringLiteral("ÁBE-3000"));
    EXPECT_EQ(lista.BuscaGrade(), QStringLiteral("abe"));
    Digita(QStringLiteral("q"));
    EXPECT_EQ(lista.BuscaGrade(), QStringLiteral("abe")) << "a key no plate continues is refused";
    EXPECT_EQ(Linha(lista.grdLst()->currentIndex().row()), QStringLiteral("ÁBE-3000"));
    // Moving with the arrows clears the search. Down goes from ÁBE-3000 to BCD-4000, whose code is
    // 4.
    Tecla(Qt::Key_Down);
    EXPECT_EQ(lista.BuscaGrade(), QString());
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(c.Value().toInt(), 4);
    EXPECT_TRUE(campo->text().startsWith(QStringLiteral("BCD-4000")));
    EXPECT_TRUE(FocoNoCampo());

    Tecla(Qt::Key_F4);
    ASSERT_TRUE(lista.isVisible());
    EXPECT_EQ(Linha(lista.grdLst()->currentIndex().row()), QStringLiteral("BCD-4000"))
        << "the list opens on the field's value";
    Tecla(Qt::Key_End);
    EXPECT_EQ(Linha(lista.grdLst()->currentIndex().row()), QStringLiteral("XYZ-5000"));
    // The current row is the first one when Esc is pressed, so a value still at 4 shows that the
    // move was discarded.
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(c.Value().toInt(), 4) << "Esc changes nothing";
}

// The list stays closed here: keys typed in the field search the same records. B writes the whole
// of BCD-4000 and selects just the matched B. A key that continues no plate changes nothing, and
// the arrows step to the neighbouring records in plate order.
TEST_F(ListaDeRegistros, TypingInTheFieldWritesTheFirstMatchWithTheTypedPartSelected) {
    FormataCampos& c = Liga(kTexto, QString());
    banco.LigaTabela(c, QStringLiteral("Placa|Descricao"), QStringLiteral("Placa"));
    Entra();
    Digita(QStringLiteral("b"));
    EXPECT_EQ(c.Value().toInt(), 4);
    EXPECT_EQ(campo->selectedText(), QStringLiteral("B"));
    Digita(QStringLiteral("z"));
    EXPECT_EQ(c.Value().toInt(), 4) << "no plate begins with BZ";
    EXPECT_EQ(campo->selectedText(), QStringLiteral("B"));
    Tecla(Qt::Key_Down);
    EXPECT_TRUE(campo->text().startsWith(QStringLiteral("SEC-1000")));
    Tecla(Qt::Key_Up);
    EXPECT_TRUE(campo->text().startsWith(QStringLiteral("BCD-4000")));
}

// The SecPlaca index is ordered by Secretaria and then Placa, so the rows of one Secretaria lie
// together and the filter selects a range of that index.
TEST_F(ListaDeRegistros, AFilteredTableShowsOnlyItsRange) {
    FormataCampos& c = Liga(kTexto, QString());
    banco.LigaTabela(c, QStringLiteral("Placa"), QStringLiteral("SecPlaca"));
    c.Filter(QStringLiteral("Secretaria = 1"));
    EXPECT_EQ(c.UltimoFiltro, 0);
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    EXPECT_EQ(lista.vgGrdCount(), 5);
    EXPECT_EQ(lista.grdLst()->model()->rowCount(), 5);
    Tecla(Qt::Key_End);
    EXPECT_EQ(Linha(lista.grdLst()->currentIndex().row()), QStringLiteral("XYZ-5000"));
    Tecla(Qt::Key_Escape);

    c.Filter(QStringLiteral("Secretaria = 2"));
    Tecla(Qt::Key_F4);
    ASSERT_TRUE(lista.isVisible());
    // Only the count is capped at eight; the grid still reaches all 12 rows, as the checks after
    // End show.
    EXPECT_EQ(lista.vgGrdCount(), 8) << "a range is counted up to eight rows";
    Tecla(Qt::Key_End);
    EXPECT_EQ(lista.grdLst()->model()->rowCount(), 12);
    EXPECT_EQ(Linha(11), QStringLiteral("SEC-1011"));
    // ABC-1000 exists, but in Secretaria 1. The search must stay inside the filtered range and
    // refuse the key.
    Digita(QStringLiteral("A"));
    EXPECT_EQ(lista.BuscaGrade(), QString()) << "a plate of another secretariat is not found";
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_PageDown);
    Tecla(Qt::Key_Return);
    // Codes from 100 up belong to Secretaria 2, so the choice came from the filtered range.
    EXPECT_GE(c.Value().toInt(), 100);

    c.Filter(QStringLiteral("Secretaria = 3"));
    Tecla(Qt::Key_F4);
    EXPECT_FALSE(lista.isVisible()) << "an empty range opens nothing";
}

// There is no code 7, so the digit is taken as the beginning of a longer number and stops at 70,
// the first code that starts with it. Adding 3 narrows it to 73.
TEST_F(ListaDeRegistros, ANumberTypedIsSoughtWithMoreDigits) {
    BancoVeiculos numeros;
    for (int codigo = 10; codigo <= 99; ++codigo)
        numeros.Insere(codigo, QStringLiteral("N-%1").arg(codigo), QString(), 1);
    FormataCampos& c = Liga(kTexto, QString());
    numeros.LigaTabela(c, QStringLiteral("Codigo_v|Placa"), QStringLiteral("Codigo"));
    EXPECT_EQ(c.IndexField(), QStringLiteral("Codigo"));
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    Digita(QStringLiteral("7"));
    EXPECT_EQ(Linha(lista.grdLst()->currentIndex().row()), QStringLiteral("70"));
    Digita(QStringLiteral("3"));
    EXPECT_EQ(Linha(lista.grdLst()->currentIndex().row()), QStringLiteral("73"));
    Tecla(Qt::Key_Enter);
    EXPECT_EQ(c.Value().toInt(), 73);
}

TEST_F(ListaDeRegistros, ADynasetListSearchesItsRowsAndTypedQuotesAreOnlyText) {
    FormataCampos& c = Liga(kTexto, QString());
    // Inserted before the query is opened, because a dynaset list shows the rows it read. The
    // plate holds a quote and wildcard characters that a search expression could take as syntax.
    banco.Insere(50, QStringLiteral("O'B-1*?#"), QStringLiteral("Aspas"), 1);
    c.BoundColumn(QStringLiteral("Codigo_v"));
    c.ListFields(QStringLiteral("Placa|Descricao"));
    auto rs = banco.db->OpenRecordset(QStringLiteral("SELECT Codigo_v, Placa, Descricao FROM Veiculo ORDER BY Placa"),
                                      engine::dbOpenDynaset);
    c.RecordSource(rs);
    ASSERT_TRUE(c.ComLstExt());
    EXPECT_FALSE(c.vgTpTabela);
    c.Value(5);
    EXPECT_TRUE(campo->text().startsWith(QStringLiteral("XYZ-5000")));
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    EXPECT_EQ(Linha(lista.grdLst()->currentIndex().row()), QStringLiteral("XYZ-5000"));
    Digita(QStringLiteral("o'b-1*?"));
    EXPECT_EQ(Linha(lista.grdLst()->currentIndex().row()), QStringLiteral("O'B-1*?#"));
    EXPECT_EQ(lista.BuscaGrade(), QStringLiteral("o'b-1*?")) << "quotes and wildcards are plain text";
    Tecla(Qt::Key_Return);
    EXPECT_EQ(c.Value().toInt(), 50);
    // The list is closed, so this key is typed in the field itself. As no plate begins with an
    // asterisk, the value stays at 50.
    Digita(QStringLiteral("*"));
    EXPECT_EQ(c.Value().toInt(), 50) << "a wildcard typed matches only itself";
}

TEST_F(ListaDeRegistros, RefreshReadsADynasetAgain) {
    FormataCampos& c = Liga(kTexto, QString());
    c.BoundColumn(QStringLiteral("Codigo_v"));
    c.ListFields(QStringLiteral("Placa"));
    auto rs = banco.db->OpenRecordset(QStringLiteral("SELECT Codigo_v, Placa FROM Veiculo ORDER BY Placa"),
                                      engine::dbOpenDynaset);
    c.RecordSource(rs);
    // The row is added after the query was opened, so the list does not know it until Refresh
    // runs.
    banco.Insere(80, QStringLiteral("AAA-0001"), QStringLiteral("Novo"), 1);
    c.Value(80);
    EXPECT_EQ(campo->text(), QString()) << "a dynaset shows the rows it read";
    // Attached after Value so that only signals sent by Refresh are counted.
    QSignalSpy alterado(&c, &FormataCampos::Alterado);
    c.Refresh();
    EXPECT_EQ(campo->text(), QStringLiteral("AAA-0001"));
    EXPECT_EQ(alterado.count(), 0) << "a refresh is no edit";
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    EXPECT_EQ(Linha(0), QStringLiteral("AAA-0001"));
}

TEST_F(ListaDeRegistros, AValueOutsideTheRowsOfADynasetListIsLookedUpInItsTable) {
    // Gives the fields a way to reach the database, which the look-up outside the list's own rows
    // needs. The setting is static and the function captures this fixture, so it must be removed
    // before the fixture is destroyed.
    FormataCampos::DefineBancos([this](int) { return banco.db.get(); });
    FormataCampos& c = Liga(kTexto, QString());
    banco.Insere(60, QStringLiteral("Q'-1"), QStringLiteral("Aspas"), 2);
    c.BoundColumn(QStringLiteral("Placa"));
    c.ListFields(QStringLiteral("Placa|Descricao"));
    auto rs = banco.db->OpenRecordset(
        QStringLiteral("SELECT Codigo_v, Placa, Descricao FROM Veiculo WHERE Secretaria = 1 ORDER BY Placa"),
        engine::dbOpenDynaset);
    c.RecordSource(rs);
    // The query holds only Secretaria 1 while the filter asks for Secretaria 2, so Q'-1 cannot
    // come from the list's rows and has to be found in the table. The quote in the key must not
    // disturb that look-up.
    c.Filter(QStringLiteral("Secretaria = 2"));
    c.Value(QStringLiteral("Q'-1"));
    EXPECT_EQ(campo->text(), QStringLiteral("Q'-1") + gEspacos + QStringLiteral("Aspas"));
    banco.Insere(70, QStringLiteral("ZZZ-1"), QStringLiteral("Outra"), 3);
    c.Value(QStringLiteral("ZZZ-1"));
    EXPECT_EQ(campo->text(), QString()) << "the Filter holds in the look-up too";
    FormataCampos::DefineBancos({});
}

// A long list read as it is shown gives the rows of its plain query: the rows on screen after End,
// Page Down and a typed search, the row count at opening (so the scroll bar shows the whole list),
// and the code chosen at the end. Plates repeat, so rows with equal keys keep their table order.
struct CasoListaLonga {
    // Becomes the suffix of the test's name, so it may hold only letters and digits and must be
    // unique in the suite.
    const char* nome;
    const char* indice; // table-type list on this index; empty: a dynaset of `consulta`
    // Applied only to table-type lists; a dynaset has its condition inside the query.
    const char* filtro;
    const char* consulta; // the plain query of the rows the list shows, in its order
};

class ListaLonga : public CampoComPopup, public ::testing::WithParamInterface<CasoListaLonga> {
protected:
    void SetUp() override {
        CampoComPopup::SetUp();
        banco.motor.Workspaces(0).BeginTrans();
        // Since 7 and 500 have no common factor, the plate numbers run through all 500 values
        // before repeating: rows i and i + 500 share a plate, as with codes 1 and 501, both P0000.
        // Secretaria cycles through 0, 1 and 2, which leaves more than 200 rows in each group.
        for (int i = 0; i < kLinhas; ++i)
            banco.Insere(i + 1, QStringLiteral("P%1").arg(i * 7 % 500, 4, 10, QLatin1Char('0')),
                         QStringLiteral("Veículo %1").arg(i % 97), i % 3);
        banco.motor.Workspaces(0).CommitTrans();
        FormataCampos::DefineBancos([this](int) { return banco.db.get(); });
        // The expected rows are read after the commit and straight from the engine, without going
        // through the field or its list.
        auto rs = banco.db->OpenRecordset(QString::fromUtf8(GetParam().consulta), engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            esperadas.append({rs->Fields(QStringLiteral("Codigo_v")).Value().toInt(),
                              {rs->Fields(QStringLiteral("Placa")).Value().toString(),
                               rs->Fields(QStringLiteral("Descricao")).Value().toString()}});
    }
    void TearDown() override {
        // The function set in SetUp captures this fixture and is held statically, so it is cleared
        // here, before the fixture is destroyed.
        FormataCampos::DefineBancos({});
        CampoComPopup::TearDown();
    }
    // The rows the grid shows on screen now equal the plain query's rows at the same places.
    void ConfereTela(const char* depois) {
        QTableView* grade = popups.JanelaLista(*f).grdLst();
        const int primeira = grade->rowAt(0);
        int ultima = grade->rowAt(grade->viewport()->height() - 1);
        // rowAt gives -1 when the point lies below the last row. The rows then end before the
        // viewport does, and the last row of the model is the last one shown.
        if (ultima < 0) ultima = grade->model()->rowCount() - 1;
        ASSERT_GE(primeira, 0) << depois;
        for (int linha = primeira; linha <= ultima; ++linha)
            EXPECT_EQ((QStringList{grade->model()->index(linha, 0).data().toString(),
                                   grade->model()->index(linha, 1).data().toString()}),
                      esperadas.at(linha).second)
                << depois << ", row " << linha;
    }
    int Atual() { return popups.JanelaLista(*f).grdLst()->currentIndex().row(); }

    static constexpr int kLinhas = 700;
    BancoVeiculos banco;
    QList<std::pair<int, QStringList>> esperadas; // code and cells of the plain query's rows
};

TEST_P(ListaLonga, ShowsTheRowsOfItsPlainQuery) {
    const CasoListaLonga& caso = GetParam();
    FormataCampos& c = Liga(kTexto, QString());
    // An index name selects the table-type list; without one the field gets a dynaset of the very
    // query that produced the expected rows, so rows with equal descriptions are compared in the
    // order that query gives them.
    if (*caso.indice) {
        banco.LigaTabela(c, QStringLiteral("Placa|Descricao"), QString::fromUtf8(caso.indice));
        c.Filter(QString::fromUtf8(caso.filtro));
    } else {
        c.BoundColumn(QStringLiteral("Codigo_v"));
        c.ListFields(QStringLiteral("Placa|Descricao"));
        auto rs = banco.db->OpenRecordset(QString::fromUtf8(caso.consulta), engine::dbOpenDynaset);
        c.RecordSource(rs);
    }
    // Guards the premise: the list must be far longer than a screen for the paging checks to mean
    // anything.
    ASSERT_GT(esperadas.size(), 200);
    Entra();
    Tecla(Qt::Key_F4);
    frmGMCale& lista = popups.JanelaLista(c);
    ASSERT_TRUE(lista.isVisible());
    // Checked before any scrolling, so the count cannot have grown from rows read later.
    EXPECT_EQ(lista.grdLst()->model()->rowCount(), esperadas.size()) << "the whole list is known at opening";
    ConfereTela("opening");

    Tecla(Qt::Key_End);
    EXPECT_EQ(Atual(), esperadas.size() - 1);
    ConfereTela("End");
    // Going Home first makes the three page moves start at row 0, in a part of the list that End
    // had jumped over.
    Tecla(Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        Tecla(Qt::Key_PageDown);
    ASSERT_GT(Atual(), 0);
    EXPECT_EQ(lista.grdLst()->model()->index(Atual(), 0).data().toString(),
              esperadas.at(Atual()).second.at(0));
    ConfereTela("Page Down");

    Digita(QStringLiteral("p04"));
    // The expected row comes from a plain scan in list order. In the dynaset case the rows are
    // ordered by Descricao, so the first P04 plate is not necessarily the lowest one.
    int achada = -1;
    for (int i = 0; i < esperadas.size() && achada < 0; ++i)
        if (esperadas.at(i).second.at(0).startsWith(QStringLiteral("P04"))) achada = i;
    EXPECT_EQ(Atual(), achada);
    ConfereTela("typed search");

    // Choosing the last row checks that the code written belongs to the row shown, even after
    // jumps between distant parts of the list.
    Tecla(Qt::Key_End);
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(c.Value().toInt(), esperadas.last().first) << "the last row is the one chosen";
    EXPECT_TRUE(campo->text().startsWith(esperadas.last().second.at(0)));
}

// Covers a whole table by index, a filtered range of an index and a dynaset. The first two queries
// add Codigo_v as a second sort key, which puts rows with the same plate in the order they were
// inserted.
INSTANTIATE_TEST_SUITE_P(
    Lista, ListaLonga,
    ::testing::Values(
        CasoListaLonga{"TableByPlate", "Placa", "", "SELECT * FROM Veiculo ORDER BY Placa, Codigo_v"},
        CasoListaLonga{"FilteredTable", "SecPlaca", "Secretaria = 2",
                       "SELECT * FROM Veiculo WHERE Secretaria = 2 ORDER BY Placa, Codigo_v"},
        CasoListaLonga{
            "Dynaset", "", "",
            "SELECT Codigo_v, Placa, Descricao FROM Veiculo WHERE Secretaria < 2 ORDER BY Descricao"}),
    [](const ::testing::TestParamInfo<CasoListaLonga>& caso) { return std::string(caso.param.nome); });

} // namespace
} // namespace zov::shell
