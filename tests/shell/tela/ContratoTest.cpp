/*
 * Checks what windows promise to the code that opens, runs and closes them: the neutral answers of
 * optional methods, the form of error texts, the statement built for a record set, and the steps
 * of starting and closing. A case sets the fields of a fake window, calls the function under test
 * and compares the fields afterwards. Databases, the user's answers and the list of indexes are
 * replaced by small functions, many of them held in FontesAbertura, ServicosInicio and
 * ServicosFecho, and some of these record that they were called.
 */
#include "TelaDeTeste.h"

#include "shell/tela/AberturaTabela.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/RespostaExecutar.h"

#include "engine/DbError.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include <functional>

using namespace zov::shell;
using namespace zov::shell::teste;

namespace {

// The calls go through the base class Tela. A dialog that does not offer these methods answers
// with false, null or an empty list or string, so a caller can ask without knowing the window's
// class.
TEST(Contrato, OptionalMethodsReportNotOffered) {
    DialogoFalso d;
    Tela& t = d;
    EXPECT_FALSE(t.AjustaCampos());
    EXPECT_FALSE(t.AjustaCampos(true));
    EXPECT_FALSE(t.SincronizaTabela());
    EXPECT_FALSE(t.Grid_LostFocus(0));
    EXPECT_FALSE(t.AbreTabelaCbo(1));
    EXPECT_FALSE(t.LigaDesligaBotoes());
    EXPECT_FALSE(t.LigaDesligaRepeticao());
    EXPECT_EQ(t.dbgBrowseConfiguravel(), nullptr);
    EXPECT_TRUE(t.GridConfiguraveis().isEmpty());
    EXPECT_TRUE(t.Executar(OperacaoTela::Valida).isEmpty());
    EXPECT_EQ(t.Janela(), &d);
    EXPECT_EQ(t.vgSituacao, SituacaoTela::Navegando);
}

TEST(Contrato, EntryWindowStartsWithoutRepeatAndWithoutRecords) {
    JanelaFalsa j;
    TelaRegistros& t = j;
    EXPECT_EQ(t.vgRepeticao, RepeticaoTela::NaoOferecida);
    EXPECT_EQ(t.vgTb, nullptr);
    // The qualified name turns off virtual dispatch: the base class's own version runs, whatever
    // the fake window overrides.
    EXPECT_FALSE(t.TelaRegistros::Registros().TemRegistros());
}

TEST(Contrato, ShortCaptionEndsAtTheNonBreakingSpace) {
    DialogoFalso d;
    d.setWindowTitle(QStringLiteral("Veículos") + QChar(0xA0) + QStringLiteral(" - Placa"));
    EXPECT_EQ(d.TituloCurto(), QStringLiteral("Veículos"));
    d.setWindowTitle(QStringLiteral("Veículos"));
    EXPECT_EQ(d.TituloCurto(), QStringLiteral("Veículos"));
}

struct CasoResposta {
    const char* resposta;
    bool ehErro;
    const char* origem;
    int numero;
    const char* descricao;
};

class RespostaTabela : public ::testing::TestWithParam<CasoResposta> {};

// An error text has a bar and, after it, a dash; a dash before the bar, as in "Placa-inválida|x",
// leaves it a plain message. Only error rows go on to the parsing.
TEST_P(RespostaTabela, ErrorTextIsToldFromAMessageByItsShape) {
    const CasoResposta& c = GetParam();
    const QString resposta = QString::fromUtf8(c.resposta);
    EXPECT_EQ(RespostaExecutar::EhTextoErro(resposta), c.ehErro);
    if (!c.ehErro) return;
    const RespostaExecutar::Erro e = RespostaExecutar::Interpreta(resposta);
    EXPECT_EQ(e.origem, QString::fromUtf8(c.origem));
    EXPECT_EQ(e.numero, c.numero);
    EXPECT_EQ(e.descricao, QString::fromUtf8(c.descricao));
}

// The cut is at the first dash after the bar, so "Registro bloqueado - tente" keeps its own dash
// and loses only the outer blanks. "|abc-def" is still an error text: its origin is empty, and
// abc, not being a number, gives 0.
INSTANTIATE_TEST_SUITE_P(Casos, RespostaTabela,
                         ::testing::Values(CasoResposta{"Descrição não pode ser vazio!", false, "", 0, ""},
                                           CasoResposta{"Placa-inválida|x", false, "", 0, ""},
                                           CasoResposta{"Recordset|3022 - Chave duplicada", true, "Recordset",
                                                        3022, "Chave duplicada"},
                                           CasoResposta{"frmFrm00322|3260 -   Registro bloqueado - tente",
                                                        true, "frmFrm00322", 3260,
                                                        "Registro bloqueado - tente"},
                                           CasoResposta{"|abc-def", true, "", 0, "def"}));

// TextoErro writes the form that Interpreta reads: origin, bar, number, dash, description. In a
// concurrency text the code 0 gives 3600, while -1 and 1 both give 3601.
TEST(Resposta, ErrorTextAndConcurrencyTextHaveTheirForm) {
    const QString erro = RespostaExecutar::TextoErro(QStringLiteral("DAO"), 3167, QStringLiteral("Excluído"));
    EXPECT_EQ(erro, QStringLiteral("DAO|3167 - Excluído"));
    EXPECT_EQ(RespostaExecutar::Interpreta(erro).numero, 3167);
    EXPECT_EQ(RespostaExecutar::TextoConcorrencia("Veículos", 0, "T122"),
              QStringLiteral("Veículos|3600|T122"));
    EXPECT_EQ(RespostaExecutar::TextoConcorrencia("Veículos", -1, "T122"),
              QStringLiteral("Veículos|3601|T122"));
    EXPECT_EQ(RespostaExecutar::TextoConcorrencia("Veículos", 1, "T122"),
              QStringLiteral("Veículos|3601|T122"));
}

// Opening plans of a window's record set.
struct CasoPlano {
    const char* descricao;
    std::function<void(TelaRegistros&)> ajusta;
    const char* sql;
    // In these rows it is true when a filter or the user's own order shapes the statement; an
    // index order alone leaves it false.
    bool dynaset;
    const char* indice;
};

void PrintTo(const CasoPlano& c, std::ostream* os) {
    *os << c.descricao;
}

class PlanoTabela : public ::testing::TestWithParam<CasoPlano> {};

TEST_P(PlanoTabela, BuildsTheStatementFromFilterAndOrder) {
    JanelaFalsa j;
    j.vgTipo = TipoTela::EntradaComGrade;
    j.vgIdentTab = QStringLiteral("Abastecimento");
    j.vgIndDefault = QStringLiteral("Data");
    GetParam().ajusta(j);
    FontesAbertura fontes;
    // Each name in the list is closed by a bar. The numbers in vgIndEmUso count the names from 2,
    // so 2 is PrimaryKey and 3 is Data.
    fontes.listaIndices = QStringLiteral("PrimaryKey|Data|");
    // Fields come parted by semicolons, with + for ascending and - for descending: "+Data;-Numero"
    // ends up as ORDER BY [Data],[Numero] DESC.
    fontes.camposDoIndice = [](const QString& indice) {
        return indice == QLatin1String("Data") ? QStringLiteral("+Data;-Numero") : QStringLiteral("+Codigo");
    };
    const PlanoAbertura p = MontaPlanoAbertura(j, fontes);
    EXPECT_EQ(p.sql.simplified().toStdString(), GetParam().sql) << GetParam().descricao;
    EXPECT_EQ(p.dynaset, GetParam().dynaset) << GetParam().descricao;
    EXPECT_EQ(p.indice.toStdString(), GetParam().indice) << GetParam().descricao;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PlanoTabela,
    ::testing::Values(
        CasoPlano{"no order", [](TelaRegistros&) {}, "SELECT * FROM Abastecimento", false, ""},
        CasoPlano{"first index", [](TelaRegistros& j) { j.vgIndEmUso = 2; },
                  "SELECT * FROM Abastecimento ORDER BY [Codigo]", false, "PrimaryKey"},
        CasoPlano{"date up, number down", [](TelaRegistros& j) { j.vgIndEmUso = 3; },
                  "SELECT * FROM Abastecimento ORDER BY [Data],[Numero] DESC", false, "Data"},
        CasoPlano{"saved user filter", [](TelaRegistros& j) { j.vgUltimoFiltro = "[Placa] = 'ABC1234'"; },
                  "SELECT * FROM Abastecimento WHERE [Placa] = 'ABC1234'", true, ""},
        CasoPlano{"both filters",
                  [](TelaRegistros& j) {
                      // Both filters get their own parentheses before they are joined with And, so
                      // an Or inside one cannot reach into the other.
                      j.vgFiltroInicial = "[Ano] = 2024";
                      j.vgUltimoFiltro = "[Km] > 10";
                  },
                  "SELECT * FROM Abastecimento WHERE ([Ano] = 2024) And ([Km] > 10)", true, ""},
        CasoPlano{"user order combined with the fixed one",
                  [](TelaRegistros& j) {
                      // Number 1 means the user's own order, not an index. The fixed order comes
                      // first, trimmed, and the user's is appended: [Ano], [Km] DESC.
                      j.vgIndEmUso = 1;
                      j.vgOrdemInicial = " [Ano] ";
                      j.vgUltimaOrdem = "[Km] DESC";
                  },
                  "SELECT * FROM Abastecimento ORDER BY [Ano], [Km] DESC", true, ""},
        CasoPlano{"index under a filter orders the dynaset",
                  [](TelaRegistros& j) {
                      // The fields of index 3 still give the ORDER BY, but under a filter the plan
                      // is a dynaset and names no index.
                      j.vgIndEmUso = 3;
                      j.vgUltimoFiltro = "[Km] > 10";
                  },
                  "SELECT * FROM Abastecimento WHERE [Km] > 10 ORDER BY [Data],[Numero] DESC", true, ""},
        CasoPlano{"single-record window takes no index",
                  [](TelaRegistros& j) {
                      j.vgTipo = TipoTela::EntradaSimples;
                      j.vgIndEmUso = 2;
                  },
                  "SELECT * FROM Abastecimento", false, ""},
        CasoPlano{"table name with a blank", [](TelaRegistros& j) { j.vgIdentTab = "Tipo servico"; },
                  "SELECT * FROM [Tipo servico]", false, ""},
        CasoPlano{"query grid keeps its WHERE under the filters and replaces its ORDER BY",
                  [](TelaRegistros& j) {
                      // The query's own WHERE is wrapped and joined to both filters, and its ORDER
                      // BY Placa gives way to Placa DESC. And binds tighter than OR, so without
                      // the parentheses a row with Tipo = 3 could pass even when Ativo is false.
                      j.vgTipo = TipoTela::GradeConsulta;
                      j.vgQueryAtual = "SELECT Placa FROM Veiculo WHERE Ativo = True ORDER BY Placa";
                      j.vgFiltroInicial = "Tipo = 1 OR Tipo = 3";
                      j.vgUltimoFiltro = " Placa LIKE 'A*' ";
                      j.vgUltimaOrdem = "Placa DESC";
                  },
                  "SELECT Placa FROM Veiculo WHERE (Ativo = True) And ((Tipo = 1 OR Tipo = 3) And (Placa LIKE 'A*')) "
                  "ORDER BY Placa DESC",
                  true, ""}));

TEST(Plano, SelectorIsRefilledWhenItLacksTheDefaultIndex) {
    JanelaFalsa j;
    j.vgTipo = TipoTela::EntradaComGrade;
    j.vgIdentTab = QStringLiteral("Veiculo");
    j.vgIndDefault = QStringLiteral("Placa");
    j.vgIndEmUso = 2;
    int preenchimentos = 0;
    FontesAbertura fontes;
    // The list starts empty and so lacks the default index Placa. The first plan calls this
    // function and stores its answer in fontes.listaIndices; the second plan finds the name there,
    // and the count stays at 1.
    fontes.preencheIndices = [&preenchimentos] {
        ++preenchimentos;
        return QStringLiteral("Placa|");
    };
    fontes.camposDoIndice = [](const QString&) { return QStringLiteral("+Placa"); };
    EXPECT_EQ(MontaPlanoAbertura(j, fontes).indice, QStringLiteral("Placa"));
    EXPECT_EQ(fontes.listaIndices, QStringLiteral("Placa|"));
    MontaPlanoAbertura(j, fontes);
    EXPECT_EQ(preenchimentos, 1);
}

TEST(Plano, OpeningShowsTheFilterInTheCaptionAndKeepsTheStatement) {
    JanelaFalsa j;
    j.vgTipo = TipoTela::EntradaComGrade;
    j.vgIdentTab = QStringLiteral("Veiculo");
    j.setWindowTitle(QStringLiteral("Veículos") + QChar(0xA0) + QStringLiteral(" - antigo"));
    j.vgUltimoFiltro = QStringLiteral("[Placa] = 'X'");
    j.vgUltimoFiltroComTit = QStringLiteral("Placa = 'X'");
    j.registros = {2, false, false};
    bool aberto = false;
    FontesAbertura fontes;
    AbreTabelaTela(j, fontes, [&aberto](TelaRegistros&, const PlanoAbertura& p) { aberto = p.dynaset; });
    EXPECT_TRUE(aberto);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Veículos") + QChar(0xA0) + QStringLiteral(" - Placa = 'X'"));
    EXPECT_EQ(j.vgSQL, QStringLiteral("SELECT * FROM Veiculo WHERE [Placa] = 'X'"));
}

struct CasoSaida {
    int situacao;
    RespostaSaida resposta;
    bool salvaConsegue;
    // What ConfirmaSaida returns: true keeps the window open.
    bool cancelaFecho;
    bool perguntou;
};

class ConfirmaSaidaTabela : public ::testing::TestWithParam<CasoSaida> {};

TEST_P(ConfirmaSaidaTabela, AsksOnlyWithPendingChanges) {
    const CasoSaida& c = GetParam();
    JanelaFalsa j;
    j.setWindowTitle(QStringLiteral("Motoristas"));
    j.vgSituacao = c.situacao;
    bool perguntou = false;
    QString titulo;
    const auto pergunta = [&](QWidget*, const QString& t, const QString&) {
        perguntou = true;
        titulo = t;
        return c.resposta;
    };
    const auto salva = [&] {
        // Saving reports nothing back; success shows only in vgSituacao returning to Navegando.
        // While the change is still pending the window must not close, so Sim with a failed save
        // returns true.
        if (c.salvaConsegue) j.vgSituacao = SituacaoTela::Navegando;
    };
    const auto cancela = [&] { j.vgSituacao = SituacaoTela::Navegando; };
    EXPECT_EQ(ConfirmaSaida(j, pergunta, salva, cancela), c.cancelaFecho);
    EXPECT_EQ(perguntou, c.perguntou);
    if (perguntou) {
        EXPECT_TRUE(titulo.endsWith(QStringLiteral("Motoristas")));
    }
}

// Situation 1 closes without a question, so its answer is not used. Sim with a save that works and
// Nao both let the window close; Cancelar keeps it open, here with the negative situation -2.
INSTANTIATE_TEST_SUITE_P(Casos, ConfirmaSaidaTabela,
                         ::testing::Values(CasoSaida{1, RespostaSaida::Cancelar, true, false, false},
                                           CasoSaida{3, RespostaSaida::Sim, true, false, true},
                                           CasoSaida{2, RespostaSaida::Sim, false, true, true},
                                           CasoSaida{3, RespostaSaida::Nao, true, false, true},
                                           CasoSaida{-2, RespostaSaida::Cancelar, true, true, true}));

// A flag survives only if the window offers it and the rights grant it. Inserting has both;
// changing is offered but not granted; deleting is granted but not offered.
TEST(Ciclo, StartCutsTheFlagsToTheGroupsRightsAndRestoresTheView) {
    JanelaFalsa j;
    j.vgTipo = TipoTela::EntradaComGrade;
    j.vgCaracteristica = CaracteristicaTela::Entrada;
    j.vgTemBrowse = true;
    j.vgTemInclusao = j.vgTemAlteracao = true;
    j.vgTemExclusao = false; // the window itself does not offer deleting
    j.vgSituacao = SituacaoTela::Alterando;
    DefineTag(&j, QStringLiteral("4000;3000"));
    QString tagDuranteVisao = QStringLiteral("?");
    ServicosInicio s;
    s.permissao = [](int banco, const QString& tabela) {
        EXPECT_EQ(banco, 0);
        EXPECT_EQ(tabela, QStringLiteral("Motorista"));
        return DireitoTabela::Consulta | DireitoTabela::Inclusao | DireitoTabela::Exclusao;
    };
    // Reads the Tag while the view is being shown: it has to be empty at that moment and back to
    // 4000;3000 after the start.
    s.mostraVisao = [&tagDuranteVisao](TelaRegistros& t) { tagDuranteVisao = TagDe(t.Janela()); };
    j.vgIdentTab = QStringLiteral("Motorista");
    IniciaTela(j, s);
    EXPECT_EQ(j.vgSituacao, SituacaoTela::Navegando);
    EXPECT_TRUE(j.vgTemInclusao);
    EXPECT_FALSE(j.vgTemAlteracao);
    EXPECT_FALSE(j.vgTemExclusao);
    EXPECT_TRUE(tagDuranteVisao.isEmpty());
    EXPECT_EQ(TagDe(&j), QStringLiteral("4000;3000"));
}

TEST(Ciclo, QueryGridIsNotCutByRights) {
    JanelaFalsa j;
    j.vgTipo = TipoTela::GradeConsulta;
    j.vgTemInclusao = true;
    ServicosInicio s;
    // Zero grants nothing, which would clear the flag of an entry window; for GradeConsulta the
    // flag is left as it is.
    s.permissao = [](int, const QString&) { return 0; };
    IniciaTela(j, s);
    EXPECT_TRUE(j.vgTemInclusao);
}

struct CasoReconexao {
    const char* descricao;
    int erro;                // raised by the first opening
    QList<bool> respostas;   // the user's answers, in order
    QList<bool> reaberturas; // whether each reopening succeeds
    bool iniciada;           // the start went through (rights applied)
    bool encerrada;
    int perguntas;
};

void PrintTo(const CasoReconexao& c, std::ostream* os) {
    *os << c.descricao;
}

class ReconexaoTabela : public ::testing::TestWithParam<CasoReconexao> {};

TEST_P(ReconexaoTabela, LostConnectionIsOfferedAReconnection) {
    const CasoReconexao& c = GetParam();
    JanelaFalsa j;
    j.vgTipo = TipoTela::EntradaComGrade;
    j.vgTemInclusao = true;
    int aberturas = 0, perguntas = 0, reaberturas = 0;
    bool encerrada = false;
    ServicosInicio s;
    s.abreTabela = [&](TelaRegistros&) {
        if (aberturas++ == 0) throw zov::engine::DbError(c.erro, QStringLiteral("falha"));
    };
    // With no rights granted, a completed start clears vgTemInclusao, so the flag tells whether
    // the start went through.
    s.permissao = [](int, const QString&) { return 0; };
    // Once the list is used up, value() gives false, so an unexpected extra question is answered
    // with a refusal instead of another try.
    s.perguntaReconexao = [&] { return c.respostas.value(perguntas++, false); };
    s.reabreBancos = [&] { return c.reaberturas.value(reaberturas++, false); };
    s.encerraSessao = [&] { encerrada = true; };
    IniciaTela(j, s);
    EXPECT_EQ(!j.vgTemInclusao, c.iniciada);
    EXPECT_EQ(encerrada, c.encerrada);
    EXPECT_EQ(perguntas, c.perguntas);
}

// When the databases fail to reopen, the question comes again: answers true, true with reopenings
// false, true make two questions and a finished start. A refusal ends the session. Error 3021
// brings no question, leaves the rights unapplied and does not end the session.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReconexaoTabela,
    ::testing::Values(CasoReconexao{"reconnects", 3251, {true}, {true}, true, false, 1},
                      CasoReconexao{"asks again while the databases do not open",
                                    kErroConexaoPerdida,
                                    {true, true},
                                    {false, true},
                                    true,
                                    false,
                                    2},
                      CasoReconexao{"user gives up", 3251, {true, false}, {false}, false, true, 2},
                      CasoReconexao{
                          "other errors end the start silently", 3021, {true}, {true}, false, false, 0}));

struct CasoFecho {
    int tipo;
    int caracteristica;
    bool liberaTb;
};

class FechaTelaTabela : public ::testing::TestWithParam<CasoFecho> {};

TEST_P(FechaTelaTabela, ReleasesTheRecordSetExceptForTheGraph) {
    JanelaFalsa j;
    j.vgTipo = GetParam().tipo;
    j.vgCaracteristica = GetParam().caracteristica;
    j.vgTemFiltro = true;
    j.vgSQL = QStringLiteral("SELECT * FROM X");
    j.vgSituacao = SituacaoTela::Ocupada;
    bool liberado = false;
    // A shared_ptr built with a null pointer and a deleter still runs the deleter when its last
    // owner lets go, so the release shows without a real record set.
    j.vgTb = std::shared_ptr<zov::engine::Recordset>(
        nullptr, [&liberado](zov::engine::Recordset*) { liberado = true; });
    ServicosFecho s;
    s.contaTelas = [] { return 2; };
    FechaTela(j, s);
    EXPECT_EQ(j.vgSituacao, SituacaoTela::Navegando);
    EXPECT_EQ(liberado, GetParam().liberaTb);
    EXPECT_EQ(j.vgSQL.isEmpty(), GetParam().caracteristica != CaracteristicaTela::Outra);
}

// Statement and record set are handled separately: the graph loses vgSQL but keeps vgTb, and the
// row with CaracteristicaTela::Outra keeps both.
INSTANTIATE_TEST_SUITE_P(Casos, FechaTelaTabela,
                         ::testing::Values(CasoFecho{TipoTela::EntradaComGrade, CaracteristicaTela::Entrada,
                                                     true},
                                           CasoFecho{TipoTela::Grafico, CaracteristicaTela::Grafico, false},
                                           CasoFecho{TipoTela::Principal, CaracteristicaTela::Outra, false}));

TEST(Ciclo, PopUpsReportsAndTheMainWindowAreNotOpenScreens) {
    DialogoFalso principal, calculadora, lista, relatorio, filtro;
    JanelaFalsa cadastro;
    principal.vgFormID = NumeroTela::mdiZOV;
    calculadora.vgTipo = TipoTela::Calculadora;
    lista.vgTipo = TipoTela::ListaCalendario;
    relatorio.vgTipo = TipoTela::Relatorio;
    cadastro.vgTipo = TipoTela::EntradaComGrade;
    EXPECT_EQ(ContaTelas({&principal, &calculadora, &lista, &relatorio}), 0);
    EXPECT_EQ(ContaTelas({&principal, &cadastro, &filtro}), 2);
    // Without a list the function looks for the existing windows itself; others may be alive in
    // the process, hence at least 2. The case does not show its windows, so they count by
    // existing, not by being visible.
    EXPECT_GE(ContaTelas(), 2);
    cadastro.setObjectName(QStringLiteral("frmFrm00311"));
    EXPECT_TRUE(FormAberto(QStringLiteral("FRMFRM00311")));
    EXPECT_FALSE(FormAberto(QStringLiteral("frmEnviaEMail")));
}

TEST(Ciclo, FirstFieldIsTheFirstFocusableControl) {
    JanelaFalsa j;
    auto* desligado = new QLineEdit(&j);
    auto* grade = new QTableView(&j);
    auto* escondido = new QLineEdit(&j);
    auto* primeiro = new QLineEdit(&j);
    auto* segundo = new QLineEdit(&j);
    desligado->setEnabled(false);
    // The disabled field, the grid and this hidden field were created before primeiro and have to
    // be passed over. A child hidden explicitly stays hidden when its window is shown later.
    escondido->hide();
    Q_UNUSED(grade);
    Q_UNUSED(segundo);
    j.show();
    EXPECT_EQ(FocaPrimeiroCampo(j), primeiro);
}

} // namespace
