/*
 * Checks the calculations behind the tool bar, the read-only mark and the grid's context menu,
 * with no window involved. The larger tables start from a baseline input, let each case adjust it
 * through a function and compare the whole result, so a case states only what differs from the
 * baseline. For the tool bar the state is first flattened into a line of short names, which makes
 * the expected values readable and catches extra controls as well as missing ones. Results that
 * this line leaves out, such as the refill of the order selector and the read-only mark, have
 * tests of their own.
 */
#include "shell/tela/EstadoBotoes.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>

using namespace zov::shell;

namespace {

// The controls a state leaves available, by short names, in a fixed order; "BrowseP" and "RepetP"
// stand for a pressed button.
QString Disponiveis(const EstadoBotoes& s) {
    // The calls below fix the order of the names, and the comparison is exact, so the expected
    // strings must keep this order. A state field added later goes unchecked until it gets a line
    // here.
    QStringList n;
    const auto poe = [&n](bool ligado, const char* nome) {
        if (ligado) n << QString::fromLatin1(nome);
    };
    poe(s.Salva, "Salva");
    poe(s.Cancela, "Cancela");
    poe(s.Inclui, "Inclui");
    poe(s.Exclui, "Exclui");
    poe(s.Procura, "Procura");
    poe(s.Ortografia, "Ortog");
    poe(s.Repeticao, "Repet");
    poe(s.RepeticaoPressionada, "RepetP");
    poe(s.Navegacao, "Nav");
    poe(s.Filtra, "Filtra");
    poe(s.Browse, "Browse");
    poe(s.BrowsePressionado, "BrowseP");
    poe(s.Total, "Total");
    poe(s.Imprime, "Imprime");
    poe(s.ConfiguraGrafico, "ConfGraf");
    poe(s.Consulta, "Consulta");
    poe(s.SeletorOrdem, "Seletor");
    poe(s.Info, "Info");
    poe(s.ComandosDoBanco, "Banco");
    poe(s.OrdemServicoVisivel, "OS");
    poe(s.Botao[1], "B1");
    poe(s.Botao[2], "B2");
    poe(s.Botao[3], "B3");
    poe(s.Botao[4], "B4");
    return n.join(u' ');
}

// An entry window with a browse grid at rest on one record, with every right, in form view, on a
// station with a printer.
EntradasBotoes Cadastro() {
    // Fields not set here keep the defaults of EntradasBotoes. The atualizaIndices request is one
    // of them, and the order selector test relies on its default being on.
    EntradasBotoes e;
    e.tipo = TipoTela::EntradaComGrade;
    e.caracteristica = CaracteristicaTela::Entrada;
    e.situacao = SituacaoTela::Navegando;
    e.quantidade = 1;
    e.bof = e.eof = false;
    e.temInclusao = e.temExclusao = e.temAlteracao = true;
    e.temProcura = e.temBrowse = e.temFiltro = true;
    e.temIndicePadrao = true;
    e.temImpressora = true;
    return e;
}

// The function receives the baseline from Cadastro and may change single fields or replace the
// whole input with e = {}. The expected text is what Disponiveis returns, names parted by one
// space.
struct Caso {
    const char* descricao;
    std::function<void(EntradasBotoes&)> ajusta;
    const char* esperado;
};

const Caso kCasos[] = {
    {"main window, no screen open",
     [](EntradasBotoes& e) {
         // Drops the baseline, rights and record included, so only defaults remain. Compared with
         // the next case, reparoHabilitado alone adds Banco, B1 and B2.
         e = {};
         e.reparoHabilitado = true;
     },
     "Consulta Info Banco B1 B2 B3"},
    {"main window while a report is open", [](EntradasBotoes& e) { e = {}; }, "Consulta Info B3"},
    {"entry at rest, one record", [](EntradasBotoes&) {},
     "Inclui Exclui Ortog Filtra Browse Imprime Consulta Seletor Info B4"},
    {"entry at rest, many records", [](EntradasBotoes& e) { e.quantidade = 7; },
     "Inclui Exclui Procura Ortog Nav Filtra Browse Imprime Consulta Seletor Info B4"},
    // Without a printer the print command stays: its window previews and writes PDF files.
    {"entry at rest, many records, no printer, no default index",
     [](EntradasBotoes& e) {
         // With 7 records Procura and Nav appear, which the one-record case lacks. Dropping the
         // default index removes Seletor, and dropping the printer removes nothing.
         e.quantidade = 7;
         e.temImpressora = false;
         e.temIndicePadrao = false;
     },
     "Inclui Exclui Procura Ortog Nav Filtra Browse Imprime Consulta Info B4"},
    {"entry in grid view",
     [](EntradasBotoes& e) {
         e.quantidade = 7;
         // Grid view is stored as -1 here and as 1 in the next case; both must count, so a test
         // for one exact value would break the other. The view takes away Inclui and Ortog, adds
         // BrowseP and Total, and puts B3 in place of B4.
         e.emBrowse = -1;
     },
     "Exclui Procura Nav Filtra Browse BrowseP Total Imprime Consulta Seletor Info B3"},
    {"consult window storing 1 for grid view", [](EntradasBotoes& e) { e.emBrowse = 1; },
     "Exclui Filtra Browse BrowseP Total Imprime Consulta Seletor Info B3"},
    {"entry without rights",
     [](EntradasBotoes& e) {
         e.quantidade = 7;
         // Losing the rights removes Inclui and Exclui and turns B4 into B3, while searching,
         // moving and printing stay.
         e.temInclusao = e.temExclusao = e.temAlteracao = false;
     },
     "Procura Ortog Nav Filtra Browse Imprime Consulta Seletor Info B3"},
    {"entry, empty set",
     [](EntradasBotoes& e) {
         e.quantidade = 0;
         // Both ends are true at once, as in a set with no record. Inclui and B4 stay, so a first
         // record can still be entered, while Exclui, Filtra, Imprime and Seletor go.
         e.bof = e.eof = true;
     },
     "Inclui Ortog Browse Consulta Info B4"},
    {"entry, empty set under a user filter",
     [](EntradasBotoes& e) {
         e.quantidade = 0;
         e.bof = e.eof = true;
         // The one difference from the case above, and it brings Filtra back: a filter that hides
         // every record can still be reached.
         e.temFiltroDoUsuario = true;
     },
     "Inclui Ortog Filtra Browse Consulta Info B4"},
    {"entry past its last record",
     [](EntradasBotoes& e) {
         e.quantidade = 7;
         // Seven records exist but none is current, and the result equals that of the empty set.
         // The count alone therefore does not decide; the position counts too.
         e.eof = true;
     },
     "Inclui Ortog Browse Consulta Info B4"},
    {"entry without the filter command", [](EntradasBotoes& e) { e.temFiltro = false; },
     "Inclui Exclui Ortog Browse Imprime Consulta Seletor Info B4"},
    {"inserting",
     [](EntradasBotoes& e) {
         e.situacao = SituacaoTela::Incluindo;
         // Seven records would offer Procura and Nav at rest, but an insert in progress leaves
         // neither: it must first be saved or cancelled.
         e.quantidade = 7;
     },
     "Salva Cancela Ortog Consulta Info B3"},
    {"editing",
     [](EntradasBotoes& e) {
         e.situacao = SituacaoTela::Alterando;
         e.quantidade = 7;
     },
     "Salva Cancela Ortog Consulta Info B3"},
    {"deleting", [](EntradasBotoes& e) { e.situacao = SituacaoTela::Excluindo; },
     "Salva Cancela Ortog Consulta Info B3"},
    {"busy with a report run",
     [](EntradasBotoes& e) {
         // Unlike the editing situations, this one offers neither Salva nor Cancela.
         e.situacao = SituacaoTela::Ocupada;
         e.quantidade = 7;
     },
     "Ortog Consulta Info B3"},
    {"new detail-grid row", [](EntradasBotoes& e) { e.situacao = SituacaoTela::LinhaNova; },
     "Salva Cancela Ortog Consulta Info B3"},
    {"detail-grid row to cancel", [](EntradasBotoes& e) { e.situacao = SituacaoTela::CancelaLinha; },
     "Salva Cancela Ortog Consulta Info B3"},
    {"repeat fields offered and off", [](EntradasBotoes& e) { e.repeticao = RepeticaoTela::Desligada; },
     "Inclui Exclui Ortog Repet Filtra Browse Imprime Consulta Seletor Info B4"},
    {"repeat fields on", [](EntradasBotoes& e) { e.repeticao = RepeticaoTela::Ligada; },
     "Inclui Exclui Ortog Repet RepetP Filtra Browse Imprime Consulta Seletor Info B4"},
    {"grid toggle needs a browse grid",
     [](EntradasBotoes& e) {
         e.temBrowse = false;
         // Grid view is still reported, so Total and B3 appear and Inclui goes, but without a grid
         // both Browse and BrowseP stay off.
         e.emBrowse = -1;
     },
     "Exclui Filtra Total Imprime Consulta Seletor Info B3"},
    // Alterar (B4) opens the edit lock of its one record, though the window has no insert.
    {"single-record entry at rest", [](EntradasBotoes& e) { e.tipo = TipoTela::EntradaSimples; },
     "Ortog Imprime Consulta Info B3 B4"},
    {"single-record entry editing",
     [](EntradasBotoes& e) {
         e.tipo = TipoTela::EntradaSimples;
         // Once the edit has begun B4 goes off, while the same window at rest has both B3 and B4.
         e.situacao = SituacaoTela::Alterando;
     },
     "Salva Cancela Ortog Consulta Info B3"},
    {"graph window",
     [](EntradasBotoes& e) {
         e = {};
         // Salva comes without Cancela here, so the two are not simply one pair.
         e.tipo = TipoTela::Grafico;
         e.temImpressora = true;
     },
     "Salva Imprime ConfGraf Consulta Info B3"},
    {"query grid with records",
     [](EntradasBotoes& e) {
         e = {};
         e.tipo = TipoTela::GradeConsulta;
         e.caracteristica = 6;
         e.quantidade = 3;
         e.bof = e.eof = false;
         e.temImpressora = true;
         // The window has a browse grid, yet no Browse is expected, and its 3 records bring no
         // Procura or Nav: those belong to the entry cases above.
         e.temBrowse = true;
     },
     "Filtra Total Imprime Consulta Info B3"},
    {"query grid without records",
     [](EntradasBotoes& e) {
         e = {};
         // Filtra stays on with no records, where an entry window without a user filter loses it.
         e.tipo = TipoTela::GradeConsulta;
     },
     "Filtra Consulta Info B3"},
    {"database information",
     [](EntradasBotoes& e) {
         e = {};
         // The one case in this table without Info; the saved-query list below is the one without
         // Consulta.
         e.tipo = TipoTela::InformacaoBanco;
         e.temImpressora = true;
     },
     "Imprime Consulta B3"},
    {"saved-query list",
     [](EntradasBotoes& e) {
         e = {};
         e.tipo = TipoTela::ListaConsultas;
     },
     "Info B3"},
    {"report window",
     [](EntradasBotoes& e) {
         e = {};
         e.tipo = TipoTela::Relatorio;
         // The printer is there, yet Imprime stays off for this type of window.
         e.temImpressora = true;
     },
     "Consulta Info B3"},
    {"service-order report allowed",
     [](EntradasBotoes& e) {
         e = {};
         e.ordemServicoPermitida = true;
     },
     "Consulta Info OS B3"},
};

// GoogleTest finds this overload through the namespace of Caso. Without it, a failing case would
// be printed as raw bytes instead of its description.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.descricao;
}

class AtualizaBotoesTabela : public ::testing::TestWithParam<Caso> {};

TEST_P(AtualizaBotoesTabela, EnablesWhatTheWindowAllows) {
    EntradasBotoes e = Cadastro();
    GetParam().ajusta(e);
    // As std::string the result is compared with the expected text by content, and a failure
    // prints both as plain text.
    EXPECT_EQ(Disponiveis(CalculaBotoes(e)).toStdString(), GetParam().esperado) << GetParam().descricao;
}

INSTANTIATE_TEST_SUITE_P(Casos, AtualizaBotoesTabela, ::testing::ValuesIn(kCasos));

TEST(AtualizaBotoes, OrderSelectorIsRefilledOnlyWhenAskedAndARecordIsShown) {
    EntradasBotoes e = Cadastro();
    EXPECT_TRUE(CalculaBotoes(e).AtualizaIndices);
    e.atualizaIndices = false;
    EXPECT_FALSE(CalculaBotoes(e).AtualizaIndices);
    // Starts afresh to turn the request back on, so the last check depends on the situation alone.
    e = Cadastro();
    e.situacao = SituacaoTela::Alterando;
    EXPECT_FALSE(CalculaBotoes(e).AtualizaIndices);
}

// A mark of 0 leaves the fields open and -1 makes them read-only.
struct CasoMarca {
    int situacao;
    bool noRegistro;
    bool temAlteracao;
    int marca;
};

class MarcaSomenteLeituraTabela : public ::testing::TestWithParam<CasoMarca> {};

TEST_P(MarcaSomenteLeituraTabela, LocksFieldsUnlessTheRecordMayChange) {
    const CasoMarca& c = GetParam();
    EXPECT_EQ(MarcaSomenteLeitura(c.situacao, c.noRegistro, c.temAlteracao), c.marca);
}

// Situation 1 opens the fields only with both a record and the alter right: true, true gives 0,
// while losing either gives -1. Situation 2 gives 0 with neither.
INSTANTIATE_TEST_SUITE_P(Casos, MarcaSomenteLeituraTabela,
                         ::testing::Values(CasoMarca{2, false, false, 0}, CasoMarca{1, true, true, 0},
                                           CasoMarca{3, true, true, 0}, CasoMarca{1, true, false, -1},
                                           CasoMarca{1, false, true, -1}, CasoMarca{5, false, true, -1}));

TEST(AtualizaBotoes, MarkIsComputedOnlyForEntryWindows) {
    EntradasBotoes e = Cadastro();
    e.temAlteracao = false;
    EXPECT_TRUE(CalculaBotoes(e).aplicaMarca);
    EXPECT_EQ(CalculaBotoes(e).marcaSomenteLeitura, -1);
    // For this type only the flag is checked, since a mark that is not applied has no effect.
    e.tipo = TipoTela::GradeConsulta;
    EXPECT_FALSE(CalculaBotoes(e).aplicaMarca);
}

struct CasoMenuGrade {
    const char* descricao;
    std::function<void(EntradasMenuGrade&)> ajusta;
    // Filled by position in the table below. Its values there are all booleans, so reordering the
    // members of EstadoMenuGrade would still compile but change what each expected list means.
    EstadoMenuGrade esperado;
};

void PrintTo(const CasoMenuGrade& c, std::ostream* os) {
    *os << c.descricao;
}

// A consult window's grid with four columns, all shown, one of them selected, every item visible.
EntradasMenuGrade GradeComUmaColuna() {
    EntradasMenuGrade e;
    // Both ends belong to the selection, so equal ends mean one column. Moving the start to 0
    // gives columns 0 to 2, three in all, and a start of -1 means no selection.
    e.selInicio = e.selFim = 2;
    // Equal counts mean that no column is hidden.
    e.colunas = e.colunasVisiveis = 4;
    e.tipo = TipoTela::EntradaComGrade;
    e.temRegistros = true;
    e.apagaColVisivel = e.procuraVisivel = e.totalVisivel = true;
    e.filtraVisivel = e.grafaVisivel = e.imprimeVisivel = true;
    return e;
}

class MenuGradeTabela : public ::testing::TestWithParam<CasoMenuGrade> {};

TEST_P(MenuGradeTabela, FollowsSelectionAndMenuRights) {
    EntradasMenuGrade e = GradeComUmaColuna();
    GetParam().ajusta(e);
    EXPECT_EQ(CalculaMenuGrade(e), GetParam().esperado);
}

// Against the first case, three selected columns turn off only the fourth value, and no selection
// turns off the first and the fourth. The last case keeps one column selected, so the values it
// turns off come from the hidden items alone.
INSTANTIATE_TEST_SUITE_P(Casos, MenuGradeTabela,
                         ::testing::Values(CasoMenuGrade{"one column",
                                                         [](EntradasMenuGrade&) {},
                                                         {true, true, false, true, true, true, true}},
                                           CasoMenuGrade{"three columns",
                                                         [](EntradasMenuGrade& e) { e.selInicio = 0; },
                                                         {true, true, false, false, true, true, true}},
                                           CasoMenuGrade{"no selection",
                                                         [](EntradasMenuGrade& e) { e.selInicio = -1; },
                                                         {false, true, false, false, true, true, true}},
                                           CasoMenuGrade{"hidden column, empty query grid",
                                                         [](EntradasMenuGrade& e) {
                                                             // Leaves one of the four columns hidden. Together
                                                             // with the change of type this turns the second
                                                             // value off and the third on, while the single
                                                             // selected column keeps the first and fourth on.
                                                             e.colunasVisiveis = 3;
                                                             e.tipo = TipoTela::GradeConsulta;
                                                         },
                                                         {true, false, true, true, true, true, true}},
                                           CasoMenuGrade{"items the group may not see",
                                                         [](EntradasMenuGrade& e) {
                                                             e.apagaColVisivel = e.totalVisivel =
                                                                 e.procuraVisivel = e.imprimeVisivel = false;
                                                         },
                                                         {false, false, false, false, true, true, false}}));

// Both conditions must hold: button 2 on an inactive window shows no menu, nor does button 1 on
// the active one.
TEST(MenuGrade, OnlyTheRightButtonOnTheActiveWindow) {
    EXPECT_TRUE(MostraMenuGrade(2, true));
    EXPECT_FALSE(MostraMenuGrade(2, false));
    EXPECT_FALSE(MostraMenuGrade(1, true));
}

} // namespace
