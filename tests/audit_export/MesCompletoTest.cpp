// The court's month walked as the staff do it: February's vehicle exported first, a monthly
// distribution turned into fill-ups, a fill-up typed and then corrected in the fill-up window, and
// March checked and written in the court's window. Every posting of March is then in the month's
// files or named in the critique.
#include "FixtureTCE.h"

#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "audit_export/JanelasTCE.h"
#include "core/bancos/AbreBancos.h"
#include "audit_export/frmFrm00453.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/combustivel/frmFrm00322.h"
#include "postings/combustivel/frmFrm00411.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/CodigosTela.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

using audit_export::frmFrm00453;
namespace Sit = shell::SituacaoTela;

// Fields of the fill-up window.
enum { kData = 0, kBloco = 2, kVeiculo = 3, kOdometro = 4, kContrato = 6, kPagamento = 15, kEnvio = 16 };

int LinhasDoArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("\r\n")) : 0;
}

class MesCompleto : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        a = std::make_unique<AmbienteJanelas>(audit_export::JanelasExportacaoTCE() + lancamentos::JanelasCombustivel());
        for (const char* tabela : {"Usuario", "Responsavel_abastece", "Responsavel_servico"})
            a->Executa(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        audit_export::teste::PreencheMarco2024(a->unidade);
        // The distribution's vehicles need their tanks; the faulty vehicle never sent stays out of it.
        a->Executa(QStringLiteral("UPDATE Usuario SET Numeracao = 'AUTOMÁTICA'"));
        a->Executa(QStringLiteral("UPDATE Veiculo SET Tanque = 50, Codigo_m = '0001'"));
        a->Executa(QStringLiteral("UPDATE Veiculo SET Codigo_c = '002' WHERE Codigo_v = '005'"));
        a->Executa(QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE DA SILVA')"));
        a->Executa(QStringLiteral("INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('05/2024', '001', 5000)"));
        a->Executa(QStringLiteral("INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('004', '05/2024')"));
        a->Executa(QStringLiteral("UPDATE Contrato SET Data_final = #12/31/2024#"));
        a->Executa(QStringLiteral("UPDATE Combustivel SET [Tipo combustivel] = '1 - COMBUSTÍVEL', Valor = 5.89"));
        core::gTbUsuario->Requery();
        core::gTbUsuario->MoveFirst();
        avisos.emplace(informacoes, criticas, erros);
    }
    void TearDown() override {
        avisos.reset();
        a.reset();
    }

    // Checks the month in the court's window and, when it comes out clean, writes its files.
    void ExportaMes(const QString& mes) {
        auto* janela = dynamic_cast<frmFrm00453*>(a->Abre(QStringLiteral("frmFrm00453")));
        ASSERT_NE(janela, nullptr);
        a->Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, 0, mes);
        QTest::mouseClick(janela->Botao(0), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(criticas.isEmpty()) << criticas.join(u'|').toStdString() << "\n"
                                        << a->Consulta(QStringLiteral("SELECT Tabela & '|' & Placa & '|' & Critica "
                                                                      "FROM Tabela_erro"))
                                               .join(u'\n')
                                               .toStdString();
        QTest::mouseClick(janela->Botao(1), Qt::LeftButton);
        QApplication::processEvents();
        a->Menu(QStringLiteral("Menu_Cancela"));
    }

    std::unique_ptr<AmbienteJanelas> a;
    QStringList informacoes, criticas;
    std::vector<int> erros;
    std::optional<audit_export::teste::AvisosDaExportacao> avisos;
};

TEST_F(MesCompleto, TodoLancamentoDoMesEstaNosArquivosOuNaCritica) {
    ExportaMes(QStringLiteral("022024")); // the February vehicle (004) goes to the court first

    // March's distribution of fuel 001 to secretariat 01 (vehicles 002 and 004) becomes fill-ups.
    auto* distribuicao = dynamic_cast<lancamentos::frmFrm00411*>(a->Abre(QStringLiteral("frmFrm00411")));
    ASSERT_NE(distribuicao, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    const char* valores[] = {"3", "1", "1", "250", "1250", "2", "125", "625"};
    for (int i = 0; i < 8; ++i) DigitaCampo(*distribuicao, i, QString::fromUtf8(valores[i]), i < 7);
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(distribuicao->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    const int gerados = distribuicao->GeraLancamentos();
    ASSERT_GT(gerados, 0) << a->mensagens.join(u'|').toStdString();

    // A fill-up typed for vehicle 004, then corrected.
    auto* janela = dynamic_cast<lancamentos::frmFrm00322*>(a->Abre(QStringLiteral("frmFrm00322")));
    ASSERT_NE(janela, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, kData, QStringLiteral("28032024"), false);
    QTest::keyClick(janela->txtCp(kData), Qt::Key_Return);
    QApplication::processEvents();
    DigitaCampo(*janela, kBloco, QStringLiteral("777"));
    DigitaCampo(*janela, kVeiculo, QStringLiteral("004"));
    DigitaCampo(*janela, kOdometro, QStringLiteral("1500"));
    DigitaCampo(*janela, kContrato, QStringLiteral("05/2024"));
    janela->txtCp(kPagamento)->setFocus();
    QApplication::processEvents();
    janela->txtCp(kEnvio)->setFocus();
    QApplication::processEvents();
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const int linha = janela->Detalhe()->Linhas() - 1;
    DigitaNaCelula(grade, linha, 0, QStringLiteral("1 - COMBUSTÍVEL"));
    DigitaNaCelula(grade, linha, 2, QStringLiteral("20"));
    DigitaNaCelula(grade, linha, 3, QStringLiteral("5,89"));
    a->Menu(QStringLiteral("Menu_Salva"));
    QTest::keyClick(janela, Qt::Key_F2);
    DigitaCampo(*janela, kOdometro, QStringLiteral("1550"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Kmrodados & '|' & Envio FROM Abastecimento WHERE [Data abastece] = #03/28/2024#")),
              QStringList{QStringLiteral("1550|032024")});

    ExportaMes(QStringLiteral("032024"));
    ASSERT_TRUE(erros.empty());
    // Every fill-up of March (the three of the unit, the generated ones and the typed one) has its
    // CV line; every part and service item of March its CM line; the write names nothing left out.
    const QString pasta = core::gDirBancos[0];
    const int abastecimentos =
        a->Consulta(QStringLiteral("SELECT Count(*) FROM Abastecimento WHERE [Data abastece] >= #03/01/2024# AND "
                                   "[Data abastece] <= #03/31/2024#"))
            .value(0)
            .toInt();
    EXPECT_EQ(abastecimentos, 3 + gerados + 1);
    EXPECT_EQ(LinhasDoArquivo(QDir(pasta).filePath(QStringLiteral("CV202403.VCL"))), abastecimentos);
    // Each of those lines carries a price per litre, the generated fill-ups' too.
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Count(*) FROM Tabela_994 WHERE Envio = '202403' AND Valorlitro <> ''"))
                  .value(0)
                  .toInt(),
              abastecimentos);
    const int itens = a->Consulta(QStringLiteral("SELECT Count(*) FROM [Item reposicao]")).value(0).toInt() +
                      a->Consulta(QStringLiteral("SELECT Count(*) FROM [Item servico]")).value(0).toInt();
    EXPECT_EQ(LinhasDoArquivo(QDir(pasta).filePath(QStringLiteral("CM202403.VCL"))), itens);
    ASSERT_FALSE(informacoes.isEmpty());
    EXPECT_FALSE(informacoes.last().contains(QStringLiteral("fora dos arquivos"))) << informacoes.last().toStdString();
}

} // namespace
} // namespace zov::teste
