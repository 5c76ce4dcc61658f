#include "apoio/DiaDoTeste.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "engine/Recordset.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "postings/viagens/LancamentosViagens.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace zov::teste {
namespace {

// The date box and the number box of every posting window below.
enum { kData = 0, kNumero = 1 };

// A box typed as a user does; `sai` false leaves the focus there (a Tab out of a header's last box
// moves into its item grid, which saves the header).
struct Digitado {
    int campo;
    const char* texto;
    bool sai = true;
};

// A posting window numbered per day under automatic numbering, and what makes a posting of it.
struct JanelaNumerada {
    const char* janela;
    std::vector<Digitado> resto; // the boxes after the number, as the window's rules want them
    const char* tabela;
    const char* campoData;
    const char* campoNumero;
    const char* contador;
};

void PrintTo(const JanelaNumerada& c, std::ostream* os) {
    *os << c.janela;
}

// A unit of working year 2024 under automatic numbering, with a vehicle, driver, trip nature and
// supplier, the four numbered posting windows in the program.
class NumeroDaData : public ::testing::TestWithParam<JanelaNumerada> {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel() + lancamentos::JanelasManutencao() +
                                              lancamentos::JanelasViagens());
        for (const char* sql :
             {"UPDATE Usuario SET Exercicio = '2024', Numeracao = 'AUTOMÁTICA'",
              "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
              "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE')",
              "INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('001', 'ESCOLAR')",
              "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria], Codigo_m, Odometro, Km_rodados) "
              "VALUES ('001', 'GOL', 'ABC1234', '01', '0001', 90, 90)",
              "INSERT INTO Fornecedor (Codigo, Nome) VALUES ('00001', 'AUTO PECAS')"})
            a->Executa(QString::fromUtf8(sql));
        core::gTbUsuario->Requery();
        janela = a->Abre(QString::fromUtf8(GetParam().janela));
        ASSERT_NE(janela, nullptr);
        a->Menu(QStringLiteral("Menu_Inclui"));
    }

    QString Numero() const { return janela->txtCp(kNumero)->text(); }
    void DigitaResto() {
        for (const Digitado& d : GetParam().resto) DigitaCampo(*janela, d.campo, QString::fromUtf8(d.texto), d.sai);
    }
    // The numbers of the postings stored on a day, read through an opening of their own.
    QStringList NumerosDoDia(const QDate& dia) const {
        const JanelaNumerada& c = GetParam();
        return a->unidade.consulta(0,
                                   QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = ?")
                                       .arg(QString::fromUtf8(c.campoNumero), QString::fromUtf8(c.tabela),
                                            QString::fromUtf8(c.campoData)),
                                   {dia});
    }
    QStringList Postagens() const {
        const JanelaNumerada& c = GetParam();
        return a->Consulta(QStringLiteral("SELECT [%1] FROM [%2]").arg(QString::fromUtf8(c.campoNumero), QString::fromUtf8(c.tabela)));
    }

    std::unique_ptr<AmbienteJanelas> a;
    shell::TelaEntrada* janela = nullptr;
};

// The date typed and left with Tab (no Enter) draws the number of its day; a date changed after the
// draw draws the number of the new day (the first stays a gap). The posting is stored with the
// number of its date.
TEST_P(NumeroDaData, NumeroSegueADataDigitadaComTab) {
    DigitaCampo(*janela, kData, QStringLiteral("15032024"));
    EXPECT_EQ(Numero(), QStringLiteral("03.15.001"));
    DigitaCampo(*janela, kData, QStringLiteral("14032024"));
    EXPECT_EQ(Numero(), QStringLiteral("03.14.001"));
    // Back to a day already drawn for, by a click: the posting's number of that day is not drawn twice.
    DigitaCampo(*janela, kData, QStringLiteral("14032024"), false);
    QTest::mouseClick(janela->txtCp(GetParam().resto.front().campo), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Numero(), QStringLiteral("03.14.001"));
    DigitaResto();
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(NumerosDoDia(QDate(2024, 3, 14)), QStringList{QStringLiteral("03.14.001")});
    EXPECT_EQ(Postagens(), QStringList{QStringLiteral("03.14.001")});
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT [NUMERO CONTADOR] FROM [%1] ORDER BY [Mes contador]")
                              .arg(QString::fromUtf8(GetParam().contador))),
              (QStringList{QStringLiteral("03.14.001"), QStringLiteral("03.15.001")}));

}

// A day whose numbers are used up gives the new posting none (the date left by a click): the save
// is refused and nothing is stored without a number; another day then saves it with that day's
// number.
TEST_P(NumeroDaData, SemNumeroNaoGrava) {
    a->Executa(QStringLiteral("INSERT INTO [%1] ([Mes contador], [NUMERO CONTADOR]) VALUES ('03.15', '03.15.999')")
                   .arg(QString::fromUtf8(GetParam().contador)));
    DigitaCampo(*janela, kData, QStringLiteral("15032024"), false);
    QTest::mouseClick(janela->txtCp(GetParam().resto.front().campo), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Numero().remove(u'.').trimmed().isEmpty());
    EXPECT_NE(std::find(a->erros.begin(), a->erros.end(), 3349), a->erros.end());
    DigitaResto();
    a->mensagens.clear();
    a->Menu(QStringLiteral("Menu_Salva"));
    // (Leaving the fill-up's odometer tells of the empty number first.)
    EXPECT_EQ(a->mensagens.value(a->mensagens.size() - 1), shell::MensagemVazio(janela->Legenda(kNumero)));
    EXPECT_EQ(QApplication::focusWidget(), janela->txtCp(kData)) << "the date is what the clerk can change";
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(Postagens(), QStringList{});

    a->mensagens.clear();
    DigitaCampo(*janela, kData, QStringLiteral("16032024"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(NumerosDoDia(QDate(2024, 3, 16)), QStringList{QStringLiteral("03.16.001")});
}

// The date box of a new posting is entered with its text selected (the date of today it takes),
// so the date typed next replaces it whole.
TEST_P(NumeroDaData, DataDigitadaPorCimaDaDeHoje) {
    QLineEdit* data = janela->txtCp(kData);
    ASSERT_EQ(QApplication::focusWidget(), data);
    EXPECT_EQ(data->text(), zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(data->selectedText(), data->text());
    QTest::keyClicks(data, QStringLiteral("14032024"));
    QTest::keyClick(data, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(data->text(), QStringLiteral("14/03/2024"));
    EXPECT_EQ(Numero(), QStringLiteral("03.14.001"));
}

INSTANTIATE_TEST_SUITE_P(
    Janelas, NumeroDaData,
    ::testing::Values(
        JanelaNumerada{"frmFrm00318", {{2, "001"}, {3, "0001"}, {4, "001"}, {5, "100"}}, "Viagem", "Dt_saida",
                       "Numero saida", "Contador_saida"},
        JanelaNumerada{"frmFrm00324",
                       {{2, "001"}, {4, "100"}, {5, "00001"}, {9, "15032024"}, {10, "123"}, {11, "032024", false}},
                       "Reposicao", "Data reposicao", "Numero reposicao", "Contador_reposicao"},
        JanelaNumerada{"frmFrm00326",
                       {{2, "001"}, {4, "00001"}, {7, "15032024"}, {8, "123"}, {9, "032024"}, {10, "100", false}},
                       "Servicos", "Data servico", "Numero servico", "Contador_servico"},
        JanelaNumerada{"frmFrm00322", {{3, "001"}, {4, "100", false}}, "Abastecimento", "Data abastece",
                       "Numero abastece", "Contador_abastece"}));

} // namespace
} // namespace zov::teste
