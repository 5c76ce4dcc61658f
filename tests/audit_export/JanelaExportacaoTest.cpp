/*
 * Drives the export window as a clerk would: a month is typed, button 0 checks it and button 1
 * writes its files. The outcome is read from the texts of the boxes, the state of the buttons, the
 * rows in the database and the files in the data folder. A clean check is what enables the write
 * button, so the cases always check before they write. The month is typed as MMYYYY ("032024"),
 * while the export tables and file names carry it as YYYYMM ("202403").
 */
#include "FixtureTCE.h"

#include "apoio/DiaDoTeste.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "apoio/Capturas.h"
#include "audit_export/JanelasTCE.h"
#include "audit_export/frmFrm00453.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "shell/tela/CodigosTela.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace zov::teste {
namespace {

using audit_export::frmFrm00453;

// Gives each case a fresh unit filled with March 2024, the window open and nothing typed yet.
// Boxes go to the lists below instead of waiting for someone to close them.
class JanelaExportacao : public ::testing::Test {
protected:
    // The order matters: the environment creates the unit, the unit is filled, the seams are
    // taken, and the window opens last, so that it finds the data in place and any box it raises
    // is caught.
    void SetUp() override {
        AplicacaoDeTeste();
        a = std::make_unique<AmbienteJanelas>(audit_export::JanelasExportacaoTCE());
        // The single rows the opening added blank give way to the unit's own.
        for (const char* tabela : {"Usuario", "Responsavel_abastece", "Responsavel_servico"})
            a->Executa(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        audit_export::teste::PreencheMarco2024(a->unidade);
        avisos.emplace(informacoes, criticas, erros);
        janela = dynamic_cast<frmFrm00453*>(a->Abre(QStringLiteral("frmFrm00453")));
        // A fatal failure here makes gtest skip the test body, so the cases can use `janela`
        // without checking it again.
        ASSERT_NE(janela, nullptr);
    }
    // Drops the seams while the lists that their lambdas write to still exist.
    void TearDown() override { avisos.reset(); }

    // A new record whose month is typed and not saved.
    void DigitaMes(const QString& mes) {
        // A new record is started only from browsing. A second call in the same case finds the
        // record still open and types over its month, which is how a change of month is tested.
        if (janela->vgSituacao == shell::SituacaoTela::Navegando) a->Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, 0, mes);
    }
    // Sends a real mouse click, which a disabled button ignores, so it can also show that a button
    // turned off does nothing. Pending events are then processed, so their effects are there for
    // the next assertion.
    void Clica(int botao) {
        QTest::mouseClick(janela->Botao(botao), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Lists files only, so a folder with such a name is not counted, and sorts them by name, which
    // is not the order in which the window names them.
    QStringList ArquivosDoMes() const {
        return QDir(core::gDirBancos[0]).entryList({QStringLiteral("*202403.VCL")}, QDir::Files, QDir::Name);
    }

    // The environment is declared first and so destroyed last. `janela` is a plain pointer to the
    // window that the environment opened, and the fixture does not delete it.
    std::unique_ptr<AmbienteJanelas> a;
    frmFrm00453* janela = nullptr;
    QStringList informacoes, criticas;
    std::vector<int> erros;
    // Optional, so that the seams can be taken in the middle of SetUp and released in TearDown.
    std::optional<audit_export::teste::AvisosDaExportacao> avisos;
};

// The whole path in one case: before the check, after it, and after the write.
TEST_F(JanelaExportacao, VerificaOMesDigitadoEGeraSeusArquivosNaPastaDoBanco) {
    EXPECT_FALSE(janela->Botao(1)->isEnabled());
    EXPECT_TRUE(janela->Label1()->isHidden());
    EXPECT_TRUE(janela->Bar1()->isHidden());

    // A month typed, not saved: the check runs on the boxes' texts.
    DigitaMes(QStringLiteral("032024"));
    Clica(0);
    EXPECT_EQ(informacoes, QStringList{QStringLiteral("Informações verificadas com sucesso!")});
    EXPECT_TRUE(criticas.isEmpty()) << criticas.join(u'|').toStdString() << " ";
    EXPECT_TRUE(janela->Botao(1)->isEnabled());
    EXPECT_TRUE(janela->Label1()->isHidden());
    // Three rows are vehicles 001, 002 and 003. Vehicle 004 was sent in February, 005 is marked
    // "999999", and the Tabela_989 row of the fixture belongs to 202402.
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Count(*) FROM Tabela_989 WHERE Envio = '202403'")),
              QStringList{QStringLiteral("3")});
    // Checking must not save the record being typed, so the table of the window's own records
    // stays empty.
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Count(*) FROM Tabela_sim")), QStringList{QStringLiteral("0")});
    core::teste::SalvaCaptura(a->principal->grab().toImage(), QStringLiteral("frmFrm00453_verificado.png"));

    Clica(1);
    // In name order, because ArquivosDoMes sorts; the box below lists the same six in another
    // order, VM first and CM last.
    const QStringList nomes{"CM202403.VCL", "CV202403.VCL", "DV202403.VCL",
                            "VC202403.VCL", "VL202403.VCL", "VM202403.VCL"};
    EXPECT_EQ(ArquivosDoMes(), nomes);
    // The first text is the check's success and the second the write's report, so index 1 is read
    // only once both are known to be there.
    ASSERT_EQ(informacoes.size(), 2);
    // The closing notice comes from fill-up 03.07.001, a March posting of vehicle 004, whose own
    // month, 02/2024, has not been exported. The six files are written all the same.
    EXPECT_EQ(informacoes[1], QStringLiteral("Arquivos gerados na pasta: ") + core::gDirBancos[0] +
                                  QStringLiteral("\nVM202403.VCL\nVL202403.VCL\nVC202403.VCL\nDV202403.VCL\n"
                                                 "CV202403.VCL\nCM202403.VCL\nAlguns lançamentos do mês ficaram fora "
                                                 "dos arquivos: são de veículos enviados em 02/2024, mês ainda não "
                                                 "exportado. Verifique e gere antes os arquivos de 02/2024."));
    EXPECT_TRUE(erros.empty());
}

// The check holds for the month it was made for: another month turns the write button off, and
// typing the checked one again turns it back on.
TEST_F(JanelaExportacao, OutroMesDigitadoDesligaOBotaoDeGerar) {
    DigitaMes(QStringLiteral("032024"));
    Clica(0);
    ASSERT_TRUE(janela->Botao(1)->isEnabled());
    DigitaMes(QStringLiteral("022024"));
    EXPECT_FALSE(janela->Botao(1)->isEnabled());
    // The click falls on a disabled button. The wider pattern below also catches files of
    // February, which ArquivosDoMes would miss.
    Clica(1);
    EXPECT_TRUE(ArquivosDoMes().isEmpty());
    EXPECT_TRUE(QDir(core::gDirBancos[0]).entryList({QStringLiteral("*.VCL")}, QDir::Files).isEmpty());
    // No new check is made here, so the window must still remember that 032024 came out clean.
    DigitaMes(QStringLiteral("032024"));
    EXPECT_TRUE(janela->Botao(1)->isEnabled());
}

// A clean month without any row for the court writes no file and says so plainly.
TEST_F(JanelaExportacao, MesSemLinhasDizQueNenhumArquivoFoiGerado) {
    // The fixture has nothing dated or sent in May, so the check finds no fault and enables the
    // button, and the empty month shows up only at the write.
    DigitaMes(QStringLiteral("052024"));
    Clica(0);
    ASSERT_TRUE(janela->Botao(1)->isEnabled()) << criticas.join(u'|').toStdString();
    Clica(1);
    EXPECT_TRUE(QDir(core::gDirBancos[0]).entryList({QStringLiteral("*.VCL")}, QDir::Files).isEmpty());
    ASSERT_EQ(informacoes.size(), 2);
    EXPECT_EQ(
        informacoes[1],
        QStringLiteral(
            "Nenhum arquivo gerado para o mês 05/2024: o mês não tem linhas nas tabelas de exportação."));
}

// The sixth file's name taken by a folder in the data folder, the earlier five of an older export
// there: the box says the folder was left as it was and why, and the five are as they were.
TEST_F(JanelaExportacao, SextoNomeOcupadoDizQueAPastaFicouComoEstava) {
    // Old files are put under five of the names, in the order in which the window lists them, so
    // the obstacle comes at the last name, when the other five could already have been replaced.
    const QDir dados(core::gDirBancos[0]);
    const QStringList cinco{"VM202403.VCL", "VL202403.VCL", "VC202403.VCL", "DV202403.VCL", "CV202403.VCL"};
    for (const QString& nome : cinco) {
        QFile f(dados.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"anterior\"\r\n");
    }
    // The folder gets a subfolder so that it is not empty; an empty one could be removed with a
    // plain rmdir and the name freed.
    ASSERT_TRUE(dados.mkpath(QStringLiteral("CM202403.VCL/ocupada")));
    DigitaMes(QStringLiteral("032024"));
    Clica(0);
    ASSERT_TRUE(janela->Botao(1)->isEnabled()) << criticas.join(u'|').toStdString();
    Clica(1);
    // The folder is shown with the platform's separators and the file path with Qt's forward
    // slashes, so the two arguments are built differently.
    EXPECT_EQ(criticas, QStringList{QStringLiteral("Os arquivos do mês 03/2024 não foram gravados na pasta %1, que ficou "
                                                   "como estava.\nNão foi possível gravar o arquivo \"%2\": é uma "
                                                   "pasta, não um arquivo.")
                                        .arg(QDir::toNativeSeparators(core::gDirBancos[0]),
                                             dados.filePath(QStringLiteral("CM202403.VCL")))});
    // The one text is the check's success; a failed write must not also report files as written.
    EXPECT_EQ(informacoes.size(), 1) << informacoes.join(u'|').toStdString();
    for (const QString& nome : cinco) {
        QFile f(dados.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("\"anterior\"\r\n")) << nome.toStdString();
    }
}

TEST_F(JanelaExportacao, MesComCriticasDesligaOBotaoDeGerar) {
    DigitaMes(QStringLiteral("032024"));
    Clica(0);
    ASSERT_TRUE(janela->Botao(1)->isEnabled());
    // The data changes behind the window while the month in its box stays the same, so the button
    // goes off only because of the second check. The colour 'AZ' is what the check objects to.
    a->Executa(QStringLiteral("UPDATE Veiculo SET Cor = 'AZ' WHERE Codigo_v = '002'"));
    Clica(0);
    EXPECT_EQ(criticas, QStringList{QStringLiteral(
                            "Foram encontrados crítica nas informações, consulta a Tabela de Crítica")});
    EXPECT_FALSE(janela->Botao(1)->isEnabled());
    // Exactly one row: the plate of vehicle 002 and the field at fault. The faults of vehicle 005
    // do not appear, since it is not being sent.
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Placa & '|' & Campo FROM Tabela_erro")),
              QStringList{QStringLiteral("ABC-1234|COR")});
}

// Another station checks the month again between this window's check and its write: the write
// button writes nothing (the files of an earlier write stay as they were), tells the clerk to check
// again and turns itself off; a new check here enables it and writes the month as it now stands.
TEST_F(JanelaExportacao, MesVerificadoDeNovoEmOutraEstacaoPedeNovaVerificacao) {
    // A first check and write leave a real file, whose bytes are later compared to show that the
    // refused write did not touch it.
    DigitaMes(QStringLiteral("032024"));
    Clica(0);
    ASSERT_TRUE(janela->Botao(1)->isEnabled()) << criticas.join(u'|').toStdString();
    Clica(1);
    const QString vm = QDir(core::gDirBancos[0]).filePath(QStringLiteral("VM202403.VCL"));
    QFile arquivo(vm);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray antes = arquivo.readAll();
    // Closed so that the test holds no handle on the file while the window writes again; the same
    // QFile is reopened for each later reading.
    arquivo.close();
    ASSERT_TRUE(antes.startsWith("\"989\",\"041\","));

    // The municipality code opens the lines of the VM file, so changing it makes a later write
    // recognisable: "041" before, "042" after.
    a->Executa(QStringLiteral("UPDATE Usuario SET Codigo_municipio = '042'"));
    // A result of 0 means the other station's check was committed. With any other result the
    // refusal below would prove nothing.
    ASSERT_EQ(audit_export::teste::OutraEstacaoVerifica(a->unidade.pasta(), QStringLiteral("032024")), 0);
    // The last station to check a month is recorded under that month's key. The name is read from
    // there because the refusal has to quote it.
    const QStringList estacao =
        a->Consulta(QStringLiteral("SELECT Estacao FROM [SYS~Sequencial] WHERE Campo = 'Verificacao 202403'"));
    ASSERT_EQ(estacao.size(), 1);
    EXPECT_NE(estacao[0], QStringLiteral("TESTE"));
    // The window has not noticed the other check yet, so its button is still on; the difference
    // comes to light when the write is asked for.
    ASSERT_TRUE(janela->Botao(1)->isEnabled());
    criticas.clear();
    Clica(1);
    EXPECT_EQ(criticas,
              QStringList{QStringLiteral("O mês 03/2024 foi verificado de novo depois da verificação desta janela "
                                         "(estação %1): as tabelas de exportação podem ser de outra verificação. "
                                         "Nenhum arquivo foi gerado. Clique em \"Verificar Informações\" e gere os "
                                         "arquivos de novo.")
                              .arg(estacao[0])});
    EXPECT_FALSE(janela->Botao(1)->isEnabled());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll().toStdString(), antes.toStdString());
    arquivo.close();

    // A check made here makes this window's verification the current one again, and the write then
    // goes through with the new code.
    Clica(0);
    ASSERT_TRUE(janela->Botao(1)->isEnabled());
    Clica(1);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.readAll().startsWith("\"989\",\"042\","));
    EXPECT_TRUE(erros.empty());
}

// Month 13 is refused with one critique and no success box, and no rows are built under 202413.
TEST_F(JanelaExportacao, MesQueNaoEMesERecusado) {
    DigitaMes(QStringLiteral("132024"));
    Clica(0);
    EXPECT_EQ(criticas.size(), 1);
    EXPECT_TRUE(informacoes.isEmpty());
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Count(*) FROM Tabela_989 WHERE Envio = '202413'")),
              QStringList{QStringLiteral("0")});
}

// Covers the window as an ordinary record form. Its validation messages arrive in the
// environment's own list, not in the three export seams.
TEST_F(JanelaExportacao, RegistroPedeMesEDataEAoIncluirPropoeAData) {
    a->Menu(QStringLiteral("Menu_Inclui"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens, QStringList{QStringLiteral("Envio não pode ser vazio!")});
    DigitaCampo(*janela, 0, QStringLiteral("032024"));
    // The date is proposed when its field gets the focus, so the test moves there and lets the
    // events run before reading it. The comparison is stable because the day is fixed for the
    // whole test program.
    janela->txtCp(1)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(janela->txtCp(1)->text(), zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    a->Menu(QStringLiteral("Menu_Salva"));
    // The record keeps the month as it was typed, "032024", not in the 202403 form of the export
    // tables.
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Envio FROM Tabela_sim")), QStringList{QStringLiteral("032024")});
}

} // namespace
} // namespace zov::teste
