// Every check of a save that reads rows another station writes is made again inside the save's unit
// of work, under the write lock: the windows are driven by keys here, and a second real process
// (estacao_comando) writes on the same files between a save's checks and its unit, held there by
// the save frame's hook.
#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "postings/viagens/LancamentosViagens.h"
#include "shell/entrada/ChecagensNaUnidade.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zov::teste {
namespace {

// The registries every case shares: vehicle 031 with a 60-litre tank under contract CT1 (1.000
// litres of fuel 001), a supplier and a part, in the working year 2024.
const char* const kCadastros[] = {
    "UPDATE Usuario SET Exercicio = '2024', Numeracao = 'AUTOMÁTICA'",
    "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
    "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE DA SILVA')",
    "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) VALUES ('001', '1 - COMBUSTÍVEL', "
    "'GASOLINA', 4)",
    "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria], Codigo_m, Tanque, Odometro, "
    "Km_rodados) VALUES ('031', 'GOL', 'ABC-1234', '001', '01', '0001', 60, 1000, 1000)",
    "INSERT INTO Contrato (Numero_contrato, Data_final) VALUES ('CT1', #12/31/2024#)",
    "INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '001', 1000)",
    "INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('031', 'CT1')",
    "INSERT INTO Fornecedor (Codigo, Nome, Endereco, Bairro, Cep, Cidade, Fone, Cnpj) VALUES ('00001', 'AUTO PECAS', "
    "'RUA A, 10', 'CENTRO', '62010-000', 'SOBRAL', '8836110000', '11.222.333/0001-81')",
    "INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0002', '2 - REPOSIÇÃO DE PEÇAS', 'FILTRO DE AR')",
};

// Fill-up 03.20.001 of vehicle 031 under contract CT1, block number 9200000000, no items yet.
const char* const kAbastecimento =
    "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Autorizacao, Veiculo, Kmrodados, "
    "Numero_contrato, [Codigo secretaria], Tipo_pagamento, Envio, [Total abastece]) VALUES (#03/20/2024#, "
    "'03.20.001', '9200000000', '031', 1500, 'CT1', '01', '1-Autorização para Faturamento Mensal', '032024', 0)";

// An item of vehicle 031 on another fill-up of March: litres, total, contract.
QString ItemDoMes(const char* numero, const char* litros, const char* total, const char* contrato) {
    return QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                          "Codigo_c, Qtd_posta, Valor_litro, Total, Numero_contrato) VALUES (#03/%1/2024#, '03.%1.001', "
                          "'031', '1 - COMBUSTÍVEL', '001', %2, 4, %3, %4)")
        .arg(QString::fromUtf8(numero), QString::fromUtf8(litros), QString::fromUtf8(total),
             contrato ? QStringLiteral("'%1'").arg(QString::fromUtf8(contrato)) : QStringLiteral("Null"));
}

// The month of March 2024 of vehicle 031 limited to 13.700,00, of which 13.500,00 are spent.
const QStringList kLimiteDoMes = {
    QStringLiteral("INSERT INTO Veiculo_saldo1 (Codigo_v, Placa) VALUES ('031', 'ABC-1234')"),
    QStringLiteral("INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('031', '03/2024', 13700)"),
    ItemDoMes("10", "900", "13500", nullptr),
};

// The distribution of March of secretariat 01 and fuel 001, free...
const QString kDistribuicao =
    QStringLiteral("INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, N_carros, Litro_carro, "
                   "Valor_carro) VALUES ('03', '01', '001', 250, 1000, 1, 250, 1000)");
// ... and a fill-up it generated, which locks it.
const QString kGeradoPelaDistribuicao =
    QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, Codigo_trava) "
                   "VALUES (#03/01/2024#, '03.01.001', '031', 0, '0301001')");

enum { kBloco = 2 };

// A case: the rows stored, the window opened and typed up to its save, what the other station
// writes between the save's checks and its unit, what the save is refused with, and a query whose
// answer shows that nothing of the refused save was written.
struct CasoChecagem {
    const char* nome;
    QStringList dados;
    const char* janela;
    std::function<void(AmbienteJanelas&, shell::TelaEntrada&)> digita;
    QString outra;
    const char* recusa;   // the start of a message, or of a question answered No
    const char* guardado; // a query...
    const char* continua; // ... and its answer, before the save and after it
    // Where the refusal puts the focus in a box: typed there next, and saved, what the query then
    // answers (the refused value selected, so the correction replaces it); empty: nothing typed.
    const char* corrige = "";
};

void PrintTo(const CasoChecagem& caso, std::ostream* os) {
    *os << caso.nome;
}

// F2 opens the edit lock of the record shown.
void AbreTrava(shell::TelaEntrada& janela) {
    QTest::keyClick(janela.txtCp(0), Qt::Key_F2);
    QApplication::processEvents();
}

// A new fuel item of 50 litres at 4,00 (the total 200,00) typed into the fill-up shown.
void ItemDe50Litros(AmbienteJanelas&, shell::TelaEntrada& janela) {
    AbreTrava(janela);
    platform::TarvoGrid& grade = *janela.Detalhe()->Grid();
    const int linha = janela.Detalhe()->Linhas() - 1;
    DigitaNaCelula(grade, linha, 0, QStringLiteral("1 - COMBUSTÍVEL"));
    DigitaNaCelula(grade, linha, 2, QStringLiteral("50"));
    DigitaNaCelula(grade, linha, 3, QStringLiteral("4,00"));
}

const char* const kItensDoAbastecimento = "SELECT Count(*) FROM [Item abastece] WHERE [Numero abastece] = '03.20.001'";

std::vector<CasoChecagem> Casos() {
    return {
        {"LimiteMensal", kLimiteDoMes + QStringList{QString::fromUtf8(kAbastecimento)}, "frmFrm00322", ItemDe50Litros,
         // 13.500,00 + the other's 207,53 + 200,00 = 13.907,53, above 13.700,00.
         ItemDoMes("11", "50", "207.53", nullptr), "Limite Mensal de Abastecimento do mês:  03/2024",
         kItensDoAbastecimento, "0"},
        {"SaldoDoContrato", {ItemDoMes("10", "940", "3760", "CT1"), QString::fromUtf8(kAbastecimento)}, "frmFrm00322",
         ItemDe50Litros, ItemDoMes("11", "20", "80", "CT1"), "Quantidade no Contrato        : 1.000,00",
         kItensDoAbastecimento, "0"},
        {"TanqueDoVeiculo", {QString::fromUtf8(kAbastecimento)}, "frmFrm00322", ItemDe50Litros,
         QStringLiteral("UPDATE Veiculo SET Tanque = 40 WHERE Codigo_v = '031'"),
         "Quantidade maior que a suportada pelo Veículo!!!", kItensDoAbastecimento, "0"},
        {"ControleBlocoUnico", {QString::fromUtf8(kAbastecimento)}, "frmFrm00322",
         [](AmbienteJanelas&, shell::TelaEntrada& janela) {
             AbreTrava(janela);
             DigitaCampo(janela, kBloco, QStringLiteral("9200000001"));
         },
         QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Autorizacao, Veiculo, Kmrodados, "
                        "[Codigo secretaria], Tipo_pagamento, Envio) VALUES (#03/21/2024#, '03.21.001', '9200000001', "
                        "'031', 1600, '01', '1-Autorização para Faturamento Mensal', '032024')"),
         "Já foi lançado esse Controle/Bloco no abastecimento: 03.21.001",
         "SELECT Autorizacao FROM Abastecimento WHERE [Numero abastece] = '03.20.001'", "9200000000", "9200000002"},
        {"UmRetornoPorViagem",
         {QStringLiteral("INSERT INTO Viagem (Dt_saida, [Numero saida], Veiculo, Motorista, Kmsaida) VALUES "
                         "(#03/10/2024#, '03.10.001', '031', '0001', 1500)"),
          QStringLiteral("INSERT INTO Viagem (Dt_saida, [Numero saida], Veiculo, Motorista, Kmsaida) VALUES "
                         "(#03/11/2024#, '03.11.001', '031', '0001', 1550)"),
          QStringLiteral("INSERT INTO Retorno (Dt_retorno, [Numero retorno], Veiculo, Kmretorno) VALUES "
                         "(#03/12/2024#, '03.10.001', '031', 1600)")},
         "frmFrm00319",
         [](AmbienteJanelas&, shell::TelaEntrada& janela) {
             AbreTrava(janela);
             DigitaCampo(janela, 1, QStringLiteral("0311001"));
         },
         QStringLiteral("INSERT INTO Retorno (Dt_retorno, [Numero retorno], Veiculo, Kmretorno) VALUES "
                        "(#03/13/2024#, '03.11.001', '031', 1700)"),
         "Este movimento de saída já tem retorno lançado!",
         "SELECT [Numero retorno] FROM Retorno WHERE Kmretorno = 1600", "03.10.001"},
        {"ManutencaoComItensMantemAChave",
         {QStringLiteral("INSERT INTO Reposicao VALUES (#03/15/2024#, '03.15.001', '031', 0, 1500, '00001', 'NF-77', 0, "
                         "#03/16/2024#, '00000055', '032024', '01')")},
         "frmFrm00324",
         [](AmbienteJanelas&, shell::TelaEntrada& janela) {
             AbreTrava(janela);
             DigitaCampo(janela, 0, QStringLiteral("16032024"));
         },
         QStringLiteral("INSERT INTO [Item reposicao] VALUES (#03/15/2024#, '03.15.001', '031', "
                        "'2 - REPOSIÇÃO DE PEÇAS', '0002', 1, 10, '01')"),
         "Lançamento com itens: data, número e veículo não podem ser alterados!",
         "SELECT Format([Data reposicao], 'dd/mm/yyyy') FROM Reposicao", "15/03/2024"},
        {"DistribuicaoGeradaNaoMuda",
         {kDistribuicao},
         "frmFrm00411",
         [](AmbienteJanelas&, shell::TelaEntrada& janela) {
             AbreTrava(janela);
             DigitaCampo(janela, 5, QStringLiteral("2"));
         },
         kGeradoPelaDistribuicao,
         "Distribuição travada: 1 abastecimento gerado por ela já está lançado",
         "SELECT N_carros FROM Distribui", "1"},
        {"PlanoDeDistribuicaoGeradaNaoMuda",
         {kDistribuicao,
          QStringLiteral("INSERT INTO Distribui_carros (Mes, [Codigo secretaria], Codigo_c, Codigo_v, Tanque, Dias, "
                         "Data, Qtd_posta, Valor) VALUES ('03', '01', '001', '031', 60, 1, #03/01/2024#, 250, 1000)")},
         "frmFrm00411",
         [](AmbienteJanelas&, shell::TelaEntrada& janela) {
             AbreTrava(janela);
             DigitaNaCelula(*janela.Detalhe()->Grid(), 0, 4, QStringLiteral("240"));
         },
         kGeradoPelaDistribuicao,
         "Distribuição travada: 1 abastecimento gerado por ela já está lançado",
         "SELECT Qtd_posta FROM Distribui_carros", "250"},
    };
}

class ChecagemNaUnidade : public ::testing::TestWithParam<CasoChecagem> {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel() + lancamentos::JanelasViagens() +
                                              lancamentos::JanelasManutencao());
        for (const char* sql : kCadastros) a->Executa(QString::fromUtf8(sql));
        core::gTbUsuario->Requery();
    }
    void TearDown() override {
        outraEstacao.reset();
        a.reset();
    }

    // The other station's statement, run by a process of its own on the same files; "" when it ran.
    QString OutraEstacao(const QString& sql) const {
        QProcess estacao;
        estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_comando"), {a->unidade.pasta(), sql});
        if (!estacao.waitForFinished(kGuardaMs)) {
            estacao.kill();
            return QStringLiteral("a outra estação não terminou");
        }
        return estacao.exitCode() == 0 ? QString() : QString::fromUtf8(estacao.readAllStandardError());
    }
    // The other station writes `sql` once, when this station's save stands between its checks and
    // its unit of work.
    void OutraEstacaoAntesDaUnidade(const QString& sql) {
        outraEstacao.reset();
        outraEstacao.emplace(shell::costuras::AntesDaUnidade.EmTeste([this, sql, escreve = true]() mutable {
            if (!std::exchange(escreve, false)) return; // once: the saves after it go their own way
            ++escritas;
            erroDaOutra = OutraEstacao(sql);
        }));
    }
    QString Tudo() const { return (a->mensagens + a->perguntas).join(QStringLiteral(" | ")); }

    std::unique_ptr<AmbienteJanelas> a;
    int escritas = 0;
    QString erroDaOutra;
    std::optional<decltype(shell::costuras::AntesDaUnidade)::Troca> outraEstacao;
};

TEST_P(ChecagemNaUnidade, RecusadaQuandoOutraEstacaoGravaAntesDaUnidade) {
    const CasoChecagem& caso = GetParam();
    for (const QString& sql : caso.dados) a->Executa(sql);
    shell::TelaEntrada* janela = a->Abre(QString::fromUtf8(caso.janela));
    ASSERT_NE(janela, nullptr);
    caso.digita(*a, *janela);
    ASSERT_TRUE(a->mensagens.isEmpty()) << Tudo().toStdString(); // the checks before the unit pass
    ASSERT_EQ(a->Consulta(QString::fromUtf8(caso.guardado)), QStringList{QString::fromUtf8(caso.continua)});
    a->confirma = false;
    OutraEstacaoAntesDaUnidade(caso.outra);
    // A message box holds the activation while it stands; the window gets it back afterwards, from
    // the window system, not within the save's own call.
    QWidget caixaDaMensagem;
    {
        std::optional<decltype(shell::costuras::MensagemDaOperacao)::Troca> caixaMostrada;
        if (*caso.corrige)
            caixaMostrada.emplace(shell::costuras::MensagemDaOperacao.EmTeste([&](const QString& texto) {
                a->Mensagem(texto);
                caixaDaMensagem.show();
                caixaDaMensagem.activateWindow();
                EXPECT_TRUE(EsperaQue([&] { return QApplication::activeWindow() == &caixaDaMensagem; }));
            }));
        a->Menu(QStringLiteral("Menu_Salva"));
    }
    if (*caso.corrige) {
        caixaDaMensagem.hide();
        janela->window()->activateWindow();
        ASSERT_TRUE(EsperaQue([&] { return QApplication::activeWindow() == janela->window(); }));
    }
    ASSERT_EQ(escritas, 1);
    ASSERT_TRUE(erroDaOutra.isEmpty()) << erroDaOutra.toStdString();
    bool dito = false;
    for (const QString& texto : a->mensagens + a->perguntas) dito = dito || texto.startsWith(QString::fromUtf8(caso.recusa));
    EXPECT_TRUE(dito) << Tudo().toStdString();
    EXPECT_TRUE(a->erros.empty());
    EXPECT_EQ(a->Consulta(QString::fromUtf8(caso.guardado)), QStringList{QString::fromUtf8(caso.continua)});
    // What was typed is still there, for the clerk to correct or give up.
    EXPECT_NE(janela->vgSituacao, shell::SituacaoTela::Navegando);
    if (*caso.corrige) {
        auto* caixa = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(caixa, nullptr) << "the refusal left the focus in no box";
        QTest::keyClicks(caixa, QString::fromUtf8(caso.corrige));
        a->Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a->Consulta(QString::fromUtf8(caso.guardado)), QStringList{QString::fromUtf8(caso.corrige)})
            << Tudo().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Janelas, ChecagemNaUnidade, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<CasoChecagem>& caso) { return caso.param.nome; });

// The question of the monthly limit: a Yes given as the row is saved holds for the same figures, and
// the unit asks again when another station spent more of the month meanwhile; a Yes there stores it.
class LimiteMensalNaUnidade : public ChecagemNaUnidade {};

TEST_F(LimiteMensalNaUnidade, SimValeParaAsMesmasFigurasEOutraEstacaoFazPerguntarDeNovo) {
    for (const QString& sql : kLimiteDoMes) a->Executa(sql);
    a->Executa(QString::fromUtf8(kAbastecimento));
    // 13.600,00 spent: the 200,00 typed goes past the limit before the unit already.
    a->Executa(ItemDoMes("09", "25", "100", nullptr));
    shell::TelaEntrada* janela = a->Abre(QStringLiteral("frmFrm00322"));
    ASSERT_NE(janela, nullptr);
    // Nobody writes meanwhile: asked once, as the row is saved, and stored.
    ItemDe50Litros(*a, *janela);
    a->confirma = true;
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(a->perguntas.size(), 1) << Tudo().toStdString();
    EXPECT_TRUE(a->perguntas[0].contains(QStringLiteral("Valor Abastecido  :  R$       13.600,00")))
        << a->perguntas[0].toStdString();
    EXPECT_EQ(a->Consulta(QString::fromUtf8(kItensDoAbastecimento)), QStringList{QStringLiteral("1")});
    // The next row: answered Yes before the unit, but another station spends 207,53 more meanwhile.
    a->perguntas.clear();
    a->Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) VALUES "
                              "('002', '1 - COMBUSTÍVEL', 'ALCOOL', 4)"));
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const int linha = janela->Detalhe()->Linhas() - 1;
    DigitaNaCelula(grade, linha, 0, QStringLiteral("1 - COMBUSTÍVEL"));
    DigitaNaCelula(grade, linha, 1, QStringLiteral("002"));
    DigitaNaCelula(grade, linha, 2, QStringLiteral("10"));
    DigitaNaCelula(grade, linha, 3, QStringLiteral("4,00"));
    OutraEstacaoAntesDaUnidade(ItemDoMes("11", "50", "207.53", nullptr));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(escritas, 1);
    ASSERT_TRUE(erroDaOutra.isEmpty()) << erroDaOutra.toStdString();
    ASSERT_EQ(a->perguntas.size(), 2) << Tudo().toStdString();
    EXPECT_TRUE(a->perguntas[0].contains(QStringLiteral("Valor Abastecido  :  R$       13.800,00")))
        << a->perguntas[0].toStdString();
    EXPECT_TRUE(a->perguntas[1].contains(QStringLiteral("Valor Abastecido  :  R$       14.007,53")))
        << a->perguntas[1].toStdString();
    EXPECT_TRUE(a->mensagens.isEmpty()) << Tudo().toStdString();
    EXPECT_EQ(a->Consulta(QString::fromUtf8(kItensDoAbastecimento)), QStringList{QStringLiteral("2")});
}

// A distribution shown free, generated by another station before the clerk deletes it: the delete's
// unit of work reads the lock and keeps the distribution, its reason told.
TEST_F(LimiteMensalNaUnidade, DistribuicaoGeradaPorOutraEstacaoNaoEExcluida) {
    a->Executa(kDistribuicao);
    shell::TelaEntrada* janela = a->Abre(QStringLiteral("frmFrm00411"));
    ASSERT_NE(janela, nullptr);
    ASSERT_TRUE(janela->vgTemExclusao);
    ASSERT_TRUE(OutraEstacao(kGeradoPelaDistribuicao).isEmpty());
    a->confirma = true;
    a->Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Mes FROM Distribui")), QStringList{QStringLiteral("03")});
    EXPECT_EQ(a->erros.size(), 1u); // the refusal, told by the error box
}

} // namespace
} // namespace zov::teste
