/*
 * Checks that an ambulance roster can be extended with further driver rotations, and that only the
 * added shifts are removed again. Shifts go into the database through one helper and come back
 * through another as text lines, so each expectation is a plain string comparison. The first tests
 * call the roster object directly, with a table of cases, an empty roster and a large one; the
 * last drives the window through menus, boxes, grid cells and buttons. All of them share the
 * global database handle, so the window environment is built at the top of each test, before any
 * shift is written or read.
 */
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "registries/frmFrm00427.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "registries/EscalaAmbulancia.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/CodigosTela.h"

#include <QDateTime>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

// The application must exist before a test body builds its AmbienteJanelas, since Qt widgets
// cannot be created without one. SetUp runs ahead of the body and guarantees that order.
class Escala : public ::testing::Test {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

// A shift as the tests write and read it: "driver|order|dd/MM/yyyy|hh:mm:ss|hh:mm:ss".
struct Turno {
    // The struct holds bare pointers and copies no text, so the strings must live until
    // InsereTurnos returns.
    const char* motorista;
    int ordem;
    const char* inicio; // "dd/MM/yyyy hh:mm"
    // Carries no date: an end at or before the start belongs to the next day, as in 19:00 to
    // 07:00, or 07:00 to 07:00 for a full 24 hours.
    const char* fim;    // "hh:mm"
};

// A time without a date is held as a date/time on 30/12/1899, day zero of Access dates. Another
// day here would add whole days to the stored value.
QVariant Hora(const QString& texto) {
    return QDateTime(QDate(1899, 12, 30), QTime::fromString(texto, QStringLiteral("HH:mm")));
}

// The roster's header when it is not there yet, then its shifts.
void InsereTurnos(const QString& numero, const QString& veiculo, std::initializer_list<Turno> turnos) {
    // The header is inserted only when this number and vehicle have none, so the function can be
    // called repeatedly for one roster. Placeholders are positional, hence the two keys passed
    // twice. Qtd_motorista is always 1 here; tests give the real driver count to EscalaAmbulancia
    // themselves.
    core::gBD[0]->Execute(QStringLiteral("INSERT INTO Escala (Numero_escala, Codigo_v, Qtd_motorista) SELECT ?, ?, 1 "
                                         "WHERE NOT EXISTS (SELECT 1 FROM Escala WHERE Numero_escala = ? AND Codigo_v = ?)"),
                          {numero, veiculo, numero, veiculo});
    for (const Turno& t : turnos) {
        // The start is split in two: its date goes to Data_inicio and its time to Hora. The text
        // must match the format exactly, leading zeros included, or the date is invalid.
        const QDateTime inicio = QDateTime::fromString(QString::fromUtf8(t.inicio), QStringLiteral("dd/MM/yyyy HH:mm"));
        core::gBD[0]->Execute(
            QStringLiteral("INSERT INTO Escala_item (Numero_escala, Codigo_v, Codigo_m, Escala_ordem, Data_inicio, Hora, "
                           "Hora1) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {numero, veiculo, QString::fromUtf8(t.motorista), t.ordem, inicio.date(),
             Hora(inicio.time().toString(QStringLiteral("HH:mm"))), Hora(QString::fromUtf8(t.fim))});
    }
}

// Any value that is not a date/time, Null included, reads as 00:00:00, so a missing hour and
// midnight look the same in the result.
QString TextoHora(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"))
                                              : QStringLiteral("00:00:00");
}

// Sorting by Escala_ordem lets tests find rows by position: typed shifts come first because
// generated ones get higher orders.
QStringList Turnos(const QString& numero, const QString& veiculo) {
    auto rs = core::gBD[0]->OpenRecordset(
        QStringLiteral("SELECT Codigo_m, Escala_ordem, Data_inicio, Hora, Hora1 FROM Escala_item "
                       "WHERE Numero_escala = ? AND Codigo_v = ? ORDER BY Escala_ordem"),
        {numero, veiculo});
    QStringList linhas;
    for (; !rs->Eof(); rs->MoveNext()) {
        linhas << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(rs->Fields(0).Value().toString(), rs->Fields(1).Value().toString(),
                           rs->Fields(2).Value().toDate().toString(QStringLiteral("dd/MM/yyyy")),
                           TextoHora(rs->Fields(3).Value()), TextoHora(rs->Fields(4).Value()));
    }
    return linhas;
}

// A typed first rotation, and what the generation appends to it and the deletion leaves.
struct CasoGeracao {
    const char* nome;
    // Besides being the roster's key, this is the length of the case's shifts in hours: "08" goes
    // with 08:00 to 16:00.
    const char* numero;
    // Used both as the driver count and as the number of rotations to generate, so gerados is its
    // square: 2 gives 4, 3 gives 9.
    int motoristas;
    // Copies of an initializer_list share one underlying array. The copies made by ValuesIn stay
    // valid because kGeracoes has static storage; a case built in a local variable would leave
    // them dangling.
    std::initializer_list<Turno> digitados;
    int gerados;
    // Written as Turnos() formats a row, so it can be compared directly.
    const char* primeiroGerado;
    const char* ultimoGerado;
};

// In the eight-hour case the typed rotation ends on 02/03 at 08:00, where order 4 starts. Order 12
// starts 11 shifts, or 88 hours, after 01/03 08:00, which is 05/03 at 00:00. With a gap in the
// orders, numbering goes on from the highest one, 5, and not from the row count, so the first
// generated order is 6.
const CasoGeracao kGeracoes[] = {
    {"doze_horas_dois_motoristas", "12", 2,
     {{"0001", 1, "01/03/2025 07:00", "19:00"}, {"0002", 2, "01/03/2025 19:00", "07:00"}}, 4,
     "0001|3|02/03/2025|07:00:00|19:00:00", "0002|6|03/03/2025|19:00:00|07:00:00"},
    {"vinte_e_quatro_horas_tres_motoristas", "24", 3,
     {{"0001", 1, "01/03/2025 07:00", "07:00"}, {"0002", 2, "02/03/2025 07:00", "07:00"},
      {"0003", 3, "03/03/2025 07:00", "07:00"}}, 9,
     "0001|4|04/03/2025|07:00:00|07:00:00", "0003|12|12/03/2025|07:00:00|07:00:00"},
    // The date moves on only when a shift passes midnight.
    {"oito_horas_passando_a_meia_noite", "08", 3,
     {{"0001", 1, "01/03/2025 08:00", "16:00"}, {"0002", 2, "01/03/2025 16:00", "00:00"},
      {"0003", 3, "02/03/2025 00:00", "08:00"}}, 9,
     "0001|4|02/03/2025|08:00:00|16:00:00", "0003|12|05/03/2025|00:00:00|08:00:00"},
    // Typed with other orders: the generation continues them, the deletion keeps every typed row.
    {"rotacao_digitada_com_outras_ordens", "24", 3,
     {{"0001", 5, "01/03/2025 07:00", "07:00"}, {"0002", 6, "02/03/2025 07:00", "07:00"},
      {"0003", 7, "03/03/2025 07:00", "07:00"}}, 9,
     "0001|8|04/03/2025|07:00:00|07:00:00", "0003|16|12/03/2025|07:00:00|07:00:00"},
    // Orders with a gap: the latest rotation is still the three rows typed.
    {"ordens_com_lacuna", "24", 3,
     {{"0001", 1, "01/03/2025 07:00", "07:00"}, {"0002", 2, "02/03/2025 07:00", "07:00"},
      {"0003", 5, "03/03/2025 07:00", "07:00"}}, 9,
     "0001|6|04/03/2025|07:00:00|07:00:00", "0003|14|12/03/2025|07:00:00|07:00:00"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoGeracao. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoGeracao& c, std::ostream* os) {
    *os << c.nome;
}

class GeracaoEscala : public Escala, public ::testing::WithParamInterface<CasoGeracao> {};

TEST_P(GeracaoEscala, ContinuaARotacaoEApagaSoOGerado) {
    AmbienteJanelas a;
    const CasoGeracao& c = GetParam();
    const QString numero = QString::fromUtf8(c.numero);
    InsereTurnos(numero, QStringLiteral("001"), c.digitados);
    // Same number, different vehicle: a statement that filtered by number alone would touch this
    // row and fail the last check of the test.
    InsereTurnos(numero, QStringLiteral("002"), {{"0009", 1, "01/03/2025 07:00", "07:00"}}); // another roster
    // Read back before generating, this list is the reference both for the rows after generation
    // and for those left by the deletion.
    const QStringList digitados = Turnos(numero, QStringLiteral("001"));
    registries::EscalaAmbulancia escala(*core::gBD[0], numero, QStringLiteral("001"), c.motoristas);

    EXPECT_EQ(escala.Gera(c.motoristas), c.gerados);
    const QStringList todos = Turnos(numero, QStringLiteral("001"));
    // Stops the test here on a wrong count, because last() below must not be called on an empty
    // list.
    ASSERT_EQ(todos.size(), digitados.size() + c.gerados);
    EXPECT_EQ(todos.mid(0, digitados.size()), digitados);
    EXPECT_EQ(todos.value(digitados.size()), QString::fromUtf8(c.primeiroGerado));
    EXPECT_EQ(todos.last(), QString::fromUtf8(c.ultimoGerado));
    // The object counts every shift of the roster, typed ones included: 2 + 4 = 6 in the
    // twelve-hour case.
    EXPECT_EQ(escala.Turnos(), todos.size());

    EXPECT_EQ(escala.ApagaGeradas(), c.gerados);
    EXPECT_EQ(Turnos(numero, QStringLiteral("001")), digitados);
    // A second deletion finds nothing generated and must not start on the typed rows.
    EXPECT_EQ(escala.ApagaGeradas(), 0);
    EXPECT_EQ(Turnos(numero, QStringLiteral("002")).size(), 1);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Escala, GeracaoEscala, ::testing::ValuesIn(kGeracoes),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// A roster without rows generates nothing.
TEST_F(Escala, SemTurnosNadaGera) {
    AmbienteJanelas a;
    registries::EscalaAmbulancia escala(*core::gBD[0], QStringLiteral("12"), QStringLiteral("001"), 2);
    EXPECT_EQ(escala.Gera(2), 0);
    EXPECT_EQ(escala.ApagaGeradas(), 0);
    EXPECT_EQ(escala.Turnos(), 0);
}

// Thirty drivers and twelve rotations: each rotation read once, so the rows written are exactly
// the drivers times the rotations (its speed is the benchmarks' to measure, not a test's).
TEST_F(Escala, TrintaMotoristasDozeRotacoesLinear) {
    AmbienteJanelas a;
    constexpr int kMotoristas = 30;
    constexpr int kRotacoes = 12;
    QDateTime inicio(QDate(2025, 3, 1), QTime(7, 0));
    // Each driver starts six hours after the one before. A rotation of 30 lasts 180 hours, seven
    // and a half days, so the second one starts on 08/03 at 19:00 instead of 07:00.
    for (int m = 1; m <= kMotoristas; ++m, inicio = inicio.addSecs(6 * 3600)) {
        // These named byte arrays keep the text alive for the pointers in Turno; constData() of a
        // temporary would dangle by the time of the call.
        const QByteArray motorista = QString::number(m).rightJustified(4, u'0').toUtf8();
        const QByteArray quando = inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm")).toUtf8();
        const QByteArray fim = inicio.addSecs(6 * 3600).toString(QStringLiteral("HH:mm")).toUtf8();
        InsereTurnos(QStringLiteral("06"), QStringLiteral("001"), {{motorista.constData(), m, quando.constData(), fim.constData()}});
    }
    registries::EscalaAmbulancia escala(*core::gBD[0], QStringLiteral("06"), QStringLiteral("001"), kMotoristas);
    EXPECT_EQ(escala.Gera(kRotacoes), kMotoristas * kRotacoes);
    const QStringList turnos = Turnos(QStringLiteral("06"), QStringLiteral("001"));
    ASSERT_EQ(turnos.size(), kMotoristas * (kRotacoes + 1));
    // The last shift: driver 30 of rotation 13, 13 * 30 shifts of 6 hours after the first start.
    const QDateTime ultimo = QDateTime(QDate(2025, 3, 1), QTime(7, 0)).addSecs(qint64(kMotoristas * (kRotacoes + 1) - 1) * 6 * 3600);
    // Order 390 is 389 steps after order 1: 2334 hours, or 97 days and 6 hours, which gives
    // 06/06/2025 from 13:00 to 19:00.
    EXPECT_EQ(turnos.last(), QStringLiteral("0030|390|%1|%2|%3")
                                 .arg(ultimo.date().toString(QStringLiteral("dd/MM/yyyy")),
                                      ultimo.time().toString(QStringLiteral("HH:mm:ss")),
                                      ultimo.addSecs(6 * 3600).time().toString(QStringLiteral("HH:mm:ss"))));
}

// The window as a user drives it: the header rules, the save (the shift length padded), the first
// rotation typed into the grid with its rules, and the buttons that generate and delete.
TEST_F(Escala, JanelaDigitaGeraEApaga) {
    AmbienteJanelas a;
    // Only driver 0001 is registered; 0002 is used later without a record, so the grid can show
    // just its code.
    a.Executa(QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOAO')"));
    a.Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v) VALUES ('001', 'ONIBUS')"));
    auto* janela = dynamic_cast<registries::frmFrm00427*>(a.Abre(QStringLiteral("frmFrm00427")));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(janela->Detalhe()->Linhas(), 0);
    struct Regra {
        int campo;
        const char* ruim;
        const char* bom;
        const char* mensagem;
    };
    const Regra regras[] = {
        {0, "", "6", "Escala de não pode ser vazia!"},
        {1, "", "1", "Veículo não pode ser vazio!"},
        {2, "0", "2", "Qtd. Motorista inválida!"},
    };
    // No Tab out of the last box: it would move into the grid, which saves the header.
    auto digita = [&](int campo, const char* texto) { DigitaCampo(*janela, campo, QString::fromUtf8(texto), campo != 2); };
    // All boxes are filled with good values first, so in the loop below just one is wrong at a
    // time and the first message belongs to its rule.
    for (const Regra& r : regras) digita(r.campo, r.bom);
    for (const Regra& r : regras) {
        SCOPED_TRACE(r.mensagem);
        digita(r.campo, r.ruim);
        a.mensagens.clear();
        a.Menu(QStringLiteral("Menu_Salva"));
        // value(0) gives an empty string when no message came, so a missing warning fails the
        // comparison instead of crashing.
        EXPECT_EQ(a.mensagens.value(0), QString::fromUtf8(r.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), janela->txtCp(r.campo));
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
        digita(r.campo, r.bom);
    }
    a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    // The boxes were typed as "6" and "1"; the saved keys are padded to "06" and "001", and later
    // reads must use those.
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Numero_escala & '|' & Codigo_v & '|' & Qtd_motorista FROM Escala")),
              QStringList{QStringLiteral("06|001|2")});
    // With no shifts yet there is nothing to continue and nothing to delete, so both buttons are
    // off.
    EXPECT_FALSE(janela->Botao(0)->isEnabled());
    EXPECT_FALSE(janela->Botao(1)->isEnabled());
    EXPECT_TRUE(janela->Botao(2)->isEnabled());

    // The first row: the order proposed, then each rule of a row in turn.
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    DigitaNaCelula(grade, 0, 0, QStringLiteral("1"));
    EXPECT_EQ(janela->Detalhe()->Linha(0).value(1).value<Decimal>(), Decimal(1));
    const struct {
        int coluna;
        const char* texto;
        const char* mensagem;
        const char* bom;
    } linhaRuim[] = {
        {2, "", "Data Inicio não pode ser vazia!", "01/03/2025"},
        {3, "25:00", "Hora inválida!", "07:00"},
        {4, "07:61", "Hora1 inválida!", "13:00"},
    };
    // The row is filled from left to right: while one column is tested, those after it are still
    // empty, so the first message also proves the order of the checks.
    for (const auto& r : linhaRuim) {
        SCOPED_TRACE(r.mensagem);
        // An empty text means the cell is left as it is, which tests a date that was never typed.
        if (*r.texto) DigitaNaCelula(grade, 0, r.coluna, QString::fromUtf8(r.texto));
        a.mensagens.clear();
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a.mensagens.value(0), QString::fromUtf8(r.mensagem));
        DigitaNaCelula(grade, 0, r.coluna, QString::fromUtf8(r.bom));
    }
    a.Menu(QStringLiteral("Menu_Salva"));
    DigitaNaCelula(grade, 1, 0, QStringLiteral("2"));
    EXPECT_EQ(janela->Detalhe()->Linha(1).value(1).value<Decimal>(), Decimal(2));
    DigitaNaCelula(grade, 1, 2, QStringLiteral("01/03/2025"));
    DigitaNaCelula(grade, 1, 3, QStringLiteral("13:00"));
    DigitaNaCelula(grade, 1, 4, QStringLiteral("19:00"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(Turnos(QStringLiteral("06"), QStringLiteral("001")),
              (QStringList{QStringLiteral("0001|1|01/03/2025|07:00:00|13:00:00"),
                           QStringLiteral("0002|2|01/03/2025|13:00:00|19:00:00")}));
    EXPECT_EQ(grade.model()->index(0, 3).data().toString(), QStringLiteral("07:00:00"));
    EXPECT_EQ(grade.model()->index(0, 0).data().toString(), QStringLiteral("0001 - JOAO"));
    EXPECT_EQ(grade.model()->index(1, 0).data().toString(), QStringLiteral("0002")); // no such driver
    EXPECT_TRUE(janela->Botao(0)->isEnabled());
    EXPECT_FALSE(janela->Botao(1)->isEnabled());

    // Without the insert right on the shifts nothing is generated.
    auto permissao = shell::Ambiente().permissao;
    // This replaces a global function, so it must be put back before the button is clicked below,
    // or that generation would be refused too. The checks in between are EXPECTs, which do not
    // leave the test early.
    shell::Ambiente().permissao = [](int, const QString& tabela, int item) {
        return tabela == QStringLiteral("Escala_item") && item == 2 ? 0 : 30;
    };
    // A refusal returns -1, distinct from the 0 of a roster with nothing to generate.
    EXPECT_EQ(janela->GeraEscala(), -1);
    shell::Ambiente().permissao = permissao;
    EXPECT_EQ(Turnos(QStringLiteral("06"), QStringLiteral("001")).size(), 2);

    a.mensagens.clear();
    janela->Botao(0)->click();
    // Told in an information box, never with a warning's icon.
    EXPECT_EQ(a.informacoes, QStringList{QStringLiteral("Escala gerada com sucesso!")});
    // The list was cleared just before the click, so equality shows that no other message came
    // with the information box.
    EXPECT_EQ(a.mensagens, a.informacoes);
    const QStringList gerados = Turnos(QStringLiteral("06"), QStringLiteral("001"));
    ASSERT_EQ(gerados.size(), 6);
    // Order 3 starts at 19:00, where order 2 ended, and keeps the date of its start although it
    // ends at 01:00 the next day. Order 6 starts five shifts, 30 hours, after 01/03 07:00: 02/03
    // at 13:00.
    EXPECT_EQ(gerados[2], QStringLiteral("0001|3|01/03/2025|19:00:00|01:00:00"));
    EXPECT_EQ(gerados[5], QStringLiteral("0002|6|02/03/2025|13:00:00|19:00:00"));
    EXPECT_EQ(janela->Detalhe()->Linhas(), 7); // the rows and the place for a new one
    EXPECT_FALSE(janela->Botao(0)->isEnabled());
    EXPECT_TRUE(janela->Botao(1)->isEnabled());

    // The deletion asks first; No keeps everything.
    a.confirma = false;
    janela->Botao(1)->click();
    EXPECT_EQ(Turnos(QStringLiteral("06"), QStringLiteral("001")).size(), 6);
    a.confirma = true;
    janela->Botao(1)->click();
    EXPECT_EQ(Turnos(QStringLiteral("06"), QStringLiteral("001")).size(), 2);
    // Back at the typed rotation, the buttons return to their earlier state, so the roster can be
    // generated again.
    EXPECT_TRUE(janela->Botao(0)->isEnabled());
    EXPECT_FALSE(janela->Botao(1)->isEnabled());
}

} // namespace
} // namespace zov::teste
