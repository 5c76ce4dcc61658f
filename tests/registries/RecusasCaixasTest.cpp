// What a box or a cell cannot take is refused in words that name it, as a clerk meets it: an
// impossible date, a mobile number left short, a letter in a digit mask, a date typed without its
// slashes into a grid cell. What the file holds is read back after each save.
#include "apoio/DiaDoTeste.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "engine/Recordset.h"
#include "platform/ui/LinhaEstado.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/TelaEntrada.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace zov::teste {
namespace {

// Boxes of the drivers window.
constexpr int kNome = 1;
constexpr int kNascimento = 5;
constexpr int kHabilitacao = 11;
constexpr int kValidade = 12;
constexpr int kCelular = 16;
constexpr int kContratacao = 17;

// A new driver typed whole, every box valid.
void DigitaMotorista(AmbienteJanelas& a, shell::TelaEntrada& janela) {
    a.Menu(QStringLiteral("Menu_Inclui"));
    const std::pair<int, const char*> campos[] = {
        {kNome, "joao da silva"}, {kNascimento, "15031980"}, {7, "52998224725"}, {8, "12345"},
        {9, "d"},                 {10, "998877"},            {kHabilitacao, "01012000"},
        {kValidade, "01012030"},  {13, "01012027"},          {kCelular, "999887766"},
    };
    for (const auto& [campo, texto] : campos) DigitaCampo(janela, campo, QString::fromUtf8(texto));
    EscolheItem(janela, kContratacao, QStringLiteral("EFETIVO"));
}

bool FocoEm(QWidget* w) {
    return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 2000);
}

// The drivers window opened on a new driver typed whole, the status line cleared; nullptr when the
// window did not open.
shell::TelaEntrada* MotoristaNovo(AmbienteJanelas& a) {
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00308"));
    if (!janela) return nullptr;
    DigitaMotorista(a, *janela);
    platform::LinhaEstado::Informa(QString());
    return janela;
}

class RecusasCaixas : public ::testing::Test {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

struct CaixaRecusada {
    int campo;
    const char* digitado;
    const char* recusa; // told when the box is left, and the save's message
    bool caixa;         // leaving it tells it in a message box too (an impossible date)
};

// One box typed wrong in a driver otherwise complete: leaving it tells what is wrong, naming the
// box by its caption; the save is refused with the same words (never naming another box) and the
// focus stands there; nothing is written. (The refusals of empty boxes are in the drivers' table
// of rules.)
TEST_F(RecusasCaixas, ABoxTypedWrongIsRefusedNamingThatBox) {
    const CaixaRecusada casos[] = {
        {kValidade, "31022026", "Data Validade: 31/02/2026 não é uma data válida! Digite o dia, o mês e o ano, como dd/mm/aaaa.", true},
        {kNascimento, "30021980", "Data de Nascimento: 30/02/1980 não é uma data válida! Digite o dia, o mês e o ano, como dd/mm/aaaa.", true},
        {kCelular, "0831", "Celular incompleto! Digite todos os algarismos do formato 99999-9999.", false},
    };
    for (const CaixaRecusada& c : casos) {
        SCOPED_TRACE(c.recusa);
        AmbienteJanelas a;
        shell::TelaEntrada* janela = MotoristaNovo(a);
        ASSERT_NE(janela, nullptr);
        DigitaCampo(*janela, c.campo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString::fromUtf8(c.recusa));
        EXPECT_EQ(a.mensagens, c.caixa ? QStringList{QString::fromUtf8(c.recusa)} : QStringList{});
        a.mensagens.clear();
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a.mensagens, QStringList{QString::fromUtf8(c.recusa)});
        EXPECT_TRUE(FocoEm(janela->txtCp(c.campo)));
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Motorista")), QStringList{QStringLiteral("0")});
        a.Menu(QStringLiteral("Menu_Cancela"));
    }
}

struct DataDaJanela {
    const char* janela;
    int caixa;
    const char* tabela; // where the record would be stored
    const char* recusa;
    bool caixaModal = false; // the message shown as a modal box (it runs the events already posted)
};

void PrintTo(const DataDaJanela& c, std::ostream* os) {
    *os << c.janela << ' ' << c.caixa << (c.caixaModal ? " modal" : "");
}

class DataImpossivel : public RecusasCaixas, public ::testing::WithParamInterface<DataDaJanela> {};

// An impossible date left by Tab, in any registry's date box, is answered at once with one message
// naming the box; the focus is back in the box with its text selected, so the date typed next
// replaces it, and nothing is stored. The corrected date is left without a word.
TEST_P(DataImpossivel, RespondidaAoSairComOFocoDeVolta) {
    const DataDaJanela& c = GetParam();
    AmbienteJanelas a;
    a.Executa(QStringLiteral("UPDATE Usuario SET Exercicio = '2026'"));
    core::gTbUsuario->MoveFirst();
    if (c.caixaModal) a.MensagensModais();
    shell::TelaEntrada* janela = a.Abre(QString::fromLatin1(c.janela));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    a.mensagens.clear();
    QLineEdit* caixa = janela->txtCp(c.caixa);
    DigitaCampo(*janela, c.caixa, QStringLiteral("31022026"));
    EXPECT_EQ(a.mensagens, QStringList{QString::fromUtf8(c.recusa)});
    EXPECT_TRUE(FocoEm(caixa));
    EXPECT_EQ(caixa->text(), QStringLiteral("31/02/2026"));
    EXPECT_EQ(caixa->selectedText(), caixa->text());
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromLatin1(c.tabela))),
              QStringList{QStringLiteral("0")});

    QTest::keyClicks(caixa, QStringLiteral("15032026"));
    EXPECT_EQ(caixa->text(), QStringLiteral("15/03/2026"));
    QTest::keyClick(caixa, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(a.mensagens.size(), 1) << a.mensagens.join(u'|').toStdString();
    EXPECT_NE(QApplication::focusWidget(), caixa);
    a.Menu(QStringLiteral("Menu_Cancela"));
}

INSTANTIATE_TEST_SUITE_P(
    Cadastros, DataImpossivel,
    ::testing::Values(
        DataDaJanela{"frmFrm00379", 1, "Contrato", "Data Inicio: 31/02/2026 não é uma data válida! Digite o dia, o mês e o ano, como 15/08/2026."},
        DataDaJanela{"frmFrm00379", 1, "Contrato", "Data Inicio: 31/02/2026 não é uma data válida! Digite o dia, o mês e o ano, como 15/08/2026.", true},
        DataDaJanela{"frmFrm00307", 11, "Veiculo", "Data do Seguro: 31/02/2026 não é uma data válida! Digite o dia, o mês e o ano, como 15/08/2026."},
        DataDaJanela{"frmFrm00308", kValidade, "Motorista", "Data Validade: 31/02/2026 não é uma data válida! Digite o dia, o mês e o ano, como 15/08/2026."},
        DataDaJanela{"frmFrm00443", 2, "Veiculo_locado", "Data do Contrato: 31/02/2026 não é uma data válida! Digite o dia, o mês e o ano, como 15/08/2026."}));

struct TeclasNaCaixa {
    const char* teclas;
    const char* mostrado;
    const char* linha; // the status line after the keys ("" none)
};

// The mobile's keys: a letter is refused and told as other masked boxes tell it, the mask's own
// dash typed by the clerk is no refusal, and the number is stored in its mask.
TEST_F(RecusasCaixas, KeysTheMobilesMaskDoesNotTakeAreTold) {
    const TeclasNaCaixa casos[] = {
        {"98a", "98", "Celular aceita só o formato 99999-9999: a tecla digitada não foi aceita"},
        {"99988-7766", "99988-7766", ""},
        {"999887766", "99988-7766", ""},
    };
    for (const TeclasNaCaixa& c : casos) {
        SCOPED_TRACE(c.teclas);
        AmbienteJanelas a;
        shell::TelaEntrada* janela = MotoristaNovo(a);
        ASSERT_NE(janela, nullptr);
        DigitaCampo(*janela, kCelular, QString::fromUtf8(c.teclas), false);
        EXPECT_EQ(janela->txtCp(kCelular)->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString::fromUtf8(c.linha));
        a.Menu(QStringLiteral("Menu_Cancela"));
    }
}

// The code box of a new driver (four digits, the drawn "0001" selected): a refusal stays on the
// status line while the box stands as the refusal left it and while keys are typed on after it (the
// box does not hold what was typed), and goes once a correction (Backspace) changes the box, so a
// code taken and saved is never shown as "not accepted".
TEST_F(RecusasCaixas, ARefusalIsShownOnlyWhileItSaysWhatTheBoxHolds) {
    const TeclasNaCaixa casos[] = {
        {"12345", "1234", "Código aceita só o formato 9999: a tecla digitada não foi aceita"},
        {"12345\b9", "1239", ""},
        {"00017\b\b\b\b7", "0007", ""},
        {"B-7/26", "0726", "Código aceita só o formato 9999: a tecla digitada não foi aceita"},
    };
    for (const TeclasNaCaixa& c : casos) {
        SCOPED_TRACE(c.teclas);
        AmbienteJanelas a;
        shell::TelaEntrada* janela = MotoristaNovo(a);
        ASSERT_NE(janela, nullptr);
        DigitaCampo(*janela, 0, QString::fromUtf8(c.teclas)); // "\b" is a Backspace
        EXPECT_EQ(janela->txtCp(0)->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString::fromUtf8(c.linha));
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_m FROM Motorista")), QStringList{QString::fromUtf8(c.mostrado)});
    }
}

struct TextoColado {
    const char* colado;
    const char* mostrado; // the box after the paste and the save, as stored
    bool recusado;        // told on the status line
};

// A text pasted into the code box of a new driver (four digits, the drawn "0001" selected) is
// taken whole or refused whole: a letter or a mark the mask has no place for is never dropped to
// make the rest fit.
TEST_F(RecusasCaixas, APastedTextTheMaskDoesNotTakeIsRefusedWhole) {
    const TextoColado casos[] = {
        {"B-77", "0001", true},
        {"7/26", "0001", true},
        {"0726", "0726", false},
        {" 0726 ", "0726", false},
    };
    for (const TextoColado& c : casos) {
        SCOPED_TRACE(c.colado);
        AmbienteJanelas a;
        shell::TelaEntrada* janela = MotoristaNovo(a);
        ASSERT_NE(janela, nullptr);
        QLineEdit* codigo = janela->txtCp(0);
        codigo->setFocus();
        ASSERT_TRUE(FocoEm(codigo));
        codigo->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.colado));
        QTest::keyClick(codigo, Qt::Key_V, Qt::ControlModifier);
        // A paste refused is a whole value refused: the box keeps what it had.
        EXPECT_EQ(platform::LinhaEstado::Ultimo(),
                  c.recusado ? QStringLiteral("Código aceita só o formato 9999: o valor não foi aceito") : QString());
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
        EXPECT_EQ(codigo->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_m FROM Motorista")), QStringList{QString::fromUtf8(c.mostrado)});
    }
}

// The remarks box of a driver stores its text in capitals as typed and as pasted, accented letters
// too, without waiting for an Enter.
TEST_F(RecusasCaixas, RemarksAreCapitalsAsTypedAndPasted) {
    constexpr int kObservacao = 14;
    AmbienteJanelas a;
    shell::TelaEntrada* janela = MotoristaNovo(a);
    ASSERT_NE(janela, nullptr);
    QLineEdit* observacao = janela->txtCp(kObservacao);
    observacao->setFocus();
    ASSERT_TRUE(FocoEm(observacao));
    // Each key as the keyboard gives it, its character with it (accented letters included).
    for (QChar c : QStringLiteral("João: ocorrências"))
        QTest::sendKeyEvent(QTest::Click, observacao, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QApplication::clipboard()->setText(QStringLiteral(" e observação"));
    QTest::keyClick(janela->txtCp(kObservacao), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(janela->txtCp(kObservacao)->text(), QStringLiteral("JOÃO: OCORRÊNCIAS E OBSERVAÇÃO"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Observacao FROM Motorista")),
              QStringList{QStringLiteral("JOÃO: OCORRÊNCIAS E OBSERVAÇÃO")});
}

// The secretariats window over one secretariat, its edit lock opened by F2 for its organ grid.
shell::TelaEntrada* AbreOrgaos(AmbienteJanelas& a) {
    a.Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) VALUES ('01', 'OBRAS', 'ANA')"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
    if (janela) QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    return janela;
}

struct DataNaCelula {
    const char* digitado;
    const char* gravado; // Data_unidade read back, ISO ("" when the row is not written)
    const char* linha;   // the status line ("" none)
};

// A date typed into the organ grid's date cell: with its slashes or as eight digits it is that
// day; any other text is told on the status line and stays in the cell's editor for the correction,
// never dropped in silence; given up (Esc), the cell keeps what it had (the new row's date of today).
TEST_F(RecusasCaixas, ADateTypedIntoAGridCellIsTakenOrTold) {
    const QString hoje = zov::core::Hoje().toString(Qt::ISODate);
    const DataNaCelula casos[] = {
        {"01/01/2026", "2026-01-01", ""},
        {"01012026", "2026-01-01", ""},
        {"0801012026", "", "Data da Unidade: 0801012026 não é uma data válida! Digite o dia, o mês e o ano, como dd/mm/aaaa."},
        {"31022026", "", "Data da Unidade: 31022026 não é uma data válida! Digite o dia, o mês e o ano, como dd/mm/aaaa."},
    };
    for (const DataNaCelula& c : casos) {
        SCOPED_TRACE(c.digitado);
        AmbienteJanelas a;
        shell::TelaEntrada* janela = AbreOrgaos(a);
        ASSERT_NE(janela, nullptr);
        shell::GradeDetalhe* orgaos = janela->Detalhe();
        ASSERT_NE(orgaos, nullptr);
        platform::TarvoGrid& grade = *orgaos->Grid();
        const char* celulas[] = {"2026", "2", "saude", "3", "fundo"};
        for (int coluna = 0; coluna < 5; ++coluna) DigitaNaCelula(grade, 0, coluna, QString::fromUtf8(celulas[coluna]));
        platform::LinhaEstado::Informa(QString());
        DigitaNaCelula(grade, 0, 5, QString::fromUtf8(c.digitado));
        EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString::fromUtf8(c.linha));
        if (*c.linha) {
            auto* editor = qobject_cast<QLineEdit*>(grade.indexWidget(grade.model()->index(0, 5)));
            ASSERT_NE(editor, nullptr) << "the text refused was dropped";
            EXPECT_EQ(editor->text(), QString::fromUtf8(c.digitado));
            QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
        }
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
        const QString gravado = *c.gravado ? QString::fromUtf8(c.gravado) : hoje;
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Format(Data_unidade, 'yyyy-mm-dd') FROM Orgao")), QStringList{gravado});
    }
}

// A stored organ's date cell opened by a double click, then Home (or the caret moved inside it) and
// digits: each digit takes the place of the one at the caret, as in a date box, and the row is
// stored with what the cell shows.
TEST_F(RecusasCaixas, ADigitTypedInAFullDateCellTakesThePlaceOfTheOneAtTheCaret) {
    const struct {
        int direita; // Right presses after Home
        const char* teclas;
        const char* mostrado;
        const char* gravado;
    } casos[] = {
        {0, "15", "15/02/2024", "2024-02-15"},
        {3, "11", "01/11/2024", "2024-11-01"},
        {6, "2025", "01/02/2025", "2025-02-01"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas);
        AmbienteJanelas a;
        a.Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) VALUES ('01', 'OBRAS', 'ANA')"));
        a.Executa(QStringLiteral("INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao, "
                                 "Codigo_unidade, Nome_unidade, Data_unidade) "
                                 "VALUES ('01', '2024', '01', 'GABINETE', '01', 'ADM', #02/01/2024#)"));
        shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00311"));
        ASSERT_NE(janela, nullptr);
        QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
        platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
        ASSERT_EQ(grade.model()->rowCount(), 2); // the stored row and the new one
        const QModelIndex celula = grade.model()->index(0, 5);
        ASSERT_EQ(celula.data().toString(), QStringLiteral("01/02/2024"));
        grade.setFocus();
        grade.setCurrentIndex(celula);
        const QPoint lugar = grade.visualRect(celula).center();
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, lugar);
        QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, lugar);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Home);
        for (int i = 0; i < c.direita; ++i) QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClicks(editor, QString::fromUtf8(c.teclas));
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.mostrado));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Format(Data_unidade, 'yyyy-mm-dd') FROM Orgao")),
                  QStringList{QString::fromUtf8(c.gravado)});
        EXPECT_EQ(grade.model()->index(0, 5).data().toString(), QString::fromUtf8(c.mostrado));
    }
}

// Keys typed past the end of a text cell: the cell keeps what it holds and says that the key was
// not taken (not that the text was refused); what it shows is what is stored.
TEST_F(RecusasCaixas, AKeyPastTheEndOfATextCellIsToldAsAKey) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = AbreOrgaos(a);
    ASSERT_NE(janela, nullptr);
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const int coluna = 4; // "Nome da Unidade"
    const int tamanho = 70; // Nome_unidade's width
    const char* celulas[] = {"2026", "2", "saude", "3"};
    for (int c = 0; c < 4; ++c) DigitaNaCelula(grade, 0, c, QString::fromUtf8(celulas[c]));
    const QString longo = QStringLiteral("SAÚDE D'ÁG").repeated(8);
    platform::LinhaEstado::Informa(QString());
    DigitaNaCelula(grade, 0, coluna, longo);
    EXPECT_EQ(platform::LinhaEstado::Ultimo(),
              QStringLiteral("Nome da Unidade aceita no máximo %1 caracteres: a tecla digitada não foi aceita").arg(tamanho));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    const QString guardado = a.Consulta(QStringLiteral("SELECT Nome_unidade FROM Orgao")).value(0);
    EXPECT_EQ(guardado, longo.left(tamanho));
    EXPECT_EQ(grade.model()->index(0, coluna).data().toString(), guardado);
}

// An organ row left incomplete is refused naming the column by its heading.
TEST_F(RecusasCaixas, AnIncompleteOrganRowNamesTheColumnByItsHeading) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = AbreOrgaos(a);
    ASSERT_NE(janela, nullptr);
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    DigitaNaCelula(grade, 0, 0, QStringLiteral("2026"));
    DigitaNaCelula(grade, 0, 1, QStringLiteral("2"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens, QStringList{QStringLiteral("Nome do Órgão não pode ser vazio!")});
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Orgao")), QStringList{QStringLiteral("0")});
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// A refusal speaks of one box as it stood: it goes from the status line once that box changes or
// another box is edited as the clerk meant, so the line never keeps telling of a box since mended
// or left behind. What the boxes show is what the save stores.
TEST_F(RecusasCaixas, ARefusalGoesOnceItsBoxChangesOrAnotherIsEdited) {
    constexpr int kCpf = 7;
    constexpr int kObservacao = 14;
    AmbienteJanelas a;
    shell::TelaEntrada* janela = MotoristaNovo(a);
    ASSERT_NE(janela, nullptr);
    QLineEdit* nome = janela->txtCp(kNome);
    QLineEdit* observacao = janela->txtCp(kObservacao);

    // A paste too long for the name is refused; a good paste into the remarks withdraws it.
    nome->setFocus();
    ASSERT_TRUE(FocoEm(nome));
    nome->selectAll();
    QApplication::clipboard()->setText(QString(300, u'x'));
    QTest::keyClick(nome, Qt::Key_V, Qt::ControlModifier);
    ASSERT_FALSE(platform::LinhaEstado::Ultimo().isEmpty());
    QTest::keyClick(nome, Qt::Key_Tab);
    observacao->setFocus();
    ASSERT_TRUE(FocoEm(observacao));
    QApplication::clipboard()->setText(QStringLiteral("colado"));
    QTest::keyClick(observacao, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString());

    // A key the full CPF box has no room for is refused; typing into another box withdraws it.
    DigitaCampo(*janela, kCpf, QStringLiteral("529982247251"), false);
    EXPECT_EQ(platform::LinhaEstado::Ultimo().left(4), QStringLiteral("Cpf "));
    QTest::keyClick(janela->txtCp(kCpf), Qt::Key_Tab);
    DigitaCampo(*janela, kObservacao, QStringLiteral("sem faltas"), false);
    EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString());

    // A CPF left short is told; the digits typed on in that box withdraw it.
    DigitaCampo(*janela, kCpf, QStringLiteral("5299"));
    EXPECT_EQ(platform::LinhaEstado::Ultimo().left(4), QStringLiteral("Cpf "));
    QLineEdit* cpf = janela->txtCp(kCpf);
    cpf->setFocus();
    ASSERT_TRUE(FocoEm(cpf));
    cpf->setCursorPosition(5);
    QTest::keyClicks(cpf, QStringLiteral("8224725"));
    EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString()) << cpf->text().toStdString();
    QTest::keyClick(cpf, Qt::Key_Tab);
    EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString());

    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Cpf & '|' & Observacao FROM Motorista")),
              QStringList{QStringLiteral("529.982.247-25|SEM FALTAS")});
}

} // namespace
} // namespace zov::teste
