// Every report window's criteria as a user types them: each refused input gives the report's own
// message with its box focused and prints nothing; a sound set of criteria passes the checks. The
// windows are made by the program's window lists, so a report added without its row here fails.
#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "reports/OkPorTeclado.h"
#include "output/TelaRelatorioBase.h"
#include "output/UnidadeRelatorios.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/lists/RelatoriosListas.h"
#include "shell/entrada/ListaConsulta.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QCalendarWidget>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zov;

namespace {

// What the user types into a criteria box, by the box's name; an option is chosen by its name
// (Space on it), its text unused.
struct Digitado {
    const char* caixa;
    const char* texto;
};

// A refused set: typed over the sound set, then OK.
struct Recusa {
    std::vector<Digitado> digita;
    const char* mensagem;
    const char* foco; // the box focused after the refusal
};

struct CriteriosRelatorio {
    std::vector<Digitado> validos; // a set that passes every check
    std::vector<Recusa> recusas;
};

const char* const kIlegal = "Campo  ilegal!";
const char* const kRequisicaoInvalida =
    "Informe no Nº da Requisição o mês (MM), o mês e o dia (MM.DD) ou o número completo (MM.DD.NNN)!";
const char* const kAbastecimentoInvalido = "Nº do Abastecimento inválido: informe mês, dia e sequência (MM.DD.NNN).";

const char* const kSemReposicao = "Não há reposição de peças neste período para essa secretaria!";

const char* const kDiasAVencer =
    "Dias a Vencer: informe um número de 0 a 99, ou deixe vazio para os contratos que vencem hoje ou já venceram.";

// The report windows by class, with their criteria. A window with no criteria of its own (a list of
// a registry, a posting's print) has an empty row: OK passes with nothing typed.
const std::map<QString, CriteriosRelatorio>& Tabela() {
    static const std::map<QString, CriteriosRelatorio> tabela{
        // Consumption and expenses.
        {"frmRel00349",
         {{{"txtCp(5)", "032026"}, {"txtCp(6)", "01"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Mês/Ano!", "txtCp(5)"},
           {{{"txtCp(5)", "132026"}}, "Informe o Mês correto!", "txtCp(5)"},
           {{{"txtCp(6)", ""}}, "É necessário informar a Secretaria!", "txtCp(6)"}}}},
        {"frmRel00350",
         {{{"txtCp(5)", "001"}, {"txtCp(4)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Veículo!", "txtCp(5)"},
           {{{"txtCp(4)", ""}}, "Informe o Período Inicial correto!", "txtCp(4)"},
           {{{"txtCp(6)", "31022026"}}, "Informe o Período Final correto!", "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, "Informe o Período Final correto!", "txtCp(6)"}}}},
        {"frmRel00351",
         {{{"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar um Período Inicial!", "txtCp(5)"},
           {{{"txtCp(6)", ""}}, "É necessário informar o Período Final correto!", "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, "É necessário informar o Período Final correto!", "txtCp(6)"}}}},
        {"frmRel00355",
         {{{"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(5)", "31022026"}}, "É necessário informar o Período Inicial!", "txtCp(5)"},
           {{{"txtCp(6)", ""}}, "É necessário informar o Período Final correto!", "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, "É necessário informar o Período Final correto!", "txtCp(6)"}}}},
        {"frmRel00392",
         {{{"txtCp(5)", "03"}},
          {{{{"txtCp(5)", ""}}, "Informe o Mês correto", "txtCp(5)"},
           {{{"txtCp(5)", "13"}}, "Informe o Mês correto", "txtCp(5)"},
           {{{"txtCp(5)", "00"}}, "Informe o Mês correto", "txtCp(5)"}}}},
        {"frmRel00393",
         {{{"txtCp(4)", "03"}, {"txtCp(5)", "01"}},
          {{{{"txtCp(4)", ""}}, "Informe o Mês correto!", "txtCp(4)"},
           {{{"txtCp(4)", "13"}}, "Informe o Mês correto!", "txtCp(4)"},
           {{{"txtCp(5)", "99"}}, "Não existe secretaria com o código 99!", "txtCp(5)"}}}},
        {"frmRel00396",
         {{{"txtCp(4)", "001"}, {"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(4)", ""}}, "É necessário selecionar o veículo!", "txtCp(4)"},
           {{{"txtCp(5)", ""}}, "Informe o Período Inicial correto!", "txtCp(5)"},
           {{{"txtCp(6)", "28022026"}}, "Informe o Período Final correto!", "txtCp(6)"}}}},
        {"frmRel00400",
         {{{"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(5)", ""}}, kIlegal, "txtCp(5)"},
           {{{"txtCp(6)", ""}}, kIlegal, "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, kIlegal, "txtCp(6)"}}}},
        // Fuel and contracts.
        {"frmRel00378",
         {{{"txtCp(5)", "30"}},
          {{{{"txtCp(5)", "100"}}, kDiasAVencer, "txtCp(5)"},
           {{{"txtCp(5)", "1a"}}, kDiasAVencer, "txtCp(5)"},
           {{{"txtCp(5)", "-1"}}, kDiasAVencer, "txtCp(5)"}}}},
        {"frmRel00384", {}},
        {"frmRel00395",
         {{{"txtCp(4)", "1"}, {"txtCp(5)", "0315001"}},
          {{{{"txtCp(4)", ""}}, "Selecione a impressão: 1-INDIVIDUAL ou 2-PERÍODO.", "txtCp(4)"},
           {{{"txtCp(4)", "3"}}, "Selecione a impressão: 1-INDIVIDUAL ou 2-PERÍODO.", "txtCp(4)"},
           {{{"txtCp(5)", ""}}, "É necessário informar o Nº do Abastecimento.", "txtCp(5)"},
           {{{"txtCp(5)", "0315"}}, kAbastecimentoInvalido, "txtCp(5)"},
           {{{"txtCp(5)", "1315001"}}, kAbastecimentoInvalido, "txtCp(5)"},
           {{{"txtCp(5)", "0300001"}}, kAbastecimentoInvalido, "txtCp(5)"},
           // "2-PERÍODO": the number is out of use, the period checked.
           {{{"txtCp(4)", "2"}, {"txtCp(6)", ""}, {"txtCp(7)", "31032026"}},
            "É necessário informar o Período Inicial.", "txtCp(6)"},
           {{{"txtCp(4)", "2"}, {"txtCp(6)", "31022026"}, {"txtCp(7)", "31032026"}},
            "Período Inicial não é uma data válida.", "txtCp(6)"},
           {{{"txtCp(4)", "2"}, {"txtCp(6)", "01032026"}, {"txtCp(7)", ""}}, "É necessário informar o Período Final.", "txtCp(7)"},
           {{{"txtCp(4)", "2"}, {"txtCp(6)", "01032026"}, {"txtCp(7)", "31022026"}},
            "Período Final não é uma data válida.", "txtCp(7)"},
           {{{"txtCp(4)", "2"}, {"txtCp(6)", "31032026"}, {"txtCp(7)", "01032026"}},
            "O Período Inicial não pode ser posterior ao Período Final.", "txtCp(6)"}}}},
        {"frmRel00401",
         {{{"txtCp(4)", "01"}, {"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(4)", ""}}, kIlegal, "txtCp(4)"},
           {{{"txtCp(5)", "31022026"}}, kIlegal, "txtCp(5)"},
           {{{"txtCp(6)", "28022026"}}, kIlegal, "txtCp(6)"}}}},
        {"frmRel00402",
         {{{"txtCp(4)", "001/2026"}, {"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(4)", ""}}, "É necessário informar o Contrato!", "txtCp(4)"},
           {{{"txtCp(5)", ""}}, "É necessário informar o Período Inicial correto!", "txtCp(5)"},
           {{{"txtCp(6)", "28022026"}}, "É necessário informar o Período Final correto!", "txtCp(6)"}}}},
        {"frmRel00414",
         {{{"txtCp(4)", "03"}, {"txtCp(5)", "01"}, {"txtCp(6)", "001"}},
          {{{{"txtCp(4)", ""}}, kIlegal, "txtCp(4)"},
           {{{"txtCp(4)", "13"}}, "Mês inválido: informe um mês de 01 a 12.", "txtCp(4)"},
           {{{"txtCp(5)", "99"}}, "Não existe secretaria com o código 99!", "txtCp(5)"},
           {{{"txtCp(6)", "999"}}, "Não existe combustível com o código 999!", "txtCp(6)"}}}},
        // Trips and requisitions.
        {"frmRel00338",
         {{{"txtCp(5)", "0315001"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Nº do Movimento de Saída", "txtCp(5)"},
           {{{"txtCp(5)", "031"}},
            "Informe no Nº do Movimento de Saída o mês (MM), o mês e o dia (MM.DD) ou o número completo (MM.DD.NNN)!",
            "txtCp(5)"}}}},
        {"frmRel00339",
         {{{"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Período Inicial", "txtCp(5)"},
           {{{"txtCp(5)", "31022026"}}, "É necessário informar o Período Inicial", "txtCp(5)"},
           {{{"txtCp(6)", ""}}, "Informe o Período Final correto!", "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, "Informe o Período Final correto!", "txtCp(6)"}}}},
        {"frmRel00340",
         {{{"txtCp(5)", "0315001"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Nº do Movimento", "txtCp(5)"},
           {{{"txtCp(5)", "03150"}},
            "Informe no Nº do Movimento o mês (MM), o mês e o dia (MM.DD) ou o número completo (MM.DD.NNN)!",
            "txtCp(5)"}}}},
        {"frmRel00341",
         {{{"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Período Inicial", "txtCp(5)"},
           {{{"txtCp(6)", "31042026"}}, "É necessário informar o Período Final correto!", "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, "É necessário informar o Período Final correto!", "txtCp(6)"}}}},
        {"frmRel00343",
         {{{"Option1", ""}, {"txtCp(5)", "0315001"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Nº do Abastecimento", "txtCp(5)"},
           {{{"txtCp(5)", "03151"}},
            "Informe no Nº do Abastecimento o mês (MM), o mês e o dia (MM.DD) ou o número completo (MM.DD.NNN)!",
            "txtCp(5)"},
           // "Período": the number is out of use, the period checked.
           {{{"Option2", ""}}, "É necessário informar o Período Inicial correto!", "Data1"},
           {{{"Option2", ""}, {"Data1", "20032026"}}, "É necessário informar o Período Final correto!", "Data2"},
           {{{"Option2", ""}, {"Data1", "20032026"}, {"Data2", "10032026"}},
            "É necessário informar o Período Inicial correto!", "Data1"}}}},
        {"frmRel00345",
         {{{"txtCp(5)", "0315001"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Nº da Requisição", "txtCp(5)"},
           {{{"txtCp(5)", "031500"}}, kRequisicaoInvalida, "txtCp(5)"}}}},
        {"frmRel00347",
         {{{"txtCp(5)", "0315001"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Nº da Requisição", "txtCp(5)"},
           {{{"txtCp(5)", "031500"}}, kRequisicaoInvalida, "txtCp(5)"}}}},
        {"frmRel00359",
         {{{"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}, {"txtCp(7)", "001"}},
          {{{{"txtCp(5)", ""}}, "É necessário informar o Período Inicial!", "txtCp(5)"},
           {{{"txtCp(5)", "31022026"}}, "É necessário informar o Período Inicial!", "txtCp(5)"},
           {{{"txtCp(6)", ""}}, "É necessário informar o Período Final correto!", "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, "É necessário informar o Período Final correto!", "txtCp(6)"},
           {{{"txtCp(7)", ""}}, "É necessário informar um veículo!", "txtCp(7)"}}}},
        // Vehicles.
        {"frmRel00362",
         {{{"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}, {"txtCp(7)", "001"}},
          {{{{"txtCp(5)", "31022026"}}, "É necessário informar o Período Inicial!", "txtCp(5)"},
           {{{"txtCp(6)", ""}}, "É necessário informar o Período Final correto!", "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, "É necessário informar o Período Final correto!", "txtCp(6)"},
           {{{"txtCp(7)", ""}}, "É necessário informar um veículo!", "txtCp(7)"}}}},
        {"frmRel00364", {}},
        // A secretariat chosen with no part replaced in the period is refused last: after the period
        // and after the destination's own checks.
        {"frmRel00377",
         {{{"opcFrame1Cp(0)", ""}, {"CBO", ""}, {"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(5)", ""}}, kIlegal, "txtCp(5)"},
           {{{"txtCp(6)", ""}}, kIlegal, "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, kIlegal, "txtCp(6)"},
           {{{"CBO", "SECRETARIA NÚMERO 001"}}, kSemReposicao, "CBO"},
           {{{"CBO", "SECRETARIA NÚMERO 001"}, {"txtCp(6)", ""}}, kIlegal, "txtCp(6)"},
           {{{"CBO", "SECRETARIA NÚMERO 001"}, {"opcFrame1Cp(1)", ""}, {"txtCp(0)", ""}},
            "Esta informação é necessária", "txtCp(0)"}}}},
        {"frmRel00419", {}},
        {"frmRel00424",
         {{{"txtCp(9)", "1"}, {"txtCp(7)", "01032026"}, {"txtCp(8)", "31032026"}, {"txtCp(4)", ""}, {"txtCp(5)", ""},
           {"txtCp(6)", ""}},
          {{{{"txtCp(9)", ""}}, "Informe a situação da multa!", "txtCp(9)"},
           {{{"txtCp(7)", ""}}, "Informe o vencimento inicial correto!", "txtCp(7)"},
           {{{"txtCp(8)", "28022026"}}, "Informe o vencimento final correto!", "txtCp(8)"},
           {{{"txtCp(4)", "99"}}, "Não existe secretaria com o código 99!", "txtCp(4)"},
           {{{"txtCp(5)", "999"}}, "Não existe veículo com o código 999!", "txtCp(5)"},
           {{{"txtCp(6)", "9999"}}, "Não existe motorista com o código 9999!", "txtCp(6)"}}}},
        {"frmRel00426",
         {{{"txtCp(5)", "03"}, {"txtCp(6)", ""}},
          {{{{"txtCp(5)", ""}}, kIlegal, "txtCp(5)"},
           {{{"txtCp(6)", "99"}}, "Não existe secretaria com o código 99!", "txtCp(6)"}}}},
        {"frmRel00441",
         {{{"txtCp(5)", "01032026"}, {"txtCp(6)", "31032026"}},
          {{{{"txtCp(5)", ""}}, kIlegal, "txtCp(5)"},
           {{{"txtCp(6)", "31022026"}}, kIlegal, "txtCp(6)"},
           {{{"txtCp(6)", "28022026"}}, kIlegal, "txtCp(6)"}}}},
        // Registry lists.
        {"frmRel00328", {}},
        // The active flag typed into its list, asked before the destination's own checks.
        {"frmRel00329",
         {{{"opcFrame1Cp(0)", ""}, {"Cbo", ""}, {"XATIVO", "SIM"}},
          {{{{"XATIVO", ""}}, "Favor informar ATIVO = SIM ou NÃO", "XATIVO"},
           {{{"XATIVO", ""}, {"opcFrame1Cp(1)", ""}, {"txtCp(0)", ""}}, "Favor informar ATIVO = SIM ou NÃO", "XATIVO"}}}},
        {"frmRel00330", {}},
        {"frmRel00331", {}},
        {"frmRel00332", {}},
        {"frmRel00333", {}},
        {"frmRel00334", {}},
        // The secretariat of the oil and tyre windows: any code, or none for every secretariat.
        {"frmRel00434", {{{"txtCp(4)", "01"}}, {}}},
        {"frmFrm437", {{{"txtCp(4)", ""}}, {}}},
    };
    return tabela;
}

// Windows whose criteria are handed over rather than typed, checked by their own tests: the vehicle
// the plate consult hands over (439).
const QStringList kEntregues{"frmRel00439"};

class CriteriosRelatorios : public output::teste::UnidadeRelatorios {
protected:
    static void SetUpTestSuite() { output::teste::AplicacaoDeTeste(); }

    // The records the sound sets name: a code criterion refuses a code that names none.
    void SetUp() override {
        UnidadeRelatorios::SetUp();
        Secretarias(2);
        Executa({QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('001', 'VEICULO 001', 'ABC1234')"),
                 QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) "
                                "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA')"),
                 QStringLiteral("INSERT INTO Contrato (Numero_contrato, Contratado) VALUES ('001/2026', 'POSTO CENTRAL')"),
                 QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSÉ DA SILVA')")});
        ASSERT_TRUE(core::AbreBancos(true));
    }

    static std::vector<shell::DescritorJanela> Janelas() {
        std::vector<shell::DescritorJanela> todas;
        for (const shell::ListaJanelas& lista :
             {reports::JanelasRelatoriosConsumo(), reports::JanelasRelatoriosAbastecimento(),
              reports::JanelasRelatoriosListas(), reports::JanelasRelatoriosViagens(),
              reports::JanelasRelatoriosVeiculos()})
            for (const shell::DescritorJanela& d : lista)
                todas.push_back(d);
        return todas;
    }

    static void Digita(QWidget& janela, const Digitado& d) {
        if (auto* opcao = janela.findChild<QRadioButton*>(QString::fromUtf8(d.caixa))) {
            opcao->setFocus();
            QTest::keyClick(opcao, Qt::Key_Space);
            ASSERT_TRUE(opcao->isChecked()) << d.caixa;
            return;
        }
        // A list box: its first entry (empty) by Home, then down to the entry the text begins; a list
        // that takes a text typed, typed into as a box.
        if (auto* lista = janela.findChild<QComboBox*>(QString::fromUtf8(d.caixa))) {
            lista->setFocus();
            if (lista->isEditable()) {
                lista->lineEdit()->selectAll();
                QTest::keyClick(lista, Qt::Key_Delete);
                QTest::keyClicks(lista, QString::fromUtf8(d.texto));
                ASSERT_EQ(lista->currentText(), QString::fromUtf8(d.texto)) << d.caixa;
                return;
            }
            QTest::keyClick(lista, Qt::Key_Home);
            const QString texto = QString::fromUtf8(d.texto);
            const auto escolhida = [&] {
                return texto.isEmpty() ? lista->currentText().isEmpty() : lista->currentText().startsWith(texto);
            };
            for (int i = 1; i < lista->count() && !escolhida(); ++i)
                QTest::keyClick(lista, Qt::Key_Down);
            ASSERT_TRUE(escolhida()) << d.caixa << " " << d.texto;
            return;
        }
        auto* caixa = janela.findChild<QLineEdit*>(QString::fromUtf8(d.caixa));
        ASSERT_NE(caixa, nullptr) << d.caixa;
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_Delete);
        caixa->setCursorPosition(0);
        QTest::keyClicks(caixa, QString::fromUtf8(d.texto));
    }

    // Presses OK with the keyboard; the message shown, empty when none.
    QString Ok(output::TelaRelatorioBase& tela) { return teclas::OkPorTeclado(tela, mensagens); }

    QStringList mensagens;
};

TEST_F(CriteriosRelatorios, EachRefusalGivesItsMessageAndPrintsNothing) {
    for (const shell::DescritorJanela& d : Janelas()) {
        SCOPED_TRACE(d.classe.toStdString());
        if (kEntregues.contains(d.classe))
            continue;
        const auto linha = Tabela().find(d.classe);
        ASSERT_NE(linha, Tabela().end()) << "a report window with no row in the table";
        ASSERT_TRUE(bool(d.fabrica));
        std::unique_ptr<output::TelaRelatorioBase> janela(dynamic_cast<output::TelaRelatorioBase*>(d.fabrica()));
        ASSERT_TRUE(janela);
        // Each message is a box of its own over the window, holding the activation until answered.
        janela->mensagem = [this](bool, const QString& texto) {
            mensagens << texto;
            QWidget caixa;
            caixa.setFocusPolicy(Qt::StrongFocus);
            MostraAtiva(caixa);
            caixa.close();
        };
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get(), zov::teste::kGuardaMs));
        // The window opens in its first criterion box, in a frame or in the filter's row: what the
        // clerk types goes there.
        const CriteriosRelatorio& criterios = linha->second;
        QStringList caixas;
        for (const Digitado& v : criterios.validos)
            caixas << QString::fromUtf8(v.caixa);
        const auto* quadro = janela->findChild<QGroupBox*>(QStringLiteral("Frame(4)"));
        const auto numCriterio = [&] {
            const QWidget* foco = QApplication::focusWidget();
            return foco && ((quadro && quadro->isAncestorOf(foco)) || caixas.contains(foco->objectName()));
        };
        if (quadro || !caixas.isEmpty()) {
            EXPECT_TRUE(zov::teste::EsperaQue(numCriterio))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nenhum");
        }
        for (const Recusa& r : criterios.recusas) {
            SCOPED_TRACE(r.mensagem);
            for (const Digitado& v : criterios.validos)
                Digita(*janela, v);
            for (const Digitado& x : r.digita)
                Digita(*janela, x);
            EXPECT_EQ(Ok(*janela).toStdString(), std::string(r.mensagem));
            MostraAtiva(*janela); // the window system gives the window back its activation
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), std::string(r.foco));
            // Its text selected: what the clerk types next replaces the refused value.
            if (const auto* caixa = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                EXPECT_EQ(caixa->selectedText().toStdString(), caixa->displayText().toStdString()) << r.foco;
            }
            EXPECT_EQ(janela->Moldura().preview.vgContaPg, 0) << "a refused run drew pages";
        }
        for (const Digitado& v : criterios.validos)
            Digita(*janela, v);
        EXPECT_EQ(janela->Executar(0).toStdString(), std::string());
    }
}

// A criteria frame and its captions say what the user fills in, never a button's tool tip or the
// base's "Critério" (a window whose resource numbers run on from the base's texts reads one by
// mistake, and the clerk cannot tell what a box is for).
TEST_F(CriteriosRelatorios, NoCriteriaCaptionIsAButtonsToolTip) {
    for (const shell::DescritorJanela& d : Janelas()) {
        SCOPED_TRACE(d.classe.toStdString());
        std::unique_ptr<QWidget> janela(d.fabrica());
        // Each button's tip says what that button does.
        const auto dica = [&](const char* nome) {
            const auto* botao = janela->findChild<QPushButton*>(QString::fromLatin1(nome));
            return botao ? botao->toolTip() : QString();
        };
        EXPECT_NE(dica("botOk"), QStringLiteral("Fechar a janela"));
        EXPECT_NE(dica("botOk"), QStringLiteral("Escolher o filtro e a ordem"));
        EXPECT_NE(dica("botCancela"), QStringLiteral("Emitir o relatório"));
        const auto* quadro = janela->findChild<QGroupBox*>(QStringLiteral("Frame(4)"));
        if (!quadro)
            continue;
        QStringList alheios{QStringLiteral("Critério")};
        for (const QPushButton* botao : janela->findChildren<QPushButton*>())
            if (!botao->toolTip().isEmpty())
                alheios << botao->toolTip();
        EXPECT_FALSE(alheios.contains(quadro->title())) << quadro->title().toStdString();
        for (const QLabel* rotulo : quadro->findChildren<QLabel*>())
            EXPECT_FALSE(alheios.contains(rotulo->text())) << rotulo->objectName().toStdString() << ": "
                                                           << rotulo->text().toStdString();
    }
}

// Every code box (txtCp(N) with its list button bottxtCampoN and its label labFdoN) drops its
// registry's list on F4, takes the row chosen by keys and names it beside the box; a code that
// names nothing leaves the label empty.
TEST_F(CriteriosRelatorios, EveryCodeBoxChoosesFromItsRegistryByKeys) {
    static const QRegularExpression nomeDaCaixa(QStringLiteral(R"(^txtCp\((\d+)\)$)"));
    // Names as long as a registry's: wider than a narrow window's room beside a box.
    Executa({QStringLiteral("UPDATE Secretaria SET Descricao = 'SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E FINANÇAS'"),
             QStringLiteral("UPDATE Veiculo SET Descricao_v = 'CAMINHONETE CABINE DUPLA 4X4 A DIESEL'")});
    int caixas = 0;
    for (const shell::DescritorJanela& d : Janelas()) {
        SCOPED_TRACE(d.classe.toStdString());
        std::unique_ptr<QWidget> janela(d.fabrica());
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get(), zov::teste::kGuardaMs));
        for (QLineEdit* caixa : janela->findChildren<QLineEdit*>()) {
            const QRegularExpressionMatch m = nomeDaCaixa.match(caixa->objectName());
            if (!m.hasMatch() || !caixa->isVisible() || !caixa->isEnabled())
                continue;
            const QString n = m.captured(1);
            auto* botao = janela->findChild<QToolButton*>(QStringLiteral("bottxtCampo") + n);
            auto* rotulo = janela->findChild<QLabel*>(QStringLiteral("labFdo") + n);
            if (!botao || !rotulo)
                continue;
            SCOPED_TRACE(caixa->objectName().toStdString());
            ++caixas;
            caixa->setFocus();
            caixa->selectAll();
            QTest::keyClick(caixa, Qt::Key_Delete);
            QTest::keyClick(caixa, Qt::Key_F4);
            auto* lista = qobject_cast<shell::ListaConsulta*>(QApplication::activePopupWidget());
            ASSERT_NE(lista, nullptr) << "F4 dropped no list";
            ASSERT_GT(lista->Linhas(), 0);
            QTest::keyClick(lista->Grade(), Qt::Key_Return);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_FALSE(caixa->text().trimmed().isEmpty());
            EXPECT_FALSE(rotulo->text().isEmpty());
            EXPECT_EQ(rotulo->text(), lista->Descricao(caixa->text().trimmed()));
            // The name has room in the window for its start at least, and the whole of it in the tip.
            EXPECT_TRUE(janela->rect().contains(QRect(rotulo->mapTo(janela.get(), QPoint()), rotulo->size())));
            EXPECT_GE(rotulo->width(), rotulo->fontMetrics().averageCharWidth() * 15) << rotulo->text().toStdString();
            EXPECT_EQ(rotulo->toolTip(), rotulo->text());
            // A click into the box selects the code whole: the one typed next replaces it.
            const QPoint ponto(2, caixa->height() / 2);
            if (caixa->visibleRegion().contains(ponto)) { // a box the window's size leaves in sight
                MostraAtiva(*janela);
                janela->findChild<QPushButton*>(QStringLiteral("botOk"))->setFocus();
                QTest::mouseClick(caixa, Qt::LeftButton, {}, ponto);
                EXPECT_TRUE(zov::teste::EsperaQue([&] { return caixa->selectedText() == caixa->text(); }))
                    << "foco: " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nenhum")
                    << " seleção: " << caixa->selectedText().toStdString() << " texto: " << caixa->text().toStdString();
            } else {
                caixa->selectAll();
            }
            QTest::keyClicks(caixa, QStringLiteral("99"));
            EXPECT_EQ(caixa->text(), QStringLiteral("99"));
            EXPECT_TRUE(rotulo->text().isEmpty()) << rotulo->text().toStdString();
        }
    }
    EXPECT_GT(caixas, 10) << "the code boxes were not found";
}

// The buttons beside the criteria boxes (a list's, a calendar's) are for the mouse; the keys have F4
// in the box. Tab goes from box to box: a code typed after Tab never lands on a button.
TEST_F(CriteriosRelatorios, TabGoesFromBoxToBoxNeverToAButton) {
    for (const shell::DescritorJanela& d : Janelas()) {
        SCOPED_TRACE(d.classe.toStdString());
        std::unique_ptr<QWidget> janela(d.fabrica());
        // The criteria's boxes are txtCp(4) on; 0 to 3 are the destination's (the output file's
        // button is a step of its own).
        static const QRegularExpression doCriterio(QStringLiteral(R"(^bottxtCampo([4-9]|\d\d+)$)"));
        for (const QToolButton* botao : janela->findChildren<QToolButton*>())
            if (doCriterio.match(botao->objectName()).hasMatch()) {
                EXPECT_FALSE(botao->focusPolicy() & Qt::TabFocus) << botao->objectName().toStdString();
            }
    }
}

// A period typed as clerks write it, a day or a month of one digit before its slash, is read as
// that day: the box writes the leading zero instead of leaving a blank no date reads.
TEST_F(CriteriosRelatorios, UmDiaDeUmAlgarismoAntesDaBarraGanhaOZero) {
    std::unique_ptr<QWidget> janela;
    for (const shell::DescritorJanela& d : Janelas())
        if (d.classe == QStringLiteral("frmRel00441")) janela.reset(d.fabrica());
    ASSERT_TRUE(janela);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get(), zov::teste::kGuardaMs));
    auto* inicio = janela->findChild<QLineEdit*>(QStringLiteral("txtCp(5)"));
    ASSERT_NE(inicio, nullptr);
    inicio->setFocus();
    inicio->setCursorPosition(0);
    QTest::keyClicks(inicio, QStringLiteral("5/3/2026"));
    EXPECT_EQ(inicio->text(), QStringLiteral("05/03/2026"));
    // A whole date typed over keeps its digits: the slash after "15" is the mask's own.
    inicio->selectAll();
    QTest::keyClicks(inicio, QStringLiteral("15/08/2026"));
    EXPECT_EQ(inicio->text(), QStringLiteral("15/08/2026"));
}

// The calendar a date's button (or F4 in the box) drops speaks the clerk's language and is worked
// by keys: an arrow moves the day, Enter writes it into the box. The button takes no Tab: a date
// typed and Tab reach the next box, where the clerk goes on typing.
TEST_F(CriteriosRelatorios, TheCalendarChoosesADayByKeys) {
    std::unique_ptr<QWidget> janela;
    for (const shell::DescritorJanela& d : Janelas())
        if (d.classe == QStringLiteral("frmRel00401"))
            janela.reset(d.fabrica());
    ASSERT_TRUE(janela);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get(), zov::teste::kGuardaMs));
    Digita(*janela, {"txtCp(6)", "31032026"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtCp(7)"));
    auto* inicio = janela->findChild<QLineEdit*>(QStringLiteral("txtCp(5)"));
    for (const bool porTecla : {false, true}) {
        SCOPED_TRACE(porTecla ? "F4" : "button");
        Digita(*janela, {"txtCp(5)", "10032026"});
        ASSERT_EQ(inicio->text(), QStringLiteral("10/03/2026"));
        QString mes;
        QTimer teclas;
        teclas.setInterval(0);
        const QDeadlineTimer prazo(zov::teste::kGuardaMs);
        QObject::connect(&teclas, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            auto* calendario = menu->findChild<QCalendarWidget*>(QStringLiteral("Calendario"));
            QWidget* foco = QApplication::focusWidget();
            if (!calendario || !foco || !calendario->isAncestorOf(foco)) {
                if (prazo.hasExpired()) {
                    teclas.stop();
                    menu->close(); // the calendar never took the keys
                }
                return;
            }
            teclas.stop();
            mes = calendario->locale().monthName(3);
            QTest::keyClick(foco, Qt::Key_Right);
            QTest::keyClick(foco, Qt::Key_Return);
        });
        teclas.start();
        if (porTecla)
            QTest::keyClick(inicio, Qt::Key_F4);
        else
            QTest::mouseClick(janela->findChild<QToolButton*>(QStringLiteral("bottxtCampo5")), Qt::LeftButton);
        EXPECT_EQ(mes, QStringLiteral("março"));
        EXPECT_EQ(inicio->text(), QStringLiteral("11/03/2026"));
    }
}

} // namespace
