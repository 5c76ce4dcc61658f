// Item rows and distributions written by two stations at once: the fill-up window here, a second
// real process (itens_estacao) on the same data folder writing meanwhile.
#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "registries/SegundaEstacao.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/base/Costuras.h"
#include "postings/base/ItensLancamento.h"
#include "postings/combustivel/Costuras.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/combustivel/PlanoDistribuicao.h"
#include "postings/combustivel/frmFrm00411.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace zov::teste {
namespace {

namespace Sit = shell::SituacaoTela;

enum { kData = 0, kNumero = 1, kOdometro = 4, kTotal = 5 };
enum { kLinhaLubrificante = 1, kColunaTotal = 4 };

// Fill-up 01.01.101 of vehicle 001: a fuel item of 383,67 and a lubricant item of 117,65, its header
// total 501,32 (fill-up 01.01.102, when asked, comes after it).
class ItensEntreEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel());
        for (const char* sql : {
                 "UPDATE Usuario SET Exercicio = '2024'",
                 "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
                 "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                 "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.39)",
                 "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                 "VALUES ('003', '2 - LUBRIFICANTE', 'OLEO 20W50', 117.65)",
                 "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria], Tanque, Odometro, "
                 "Km_rodados) VALUES ('001', 'GOL', 'ABC1234', '001', '01', 80, 1000, 1000)",
             })
            a->Executa(QString::fromUtf8(sql));
        Lancamento("01.01.101", {{"1 - COMBUSTÍVEL", "001", "60", "6.3945", "383.67"},
                                 {"2 - LUBRIFICANTE", "003", "1", "117.65", "117.65"}});
        core::gTbUsuario->MoveFirst();
        ASSERT_TRUE(estacao.IniciaPrograma(QStringLiteral("itens_estacao"), {a->unidade.pasta()}));
        // The header total's invariant, as the write path checks it.
        divergente.emplace(lancamentos::costuras::TotalDivergente.EmTeste(
            [this](const lancamentos::LigacaoItens&, const engine::Parametros& chave, Decimal total, Decimal soma) {
                divergencias << chave.value(1).toString() + u' ' + total.format(2) + u'/' + soma.format(2);
            }));
    }
    void TearDown() override {
        a.reset();
        divergente.reset();
    }

    struct Item {
        const char *tipo, *combustivel, *quantidade, *preco, *total;
    };
    // A fill-up with its items as stored by a window, its total their sum.
    void Lancamento(const char* numero, const std::vector<Item>& itens) {
        Decimal total;
        for (const Item& i : itens) {
            a->Executa(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                                      "[Tipo combustivel], Codigo_c, Qtd_posta, Valor_litro, Total, [Codigo secretaria]) "
                                      "VALUES ('2024-01-01', '%1', '001', '%2', '%3', %4, %5, %6, '01')")
                           .arg(QString::fromUtf8(numero), QString::fromUtf8(i.tipo), QString::fromUtf8(i.combustivel),
                                QString::fromUtf8(i.quantidade), QString::fromUtf8(i.preco), QString::fromUtf8(i.total)));
            total += *Decimal::parse(QString::fromUtf8(i.total), u'.', QChar());
        }
        a->Executa(QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, "
                                  "[Codigo secretaria], Tipo_pagamento, Envio, [Total abastece]) VALUES ('2024-01-01', "
                                  "'%1', '001', 1500, '01', '1-Empenho', '012024', %2)")
                       .arg(QString::fromUtf8(numero), total.format(2, u'.')));
    }
    // The distribution of March (secretariat 01, fuel 001, 250 litres for one vehicle) with its plan;
    // the number of plan rows.
    static lancamentos::Distribuicao Marco() {
        return {QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("001"), 250, 1250, 250, 1250, 1};
    }
    int DistribuicaoDeMarco() {
        a->Executa(QStringLiteral("INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, "
                                  "N_carros, Litro_carro, Valor_carro) VALUES ('03', '01', '001', 250, 1250, 1, 250, 1250)"));
        return lancamentos::PlanoDistribuicao::GeraDistribuicao(Marco(), 2024).linhas;
    }
    // A statement run by another station, a process of its own on the same files.
    void OutraEstacao(const QString& sql) const {
        QProcess outra;
        outra.start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_comando"), {a->unidade.pasta(), sql});
        ASSERT_TRUE(outra.waitForFinished(kGuardaMs));
        ASSERT_EQ(outra.exitCode(), 0) << outra.readAllStandardError().toStdString();
    }
    shell::TelaEntrada* AbreAbastecimento() {
        janela = a->Abre(QStringLiteral("frmFrm00322"));
        return janela;
    }
    platform::TarvoGrid& Grade() const { return *janela->Detalhe()->Grid(); }
    // F2: the edit lock opens and the grid reads the posting's rows.
    void AbreTrava() {
        QTest::keyClick(janela->txtCp(kNumero), Qt::Key_F2);
        QApplication::processEvents();
    }
    QStringList Consulta(const char* sql) const { return a->Consulta(QString::fromUtf8(sql)); }
    QString TotalGuardado(const char* numero = "01.01.101") const {
        return a->Consulta(QStringLiteral("SELECT CStr([Total abastece]) FROM Abastecimento WHERE [Numero abastece] = '%1'")
                               .arg(QString::fromUtf8(numero)))
            .value(0);
    }
    QString SomaDosItens(const char* numero = "01.01.101") const {
        return a->Consulta(QStringLiteral("SELECT CStr(Sum(Total)) FROM [Item abastece] WHERE [Numero abastece] = '%1'")
                               .arg(QString::fromUtf8(numero)))
            .value(0);
    }

    std::unique_ptr<AmbienteJanelas> a;
    SegundaEstacao estacao;
    shell::TelaEntrada* janela = nullptr;
    std::optional<decltype(lancamentos::costuras::TotalDivergente)::Troca> divergente;
    QStringList divergencias;
};

// The other station changes the lubricant from 117,65 to 217,65 after the grid read it (header
// 601,32); the item deleted here takes off what the file holds: the header is the fuel item's 383,67.
TEST_F(ItensEntreEstacoes, ItemExcluidoTiraDoTotalOValorGuardado) {
    ASSERT_NE(AbreAbastecimento(), nullptr);
    AbreTrava();
    ASSERT_EQ(janela->Detalhe()->Linhas(), 3); // two items and the place for a new one
    ASSERT_EQ(estacao.Pede(QStringLiteral("total 01.01.101 003 217.65")), QStringLiteral("ok"));
    ASSERT_EQ(TotalGuardado(), QStringLiteral("601,32"));
    Grade().setFocus();
    Grade().setCurrentIndex(Grade().model()->index(kLinhaLubrificante, 0));
    QTest::keyClick(&Grade(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_TRUE(a->erros.empty());
    EXPECT_EQ(Consulta("SELECT Codigo_c FROM [Item abastece]"), QStringList{QStringLiteral("001")});
    EXPECT_EQ(TotalGuardado(), QStringLiteral("383,67"));
    EXPECT_EQ(TotalGuardado(), SomaDosItens());
    EXPECT_TRUE(divergencias.isEmpty()) << divergencias.join(u'|').toStdString();
    EXPECT_EQ(janela->txtCp(kTotal)->text(), QStringLiteral("383,67"));
}

// The other station holds the lubricant's row (a clerk there is editing it) when the row changed here
// is saved: the save waits for the lock, and the other station's write lands meanwhile. The save
// checks the row under the lock, inside its unit of work, and refuses: the other station's 217,65
// is kept, and the window shows it and the header's 601,32.
TEST_F(ItensEntreEstacoes, ItemGravadoConfereALinhaSobATrava) {
    ASSERT_NE(AbreAbastecimento(), nullptr);
    AbreTrava();
    ASSERT_EQ(estacao.Pede(QStringLiteral("trava 01.01.101 003")), QStringLiteral("ok"));
    DigitaNaCelula(Grade(), kLinhaLubrificante, kColunaTotal, QStringLiteral("150"));
    ASSERT_EQ(janela->vgSituacao, -3);
    // The save's first try meets the lock and waits, its unit rolled back; the wait runs the events,
    // and the other station then writes and lets its lock go.
    QString resposta;
    QTimer::singleShot(0, janela, [&] { resposta = estacao.Pede(QStringLiteral("total 01.01.101 003 217.65")); });
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(resposta, QStringLiteral("ok"));
    EXPECT_EQ(a->erros, std::vector<int>{3600});
    EXPECT_EQ(Consulta("SELECT CStr(Total) FROM [Item abastece] WHERE Codigo_c = '003'"), QStringList{QStringLiteral("217,65")});
    EXPECT_EQ(TotalGuardado(), QStringLiteral("601,32"));
    EXPECT_EQ(TotalGuardado(), SomaDosItens());
    EXPECT_TRUE(divergencias.isEmpty()) << divergencias.join(u'|').toStdString();
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(ValorDecimal(janela->Detalhe()->Linha(kLinhaLubrificante).value(kColunaTotal)), Decimal::fromDouble(217.65));
    EXPECT_EQ(janela->txtCp(kTotal)->text(), QStringLiteral("601,32"));
}

// A row changed by the other station before the save here is refused with "Conflito de atualização";
// the window then shows what is stored: the row and the header's total alike.
TEST_F(ItensEntreEstacoes, LinhaRecusadaMostraOTotalGuardado) {
    ASSERT_NE(AbreAbastecimento(), nullptr);
    AbreTrava();
    ASSERT_EQ(janela->txtCp(kTotal)->text(), QStringLiteral("501,32"));
    ASSERT_EQ(estacao.Pede(QStringLiteral("total 01.01.101 003 217.65")), QStringLiteral("ok"));
    DigitaNaCelula(Grade(), kLinhaLubrificante, kColunaTotal, QStringLiteral("150"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->erros, std::vector<int>{3600});
    EXPECT_EQ(TotalGuardado(), QStringLiteral("601,32"));
    EXPECT_EQ(janela->txtCp(kTotal)->text(), QStringLiteral("601,32"));
    EXPECT_EQ(ValorDecimal(janela->Detalhe()->Linha(kLinhaLubrificante).value(kColunaTotal)), Decimal::fromDouble(217.65));
}

// F2 on a fill-up the other station has deleted: the window tells it and moves off it, to the
// fill-up before it with its items, as after a delete made here.
TEST_F(ItensEntreEstacoes, F2NumLancamentoExcluidoMostraOQueFicou) {
    Lancamento("01.01.102", {{"1 - COMBUSTÍVEL", "001", "50", "6.674", "333.70"}});
    ASSERT_NE(AbreAbastecimento(), nullptr);
    a->Menu(QStringLiteral("Menu_Seguinte"));
    ASSERT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("01.01.102"));
    ASSERT_EQ(estacao.Pede(QStringLiteral("exclui 01.01.102")), QStringLiteral("ok"));
    // What the window shows while the message is up.
    QString sobAMensagem;
    {
        auto olhaAJanela = shell::costuras::ErroDaOperacao.EmTeste([&](const shell::RespostaExecutar::Erro& e) {
            sobAMensagem = janela->txtCp(kNumero)->text() + u' ' + janela->txtCp(kTotal)->text();
            a->Erro(e);
        });
        AbreTrava();
    }
    EXPECT_EQ(sobAMensagem, QStringLiteral("01.01.101 501,32"));
    EXPECT_EQ(a->erros, std::vector<int>{3167});
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("01.01.101"));
    EXPECT_EQ(janela->txtCp(kTotal)->text(), QStringLiteral("501,32"));
    EXPECT_EQ(janela->Detalhe()->Linhas(), 3);
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
}

// What another station did to the header, as a row deleted or saved here meets it: the clerk reads
// it in words, nothing is written here, and the window shows what the file holds afterwards.
enum class AcaoNoItem { Exclui, GravaNovo };
struct CasoCabecalho {
    const char* nome;
    AcaoNoItem acao;     // deletes the lubricant row (no F2 here), or saves a new row (F2 here)
    const char* comando; // what the other station does to fill-up 01.01.102 meanwhile
    const char* dito;    // what the clerk reads
    const char* numero;  // the fill-up the window shows afterwards
    const char* data;    // and its date
    const char* total;   // and its total, as stored
    int itens;           // the items of 01.01.102 stored afterwards
};
void PrintTo(const CasoCabecalho& c, std::ostream* os) {
    *os << c.nome;
}

const CasoCabecalho kCasosCabecalho[] = {
    {"ExcluiSobF2DeOutra", AcaoNoItem::Exclui, "f2 01.01.102",
     "Outra estação está alterando este registro: o item não foi excluído. Tente de novo depois que ela gravar ou "
     "cancelar a alteração.",
     "01.01.102", "01/01/2024", "451,35", 2},
    {"ExcluiNoRedatado", AcaoNoItem::Exclui, "redata 01.01.102 2024-01-02",
     "Outra estação alterou este registro (Data) depois que ele foi lido aqui: o item não foi excluído. A janela "
     "mostra agora o registro como está gravado.",
     "01.01.102", "02/01/2024", "451,35", 2},
    {"ExcluiNoExcluido", AcaoNoItem::Exclui, "exclui 01.01.102",
     "Outra estação excluiu este registro: o item não foi excluído. A janela passa a mostrar um registro gravado.",
     "01.01.101", "01/01/2024", "501,32", 0},
    {"GravaNoRedatado", AcaoNoItem::GravaNovo, "redata 01.01.102 2024-01-02",
     "Outra estação alterou este registro (Data) depois que ele foi lido aqui: o item não foi gravado. A janela "
     "mostra agora o registro como está gravado.",
     "01.01.102", "02/01/2024", "451,35", 2},
    {"GravaNoExcluido", AcaoNoItem::GravaNovo, "exclui 01.01.102",
     "Outra estação excluiu este registro: o item não foi gravado. A janela passa a mostrar um registro gravado.",
     "01.01.101", "01/01/2024", "501,32", 0},
};

class CabecalhoNoutraEstacao : public ItensEntreEstacoes, public ::testing::WithParamInterface<CasoCabecalho> {};

// The window stands on fill-up 01.01.102 (a fuel and a lubricant item); the other station holds it
// under F2, re-dates it or deletes it before the row's delete or save here.
TEST_P(CabecalhoNoutraEstacao, ItemRecusadoDizOQueHouveEMostraOGuardado) {
    const CasoCabecalho& caso = GetParam();
    a->Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                              "VALUES ('004', '2 - LUBRIFICANTE', 'OLEO 15W40', 20)"));
    Lancamento("01.01.102", {{"1 - COMBUSTÍVEL", "001", "50", "6.674", "333.70"},
                             {"2 - LUBRIFICANTE", "003", "1", "117.65", "117.65"}});
    ASSERT_NE(AbreAbastecimento(), nullptr);
    a->Menu(QStringLiteral("Menu_Seguinte"));
    ASSERT_EQ(janela->txtCp(kNumero)->text(), QStringLiteral("01.01.102"));
    if (caso.acao == AcaoNoItem::GravaNovo) {
        AbreTrava();
        const int nova = janela->Detalhe()->Linhas() - 1;
        DigitaNaCelula(Grade(), nova, 0, QStringLiteral("2 - LUBRIFICANTE"));
        DigitaNaCelula(Grade(), nova, 1, QStringLiteral("004"));
        DigitaNaCelula(Grade(), nova, 2, QStringLiteral("1"));
        DigitaNaCelula(Grade(), nova, 3, QStringLiteral("20"));
        ASSERT_EQ(janela->vgSituacao, -2);
    }
    ASSERT_EQ(estacao.Pede(QString::fromUtf8(caso.comando)), QStringLiteral("ok"));
    a->mensagens.clear();
    if (caso.acao == AcaoNoItem::Exclui) {
        Grade().setFocus();
        Grade().setCurrentIndex(Grade().model()->index(kLinhaLubrificante, 0));
        QTest::keyClick(&Grade(), Qt::Key_Delete);
        QApplication::processEvents();
    } else {
        a->Menu(QStringLiteral("Menu_Salva"));
    }
    EXPECT_TRUE(a->erros.empty()) << a->erros.size() << " erro(s), o primeiro " << (a->erros.empty() ? 0 : a->erros[0]);
    EXPECT_EQ(a->mensagens, QStringList{QString::fromUtf8(caso.dito)});
    EXPECT_EQ(Consulta("SELECT Count(*) FROM [Item abastece] WHERE [Numero abastece] = '01.01.102'"),
              QStringList{QString::number(caso.itens)});
    EXPECT_EQ(Consulta("SELECT Count(*) FROM [Item abastece] WHERE Codigo_c = '004'"), QStringList{QStringLiteral("0")});
    if (caso.itens > 0) {
        EXPECT_EQ(TotalGuardado("01.01.102"), SomaDosItens("01.01.102"));
    }
    EXPECT_TRUE(divergencias.isEmpty()) << divergencias.join(u'|').toStdString();
    // The window: the record shown is stored, with its stored rows and total, and at rest.
    EXPECT_EQ(janela->txtCp(kNumero)->text(), QString::fromUtf8(caso.numero));
    EXPECT_EQ(janela->txtCp(kData)->text(), QString::fromUtf8(caso.data));
    EXPECT_EQ(TotalGuardado(caso.numero), QString::fromUtf8(caso.total));
    EXPECT_EQ(janela->txtCp(kTotal)->text(), QString::fromUtf8(caso.total));
    const QStringList itensNaTela = a->Consulta(QStringLiteral("SELECT Count(*) FROM [Item abastece] WHERE "
                                                            "[Numero abastece] = '%1'").arg(QString::fromUtf8(caso.numero)));
    EXPECT_EQ(QStringList{QString::number(janela->Detalhe()->Linhas() - 1)}, itensNaTela);
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(janela->Detalhe()->EstadoLinha(), shell::LinhaPendente::Nenhuma);
    EXPECT_FALSE(platform::LinhaEstado::Ultimo().contains(QStringLiteral("já está gravado")))
        << platform::LinhaEstado::Ultimo().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, CabecalhoNoutraEstacao, ::testing::ValuesIn(kCasosCabecalho),
                         [](const ::testing::TestParamInfo<CasoCabecalho>& i) { return std::string(i.param.nome); });

// The header held under F2 by the other station no longer: the item is deleted as asked, its total
// taken off the header's.
TEST_F(ItensEntreEstacoes, ItemExcluidoDepoisQueAOutraEstacaoSoltaOCabecalho) {
    ASSERT_NE(AbreAbastecimento(), nullptr);
    ASSERT_EQ(estacao.Pede(QStringLiteral("f2 01.01.101")), QStringLiteral("ok"));
    Grade().setFocus();
    Grade().setCurrentIndex(Grade().model()->index(kLinhaLubrificante, 0));
    QTest::keyClick(&Grade(), Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_EQ(Consulta("SELECT Count(*) FROM [Item abastece]"), QStringList{QStringLiteral("2")});
    ASSERT_EQ(estacao.Pede(QStringLiteral("solta 01.01.101")), QStringLiteral("ok"));
    a->mensagens.clear();
    Grade().setCurrentIndex(Grade().model()->index(kLinhaLubrificante, 0));
    QTest::keyClick(&Grade(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(Consulta("SELECT Codigo_c FROM [Item abastece]"), QStringList{QStringLiteral("001")});
    EXPECT_EQ(TotalGuardado(), QStringLiteral("383,67"));
    EXPECT_EQ(janela->txtCp(kTotal)->text(), QStringLiteral("383,67"));
}

// A header save refused because another station changed the record since it was read (here: it
// deleted the lubricant item, moving the header's total) shows the record as stored: the total and
// the rows alike, the deleted item gone from the grid. Nothing typed here is written.
TEST_F(ItensEntreEstacoes, CabecalhoRecusadoMostraOsItensGuardados) {
    ASSERT_NE(AbreAbastecimento(), nullptr);
    AbreTrava();
    DigitaCampo(*janela, kOdometro, QStringLiteral("1600"));
    ASSERT_EQ(janela->vgSituacao, Sit::Alterando);
    ASSERT_EQ(estacao.Pede(QStringLiteral("excluiitem 01.01.101 003")), QStringLiteral("ok"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->erros, std::vector<int>{3600});
    EXPECT_EQ(Consulta("SELECT CStr(Kmrodados) FROM Abastecimento"), QStringList{QStringLiteral("1500")});
    EXPECT_EQ(TotalGuardado(), QStringLiteral("383,67"));
    EXPECT_EQ(janela->txtCp(kTotal)->text(), QStringLiteral("383,67"));
    ASSERT_EQ(janela->Detalhe()->Linhas(), 2); // the fuel item and the place for a new one
    EXPECT_EQ(janela->Detalhe()->Linha(0).value(1).toString(), QStringLiteral("001"));
}

// Two stations generate one distribution: the other station's generation lands while the question
// is open here. The plan is posted once; this station is told so and creates nothing, and a second
// press tells it again instead of doing nothing without a word.
TEST_F(ItensEntreEstacoes, DistribuicaoGeraSeusLancamentosUmaVez) {
    a->Executa(QStringLiteral("INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, N_carros, "
                              "Litro_carro, Valor_carro) VALUES ('03', '01', '001', 250, 1250, 1, 250, 1250)"));
    const lancamentos::Distribuicao d{QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("001"), 250, 1250, 250, 1250, 1};
    const int planejados = lancamentos::PlanoDistribuicao::GeraDistribuicao(d, 2024).linhas;
    ASSERT_GT(planejados, 1);
    const QStringList quantos{QString::number(planejados)};
    auto* distribuicao = dynamic_cast<lancamentos::frmFrm00411*>(a->Abre(QStringLiteral("frmFrm00411")));
    ASSERT_NE(distribuicao, nullptr);
    ASSERT_TRUE(distribuicao->Botao(1)->isEnabled());
    QString outra;
    a->mensagens.clear();
    {
        auto outraGeraAntes = shell::costuras::ConfirmaDaOperacao.EmTeste([&](const QString& pergunta) {
            if (pergunta.startsWith(QStringLiteral("Deseja criar"))) outra = estacao.Pede(QStringLiteral("gera 03 01 001 2024"));
            return true;
        });
        distribuicao->Botao(1)->click();
    }
    EXPECT_EQ(outra, QStringLiteral("criados ") + quantos[0]);
    EXPECT_EQ(Consulta("SELECT Count(*) FROM Abastecimento WHERE Codigo_trava = '0301001'"), quantos);
    EXPECT_EQ(Consulta("SELECT Count(*) FROM [Item abastece] WHERE [Numero abastece] IN (SELECT [Numero abastece] FROM "
                       "Distribui_carros)"),
              quantos);
    ASSERT_EQ(a->mensagens.size(), 1) << a->mensagens.join(u'|').toStdString();
    EXPECT_TRUE(a->mensagens[0].startsWith(QStringLiteral("Os lançamentos desta distribuição já foram gerados")))
        << a->mensagens[0].toStdString();
    EXPECT_TRUE(a->mensagens[0].contains(quantos[0] + QStringLiteral(" abastecimentos"))) << a->mensagens[0].toStdString();
    EXPECT_FALSE(distribuicao->Botao(1)->isEnabled());
    // Pressed again (the button's state may come late on a station): told again, nothing created.
    a->mensagens.clear();
    EXPECT_EQ(distribuicao->GeraLancamentos(), -1);
    EXPECT_EQ(a->mensagens.size(), 1);
    EXPECT_EQ(Consulta("SELECT Count(*) FROM Abastecimento WHERE Codigo_trava = '0301001'"), quantos);
}

// The other station generates the distribution after this station's first look (no fill-up yet, the
// numbers drawn) and before its unit of work: the claim made again inside the unit, under the write
// lock, posts the plan once, and this generation creates nothing.
TEST_F(ItensEntreEstacoes, DistribuicaoGeradaAntesDaUnidadeNaoSeRepete) {
    const int planejados = DistribuicaoDeMarco();
    ASSERT_GT(planejados, 1);
    QString outra;
    auto outraGera = lancamentos::costuras::AntesDaUnidadeDaGeracao.EmTeste(
        [&] { outra = estacao.Pede(QStringLiteral("gera 03 01 001 2024")); });
    const auto r = lancamentos::PlanoDistribuicao::CriaLancamentosDistribuicao(Marco(), 2024);
    EXPECT_EQ(outra, QStringLiteral("criados %1").arg(planejados));
    EXPECT_EQ(r.criados, 0);
    EXPECT_EQ(r.jaGerados, planejados);
    EXPECT_EQ(Consulta("SELECT Count(*) FROM Abastecimento WHERE Codigo_trava = '0301001'"),
              QStringList{QString::number(planejados)});
}

// The other station changes the plan after this station read it and drew its numbers (a quantity
// changed, a day taken out, a day added): the generation posts the plan as stored inside its unit,
// each row numbered on its own day, the new day's number drawn then.
TEST_F(ItensEntreEstacoes, DistribuicaoGeraOPlanoGuardadoNaUnidade) {
    ASSERT_EQ(DistribuicaoDeMarco(), 5); // days 1, 7, 13, 19 and 25
    const char* const chave = "Mes = '03' AND [Codigo secretaria] = '01' AND Codigo_c = '001'";
    const QStringList mudancas{
        QStringLiteral("UPDATE Distribui_carros SET Qtd_posta = 12.5, Valor = 62.5 WHERE %1 AND Data = #03/01/2024#")
            .arg(QString::fromUtf8(chave)),
        QStringLiteral("DELETE FROM Distribui_carros WHERE %1 AND Data = #03/25/2024#").arg(QString::fromUtf8(chave)),
        QStringLiteral("INSERT INTO Distribui_carros (Mes, [Codigo secretaria], Codigo_c, Codigo_v, Tanque, Dias, Data, "
                       "Qtd_posta, Valor) VALUES ('03', '01', '001', '001', 80, 31, #03/31/2024#, 20, 100)"),
    };
    auto outraPlaneja = lancamentos::costuras::AntesDaUnidadeDaGeracao.EmTeste([&] {
        for (const QString& sql : mudancas) OutraEstacao(sql);
    });
    const auto r = lancamentos::PlanoDistribuicao::CriaLancamentosDistribuicao(Marco(), 2024);
    EXPECT_EQ(r.criados, 5);
    const QStringList plano = Consulta("SELECT Codigo_v & ' ' & Format(Data, 'dd/mm') & ' ' & CStr(Qtd_posta) FROM "
                                       "Distribui_carros ORDER BY Data");
    ASSERT_EQ(plano.size(), 5);
    EXPECT_EQ(plano.first(), QStringLiteral("001 01/03 12,5"));
    EXPECT_EQ(plano.last(), QStringLiteral("001 31/03 20"));
    EXPECT_EQ(Consulta("SELECT Veiculo & ' ' & Format([Data abastece], 'dd/mm') & ' ' & CStr(Qtd_posta) FROM "
                       "[Item abastece] WHERE Month([Data abastece]) = 3 ORDER BY [Data abastece]"),
              plano);
    // Every row carries the number of a fill-up it made, of its own day.
    EXPECT_EQ(Consulta("SELECT Count(*) FROM Distribui_carros WHERE [Numero abastece] Is Null OR Left([Numero "
                       "abastece], 5) <> Format(Data, 'mm.dd') OR [Numero abastece] NOT IN (SELECT [Numero abastece] "
                       "FROM Abastecimento WHERE Codigo_trava = '0301001')"),
              QStringList{QStringLiteral("0")});
}

} // namespace
} // namespace zov::teste
