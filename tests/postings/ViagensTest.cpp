/*
 * Drives the trip-out, trip-return, traffic-fine and oil/tyre due windows as a clerk would,
 * through menu commands, typed keys and focus moves, and checks messages, focus, box texts and the
 * rows stored. A base fixture builds the environment with the windows, one entity, two vehicles,
 * drivers and natures; the fixtures derived from it add their own rows, open the window under test
 * or replace the vehicles. Data goes in through the boxes or straight into the tables, and comes
 * out through SQL or the window's record set. The day is fixed before anything else reads it,
 * since numbers and dates expected here derive from it.
 */
#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "registries/SegundaEstacao.h"

#include "apoio/Capturas.h"
#include "core/bancos/AbreBancos.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "postings/viagens/ConsultaTroca.h"
#include "postings/viagens/LancamentosViagens.h"
#include "postings/viagens/frmFrm00318.h"
#include "postings/viagens/frmFrm00319.h"
#include "postings/viagens/frmFrm00423.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoGrid.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/Recusas.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/tela/CodigosTela.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <gtest/gtest.h>

// Googletest finds PrintTo through the namespaces of its argument, so the overload has to stand
// beside QStringList, also where Qt is built inside a namespace of its own. With it a failed
// comparison prints the rows as {a, b}.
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

using lancamentos::frmFrm00318;
using lancamentos::frmFrm00319;
using lancamentos::frmFrm00423;

// Must stay below kDiaFixado: within one source file, namespace-scope objects are initialised in
// the order they are declared, so the day is already fixed when this text is taken. Moved above
// it, the text could hold another day than the one the windows show.
const QString kHoje = zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy"));

// A unit with the windows of this library, the entity in the current working year, vehicles,
// drivers and natures.
class Viagens : public ::testing::Test {
protected:
    // Googletest runs this after the constructors of the derived fixtures and before the test
    // body. A derived SetUp has to call it first, because the helpers below all work through the
    // environment it builds.
    void SetUp() override {
        AplicacaoDeTeste();
        // The window list is taken here, once. Whatever a derived fixture wants registered has to
        // be in "mais" by now.
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasViagens() + mais);
        a->Executa(QStringLiteral("DELETE FROM Usuario"));
        Entidade(QStringLiteral("AUTOMÁTICA"));
        // Vehicle, running odometer, registry odometer, driver, secretariat.
        Veiculo("001", "AAA1111", "ONIBUS", 15000, 12000, "0001", "01");
        // The running odometer of 0 is deliberate: it is the case where the trip window falls back
        // on the registry odometer, 8000. Vehicle 001 has both figures, and there the running one,
        // 15000, wins over 12000.
        Veiculo("002", "BBB2222", "AMBULANCIA", 0, 8000, "0002", "02");
        a->unidade.insere(0, QStringLiteral("Motorista"), {{"Codigo_m", "0001"}, {"Nome", "JOSE"}});
        a->unidade.insere(0, QStringLiteral("Motorista"), {{"Codigo_m", "0002"}, {"Nome", "MARIA"}});
        a->unidade.insere(0, QStringLiteral("Natureza"), {{"Codigo_n", "001"}, {"Descricao", "ESCOLAR"}});
        a->unidade.insere(0, QStringLiteral("Secretaria"), {{"Codigo secretaria", "01"}, {"Descricao", "EDUCACAO"}});
        a->unidade.insere(0, QStringLiteral("Secretaria"), {{"Codigo secretaria", "02"}, {"Descricao", "SAUDE"}});
    }
    // Destroys the environment ahead of the fixture's other members. Left to the destructor,
    // "mais" would go first, since members are destroyed in the reverse of their declaration.
    void TearDown() override {
        a.reset();
    }

    // Replaces the entity row, so the table holds a single one, for the current year. The
    // numbering mode passed in decides whether the trip window draws the number ("AUTOMÁTICA") or
    // asks for it ("MANUAL"). It may be called again in the middle of a test, once the record
    // being typed is cancelled.
    void Entidade(const QString& numeracao) {
        a->Executa(QStringLiteral("DELETE FROM Usuario"));
        a->unidade.insere(0, QStringLiteral("Usuario"),
                          {{"Exercicio", QString::number(zov::core::Hoje().year())}, {"Numeracao", numeracao}});
        // The shared record set was open before the row was replaced; it is moved to the new row
        // so that the windows read the new year and numbering.
        core::gTbUsuario->MoveFirst();
    }
    // The two odometers go to different columns: "rodados" to Km_rodados, which saving a return
    // moves on, and "odometro" to the registry's Odometro. The oil and tyre marks are not set
    // here, so the due-consult fixture inserts its vehicles by itself.
    void Veiculo(const char* codigo, const char* placa, const char* descricao, double rodados, double odometro,
                 const char* motorista, const char* secretaria) {
        a->unidade.insere(0, QStringLiteral("Veiculo"),
                          {{"Codigo_v", codigo}, {"Placa", placa}, {"Descricao_v", descricao}, {"Km_rodados", rodados},
                           {"Odometro", odometro}, {"Codigo_m", motorista}, {"Codigo secretaria", secretaria}});
    }
    // A trip out saved directly: number, vehicle, date, odometer.
    void Viagem(const char* numero, const char* veiculo, const QDate& dia, double km) {
        // Goes round the window: no rule is checked and no number is drawn, so Contador_saida does
        // not learn of this trip. The driver and the nature are the same for whichever vehicle is
        // given.
        a->unidade.insere(0, QStringLiteral("Viagem"),
                          {{"Numero saida", numero}, {"Veiculo", veiculo}, {"Dt_saida", dia}, {"Kmsaida", km},
                           {"Motorista", "0001"}, {"Natureza", "001"}});
    }
    // First row of the answer, or an empty string when there are no rows, because value(0) on an
    // empty list gives a default string. A missing record therefore shows up as a failed
    // comparison and not as a crash.
    QString Um(const QString& sql) const { return a->Consulta(sql).value(0); }

    // Types a trip out as a user does; returns the window.
    frmFrm00318* NovaViagem(const QString& veiculo, const QString& km = QString()) {
        // Leaves the trip typed but not saved, in inserting state, so that the caller chooses
        // between saving, breaking a box or looking at the defaults. It ends with Enter in the
        // route box. The short codes "1" are completed by the boxes: the stored row shows driver
        // 0001 and nature 001.
        auto* j = dynamic_cast<frmFrm00318*>(a->Abre(QStringLiteral("frmFrm00318")));
        EXPECT_NE(j, nullptr);
        a->Menu(QStringLiteral("Menu_Inclui"));
        j->txtCp(frmFrm00318::kData)->setFocus();
        QApplication::processEvents();
        // Enter in the date box is what draws the trip number under automatic numbering; setting
        // the focus alone would leave the number empty.
        QTest::keyClick(j->txtCp(frmFrm00318::kData), Qt::Key_Return);
        DigitaCampo(*j, frmFrm00318::kVeiculo, veiculo);
        DigitaCampo(*j, frmFrm00318::kMotorista, QStringLiteral("1"));
        DigitaCampo(*j, frmFrm00318::kNatureza, QStringLiteral("1"));
        // Without an odometer the box is only entered, which keeps the figure offered from the
        // vehicle. A given one is typed over it.
        if (km.isEmpty()) {
            j->txtCp(frmFrm00318::kKm)->setFocus();
            QApplication::processEvents();
        } else {
            DigitaCampo(*j, frmFrm00318::kKm, km, false);
        }
        DigitaCampo(*j, frmFrm00318::kPercurso, QStringLiteral("centro - sede"), false);
        QTest::keyClick(j->txtCp(frmFrm00318::kPercurso), Qt::Key_Return);
        QApplication::processEvents();
        return j;
    }

    // The trip-out counter's rows: "day key|last number".
    QStringList Contadores() const {
        return a->Consulta(QStringLiteral("SELECT [Mes contador] & '|' & [NUMERO CONTADOR] FROM Contador_saida"));
    }
    // Built in SetUp, so it is still null while the constructors of derived fixtures run.
    std::unique_ptr<AmbienteJanelas> a;
    // Read once, when SetUp builds the environment. Fill it in the constructor of a derived
    // fixture; a window added later is not registered.
    shell::ListaJanelas mais; // windows of other subsystems the test needs
};

// --- Trips out -----------------------------------------------------------------------------------

TEST_F(Viagens, ViagemDeSaidaNumeradaComPadroes) {
    // Two trips on one day: the first checks the defaults, the stored row and the buttons around
    // the save, the second the next number and the odometer fallback. The number is the day key
    // plus a three-digit sequence, so on 10 May the trips would be 05.10.001 and 05.10.002.
    frmFrm00318* j = NovaViagem(QStringLiteral("1"));
    const QString chave = zov::core::Hoje().toString(QStringLiteral("MM.dd"));
    EXPECT_EQ(j->txtCp(frmFrm00318::kData)->text(), kHoje);
    EXPECT_EQ(j->txtCp(frmFrm00318::kNumero)->text(), chave + QStringLiteral(".001"));
    EXPECT_EQ(j->Campo(frmFrm00318::kKm).Value().value<Decimal>(), Decimal(15000)); // the running odometer
    EXPECT_EQ(j->txtCp(frmFrm00318::kPercurso)->text(), QStringLiteral("CENTRO - SEDE"));
    EXPECT_FALSE(j->Botao(1)->isEnabled()) << "the search waits while a trip is typed";
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    // The fields are joined by bars into one text, so a single comparison covers the whole row and
    // also proves that no second row was written.
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT [Numero saida] & '|' & Veiculo & '|' & Motorista & '|' & Natureza & '|' & "
                                         "Kmsaida & '|' & Percuso FROM Viagem")),
              QStringList{chave + QStringLiteral(".001|001|0001|001|15000|CENTRO - SEDE")});
    EXPECT_EQ(j->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_FALSE(shell::gAlteracaoLiberada) << "the edit lock is closed after the save";
    EXPECT_TRUE(j->Botao(1)->isEnabled());
    EXPECT_FALSE(j->Botao(0)->isEnabled()) << "the protocol report is not in the program yet";

    // The second trip of the day takes the next number; the vehicle without a running odometer
    // offers the registry's.
    a->Menu(QStringLiteral("Menu_Inclui"));
    j->txtCp(frmFrm00318::kData)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(j->txtCp(frmFrm00318::kData), Qt::Key_Return);
    DigitaCampo(*j, frmFrm00318::kVeiculo, QStringLiteral("2"));
    j->txtCp(frmFrm00318::kKm)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(j->txtCp(frmFrm00318::kNumero)->text(), chave + QStringLiteral(".002"));
    EXPECT_EQ(j->Campo(frmFrm00318::kKm).Value().value<Decimal>(), Decimal(8000));
    // The counter keeps one row for the day and moves its last number on; a second row here would
    // mean that the second trip had started a count of its own.
    EXPECT_EQ(Contadores(), QStringList{chave + u'|' + chave + QStringLiteral(".002")});
}

// The odometer takes the vehicle's as soon as the vehicle is typed, seen before the save, and
// follows another vehicle typed while it holds the program's figure; a save refused for another box
// changes it not, and the save that goes through stores what was seen.
TEST_F(Viagens, OdometroVistoAntesERecusaNaoOPoe) {
    auto* j = dynamic_cast<frmFrm00318*>(a->Abre(QStringLiteral("frmFrm00318")));
    ASSERT_NE(j, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    j->txtCp(frmFrm00318::kData)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(j->txtCp(frmFrm00318::kData), Qt::Key_Return);
    DigitaCampo(*j, frmFrm00318::kVeiculo, QStringLiteral("2"));
    EXPECT_EQ(j->txtCp(frmFrm00318::kKm)->text(), QStringLiteral("8.000")) << "the default is not seen before the save";
    // Typing a second vehicle over the first is the point of this step: the box holds 8.000, put
    // there by the program and not by the user, so it has to change to vehicle 001's 15.000.
    DigitaCampo(*j, frmFrm00318::kVeiculo, QStringLiteral("1"));
    EXPECT_EQ(j->txtCp(frmFrm00318::kKm)->text(), QStringLiteral("15.000")) << "the odometer does not follow the vehicle";

    a->Menu(QStringLiteral("Menu_Salva"));
    // The nature is empty as well, yet the list holds just the driver's message: the save stops at
    // the first rule broken. Comparing the whole list, and not its first entry, is what shows
    // this.
    ASSERT_EQ(a->mensagens, QStringList{QStringLiteral("Motorista não pode ser vazio!")});
    EXPECT_EQ(j->txtCp(frmFrm00318::kKm)->text(), QStringLiteral("15.000"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Count(*) FROM Viagem")), QStringLiteral("0"));

    // The same trip goes on from the refused save. The messages are emptied first so that the text
    // printed on a failure belongs to the second save.
    a->mensagens.clear();
    DigitaCampo(*j, frmFrm00318::kMotorista, QStringLiteral("1"));
    DigitaCampo(*j, frmFrm00318::kNatureza, QStringLiteral("1"), false);
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(j->vgSituacao, shell::SituacaoTela::Navegando) << a->mensagens.join(u';').toStdString();
    EXPECT_EQ(Um(QStringLiteral("SELECT Veiculo & '|' & Kmsaida FROM Viagem")), QStringLiteral("001|15000"));
}

// With the trip-out protocol report in the program, the saved trip's print button opens it through
// the report opener: the report's criterion box 5 takes the trip number and its OK button the
// focus. The report here is a window of the test with those two controls.
class ViagensComProtocolo : public Viagens {
protected:
    ViagensComProtocolo() {
        // Registered in the constructor because googletest constructs the fixture before it calls
        // SetUp, where the window list is handed over. The object names set on the two controls
        // are the ones the test looks them up by, so they must change together.
        mais.append({"frmRel00338", 338, "Menu_338(0)", "Protocolo de Saída", shell::TipoJanela::Relatorio, {"Viagem"},
                     [] {
                         auto* janela = new QWidget;
                         auto* coluna = new QVBoxLayout(janela);
                         auto* criterio = new QLineEdit(janela);
                         criterio->setObjectName(QStringLiteral("txtCp(5)"));
                         auto* ok = new QPushButton(QStringLiteral("OK"), janela);
                         ok->setObjectName(QStringLiteral("botOk"));
                         coluna->addWidget(criterio);
                         coluna->addWidget(ok);
                         return janela;
                     }});
    }
};

// The button has to be disabled while the trip is typed and enabled after the save; in the other
// tests of the trip window, where no report is registered, it stays disabled even then. Space on
// the focused button presses it as the keyboard user does.
TEST_F(ViagensComProtocolo, BotaoImprimeOProtocoloDaViagem) {
    frmFrm00318* j = NovaViagem(QStringLiteral("1"));
    EXPECT_FALSE(j->Botao(0)->isEnabled()) << "a trip being typed is not printed";
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(j->vgSituacao, shell::SituacaoTela::Navegando);
    ASSERT_TRUE(j->Botao(0)->isEnabled());
    const QString numero = j->txtCp(frmFrm00318::kNumero)->text();
    j->Botao(0)->setFocus();
    QTest::keyClick(j->Botao(0), Qt::Key_Space);
    QMdiSubWindow* ativa = a->principal->AreaTelas()->activeSubWindow();
    ASSERT_NE(ativa, nullptr);
    QWidget* protocolo = ativa->widget();
    EXPECT_EQ(protocolo->objectName(), QStringLiteral("frmRel00338"));
    EXPECT_EQ(protocolo->findChild<QLineEdit*>(QStringLiteral("txtCp(5)"))->text(), numero);
    // The focus may reach the OK button only after further events have run, so the condition is
    // waited for and not read once.
    EXPECT_TRUE(zov::teste::EsperaQue([protocolo] { return protocolo->findChild<QPushButton*>(QStringLiteral("botOk"))->hasFocus(); }));
}

// The vehicle, driver and nature boxes each drop their list with F4; a choice puts its code in the
// box as typed. The window takes its fixed size, never below what its fields need.
TEST_F(Viagens, ListasDeVeiculoMotoristaENaturezaETamanhoFixo) {
    auto* j = dynamic_cast<frmFrm00318*>(a->Abre(QStringLiteral("frmFrm00318")));
    ASSERT_NE(j, nullptr);
    // Integer division drops the remainder: (8670 - 200) / 15 is 564 and (4395 - 470) / 15 is 261.
    // The larger of that and the layout's minimum hint counts, so wider fonts make the window grow
    // and do not break the test.
    EXPECT_EQ(j->width(), std::max((8670 - 200) / 15, j->minimumSizeHint().width()));
    EXPECT_EQ(j->height(), std::max((4395 - 470) / 15, j->minimumSizeHint().height()));
    a->Menu(QStringLiteral("Menu_Inclui"));
    const struct {
        int campo;
        const char* digitado;
        const char* codigo;
    } casos[] = {{frmFrm00318::kVeiculo, "bbb", "002"}, {frmFrm00318::kMotorista, "mar", "0002"},
                 {frmFrm00318::kNatureza, "esc", "001"}};
    // Each case types the start of a name or plate in lower case and expects the code of the row
    // it reaches: "bbb" finds plate BBB2222 and gives 002, "mar" finds MARIA and gives 0002, "esc"
    // finds ESCOLAR and gives 001. The keys go to the list's grid, since the box has handed the
    // typing over to it.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        shell::ListaConsulta* lista = j->Consulta(c.campo);
        ASSERT_NE(lista, nullptr);
        QLineEdit* caixa = j->txtCp(c.campo);
        caixa->setFocus();
        QApplication::processEvents();
        QTest::keyClick(caixa, Qt::Key_F4);
        ASSERT_TRUE(lista->isVisible());
        QTest::keyClicks(lista->Grade(), QString::fromUtf8(c.digitado));
        QTest::keyClick(lista->Grade(), Qt::Key_Return);
        EXPECT_EQ(caixa->text(), QString::fromUtf8(c.codigo));
    }
}

// The trip-return and fines windows paint their resource picture behind the form.
TEST_F(Viagens, RetornoEMultasComFiguraDeFundo) {
    for (const char* classe : {"frmFrm00319", "frmFrm00423"}) {
        SCOPED_TRACE(classe);
        shell::TelaEntrada* j = a->Abre(QString::fromUtf8(classe));
        ASSERT_NE(j, nullptr);
        EXPECT_FALSE(j->Painel()->Picture().isNull());
    }
}

// Starts from one complete trip and empties a single box at a time, so each save has exactly one
// rule to break. The order of the cases is free, because the box is filled again before the next
// one.
TEST_F(Viagens, ViagemDeSaidaRecusaCadaRegra) {
    struct Caso {
        int campo;
        const char* texto;
        const char* mensagem;
    };
    const Caso casos[] = {
        // Each names its box by its label. The odometer left 0 takes the vehicle's before the rules.
        {frmFrm00318::kData, "", "Data de Saída não pode ser vazia!"},
        {frmFrm00318::kVeiculo, "", "Veículo não pode ser vazio!"},
        {frmFrm00318::kMotorista, "", "Motorista não pode ser vazio!"},
        {frmFrm00318::kNatureza, "", "Natureza não pode ser vazia!"},
    };
    frmFrm00318* j = NovaViagem(QStringLiteral("1"), QStringLiteral("15100"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Kept to put the box back after the refusal. Without it the second case would still be
        // stopped by the empty date of the first.
        const QString antes = j->txtCp(c.campo)->text();
        DigitaCampo(*j, c.campo, QString::fromUtf8(c.texto), false);
        a->mensagens.clear();
        a->Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a->mensagens.value(0), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), j->txtCp(c.campo));
        EXPECT_EQ(j->vgSituacao, shell::SituacaoTela::Incluindo);
        // The separators are taken out so that a date is typed again as plain digits, 10/05/2026
        // as 10052026.
        DigitaCampo(*j, c.campo, QString(antes).remove(u'.').remove(u'/'), false);
    }
    EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM Viagem")), QStringLiteral("0"));

    // Under manual numbering the number is typed, and required; Enter in the date draws nothing.
    a->Menu(QStringLiteral("Menu_Cancela"));
    Entidade(QStringLiteral("MANUAL"));
    // The automatic trip cancelled above had already drawn a number, so the counter cannot be
    // expected empty; it is compared with its own state from before the manual trip.
    const QStringList contadores = Contadores();
    a->Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_TRUE(j->txtCp(frmFrm00318::kNumero)->isEnabled());
    j->txtCp(frmFrm00318::kData)->setFocus();
    QTest::keyClick(j->txtCp(frmFrm00318::kData), Qt::Key_Return);
    EXPECT_EQ(Contadores(), contadores);
    a->mensagens.clear();
    a->Menu(QStringLiteral("Menu_Salva"));
    // Vehicle, driver and nature are empty too, so this also fixes that the number's rule is
    // checked ahead of theirs.
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Nº Movimento não pode ser vazio!"));
}

// A date outside the working year draws no number; the trip stays on screen for the correction.
TEST_F(Viagens, DataForaDoExercicioNaoSorteiaNumero) {
    auto* j = dynamic_cast<frmFrm00318*>(a->Abre(QStringLiteral("frmFrm00318")));
    a->Menu(QStringLiteral("Menu_Inclui"));
    // The entity row holds the current year as its working year, so 1999 is refused. The refusal
    // must come before the draw: the empty counter shows that no number was used up.
    DigitaCampo(*j, frmFrm00318::kData, QStringLiteral("01011999"), false);
    QTest::keyClick(j->txtCp(frmFrm00318::kData), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Ano incompatível com o exercício no cadastro do Usuário"));
    EXPECT_EQ(j->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_TRUE(Contadores().isEmpty());
    a->Menu(QStringLiteral("Menu_Cancela"));
}

// Quick-add belongs to a new trip: while a saved trip is altered F12 opens nothing, and the save
// alters that trip instead of adding another.
TEST_F(Viagens, InclusaoRapidaNaoTransformaAlteracaoEmInclusao) {
    Viagem("01.02.001", "001", QDate(zov::core::Hoje().year(), 1, 2), 100);
    auto* j = dynamic_cast<frmFrm00318*>(a->Abre(QStringLiteral("frmFrm00318")));
    // The window opens on the saved trip; F2 opens the edit lock, and the vehicle typed next puts
    // the window in altering state. F12 has to be tried in that state, hence the ASSERT on it
    // first.
    QTest::keyClick(j->txtCp(frmFrm00318::kVeiculo), Qt::Key_F2);
    DigitaCampo(*j, frmFrm00318::kVeiculo, QStringLiteral("2"));
    ASSERT_EQ(j->vgSituacao, shell::SituacaoTela::Alterando);
    j->txtCp(frmFrm00318::kVeiculo)->setFocus();
    QTest::keyClick(j->txtCp(frmFrm00318::kVeiculo), Qt::Key_F12);
    QApplication::processEvents();
    EXPECT_EQ(a->principal->findChild<QWidget*>(QStringLiteral("frmFrm00307")), nullptr);
    EXPECT_EQ(j->vgSituacao, shell::SituacaoTela::Alterando);
    a->Menu(QStringLiteral("Menu_Salva"));
    // One row with the new vehicle proves both halves: the trip was altered, and none was added.
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT [Numero saida] & '|' & Veiculo FROM Viagem")),
              QStringList{QStringLiteral("01.02.001|002")});

    // While inserting, F12 opens the vehicle registry inserting.
    a->Menu(QStringLiteral("Menu_Inclui"));
    j->txtCp(frmFrm00318::kVeiculo)->setFocus();
    QTest::keyClick(j->txtCp(frmFrm00318::kVeiculo), Qt::Key_F12);
    QApplication::processEvents();
    auto* cadastro = a->principal->findChild<shell::TelaEntrada*>(QStringLiteral("frmFrm00307"));
    ASSERT_NE(cadastro, nullptr);
    EXPECT_EQ(cadastro->vgSituacao, shell::SituacaoTela::Incluindo);
}

TEST_F(Viagens, PesquisaPorNumero) {
    const int ano = zov::core::Hoje().year();
    Viagem("01.02.001", "001", QDate(ano, 1, 2), 100);
    Viagem("03.04.002", "002", QDate(ano, 3, 4), 200);
    auto* j = dynamic_cast<frmFrm00318*>(a->Abre(QStringLiteral("frmFrm00318")));
    struct Caso {
        const char* resposta;
        bool acha;
        const char* numero; // the trip shown afterwards
    };
    // The order of the rows matters: a search that fails leaves the trip of the earlier one on
    // screen, so the last two cases expect the 01.02.001 found by the second. The first case shows
    // that the number may be answered without its dots, 0304002 for 03.04.002.
    const Caso casos[] = {{"0304002", true, "03.04.002"}, {"01.02.001", true, "01.02.001"}, {"", false, "01.02.001"},
                          {"0909009", false, "01.02.001"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        a->mensagens.clear();
        EXPECT_EQ(j->PesquisaNumero(QString::fromUtf8(c.resposta)), c.acha);
        EXPECT_EQ(j->txtCp(frmFrm00318::kNumero)->text(), QString::fromUtf8(c.numero));
        // An empty answer is the prompt given up: no search, no message.
        const bool dito = !c.acha && *c.resposta;
        // A message is due only when nothing was found for a real answer: "0909009" gives one, the
        // empty answer gives none, and the two that are found give none.
        EXPECT_EQ(a->mensagens.value(0), dito ? QStringLiteral("Número de saída não encontrado!") : QString());
    }
}

// --- Trip returns --------------------------------------------------------------------------------

class Retornos : public Viagens {
protected:
    // The trip goes in before the window opens. It left on 10 May at 15000 km with vehicle 001,
    // and the date and odometer rules of the returns are measured against those figures. If the
    // window is missing, the fatal ASSERT keeps the test body from running with a null pointer.
    void SetUp() override {
        Viagens::SetUp();
        Viagem("05.10.001", "001", QDate(zov::core::Hoje().year(), 5, 10), 15000);
        j = dynamic_cast<frmFrm00319*>(a->Abre(QStringLiteral("frmFrm00319")));
        ASSERT_NE(j, nullptr);
    }
    // Starts a new return and leaves it unsaved. Enter in the number box looks the trip out up and
    // brings its vehicle, so the caller need not type one. That lookup may itself raise a message,
    // which has to be cleared before the messages of the save are read.
    void Digita(const QString& data, const QString& numero, const QString& km) {
        a->Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*j, frmFrm00319::kData, data);
        DigitaCampo(*j, frmFrm00319::kNumero, numero, false);
        QTest::keyClick(j->txtCp(frmFrm00319::kNumero), Qt::Key_Return);
        DigitaCampo(*j, frmFrm00319::kKm, km);
        QApplication::processEvents();
    }
    QString Ano() const { return QString::number(zov::core::Hoje().year()); }
    frmFrm00319* j = nullptr;
};

TEST_F(Retornos, RetornoTrazOVeiculoEAtualizaOdometro) {
    Digita(QStringLiteral("1205") + Ano(), QStringLiteral("0510001"), QStringLiteral("15300"));
    EXPECT_EQ(j->txtCp(frmFrm00319::kVeiculo)->text(), QStringLiteral("001"));
    EXPECT_EQ(j->Descricao()->text(), QStringLiteral("AAA1111 - ONIBUS"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    // The save moved the vehicle on from 15000 to 15300, the odometer of the return.
    EXPECT_EQ(Um(QStringLiteral("SELECT Km_rodados FROM Veiculo WHERE Codigo_v = '001'")), QStringLiteral("15300"));

    // A later fill-up moved the running odometer on; editing the old return never takes it back.
    a->Executa(QStringLiteral("UPDATE Veiculo SET Km_rodados = 16000 WHERE Codigo_v = '001'"));
    QTest::keyClick(j->txtCp(frmFrm00319::kKm), Qt::Key_F2);
    // 15250 is still above the trip's 15000, so the odometer rule lets the change through, while
    // it lies below the 16000 now on the vehicle. The return must take the new figure and the
    // vehicle must keep its higher one.
    DigitaCampo(*j, frmFrm00319::kKm, QStringLiteral("15250"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    EXPECT_EQ(Um(QStringLiteral("SELECT Kmretorno FROM Retorno")), QStringLiteral("15250"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Km_rodados FROM Veiculo WHERE Codigo_v = '001'")), QStringLiteral("16000"));
}

// The trip's number left with Tab (no Enter) brings the trip's vehicle too, its plate and name
// shown right beside the vehicle box; the return is stored with it.
TEST_F(Retornos, NumeroDeixadoComTabTrazOVeiculo) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*j, frmFrm00319::kData, QStringLiteral("1205") + Ano());
    DigitaCampo(*j, frmFrm00319::kNumero, QStringLiteral("0510001"));
    EXPECT_EQ(j->txtCp(frmFrm00319::kVeiculo)->text(), QStringLiteral("001"));
    EXPECT_EQ(j->Descricao()->text(), QStringLiteral("AAA1111 - ONIBUS"));
    QLineEdit* veiculo = j->txtCp(frmFrm00319::kVeiculo);
    // Both edges are converted to the window's coordinates, because the box and the label may sit
    // in different parents and their own positions could not be compared. The gap may run from
    // zero to three widths of an M in the box's font, which keeps the check independent of font
    // size.
    const int fimDaCaixa = veiculo->mapTo(j, QPoint(veiculo->width(), 0)).x();
    const int inicioDoNome = j->Descricao()->mapTo(j, QPoint(0, 0)).x();
    EXPECT_GE(inicioDoNome, fimDaCaixa);
    EXPECT_LE(inicioDoNome - fimDaCaixa, 3 * veiculo->fontMetrics().horizontalAdvance(u'M'))
        << "the name stands beside its box";
    DigitaCampo(*j, frmFrm00319::kKm, QStringLiteral("15300"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    EXPECT_EQ(Um(QStringLiteral("SELECT Veiculo FROM Retorno")), QStringLiteral("001"));
}

TEST_F(Retornos, NumeroSemViagemAvisaEVaiParaAData) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*j, frmFrm00319::kNumero, QStringLiteral("0909009"), false);
    QTest::keyClick(j->txtCp(frmFrm00319::kNumero), Qt::Key_Return);
    QApplication::processEvents();
    // The only trip on file is 05.10.001, so this number finds nothing. Enter alone gives the
    // message, without a save, and the vehicle box stays empty.
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Não foi encontrado movimento de saída com este número!"));
    EXPECT_EQ(QApplication::focusWidget(), j->txtCp(frmFrm00319::kData));
    EXPECT_EQ(j->txtCp(frmFrm00319::kVeiculo)->text(), QString());
}

TEST_F(Retornos, RetornoRecusaCadaRegra) {
    // A second trip, with its return already stored, serves the last case below. It is also the
    // single row that the final count expects in Retorno.
    Viagem("05.11.001", "002", QDate(zov::core::Hoje().year(), 5, 11), 500);
    a->unidade.insere(0, QStringLiteral("Retorno"),
                      {{"Numero retorno", "05.11.001"}, {"Veiculo", "002"},
                       {"Dt_retorno", QDate(zov::core::Hoje().year(), 5, 12)}, {"Kmretorno", 600}});
    struct Caso {
        const char* data; // ddmm, of the working year
        const char* numero;
        const char* veiculo; // typed over the trip's; empty keeps it
        const char* km;
        int campo;
        const char* mensagem;
    };
    // Every row is meant to reach the rule it names. In the fourth, vehicle 001 is typed because
    // the lookup finds none, and the unknown trip must be what is reported. 0905 is 9 May, a day
    // before the trip left; 14999 is one short of its 15000; 700 lies above the other trip's 500,
    // so only its stored return stands in the way.
    const Caso casos[] = {
        {"", "0510001", "", "15300", frmFrm00319::kData, "Data Retorno não pode ser vazia!"},
        {"1205", "", "", "15300", frmFrm00319::kNumero, "Nº Movimento não pode ser vazio!"},
        {"1205", "0510001", "", "0", frmFrm00319::kKm, "Km de Retorno inválido!"},
        {"1205", "0909009", "001", "15300", frmFrm00319::kNumero, "Não foi encontrado movimento de saída com este número!"},
        {"1205", "0510001", "002", "15300", frmFrm00319::kVeiculo, "O veículo não é o do movimento de saída (001)!"},
        {"0905", "0510001", "", "15300", frmFrm00319::kData, "Data Retorno anterior à data de saída (10/05/%1)!"},
        {"1205", "0510001", "", "14999", frmFrm00319::kKm, "Km de Retorno menor que o Km de saída (15.000)!"},
        {"1305", "0511001", "", "700", frmFrm00319::kNumero, "Este movimento de saída já tem retorno lançado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        a->mensagens.clear();
        // An empty date is passed as an empty string; with the year appended it would type the
        // year alone into the box.
        Digita(*c.data ? QString::fromUtf8(c.data) + Ano() : QString(), QString::fromUtf8(c.numero), QString::fromUtf8(c.km));
        if (*c.veiculo) DigitaCampo(*j, frmFrm00319::kVeiculo, QString::fromUtf8(c.veiculo));
        // Typing can raise messages of its own, as the unknown trip number does on Enter. They are
        // dropped so that the first message read below comes from the save.
        a->mensagens.clear();
        a->Menu(QStringLiteral("Menu_Salva"));
        // Only the date message carries %1, which takes the year. On the others QString::arg
        // returns the text as it is, at the price of a warning in the output.
        EXPECT_EQ(a->mensagens.value(0), QString::fromUtf8(c.mensagem).arg(Ano()));
        EXPECT_EQ(QApplication::focusWidget(), j->txtCp(c.campo));
        // Drops the refused return, so the next case starts from a new record and not from the
        // boxes of this one.
        a->Menu(QStringLiteral("Menu_Cancela"));
    }
    EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM Retorno")), QStringLiteral("1"));
    // Refused returns must leave the vehicle alone as well: the odometer is still the 15000 it was
    // set up with.
    EXPECT_EQ(Um(QStringLiteral("SELECT Km_rodados FROM Veiculo WHERE Codigo_v = '001'")), QStringLiteral("15000"));
}

// --- Traffic fines -------------------------------------------------------------------------------

class Multas : public Viagens {
protected:
    void SetUp() override {
        Viagens::SetUp();
        j = dynamic_cast<frmFrm00423*>(a->Abre(QStringLiteral("frmFrm00423")));
        ASSERT_NE(j, nullptr);
    }
    // A complete fine, paid or not.
    void Preenche(bool paga) {
        // The caller has to have started a new fine. Enter in the vehicle box brings the vehicle's
        // driver and secretariat, which is why neither is typed here.
        DigitaCampo(*j, frmFrm00423::kVeiculo, QStringLiteral("1"), false);
        QTest::keyClick(j->txtCp(frmFrm00423::kVeiculo), Qt::Key_Return);
        QApplication::processEvents();
        DigitaCampo(*j, frmFrm00423::kLocal, QStringLiteral("av. central"));
        DigitaCampo(*j, frmFrm00423::kData, QStringLiteral("0203") + Ano());
        DigitaCampo(*j, frmFrm00423::kHora, QStringLiteral("1430"));
        DigitaCampo(*j, frmFrm00423::kInfracao, QStringLiteral("velocidade"));
        DigitaCampo(*j, frmFrm00423::kNatureza, QStringLiteral("grave 5"));
        DigitaCampo(*j, frmFrm00423::kVencimento, QStringLiteral("0204") + Ano());
        // The flag has to be chosen before the payment date, because that box is enabled only
        // while the flag says SIM.
        EscolheItem(*j, frmFrm00423::kPaga, paga ? QStringLiteral("SIM") : QStringLiteral("NAO"));
        if (paga) DigitaCampo(*j, frmFrm00423::kPagamento, QStringLiteral("1503") + Ano());
        DigitaCampo(*j, frmFrm00423::kValor, QStringLiteral("195,23"));
    }
    QString Ano() const { return QString::number(zov::core::Hoje().year()); }
    frmFrm00423* j = nullptr;
};

TEST_F(Multas, MultaComDadosDoVeiculoEDataDePagamento) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(j->txtCp(frmFrm00423::kDigitador)->text(), QStringLiteral("TESTE"));
    Preenche(true);
    EXPECT_EQ(j->txtCp(frmFrm00423::kMotorista)->text(), QStringLiteral("0001"));
    EXPECT_EQ(j->txtCp(frmFrm00423::kSecretaria)->text(), QStringLiteral("01"));
    EXPECT_TRUE(j->txtCp(frmFrm00423::kPagamento)->isEnabled());
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    // The payment date typed in the window is stored in the column Data_cadastro; 15/03 is the day
    // typed for kPagamento, not the day of entry. Format fixes the date's layout, so the text does
    // not depend on how a date turns into a string by default.
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Codigo_v & '|' & Codigo_m & '|' & [Codigo secretaria] & '|' & "
                                         "Local_infracao & '|' & Hora_infracao & '|' & Multa_paga & '|' & "
                                         "Format(Data_cadastro, 'dd/mm/yyyy') & '|' & Valor_multa & '|' & Digitador FROM Multas")),
              QStringList{QStringLiteral("001|0001|01|AV. CENTRAL|14:30|SIM|15/03/%1|195,23|TESTE").arg(Ano())});
}

// A value, a date and a time typed as a clerk writes them are stored as written: the thousands mark
// in "1.234,56", a day of one digit before its slash ("1/3/2026"), an hour before its colon ("9:30").
TEST_F(Multas, ValorDataEHoraComoOEscriturarioEscreve) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    Preenche(false);
    DigitaCampo(*j, frmFrm00423::kData, QStringLiteral("1/3/") + Ano());
    DigitaCampo(*j, frmFrm00423::kValor, QStringLiteral("1.234,56"));
    EXPECT_EQ(j->txtCp(frmFrm00423::kData)->text(), QStringLiteral("01/03/") + Ano());
    EXPECT_EQ(j->txtCp(frmFrm00423::kValor)->text(), QStringLiteral("1.234,56"));
    // A time no clock shows is refused, naming its box; one of one digit before its colon is taken.
    DigitaCampo(*j, frmFrm00423::kHora, QStringLiteral("2575"));
    // Anything raised while the boxes were filled is cleared, so the message read is the save's.
    // The digits 2575 are quoted back as 25:75, in the form the box gives them.
    a->mensagens.clear();
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Hora Infração: 25:75 não é uma hora válida! Digite a hora e os "
                                                    "minutos, de 00:00 a 23:59, como 14:30."));
    EXPECT_EQ(QApplication::focusWidget(), j->txtCp(frmFrm00423::kHora));
    EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM Multas")), QStringLiteral("0"));
    DigitaCampo(*j, frmFrm00423::kHora, QStringLiteral("9:30"));
    a->mensagens.clear();
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    // The value comes back as 1234,56 without the thousands mark: it is stored as a number, and
    // the mark belongs to the display. The hour, typed as 9:30, is stored with two digits.
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Format(Data_infracao, 'dd/mm/yyyy') & '|' & Hora_infracao & '|' & "
                                         "Valor_multa FROM Multas")),
              QStringList{QStringLiteral("01/03/%1|09:30|1234,56").arg(Ano())});
}

// A payment date typed and then left behind by "NAO" is not saved; entering the paid flag empty sets "NAO".
TEST_F(Multas, DataDePagamentoSoComMultaPaga) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    // Entering the empty box is enough to set the default; nothing is typed into it.
    j->txtCp(frmFrm00423::kPaga)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(j->txtCp(frmFrm00423::kPaga)->text(), QStringLiteral("NAO"));
    EXPECT_FALSE(j->txtCp(frmFrm00423::kPagamento)->isEnabled());
    Preenche(true);
    EscolheItem(*j, frmFrm00423::kPaga, QStringLiteral("NAO"));
    EXPECT_FALSE(j->txtCp(frmFrm00423::kPagamento)->isEnabled());
    // The date stays readable in the disabled box, so what follows tests the save and not a box
    // emptied beforehand. The slashes are removed because they may remain in a date box that holds
    // no digits.
    EXPECT_FALSE(j->txtCp(frmFrm00423::kPagamento)->text().remove(u'/').trimmed().isEmpty());
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Multa_paga & '|' & IIf(IsNull(Data_cadastro), 'nulo', 'data') FROM Multas")),
              QStringList{QStringLiteral("NAO|nulo")});
}

TEST_F(Multas, MultaRecusaCadaRegra) {
    struct Caso {
        int campo;
        const char* mensagem;
    };
    // Preenche(true) is needed for the last case, since the payment date is required only of a
    // paid fine. The paid flag itself has no case: left empty it takes its default and is not
    // refused.
    const Caso casos[] = {
        {frmFrm00423::kVeiculo, "Placa / Veículo não pode ser vazia!"},
        {frmFrm00423::kMotorista, "Motorista não pode ser vazio!"},
        {frmFrm00423::kSecretaria, "Secretaria não pode ser vazia!"},
        {frmFrm00423::kLocal, "Local da Infração não pode ser vazio!"},
        {frmFrm00423::kData, "Data Infração não pode ser vazia!"},
        {frmFrm00423::kHora, "Hora Infração não pode ser vazia!"},
        {frmFrm00423::kInfracao, "Infração não pode ser vazia!"},
        {frmFrm00423::kNatureza, "Natureza / Pontos não pode ser vazia!"},
        {frmFrm00423::kVencimento, "Vencimento não pode ser vazio!"},
        {frmFrm00423::kPagamento, "Data Pagamento não pode ser vazia!"},
    };
    a->Menu(QStringLiteral("Menu_Inclui"));
    Preenche(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const QString antes = j->txtCp(c.campo)->text();
        DigitaCampo(*j, c.campo, QString(), false);
        a->mensagens.clear();
        a->Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a->mensagens.value(0), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), j->txtCp(c.campo));
        // Puts the box back so that the next case has one empty box again; 14:30 goes in as 1430
        // and 02/03/2026 as 02032026.
        DigitaCampo(*j, c.campo, QString(antes).remove(u'/').remove(u':'), false);
    }
    EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM Multas")), QStringLiteral("0"));
}

// The paid flag left empty takes its default "NAO" before the rules, as entering the box gives it:
// no rule refuses an emptiness the program fills itself, and the fine is stored as not paid.
TEST_F(Multas, PagoVazioTomaNaoAntesDasRegras) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    Preenche(false);
    EscolheItem(*j, frmFrm00423::kPaga, QString());
    // Moves to another box and then confirms that the flag is still empty, so the default found in
    // the table can only have come from the save.
    j->txtCp(frmFrm00423::kValor)->setFocus();
    ASSERT_TRUE(j->txtCp(frmFrm00423::kPaga)->text().isEmpty());
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Multa_paga FROM Multas")), QStringList{QStringLiteral("NAO")});
}

// F2 does not open a fine's edit lock: the status line never tells the clerk to press it, at the
// lock shown nor at a key typed into the locked record; Alterar opens it.
TEST_F(Multas, TravaSoPeloAlterarEDitaAssim) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    Preenche(false);
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    // Reads the status label anew at each call, as its text changes with the focus and the keys. A
    // missing label gives an empty text, which fails the comparison in place of dereferencing
    // null.
    const auto linhaDeEstado = [this] {
        auto* rotulo = a->principal->findChild<QLabel*>(QStringLiteral("labEstado"));
        return rotulo ? rotulo->text() : QString();
    };
    const QString travado = QStringLiteral("Registro travado: clique em Alterar, na barra de ferramentas, para editar");
    QLineEdit* local = j->txtCp(frmFrm00423::kLocal);
    local->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(linhaDeEstado(), travado);
    QTest::keyClick(local, Qt::Key_F2);
    QTest::keyClick(local, Qt::Key_X);
    EXPECT_EQ(linhaDeEstado(), travado);
    // The X typed after F2 must not have reached the box; had F2 opened the lock, the text would
    // have changed.
    EXPECT_EQ(local->text(), QStringLiteral("AV. CENTRAL"));
    a->principal->Botao(QStringLiteral("Botao(4)"))->click();
    EXPECT_EQ(linhaDeEstado(), shell::TextoEdicaoLiberada());
}

// One F3 press toggles the mode once; while it is on a new fine keeps the shared fields.
TEST_F(Multas, RepeticaoDeCamposComF3) {
    EXPECT_EQ(j->vgRepeticao, shell::RepeticaoTela::Desligada);
    j->txtCp(frmFrm00423::kLocal)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(j->vgRepeticao, shell::RepeticaoTela::Ligada);
    a->Menu(QStringLiteral("Menu_Inclui"));
    Preenche(true);
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u';').toStdString();
    a->Menu(QStringLiteral("Menu_Inclui"));
    // The position in this list is also the index of the box in the loop below, so the entries
    // must follow the boxes' numbering, from the vehicle to the due date. The secretariat has its
    // place elsewhere and is checked by name.
    const QStringList mantidos{QStringLiteral("001"), QStringLiteral("0001"), QStringLiteral("AV. CENTRAL"),
                               QStringLiteral("02/03/") + Ano(), QStringLiteral("14:30"), QStringLiteral("VELOCIDADE"),
                               QStringLiteral("GRAVE 5"), QStringLiteral("02/04/") + Ano()};
    for (int i = 0; i < mantidos.size(); ++i) EXPECT_EQ(j->txtCp(i)->text(), mantidos[i]) << i;
    EXPECT_EQ(j->txtCp(frmFrm00423::kSecretaria)->text(), QStringLiteral("01"));
    EXPECT_EQ(j->txtCp(frmFrm00423::kPaga)->text(), QStringLiteral("SIM"));
    // What belongs to one payment is not carried over: the paid flag stays SIM, but the payment
    // date is empty and the value is 0.
    EXPECT_TRUE(j->txtCp(frmFrm00423::kPagamento)->text().remove(u'/').trimmed().isEmpty());
    EXPECT_EQ(j->Campo(frmFrm00423::kValor).Value().value<Decimal>(), Decimal(0));
    EXPECT_EQ(j->txtCp(frmFrm00423::kDigitador)->text(), QStringLiteral("TESTE"));

    // Off again with one more press: a new fine starts empty.
    a->Menu(QStringLiteral("Menu_Cancela"));
    QTest::keyClick(j->txtCp(frmFrm00423::kLocal), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(j->vgRepeticao, shell::RepeticaoTela::Desligada);
    a->Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(j->txtCp(frmFrm00423::kVeiculo)->text(), QString());

    // F2 does not open the edit lock here.
    a->Menu(QStringLiteral("Menu_Cancela"));
    QTest::keyClick(j->txtCp(frmFrm00423::kLocal), Qt::Key_F2);
    EXPECT_FALSE(shell::gAlteracaoLiberada);
}

// --- Due consults --------------------------------------------------------------------------------

// Vehicles with marks and fill-ups, and the due lists computed here the straightforward way.
class Trocas : public Viagens {
protected:
    // One vehicle with its oil and tyre marks and its fill-ups, used twice: to fill the tables and
    // to compute the expected lists. A mark of 0 means that no change is due.
    struct Carro {
        const char* codigo;
        const char* placa;
        const char* secretaria;
        double marcaOleo, intervaloOleo, marcaPneu, intervaloPneu;
        std::vector<std::pair<double, int>> abastecimentos; // odometer, day of January
    };
    void SetUp() override {
        Viagens::SetUp();
        // The two vehicles of the base fixture are removed, so the six below are the whole fleet
        // and the consults can be compared row for row.
        a->Executa(QStringLiteral("DELETE FROM Veiculo"));
        // Oil is due for 010 (10000 reaches 10000), 011 (12000) and 015 (800 against 700); tyres
        // for 014 (50000 against 100) and 015. 012 misses its oil mark by one, 9999 against 10000.
        // 013 has marks but no reading to reach them. A new vehicle changes both lists, and the
        // tests need neither to be empty.
        carros = {
            {"010", "ZZZ-0001", "02", 10000, 5000, 30000, 20000, {{9000, 3}, {10000, 5}}},  // oil reached exactly
            {"011", "AAA0B02", "02", 10000, 5000, 0, 20000, {{12000, 2}, {9000, 9}}},      // highest, not latest
            {"012", "BBB0003", "01", 10000, 5000, 11000, 20000, {{9999, 4}}},             // below the mark
            {"013", "CCC0004", "01", 500, 5000, 400, 20000, {}},                          // no fill-up
            {"014", "DDD0005", "01", 0, 5000, 100, 20000, {{50000, 6}}},                  // no oil mark
            {"015", "EEE0006", "01", 700, 5000, 700, 20000, {{800, 7}, {800, 8}}},        // tie: latest date
        };
        const int ano = zov::core::Hoje().year();
        for (const Carro& c : carros) {
            a->unidade.insere(0, QStringLiteral("Veiculo"),
                              {{"Codigo_v", c.codigo}, {"Placa", c.placa}, {"Descricao_v", "CARRO"},
                               {"Codigo secretaria", c.secretaria}, {"Codigo_m", "0001"},
                               {"Odometro_troca", c.marcaOleo}, {"Km_oleo", c.intervaloOleo},
                               {"Odometro_troca_pneu", c.marcaPneu}, {"Km_pneu", c.intervaloPneu}});
            // The fill-up number is built from the day and this count, which restarts for each
            // vehicle: 011 gets 01.02.001 and 01.09.002. The numbers differ because no day is used
            // twice in the table above; a day repeated at the same position in another vehicle
            // would repeat the number.
            int n = 0;
            for (const auto& [km, dia] : c.abastecimentos)
                a->unidade.insere(0, QStringLiteral("Abastecimento"),
                                  {{"Veiculo", c.codigo}, {"Kmrodados", km}, {"Data abastece", QDate(ano, 1, dia)},
                                   {"Numero abastece", QStringLiteral("01.%1.%2").arg(dia, 2, 10, QLatin1Char('0')).arg(++n, 3, 10, QLatin1Char('0'))}});
        }
    }
    // "secretaria|placa|codigo|interval|mark|odometer|dd/mm" of each due vehicle, in the consult's order.
    QStringList Devidos(bool pneu) const {
        // Each entry pairs a sort key, secretariat plus plate, with the line to compare. The plain
        // concatenation orders correctly because all the secretariat codes have two characters.
        std::vector<std::pair<QString, QString>> linhas;
        for (const Carro& c : carros) {
            const double marca = pneu ? c.marcaPneu : c.marcaOleo;
            // The test for no fill-ups has to come before front(), which is undefined on an empty
            // vector.
            if (marca <= 0 || c.abastecimentos.empty()) continue;
            auto maior = c.abastecimentos.front();
            // The highest odometer wins and the later day decides a tie. Vehicle 011 keeps 12000
            // of day 2 although day 9 is later with 9000; vehicle 015 has 800 twice and takes day
            // 8.
            for (const auto& ab : c.abastecimentos)
                if (ab.first > maior.first || (ab.first == maior.first && ab.second > maior.second)) maior = ab;
            // Strictly below the mark is not due, so a reading equal to the mark is listed.
            if (maior.first < marca) continue;
            linhas.push_back({QString::fromUtf8(c.secretaria) + QString::fromUtf8(c.placa),
                              QStringLiteral("%1|%2|%3|%4|%5|%6|%7/01")
                                  .arg(c.secretaria, c.placa, c.codigo)
                                  .arg(pneu ? c.intervaloPneu : c.intervaloOleo)
                                  .arg(marca)
                                  .arg(maior.first)
                                  .arg(maior.second, 2, 10, QLatin1Char('0'))});
        }
        // For oil the result is EEE0006, AAA0B02, ZZZ-0001: secretariat 01 comes before 02, and
        // the plates are in order within each.
        std::sort(linhas.begin(), linhas.end());
        QStringList r;
        for (const auto& l : linhas) r << l.second;
        return r;
    }
    std::vector<Carro> carros;
};

// The rows the window's record set holds, walked as the user pages through them.
QStringList LinhasDaConsulta(shell::TelaEntrada& j) {
    // Gives the rows in the same shape as Devidos, so the two lists compare directly. It moves the
    // window's own record set and leaves it at the end; a test that reads the form afterwards has
    // to go to a record first. The tyre consult is read through the same column names as the oil
    // one.
    QStringList r;
    engine::Recordset& rs = *j.vgTb;
    if (rs.Eof() && rs.Bof()) return r;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        auto texto = [&rs](const char* campo) { return rs.Fields(QString::fromUtf8(campo)).Value().toString(); };
        r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                 .arg(texto("Codigo secretaria"), texto("Placa"), texto("Codigo_v"), texto("Km_oleo"),
                      texto("Odometro_troca"), texto("Kmrodados"),
                      rs.Fields(QStringLiteral("Data abastece")).Value().toDate().toString(QStringLiteral("dd/MM")));
    }
    return r;
}

TEST_F(Trocas, ConsultasListamOsVeiculosDevidos) {
    for (bool pneu : {false, true}) {
        SCOPED_TRACE(pneu ? "pneu" : "oleo");
        shell::TelaEntrada* j = a->Abre(pneu ? QStringLiteral("frmFrm00433") : QStringLiteral("frmFrm00432"));
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(LinhasDaConsulta(*j), Devidos(pneu));
        EXPECT_TRUE(j->dbgBrowse()->isVisible()) << "the consult opens in grid view";
        EXPECT_EQ(j->focusWidget(), j->dbgBrowse()) << "keys move through the grid at once";
        // Every column in view at opening, the plates read whole.
        platform::TarvoGrid* grade = j->dbgBrowse();
        const int ultima = grade->model()->columnCount() - 1;
        // The right edge of the last column has to lie within the viewport, which means that no
        // horizontal scrolling is needed to see it.
        EXPECT_LE(grade->columnViewportPosition(ultima) + grade->columnWidth(ultima), grade->viewport()->width());
        for (const QString& devido : Devidos(pneu))
            EXPECT_TRUE(grade->CabeNaColuna(devido.section(u'|', 1, 1), 0)) << devido.toStdString();
        // The first due vehicle as the form shows it: the fill-up date is a date.
        a->Menu(QStringLiteral("Menu_Primeiro"));
        // Section 6 is the dd/MM at the end of the line; the form shows the full date, so the year
        // is added for the comparison.
        const QString data = Devidos(pneu).value(0).section(u'|', 6);
        EXPECT_EQ(j->txtCp(7)->text(), data + u'/' + QString::number(zov::core::Hoje().year()));
        a->Menu(QStringLiteral("Menu_Ultimo"));
        EXPECT_EQ(j->txtCp(0)->text(), Devidos(pneu).constLast().section(u'|', 1, 1)) << "the plate as stored";
        EXPECT_FALSE(j->vgTemInclusao || j->vgTemAlteracao || j->vgTemExclusao);
        // The list is the window's own: the schema's shared work table is left as it was.
        EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM ") + (pneu ? QStringLiteral("Tempo_pneu") : QStringLiteral("Tempo_km"))),
                  QStringLiteral("0"));
    }
    // Without these two, a change to the vehicles in SetUp that left nothing due could let an
    // empty list match an empty list.
    EXPECT_FALSE(Devidos(false).isEmpty());
    EXPECT_FALSE(Devidos(true).isEmpty());
}

// The grid shows the rows of the window's list, in its order, each naming its record: at opening,
// through the filter row, and after it is cleared.
TEST_F(Trocas, GradeMostraAsLinhasDaConsulta) {
    for (bool pneu : {false, true}) {
        SCOPED_TRACE(pneu ? "pneu" : "oleo");
        shell::TelaEntrada* j = a->Abre(pneu ? QStringLiteral("frmFrm00433") : QStringLiteral("frmFrm00432"));
        ASSERT_NE(j, nullptr);
        platform::TarvoGrid* grade = j->dbgBrowse();
        // Reads the grid's model, not the record set, so the comparison covers what is shown.
        // Column 0 is the plate and column 1 the vehicle code.
        auto linhasDaGrade = [grade] { // "placa|codigo" of each row shown
            QStringList r;
            for (int l = 0; l < grade->model()->rowCount(); ++l)
                r << grade->model()->index(l, 0).data().toString() + u'|' + grade->model()->index(l, 1).data().toString();
            return r;
        };
        auto esperadas = [this, pneu](const QString& prefixo) {
            QStringList r;
            for (const QString& l : Devidos(pneu))
                if (l.section(u'|', 1, 1).startsWith(prefixo)) r << l.section(u'|', 1, 2);
            return r;
        };
        const QString ultima = Devidos(pneu).constLast().section(u'|', 1, 1);
        // The empty prefix, then a filter, then empty again. The filter is taken from the last
        // plate, "ZZZ" for oil and "EEE" for tyres, and leaves one row, so a grid still holding
        // the earlier rows would be noticed.
        for (const QString& prefixo : {QString(), ultima.left(3), QString()}) {
            SCOPED_TRACE(prefixo.toStdString());
            QLineEdit* caixa = j->txtCpBrw(0);
            caixa->setFocus();
            caixa->selectAll();
            QTest::keyClick(caixa, Qt::Key_Delete);
            QTest::keyClicks(caixa, prefixo);
            // Typing in the filter row restarts nothing at once: the refresh waits on this timer,
            // and the rows are read only when it has stopped.
            QTRY_VERIFY_WITH_TIMEOUT(!j->timRefresh()->isActive(), zov::teste::kGuardaMs);
            const QStringList linhas = esperadas(prefixo);
            ASSERT_EQ(linhasDaGrade(), linhas);
            grade->setFocus();
            // The last row is the same vehicle in all three rounds, since the filter comes from
            // its own plate. After the filter its row number is 0 and no longer the full list's,
            // so a record looked up by the old position would be another vehicle's.
            grade->selectRow(static_cast<int>(linhas.size()) - 1);
            EXPECT_EQ(j->vgTb->Fields(QStringLiteral("Placa")).Value().toString(), ultima);
        }
        EXPECT_EQ(LinhasDaConsulta(*j), Devidos(pneu));
    }
}

// Another station opening the same consult while this one browses it: each sees its own complete list.
TEST_F(Trocas, DuasEstacoesAbremAConsultaAoMesmoTempo) {
    shell::TelaEntrada* j = a->Abre(QStringLiteral("frmFrm00432"));
    ASSERT_NE(j, nullptr);
    // The second station works on the folder of the same unit, so both consults read the same
    // tables. It answers "linhas" with its row count as text, 3 for the oil list.
    SegundaEstacao outra;
    ASSERT_TRUE(outra.Inicia(a->unidade.pasta(), QStringLiteral("frmFrm00432")));
    EXPECT_EQ(outra.Pede(QStringLiteral("linhas")), QString::number(Devidos(false).size()));
    EXPECT_EQ(LinhasDaConsulta(*j), Devidos(false));
    // This station opens a second one while the other browses.
    shell::TelaEntrada* segunda = a->Abre(QStringLiteral("frmFrm00433"));
    ASSERT_NE(segunda, nullptr);
    // Asked again after this station opened the tyre consult, which has 2 rows: the other
    // station's list must still have its 3, and the first window here its own rows.
    EXPECT_EQ(outra.Pede(QStringLiteral("linhas")), QString::number(Devidos(false).size()));
    EXPECT_EQ(LinhasDaConsulta(*j), Devidos(false));
}

// Each window as the user first sees it, saved to be looked at against its layout.
TEST_F(Trocas, JanelasCapturadas) {
    // Gives the trip-out window a record to show. It uses vehicle 010, because those of the base
    // fixture were deleted in SetUp.
    Viagem("01.05.001", "010", QDate(zov::core::Hoje().year(), 1, 5), 10000);
    for (const char* classe : {"frmFrm00318", "frmFrm00319", "frmFrm00423", "frmFrm00432", "frmFrm00433"}) {
        SCOPED_TRACE(classe);
        shell::TelaEntrada* j = a->Abre(QString::fromUtf8(classe));
        ASSERT_NE(j, nullptr);
        // The windows that take new records are captured on an empty one with the cursor in the
        // first box; the two consults do not, and are captured on their list.
        if (j->vgTemInclusao) {
            a->Menu(QStringLiteral("Menu_Inclui"));
            j->txtCp(0)->setFocus();
        }
        QApplication::processEvents();
        const QImage imagem = a->principal->grab().toImage();
        EXPECT_FALSE(core::teste::SalvaCaptura(imagem, QString::fromUtf8(classe) + QStringLiteral(".png")).isEmpty());
        // Cancels the record that was started, so the next window does not open over an unfinished
        // one.
        if (j->vgTemInclusao) a->Menu(QStringLiteral("Menu_Cancela"));
    }
}

} // namespace
} // namespace zov::teste
