// Every output reads one state of the file, also those the report window's page frame does not run
// alone: the grid print of a data window, the totals of a consult's column, the month's consumption
// spreadsheet, a list run a second time in its window and the parts reports' heading. For each, on a
// small generated municipality, another station (the stock sqlite3 shell, which waits for no lock)
// saves one transaction that changes what the output shows: in the middle of the output's reading,
// or between the moment its window took its criteria (or its last run) and the run. What the output
// printed or showed must be what a run before the save gives or what a run after it gives, never a
// mix of both; a run that begins after the save must show the save.
#include "AplicacaoTeste.h"
#include "apoio/LePlanilha.h"
#include "apoio/UnidadeDeTeste.h"
#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "core/sessao/Sessao.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "output/CorpoConsulta.h"
#include "output/FonteGrade.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"
#include "output/UmEstadoDoArquivo.h"
#include "output/UnidadeRelatorios.h"
#include "output/frmGrafico.h"
#include "output/frmImpCons.h"
#include "output/frmPreview.h"
#include "output/grade/GradeDaTela.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "registries/AmbienteJanelas.h"
#include "reports/comum/CorpoLista.h"
#include "reports/consumption/CorpoConsumoMes.h"
#include "reports/consumption/PlanilhaConsumoMes.h"
#include "reports/lists/ListasCadastro.h"
#include "reports/vehicles/CorpoPecasResumido.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"
#include "shell/entrada/FonteRegistros.h"
#include "shell/ferramentas/TotalizaTela.h"
#include "shell/ferramentas/frmGauge.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

[[maybe_unused]] const bool kDiaFixado = FixaDiaDoTeste();

constexpr double kEscala = 0.01;

// Called where a case lets the other station save; empty for a run without it.
using OutraEstacao = std::function<void()>;

// When the other station saves, for a case: in the middle of the output's reading (the output is
// then one of the two states), or before a run that must read it (the output shows the save).
enum class Momento { DuranteALeitura, AntesDaCorrida };

struct CasoSaida {
    const char* nome;
    Momento momento;
    // The other station's transaction (sqlite3 shell script).
    const char* mudanca;
    // Runs the output in a from its start and gives what it printed or showed; outra, when set, is
    // called where the case says.
    std::function<QString(AmbienteJanelas& a, const QString& pasta, const OutraEstacao& outra)> roda;
};

void PrintTo(const CasoSaida& c, std::ostream* os) {
    *os << c.nome;
}

// The fill-up consult in grid view, as the menu opens it.
shell::TelaEntrada* ConsultaAbastecimentos(AmbienteJanelas& a) {
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00409"));
    if (!janela)
        return nullptr;
    // The consult shows its grid once it stands (a timer of its showing).
    if (!EsperaQue([janela] { return janela->vgEmBrowse && janela->dbgBrowse() && janela->dbgBrowse()->DataSource(); }))
        return nullptr;
    return janela;
}

int ColunaDoCampo(const platform::TarvoGrid& grade, const QString& campo) {
    for (int i = 0; i < grade.Cols(); ++i)
        if (grade.Colunas()[i].DataField == campo)
            return i;
    return -1;
}

// Counts the reading scopes ended on the connection; calls segura after the first.
class AposPrimeiraLeitura {
public:
    AposPrimeiraLeitura(engine::Conexao& conexao, OutraEstacao segura)
        : m_aposLeitura(conexao.aposLeitura.EmTeste([this, segura = std::move(segura)] {
              if (++m_leituras == 1 && segura) segura();
          })) {}

private:
    int m_leituras = 0;
    decltype(engine::Conexao::aposLeitura)::Troca m_aposLeitura;
};

// The grid print of the consult's grid with the column "Total" totalled. With outra: the preview
// shows page 1, the other station saves, the preview goes to its last page and back, and the whole
// job is printed from it; else the job goes straight to the printer.
QString GradeImpressa(AmbienteJanelas& a, const QString& pasta, const OutraEstacao& outra) {
    shell::TelaEntrada* janela = ConsultaAbastecimentos(a);
    if (!janela) {
        ADD_FAILURE() << "the consult did not open in grid view";
        return {};
    }
    output::FonteGradeTela fonte(*janela);
    output::frmImpCons impressao(fonte);
    impressao.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    const int total = ColunaDoCampo(*janela->dbgBrowse(), QStringLiteral("Total"));
    for (int i = 0; i < impressao.lstTotal->count(); ++i)
        if (impressao.lstTotal->item(i)->data(Qt::UserRole).toInt() == total)
            impressao.lstTotal->item(i)->setSelected(true);
    EXPECT_EQ(impressao.lstTotal->selectedItems().size(), 1) << "the column Total can be totalled";
    const QString pdf = QDir(pasta).filePath(QStringLiteral("grade.pdf"));
    if (!outra) {
        impressao.criaImpressora = [&] { return std::make_unique<output::SuperficieImpressora>(QString(), pdf); };
        impressao.opcFrame0Cp[1]->click();
        impressao.botOk_Click();
        const QString texto = output::teste::TextoPdf(pdf);
        AmbienteJanelas::Fecha(janela);
        return texto;
    }
    impressao.opcFrame0Cp[0]->click();
    impressao.botOk_Click();
    EXPECT_EQ(impressao.EstadoDaPrevia().vgContaPg, 1);
    outra();
    impressao.vgFP->Navega(output::Navega::Ultima);
    impressao.vgFP->Navega(output::Navega::Primeira);
    {
        output::SuperficieImpressora impressora(QString(), pdf);
        EXPECT_EQ(impressao.Moldura().ProssegueExecucao(impressora, output::Navega::RelatorioInteiro), QString());
    }
    impressao.vgFP->hide();
    AmbienteJanelas::Fecha(janela);
    return output::teste::TextoPdf(pdf);
}

// The grid print of the consult's grid straight to the printer; with outra, the other station
// saves while the run reads the grid's rows, once their first block is read and before the second
// (the rows' own seam between blocks): a block read in a transaction of its own would read the save.
QString GradeLidaNaImpressao(AmbienteJanelas& a, const QString& pasta, const OutraEstacao& outra) {
    shell::TelaEntrada* janela = ConsultaAbastecimentos(a);
    if (!janela) {
        ADD_FAILURE() << "the consult did not open in grid view";
        return {};
    }
    auto* linhas = dynamic_cast<shell::FonteRegistros*>(janela->dbgBrowse()->DataSource());
    if (!linhas) {
        ADD_FAILURE() << "the grid reads the window's statement";
        return {};
    }
    output::FonteGradeTela fonte(*janela);
    EXPECT_GT(fonte.Linhas(), shell::FonteRegistros::kLinhasPorLeitura) << "rows read in more than one block";
    output::frmImpCons impressao(fonte);
    impressao.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    const QString pdf = QDir(pasta).filePath(QStringLiteral("grade.pdf"));
    impressao.criaImpressora = [&] { return std::make_unique<output::SuperficieImpressora>(QString(), pdf); };
    impressao.opcFrame0Cp[1]->click();
    int blocos = 0;
    {
        auto outraNoBloco = linhas->aposBloco.EmTeste([&] {
            if (++blocos == 1 && outra)
                outra();
        });
        impressao.botOk_Click();
    }
    EXPECT_GE(blocos, 1) << "the rows were read in blocks";
    AmbienteJanelas::Fecha(janela);
    return output::teste::TextoPdf(pdf);
}

// The grid print of the consult's grid, with the column "Total" totalled, straight to the printer;
// with outra, the other station saves after the consult opened and showed its first rows, before
// the print: the print shows the rows and values the file holds then, as a consult opened after
// the save prints them.
QString GradeAposAbertura(AmbienteJanelas& a, const QString& pasta, const OutraEstacao& outra) {
    shell::TelaEntrada* janela = ConsultaAbastecimentos(a);
    if (!janela) {
        ADD_FAILURE() << "the consult did not open in grid view";
        return {};
    }
    (void)janela->dbgBrowse()->grab(); // the first rows shown, their page kept
    if (outra)
        outra();
    output::FonteGradeTela fonte(*janela);
    output::frmImpCons impressao(fonte);
    impressao.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    const int total = ColunaDoCampo(*janela->dbgBrowse(), QStringLiteral("Total"));
    for (int i = 0; i < impressao.lstTotal->count(); ++i)
        if (impressao.lstTotal->item(i)->data(Qt::UserRole).toInt() == total)
            impressao.lstTotal->item(i)->setSelected(true);
    const QString pdf = QDir(pasta).filePath(QStringLiteral("grade.pdf"));
    impressao.criaImpressora = [&] { return std::make_unique<output::SuperficieImpressora>(QString(), pdf); };
    impressao.opcFrame0Cp[1]->click();
    impressao.botOk_Click();
    AmbienteJanelas::Fecha(janela);
    return output::teste::TextoPdf(pdf);
}

// The graph of two rows of the consult's grid, the first row and one far below it (its page not
// read yet): the values it draws. With outra, the other station saves after the consult showed its
// first rows, before the graph: both bars are of the file as it stands then.
QString GraficoDaConsulta(AmbienteJanelas& a, const QString&, const OutraEstacao& outra) {
    shell::TelaEntrada* janela = ConsultaAbastecimentos(a);
    if (!janela) {
        ADD_FAILURE() << "the consult did not open in grid view";
        return {};
    }
    platform::TarvoGrid* grade = janela->dbgBrowse();
    (void)grade->grab(); // the first rows shown, their page kept
    if (outra)
        outra();
    const int distante = 4 * shell::FonteRegistros::kLinhasPorPagina;
    EXPECT_GT(grade->DataSource()->Linhas(), distante);
    QItemSelectionModel* selecao = grade->selectionModel();
    selecao->clearSelection();
    for (int linha : {0, distante})
        selecao->select(grade->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    output::FonteGradeTela fonte(*janela);
    EXPECT_EQ(fonte.LinhasSelecionadas().size(), 2);
    std::unique_ptr<output::frmGrafico> grafico(output::frmGrafico::GraficoTela(
        fonte, false, nullptr, [](const QString& t) { ADD_FAILURE() << t.toStdString(); }));
    AmbienteJanelas::Fecha(janela);
    return grafico ? grafico->Dados().textos.join(u'|') : QString();
}

// "Totalizar" over the consult's column "Total" chosen by its title: the message it shows. With
// outra: the other station saves as soon as the progress window has gone past its first step.
QString TotaisDaConsulta(AmbienteJanelas& a, const QString&, const OutraEstacao& outra) {
    shell::TelaEntrada* janela = ConsultaAbastecimentos(a);
    if (!janela) {
        ADD_FAILURE() << "the consult did not open in grid view";
        return {};
    }
    platform::TarvoGrid* grade = janela->dbgBrowse();
    const int coluna = ColunaDoCampo(*grade, QStringLiteral("Total"));
    // Chosen as the user does: a click on its title.
    QHeaderView* titulos = grade->horizontalHeader();
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2,
                             titulos->height() / 2));
    EXPECT_EQ(shell::ColunaEscolhida(*grade), coluna);
    // The progress window, caught by its Show event: its first step past 0 lets the other station in.
    struct Vigia : QObject {
        std::function<void(shell::frmGauge&)> aoMostrar;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (auto* g = qobject_cast<shell::frmGauge*>(o); g && e->type() == QEvent::Show)
                aoMostrar(*g);
            return false;
        }
    } vigia;
    bool salvou = false;
    vigia.aoMostrar = [&](shell::frmGauge& gauge) {
        QObject::connect(gauge.pgb1(), &QProgressBar::valueChanged, &vigia, [&](int valor) {
            if (valor > 0 && outra && !salvou) {
                salvou = true;
                outra();
            }
        });
    };
    qApp->installEventFilter(&vigia);
    QString mostrado;
    shell::TotalizaTela(
        *janela, grade, [](const QString& t) { ADD_FAILURE() << t.toStdString(); }, [&](const QString& t) { mostrado = t; });
    qApp->removeEventFilter(&vigia);
    if (outra) {
        EXPECT_TRUE(salvou) << "the other station saved while the totals were made";
    }
    AmbienteJanelas::Fecha(janela);
    return mostrado;
}

// "Totalizar" over the column "Total" of the consult filtered by its filter row (the vehicle of the
// first fill-up): the message it shows. With outra, the other station saves after the filter, and
// the user then goes down one row (the window reads that row again): the total is of the rows
// the file holds then, as a consult filtered after the save totals them.
QString TotaisDaConsultaFiltrada(AmbienteJanelas& a, const QString&, const OutraEstacao& outra) {
    shell::TelaEntrada* janela = ConsultaAbastecimentos(a);
    if (!janela) {
        ADD_FAILURE() << "the consult did not open in grid view";
        return {};
    }
    platform::TarvoGrid* grade = janela->dbgBrowse();
    const int colunaVeiculo = ColunaDoCampo(*grade, QStringLiteral("Veiculo"));
    const QString veiculo =
        a.Consulta(QStringLiteral("SELECT Veiculo FROM [Item abastece] GROUP BY Veiculo ORDER BY Count(*) DESC")).value(0);
    QTest::keyClicks(janela->txtCpBrw(colunaVeiculo), veiculo);
    EXPECT_TRUE(EsperaQue([janela] { return janela->vgFiltroInicial.contains(QStringLiteral("Veiculo")); }))
        << "the filter row filtered the consult";
    EXPECT_GT(grade->DataSource()->Linhas(), 2);
    if (outra)
        outra();
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(grade->currentIndex().row(), 1) << "the user went down one row";
    const int coluna = ColunaDoCampo(*grade, QStringLiteral("Total"));
    QHeaderView* titulos = grade->horizontalHeader();
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2,
                             titulos->height() / 2));
    EXPECT_EQ(shell::ColunaEscolhida(*grade), coluna);
    QString mostrado;
    shell::TotalizaTela(
        *janela, grade, [](const QString& t) { ADD_FAILURE() << t.toStdString(); }, [&](const QString& t) { mostrado = t; });
    AmbienteJanelas::Fecha(janela);
    return mostrado;
}

// The spreadsheet of report 393's button for June; with outra, the other station saves after the
// opening's first reading (the vehicles), before its litres.
QString PlanilhaDoMes(AmbienteJanelas&, const QString& pasta, const OutraEstacao& outra) {
    reports::CorpoConsumoMes corpo;
    corpo.vgMes = 6;
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("consumo.xlsx"));
    {
        AposPrimeiraLeitura segura(core::gBD[0]->conexao(), outra);
        EXPECT_EQ(reports::GeraPlanilhaConsumoMes(*core::gBD[0], corpo, arquivo), QString());
    }
    return zov::teste::LePlanilha(arquivo).join(u'\n');
}

// A report body's run printed into arquivo.
QString Impresso(output::CorpoRelatorio& corpo, const QString& arquivo) {
    return output::teste::ImprimeNovaCorrida(corpo, arquivo).texto;
}

// The secretariats' list with a filter of the user's, run in its window; with outra, the other
// station saves after that run and the list is run again in the same window with the same filter.
QString ListaDuasVezes(AmbienteJanelas&, const QString& pasta, const OutraEstacao& outra) {
    reports::CorpoLista corpo(reports::ListaSecretarias());
    corpo.DefineFiltro(QStringLiteral("[Codigo secretaria] <> ''"), QString());
    const QString pdf = QDir(pasta).filePath(QStringLiteral("lista.pdf"));
    QString texto = Impresso(corpo, pdf);
    if (outra) {
        outra();
        texto = Impresso(corpo, pdf);
    }
    return texto;
}

// The secretariat with the most parts replaced in the year, and its name now.
std::pair<QString, QString> SecretariaComReposicoes(AmbienteJanelas& a) {
    const QString codigo =
        a.Consulta(QStringLiteral("SELECT [Codigo secretaria] FROM [Item reposicao] WHERE [Codigo secretaria] IN "
                                  "(SELECT [Codigo secretaria] FROM Reposicao) GROUP BY [Codigo secretaria] "
                                  "ORDER BY Count(*) DESC, [Codigo secretaria]"))
            .value(0);
    const QString nome =
        a.Consulta(QStringLiteral("SELECT Descricao FROM Secretaria WHERE [Codigo secretaria] = '%1'").arg(codigo)).value(0);
    return {codigo, nome.trimmed()};
}

// A parts report over the year for the secretariat with most replacements, its criteria taken as
// the window takes them (the name from its box); with outra, the other station saves between that
// moment and the run.
template <class Corpo> QString ReposicaoDaSecretaria(AmbienteJanelas& a, const QString& pasta, const OutraEstacao& outra) {
    Corpo corpo;
    const int ano = output::CampoEntidade(QStringLiteral("Exercicio")).toInt();
    corpo.vgInicio = QDate(ano, 1, 1);
    corpo.vgFim = QDate(ano, 12, 31);
    std::tie(corpo.vgSecretaria, corpo.vgNomeSecretaria) = SecretariaComReposicoes(a);
    EXPECT_FALSE(corpo.vgSecretaria.isEmpty());
    if (outra)
        outra();
    return Impresso(corpo, QDir(pasta).filePath(QStringLiteral("reposicao.pdf")));
}

const char kMaisNoTotal[] = "BEGIN;\nUPDATE [Item abastece] SET Total = Total + 101;\nCOMMIT;\n";
const char kRenomeiaSecretarias[] =
    "BEGIN;\nUPDATE Secretaria SET Descricao = 'NOVA ' || Descricao, Responsavel = substr(Responsavel, 2) || "
    "substr(Responsavel, 1, 1);\nCOMMIT;\n";
const char kRenomeiaEAbastece[] = "BEGIN;\nUPDATE Veiculo SET Descricao_v = 'NOVO ' || Descricao_v;\n"
                                  "UPDATE [Item abastece] SET Qtd_posta = Qtd_posta + 1000;\nCOMMIT;\n";

// Another station moves 100,00 of the last fill-up item into a new item of the same fill-up.
const char kMoveParaNovoItem[] =
    "BEGIN;\n"
    "UPDATE [Item abastece] SET Total = Total - 100 WHERE rowid = (SELECT max(rowid) FROM [Item abastece]);\n"
    "INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
    "Qtd_posta, Valor_litro, Total, [Codigo secretaria], Numero_contrato, Tipo_carro) "
    "SELECT [Data abastece], '99.99.999', Veiculo, [Tipo combustivel], Codigo_c, 0, Valor_litro, 100, "
    "[Codigo secretaria], Numero_contrato, Tipo_carro FROM [Item abastece] "
    "WHERE rowid = (SELECT max(rowid) FROM [Item abastece]);\n"
    "COMMIT;\n";
// Another station deletes the first fill-up item (on the consult's first page).
const char kApagaItem[] = "BEGIN;\nDELETE FROM [Item abastece] WHERE rowid = (SELECT rowid FROM [Item abastece] "
                          "ORDER BY [Data abastece], [Numero abastece] LIMIT 1);\nCOMMIT;\n";

const CasoSaida kCasos[] = {
    {"grade impressa com valor movido para novo item", Momento::AntesDaCorrida, kMoveParaNovoItem, GradeAposAbertura},
    {"grade impressa com item apagado", Momento::AntesDaCorrida, kApagaItem, GradeAposAbertura},
    {"grafico da consulta", Momento::AntesDaCorrida, kMaisNoTotal, GraficoDaConsulta},
    {"totais da consulta filtrada", Momento::AntesDaCorrida, kMaisNoTotal, TotaisDaConsultaFiltrada},
    {"grade impressa", Momento::DuranteALeitura, kMaisNoTotal, GradeImpressa},
    {"grade lida para a impressao", Momento::DuranteALeitura, kMaisNoTotal, GradeLidaNaImpressao},
    {"totais da consulta", Momento::DuranteALeitura, kMaisNoTotal, TotaisDaConsulta},
    {"planilha do consumo do mes", Momento::DuranteALeitura, kRenomeiaEAbastece, PlanilhaDoMes},
    {"lista rodada duas vezes na janela", Momento::AntesDaCorrida, kRenomeiaSecretarias, ListaDuasVezes},
    {"pecas por secretaria", Momento::AntesDaCorrida, kRenomeiaSecretarias,
     ReposicaoDaSecretaria<reports::CorpoPecasSecretaria>},
    {"pecas resumido", Momento::AntesDaCorrida, kRenomeiaSecretarias, ReposicaoDaSecretaria<reports::CorpoPecasResumido>},
};

class SaidasUmEstado : public ::testing::TestWithParam<CasoSaida> {
protected:
    static void SetUpTestSuite() { AplicacaoDeTeste(); }
};

TEST_P(SaidasUmEstado, OutputIsOneStateOfTheFile) {
    const CasoSaida& c = GetParam();
    AmbienteJanelas a(lancamentos::JanelasCombustivel(), {},
                      [](core::teste::UnidadeDeTeste& u) { u.usaMunicipio(kEscala); });
    QTemporaryDir pasta;
    const QString banco = a.unidade.arquivo(0);
    const QString mudanca = QString::fromUtf8(c.mudanca);

    const QString antes = c.roda(a, pasta.path(), {});
    ASSERT_FALSE(antes.trimmed().isEmpty());

    // The other station's save where the case lets it in: it goes through, or (waiting for no lock)
    // is refused while the output's reading holds the file; then it is saved once the output is done.
    QString durante = QStringLiteral("não houve");
    const QString saida = c.roda(a, pasta.path(), [&] { durante = output::teste::OutraEstacao(banco, mudanca); });
    ASSERT_NE(durante, QStringLiteral("não houve")) << "the other station was let in";
    if (!durante.isEmpty()) {
        EXPECT_TRUE(durante.contains(QStringLiteral("locked"))) << durante.toStdString();
        EXPECT_EQ(c.momento, Momento::DuranteALeitura) << "only a reading holds the file";
        ASSERT_EQ(output::teste::OutraEstacao(banco, mudanca), QString());
    }

    const QString depois = c.roda(a, pasta.path(), {});
    ASSERT_NE(depois.toStdString(), antes.toStdString()) << "the change is one the output shows";
    if (c.momento == Momento::AntesDaCorrida) {
        EXPECT_EQ(saida.toStdString(), depois.toStdString()) << "the run did not read the file as it stood when it began";
    } else {
        EXPECT_TRUE(saida == antes || saida == depois) << "the output mixed two states of the file:\n"
                                                       << saida.left(4000).toStdString();
        if (!durante.isEmpty()) {
            EXPECT_EQ(saida.toStdString(), antes.toStdString()) << "the save was refused: the state before it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ForaDaMoldura, SaidasUmEstado, ::testing::ValuesIn(kCasos), [](const auto& caso) {
    QString nome = QString::fromUtf8(caso.param.nome);
    nome.replace(u' ', u'_');
    return nome.toStdString();
});

} // namespace
} // namespace zov::teste
