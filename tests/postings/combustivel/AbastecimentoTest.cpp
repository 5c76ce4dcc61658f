#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "GradesDeItens.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/ArredondamentoDecimal.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/base/ContadorDiario.h"
#include "postings/base/ItensLancamento.h"
#include "postings/combustivel/LimitesAbastecimento.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/combustivel/frmFrm00322.h"
#include "postings/combustivel/frmFrm00411.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>

#include <gtest/gtest.h>

#include <functional>

namespace zov {
// Decimals in failure messages as numbers.
inline void PrintTo(Decimal d, std::ostream* os) {
    *os << d.format(4).toStdString();
}
} // namespace zov

namespace zov::teste {
namespace {

using lancamentos::frmFrm00322;
namespace Sit = shell::SituacaoTela;

enum { kData = 0, kNumero = 1, kBloco = 2, kVeiculo = 3, kOdometro = 4, kTotal = 5, kContrato = 6, kSecretaria = 7,
       kMotorista = 11, kPagamento = 15, kEnvio = 16 };

class Abastecimento : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel() + mais);
        executa("UPDATE Usuario SET Exercicio = '2024', Numeracao = 'AUTOMÁTICA'");
        core::gTbUsuario->MoveFirst();
        executa("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')");
        executa("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE DA SILVA')");
        executa("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', 5.999)");
        executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria], Codigo_m, Tanque, "
                "Odometro, Km_rodados) VALUES ('001', 'GOL', 'ABC-1234', '001', '01', '0001', 50, 1000, 1000)");
        executa("INSERT INTO Contrato (Numero_contrato, Data_final) VALUES ('CT1', '2024-12-31')");
        executa("INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '001', 1000)");
        executa("INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', 'CT1')");
        janela = dynamic_cast<frmFrm00322*>(a->Abre(QStringLiteral("frmFrm00322")));
        ASSERT_NE(janela, nullptr);
    }
    void TearDown() override { a.reset(); }

    void executa(const char* sql) { a->Executa(QString::fromUtf8(sql)); }
    QStringList consulta(const char* sql) { return a->Consulta(QString::fromUtf8(sql)); }

    // A new posting typed as a user does; `pula` leaves that field empty.
    void Cabecalho(const QString& data, const QString& km, int pula = -1, const QString& bloco = QStringLiteral("123")) {
        a->Menu(QStringLiteral("Menu_Inclui"));
        if (pula != kData) {
            DigitaCampo(*janela, kData, data, false);
            QTest::keyClick(janela->txtCp(kData), Qt::Key_Return); // draws the number
            QApplication::processEvents();
        }
        if (pula != kBloco) DigitaCampo(*janela, kBloco, bloco);
        if (pula != kVeiculo) DigitaCampo(*janela, kVeiculo, QStringLiteral("001"));
        if (pula == kSecretaria) DigitaCampo(*janela, kSecretaria, QString());
        if (pula != kOdometro) DigitaCampo(*janela, kOdometro, km);
        DigitaCampo(*janela, kContrato, QStringLiteral("CT1"));
        if (pula != kPagamento) {
            janela->txtCp(kPagamento)->setFocus(); // entering it fills the first payment type
            QApplication::processEvents();
        }
        if (pula != kEnvio) {
            janela->txtCp(kEnvio)->setFocus(); // entering it fills MMYYYY from the date
            QApplication::processEvents();
        }
    }
    // One item typed into the grid: type, quantity, unit price; saved by the main window's Save.
    void Item(const QString& quantidade, const QString& preco = QStringLiteral("5,99")) {
        platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
        const int linha = janela->Detalhe()->Linhas() - 1;
        DigitaNaCelula(grade, linha, 0, QStringLiteral("1 - COMBUSTÍVEL"));
        DigitaNaCelula(grade, linha, 2, quantidade);
        DigitaNaCelula(grade, linha, 3, preco);
        a->Menu(QStringLiteral("Menu_Salva"));
    }
    // The distribution of March for secretariat 01 and fuel 001, 250 litres and 1.250,00 a vehicle,
    // typed and saved as a user does; the window, or nullptr when it did not open.
    lancamentos::frmFrm00411* NovaDistribuicao(const char* mes = "3") {
        auto* janela411 = dynamic_cast<lancamentos::frmFrm00411*>(a->Abre(QStringLiteral("frmFrm00411")));
        if (!janela411) return nullptr;
        a->Menu(QStringLiteral("Menu_Inclui"));
        const char* valores[] = {mes, "1", "1", "250", "1250", "1", "250", "1250"};
        for (int i = 0; i < 8; ++i) DigitaCampo(*janela411, i, QString::fromUtf8(valores[i]), i < 7);
        a->Menu(QStringLiteral("Menu_Salva"));
        return janela411;
    }
    // A distribution of secretariat 01 and fuel 001 typed as a user does, the month's litres and value
    // and the number of vehicles that share them; the window proposes each vehicle's share. Saved.
    lancamentos::frmFrm00411* DistribuicaoDoMes(const char* mes, const char* litros, const char* valor,
                                                const char* carros) {
        auto* janela411 = dynamic_cast<lancamentos::frmFrm00411*>(a->Abre(QStringLiteral("frmFrm00411")));
        if (!janela411) return nullptr;
        a->Menu(QStringLiteral("Menu_Inclui"));
        const char* valores[] = {mes, "1", "1", litros, valor, carros};
        for (int i = 0; i < 6; ++i) DigitaCampo(*janela411, i, QString::fromUtf8(valores[i]));
        a->Menu(QStringLiteral("Menu_Salva"));
        return janela411;
    }
    // One more vehicle with the fuel 001 and a 50-litre tank.
    void MaisUmVeiculo(const QString& codigo, const QString& secretaria = QStringLiteral("01")) {
        a->unidade.executa(0,
                           QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], "
                                          "Tanque) VALUES (?, 'UNO', '001', ?, 50)"),
                           {codigo, secretaria});
    }
    double Valor(const QString& sql) {
        auto rs = core::gBD[0]->OpenRecordset(sql);
        if (rs->Eof()) return -1;
        const QVariant v = rs->Fields(0).Value();
        return v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toDouble() : v.toDouble();
    }

    std::unique_ptr<AmbienteJanelas> a;
    shell::ListaJanelas mais; // windows of other subsystems the test needs
    frmFrm00322* janela = nullptr;
};

TEST_F(Abastecimento, PostagemComItemMantemTotalNumeroEOdometro) {
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("03.15.001"));
    EXPECT_EQ(janela->txtCp(kSecretaria)->text(), QStringLiteral("01"));   // from the vehicle
    EXPECT_EQ(janela->txtCp(kMotorista)->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(janela->txtCp(kPagamento)->text(), QStringLiteral("1-Autorização para Faturamento Mensal"));
    EXPECT_EQ(janela->txtCp(kEnvio)->text(), QStringLiteral("032024"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT [NUMERO CONTADOR] FROM Contador_abastece"), QStringList{QStringLiteral("03.15.001")});
    Item(QStringLiteral("10"));
    EXPECT_TRUE(a->erros.empty());
    EXPECT_EQ(consulta("SELECT Codigo_c FROM [Item abastece]"), QStringList{QStringLiteral("001")});
    EXPECT_EQ(consulta("SELECT [Numero_contrato] FROM [Item abastece]"), QStringList{QStringLiteral("CT1")});
    EXPECT_EQ(consulta("SELECT [Codigo secretaria] FROM [Item abastece]"), QStringList{QStringLiteral("01")});
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Total FROM [Item abastece]")), 59.9); // 10 × the 5,99 typed
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT [Total abastece] FROM Abastecimento")), 59.9);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Km_rodados FROM Veiculo")), 1500);
    // The contract display follows the saved item: 1.000 contracted, 10 filled.
    EXPECT_EQ(janela->Exibicao(10)->text(), QStringLiteral("990,000"));
}

// A click, as the clerk's, on the maximise button of a window's title bar.
void ClicaEmMaximizar(QMdiSubWindow& moldura) {


    QStyleOptionTitleBar opcao;
    opcao.initFrom(&moldura);
    opcao.subControls = QStyle::SC_All;
    opcao.titleBarFlags = moldura.windowFlags();
    opcao.titleBarState = int(moldura.windowState());
    opcao.rect.setHeight(moldura.style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, &moldura));
    const QPoint botao =
        moldura.style()->subControlRect(QStyle::CC_TitleBar, &opcao, QStyle::SC_TitleBarMaxButton, &moldura).center();
    ASSERT_FALSE(moldura.widget()->geometry().contains(botao)) << "not on the title bar";
    // Through the top-level window, as the window system hands a click over (the pointer moving
    // over the button first: the frame knows its buttons by it).
    QWindow* topo = moldura.window()->windowHandle();
    ASSERT_NE(topo, nullptr);
    const QPoint ponto = topo->mapFromGlobal(moldura.mapToGlobal(botao));
    QMouseEvent sobre(QEvent::MouseMove, botao, moldura.mapToGlobal(botao), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&moldura, &sobre); // a screen without a pointer moves none of its own
    QTest::mousePress(topo, Qt::LeftButton, {}, ponto);
    QTest::mouseRelease(topo, Qt::LeftButton, {}, ponto);
}

// Maximising or restoring a window by its frame is no move of the clerk's: an item row being typed
// (a fill-up's item, a monthly limit's month) stays typed, with the cell's editor and its text, and
// nothing is saved until the clerk saves; the row saved then is the one typed.
TEST_F(Abastecimento, MaximizarAJanelaNaoGravaALinhaDigitada) {
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    MaisUmVeiculo(QStringLiteral("002"));
    auto* limites = a->Abre(QStringLiteral("frmFrm00406"));
    ASSERT_NE(limites, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*limites, 0, QStringLiteral("1"));
    DigitaCampo(*limites, 1, QStringLiteral("01032024"));
    DigitaCampo(*limites, 2, QStringLiteral("XYZ9999"), false);
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(limites->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();

    const struct {
        shell::TelaEntrada* tela;
        QStringList celulas; // typed and entered, the last one typed and left open
        const char* guardado; // what the table holds of the row
    } casos[] = {{janela, {QStringLiteral("1 - COMBUSTÍVEL"), QString(), QStringLiteral("10"), QStringLiteral("5,99")},
                  "SELECT Qtd_posta FROM [Item abastece]"},
                 {limites, {QStringLiteral("11/2024"), QStringLiteral("50")}, "SELECT Mes_saldo FROM Veiculo_saldo2"}};
    // Shown, large enough for the whole frame, so that a click reaches it as the clerk's does.
    a->principal->resize(1400, 1000);
    a->principal->show();
    a->principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a->principal.get(), kGuardaMs));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tela->objectName().toStdString());
        QMdiSubWindow* moldura = nullptr;
        for (QMdiSubWindow* sub : a->principal->AreaTelas()->subWindowList())
            if (sub->widget() == caso.tela)
                moldura = sub;
        ASSERT_NE(moldura, nullptr);
        a->principal->AreaTelas()->setActiveSubWindow(moldura);
        platform::TarvoGrid& grade = *caso.tela->Detalhe()->Grid();
        const int linha = caso.tela->Detalhe()->Linhas() - 1;
        for (int c = 0; c + 1 < caso.celulas.size(); ++c)
            if (!caso.celulas[c].isEmpty())
                DigitaNaCelula(grade, linha, c, caso.celulas[c]);
        const int ultima = int(caso.celulas.size()) - 1;
        grade.setFocus();
        grade.setCurrentIndex(grade.model()->index(linha, ultima));
        QTest::keyClick(&grade, caso.celulas[ultima].at(0).toLatin1());
        QPointer<QWidget> editor = QApplication::focusWidget();
        ASSERT_NE(editor, &grade);
        QTest::keyClicks(editor, caso.celulas[ultima].mid(1));
        const auto digitando = caso.tela->vgSituacao;
        ASSERT_NE(digitando, Sit::Navegando);
        for (const bool maximiza : {true, false}) {
            if (maximiza)
                ClicaEmMaximizar(*moldura); // pressed, the frame takes the focus; released, it maximises
            else
                moldura->showNormal();
            QApplication::processEvents();
            EXPECT_EQ(moldura->isMaximized(), maximiza);
            EXPECT_TRUE(consulta(caso.guardado).isEmpty()) << "saved by the frame's button";
            EXPECT_EQ(caso.tela->vgSituacao, digitando);
            ASSERT_TRUE(editor) << "the cell's editor was closed, its text committed";
            EXPECT_EQ(QApplication::focusWidget(), editor.data()) << "the cell being typed keeps the focus";
            if (auto* caixa = qobject_cast<QLineEdit*>(editor.data())) {
                EXPECT_EQ(caixa->text(), caso.celulas[ultima]);
            }
        }
        a->Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(consulta(caso.guardado).size(), 1) << a->mensagens.join(u'|').toStdString();
    }
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT [Total abastece] FROM Abastecimento")), 59.9);
    EXPECT_TRUE(a->erros.empty());
}

// Cancelar asked with the focus in the odometer of a new posting: its question alone is shown, the
// odometer's own messages ("Km Rodados menor …") do not come on top of it as the question takes the
// focus; "Não" leaves the posting as typed, and the messages come when the clerk leaves the box.
TEST_F(Abastecimento, CancelarNoOdometroPerguntaSemAsMensagensDaCaixa) {
    executa("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, [Codigo secretaria], "
            "Tipo_pagamento, Envio) VALUES ('2024-03-01', '03.01.001', '001', 1200, '01', "
            "'1-Autorização para Faturamento Mensal', '032024')");
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, kData, QStringLiteral("15032024"), false);
    QTest::keyClick(janela->txtCp(kData), Qt::Key_Return);
    DigitaCampo(*janela, kBloco, QStringLiteral("123"));
    DigitaCampo(*janela, kVeiculo, QStringLiteral("001"));
    DigitaCampo(*janela, kOdometro, QStringLiteral("1100"), false);
    ASSERT_EQ(QApplication::focusWidget(), janela->txtCp(kOdometro));
    a->MensagensModais();
    a->PerguntasModais();
    a->mensagens.clear();
    a->confirma = false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(a->perguntas, QStringList{QStringLiteral("Descartar as alterações feitas neste registro?")});
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(janela->vgSituacao, Sit::Incluindo);
    EXPECT_EQ(janela->txtCp(kOdometro)->text(), QStringLiteral("1.100"));

    janela->txtCp(kOdometro)->setFocus();
    QTest::keyClick(janela->txtCp(kOdometro), Qt::Key_Tab);
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return !a->mensagens.isEmpty(); }));
    EXPECT_EQ(a->mensagens.first(), QStringLiteral("Km Rodados menor que o KM Último Abastecimento"));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Abastecimento"), QStringList{QStringLiteral("1")});
}

struct UltimoOdometro {
    const char* virou;
    const char* cadastro;
    const char* mostrado; // "Km Último Abaste." on entering the odometer
    bool avisa;           // "Km Rodados menor que o KM Último Abastecimento" for 1.300
};

// The last odometer shown is the highest of the vehicle's earlier fill-ups; only a vehicle whose
// odometer turned over ("Virou Odometro" SIM) adds its registered odometer (1.000) to its latest
// fill-up's, and shows the registered one alone on its registration day. An odometer above the one
// shown is taken without a word and stored as typed.
TEST_F(Abastecimento, KmUltimoAbastecimentoSegueAVirada) {
    const UltimoOdometro casos[] = {
        {"NAO", "2024-01-01", "1.200", false},
        {"SIM", "2024-01-01", "2.200", true},
        {"SIM", "2024-03-15", "1.000", false},
    };
    for (const UltimoOdometro& c : casos) {
        SCOPED_TRACE(std::string(c.virou) + " " + c.cadastro);
        a->unidade.executa(0, QStringLiteral("UPDATE Veiculo SET Virou = ?, Cadastro = ?"),
                           {QString::fromUtf8(c.virou), QDate::fromString(QString::fromUtf8(c.cadastro), Qt::ISODate)});
        executa("DELETE FROM Abastecimento");
        executa("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, [Codigo secretaria], "
                "Tipo_pagamento, Envio) VALUES ('2024-03-01', '03.01.001', '001', 1200, '01', "
                "'1-Autorização para Faturamento Mensal', '032024')");
        a->mensagens.clear();
        Cabecalho(QStringLiteral("15032024"), QStringLiteral("1300"));
        EXPECT_EQ(janela->Exibicao(13)->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(a->mensagens.contains(QStringLiteral("Km Rodados menor que o KM Último Abastecimento")), c.avisa)
            << a->mensagens.join(u'|').toStdString();
        a->Menu(QStringLiteral("Menu_Salva"));
        ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
        EXPECT_EQ(consulta("SELECT CStr(Kmrodados) FROM Abastecimento WHERE [Numero abastece] <> '03.01.001'"),
                  QStringList{QStringLiteral("1300")});
    }
}

// The contract's figures follow the stored items after every save: a new item, a corrected one,
// a deleted one; Enter in the contract box of a saved posting reads them afresh (another station's
// fill-up counted).
TEST_F(Abastecimento, FigurasDoContratoSeguemOsItensGravados) {
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    auto figuras = [this] {
        return QStringList{janela->Exibicao(8)->text(), janela->Exibicao(9)->text(), janela->Exibicao(10)->text()};
    };
    Item(QStringLiteral("10"));
    EXPECT_EQ(figuras(), (QStringList{"1.000,000", "10,000", "990,000"}));
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    if (!shell::gAlteracaoLiberada) QTest::keyClick(janela, Qt::Key_F2);
    DigitaNaCelula(grade, 0, 2, QStringLiteral("12"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(consulta("SELECT CStr(Qtd_posta) FROM [Item abastece]"), QStringList{QStringLiteral("12")});
    EXPECT_EQ(figuras(), (QStringList{"1.000,000", "12,000", "988,000"}));
    executa("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
            "Qtd_posta, Valor_litro, Total, Numero_contrato) VALUES ('2024-03-02', '03.02.001', '002', "
            "'1 - COMBUSTÍVEL', '001', 30, 5, 150, 'CT1')");
    janela->txtCp(kContrato)->setFocus();
    QTest::keyClick(janela->txtCp(kContrato), Qt::Key_Return);
    EXPECT_EQ(figuras(), (QStringList{"1.000,000", "42,000", "958,000"}));
    executa("DELETE FROM [Item abastece] WHERE Veiculo = '002'");
    if (!shell::gAlteracaoLiberada) QTest::keyClick(janela, Qt::Key_F2);
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(0, 0));
    a->confirma = true;
    QTest::keyClick(&grade, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece]"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(figuras(), (QStringList{"1.000,000", "0,000", "1.000,000"}));
}

TEST_F(Abastecimento, SegundoEnterNaDataNaoGastaNumeroECanceladoDeixaLacuna) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, kData, QStringLiteral("15032024"), false);
    for (int i = 0; i < 2; ++i) {
        janela->txtCp(kData)->setFocus();
        QTest::keyClick(janela->txtCp(kData), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("03.15.001"));
    a->Menu(QStringLiteral("Menu_Cancela"));
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("03.15.002"));
}

struct ContratoDigitado {
    const char* teclas;
    const char* mostrado; // the box after it is left
    const char* linha;    // the status line ("" none)
    const char* gravado;  // Numero_contrato read back ("" when the save is refused)
    const char* antes = ""; // a contract the vehicle does not have, typed and left first ("" none)
};

// The contract typed without its slash is the vehicle's contract with those digits, as a code box
// takes its digits into its mask; one the vehicle does not have is told when the box is left and
// the save refuses it, never taken as a contract with no balance without a word. The status line
// follows the box: its "not found" goes once a contract of the vehicle is typed.
TEST_F(Abastecimento, AContractTypedWithoutItsMarksIsTheVehiclesOrIsTold) {
    executa("INSERT INTO Contrato (Numero_contrato, Data_final) VALUES ('002/2026', '2024-12-31')");
    executa("INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', '002/2026')");
    const ContratoDigitado casos[] = {
        {"0022026", "002/2026", "", "002/2026"},
        {"002/2026", "002/2026", "", "002/2026"},
        {"9992026", "9992026", "Contrato 9992026 não encontrado entre os contratos do veículo 001: escolha um na lista (F4)", ""},
        {"0022026", "002/2026", "", "002/2026", "9992026"},
    };
    int dia = 15;
    for (const ContratoDigitado& c : casos) {
        SCOPED_TRACE(c.teclas);
        // Each posting a day and 100 km after the one before, on a block of its own.
        Cabecalho(QString::number(dia) + QStringLiteral("032024"), QString::number(100 * dia), -1, QString::number(dia));
        ++dia;
        platform::LinhaEstado::Informa(QString());
        if (*c.antes) {
            DigitaCampo(*janela, kContrato, QString::fromUtf8(c.antes));
            EXPECT_TRUE(platform::LinhaEstado::Ultimo().contains(QString::fromUtf8(c.antes)));
        }
        DigitaCampo(*janela, kContrato, QString::fromUtf8(c.teclas));
        EXPECT_EQ(janela->txtCp(kContrato)->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(platform::LinhaEstado::Ultimo(), QString::fromUtf8(c.linha));
        a->mensagens.clear();
        a->Menu(QStringLiteral("Menu_Salva"));
        if (*c.gravado) {
            EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
            EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Numero_contrato FROM Abastecimento WHERE [Numero abastece] = '%1'")
                                      .arg(janela->txtCp(kNumero)->text())),
                      QStringList{QString::fromUtf8(c.gravado)});
        } else {
            EXPECT_EQ(a->mensagens, QStringList{QStringLiteral("Não existe contrato do veículo com o número 9992026! "
                                                               "Vincule o contrato ao veículo em Informações > Veículos primeiro.")});
            EXPECT_EQ(consulta("SELECT COUNT(*) FROM Abastecimento WHERE Numero_contrato = '9992026'"),
                      QStringList{QStringLiteral("0")});
            a->Menu(QStringLiteral("Menu_Cancela"));
        }
    }
}

struct CasoValidacao {
    int pula;
    const char* mensagem;
};

TEST_F(Abastecimento, CadaRegraDoCabecalhoTemSuaMensagem) {
    const CasoValidacao casos[] = {
        // Each names its field by its label. The payment type and the month of sending are never
        // refused empty: they take their defaults first (PadroesAntesDasRegrasEVeiculoDigitado).
        {kVeiculo, "Veículo não pode ser vazio!"},
        {kOdometro, "Odometro inválido!"},
        {kSecretaria, "Secretaria não pode ser vazia!"},
    };
    for (const CasoValidacao& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"), c.pula);
        if (c.pula == kVeiculo) DigitaCampo(*janela, kSecretaria, QStringLiteral("01"));
        a->mensagens.clear();
        a->Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a->mensagens.value(0), QString::fromUtf8(c.mensagem));
        a->Menu(QStringLiteral("Menu_Cancela"));
    }
    // Date emptied: the date rule; a year other than the working year: refused before any number.
    const QStringList contador = consulta("SELECT [NUMERO CONTADOR] FROM Contador_abastece");
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, kData, QStringLiteral("15032023"), false);
    a->mensagens.clear();
    QTest::keyClick(janela->txtCp(kData), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Ano incompatível com o exercício no cadastro do Usuário"));
    EXPECT_EQ(janela->vgSituacao, Sit::Incluindo); // kept for the correction
    EXPECT_EQ(consulta("SELECT [NUMERO CONTADOR] FROM Contador_abastece"), contador);
    a->Menu(QStringLiteral("Menu_Cancela"));
    // The block number reached with no number drawn cancels the insert.
    a->Menu(QStringLiteral("Menu_Inclui"));
    a->mensagens.clear();
    janela->txtCp(kBloco)->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Número não pode ficar vázio, tecle ENTER na Data!"));
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
}

// An item without a price is refused naming the price as the user knows it.
TEST_F(Abastecimento, ItemSemValorDoLitro) {
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando);
    a->mensagens.clear();
    Item(QStringLiteral("40"), QStringLiteral("0"));
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Valor do litro inválido!"));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece]"), QStringList{QStringLiteral("0")});
}

TEST_F(Abastecimento, TanqueContratoELimiteMensal) {
    executa("INSERT INTO Veiculo_saldo1 (Codigo_v, Placa) VALUES ('001', 'ABC-1234')");
    executa("INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '03/2024', 400)");
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando);
    // Tank of 50 litres: 60 refused.
    a->mensagens.clear();
    Item(QStringLiteral("60"));
    EXPECT_TRUE(a->mensagens.contains(QStringLiteral("Quantidade maior que a suportada pelo Veículo!!!")));
    EXPECT_EQ(a->mensagens.last(), QStringLiteral("Qtd. Posta inválida!"));
    a->Menu(QStringLiteral("Menu_Cancela"));
    // 40 litres at the 5,99 typed = 239,60 (the default total): inside the limit of 400.
    Item(QStringLiteral("40"));
    ASSERT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece]"), QStringList{QStringLiteral("1")});
    // Another 40 at another price goes past 400: asked, No refuses.
    a->confirma = false;
    a->mensagens.clear();
    executa("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) VALUES ('002', '1 - COMBUSTÍVEL', 'ALCOOL', 4)");
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    int linha = janela->Detalhe()->Linhas() - 1;
    DigitaNaCelula(grade, linha, 0, QStringLiteral("1 - COMBUSTÍVEL"));
    DigitaNaCelula(grade, linha, 1, QStringLiteral("002"));
    DigitaNaCelula(grade, linha, 2, QStringLiteral("45"));
    DigitaNaCelula(grade, linha, 3, QStringLiteral("4"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens.last(), QStringLiteral("Qtd. Posta inválida!"));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece]"), QStringList{QStringLiteral("1")});
    // Yes lets it pass.
    a->confirma = true;
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece]"), QStringList{QStringLiteral("2")});
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT [Total abastece] FROM Abastecimento")), 239.6 + 180);
}

// A contract number the fill-up's vehicle is not linked to is refused with what to do, and nothing is
// stored.
TEST_F(Abastecimento, ContratoSemVinculoDizOQueFazer) {
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    DigitaCampo(*janela, kContrato, QStringLiteral("CT9"), false);
    a->mensagens.clear();
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens, QStringList{QStringLiteral("Não existe contrato do veículo com o número CT9! Vincule o "
                                                       "contrato ao veículo em Informações > Veículos primeiro.")});
    EXPECT_EQ(janela->vgSituacao, Sit::Incluindo);
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Abastecimento"), QStringList{QStringLiteral("0")});
}

// "Saldo R$", the month's limit less what the vehicle's fill-ups of the month cost, stays shown after
// each item saved or deleted, and follows what the month holds.
TEST_F(Abastecimento, SaldoMensalFicaEAcompanhaOsItens) {
    executa("INSERT INTO Veiculo_saldo1 (Codigo_v, Placa) VALUES ('001', 'ABC-1234')");
    executa("INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '03/2024', 400)");
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500")); // the odometer entered empty shows it
    QLabel* rotulo = janela->RotuloExibicao(14);
    QLineEdit* saldo = janela->Exibicao(14);
    ASSERT_EQ(rotulo->text(), QStringLiteral("Saldo R$"));
    const auto mostra = [&](const char* valor) {
        EXPECT_TRUE(rotulo->isVisibleTo(janela));
        EXPECT_TRUE(saldo->isVisibleTo(janela));
        EXPECT_EQ(saldo->text(), QString::fromUtf8(valor));
    };
    mostra("400,00");
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    struct Passo {
        const char* nome;
        std::function<void()> faz;
        const char* itens; // the items' totals as stored
        const char* saldo;
    };
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const Passo passos[] = {
        {"item novo", [&] { Item(QStringLiteral("10")); }, "59,9", "340,10"},
        {"item alterado",
         [&] {
             DigitaNaCelula(grade, 0, 2, QStringLiteral("20"));
             a->Menu(QStringLiteral("Menu_Salva"));
         },
         "119,8", "280,20"},
        {"item excluído",
         [&] {
             grade.setFocus();
             grade.setCurrentIndex(grade.model()->index(0, 0));
             QTest::keyClick(&grade, Qt::Key_Delete);
             QApplication::processEvents();
         },
         "", "400,00"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        p.faz();
        EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
        EXPECT_EQ(consulta("SELECT CStr(Total) FROM [Item abastece]").join(u'|'), QString::fromUtf8(p.itens));
        mostra(p.saldo);
    }
}

TEST_F(Abastecimento, ContratoEsgotadoRecusaEEdicaoNaoContaDuasVezes) {
    executa("UPDATE [Item contrato] SET Litros = 45");
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    Item(QStringLiteral("40"));
    ASSERT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece]"), QStringList{QStringLiteral("1")});
    // Changing that row to 44 counts only 44 against the 45 contracted (not 40 + 44).
    a->mensagens.clear();
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    DigitaNaCelula(grade, 0, 2, QStringLiteral("44"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Qtd_posta FROM [Item abastece]")), 44);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT [Total abastece] FROM Abastecimento")),
                     Valor(QStringLiteral("SELECT SUM(Total) FROM [Item abastece]")));
    // A new row of 2 more goes past 45: refused with the three quantity lines.
    Item(QStringLiteral("2"));
    ASSERT_GE(a->mensagens.size(), 2);
    EXPECT_TRUE(a->mensagens.first().startsWith(QStringLiteral("Quantidade no Contrato        : 45,00\n"
                                                               "Quantidade já abastecidos     : 44,00\n"
                                                               "Quantidade abastecidos + Atual: 46,00")))
        << a->mensagens.first().toStdString();
}

TEST_F(Abastecimento, EdicaoDeAntigoMantemOdometroEExclusaoLevaItens) {
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    Item(QStringLiteral("10"));
    Cabecalho(QStringLiteral("20032024"), QStringLiteral("2000"), -1, QStringLiteral("124"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Km_rodados FROM Veiculo")), 2000);
    // Back to the first posting, edited: the vehicle keeps the later odometer.
    ASSERT_TRUE(janela->PesquisaNumero(QStringLiteral("0315001")));
    QTest::keyClick(janela, Qt::Key_F2);
    DigitaCampo(*janela, kOdometro, QStringLiteral("1600"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Kmrodados FROM Abastecimento WHERE [Numero abastece] = '03.15.001'")), 1600);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Km_rodados FROM Veiculo")), 2000);
    // Deleting it takes its item along.
    a->Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(consulta("SELECT [Numero abastece] FROM Abastecimento"), QStringList{QStringLiteral("03.20.001")});
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece]"), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(a->erros.empty());
    // Searches that find nothing keep the record shown.
    a->mensagens.clear();
    EXPECT_FALSE(janela->PesquisaBloco(QStringLiteral("999")));
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Número do Controle/Bloco não encontrado!"));
    EXPECT_TRUE(janela->PesquisaBloco(QStringLiteral("124")));
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("03.20.001"));
}


// The total of an item follows the row's own price per litre, the fuel's registered price only
// while the row has none, rounded once to cents from the exact product; a total typed by hand stays.
TEST_F(Abastecimento, TotalDoItemSegueOPrecoDaLinha) {
    executa("UPDATE Combustivel SET Valor = 32.5");
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    const struct {
        const char* combustivel;
        const char* quantidade;
        const char* preco;
        const char* total; // typed by hand; nullptr: the default
        bool precoAntes;   // the price typed before the quantity
        double esperado;
    } casos[] = {
        {"011", "1", "30", nullptr, false, 30},       // never the registered 32,50
        {"012", "2", "30", nullptr, true, 60},
        {"013", "0,495", "1,99", nullptr, false, 0.99}, // 0,98505: not 0,9850 and then 0,98
        {"014", "2", "30", "55", false, 55},
    };
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    double soma = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.combustivel);
        a->Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                                  "VALUES ('%1', '1 - COMBUSTÍVEL', 'C%1', 32.5)").arg(QString::fromUtf8(c.combustivel)));
        const int linha = janela->Detalhe()->Linhas() - 1;
        DigitaNaCelula(grade, linha, 0, QStringLiteral("1 - COMBUSTÍVEL"));
        DigitaNaCelula(grade, linha, 1, QString::fromUtf8(c.combustivel));
        if (c.precoAntes) DigitaNaCelula(grade, linha, 3, QString::fromUtf8(c.preco));
        DigitaNaCelula(grade, linha, 2, QString::fromUtf8(c.quantidade));
        if (!c.precoAntes) {
            // No price in the row yet: the registered one.
            const Decimal esperado = zov::ValorDecimal(janela->Detalhe()->Linha(linha).value(2)) * Decimal::fromDouble(32.5);
            EXPECT_EQ(zov::ValorDecimal(janela->Detalhe()->Linha(linha).value(4)), esperado.roundHalfEven(2));
            DigitaNaCelula(grade, linha, 3, QString::fromUtf8(c.preco));
        }
        if (c.total) DigitaNaCelula(grade, linha, 4, QString::fromUtf8(c.total));
        a->Menu(QStringLiteral("Menu_Salva"));
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Total FROM [Item abastece] WHERE Codigo_c = '%1'")
                                   .arg(QString::fromUtf8(c.combustivel))),
                         c.esperado)
            << a->mensagens.join(u'|').toStdString();
        soma += c.esperado;
    }
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT [Total abastece] FROM Abastecimento")), soma);
    // An existing row whose price changes takes the total along.
    DigitaNaCelula(grade, 0, 3, QStringLiteral("31"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Total FROM [Item abastece] WHERE Codigo_c = '011'")), 31);
}

// The contract check counts this vehicle's own items under the contract: 1.000,00 contracted and
// 990,00 filled by this vehicle refuse an item of 15, typed new or as a saved row edited; litres of
// other vehicles count in the display only.
TEST_F(Abastecimento, ContratoRecusaOExemploNovoOuAlterado) {
    executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], Tanque) "
            "VALUES ('002', 'UNO', '001', '01', 50)");
    executa("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, Numero_contrato) "
            "VALUES ('2024-03-01', '03.01.001', '001', 1200, 'CT1')");
    executa("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
            "Qtd_posta, Valor_litro, Total, Numero_contrato) "
            "VALUES ('2024-03-01', '03.01.001', '001', '1 - COMBUSTÍVEL', '001', 990, 5, 4950, 'CT1')");
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    QTest::keyClick(janela->txtCp(kContrato), Qt::Key_Return);
    EXPECT_EQ(janela->Exibicao(10)->text(), QStringLiteral("10,000"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    const auto recusado = [&](const char* abastecido, const char* comAtual) {
        ASSERT_GE(a->mensagens.size(), 2) << a->mensagens.join(u'|').toStdString();
        EXPECT_EQ(a->mensagens.first(), QStringLiteral("Quantidade no Contrato        : 1.000,00\n"
                                                       "Quantidade já abastecidos     : %1\n"
                                                       "Quantidade abastecidos + Atual: %2\n \n"
                                                       "Quantidade acima do Contrato não permitida")
                                            .arg(QString::fromUtf8(abastecido), QString::fromUtf8(comAtual)));
        EXPECT_EQ(a->mensagens.last(), QStringLiteral("Qtd. Posta inválida!"));
    };
    const char* itensDoLancamento = "SELECT CStr(Qtd_posta) FROM [Item abastece] WHERE [Numero abastece] = '03.15.001'";
    // A new item of 15.
    a->mensagens.clear();
    Item(QStringLiteral("15"));
    recusado("990,00", "1.005,00");
    EXPECT_EQ(consulta(itensDoLancamento), QStringList());
    a->Menu(QStringLiteral("Menu_Cancela"));
    // An item of 5 passes (995,00); edited to 15 it is refused (990,00 besides it, 1.005,00).
    a->mensagens.clear();
    Item(QStringLiteral("5"));
    ASSERT_EQ(consulta(itensDoLancamento), QStringList{QStringLiteral("5")}) << a->mensagens.join(u'|').toStdString();
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    a->mensagens.clear();
    DigitaNaCelula(grade, 0, 2, QStringLiteral("15"));
    a->Menu(QStringLiteral("Menu_Salva"));
    recusado("990,00", "1.005,00");
    EXPECT_EQ(consulta(itensDoLancamento), QStringList{QStringLiteral("5")});
    a->Menu(QStringLiteral("Menu_Cancela"));
    // The 990 litres another vehicle's: the edit passes.
    executa("UPDATE [Item abastece] SET Veiculo = '002' WHERE [Numero abastece] = '03.01.001'");
    a->mensagens.clear();
    DigitaNaCelula(grade, 0, 2, QStringLiteral("15"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta(itensDoLancamento), QStringList{QStringLiteral("15")});
}

// The contract and odometer displays show the figures of the posting they were worked out for: a new
// posting or another posting shown clears them, and their own events fill them again; a new posting
// given up shows the posting it was begun from with its figures again.
TEST_F(Abastecimento, ExibicoesSoDoLancamentoMostrado) {
    const auto exibicoes = [&] {
        return QStringList{janela->Exibicao(8)->text(), janela->Exibicao(9)->text(), janela->Exibicao(10)->text(),
                           janela->Exibicao(13)->text()};
    };
    const QStringList vazias{QString(), QString(), QString(), QString()};
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500")); // the odometer entered empty
    janela->txtCp(kContrato)->setFocus();
    QTest::keyClick(janela->txtCp(kContrato), Qt::Key_Return);
    EXPECT_EQ(exibicoes(), (QStringList{"1.000,000", "0,000", "1.000,000", "1.000"}));
    a->Menu(QStringLiteral("Menu_Salva"));
    Item(QStringLiteral("10"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(exibicoes(), (QStringList{"1.000,000", "10,000", "990,000", "1.000"}));
    a->Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(exibicoes(), vazias);
    a->Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(exibicoes(), (QStringList{"1.000,000", "10,000", "990,000", "1.000"}));
    Cabecalho(QStringLiteral("20032024"), QStringLiteral("2000"), -1, QStringLiteral("124"));
    EXPECT_EQ(exibicoes(), (QStringList{QString(), QString(), QString(), "1.500"}));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    ASSERT_TRUE(janela->PesquisaNumero(QStringLiteral("0315001")));
    EXPECT_EQ(exibicoes(), vazias);
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// Four stations posting on one data folder at once: every daily number once and none skipped,
// every fill-up and item present, contract and header totals equal to the sums of what was posted.
TEST(QuatroEstacoes, PostamAbastecimentosSemRepetirNumeroNemPerderTotal) {
    constexpr int kEstacoes = 4, kPorEstacao = 250;
    core::teste::UnidadeDeTeste u;
    u.executa(0, QStringLiteral("INSERT INTO Contrato (Numero_contrato) VALUES ('CT1')"));
    u.executa(0, QStringLiteral("INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '001', 5000)"));
    u.executa(0, QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, [Total abastece]) "
                                "VALUES ('2024-03-14', '03.14.001', '001', 0)"));
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < kEstacoes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZOV_TEST_BIN_DIR "/abastece_estacao"),
                 {u.pasta(), QString::number(i), QString::number(kPorEstacao)});
        ASSERT_TRUE(p->waitForStarted(zov::teste::kGuardaMs));
        while (!p->canReadLine())
            ASSERT_TRUE(p->waitForReadyRead(zov::teste::kGuardaMs));
        ASSERT_EQ(p->readLine().trimmed(), "pronto");
        estacoes.push_back(std::move(p));
    }
    for (auto& p : estacoes)
        p->write("vai\n");
    QSet<QString> numeros;
    int litros = 0, postados = 0;
    for (auto& p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(zov::teste::kGuardaLongaMs));
        EXPECT_EQ(p->exitCode(), 0);
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> partes = l.trimmed().split(' ');
            if (partes.size() != 2) continue;
            numeros.insert(QString::fromUtf8(partes[0]));
            litros += partes[1].toInt();
            ++postados;
        }
    }
    ASSERT_EQ(postados, kEstacoes * kPorEstacao);
    EXPECT_EQ(numeros.size(), postados);
    for (int dia : {15, 16})
        for (int s = 1; s <= postados / 2; ++s)
            EXPECT_TRUE(numeros.contains(lancamentos::NumeroLancamento(QDate(2024, 3, dia), s))) << dia << ' ' << s;
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT COUNT(*) FROM Abastecimento WHERE [Numero abastece] <> '03.14.001'")),
              QStringList{QString::number(postados)});
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT COUNT(*) FROM [Item abastece] WHERE Codigo_c = '001'")),
              QStringList{QString::number(postados)});
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT CStr(SUM(Qtd_posta)) FROM [Item abastece] WHERE Numero_contrato = 'CT1'")),
              QStringList{QString::number(litros)});
    // Every header's total is its items' sum, the shared posting's included (3,00 per item of 100 added).
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT COUNT(*) FROM Abastecimento a WHERE [Total abastece] <> "
                                           "(SELECT SUM(Total) FROM [Item abastece] i WHERE i.[Numero abastece] = "
                                           "a.[Numero abastece] AND i.[Data abastece] = a.[Data abastece])")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT CStr([Total abastece]) FROM Abastecimento WHERE [Numero abastece] = '03.14.001'")),
              QStringList{QString::number(kEstacoes * kPorEstacao / 10 * 3)});
}

} // namespace
} // namespace zov::teste

#include "apoio/Capturas.h"
#include "postings/combustivel/frmFrm00394.h"
#include "postings/combustivel/frmFrm00409.h"

#include <QPushButton>
#include <QTreeWidget>

namespace zov::teste {
namespace {

TEST_F(Abastecimento, LimiteMensalGuardaAPlacaDoVeiculoERecusaMesSemValor) {
    auto* limites = a->Abre(QStringLiteral("frmFrm00406"));
    ASSERT_NE(limites, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(limites->vgSituacao, Sit::Incluindo);
    DigitaCampo(*limites, 0, QStringLiteral("1"));
    DigitaCampo(*limites, 1, QStringLiteral("01032024"));
    DigitaCampo(*limites, 2, QStringLiteral("XYZ9999"), false);
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(limites->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT Placa FROM Veiculo_saldo1"), QStringList{QStringLiteral("ABC-1234")});
    platform::TarvoGrid& grade = *limites->Detalhe()->Grid();
    DigitaNaCelula(grade, 0, 0, QStringLiteral("03/2024"));
    EXPECT_EQ(limites->vgSituacao, Sit::LinhaNova) << shell::gAlteracaoLiberada;
    DigitaNaCelula(grade, 0, 1, QStringLiteral("0"));
    limites->Grid_LostFocus(0); // leaving the grid commits the row
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Valor Mensal inválido!"));
    EXPECT_TRUE(consulta("SELECT Mes_saldo FROM Veiculo_saldo2").isEmpty());
    DigitaNaCelula(grade, 0, 1, QStringLiteral("400"));
    // A month no fill-up can fall in is refused, not stored as a limit that never applies.
    for (const char* mes : {"132024", "002024", "3/2024"}) {
        a->mensagens.clear();
        DigitaNaCelula(grade, 0, 0, QString::fromLatin1(mes));
        limites->Grid_LostFocus(0);
        EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Mês/Ano inválido! Digite o mês e o ano, como mm/aaaa."))
            << mes;
        EXPECT_TRUE(consulta("SELECT Mes_saldo FROM Veiculo_saldo2").isEmpty()) << mes;
    }
    DigitaNaCelula(grade, 0, 0, QStringLiteral("03/2024"));
    limites->Grid_LostFocus(0);
    EXPECT_EQ(consulta("SELECT Mes_saldo FROM Veiculo_saldo2 WHERE Codigo_v = '001'"), QStringList{QStringLiteral("03/2024")});
    core::teste::SalvaCaptura(limites->grab().toImage(), QStringLiteral("frmFrm00406.png"));
}

TEST_F(Abastecimento, ConsultaSoLeEConsultaPorPlacaLevaAoAbastecimento) {
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    Item(QStringLiteral("10"));
    Cabecalho(QStringLiteral("20032024"), QStringLiteral("2000"), -1, QStringLiteral("124"));
    a->Menu(QStringLiteral("Menu_Salva"));
    core::teste::SalvaCaptura(janela->grab().toImage(), QStringLiteral("frmFrm00322.png"));
    // The plate look-up lists the vehicle's fill-ups newest first and moves the window to the chosen one.
    janela->Botao(3)->click();
    lancamentos::frmFrm00394* placa = janela->ConsultaPlaca();
    ASSERT_NE(placa, nullptr);
    QTest::keyClicks(placa->Placa(), QStringLiteral("XXX-0000"));
    a->mensagens.clear();
    QTest::keyClick(placa->Placa(), Qt::Key_Return);
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Não foi encontrado nenhum veículo com esta placa!"));
    placa->Placa()->clear();
    QTest::keyClicks(placa->Placa(), QStringLiteral("ABC-1234"));
    QTest::keyClick(placa->Placa(), Qt::Key_Return);
    EXPECT_EQ(placa->Descricao()->text(), QStringLiteral("GOL"));
    ASSERT_EQ(placa->Lista()->topLevelItemCount(), 2);
    EXPECT_EQ(placa->Lista()->topLevelItem(0)->text(0), QStringLiteral("03.20.001"));
    EXPECT_EQ(placa->Lista()->topLevelItem(1)->text(4), QStringLiteral("10,000"));
    core::teste::SalvaCaptura(placa->grab().toImage(), QStringLiteral("frmFrm00394.png"));
    placa->Lista()->setCurrentItem(placa->Lista()->topLevelItem(1));
    placa->findChild<QPushButton*>(QStringLiteral("botOk"))->click();
    QApplication::processEvents();
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("03.15.001"));
    // The consult opens in grid view, writes nothing and offers no change.
    executa("UPDATE Veiculo SET Tipo_carro = '1-OFICIAL'");
    auto* consulta409 = a->Abre(QStringLiteral("frmFrm00409"));
    ASSERT_NE(consulta409, nullptr);
    QApplication::processEvents();
    EXPECT_NE(consulta409->vgEmBrowse, 0);
    EXPECT_FALSE(consulta409->vgTemInclusao || consulta409->vgTemAlteracao || consulta409->vgTemExclusao);
    // Brought to the front again with the edit lock opened meanwhile in the fill-up window: still no
    // change offered, the grid included.
    auto* area = a->principal->AreaTelas();
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(janela->parentWidget()));
    QTest::keyClick(janela->txtCp(kNumero), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(consulta409->parentWidget()));
    QApplication::processEvents();
    EXPECT_FALSE(consulta409->vgTemAlteracao);
    EXPECT_FALSE(consulta409->dbgBrowse()->AllowUpdate);
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece] WHERE Tipo_carro = '1-OFICIAL'"), QStringList{QStringLiteral("0")});
    core::teste::SalvaCaptura(consulta409->grab().toImage(), QStringLiteral("frmFrm00409.png"));
}

// The consult opens on its grid with the tool bar following the grid at once: Grafar, Totalizar and
// the bar's sum button are on as soon as the grid shows rows, not only after the window is resized.
TEST_F(Abastecimento, ConsultaAbreComGrafarETotalizarLigados) {
    for (int i = 1; i <= 3; ++i)
        a->Executa(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                                  "[Tipo combustivel], Codigo_c, Qtd_posta, Total) VALUES (#03/0%1/2024#, '03.0%1.001', "
                                  "'001', '1 - COMBUSTÍVEL', '001', %1, %1)").arg(i));
    auto* consulta409 = dynamic_cast<shell::TelaEntrada*>(a->Abre(QStringLiteral("frmFrm00409")));
    ASSERT_NE(consulta409, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(consulta409->vgEmBrowse != 0 && consulta409->dbgBrowse()->isVisible(), zov::teste::kGuardaMs);
    QApplication::processEvents();
    ASSERT_EQ(a->principal->TelaAtiva(), consulta409);
    for (const char* item : {"Menu_Grafa", "Menu_Total"})
        EXPECT_TRUE(a->principal->Item(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_TRUE(a->principal->Botao(QStringLiteral("botTotal"))->isEnabled());
}

// The consult's grid over a few thousand items: the keys move through rows read as the grid asks
// for them, each row shows its own values, and the row chosen in the grid is the window's record.
TEST_F(Abastecimento, GradeDaConsultaRolaPorMilharesDeItensComAsTeclas) {
    constexpr int kItens = 3000;
    const QDate inicio(2024, 1, 1);
    // Item i: the (i / 20)th day of the year, number MM.DD.<i % 20 + 1>, i litres: the consult's
    // order (date, number) is the order of i.
    auto numero = [&](int i) {
        const QDate d = inicio.addDays(i / 20);
        return QStringLiteral("%1.%2.%3").arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0')).arg(i % 20 + 1, 3, 10, QChar(u'0'));
    };
    {
        engine::Database& banco = *core::gBD[0];
        engine::UnidadeTrabalho unidade(banco.workspace());
        for (int i = 0; i < kItens; ++i)
            banco.Execute(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                                         "[Tipo combustivel], Codigo_c, Qtd_posta, Total) "
                                         "VALUES (?, ?, '001', '1 - COMBUSTÍVEL', '001', ?, ?)"),
                          {inicio.addDays(i / 20), numero(i), i, i * 5});
        unidade.commit();
    }
    executa("UPDATE Veiculo SET Tipo_carro = '1-OFICIAL'");
    auto* janela409 = dynamic_cast<shell::TelaEntrada*>(a->Abre(QStringLiteral("frmFrm00409")));
    ASSERT_NE(janela409, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(janela409->vgEmBrowse != 0 && janela409->dbgBrowse()->isVisible(), zov::teste::kGuardaMs);
    platform::TarvoGrid& grade = *janela409->dbgBrowse();
    ASSERT_EQ(grade.model()->rowCount(), kItens);
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(0, 1));
    // After each key: the current row's cells and the window's fields show item `linha`.
    auto confere = [&](const char* tecla) {
        const int linha = grade.currentIndex().row();
        EXPECT_EQ(grade.model()->index(linha, 1).data().toString(), numero(linha)) << tecla;
        EXPECT_EQ(grade.model()->index(linha, 5).data().toString(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(linha), 'f', 3)) << tecla;
        EXPECT_EQ(janela409->txtCp(1)->text(), numero(linha)) << tecla;
        return linha;
    };
    int anterior = confere("início");
    for (int i = 0; i < 12; ++i) { // well past the first few pages of rows
        QTest::keyClick(&grade, Qt::Key_PageDown);
        const int linha = confere("PageDown");
        EXPECT_GT(linha, anterior);
        anterior = linha;
    }
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int linha; // -1: any row, checked by its values
        const char* nome;
    } teclas[] = {
        {Qt::Key_End, Qt::ControlModifier, kItens - 1, "Ctrl+End"},
        {Qt::Key_PageUp, Qt::NoModifier, -1, "PageUp"},
        {Qt::Key_Up, Qt::NoModifier, -1, "Up"},
        {Qt::Key_Home, Qt::ControlModifier, 0, "Ctrl+Home"},
        {Qt::Key_Down, Qt::NoModifier, 1, "Down"},
        {Qt::Key_End, Qt::ControlModifier, kItens - 1, "Ctrl+End de novo"},
    };
    for (const auto& t : teclas) {
        QTest::keyClick(&grade, t.tecla, t.modificadores);
        const int linha = confere(t.nome);
        if (t.linha >= 0) { EXPECT_EQ(linha, t.linha) << t.nome; }
    }
    // The last rows, from the first column (Home keeps the row).
    QTest::keyClick(&grade, Qt::Key_Home);
    EXPECT_EQ(confere("Home"), kItens - 1);
    QApplication::processEvents();
    core::teste::SalvaCaptura(janela409->grab().toImage(), QStringLiteral("frmFrm00409-fim.png"));
    // The rows were read, never written (a write would take the vehicle's kind of car).
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece] WHERE Tipo_carro = '1-OFICIAL'"), QStringList{QStringLiteral("0")});
}

} // namespace
} // namespace zov::teste

#include "postings/combustivel/PlanoDistribuicao.h"
#include "postings/combustivel/PlanoVeiculo.h"

namespace zov::teste {
namespace {

TEST(PlanoDistribuicao, AbastecimentosEPassoDoMes) {
    const struct {
        double litros;
        int tanque, abastecimentos, passo;
    } casos[] = {{250, 50, 7, 4}, {40, 50, 2, 15}, {100, 50, 4, 7}, {1000, 30, 35, 1}, {20, 20, 3, 10}};
    for (const auto& c : casos) {
        EXPECT_EQ(lancamentos::PlanoDistribuicao::Abastecimentos(c.litros, c.tanque), c.abastecimentos) << c.litros;
        EXPECT_EQ(lancamentos::PlanoDistribuicao::Passo(c.abastecimentos), c.passo) << c.litros;
    }
}

// The price per litre of a fill-up whose money was shared out by its litres: money over litres to
// four places, which up to 100 litres gives the money back through the item's own total rule, even
// a hair's breadth from the half cent (99,999 L); above, the nearest price can be a cent off.
TEST(PlanoDistribuicao, PrecoDoLitroDoDinheiroRepartido) {
    const struct {
        const char *litros, *total, *preco, *totalDoPreco;
    } casos[] = {{"35,714", "178,57", "5", "178,57"},         {"41,667", "226,33", "5,4319", "226,33"},
                 {"99,999", "543,21", "5,4322", "543,21"},     {"100", "589,99", "5,8999", "589,99"},
                 {"0,001", "0,01", "10", "0,01"},              {"20", "117,8", "5,89", "117,8"},
                 {"376,003", "1134,96", "3,0185", "1134,97"}};
    for (const auto& c : casos) {
        const Decimal litros = *Decimal::parse(QString::fromUtf8(c.litros));
        const std::optional<Decimal> preco =
            lancamentos::LimitesAbastecimento::PrecoItem(litros, *Decimal::parse(QString::fromUtf8(c.total)));
        ASSERT_TRUE(preco.has_value()) << c.litros;
        EXPECT_EQ(*preco, *Decimal::parse(QString::fromUtf8(c.preco))) << c.litros;
        EXPECT_EQ(lancamentos::LimitesAbastecimento::TotalItem(litros, *preco), *Decimal::parse(QString::fromUtf8(c.totalDoPreco)))
            << c.litros;
    }
    EXPECT_FALSE(lancamentos::LimitesAbastecimento::PrecoItem(Decimal(0), Decimal(10)).has_value());
}

// A vehicle's fill-ups in a month: the days as far apart as the month allows, never past its end
// (February closes the spacing up), and the share repartitioned to the thousandth.
TEST(PlanoDistribuicao, VeiculoNoMes) {
    const struct {
        int litros, tanque;
        QDate inicio;
        QList<int> dias;
        int maiores; // fill-ups a thousandth above the others, the last ones
    } casos[] = {{250, 50, {2024, 3, 1}, {1, 5, 9, 13, 17, 21, 25}, 2},
                 {650, 50, {2025, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 5},
                 {650, 50, {2024, 2, 1}, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}, 5}};
    for (const auto& c : casos) {
        const lancamentos::PlanoVeiculo plano =
            lancamentos::PlanejaVeiculo(Decimal(c.litros), Decimal(c.litros * 5), c.tanque, c.inicio);
        QList<int> dias;
        Decimal soma;
        for (const auto& a : plano.abastecimentos) {
            dias << a.data.day();
            soma += a.quantidade;
            EXPECT_EQ(a.data.month(), c.inicio.month());
        }
        EXPECT_EQ(dias, c.dias) << c.inicio.toString().toStdString();
        EXPECT_EQ(soma, Decimal(c.litros));
        const Decimal menor = plano.abastecimentos.front().quantidade;
        EXPECT_EQ(plano.abastecimentos[plano.abastecimentos.size() - c.maiores].quantidade,
                  menor + Decimal::fromRaw(10));
    }
}

TEST_F(Abastecimento, DistribuicaoPlanejaGeraETrava) {
    lancamentos::frmFrm00411* janela411 = NovaDistribuicao();
    ASSERT_NE(janela411, nullptr);
    ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    // 250 litres over a 50-litre tank: 7 fill-ups, 4 days apart, 35,714 litres and 178,571 each.
    EXPECT_EQ(consulta("SELECT Dias FROM Distribui_carros ORDER BY Data"),
              (QStringList{"1", "5", "9", "13", "17", "21", "25"}));
    EXPECT_EQ(consulta("SELECT CStr(Qtd_posta) FROM Distribui_carros WHERE Dias = 1"), QStringList{"35,714"}); // CStr writes the station's decimal separator
    EXPECT_EQ(janela411->Detalhe()->Linhas(), 8); // 7 planned and the place for a new row
    // A vehicle with no tank is refused before the old plan is touched.
    executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], Tanque) VALUES ('002', 'UNO', '001', '01', 0)");
    lancamentos::Distribuicao d{QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("001"), 250, 1250};
    EXPECT_THROW(lancamentos::PlanoDistribuicao::GeraDistribuicao(d, 2024), engine::DbError);
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Distribui_carros"), QStringList{"7"});
    executa("DELETE FROM Veiculo WHERE Codigo_v = '002'");
    // The plan becomes 7 numbered fill-ups carrying the lock key; the distribution is then locked.
    core::teste::SalvaCaptura(janela411->grab().toImage(), QStringLiteral("frmFrm00411.png"));
    EXPECT_EQ(janela411->GeraLancamentos(), 7);
    EXPECT_EQ(a->mensagens.last(), QStringLiteral("7 Lançamentos criados com sucesso!"));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Abastecimento WHERE Codigo_trava = '0301001'"), QStringList{"7"});
    // Each carries the month of its date as its month of sending to the court, as a typed one does.
    EXPECT_EQ(consulta("SELECT DISTINCT Envio FROM Abastecimento WHERE Codigo_trava = '0301001'"),
              QStringList{"032024"});
    EXPECT_EQ(consulta("SELECT [Numero abastece] FROM Distribui_carros ORDER BY Data").value(0), QStringLiteral("03.01.001"));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Abastecimento a WHERE [Total abastece] <> (SELECT SUM(Total) FROM "
                       "[Item abastece] i WHERE i.[Numero abastece] = a.[Numero abastece])"),
              QStringList{"0"});
    EXPECT_FALSE(janela411->Botao(1)->isEnabled());
    EXPECT_FALSE(janela411->vgTemAlteracao);
    EXPECT_EQ(janela411->GeraLancamentos(), -1); // never twice
    // The fill-ups carry the plan's figures, the price per litre they make, and no contract or odometer.
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece] WHERE Valor_litro IS NOT NULL AND Numero_contrato IS NULL"),
              QStringList{"7"});
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Abastecimento WHERE Kmrodados IS NULL AND Numero_contrato IS NULL"),
              QStringList{"7"});
    // The locked plan's rows are neither changed, added nor deleted, even under the edit lock.
    QTest::keyClick(janela411, Qt::Key_F2);
    platform::TarvoGrid& grade = *janela411->Detalhe()->Grid();
    const QStringList plano = consulta("SELECT Codigo_v & ' ' & CStr(Qtd_posta) FROM Distribui_carros ORDER BY Data");
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(0, 4));
    QTest::keyClicks(&grade, QStringLiteral("99"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    grade.setCurrentIndex(grade.model()->index(7, 0));
    QTest::keyClicks(&grade, QStringLiteral("001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(janela411->vgSituacao, Sit::Navegando);
    janela411->Grid_LostFocus(0);
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(0, 0));
    QTest::keyClick(&grade, Qt::Key_Delete);
    EXPECT_EQ(consulta("SELECT Codigo_v & ' ' & CStr(Qtd_posta) FROM Distribui_carros ORDER BY Data"), plano);
    EXPECT_EQ(janela411->Detalhe()->Linhas(), 8);
}

// A plan dated in another year (a unit rolled over to 2025 keeps last year's distributions and
// plans, and its fill-ups are gone, so the distribution is free again) creates no fill-up: the user
// is told which date falls outside the working year and how to plan the month again.
TEST_F(Abastecimento, DistribuicaoForaDoExercicioNaoGeraLancamentos) {
    lancamentos::frmFrm00411* janela411 = NovaDistribuicao();
    ASSERT_NE(janela411, nullptr);
    ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    executa("UPDATE Distribui_carros SET Data = DateAdd('yyyy', -1, Data)");
    janela411->Reposition();
    ASSERT_TRUE(janela411->Botao(1)->isEnabled());
    a->erros.clear();
    EXPECT_EQ(janela411->GeraLancamentos(), -1);
    EXPECT_EQ(a->erros.size(), 1u); // the refusal is shown
    const lancamentos::Distribuicao d{QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("001"), 250, 1250};
    try {
        lancamentos::PlanoDistribuicao::CriaLancamentosDistribuicao(d, 2024);
        ADD_FAILURE() << "a plan of 2023 generated fill-ups in 2024";
    } catch (const engine::DbError& e) {
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("01/03/2023, fora do exercício de 2024")))
            << e.descricao().toStdString();
    }
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Abastecimento"), QStringList{"0"});
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Contador_abastece"), QStringList{"0"});
    // Planned again in the working year (as a save does), the distribution generates its fill-ups.
    lancamentos::PlanoDistribuicao::GeraDistribuicao(d, 2024);
    EXPECT_EQ(janela411->GeraLancamentos(), 7);
}

// A changed figure of monthly litres shares the month again, as a changed monthly value does, so
// the plan saved is the plan of those litres.
TEST_F(Abastecimento, DistribuicaoLitrosMensaisMudadosRepartemOMes) {
    lancamentos::frmFrm00411* janela411 = NovaDistribuicao();
    ASSERT_NE(janela411, nullptr);
    QTest::keyClick(janela411, Qt::Key_F2);
    DigitaCampo(*janela411, 3, QStringLiteral("100"));
    EXPECT_EQ(janela411->txtCp(6)->text(), QStringLiteral("100,000"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT CStr(Litro_carro) FROM Distribui"), QStringList{"100"});
    EXPECT_EQ(consulta("SELECT Dias FROM Distribui_carros ORDER BY Data"), (QStringList{"1", "8", "15", "22"}));
}

// The lock follows the distribution shown: after a locked one, a free one can be deleted again; the
// plan's fill-up numbers are never typed.
TEST_F(Abastecimento, DistribuicaoLivreExcluidaDepoisDeUmaTravada) {
    lancamentos::frmFrm00411* janela411 = NovaDistribuicao();
    ASSERT_NE(janela411, nullptr);
    ASSERT_EQ(janela411->GeraLancamentos(), 7);
    EXPECT_FALSE(janela411->vgTemExclusao);
    NovaDistribuicao("4");
    ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(janela411->txtCp(0)->text(), QStringLiteral("04"));
    EXPECT_TRUE(janela411->vgTemExclusao);
    // "No. Abasteci." takes no typing.
    QTest::keyClick(janela411, Qt::Key_F2);
    platform::TarvoGrid& grade = *janela411->Detalhe()->Grid();
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(0, 6));
    QTest::keyClicks(&grade, QStringLiteral("0401001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    janela411->Grid_LostFocus(0);
    EXPECT_EQ(consulta("SELECT DISTINCT '[' & [Numero abastece] & ']' FROM Distribui_carros WHERE Mes = '04'"),
              QStringList{"[]"});
    a->Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(consulta("SELECT Mes FROM Distribui ORDER BY Mes"), QStringList{"03"});
}

// A saved month edited: its stored value is read as its decimal value, so changing only the month is
// saved; a month typed as digits takes the mask's "/" and the fill-up check finds it.
TEST_F(Abastecimento, LimiteGuardadoMudaSoOMesEMesDigitadoVale) {
    executa("INSERT INTO Veiculo_saldo1 (Codigo_v, Data, Placa) VALUES ('001', '2024-03-01', 'ABC-1234')");
    executa("INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '03/2024', 400.5)");
    auto* limites = a->Abre(QStringLiteral("frmFrm00406"));
    ASSERT_NE(limites, nullptr);
    platform::TarvoGrid& grade = *limites->Detalhe()->Grid();
    const auto libera = [&] {
        if (!shell::gAlteracaoLiberada) QTest::keyClick(limites, Qt::Key_F2);
    };
    libera();
    a->mensagens.clear();
    DigitaNaCelula(grade, 0, 0, QStringLiteral("042024"));
    limites->Grid_LostFocus(0);
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT Mes_saldo & ' ' & CStr(Valor_mensal) FROM Veiculo_saldo2"),
              QStringList{QStringLiteral("04/2024 400,5")});
    libera();
    DigitaNaCelula(grade, 1, 0, QStringLiteral("052024"));
    DigitaNaCelula(grade, 1, 1, QStringLiteral("300"));
    limites->Grid_LostFocus(0);
    EXPECT_EQ(consulta("SELECT Mes_saldo FROM Veiculo_saldo2 ORDER BY Mes_saldo"),
              (QStringList{QStringLiteral("04/2024"), QStringLiteral("05/2024")}));
    const auto limite = lancamentos::LimitesAbastecimento::Limite(QStringLiteral("001"), QDate(2024, 5, 10));
    ASSERT_TRUE(limite.has_value());
    EXPECT_EQ(limite->valor, Decimal(300));
}

// A saved edit plans the month again from the saved shares: every row of the old plan goes, rows
// typed by hand included, since the plan is always what the distribution says.
TEST_F(Abastecimento, DistribuicaoAlteradaRefazOPlanoInteiro) {
    lancamentos::frmFrm00411* janela411 = NovaDistribuicao();
    ASSERT_NE(janela411, nullptr);
    ASSERT_EQ(consulta("SELECT COUNT(*) FROM Distribui_carros"), QStringList{"7"});
    // A row typed by hand into the plan.
    QTest::keyClick(janela411, Qt::Key_F2);
    platform::TarvoGrid& grade = *janela411->Detalhe()->Grid();
    const int nova = janela411->Detalhe()->Linhas() - 1;
    const char* celulas[] = {"001", "50", "30", "30/03/2024", "10", "60"};
    for (int c = 0; c < 6; ++c) DigitaNaCelula(grade, nova, c, QString::fromUtf8(celulas[c]));
    janela411->Grid_LostFocus(0);
    ASSERT_EQ(consulta("SELECT COUNT(*) FROM Distribui_carros WHERE Dias = 30"), QStringList{"1"})
        << a->mensagens.join(u'|').toStdString();
    // 100 litres a vehicle now: 4 fill-ups, 7 days apart, 25 litres each.
    QTest::keyClick(janela411, Qt::Key_F2);
    DigitaCampo(*janela411, 6, QStringLiteral("100"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT Dias FROM Distribui_carros ORDER BY Data"), (QStringList{"1", "8", "15", "22"}));
    EXPECT_EQ(consulta("SELECT CStr(Qtd_posta) FROM Distribui_carros WHERE Dias = 8"), QStringList{"25"});
    EXPECT_EQ(janela411->Detalhe()->Linhas(), 5);
}

// A secretariat with no vehicle of the fuel is told once per box left: the message box takes the
// focus from the box the clerk moved to, and that is no leaving of it (no second count, no second
// message).
TEST_F(Abastecimento, DistribuicaoSemVeiculosAvisaUmaVezPorCaixaDeixada) {
    auto* janela411 = dynamic_cast<lancamentos::frmFrm00411*>(a->Abre(QStringLiteral("frmFrm00411")));
    ASSERT_NE(janela411, nullptr);
    const QString aviso = QStringLiteral("Não há VEÍCULO com essa Secretaria e Combustível informados!");
    // Each message is a box shown over the window, holding the focus until it is answered.
    auto caixaMostrada = shell::costuras::MensagemDaOperacao.EmTeste([&](const QString& texto) {
        a->mensagens << texto;
        QWidget caixa;
        caixa.setFocusPolicy(Qt::StrongFocus);
        MostraAtiva(caixa);
        caixa.setFocus();
        EXPECT_TRUE(zov::teste::EsperaQue([&] { return QApplication::focusWidget() == &caixa; }));
        caixa.close();
        MostraAtiva(*a->principal);
    });
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela411, 0, QStringLiteral("3"));
    DigitaCampo(*janela411, 1, QStringLiteral("3"));
    DigitaCampo(*janela411, 2, QStringLiteral("1"));
    a->mensagens.clear();
    DigitaCampo(*janela411, 3, QStringLiteral("1000")); // litres changed, Tab into the value
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return !a->mensagens.isEmpty(); }));
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return janela411->txtCp(1)->hasFocus(); }));
    QApplication::processEvents();
    EXPECT_EQ(a->mensagens, QStringList{aviso});
    EXPECT_TRUE(janela411->txtCp(1)->hasFocus());
}

// Leaving the monthly value counts the secretariat's vehicles with the fuel (active or not) and
// shares the month among them; a number of vehicles typed shares it again.
TEST_F(Abastecimento, DistribuicaoProporCarrosEValoresPorCarro) {
    executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], Tanque, Ativo) "
            "VALUES ('002', 'UNO', '001', '01', 40, 'SIM')");
    executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], Tanque, Ativo) "
            "VALUES ('003', 'PALIO', '001', '01', 40, 'NÃO')");
    executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], Tanque) "
            "VALUES ('004', 'KA', '001', '01', 40)");
    executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], Tanque) "
            "VALUES ('005', 'VAN', '001', '02', 60)");
    auto* janela411 = dynamic_cast<lancamentos::frmFrm00411*>(a->Abre(QStringLiteral("frmFrm00411")));
    ASSERT_NE(janela411, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    const char* chave[] = {"3", "1", "1", "1000", "5000"};
    for (int i = 0; i < 5; ++i) DigitaCampo(*janela411, i, QString::fromUtf8(chave[i]));
    const auto porCarro = [&] {
        return QStringList{janela411->txtCp(5)->text(), janela411->txtCp(6)->text(), janela411->txtCp(7)->text()};
    };
    EXPECT_EQ(porCarro(), (QStringList{"4", "250,000", "1.250,000"}));
    const struct {
        const char* carros;
        QStringList esperado;
    } casos[] = {{"5", {"5", "200,000", "1.000,000"}},
                 {"0", {"0", "200,000", "1.000,000"}}, // nothing to share among: the shares stay
                 {"3", {"3", "333,333", "1.666,670"}}};
    for (const auto& c : casos) {
        DigitaCampo(*janela411, 5, QString::fromUtf8(c.carros));
        EXPECT_EQ(porCarro(), c.esperado) << c.carros;
    }
    // A secretariat with no vehicle of that fuel: the message, the focus on the secretariat and the
    // shares untouched.
    DigitaCampo(*janela411, 1, QStringLiteral("3"));
    a->mensagens.clear();
    DigitaCampo(*janela411, 4, QStringLiteral("6000"));
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Não há VEÍCULO com essa Secretaria e Combustível informados!"));
    EXPECT_TRUE(janela411->txtCp(1)->hasFocus());
    EXPECT_EQ(porCarro(), (QStringList{"3", "333,333", "1.666,670"}));
    // The saved shares are what the plan uses.
    DigitaCampo(*janela411, 1, QStringLiteral("1"));
    DigitaCampo(*janela411, 4, QStringLiteral("5000"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT N_carros FROM Distribui"), (QStringList{"4"}));
    EXPECT_EQ(consulta("SELECT CStr(Litro_carro) FROM Distribui"), (QStringList{"250"}));
}

// Under the edit lock the limit's date and months change; the plate is the vehicle's whatever is typed.
TEST_F(Abastecimento, LimiteMensalAlteradoComF2) {
    executa("INSERT INTO Veiculo_saldo1 (Codigo_v, Data, Placa) VALUES ('001', '2024-03-01', 'ABC-1234')");
    executa("INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '03/2024', 400)");
    auto* limites = a->Abre(QStringLiteral("frmFrm00406"));
    ASSERT_NE(limites, nullptr);
    EXPECT_EQ(limites->findChild<QLabel*>(QStringLiteral("labFdo0"))->text(), QStringLiteral("ABC-1234 - GOL"));
    DigitaCampo(*limites, 1, QStringLiteral("05032024"));
    EXPECT_EQ(limites->vgSituacao, Sit::Navegando) << "no typing while viewing";
    EXPECT_EQ(limites->txtCp(1)->text(), QStringLiteral("01/03/2024"));
    QTest::keyClick(limites, Qt::Key_F2);
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    DigitaCampo(*limites, 1, QStringLiteral("05032024"));
    DigitaCampo(*limites, 2, QStringLiteral("ZZZ0000"), false);
    EXPECT_EQ(limites->vgSituacao, Sit::Alterando);
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(limites->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT Format(Data, 'dd/mm/yyyy') & ' ' & Placa FROM Veiculo_saldo1"),
              QStringList{QStringLiteral("05/03/2024 ABC-1234")});
    EXPECT_EQ(limites->txtCp(2)->text(), QStringLiteral("ABC-1234"));
    EXPECT_FALSE(shell::gAlteracaoLiberada) << "a saved edit closes the lock";
    // A month's value changed in the grid under the lock is written; the lock closed, it is refused.
    platform::TarvoGrid& grade = *limites->Detalhe()->Grid();
    QTest::keyClick(limites, Qt::Key_F2);
    DigitaNaCelula(grade, 0, 1, QStringLiteral("650"));
    limites->Grid_LostFocus(0);
    EXPECT_EQ(consulta("SELECT CStr(Valor_mensal) FROM Veiculo_saldo2"), QStringList{QStringLiteral("650")});
}

} // namespace
} // namespace zov::teste

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zov::teste {
namespace {

// A report window of the test: aimed at the printer, it takes "Impressora" (opcFrame0Cp(1)).
class RelatorioDeTeste : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void MiraImpressora() { findChild<QRadioButton*>(QStringLiteral("opcFrame0Cp(1)"))->setChecked(true); }
};

// With the voucher and plate-consult reports in the program (windows of the test with their controls),
// their buttons open them through the report opener, pre-filled; the requisition, still missing,
// keeps its button off.
class AbastecimentoComRelatorios : public Abastecimento {
protected:
    AbastecimentoComRelatorios() {
        mais.append({"frmRel00395", 395, "Menu_364(3)", "Autorização de Abastecimento", shell::TipoJanela::Relatorio,
                     {"Abastecimento"}, [] {
                         auto* relatorio = new RelatorioDeTeste;
                         auto* coluna = new QVBoxLayout(relatorio);
                         for (const char* nome : {"txtCp(4)", "txtCp(5)"}) {
                             auto* caixa = new QLineEdit(relatorio);
                             caixa->setObjectName(QString::fromLatin1(nome));
                             coluna->addWidget(caixa);
                         }
                         for (const char* nome : {"opcFrame0Cp(0)", "opcFrame0Cp(1)"}) {
                             auto* opcao = new QRadioButton(relatorio);
                             opcao->setObjectName(QString::fromLatin1(nome));
                             coluna->addWidget(opcao);
                         }
                         relatorio->findChild<QRadioButton*>(QStringLiteral("opcFrame0Cp(0)"))->setChecked(true);
                         auto* ok = new QPushButton(QStringLiteral("OK"), relatorio);
                         ok->setObjectName(QStringLiteral("botOk"));
                         coluna->addWidget(ok);
                         return relatorio;
                     }});
        mais.append({"frmRel00439", 439, {}, "Consulta por Placa", shell::TipoJanela::Relatorio, {}, [] {
                         auto* relatorio = new QWidget;
                         (new QLineEdit(relatorio))->setObjectName(QStringLiteral("txtCp(5)"));
                         return relatorio;
                     }});
    }
};

// The voucher of the fill-up shown: single fill-up, its number, aimed at the printer, OK ready.
TEST_F(AbastecimentoComRelatorios, BotaoAbreAAutorizacaoDoAbastecimento) {
    EXPECT_FALSE(janela->Botao(0)->isEnabled()) << "the requisition report is not in the program yet";
    ASSERT_TRUE(janela->Botao(4)->isEnabled());
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    const QString numero = janela->txtCp(kNumero)->text();
    ASSERT_FALSE(QString(numero).remove(u'.').trimmed().isEmpty());
    janela->Botao(4)->setFocus();
    QTest::keyClick(janela->Botao(4), Qt::Key_Space);
    QWidget* autorizacao = a->principal->AreaTelas()->activeSubWindow()->widget();
    EXPECT_EQ(autorizacao->objectName(), QStringLiteral("frmRel00395"));
    EXPECT_EQ(autorizacao->findChild<QLineEdit*>(QStringLiteral("txtCp(4)"))->text(), QStringLiteral("1-INDIVIDUAL"));
    EXPECT_EQ(autorizacao->findChild<QLineEdit*>(QStringLiteral("txtCp(5)"))->text(), numero);
    EXPECT_TRUE(autorizacao->findChild<QRadioButton*>(QStringLiteral("opcFrame0Cp(1)"))->isChecked());
    EXPECT_TRUE(zov::teste::EsperaQue(
        [autorizacao] { return autorizacao->findChild<QPushButton*>(QStringLiteral("botOk"))->hasFocus(); }));
}

// The voucher prints a saved fill-up only: while a row of its items is being typed (not saved yet)
// the button is off, and it comes back once the row is saved, or given up with Cancelar.
TEST_F(AbastecimentoComRelatorios, AutorizacaoDesligadaEnquantoUmItemNaoEstaGravado) {
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    ASSERT_TRUE(janela->Botao(4)->isEnabled());
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    DigitaNaCelula(grade, 0, 0, QStringLiteral("1 - COMBUSTÍVEL"));
    DigitaNaCelula(grade, 0, 2, QStringLiteral("10"));
    DigitaNaCelula(grade, 0, 3, QStringLiteral("5,99"));
    EXPECT_FALSE(janela->Botao(4)->isEnabled()) << "a fill-up with an unsaved item offered for printing";
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT CStr(Qtd_posta) FROM [Item abastece]"), QStringList{QStringLiteral("10")});
    EXPECT_TRUE(janela->Botao(4)->isEnabled());
    DigitaNaCelula(grade, 0, 2, QStringLiteral("12"));
    EXPECT_FALSE(janela->Botao(4)->isEnabled());
    a->confirma = true; // "Sim" to Cancelar's question
    a->Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(consulta("SELECT CStr(Qtd_posta) FROM [Item abastece]"), QStringList{QStringLiteral("10")});
    EXPECT_TRUE(janela->Botao(4)->isEnabled());
}

// The plate look-up prints the fill-ups of the vehicle it found last: its code goes to the
// plate-consult report's box 5.
TEST_F(AbastecimentoComRelatorios, ConsultaPorPlacaImprimeOVeiculoAchado) {
    janela->Botao(3)->click();
    lancamentos::frmFrm00394* placa = janela->ConsultaPlaca();
    ASSERT_NE(placa, nullptr);
    ASSERT_TRUE(placa->Imprime()->isEnabled());
    QTest::keyClicks(placa->Placa(), QStringLiteral("ABC-1234"));
    QTest::keyClick(placa->Placa(), Qt::Key_Return);
    ASSERT_EQ(placa->Descricao()->text(), QStringLiteral("GOL"));
    placa->Imprime()->setFocus();
    QTest::keyClick(placa->Imprime(), Qt::Key_Space);
    QWidget* relatorio = a->principal->AreaTelas()->activeSubWindow()->widget();
    EXPECT_EQ(relatorio->objectName(), QStringLiteral("frmRel00439"));
    EXPECT_EQ(relatorio->findChild<QLineEdit*>(QStringLiteral("txtCp(5)"))->text(), QStringLiteral("001"));
}

// A report opened from the menu while the clerk is in a box of the fill-up, then closed as its Esc
// closes it (its frame): the fill-up is the active window again, the focus back in that box, so
// the key typed next goes there.
TEST_F(AbastecimentoComRelatorios, RelatorioFechadoDevolveOFocoACaixa) {
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    QLineEdit* odometro = janela->txtCp(kOdometro);
    odometro->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), odometro);
    a->Menu(QStringLiteral("Menu_364(3)"));
    QMdiSubWindow* moldura = a->principal->AreaTelas()->activeSubWindow();
    ASSERT_NE(moldura, nullptr);
    ASSERT_EQ(moldura->widget()->objectName(), QStringLiteral("frmRel00395"));
    ASSERT_TRUE(zov::teste::EsperaQue([moldura] { return moldura->isAncestorOf(QApplication::focusWidget()); }));
    moldura->close();
    QApplication::processEvents();
    EXPECT_EQ(a->principal->AreaTelas()->activeSubWindow()->widget(), janela);
    EXPECT_EQ(QApplication::focusWidget(), odometro)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
}

} // namespace
} // namespace zov::teste

#include "AbastecimentoTest.moc"

// --- What the clerk sees is what is stored -------------------------------------------------------

#include "registries/frmFrm00305.h"

namespace zov::teste {
namespace {

// The entity saved in its window is the entity the session uses at once: a posting of the new
// working year is taken, the numbering mode and the name follow, without a restart.
TEST_F(Abastecimento, EntidadeGravadaValeNaHora) {
    executa("INSERT INTO Municipio (Codigo_municipio, Descricao) VALUES ('043', 'SOBRAL')");
    executa("UPDATE Usuario SET Nome = 'PREFEITURA DE SOBRAL', Endereco = 'RUA A', Bairro = 'CENTRO', "
            "Municipio = 'SOBRAL', Uf = 'CE', Cep = '62010-000', Fone = '(088)1234-5678', Fax = '(088)1234-5679', "
            "Gestor = 'G', Responsavel = 'R', Lei = 'L', Escritorio = 'E', Logomarca = 'L', Orgao = '1 - PREFEITURA', "
            "Codigo_municipio = '043', Sigla = 'PMS'");
    int avisos = 0;
    core::Ganchos().EntidadeAlterada = [&avisos] { ++avisos; };
    auto* entidade = dynamic_cast<registries::frmFrm00305*>(a->Abre(QStringLiteral("frmFrm00305")));
    ASSERT_NE(entidade, nullptr);
    QTest::keyClick(entidade->txtCp(0), Qt::Key_F2);
    DigitaCampo(*entidade, 12, QStringLiteral("2025"));
    DigitaCampo(*entidade, 18, QStringLiteral("SEC"));
    a->Menu(QStringLiteral("Menu_Salva"));
    core::Ganchos().EntidadeAlterada = nullptr;
    ASSERT_EQ(entidade->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT Exercicio & '|' & Sigla FROM Usuario"), QStringList{QStringLiteral("2025|SEC")});
    EXPECT_EQ(avisos, 1); // the caption follows
    EXPECT_EQ(core::gTbUsuario->Fields(QStringLiteral("Sigla")).Value().toString(), QStringLiteral("SEC"));
    AmbienteJanelas::Fecha(entidade);
    // A fill-up dated in 2025 draws its number; one of 2024 is refused now.
    a->Abre(QStringLiteral("frmFrm00322"));
    a->mensagens.clear();
    Cabecalho(QStringLiteral("15032025"), QStringLiteral("1500"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("03.15.001"));
    a->Menu(QStringLiteral("Menu_Cancela"));
}

// A header total kept by its items with more decimals than its box shows (192,857 shown 192,85)
// stays as stored when another field of the header is edited: the box never writes it back cut.
TEST_F(Abastecimento, TotalDoCabecalhoNaoVoltaCortado) {
    executa("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, [Codigo secretaria], "
            "Tipo_pagamento, Envio, [Total abastece]) VALUES ('2024-03-01', '03.01.001', '001', 1200, '01', "
            "'1-Autorização para Faturamento Mensal', '032024', 192.857)");
    executa("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
            "Qtd_posta, Valor_litro, Total) VALUES ('2024-03-01', '03.01.001', '001', '1 - COMBUSTÍVEL', '001', "
            "32.15, 5.999, 192.857)");
    ASSERT_TRUE(janela->PesquisaNumero(QStringLiteral("0301001")));
    EXPECT_EQ(janela->txtCp(kTotal)->text(), QStringLiteral("192,85"));
    QTest::keyClick(janela, Qt::Key_F2);
    DigitaCampo(*janela, kOdometro, QStringLiteral("1250"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Kmrodados FROM Abastecimento")), 1250);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT [Total abastece] FROM Abastecimento")), 192.857);
}

// A refused row leaves nothing behind: after the monthly-limit question is declined and the row
// given up, a later edit of that row stores the price with the total that follows it.
TEST_F(Abastecimento, LinhaRecusadaNaoDeixaTotalPreso) {
    executa("INSERT INTO Veiculo_saldo1 (Codigo_v, Placa) VALUES ('001', 'ABC-1234')");
    executa("INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '03/2024', 170)");
    executa("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, [Codigo secretaria], "
            "Tipo_pagamento, Envio, [Total abastece]) VALUES ('2024-03-01', '03.01.001', '001', 1200, '01', "
            "'1-Autorização para Faturamento Mensal', '032024', 163.97)");
    executa("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
            "Qtd_posta, Valor_litro, Total) VALUES ('2024-03-01', '03.01.001', '001', '1 - COMBUSTÍVEL', '001', "
            "37.35, 4.39, 163.97)");
    ASSERT_TRUE(janela->PesquisaNumero(QStringLiteral("0301001")));
    QTest::keyClick(janela, Qt::Key_F2);
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    // The new price, then the total cell passed through as shown: 186,38 is past the limit of 170.
    DigitaNaCelula(grade, 0, 3, QStringLiteral("4,99"));
    DigitaNaCelula(grade, 0, 4, QStringLiteral("186,38"));
    a->confirma = false;
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(consulta("SELECT CStr(Valor_litro) & '|' & CStr(Total) FROM [Item abastece]"), QStringList{"4,39|163,97"});
    a->confirma = true; // "Sim" to Cancelar's question
    a->Menu(QStringLiteral("Menu_Cancela")); // the row given up, back as stored
    EXPECT_EQ(zov::ValorDecimal(janela->Detalhe()->Linha(0).value(4)), Decimal::fromDouble(163.97));
    // Edited again, and confirmed: the total follows the price.
    if (!shell::gAlteracaoLiberada) QTest::keyClick(janela, Qt::Key_F2);
    DigitaNaCelula(grade, 0, 3, QStringLiteral("4,99"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(consulta("SELECT CStr(Valor_litro) & '|' & CStr(Total) FROM [Item abastece]"), QStringList{"4,99|186,38"});
    EXPECT_EQ(consulta("SELECT CStr([Total abastece]) FROM Abastecimento"), QStringList{"186,38"});
}

// Defaults before checks: a posting saved without its payment type and month of sending ever being
// entered takes their defaults (stored), never a refusal of an emptiness the program fills; a vehicle
// typed by hand and left brings its secretariat and driver; the rules name the fields by their labels.
TEST_F(Abastecimento, PadroesAntesDasRegrasEVeiculoDigitado) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, kData, QStringLiteral("15032024"), false);
    QTest::keyClick(janela->txtCp(kData), Qt::Key_Return);
    QApplication::processEvents();
    DigitaCampo(*janela, kBloco, QStringLiteral("77"));
    DigitaCampo(*janela, kVeiculo, QStringLiteral("1")); // padded to 001 as it is left
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return !janela->txtCp(kSecretaria)->text().isEmpty(); }));
    EXPECT_EQ(janela->txtCp(kVeiculo)->text(), QStringLiteral("001"));
    EXPECT_EQ(janela->txtCp(kSecretaria)->text(), QStringLiteral("01"));
    EXPECT_EQ(janela->txtCp(kMotorista)->text(), QStringLiteral("JOSE DA SILVA"));
    DigitaCampo(*janela, kOdometro, QStringLiteral("1500"));
    a->mensagens.clear();
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(consulta("SELECT Tipo_pagamento & '|' & Envio & '|' & [Codigo secretaria] & '|' & Nome FROM Abastecimento"),
              QStringList{QStringLiteral("1-Autorização para Faturamento Mensal|032024|01|JOSE DA SILVA")});
}

// A second distribution of a month, secretariat and fuel is refused in Portuguese, naming the
// distribution that holds them; nothing is written.
TEST_F(Abastecimento, DistribuicaoRepetidaDizQualJaExiste) {
    lancamentos::frmFrm00411* janela411 = NovaDistribuicao();
    ASSERT_NE(janela411, nullptr);
    ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    a->mensagens.clear();
    NovaDistribuicao();
    EXPECT_TRUE(a->erros.empty());
    ASSERT_EQ(a->mensagens.size(), 1) << a->mensagens.join(u'|').toStdString();
    EXPECT_TRUE(a->mensagens[0].startsWith(QStringLiteral("Já existe em Distribuição de Abastecimento o registro com Mês 03, "
                                                          "Secretaria 01 e Tipo de Combustível 001.")))
        << a->mensagens[0].toStdString();
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Distribui"), QStringList{"1"});
    a->Menu(QStringLiteral("Menu_Cancela"));
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// Each car's share of the month's money is shown with the places it is stored with: a stored share
// of a tenth of a cent is seen whole, and the shares the window works out (to the cent) are stored
// as shown.
TEST_F(Abastecimento, DistribuicaoMostraOValorPorCarroComoGuardado) {
    MaisUmVeiculo(QStringLiteral("002"));
    MaisUmVeiculo(QStringLiteral("003"));
    executa("INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, N_carros, Litro_carro, "
            "Valor_carro) VALUES ('01', '01', '001', 100, 31280.91, 2, 50, 15640.455)");
    auto* guardada = a->Abre(QStringLiteral("frmFrm00411"));
    ASSERT_NE(guardada, nullptr);
    EXPECT_EQ(guardada->txtCp(7)->text(), QStringLiteral("15.640,455"));
    const struct {
        const char *mes, *valor, *carros, *mostrado, *guardado;
    } casos[] = {{"3", "2087,61", "2", "1.043,800", "1043,8"},
                 {"4", "5000", "3", "1.666,670", "1666,67"},
                 {"5", "1250", "2", "625,000", "625"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        lancamentos::frmFrm00411* janela411 = DistribuicaoDoMes(c.mes, "100", c.valor, c.carros);
        ASSERT_NE(janela411, nullptr);
        ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
        EXPECT_EQ(janela411->txtCp(7)->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT CStr(Valor_carro) FROM Distribui WHERE Mes = '0%1'").arg(QString::fromUtf8(c.mes))),
                  QStringList{QString::fromUtf8(c.guardado)});
    }
}

// The month's money reaches the fill-ups to the cent: the plan and the fill-ups made of it add up to
// the monthly value typed, each vehicle gets its share of it by its litres, and each fill-up the
// share of its vehicle's money by its own litres, within a cent, with the price per litre that gives
// its money back. Awkward splits: 7 fill-ups of a vehicle, 3 cars, values whose cents do not divide.
TEST_F(Abastecimento, DistribuicaoGeraODinheiroDoMesAoCentavo) {
    for (const char* codigo : {"002", "003"}) MaisUmVeiculo(QString::fromUtf8(codigo));
    const struct {
        const char *mes, *litros, *valor, *carros;
        int abastecimentos;
    } casos[] = {{"3", "250", "1850,55", "1", 7},      // 7 fill-ups of 35,714 litres
                 {"4", "1000", "5432,17", "3", 24},    // 333,333 + 333,333 + 333,334 litres, 8 fill-ups each
                 {"5", "700", "1000,01", "3", 18},     // a cent over an even split
                 {"6", "123,457", "99,99", "3", 6},    // 41,152 litres a car, 2 fill-ups each
                 {"7", "1000", "5432,1", "1", 22}};    // 5,4321 a litre: no price to the cent fits
    for (const auto& c : casos) {
        lancamentos::frmFrm00411* janela411 = DistribuicaoDoMes(c.mes, c.litros, c.valor, c.carros);
        ASSERT_NE(janela411, nullptr);
        ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
        QTest::mouseClick(janela411->Botao(1), Qt::LeftButton);
        const QString mes = QStringLiteral("0%1").arg(QString::fromUtf8(c.mes));
        const QString trava = mes + QStringLiteral("01001");
        const Decimal valor = *Decimal::parse(QString::fromUtf8(c.valor));
        const Decimal litros = *Decimal::parse(QString::fromUtf8(c.litros));
        const int carros = QString::fromUtf8(c.carros).toInt();
        const auto soma = [](const QString& sql, const QString& chave) {
            auto rs = core::gBD[0]->OpenRecordset(sql, {chave});
            Decimal total;
            for (; !rs->Eof(); rs->MoveNext()) total += ValorDecimal(rs->Fields(0).Value());
            return total;
        };
        EXPECT_EQ(soma(QStringLiteral("SELECT Valor FROM Distribui_carros WHERE Mes = ?"), mes), valor) << c.mes;
        EXPECT_EQ(soma(QStringLiteral("SELECT [Total abastece] FROM Abastecimento WHERE Codigo_trava = ?"), trava), valor)
            << c.mes;
        // Each fill-up's money, and each vehicle's, against its exact share by its litres.
        auto rs = core::gBD[0]->OpenRecordset(
            QStringLiteral("SELECT a.Veiculo, i.Qtd_posta, i.Total, a.[Total abastece], i.Valor_litro FROM "
                           "[Item abastece] i, Abastecimento a WHERE i.[Numero abastece] = a.[Numero abastece] AND "
                           "a.Codigo_trava = ?"),
            {trava});
        QMap<QString, Decimal> litrosDoVeiculo, dinheiroDoVeiculo;
        QMap<QString, QList<std::pair<Decimal, Decimal>>> abastecimentos;
        Decimal itens;
        int linhas = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++linhas) {
            const QString veiculo = rs->Fields(0).Value().toString();
            const Decimal quantidade = ValorDecimal(rs->Fields(1).Value());
            const Decimal total = ValorDecimal(rs->Fields(2).Value());
            EXPECT_EQ(total, total.roundHalfEven(2)) << c.mes;
            EXPECT_EQ(ValorDecimal(rs->Fields(3).Value()), total) << c.mes;
            // Its price per litre gives its money back as a typed item's total would.
            const QVariant preco = rs->Fields(4).Value();
            EXPECT_FALSE(preco.isNull()) << c.mes;
            EXPECT_EQ(lancamentos::LimitesAbastecimento::TotalItem(quantidade, ValorDecimal(preco)), total)
                << c.mes << ": " << quantidade.toDouble() << " L a " << ValorDecimal(preco).toDouble();
            litrosDoVeiculo[veiculo] += quantidade;
            dinheiroDoVeiculo[veiculo] += total;
            abastecimentos[veiculo].append({quantidade, total});
            itens += total;
        }
        EXPECT_EQ(linhas, c.abastecimentos) << c.mes;
        EXPECT_EQ(itens, valor) << c.mes;
        EXPECT_EQ(dinheiroDoVeiculo.size(), carros) << c.mes;
        const auto dentroDeUmCentavo = [](Decimal parte, Decimal total, Decimal peso, Decimal pesos) {
            return std::abs(parte.toDouble() - total.toDouble() * peso.toDouble() / pesos.toDouble()) < 0.01 + 1e-9;
        };
        for (auto v = dinheiroDoVeiculo.cbegin(); v != dinheiroDoVeiculo.cend(); ++v) {
            EXPECT_TRUE(dentroDeUmCentavo(v.value(), valor, litrosDoVeiculo[v.key()], litros))
                << c.mes << " " << v.key().toStdString() << ": " << v.value().toDouble();
            for (const auto& [quantidade, total] : abastecimentos[v.key()])
                EXPECT_TRUE(dentroDeUmCentavo(total, v.value(), quantidade, litrosDoVeiculo[v.key()]))
                    << c.mes << " " << v.key().toStdString() << ": " << quantidade.toDouble() << " L, "
                    << total.toDouble();
        }
    }
}

// Every planned date is in the distribution's month: a share needing more fill-ups than the month
// has days gets one a day, a tank-full at most, and the user is told of the litres left out.
TEST_F(Abastecimento, DistribuicaoPlanejaSoDentroDoMes) {
    const struct {
        const char *mes, *litros;
        int tanque, abastecimentos;
        QDate ultimo;
        const char *planejados, *aviso;
    } casos[] = {
        {"1", "630", 15, 31, {2024, 1, 31}, "465", "Veículo 001: 165,000 litros não cabem no mês (um tanque de 15 litros por dia)"},
        {"5", "450", 15, 31, {2024, 5, 31}, "450", nullptr}, // 32 fill-ups would be due: one a day holds them
        {"2", "1400", 50, 29, {2024, 2, 29}, "1400", nullptr},
        {"3", "250", 50, 7, {2024, 3, 25}, "250", nullptr}, // 4 days apart, as a month that holds them
    };
    for (const auto& c : casos) {
        executa(QStringLiteral("UPDATE Veiculo SET Tanque = %1").arg(c.tanque).toUtf8().constData());
        a->mensagens.clear();
        lancamentos::frmFrm00411* janela411 = DistribuicaoDoMes(c.mes, c.litros, "1000", "1");
        ASSERT_NE(janela411, nullptr);
        ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
        const QString mes = QStringLiteral("0%1").arg(QString::fromUtf8(c.mes));
        auto rs = core::gBD[0]->OpenRecordset(
            QStringLiteral("SELECT COUNT(*), MIN(Data), MAX(Data), SUM(Qtd_posta) FROM Distribui_carros WHERE Mes = ?"),
            {mes});
        EXPECT_EQ(rs->Fields(0).Value().toInt(), c.abastecimentos) << c.mes;
        EXPECT_EQ(rs->Fields(1).Value().toDate(), QDate(2024, c.ultimo.month(), 1)) << c.mes;
        EXPECT_EQ(rs->Fields(2).Value().toDate(), c.ultimo) << c.mes;
        EXPECT_EQ(ValorDecimal(rs->Fields(3).Value()).roundHalfEven(3), *Decimal::parse(QString::fromUtf8(c.planejados)))
            << c.mes;
        if (c.aviso)
            EXPECT_TRUE(a->mensagens.join(u'|').contains(QString::fromUtf8(c.aviso))) << a->mensagens.join(u'|').toStdString();
        else
            EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
        // The fill-ups made of it stay in the month too.
        EXPECT_EQ(janela411->GeraLancamentos(), c.abastecimentos) << c.mes;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Abastecimento WHERE Codigo_trava = '%1' AND "
                                       "Month([Data abastece]) <> %2")
                            .arg(mes + QStringLiteral("01001"))
                            .arg(c.ultimo.month())),
                  0)
            << c.mes;
    }
}

// "Quantidade de Carros" is the number of vehicles that share the month: the plan takes that many of
// the secretariat's vehicles with the fuel, the active ones first, and adds up to the month's litres;
// more cars than vehicles leave the missing shares out, and the user is told.
TEST_F(Abastecimento, DistribuicaoPlanejaOsCarrosDaQuantidade) {
    executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], Tanque, Ativo) "
            "VALUES ('002', 'UNO', '001', '01', 50, 'SIM')");
    executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], Tanque, Ativo) "
            "VALUES ('003', 'PALIO', '001', '01', 50, 'NAO')");
    executa("INSERT INTO Veiculo (Codigo_v, Descricao_v, Codigo_c, [Codigo secretaria], Tanque) "
            "VALUES ('004', 'KA', '001', '01', 50)");
    const struct {
        const char *mes, *carros;
        QStringList veiculos;
        const char *planejados, *aviso;
    } casos[] = {
        {"3", "2", {"001", "002"}, "1000", nullptr},
        {"4", "3", {"001", "002", "004"}, "1000", nullptr}, // 333,333 + 333,333 + 333,334
        {"5", "5", {"001", "002", "003", "004"}, "800",
         "A distribuição é de 5 carros, mas só há 4 veículos da secretaria com esse combustível: 200,000 litros não "
         "foram planejados."},
    };
    for (const auto& c : casos) {
        a->mensagens.clear();
        lancamentos::frmFrm00411* janela411 = DistribuicaoDoMes(c.mes, "1000", "5000", c.carros);
        ASSERT_NE(janela411, nullptr);
        ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
        const QString mes = QStringLiteral("0%1").arg(QString::fromUtf8(c.mes));
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT DISTINCT Codigo_v FROM Distribui_carros WHERE Mes = '%1' "
                                             "ORDER BY Codigo_v")
                                  .arg(mes)),
                  c.veiculos)
            << c.mes;
        EXPECT_EQ(Decimal::fromDouble(Valor(QStringLiteral("SELECT SUM(Qtd_posta) FROM Distribui_carros WHERE Mes = '%1'")
                                                .arg(mes)))
                      .roundHalfEven(3),
                  *Decimal::parse(QString::fromUtf8(c.planejados)))
            << c.mes;
        if (c.aviso)
            EXPECT_EQ(a->mensagens, QStringList{QString::fromUtf8(c.aviso)});
        else
            EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    }
}

// "Quantidade de Carros" typed by the clerk stays whatever is typed after it, in a new distribution
// and in an edited one: leaving the monthly value counts the vehicles into the box only when it is
// empty or the secretariat or fuel was changed since it got its number. The save leaves the value
// box as Tab does. Secretariat 01 has three vehicles with the fuel, secretariat 02 two.
TEST_F(Abastecimento, DistribuicaoGuardaOsCarrosDigitados) {
    executa("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCACAO')");
    const char* veiculos[][2] = {{"002", "01"}, {"003", "01"}, {"004", "02"}, {"005", "02"}};
    for (const auto& v : veiculos) MaisUmVeiculo(QString::fromUtf8(v[0]), QString::fromUtf8(v[1]));
    enum { kSec = 1, kLitros = 3, kValorMes = 4, kCarros = 5 };
    const struct {
        const char* mes;
        bool altera; // saved first with 2 cars, then edited under the edit lock
        QList<std::pair<int, const char*>> passos; // typed in order; the last one is left by the save
        const char *secretaria, *carros, *litroCarro;
    } casos[] = {
        {"1", false, {{kSec, "1"}, {kLitros, "900"}, {kCarros, "2"}, {kValorMes, "1850,55"}}, "01", "2", "450"},
        {"2", false, {{kSec, "1"}, {kLitros, "900"}, {kValorMes, "1850,55"}, {kCarros, "1"}, {kValorMes, "1850,56"}},
         "01", "1", "900"},
        // Counted for secretariat 01, then secretariat 02 chosen: its own vehicles are counted.
        {"3", false, {{kSec, "1"}, {kLitros, "900"}, {kValorMes, "1850,55"}, {kSec, "2"}, {kValorMes, "1850,55"}},
         "02", "2", "450"},
        {"4", true, {{kValorMes, "2000"}}, "01", "2", "450"},
        {"5", true, {{kLitros, "600"}, {kValorMes, "2000"}}, "01", "2", "300"},
        // The clerk's number typed over the saved one, then the value.
        {"6", true, {{kCarros, "1"}, {kValorMes, "2000"}}, "01", "1", "900"},
    };
    for (const auto& c : casos) {
        a->mensagens.clear();
        auto* janela411 = dynamic_cast<lancamentos::frmFrm00411*>(a->Abre(QStringLiteral("frmFrm00411")));
        ASSERT_NE(janela411, nullptr);
        if (c.altera) {
            ASSERT_NE(DistribuicaoDoMes(c.mes, "900", "1850,55", "2"), nullptr);
            ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
            QTest::keyClick(janela411, Qt::Key_F2);
        } else {
            a->Menu(QStringLiteral("Menu_Inclui"));
            DigitaCampo(*janela411, 0, QString::fromUtf8(c.mes));
            DigitaCampo(*janela411, 2, QStringLiteral("1"));
        }
        for (qsizetype i = 0; i < c.passos.size(); ++i)
            DigitaCampo(*janela411, c.passos[i].first, QString::fromUtf8(c.passos[i].second), i + 1 < c.passos.size());
        a->Menu(QStringLiteral("Menu_Salva"));
        ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << c.mes << ": " << a->mensagens.join(u'|').toStdString();
        const QString mes = QStringLiteral("0%1").arg(QString::fromUtf8(c.mes));
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT [Codigo secretaria] & ' ' & N_carros & ' ' & CStr(Litro_carro) "
                                             "FROM Distribui WHERE Mes = '%1'")
                                  .arg(mes)),
                  QStringList{QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(c.secretaria), QString::fromUtf8(c.carros),
                                                              QString::fromUtf8(c.litroCarro))})
            << c.mes;
        EXPECT_EQ(janela411->txtCp(kCarros)->text(), QString::fromUtf8(c.carros)) << c.mes;
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT DISTINCT Codigo_v FROM Distribui_carros WHERE Mes = '%1'").arg(mes))
                      .size(),
                  QString::fromUtf8(c.carros).toInt())
            << c.mes;
    }
}

// The boxes show money to the cent and litres to the thousandth, grouped, and what they show is
// what is saved: the per-vehicle shares proposed, the monthly value, and every plan row's value in
// the vehicle grid.
TEST_F(Abastecimento, DistribuicaoMostraOQueGrava) {
    for (const char* codigo : {"002", "003"}) MaisUmVeiculo(QString::fromUtf8(codigo));
    const struct {
        const char *mes, *litros, *valor, *carros;
        QStringList mostrado; // Qtd_posta, Valor, N_carros, Litro_carro, Valor_carro
    } casos[] = {{"3", "1000", "1850,55", "1", {"1.000,000", "1.850,55", "1", "1.000,000", "1.850,550"}},
                 {"4", "5000", "1850,56", "3", {"5.000,000", "1.850,56", "3", "1.666,667", "616,850"}},
                 {"5", "250", "1200,5", "2", {"250,000", "1.200,50", "2", "125,000", "600,250"}}};
    const char* campos[] = {"Qtd_posta", "Valor", "N_carros", "Litro_carro", "Valor_carro"};
    for (const auto& c : casos) {
        lancamentos::frmFrm00411* janela411 = DistribuicaoDoMes(c.mes, c.litros, c.valor, c.carros);
        ASSERT_NE(janela411, nullptr);
        ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
        const QString mes = QStringLiteral("0%1").arg(QString::fromUtf8(c.mes));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(janela411->txtCp(3 + i)->text(), c.mostrado[i]) << c.mes << " " << campos[i];
            const QStringList gravado = a->Consulta(
                QStringLiteral("SELECT CStr([%1]) FROM Distribui WHERE Mes = '%2'").arg(QString::fromUtf8(campos[i]), mes));
            const QString mostrado = QString(c.mostrado[i]).remove(u'.');
            ASSERT_EQ(gravado.size(), 1) << c.mes;
            EXPECT_EQ(*Decimal::parse(gravado[0]), *Decimal::parse(mostrado)) << c.mes << " " << campos[i];
        }
        // The plan's values, row by row as the grid shows them and as they are stored.
        platform::TarvoGrid& grade = *janela411->Detalhe()->Grid();
        auto rs = core::gBD[0]->OpenRecordset(
            QStringLiteral("SELECT Valor FROM Distribui_carros WHERE Mes = ? ORDER BY Codigo_v, Dias"), {mes});
        int linha = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++linha) {
            const Decimal gravado = ValorDecimal(rs->Fields(0).Value());
            const QString mostrado = grade.model()->index(linha, 5).data(Qt::DisplayRole).toString();
            EXPECT_EQ(mostrado, gravado.format(2, u',', u'.')) << c.mes << " " << linha;
            EXPECT_EQ(*Decimal::parse(mostrado), gravado) << c.mes << " " << linha;
        }
        EXPECT_GT(linha, 0) << c.mes;
    }
}

// The share per vehicle the window proposes is the month's litres over the vehicles rounded once,
// half to even, from the exact quotient. Each quotient here lies just beside a half of the last place,
// where four places first would round it to the wrong side (worked by hand: 9,0914545 would become
// 9,0915 and then 9,092). The share shown is the share stored, and the plan built from it makes the
// month's litres to the thousandth.
TEST_F(Abastecimento, DistribuicaoPropoeAParteArredondadaUmaVez) {
    for (int i = 2; i <= 17; ++i) MaisUmVeiculo(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    // Tanks that take a vehicle's month in a few fill-ups: the whole share is planned.
    a->unidade.executa(0, QStringLiteral("UPDATE Veiculo SET Tanque = 2000"));
    const struct {
        const char *mes, *litros, *carros, *mostrado;
        qint64 milesimos; // the share stored, in thousandths of a litre
    } casos[] = {{"3", "100,006", "11", "9,091", 9091},                 // 9,0914545 (four places: 9,092)
                 {"4", "100,003", "13", "7,693", 7693},                 // 7,6925384 (7,692)
                 {"5", "25448,648", "15", "1.696,577", 1696577},        // 1.696,5765333 (1.696,576)
                 {"6", "27857,687", "17", "1.638,687", 1638687}};       // 1.638,6874705 (1.638,688)
    for (const auto& c : casos) {
        lancamentos::frmFrm00411* janela411 = DistribuicaoDoMes(c.mes, c.litros, "1000", c.carros);
        ASSERT_NE(janela411, nullptr);
        ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << c.mes << ": " << a->mensagens.join(u'|').toStdString();
        EXPECT_EQ(janela411->txtCp(6)->text(), QString::fromUtf8(c.mostrado)) << c.mes;
        const QString mes = QStringLiteral("0%1").arg(QString::fromUtf8(c.mes));
        EXPECT_EQ(qRound64(Valor(QStringLiteral("SELECT Litro_carro FROM Distribui WHERE Mes = '%1'").arg(mes)) * 1000),
                  c.milesimos)
            << c.mes;
        const Decimal litros = *Decimal::parse(QString::fromUtf8(c.litros));
        EXPECT_EQ(qRound64(Valor(QStringLiteral("SELECT Sum(Qtd_posta) FROM Distribui_carros WHERE Mes = '%1'").arg(mes)) *
                           1000),
                  litros.raw() / 10)
            << c.mes << ": the plan misses the month";
    }
}

// The fill-ups made from the plan are reported in an information box, not a warning.
TEST_F(Abastecimento, DistribuicaoGeradaInformaOsLancamentos) {
    lancamentos::frmFrm00411* janela411 = NovaDistribuicao();
    ASSERT_NE(janela411, nullptr);
    ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    // The boxes the clerk sees; the question answered Yes.
    auto erro = shell::costuras::ErroDaOperacao.EmTeste({});
    auto mensagem = shell::costuras::MensagemDaOperacao.EmTeste({});
    auto aviso = shell::costuras::AvisoDaOperacao.EmTeste({});
    auto informa = shell::costuras::InformaDaOperacao.EmTeste({});
    auto sim = shell::costuras::ConfirmaDaOperacao.EmTeste([](const QString&) { return true; });
    QString texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QTimer espera;
    espera.setInterval(0);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texto = caixa->text();
            icone = caixa->icon();
            espera.stop();
            caixa->accept();
        }
    });
    espera.start();
    QTest::mouseClick(janela411->Botao(1), Qt::LeftButton);
    EXPECT_EQ(texto, QStringLiteral("7 Lançamentos criados com sucesso!"));
    EXPECT_EQ(icone, QMessageBox::Information);
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Abastecimento WHERE Codigo_trava = '0301001'"), QStringList{"7"});
}

// The limits show the plate of their vehicle as the vehicles window stored it: the window already
// open follows the vehicle's save, and so does the one opened after, with the limits' own copy of
// the plate in step.
TEST_F(Abastecimento, LimitesMostramAPlacaAtualDoVeiculo) {
    auto* limites = a->Abre(QStringLiteral("frmFrm00406"));
    ASSERT_NE(limites, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*limites, 0, QStringLiteral("1"));
    DigitaCampo(*limites, 1, QStringLiteral("01032024"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(limites->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    ASSERT_EQ(limites->txtCp(2)->text(), QStringLiteral("ABC-1234"));

    executa(kRestoDoVeiculo);
    shell::TelaEntrada* veiculos = a->Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(veiculos, nullptr);
    QTest::keyClick(veiculos->txtCp(3), Qt::Key_F2);
    DigitaCampo(*veiculos, 3, QStringLiteral("QRS2B34"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(veiculos->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT Placa FROM Veiculo"), QStringList{QStringLiteral("QRS2B34")});

    EXPECT_EQ(consulta("SELECT Placa FROM Veiculo_saldo1"), QStringList{QStringLiteral("QRS2B34")});
    EXPECT_EQ(limites->txtCp(2)->text(), QStringLiteral("QRS2B34")) << "the window already open";
    AmbienteJanelas::Fecha(limites);
    limites = a->Abre(QStringLiteral("frmFrm00406"));
    ASSERT_NE(limites, nullptr);
    EXPECT_EQ(limites->txtCp(2)->text(), QStringLiteral("QRS2B34")) << "the window opened after";
}

// Keys typed where the focus stands, in the grid or in a cell's editor it opened: a first key typed
// into the grid opens the cell's editor, and the rest go to it.
void TeclasNaGrade(const QString& texto) {
    for (QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// The cell of a stored month the clerk stands on before going down.
class NovoMesComSetaParaBaixo : public Abastecimento, public ::testing::WithParamInterface<int> {};

// The clerk stands in a stored month, on either cell, and goes down to the place of a new one with
// Down: there, as after a click into it, the month typed, Tab, the value typed and Down store the
// month.
TEST_P(NovoMesComSetaParaBaixo, DigitadoComoAposUmClique) {
    executa("INSERT INTO Veiculo_saldo1 (Codigo_v, Data, Placa) VALUES ('001', '2024-03-01', 'ABC-1234')");
    executa("INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '03/2024', 400)");
    auto* limites = a->Abre(QStringLiteral("frmFrm00406"));
    ASSERT_NE(limites, nullptr);
    platform::TarvoGrid& grade = *limites->Detalhe()->Grid();
    QTest::keyClick(limites, Qt::Key_F2);
    a->mensagens.clear();
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(0, GetParam()));
    QTest::keyClick(&grade, Qt::Key_Down);
    TeclasNaGrade(QStringLiteral("042024"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TeclasNaGrade(QStringLiteral("300"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT Mes_saldo & ' ' & CStr(Valor_mensal) FROM Veiculo_saldo2 ORDER BY Mes_saldo"),
              (QStringList{QStringLiteral("03/2024 400"), QStringLiteral("04/2024 300")}));
    EXPECT_EQ(limites->vgSituacao, Sit::Navegando);
}

INSTANTIATE_TEST_SUITE_P(Limites, NovoMesComSetaParaBaixo, ::testing::Values(0, 1),
                         [](const auto& i) { return i.param == 0 ? std::string("DoMes") : std::string("DoValor"); });

// How the clerk changes a generated item without typing its price.
struct OutraCelula {
    const char* nome;
    std::function<void(platform::TarvoGrid&)> edita;
};

void PrintTo(const OutraCelula& c, std::ostream* os) {
    *os << c.nome;
}

class PrecoGerado : public Abastecimento, public ::testing::WithParamInterface<OutraCelula> {};

// A fill-up made by the distribution holds a price per litre of four places (the month's money shared
// by litres). Its item grid shows that price as stored, and an edit of the row that does not type the
// price keeps it: no rounded copy of what was shown is written back, and the header stays the sum of
// its items.
TEST_P(PrecoGerado, MostradoComoGravadoENaoVoltaArredondado) {
    lancamentos::frmFrm00411* janela411 = DistribuicaoDoMes("3", "250", "1850,55", "1");
    ASSERT_NE(janela411, nullptr);
    ASSERT_EQ(janela411->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    QTest::mouseClick(janela411->Botao(1), Qt::LeftButton);
    const char* preco = "SELECT CStr(Valor_litro) FROM [Item abastece] WHERE [Numero abastece] = '03.01.001'";
    const QString gravado = consulta(preco).value(0);
    ASSERT_GT(gravado.size() - gravado.indexOf(u',') - 1, 2) << gravado.toStdString() << ": a price of the mask's places";
    janela411->close();
    ASSERT_EQ(a->Abre(QStringLiteral("frmFrm00322")), janela);

    ASSERT_TRUE(janela->PesquisaNumero(QStringLiteral("0301001")));
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    EXPECT_EQ(grade.model()->index(0, 3).data().toString(), gravado);

    QTest::keyClick(janela, Qt::Key_F2);
    ASSERT_TRUE(shell::gAlteracaoLiberada) << a->mensagens.join(u'|').toStdString();
    GetParam().edita(grade);
    QTest::keyClick(&grade, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta("SELECT CStr(Qtd_posta) FROM [Item abastece] WHERE [Numero abastece] = '03.01.001'"),
              QStringList{"30"});
    EXPECT_EQ(consulta(preco), QStringList{gravado});
    EXPECT_EQ(grade.model()->index(0, 3).data().toString(), gravado);
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM Abastecimento a WHERE [Total abastece] <> (SELECT SUM(Total) FROM "
                       "[Item abastece] i WHERE i.[Numero abastece] = a.[Numero abastece])"),
              QStringList{"0"});
}

INSTANTIATE_TEST_SUITE_P(
    Abastecimento, PrecoGerado,
    ::testing::Values(
        OutraCelula{"QuantidadeDigitada",
                    [](platform::TarvoGrid& grade) {
                        DigitaNaCelula(grade, 0, 2, QStringLiteral("30"));
                        grade.setCurrentIndex(grade.model()->index(0, 2));
                        QTest::keyClick(&grade, Qt::Key_Tab); // through the price, untouched
                    }},
        // The price's editor opened and left as it came: the figure it shows goes back to the row.
        OutraCelula{"PrecoAbertoESemMudanca",
                    [](platform::TarvoGrid& grade) {
                        DigitaNaCelula(grade, 0, 2, QStringLiteral("30"));
                        const QModelIndex celula = grade.model()->index(0, 3);
                        grade.setCurrentIndex(celula);
                        const QPoint centro = grade.visualRect(celula).center();
                        QTest::mousePress(grade.viewport(), Qt::LeftButton, {}, centro);
                        QTest::mouseRelease(grade.viewport(), Qt::LeftButton, {}, centro);
                        QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, centro);
                        QWidget* editor = grade.indexWidget(celula);
                        ASSERT_NE(editor, nullptr) << "no editor opened";
                        QTest::keyClick(editor, Qt::Key_Tab);
                        QApplication::processEvents();
                    }}),
    [](const auto& i) { return std::string(i.param.nome); });

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// A record renamed in its registry window, while a fill-up that names it is open in another.
struct Renomeado {
    const char* janela;   // the registry window
    int caixa;            // its name box
    const char* novo;     // the name typed
    const char* gravado;  // where the name is stored
    int codigo;           // the fill-up's code box whose label names it; -1: the item grid's fuel cell
    const char* mostrado; // what the fill-up shows then
    const char* completa; // the rest of the record, as its window requires it
};

void PrintTo(const Renomeado& c, std::ostream* os) {
    *os << c.janela;
}

class NomeAoLadoDoCodigo : public Abastecimento, public ::testing::WithParamInterface<Renomeado> {};

// The fill-up window shows what is stored: after the registry window's save, the name beside the
// code (which did not change) is the new one, without the fill-up window being touched, and still
// after the clerk comes back to it.
TEST_P(NomeAoLadoDoCodigo, SegueORegistroGravadoEmOutraJanela) {
    const Renomeado& c = GetParam();
    Cabecalho(QStringLiteral("15032024"), QStringLiteral("1500"));
    a->Menu(QStringLiteral("Menu_Salva"));
    Item(QStringLiteral("10"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    ASSERT_EQ(consulta("SELECT COUNT(*) FROM [Item abastece]"), QStringList{QStringLiteral("1")});
    const auto mostrado = [&] {
        if (c.codigo >= 0) return janela->findChild<QLabel*>(QStringLiteral("labFdo%1").arg(c.codigo))->text();
        platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
        return grade.model()->index(0, 1).data().toString();
    };
    const QString antes = mostrado();
    ASSERT_FALSE(antes.isEmpty());

    executa(c.completa);
    shell::TelaEntrada* cadastro = a->Abre(QString::fromLatin1(c.janela));
    ASSERT_NE(cadastro, nullptr);
    QTest::keyClick(cadastro->txtCp(c.caixa), Qt::Key_F2);
    DigitaCampo(*cadastro, c.caixa, QString::fromUtf8(c.novo));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(cadastro->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta(c.gravado), QStringList{QString::fromUtf8(c.novo)});

    EXPECT_EQ(mostrado(), QString::fromUtf8(c.mostrado)) << "antes: " << antes.toStdString();
    AmbienteJanelas::Fecha(cadastro);
    EXPECT_EQ(mostrado(), QString::fromUtf8(c.mostrado));
}

INSTANTIATE_TEST_SUITE_P(
    Cadastros, NomeAoLadoDoCodigo,
    ::testing::Values(Renomeado{"frmFrm00311", 1, "SAUDE PUBLICA", "SELECT Descricao FROM Secretaria", kSecretaria,
                                "SAUDE PUBLICA", "UPDATE Secretaria SET Responsavel = 'MARIA'"},
                      Renomeado{"frmFrm00307", 1, "GOL BRANCO", "SELECT Descricao_v FROM Veiculo", kVeiculo,
                                "ABC-1234 - GOL BRANCO", kRestoDoVeiculo},
                      Renomeado{"frmFrm00309", 2, "GASOLINA COMUM", "SELECT Descricao FROM Combustivel", -1,
                                "001 - GASOLINA COMUM", "UPDATE Combustivel SET Valor = 5.999"}),
    [](const auto& i) { return std::string(i.param.janela); });

// A new item whose price per litre the clerk does not type shows the price its total is worked out
// from, and saving it stores what the row shows; a price typed, or a fuel changed, is followed.
TEST_F(Abastecimento, PrecoDoCadastroMostradoEGravadoComOTotal) {
    executa("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
            "VALUES ('002', '1 - COMBUSTÍVEL', 'ETANOL', 4.5)");
    const struct {
        const char* dia;
        std::vector<std::pair<int, const char*>> celulas; // typed in order into the new row, after its type
        const char* preco;                                 // shown
        const char* total;
        const char* gravado; // price, total and the header's total as stored
    } casos[] = {
        {"15", {{2, "40"}}, "5,999", "239,96", "5,999|239,96|239,96"}, // the vehicle's fuel, 001
        {"16", {{2, "40"}, {1, "002"}}, "4,50", "180,00", "4,5|180|180"},
        {"17", {{3, "5"}, {2, "40"}}, "5,00", "200,00", "5|200|200"},
        {"18", {{2, "40"}, {3, "5"}, {1, "002"}}, "5,00", "200,00", "5|200|200"},
    };
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    int km = 1500;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dia);
        const QString dia = QString::fromUtf8(c.dia);
        Cabecalho(dia + QStringLiteral("032024"), QString::number(km += 100), -1, dia);
        a->Menu(QStringLiteral("Menu_Salva"));
        ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
        a->mensagens.clear();
        const int linha = janela->Detalhe()->Linhas() - 1;
        DigitaNaCelula(grade, linha, 0, QStringLiteral("1 - COMBUSTÍVEL"));
        for (const auto& [coluna, texto] : c.celulas) DigitaNaCelula(grade, linha, coluna, QString::fromUtf8(texto));
        const auto mostrado = [&](int coluna) { return grade.model()->index(linha, coluna).data().toString().trimmed(); };
        EXPECT_EQ(mostrado(3), QString::fromUtf8(c.preco));
        EXPECT_EQ(mostrado(4), QString::fromUtf8(c.total));
        QTest::keyClick(&grade, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT CStr(i.Valor_litro) & '|' & CStr(i.Total) & '|' & "
                                             "CStr(a.[Total abastece]) FROM [Item abastece] i, Abastecimento a WHERE "
                                             "i.[Numero abastece] = a.[Numero abastece] AND a.[Data abastece] = '2024-03-%1'")
                                  .arg(dia)),
                  QStringList{QString::fromUtf8(c.gravado)});
    }
}

// How the clerk opens the price cell of a stored item and leaves it without typing.
struct AbreESai {
    const char* nome;
    std::function<void(QWidget& editor)> sai; // given the cell's editor, opened by a double click
};

void PrintTo(const AbreESai& c, std::ostream* os) {
    *os << c.nome;
}

class PrecoSemDigitar : public Abastecimento, public ::testing::WithParamInterface<AbreESai> {};

// A fill-up whose price per litre has four places and whose total is not its quantity times that
// price to the cent (the month's money shared by litres): opening the price cell and leaving it as it
// came changes nothing. No refusal on the status line, the same total on screen, and saved, the same
// figures stored.
TEST_P(PrecoSemDigitar, NadaMudaNemNaTelaNemNoBanco) {
    executa("UPDATE Veiculo SET Tanque = 200");
    executa("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, Numero_contrato, "
            "[Codigo secretaria], Tipo_pagamento, Envio, [Total abastece]) "
            "VALUES ('2024-03-15', '03.15.001', '001', 1500, 'CT1', '01', '1-Empenho', '032024', 1000.01)");
    executa("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
            "Qtd_posta, Valor_litro, Total, [Codigo secretaria], Numero_contrato) VALUES ('2024-03-15', '03.15.001', "
            "'001', '1 - COMBUSTÍVEL', '001', 166.75, 5.9971, 1000.01, '01', 'CT1')");
    const char* gravado = "SELECT CStr(i.Valor_litro) & '|' & CStr(i.Qtd_posta) & '|' & CStr(i.Total) & '|' & "
                          "CStr(a.[Total abastece]) FROM [Item abastece] i, Abastecimento a";
    const QStringList antes = consulta(gravado);
    ASSERT_EQ(antes, QStringList{QStringLiteral("5,9971|166,75|1000,01|1000,01")});
    ASSERT_TRUE(janela->PesquisaNumero(QStringLiteral("0315001")));
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const QModelIndex preco = grade.model()->index(0, 3);
    const QModelIndex total = grade.model()->index(0, 4);
    ASSERT_EQ(preco.data().toString().trimmed(), QStringLiteral("5,9971"));
    const QString totalMostrado = total.data().toString();
    QTest::keyClick(janela, Qt::Key_F2);
    ASSERT_TRUE(shell::gAlteracaoLiberada) << a->mensagens.join(u'|').toStdString();

    QStringList linhaDeEstado;
    platform::LinhaEstado::Define([&](const QString& t) { linhaDeEstado << t; });
    grade.setFocus();
    grade.setCurrentIndex(preco);
    const QPoint centro = grade.visualRect(preco).center();
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, centro);
    QWidget* editor = grade.indexWidget(preco);
    ASSERT_NE(editor, nullptr) << "no editor opened";
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QStringLiteral("5,9971"));
    GetParam().sai(*editor);
    QApplication::processEvents();
    EXPECT_EQ(total.data().toString(), totalMostrado);
    EXPECT_EQ(preco.data().toString().trimmed(), QStringLiteral("5,9971"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    platform::LinhaEstado::Define(nullptr);
    for (const QString& t : linhaDeEstado) EXPECT_FALSE(t.contains(QStringLiteral("aceita"))) << t.toStdString();
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(consulta(gravado), antes);
    EXPECT_EQ(total.data().toString(), totalMostrado);
}

INSTANTIATE_TEST_SUITE_P(
    Abastecimento, PrecoSemDigitar,
    ::testing::Values(AbreESai{"Tab", [](QWidget& editor) { QTest::keyClick(&editor, Qt::Key_Tab); }},
                      AbreESai{"Enter", [](QWidget& editor) { QTest::keyClick(&editor, Qt::Key_Return); }},
                      AbreESai{"CaretNoFimETab",
                               [](QWidget& editor) {
                                   QTest::keyClick(&editor, Qt::Key_End);
                                   QTest::keyClick(&editor, Qt::Key_Home);
                                   QTest::keyClick(&editor, Qt::Key_Tab);
                               }},
                      // Saved with the editor still open.
                      AbreESai{"CtrlS", [](QWidget&) {}}),
    [](const auto& i) { return std::string(i.param.nome); });

} // namespace
} // namespace zov::teste
