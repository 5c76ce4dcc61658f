// A clerk new to the fill-up window, typing as such a clerk types: a date box clicked before its
// digits are typed, a new posting given up, a code typed where a list item goes. Driven with keys
// and clicks on the real window; what was stored is read back with a query of its own, and another
// station changes the month's limit while a new posting is typed.
#include "AplicacaoTeste.h"
#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "postings/base/Exercicio.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/combustivel/frmFrm00322.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/CodigosTela.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zov::teste {
namespace {

const bool kDiaFixo = FixaDiaDoTeste(); // the new posting's date box opens on 15/06/2026

namespace Sit = shell::SituacaoTela;
using lancamentos::frmFrm00322;

enum { kData = 0, kNumero = 1, kBloco = 2, kVeiculo = 3, kOdometro = 4 };
enum { kKmUltimo = 13, kSaldoMensal = 14, kQtdContrato = 8, kQtdAbastecida = 9, kSaldoContrato = 10 };

// Vehicle 001 of secretariat 01 runs on fuel 001 (6,50 a litre) under contract CT1 (1.000 litres),
// with a limit of 500,00 for February 2026; the working year is 2026.
class DigitacaoDoAbastecimento : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kDiaFixo);
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel());
        for (const char* sql : {
                 "UPDATE Usuario SET Exercicio = '2026', Numeracao = 'AUTOMÁTICA'",
                 "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
                 "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                 "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA COMUM', 6.5)",
                 "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria], Tanque, Odometro, "
                 "Km_rodados) VALUES ('001', 'GOL', 'ABC1234', '001', '01', 50, 1000, 1000)",
                 "INSERT INTO Contrato (Numero_contrato, Data_final) VALUES ('CT1', '2026-12-31')",
                 "INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '001', 1000)",
                 "INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', 'CT1')",
                 "INSERT INTO Veiculo_saldo1 (Codigo_v, Data, Placa) VALUES ('001', '2026-01-05', 'ABC1234')",
                 "INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '02/2026', 500)"})
            a->Executa(QString::fromUtf8(sql));
        core::gTbUsuario->MoveFirst();
        janela = dynamic_cast<frmFrm00322*>(a->Abre(QStringLiteral("frmFrm00322")));
        ASSERT_NE(janela, nullptr);
    }
    void TearDown() override { a.reset(); }

    QStringList Abastecimentos() const {
        return a->Consulta(QStringLiteral("SELECT Format([Data abastece], 'yyyy-mm-dd') & '|' & [Numero abastece] "
                                          "FROM Abastecimento ORDER BY [Numero abastece]"));
    }
    // The rest of a new posting after its date: block, vehicle, odometer and contract, then saved
    // (Save chosen when the window offers it: a posting the window gave up has nothing to save).
    void RestoDoCabecalhoEGrava() {
        DigitaCampo(*janela, kBloco, QStringLiteral("100"));
        DigitaCampo(*janela, kVeiculo, QStringLiteral("001"));
        DigitaCampo(*janela, kOdometro, QStringLiteral("1100"));
        DigitaCampo(*janela, 6, QStringLiteral("CT1"));
        if (QAction* salva = a->principal->Item(QStringLiteral("Menu_Salva")); salva && salva->isEnabled()) {
            salva->trigger();
            QApplication::processEvents();
        }
    }
    platform::TarvoGrid& Grade() const { return *janela->Detalhe()->Grid(); }
    int LinhaNova() const { return janela->Detalhe()->Linhas() - 1; }

    std::unique_ptr<AmbienteJanelas> a;
    frmFrm00322* janela = nullptr;
};

// The point of a line box where a click puts the caret at `posicao` (between two characters).
QPoint PontoDaPosicao(QLineEdit& caixa, int posicao) {
    const int meio = caixa.height() / 2;
    int primeiro = -1, ultimo = -1;
    for (int x = 0; x < caixa.width(); ++x) {
        if (caixa.cursorPositionAt(QPoint(x, meio)) != posicao) continue;
        if (primeiro < 0) primeiro = x;
        ultimo = x;
    }
    return QPoint((primeiro + ultimo) / 2, meio);
}

void Clica(QLineEdit& caixa, int posicao) {
    QTest::mouseClick(&caixa, Qt::LeftButton, {}, PontoDaPosicao(caixa, posicao));
    QApplication::processEvents();
}

struct CliqueNaData {
    const char* nome;
    int posicao;        // where the clicks land in "15/06/2026"
    int cliques;        // 1: the click that enters the box; 2: a second one, the caret placed
    const char* digitado;
    const char* mostrado;
    const char* guardado; // the posting stored after Enter and Save; empty: none
};

void PrintTo(const CliqueNaData& c, std::ostream* os) {
    *os << c.nome;
}

class DataClicada : public DigitacaoDoAbastecimento, public ::testing::WithParamInterface<CliqueNaData> {};

// Incluir puts the clerk in the date box, today's date selected. The first click into it, wherever
// it lands, enters the box as Tab does: the eight digits typed next are the date typed, never a
// year made of the digits that fell into the old one. A second click places the caret, and a digit
// typed there overtypes its place; digits beyond the box's end are refused and told, and a year
// that came out wrong is refused at the Enter: nothing but the date typed is ever stored.
TEST_P(DataClicada, DigitosDepoisDoCliqueSaoADataDigitada) {
    const CliqueNaData& caso = GetParam();
    a->Menu(QStringLiteral("Menu_Inclui"));
    QLineEdit& data = *janela->txtCp(kData);
    ASSERT_EQ(QApplication::focusWidget(), &data);
    ASSERT_EQ(data.text(), QStringLiteral("15/06/2026"));
    for (int i = 0; i < caso.cliques; ++i) Clica(data, caso.posicao);
    QTest::keyClicks(&data, QString::fromLatin1(caso.digitado));
    EXPECT_EQ(data.text(), QString::fromLatin1(caso.mostrado));
    QTest::keyClick(&data, Qt::Key_Return);
    QApplication::processEvents();
    RestoDoCabecalhoEGrava();
    const QString guardado = QString::fromLatin1(caso.guardado);
    EXPECT_EQ(Abastecimentos(), guardado.isEmpty() ? QStringList() : QStringList{guardado})
        << a->mensagens.join(u'|').toStdString();
    if (guardado.isEmpty()) {
        EXPECT_TRUE(a->mensagens.contains(lancamentos::kTextoAnoIncompativel))
            << a->mensagens.join(u'|').toStdString();
    }
    EXPECT_TRUE(a->erros.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cliques, DataClicada,
    ::testing::Values(CliqueNaData{"no ano", 7, 1, "11022026", "11/02/2026", "2026-02-11|02.11.001"},
                      CliqueNaData{"no dia", 1, 1, "11022026", "11/02/2026", "2026-02-11|02.11.001"},
                      CliqueNaData{"no mes", 4, 1, "11022026", "11/02/2026", "2026-02-11|02.11.001"},
                      CliqueNaData{"no fim", 10, 1, "03032026", "03/03/2026", "2026-03-03|03.03.001"},
                      CliqueNaData{"segundo no dia", 1, 2, "2", "12/06/2026", "2026-06-12|06.12.001"},
                      CliqueNaData{"segundo no ano", 7, 2, "11022026", "15/06/2110", ""}),
    [](const ::testing::TestParamInfo<CliqueNaData>& caso) {
        return QString::fromLatin1(caso.param.nome).replace(u' ', u'_').toStdString();
    });

// A stored posting shows its last odometer, its month's balance and its contract's figures; a new
// posting begun and given up shows that posting again with them: "Km Último Abaste." as it was,
// the balances as the file holds them now (another station raised the month's limit meanwhile).
// Nothing of the new posting is stored.
TEST_F(DigitacaoDoAbastecimento, ExibicoesVoltamAoDescartarONovo) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, kData, QStringLiteral("10022026"), false);
    QTest::keyClick(janela->txtCp(kData), Qt::Key_Return);
    RestoDoCabecalhoEGrava();
    ASSERT_EQ(Abastecimentos(), QStringList{QStringLiteral("2026-02-10|02.10.001")})
        << a->mensagens.join(u'|').toStdString();
    DigitaNaCelula(Grade(), LinhaNova(), 0, QStringLiteral("1"));
    DigitaNaCelula(Grade(), LinhaNova(), 2, QStringLiteral("20"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(a->Consulta(QStringLiteral("SELECT Qtd_posta & '|' & Total FROM [Item abastece]")),
              QStringList{QStringLiteral("20|130")})
        << a->mensagens.join(u'|').toStdString();
    auto exibido = [this](int campo) {
        return janela->Exibicao(campo)->isVisibleTo(janela) ? janela->Exibicao(campo)->text() : QStringLiteral("(oculto)");
    };
    const QStringList antes{exibido(kKmUltimo), exibido(kSaldoMensal), exibido(kQtdContrato), exibido(kQtdAbastecida),
                            exibido(kSaldoContrato)};
    ASSERT_EQ(antes, (QStringList{QStringLiteral("1.000"), QStringLiteral("370,00"), QStringLiteral("1.000,000"),
                                  QStringLiteral("20,000"), QStringLiteral("980,000")}));

    a->Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(janela->vgSituacao, Sit::Incluindo);
    EXPECT_TRUE(janela->Exibicao(kKmUltimo)->text().isEmpty()) << "a new posting shows no figures of another";
    DigitaCampo(*janela, kData, QStringLiteral("11022026"), false);
    QProcess estacao;
    estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_comando"),
                  {a->unidade.pasta(), QStringLiteral("UPDATE Veiculo_saldo2 SET Valor_mensal = 600")});
    ASSERT_TRUE(estacao.waitForFinished(kGuardaMs));
    ASSERT_EQ(estacao.exitCode(), 0) << estacao.readAllStandardError().toStdString();

    a->confirma = true; // "Descartar as alterações feitas neste registro?" Sim
    a->Menu(QStringLiteral("Menu_Cancela"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando);
    ASSERT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("02.10.001"));
    EXPECT_EQ((QStringList{exibido(kKmUltimo), exibido(kSaldoMensal), exibido(kQtdContrato), exibido(kQtdAbastecida),
                           exibido(kSaldoContrato)}),
              (QStringList{QStringLiteral("1.000"), QStringLiteral("470,00"), QStringLiteral("1.000,000"),
                           QStringLiteral("20,000"), QStringLiteral("980,000")}));
    EXPECT_EQ(Abastecimentos(), QStringList{QStringLiteral("2026-02-10|02.10.001")});

    // Another posting shown drops them, as before.
    a->Menu(QStringLiteral("Menu_Inclui"));
    a->Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(exibido(kKmUltimo), QStringLiteral("1.000")) << "given up twice, shown twice";
    EXPECT_TRUE(a->erros.empty());
}

struct TipoDigitado {
    const char* nome;
    const char* digitado;
    const char* mensagem; // the refusal told; empty: taken at once
    const char* correcao; // typed over the refused text kept in the cell
};

void PrintTo(const TipoDigitado& t, std::ostream* os) {
    *os << t.nome;
}

class TipoDoItem : public DigitacaoDoAbastecimento, public ::testing::WithParamInterface<TipoDigitado> {};

// The type cell takes an item of its list whole or by its number, leading zeros and all ("001" is
// "1 - COMBUSTÍVEL"). A text that names no item is told, and stays in the cell's editor, selected,
// with the row it began: the correction typed over it goes on with the row, which is stored whole.
TEST_P(TipoDoItem, TextoRecusadoFicaNaCelulaParaACorrecao) {
    const TipoDigitado& caso = GetParam();
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, kData, QStringLiteral("10022026"), false);
    QTest::keyClick(janela->txtCp(kData), Qt::Key_Return);
    RestoDoCabecalhoEGrava();
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    a->mensagens.clear();

    platform::TarvoGrid& grade = Grade();
    const int linha = LinhaNova();
    DigitaNaCelula(grade, linha, 0, QString::fromLatin1(caso.digitado));
    const QString mensagem = QString::fromUtf8(caso.mensagem);
    EXPECT_EQ(a->mensagens, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    if (!mensagem.isEmpty()) {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell's editor was closed";
        EXPECT_EQ(editor->parentWidget(), grade.viewport());
        EXPECT_EQ(editor->text(), QString::fromLatin1(caso.digitado));
        EXPECT_EQ(editor->selectedText(), editor->text());
        EXPECT_EQ(janela->Detalhe()->EstadoLinha(), shell::LinhaPendente::Nova) << "the row begun was dropped";
        QTest::keyClicks(editor, QString::fromLatin1(caso.correcao));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(janela->Detalhe()->Linha(linha).value(0).toString(), QStringLiteral("1 - COMBUSTÍVEL"));
    DigitaNaCelula(grade, linha, 2, QStringLiteral("20"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT [Tipo combustivel] & '|' & Codigo_c & '|' & Qtd_posta & '|' & Total "
                                         "FROM [Item abastece]")),
              QStringList{QStringLiteral("1 - COMBUSTÍVEL|001|20|130")})
        << a->mensagens.join(u'|').toStdString();
    EXPECT_TRUE(a->erros.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, TipoDoItem,
    ::testing::Values(TipoDigitado{"numero_com_zeros", "001", "", ""},
                      TipoDigitado{"numero_fora_da_lista", "7", "7 não é um item da lista.", "1"},
                      TipoDigitado{"codigo_de_combustivel_fora_da_lista", "006", "006 não é um item da lista.", "01"}),
    [](const ::testing::TestParamInfo<TipoDigitado>& caso) { return std::string(caso.param.nome); });

// A registry whose code the window draws: Incluir puts the next code in the box, selected, and a
// code typed after a click into the box replaces it (the code "005" typed is the code stored, never
// the drawn "001" with the keys refused as if the box were full).
TEST(CodigoSorteado, CodigoDigitadoAposOCliqueEOGuardado) {
    AplicacaoDeTeste();
    core::DefineSepDecimal(QStringLiteral(","));
    AmbienteJanelas a;
    shell::TelaEntrada* combustiveis = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(combustiveis, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    QLineEdit& codigo = *combustiveis->txtCp(0);
    ASSERT_EQ(QApplication::focusWidget(), &codigo);
    ASSERT_EQ(codigo.text(), QStringLiteral("001"));
    Clica(codigo, 2);
    QTest::keyClicks(&codigo, QStringLiteral("005"));
    EXPECT_EQ(codigo.text(), QStringLiteral("005"));
    EXPECT_FALSE(platform::LinhaEstado::Ultimo().contains(QStringLiteral("não foi aceita")))
        << platform::LinhaEstado::Ultimo().toStdString();
    QTest::keyClick(&codigo, Qt::Key_Tab);
    DigitaCampo(*combustiveis, 1, QStringLiteral("1"));
    DigitaCampo(*combustiveis, 2, QStringLiteral("ETANOL"));
    DigitaCampo(*combustiveis, 3, QStringLiteral("5,00"), false);
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_c & '|' & Descricao FROM Combustivel")),
              QStringList{QStringLiteral("005|ETANOL")})
        << a.mensagens.join(u'|').toStdString();
    EXPECT_TRUE(a.erros.empty());
}

// The grid view of a data window titles each column as the form titles its box, accents and all,
// never by the table field's bare name ("Codigo secretaria", "Descricao").
TEST(GradeDaJanela, ColunasComOsTitulosDasCaixas) {
    AplicacaoDeTeste();
    AmbienteJanelas a(lancamentos::JanelasCombustivel());
    const struct {
        const char* classe;
        QStringList titulos; // the first columns
    } janelas[] = {
        {"frmFrm00311", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Responsável")}},
        {"frmFrm00309", {QStringLiteral("Código"), QStringLiteral("Tipo"), QStringLiteral("Descrição"),
                         QStringLiteral("Valor/Litro")}},
        {"frmFrm00322", {QStringLiteral("Data"), QStringLiteral("Número"), QStringLiteral("No. do Bloco"),
                         QStringLiteral("Veículo")}},
    };
    for (const auto& j : janelas) {
        SCOPED_TRACE(j.classe);
        shell::TelaEntrada* janela = a.Abre(QString::fromLatin1(j.classe));
        ASSERT_NE(janela, nullptr);
        a.Menu(QStringLiteral("Menu_Browse"));
        ASSERT_TRUE(janela->vgEmBrowse);
        const QAbstractItemModel& modelo = *janela->dbgBrowse()->model();
        QStringList titulos;
        for (int c = 0; c < j.titulos.size() && c < modelo.columnCount(); ++c)
            titulos << modelo.headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, j.titulos);
        a.Menu(QStringLiteral("Menu_Browse"));
    }
}


} // namespace
} // namespace zov::teste
