// What a clerk meets walking through the fuel windows with the keys and the mouse: the edit lock
// kept open for the rows a saved header is followed by, the work done on leaving a box saved with
// the box, the vehicle's modality on every fill-up item, and the focus going where the clerk types
// next. Driven by keys on the real windows; what was stored is read back with a query of its own.
#include "JanelaDeItens.h"
#include "apoio/RespostaMensagem.h"
#include "registries/DigitacaoJanela.h"

#include "engine/Decimal.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

namespace Sit = shell::SituacaoTela;

void ClicaNaCelula(platform::TarvoGrid& grade, int linha, int coluna) {
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {},
                      grade.visualRect(grade.model()->index(linha, coluna)).center());
    QApplication::processEvents();
}

// A key typed into the grid as a clerk types it: the first key opens the cell's editor, the others
// go to the editor, Enter hands the text to the row.
void TeclaNaGrade(platform::TarvoGrid& grade, const QString& texto) {
    QTest::keyClick(&grade, texto.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grade) << "no editor opened";
    QTest::keyClicks(editor, texto.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// A changed contract saved by the click into its item grid keeps the edit lock open: the item typed
// next is kept and stored.
TEST(TravaDeEdicao, CabecalhoGravadoPeloCliqueNaGradeDeixaATravaAberta) {
    GradeItens contratos = kGrades[2];
    contratos.cabecalho = {"UPDATE Contrato SET Data_inicio = '2024-01-01', Contratado = 'POSTO', Contato = 'JOSE', "
                           "Data_cadastro = '2024-01-02'"};
    JanelaDeItens j(contratos);
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    DigitaCampo(*j.janela, 4, QStringLiteral("maria"), false);
    ASSERT_EQ(j.janela->vgSituacao, Sit::Alterando);
    ClicaNaCelula(j.Grade(), j.LinhaNova(), 0);
    ASSERT_EQ(j.janela->vgSituacao, Sit::Navegando) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Contato FROM Contrato WHERE Numero_contrato = 'CT1'")),
              QStringList{QStringLiteral("MARIA")});
    EXPECT_TRUE(shell::gAlteracaoLiberada);
    EXPECT_TRUE(j.a->principal->Botao(QStringLiteral("Botao(4)"))->isChecked());
    TeclaNaGrade(j.Grade(), QStringLiteral("001"));
    DigitaNaCelula(j.Grade(), j.LinhaNova(), 1, QStringLiteral("1000"));
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.Linhas(), QStringList{QStringLiteral("CT1|001|1000")});
}

class SaidaDaCaixa : public ::testing::TestWithParam<Gravacao> {};

// The monthly value still being typed when the distribution is saved: every way of saving leaves
// the box first, so the value per car worked out on leaving it, and the plan made from that, are
// saved with it.
TEST_P(SaidaDaCaixa, RecalculoDaSaidaEGravadoComAValor) {
    JanelaDeItens j(kGrades[4]); // 250 litres, R$ 1.250,00 for the one car of secretariat 01
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    DigitaCampo(*j.janela, 4, QStringLiteral("1500"), false);
    ASSERT_EQ(QApplication::focusWidget(), j.janela->txtCp(4));
    j.Grava(GetParam(), j.janela->txtCp(4));
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Valor & '|' & N_carros & '|' & Valor_carro FROM Distribui")),
              QStringList{QStringLiteral("1500|1|1500")});
    // The car's 250 litres in seven fill-ups of its 50-litre tank (35,714 and 35,715 litres), each
    // its litres at the new R$ 6,00 a litre, to the cent.
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT DISTINCT Valor FROM Distribui_carros ORDER BY Valor")),
              (QStringList{QStringLiteral("214.28"), QStringLiteral("214.29")}));
}

INSTANTIATE_TEST_SUITE_P(Distribuicao, SaidaDaCaixa,
                         ::testing::Values(Gravacao::CtrlS, Gravacao::BarraDeFerramentas, Gravacao::Menu,
                                           Gravacao::Fechamento),
                         [](const ::testing::TestParamInfo<Gravacao>& i) { return std::string(NomeDe(i.param)); });

const char* const kVeiculoContratado =
    "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria], Tanque, Odometro, Km_rodados, "
    "Tipo_carro) VALUES ('002', 'UNO', 'DEF5678', '001', '01', 50, 1000, 1000, '2-CONTRATADO')";

QStringList ModalidadesDosItens(const AmbienteJanelas& a) {
    return a.Consulta(QStringLiteral("SELECT Veiculo & '|' & Tipo_carro FROM [Item abastece] ORDER BY Veiculo"));
}

// A fill-up item typed in the window carries its vehicle's modality, as a generated one does, and
// the items follow the vehicle the fill-up is changed to.
TEST(ModalidadeDoVeiculo, ItemDigitadoLevaAModalidade) {
    GradeItens abastecimento = kGrades[0];
    abastecimento.cabecalho.push_back("UPDATE Veiculo SET Tipo_carro = '1-OFICIAL' WHERE Codigo_v = '001'");
    abastecimento.cabecalho.push_back(kVeiculoContratado);
    JanelaDeItens j(abastecimento);
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    for (const auto& [coluna, texto] : abastecimento.nova)
        DigitaNaCelula(j.Grade(), j.LinhaNova(), coluna, QString::fromUtf8(texto));
    j.a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(ModalidadesDosItens(*j.a), QStringList{QStringLiteral("001|1-OFICIAL")});

    if (!shell::gAlteracaoLiberada) j.AbreTrava();
    DigitaCampo(*j.janela, 3, QStringLiteral("002"), false);
    j.a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(ModalidadesDosItens(*j.a), QStringList{QStringLiteral("002|2-CONTRATADO")});
}

// A new fill-up typed from its first box: Enter from the date skips the number the program fills,
// Tab from the odometer past the tyre warning skips the total the items keep, and the item typed
// after the click into the grid is stored with the vehicle's modality.
TEST(FocoDoUsuario, NovoAbastecimentoPulaAsCaixasDoPrograma) {
    GradeItens abastecimento = kGrades[0];
    abastecimento.cabecalho = {
        "UPDATE Usuario SET Numeracao = 'AUTOMÁTICA'",
        "INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '001', 1000)",
        "INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', 'CT1')",
        "UPDATE Veiculo SET Tipo_carro = '1-OFICIAL', Odometro_troca_pneu = 1200, Km_pneu = 10000 "
        "WHERE Codigo_v = '001'"};
    JanelaDeItens j(abastecimento);
    ASSERT_NE(j.janela, nullptr);
    j.a->Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(j.janela->vgSituacao, Sit::Incluindo);
    QLineEdit* data = j.janela->txtCp(0);
    data->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(data, QStringLiteral("15032024"));
    QTest::keyClick(data, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(j.janela->txtCp(1)->text().remove(u'.').trimmed().isEmpty()) << "no number drawn";
    EXPECT_EQ(QApplication::focusWidget(), j.janela->txtCp(2)) << "Enter from the date stopped on the number";

    DigitaCampo(*j.janela, 3, QStringLiteral("001"));
    QLineEdit* odometro = j.janela->txtCp(4);
    ASSERT_EQ(QApplication::focusWidget(), odometro);
    QTest::keyClicks(odometro, QStringLiteral("1500"));
    QTest::keyClick(odometro, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(j.a->mensagens.contains(QStringLiteral("ESTE VEÍCULO ESTA NO PERÍODO DA TROCA DE PNEU!")))
        << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), j.janela->txtCp(6)) << "Tab from the odometer stopped on the total";
    j.a->mensagens.clear();

    QTest::keyClicks(j.janela->txtCp(6), QStringLiteral("ct1"));
    ClicaNaCelula(j.Grade(), j.LinhaNova(), 0);
    ASSERT_EQ(j.janela->vgSituacao, Sit::Navegando) << j.a->mensagens.join(u'\n').toStdString();
    for (const auto& [coluna, texto] : abastecimento.nova)
        DigitaNaCelula(j.Grade(), j.LinhaNova(), coluna, QString::fromUtf8(texto));
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Numero_contrato & '|' & Codigo_c & '|' & Qtd_posta & '|' & "
                                           "Tipo_carro FROM [Item abastece]")),
              QStringList{QStringLiteral("CT1|001|10|1-OFICIAL")});
}

// F2 in a grid cell opens the edit lock, and a second F2 with the lock open changes nothing: the
// clerk stays on the cell chosen, and what is typed next goes into it, never into another cell.
TEST(FocoDoUsuario, F2NaGradeFicaNaCelula) {
    JanelaDeItens j(kGrades[0]);
    ASSERT_NE(j.janela, nullptr);
    platform::TarvoGrid& grade = j.Grade();
    const int nova = j.LinhaNova();
    ClicaNaCelula(grade, nova, 2);
    ASSERT_EQ(grade.currentIndex(), grade.model()->index(nova, 2));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QTest::keyClick(&grade, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(shell::gAlteracaoLiberada);
        EXPECT_EQ(QApplication::focusWidget(), &grade);
        EXPECT_EQ(grade.currentIndex(), grade.model()->index(nova, 2));
    }
    TeclaNaGrade(grade, QStringLiteral("10"));
    const QVariantList linha = j.janela->Detalhe()->Linha(nova);
    EXPECT_TRUE(shell::Vazio(linha.value(0))) << "the quantity went into the type";
    EXPECT_EQ(linha.value(2).value<Decimal>(), Decimal(10));
    DigitaNaCelula(grade, nova, 0, QStringLiteral("1 - COMBUSTÍVEL"));
    DigitaNaCelula(grade, nova, 3, QStringLiteral("5,99"));
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.Linhas(), QStringList{QStringLiteral("001|10")});
}

// The boxes of the stored fill-up 03.15.001 (kGrades[0]) a clerk types into.
enum { kOdometroAbastecimento = 4, kSecretariaAbastecimento = 7, kPercursoAbastecimento = 12,
       kPagamentoAbastecimento = 15 };

// A letter typed into the secretariat code of a fill-up open for editing: the code selected on
// entering stays, with its name beside it, the key is refused with its reason on the status line,
// and the save stores the code as it was.
TEST(TeclaRecusada, LetraNoCodigoSelecionadoMantemCodigoENome) {
    JanelaDeItens j(kGrades[0]);
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    QLineEdit* secretaria = j.janela->txtCp(kSecretariaAbastecimento);
    auto* nome = j.janela->findChild<QLabel*>(QStringLiteral("labFdo%1").arg(kSecretariaAbastecimento));
    ASSERT_NE(nome, nullptr);
    ASSERT_EQ(nome->text(), QStringLiteral("SAUDE"));
    secretaria->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(secretaria->selectedText(), QStringLiteral("01")) << "entering selects the code";
    QTest::keyClick(secretaria, 'X');
    EXPECT_EQ(secretaria->text(), QStringLiteral("01"));
    EXPECT_EQ(secretaria->selectedText(), QStringLiteral("01")) << "the key replaced nothing";
    EXPECT_EQ(nome->text(), QStringLiteral("SAUDE"));
    EXPECT_EQ(LinhaDeEstado(*j.a), QStringLiteral("Secretaria aceita só o formato 99: a tecla digitada não foi aceita"));
    QTest::keyClick(secretaria, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT [Codigo secretaria] FROM Abastecimento")),
              QStringList{QStringLiteral("01")});
}

// Enter in the route of a fill-up (a box of one line) moves on to the next box as in every other
// box; the route typed is stored as typed.
TEST(FocoDoUsuario, EnterNoPercursoSegueParaAProximaCaixa) {
    JanelaDeItens j(kGrades[0]);
    ASSERT_NE(j.janela, nullptr);
    j.AbreTrava();
    DigitaCampo(*j.janela, kPercursoAbastecimento, QStringLiteral("Rota centro"), false);
    QLineEdit* percurso = j.janela->txtCp(kPercursoAbastecimento);
    ASSERT_EQ(QApplication::focusWidget(), percurso);
    QTest::keyClick(percurso, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), j.janela->txtCp(kPagamentoAbastecimento));
    EXPECT_EQ(percurso->text(), QStringLiteral("Rota centro"));
    j.a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(j.a->mensagens.isEmpty()) << j.a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(j.a->Consulta(QStringLiteral("SELECT Percurso FROM Abastecimento")),
              QStringList{QStringLiteral("Rota centro")});
}

// A question answered in its own box, and the focus after it: the box shown as the program shows
// it, answered with a key, the main window given its activation back as the window system does.
struct PerguntaAoClerk {
    const char* nome;
    Qt::Key resposta;                              // the key that answers the question box
    std::function<QWidget*(JanelaDeItens&)> antes; // puts the clerk where the question is asked from
    std::function<void(JanelaDeItens&)> pede;      // the keys that ask it
};

void PrintTo(const PerguntaAoClerk& p, std::ostream* os) {
    *os << p.nome;
}

class FocoAposPergunta : public ::testing::TestWithParam<PerguntaAoClerk> {};

// After the question is answered and nothing was given up, the focus is back where the clerk was:
// the key typed next goes there, never nowhere.
TEST_P(FocoAposPergunta, VoltaParaOndeOClerkEstava) {
    JanelaDeItens j(kGrades[0]);
    ASSERT_NE(j.janela, nullptr);
    // The boxes the program itself shows.
    auto perguntaDoPrograma = shell::costuras::ConfirmaDaOperacao.EmTeste({});
    shell::Ambiente().pergunta = {};
    QWidget* onde = GetParam().antes(j);
    ASSERT_NE(onde, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), onde);
    {
        RespostaMensagem resposta(GetParam().resposta);
        GetParam().pede(j);
        ASSERT_TRUE(resposta.respondida) << "no question was asked";
    }
    MostraAtiva(*j.a->principal);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), onde)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
}

QWidget* NaCaixa(JanelaDeItens& j, int campo, const QString& texto) {
    DigitaCampo(*j.janela, campo, texto, false);
    return j.janela->txtCp(campo);
}

INSTANTIATE_TEST_SUITE_P(
    Abastecimento, FocoAposPergunta,
    ::testing::Values(
        PerguntaAoClerk{"EscNoNovoCancelar", Qt::Key_Escape,
                        [](JanelaDeItens& j) {
                            j.a->Menu(QStringLiteral("Menu_Inclui"));
                            return NaCaixa(j, kOdometroAbastecimento, QStringLiteral("1500"));
                        },
                        [](JanelaDeItens&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        PerguntaAoClerk{"CtrlENao", Qt::Key_Escape,
                        [](JanelaDeItens& j) {
                            QLineEdit* odometro = j.janela->txtCp(kOdometroAbastecimento);
                            odometro->setFocus();
                            QApplication::processEvents();
                            return odometro;
                        },
                        [](JanelaDeItens&) {
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
                        }},
        PerguntaAoClerk{"DeleteNaLinhaNao", Qt::Key_Escape,
                        [](JanelaDeItens& j) -> QWidget* {
                            j.AbreTrava();
                            for (const auto& [coluna, texto] : j.grade.nova)
                                DigitaNaCelula(j.Grade(), j.LinhaNova(), coluna, QString::fromUtf8(texto));
                            j.a->Menu(QStringLiteral("Menu_Salva"));
                            if (j.Linhas() != QStringList{QStringLiteral("001|10")}) return nullptr;
                            if (!shell::gAlteracaoLiberada) j.AbreTrava();
                            platform::TarvoGrid& grade = j.Grade();
                            grade.setFocus();
                            grade.setCurrentIndex(grade.model()->index(0, 2));
                            QApplication::processEvents();
                            return &grade;
                        },
                        [](JanelaDeItens& j) { QTest::keyClick(&j.Grade(), Qt::Key_Delete); }}),
    [](const ::testing::TestParamInfo<PerguntaAoClerk>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace zov::teste
