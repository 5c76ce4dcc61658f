#include "apoio/DiaDoTeste.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "apoio/Espera.h"
#include "apoio/RespostaMensagem.h"
#include "apoio/LeitorDoArquivo.h"
#include "apoio/NotaDeEspera.h"
#include "postings/PerguntaDoItem.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/Sequencial.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoPainel.h"
#include "postings/manutencao/JanelaManutencao.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "postings/manutencao/frmFrm00326.h"
#include "postings/manutencao/frmFrm00417.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/inicio/EsperaArquivo.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace zov::teste {
namespace {

using shell::SituacaoTela::Navegando;

// A unit with the maintenance windows, a vehicle, a supplier, parts and service types.
class Manutencao : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasManutencao());
        a->Executa(QStringLiteral("DELETE FROM Usuario"));
        a->Executa(QStringLiteral("INSERT INTO Usuario (Nome, Exercicio, Numeracao) VALUES ('PREFEITURA', '2025', 'AUTOMATICA')"));
        core::gTbUsuario->Requery();
        a->Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria], Codigo_m, "
                                  "Km_oleo, Km_pneu) VALUES ('001', 'AMBULANCIA', 'AAA1111', '03', '0007', 5000, 40000)"));
        // The vehicle's secretariat and driver are registered: the order takes them as codes.
        a->Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('03', 'SAUDE')"));
        a->Executa(QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0007', 'JOSE')"));
        a->Executa(QStringLiteral("INSERT INTO Fornecedor (Codigo, Nome, Endereco, Bairro, Cep, Cidade, Fone, Cnpj) VALUES "
                                  "('00001', 'AUTO PECAS', 'RUA A, 10', 'CENTRO', '62010-000', 'SOBRAL', '8836110000', "
                                  "'11.222.333/0001-81')"));
        a->Executa(QStringLiteral("INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES "
                                  "('0001', '3 - TROCA DE ÓLEO', 'OLEO 20W50')"));
        a->Executa(QStringLiteral("INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES "
                                  "('0002', '2 - REPOSIÇÃO DE PEÇAS', 'FILTRO DE AR')"));
        a->Executa(QStringLiteral("INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao, Valor_hora) "
                                  "VALUES ('0001', '3 - SERVIÇOS MECÂNICOS', 'MOTOR', 40)"));
    }
    void TearDown() override { a.reset(); }

    QString Um(const QString& sql) const { return a->Consulta(sql).value(0); }

    // Opens a posting window and types a new header: its date, Enter for the number, then the boxes
    // given (the last box typed without leaving it). Null when the window did not open.
    shell::TelaEntrada* NovoCabecalho(const char* classe, const char* data,
                                      const std::vector<std::pair<int, const char*>>& campos) {
        shell::TelaEntrada* janela = a->Abre(QString::fromUtf8(classe));
        if (!janela) return nullptr;
        a->Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, 0, QString::fromUtf8(data), false);
        QTest::keyClick(janela->txtCp(0), Qt::Key_Return);
        for (const auto& [caixa, texto] : campos)
            DigitaCampo(*janela, caixa, QString::fromUtf8(texto), caixa != janela->vgUltimoTabIndex);
        return janela;
    }

    // Types the cells of a new row, then saves it as the main window's Save does.
    void NovoItem(shell::TelaEntrada& janela, const QStringList& celulas) {
        platform::TarvoGrid& grade = *janela.Detalhe()->Grid();
        const int linha = janela.Detalhe()->Linhas() - 1;
        for (int c = 0; c < celulas.size(); ++c)
            if (!celulas[c].isEmpty()) DigitaNaCelula(grade, linha, c, celulas[c]);
        a->Menu(QStringLiteral("Menu_Salva"));
    }

    // Each rule in turn: the field made bad, the save refused with the rule's message and the focus
    // on the field, nothing written; then the field typed back.
    struct Regra {
        int caixa;
        const char* ruim;
        const char* mensagem;
    };
    void ConfereRegras(shell::TelaEntrada& janela, const std::vector<Regra>& regras, const QString& contagem) {
        for (const Regra& r : regras) {
            SCOPED_TRACE(r.mensagem);
            QString antes = janela.txtCp(r.caixa)->text();
            // Tab out of the last box would enter the item grid, which saves the header.
            const bool sai = r.caixa != janela.vgUltimoTabIndex;
            DigitaCampo(janela, r.caixa, QString::fromUtf8(r.ruim), sai);
            a->mensagens.clear();
            a->Menu(QStringLiteral("Menu_Salva"));
            EXPECT_EQ(a->mensagens.value(0), QString::fromUtf8(r.mensagem));
            EXPECT_EQ(QApplication::focusWidget(), janela.txtCp(r.caixa));
            EXPECT_EQ(Um(contagem), QStringLiteral("0"));
            DigitaCampo(janela, r.caixa, antes.remove(u'.').remove(u'/').remove(u':'), sai);
        }
    }

    std::unique_ptr<AmbienteJanelas> a;
};

// The commitment number is kept as typed (in capitals), as the court's review window keeps it: the
// court's file then carries one form of it.
TEST_F(Manutencao, EmpenhoFicaComoDigitado) {
    const struct {
        const char* janela;
        const char* data;
        std::vector<std::pair<int, const char*>> campos;
        int empenho;
        const char* consulta;
    } casos[] = {
        {"frmFrm00324", "15032025", {{2, "1"}, {4, "12000"}, {5, "1"}, {9, "16032025"}, {11, "032025"}}, 10,
         "SELECT Numero_empenho FROM Reposicao"},
        {"frmFrm00326", "02042025", {{2, "1"}, {7, "03042025"}, {9, "042025"}, {10, "8000"}}, 8,
         "SELECT Numero_empenho FROM Servicos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        shell::TelaEntrada* janela = NovoCabecalho(c.janela, c.data, c.campos);
        ASSERT_NE(janela, nullptr);
        DigitaCampo(*janela, c.empenho, QStringLiteral("050/26a"), c.empenho != janela->vgUltimoTabIndex);
        EXPECT_EQ(janela->txtCp(c.empenho)->text(), QStringLiteral("050/26A"));
        a->Menu(QStringLiteral("Menu_Salva"));
        ASSERT_EQ(janela->vgSituacao, Navegando) << a->mensagens.join(u'|').toStdString();
        EXPECT_EQ(Um(QString::fromUtf8(c.consulta)), QStringLiteral("050/26A"));
        EXPECT_EQ(janela->txtCp(c.empenho)->text(), QStringLiteral("050/26A"));
        janela->close();
    }
}

// The commitment date and the month of sending take their defaults while the posting is typed,
// seen before the save (today, and the posting's month, following its date); a save refused for
// another box changes neither on the screen, and the save that goes through stores what was seen.
TEST_F(Manutencao, PadroesVistosAntesERecusaNaoOsPoe) {
    enum { kDataEmpenho = 9, kEnvio = 11 };
    shell::TelaEntrada* janela = NovoCabecalho("frmFrm00324", "15032025", {{2, "1"}, {5, "1"}, {10, "55"}});
    ASSERT_NE(janela, nullptr);
    const QString hoje = zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(janela->txtCp(kDataEmpenho)->text(), hoje) << "the default is not seen before the save";
    EXPECT_EQ(janela->txtCp(kEnvio)->text(), QStringLiteral("032025")) << "the default is not seen before the save";
    DigitaCampo(*janela, 0, QStringLiteral("16042025"), false);
    EXPECT_EQ(janela->txtCp(kEnvio)->text(), QStringLiteral("042025")) << "the month does not follow the date";
    const QString empenho = janela->txtCp(kDataEmpenho)->text();
    const QString envio = janela->txtCp(kEnvio)->text();

    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(a->mensagens, QStringList{QStringLiteral("Odometro inválido!")});
    EXPECT_EQ(janela->txtCp(kDataEmpenho)->text(), empenho);
    EXPECT_EQ(janela->txtCp(kEnvio)->text(), envio);
    EXPECT_EQ(Um(QStringLiteral("SELECT Count(*) FROM Reposicao")), QStringLiteral("0"));

    a->mensagens.clear();
    DigitaCampo(*janela, 4, QStringLiteral("12000"), false);
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Navegando) << a->mensagens.join(u'|').toStdString();
    EXPECT_EQ(Um(QStringLiteral("SELECT Format(Data_empenho, 'dd/mm/yyyy') & '|' & Envio FROM Reposicao")),
              empenho + u'|' + envio);
}

const char* const kTotalReposicao = "SELECT Format([Total reposicao], '0.00') FROM Reposicao";
const char* const kSomaItensReposicao = "SELECT Format(Sum(Total), '0.00') FROM [Item reposicao]";

// A refused odometer told by the message box as the program shows it, answered by Enter: the focus
// is back in the odometer with its text selected, so the value typed next replaces it and is
// stored; in the parts and the services postings alike, saved by Ctrl+S or the tool bar's button.
TEST_F(Manutencao, AposOdometroInvalidoOFocoVoltaAoOdometro) {
    const struct {
        const char* janela;
        const char* data;
        std::vector<std::pair<int, const char*>> campos;
        int odometro;
        const char* consulta;
    } janelas[] = {
        {"frmFrm00324", "15032025", {{2, "1"}, {4, "0"}, {5, "1"}, {10, "55"}}, 4, "SELECT Kmveiculo FROM Reposicao"},
        {"frmFrm00326", "02042025", {{2, "1"}, {5, "s-1"}, {7, "03042025"}, {8, "9"}, {9, "042025"}, {10, "0"}}, 10,
         "SELECT Kmveiculo FROM Servicos"},
    };
    enum class Gravacao { CtrlS, Barra };
    for (const Gravacao forma : {Gravacao::CtrlS, Gravacao::Barra}) {
        for (const auto& c : janelas) {
            SCOPED_TRACE(std::string(c.janela) + " " + std::to_string(static_cast<int>(forma)));
            a->Executa(QStringLiteral("DELETE FROM Reposicao"));
            a->Executa(QStringLiteral("DELETE FROM Servicos"));
            shell::TelaEntrada* janela = NovoCabecalho(c.janela, c.data, c.campos);
            ASSERT_NE(janela, nullptr);
            QLineEdit* odometro = janela->txtCp(c.odometro);
            {
                // The box the program itself shows.
                auto caixaDoPrograma = shell::costuras::MensagemDaOperacao.EmTeste({});
                RespostaMensagem resposta;
                auto* salva = janela->window()->findChild<QAbstractButton*>(QStringLiteral("botSalva"));
                ASSERT_NE(salva, nullptr);
                if (forma == Gravacao::Barra)
                    QTest::mouseClick(salva, Qt::LeftButton);
                else
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
                EXPECT_EQ(resposta.texto, QStringLiteral("Odometro inválido!"));
                // The window system gives the main window back its activation once the box is gone.
                janela->window()->activateWindow();
                EXPECT_TRUE(EsperaQue([&] { return QApplication::focusWidget() == odometro; }))
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nenhum");
                EXPECT_EQ(odometro->selectedText(), odometro->text());
                QTest::keyClicks(odometro, QStringLiteral("12500"));
                EXPECT_EQ(odometro->text(), QStringLiteral("12.500"));
            }
            a->MensagensModais();
            a->mensagens.clear();
            a->Menu(QStringLiteral("Menu_Salva"));
            EXPECT_TRUE(a->mensagens.isEmpty()) << a->mensagens.join(u'|').toStdString();
            EXPECT_EQ(Um(QString::fromUtf8(c.consulta)), QStringLiteral("12500"));
            AmbienteJanelas::Fecha(janela);
        }
    }
}

// The whole life of a parts replacement as a user types it: the day's number drawn on Enter in the
// date, every rule refusing in turn, the save, items added, changed and deleted with the header
// total equal to the sum of the items after each step, the oil mark on the vehicle, the header
// deleted with its items.
TEST_F(Manutencao, ReposicaoComItens) {
    shell::TelaEntrada* janela = a->Abre(QStringLiteral("frmFrm00324"));
    ASSERT_NE(janela, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, 0, QStringLiteral("15032025"), false);
    QTest::keyClick(janela->txtCp(0), Qt::Key_Return);
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("03.15.001"));
    EXPECT_FALSE(janela->txtCp(1)->isEnabled()); // automatic numbering
    const std::pair<int, const char*> campos[] = {{2, "1"}, {4, "12000"}, {5, "1"}, {6, "nf-77"}, {8, "3,00"},
                                                  {9, "16032025"}, {10, "55"}};
    for (const auto& [caixa, texto] : campos) DigitaCampo(*janela, caixa, QString::fromUtf8(texto));
    janela->txtCp(11)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(janela->txtCp(11)->text(), QStringLiteral("032025")); // month of sending from the date
    ConfereRegras(*janela,
                  // Each names its box by its label; a month of sending left 000000 takes the
                  // posting's month before the rules, as entering the box gives it.
                  {{0, "", "Data não pode ser vazia!"},
                   {2, "", "Veículo não pode ser vazio!"},
                   {4, "0", "Odometro inválido!"},
                   {5, "", "Fornecedor não pode ser vazio!"},
                   {9, "31022025", "Data do Empenho: 31/02/2025 não é uma data válida! Digite o dia, o mês e o ano, como 15/08/2025."},
                   {10, "", "Empenho não pode ser vazio!"}},
                  QStringLiteral("SELECT Count(*) FROM Reposicao"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Navegando);
    // The header carries its vehicle's secretariat, as its items do: the reports by secretariat
    // read the header's (its discount, its invoice).
    EXPECT_EQ(Um(QStringLiteral("SELECT [Numero reposicao] & '|' & Veiculo & '|' & [Codigo secretaria] & '|' & Codigo & "
                                "'|' & Nota_fiscal & '|' & Desconto_valor & '|' & Envio FROM Reposicao")),
              QStringLiteral("03.15.001|001|03|00001|NF-77|3|032025"));
    EXPECT_TRUE(shell::gAlteracaoLiberada); // a new posting stays open for its items

    struct Passo {
        int linha;                // -1 a new row
        QStringList celulas;
        const char* total;
    };
    const Passo passos[] = {
        {-1, {"3", "1", "1", "10,00"}, "10,00"},
        {-1, {"2", "2", "2", "5,50"}, "15,50"},
        {1, {"", "", "", "7,00"}, "12,50"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.total);
        if (p.linha < 0) {
            NovoItem(*janela, p.celulas);
        } else {
            for (int c = 0; c < p.celulas.size(); ++c)
                if (!p.celulas[c].isEmpty()) DigitaNaCelula(*janela->Detalhe()->Grid(), p.linha, c, p.celulas[c]);
            a->Menu(QStringLiteral("Menu_Salva"));
        }
        EXPECT_EQ(Um(QString::fromUtf8(kTotalReposicao)), QString::fromUtf8(p.total));
        EXPECT_EQ(Um(QString::fromUtf8(kSomaItensReposicao)), QString::fromUtf8(p.total));
    }
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT [Tipo reposicao] & '|' & [Codigo secretaria] & '|' & [Numero reposicao] "
                                         "FROM [Item reposicao] ORDER BY Codigo_p")),
              (QStringList{QStringLiteral("3 - TROCA DE ÓLEO|03|03.15.001"),
                           QStringLiteral("2 - REPOSIÇÃO DE PEÇAS|03|03.15.001")}));
    // The new oil item set the next oil change; the other item and the edit left both marks alone.
    EXPECT_EQ(Um(QStringLiteral("SELECT Odometro_troca & '|' & Nz(Odometro_troca_pneu, 0) FROM Veiculo")),
              QStringLiteral("17000|0"));

    // A bad row is refused with its message and writes nothing.
    a->mensagens.clear();
    NovoItem(*janela, {"2", "2", "0", "1,00"});
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Quantidade inválida!"));
    a->Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Count(*) FROM [Item reposicao]")), QStringLiteral("2"));

    // Deleting the first row lowers the total by its value.
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    grade.setCurrentIndex(grade.model()->index(0, 0));
    emit grade.PedeExclusao();
    QApplication::processEvents();
    EXPECT_EQ(Um(QString::fromUtf8(kTotalReposicao)), QStringLiteral("7,00"));
    EXPECT_EQ(Um(QString::fromUtf8(kSomaItensReposicao)), QStringLiteral("7,00"));

    // The discount is stored as typed; the total stays the sum of the items.
    EXPECT_EQ(Um(QStringLiteral("SELECT Desconto_valor & '' FROM Reposicao")), QStringLiteral("3"));

    // Enter in the date of a saved posting never draws a number.
    QTest::keyClick(janela->txtCp(0), Qt::Key_F2);
    QTest::keyClick(janela->txtCp(0), Qt::Key_Return);
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("03.15.001"));
    EXPECT_EQ(Um(QStringLiteral("SELECT [NUMERO CONTADOR] FROM Contador_reposicao")), QStringLiteral("03.15.001"));
    EXPECT_EQ(janela->vgSituacao, Navegando);
    // Nor may its date move away from its items.
    a->mensagens.clear();
    DigitaCampo(*janela, 0, QStringLiteral("16032025"));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Lançamento com itens: data, número e veículo não podem ser alterados!"));
    a->Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Format([Data reposicao], 'dd/mm/yyyy') FROM Reposicao")), QStringLiteral("15/03/2025"));

    // The header goes with its items.
    a->Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Count(*) FROM Reposicao")), QStringLiteral("0"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Count(*) FROM [Item reposicao]")), QStringLiteral("0"));
}

// The next number of the day follows the counter; a year other than the working year is refused.
TEST_F(Manutencao, NumeracaoDiaria) {
    a->Executa(QStringLiteral("INSERT INTO Contador_reposicao ([Mes contador], [NUMERO CONTADOR]) VALUES ('03.15', '03.15.041')"));
    shell::TelaEntrada* janela = a->Abre(QStringLiteral("frmFrm00324"));
    ASSERT_NE(janela, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, 0, QStringLiteral("15032025"), false);
    QTest::keyClick(janela->txtCp(0), Qt::Key_Return);
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("03.15.042"));
    // A second Enter on the same date keeps the number drawn.
    QTest::keyClick(janela->txtCp(0), Qt::Key_Return);
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("03.15.042"));
    EXPECT_EQ(Um(QStringLiteral("SELECT [NUMERO CONTADOR] FROM Contador_reposicao")), QStringLiteral("03.15.042"));
    a->mensagens.clear();
    DigitaCampo(*janela, 0, QStringLiteral("16032024"), false);
    QTest::keyClick(janela->txtCp(0), Qt::Key_Return);
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Ano incompatível com o exercício no cadastro do Usuário"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Count(*) FROM Contador_reposicao")), QStringLiteral("1"));
}

// The searches by number (typed with or without its dots) and by invoice; a number not found
// leaves the window where it was, with the message.
TEST_F(Manutencao, PesquisasDaReposicao) {
    for (const char* sql : {"INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Nota_fiscal) "
                            "VALUES (#03/15/2025#, '03.15.001', '001', 'NF-1')",
                            "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Nota_fiscal) "
                            "VALUES (#03/16/2025#, '03.16.002', '001', 'NF-2')"})
        a->Executa(QString::fromUtf8(sql));
    auto* janela = dynamic_cast<lancamentos::JanelaManutencao*>(a->Abre(QStringLiteral("frmFrm00324")));
    ASSERT_NE(janela, nullptr);
    struct Caso {
        int botao;
        const char* resposta;
        const char* numero;
        const char* mensagem;
    };
    const Caso casos[] = {
        {1, "0316002", "03.16.002", ""},
        {1, "03.15.001", "03.15.001", ""},
        {1, "0401009", "03.15.001", "Número da Reposição não encontrado!"},
        {2, "NF-2", "03.16.002", ""},
        {2, "NF-9", "03.16.002", "Nota Fiscal não encontrado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        auto resposta = janela->pedeTexto.EmTeste([&c](const QString&, const QString&) { return QString::fromUtf8(c.resposta); });
        a->mensagens.clear();
        ASSERT_TRUE(janela->Botao(c.botao)->isEnabled());
        janela->Botao(c.botao)->click();
        EXPECT_EQ(janela->txtCp(1)->text(), QString::fromUtf8(c.numero));
        EXPECT_EQ(a->mensagens.value(0), QString::fromUtf8(c.mensagem));
    }
    EXPECT_FALSE(janela->Botao(0)->isEnabled()); // the requisition report is not there yet
}

// A search in a window whose table holds no posting says it found nothing; the empty table has no
// record to come back to, which must not end the program.
TEST_F(Manutencao, PesquisaSemReposicoes) {
    auto* janela = dynamic_cast<lancamentos::JanelaManutencao*>(a->Abre(QStringLiteral("frmFrm00324")));
    ASSERT_NE(janela, nullptr);
    auto resposta = janela->pedeTexto.EmTeste([](const QString&, const QString&) { return QStringLiteral("NF-1"); });
    ASSERT_TRUE(janela->Botao(2)->isEnabled());
    janela->Botao(2)->click();
    EXPECT_EQ(a->mensagens, QStringList{QStringLiteral("Nota Fiscal não encontrado!")});
    EXPECT_TRUE(a->erros.empty());
}

// Other services: the value proposed from the hours and the service type, its rules, its total,
// its items changed only while the edit lock is open.
TEST_F(Manutencao, ServicoComItens) {
    EXPECT_EQ(lancamentos::frmFrm00326::CalculaTotalItem(QStringLiteral("0001"), Decimal::fromRaw(25000)).format(2),
              QStringLiteral("100,00"));
    EXPECT_EQ(lancamentos::frmFrm00326::CalculaTotalItem(QStringLiteral("0001"), Decimal()).format(2),
              QStringLiteral("0,00"));
    shell::TelaEntrada* janela = a->Abre(QStringLiteral("frmFrm00326"));
    ASSERT_NE(janela, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, 0, QStringLiteral("02042025"), false);
    QTest::keyClick(janela->txtCp(0), Qt::Key_Return);
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("04.02.001"));
    const std::pair<int, const char*> campos[] = {{2, "1"}, {5, "s-1"}, {7, "03042025"}, {8, "9"}, {9, "042025"},
                                                  {10, "8000"}};
    for (const auto& [caixa, texto] : campos)
        DigitaCampo(*janela, caixa, QString::fromUtf8(texto), caixa != janela->vgUltimoTabIndex);
    ConfereRegras(*janela,
                  // A commitment date or month of sending left empty takes its default first.
                  {{0, "", "Data não pode ser vazia!"},
                   {2, "", "Veículo não pode ser vazio!"},
                   {10, "0", "Odometro inválido!"},
                   {7, "31022025", "Data de Empenho: 31/02/2025 não é uma data válida! Digite o dia, o mês e o ano, como 15/08/2025."},
                   {8, "", "Empenho não pode ser vazio!"}},
                  QStringLiteral("SELECT Count(*) FROM Servicos"));
    a->Menu(QStringLiteral("Menu_Salva")); // no supplier: allowed here
    ASSERT_EQ(janela->vgSituacao, Navegando);
    EXPECT_EQ(Um(QStringLiteral("SELECT [Codigo secretaria] FROM Servicos")), QStringLiteral("03"));
    NovoItem(*janela, {"3", "1", "2,5", ""});
    EXPECT_EQ(Um(QStringLiteral("SELECT Format(Total, '0.00') & '|' & [Codigo secretaria] FROM [Item servico]")),
              QStringLiteral("100,00|03"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Format([Total servico], '0.00') FROM Servicos")), QStringLiteral("100,00"));
    a->mensagens.clear();
    NovoItem(*janela, {"3", "1", "0", ""});
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Valor R$ inválido!"));
    a->Menu(QStringLiteral("Menu_Cancela"));
    // Lock closed: the grid takes no typing.
    shell::gAlteracaoLiberada = false;
    janela->Reposition();
    DigitaNaCelula(*janela->Detalhe()->Grid(), 0, 3, QStringLiteral("120"));
    EXPECT_EQ(janela->Detalhe()->EstadoLinha(), shell::LinhaPendente::Nenhuma);
    EXPECT_EQ(Um(QStringLiteral("SELECT Format([Total servico], '0.00') FROM Servicos")), QStringLiteral("100,00"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Nz(Odometro_troca, 0) FROM Veiculo")), QStringLiteral("0"));
}

// An item row left without one of its cells is refused naming that column by its heading, in
// words that agree with it; the row is not written and the header's saved state stays.
TEST_F(Manutencao, ItemIncompletoNomeiaAColuna) {
    struct Cabecalho {
        const char* janela;
        const char* data;
        std::vector<std::pair<int, const char*>> campos;
        const char* itens; // counts the rows written
    };
    const Cabecalho cabecalhos[] = {
        {"frmFrm00324", "15032025", {{2, "1"}, {4, "12000"}, {5, "1"}, {9, "16032025"}, {10, "55"}, {11, "032025"}},
         "SELECT Count(*) FROM [Item reposicao]"},
        {"frmFrm00326", "02042025", {{2, "1"}, {7, "03042025"}, {8, "9"}, {9, "042025"}, {10, "8000"}},
         "SELECT Count(*) FROM [Item servico]"},
        {"frmFrm00417", "05052025", {{2, "1"}, {6, "carlos"}, {7, "1"}}, "SELECT Count(*) FROM Orcamento_item"},
    };
    struct Linha {
        int cabecalho; // index in cabecalhos
        QStringList celulas;
        const char* recusa;
    };
    const Linha linhas[] = {
        {0, {"", "", "1", "1,00"}, "Tipo de Reposição não pode ser vazio!"},
        {0, {"2", "", "1", "1,00"}, "Descrição da Peça não pode ser vazia!"},
        {0, {"2", "2", "0", "1,00"}, "Quantidade inválida!"},
        {0, {"2", "2", "1", "0"}, "Valor R$ inválido!"},
        {1, {"", "", "2,5", "10,00"}, "Tipo de Serviço não pode ser vazio!"},
        {1, {"3", "", "2,5", "10,00"}, "Descrição do Serviço não pode ser vazia!"},
        {1, {"3", "1", "0", ""}, "Valor R$ inválido!"},
        {2, {"", "2", "3", "12,5"}, "Item não pode ser vazio!"},
        {2, {"1", "", "3", "12,5"}, "Descrição da Peça não pode ser vazia!"},
        {2, {"1", "2", "0", "12,5"}, "Quantidade inválida!"},
    };
    for (const Linha& l : linhas) {
        const Cabecalho& c = cabecalhos[l.cabecalho];
        SCOPED_TRACE(std::string(c.janela) + ": " + l.recusa);
        a.reset();
        SetUp(); // a fresh unit for each row
        shell::TelaEntrada* janela = NovoCabecalho(c.janela, c.data, c.campos);
        ASSERT_NE(janela, nullptr);
        a->Menu(QStringLiteral("Menu_Salva"));
        ASSERT_EQ(janela->vgSituacao, Navegando) << a->mensagens.join(u'|').toStdString();
        a->mensagens.clear();
        NovoItem(*janela, l.celulas);
        EXPECT_EQ(a->mensagens, QStringList{QString::fromUtf8(l.recusa)});
        EXPECT_EQ(Um(QString::fromUtf8(c.itens)), QStringLiteral("0"));
        a->Menu(QStringLiteral("Menu_Cancela"));
    }
}

// A header saved by entering its items (a click into the item grid) while another station's
// commit waits behind a reader: the save waits with the note, and the focus the grid gets back when
// the note closes saves nothing again. The header is stored once, without a box, the window stays on
// it, and the item typed next counts in its own header alone: the posting the window showed before
// keeps its total. In the three maintenance windows, whose rules run the events before the save
// writes (the focus given back arrives there, the first save not ended).
TEST_F(Manutencao, CabecalhoGravadoAoEntrarNosItensDepoisDeEsperarUmaVez) {
    const struct {
        const char* janela;
        QStringList anterior; // the posting shown before the insert, with its item of 860,56
        const char* data;
        std::vector<std::pair<int, const char*>> campos;
        const char* numero; // the new posting's number
        QStringList item;
        const char* cabecalhos; // each header, with its total where it keeps one
        const char* itens;      // the items' values summed by header
        QStringList esperados;  // what both answer in the end
    } casos[] = {
        {"frmFrm00324",
         {QStringLiteral("INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, [Total reposicao], "
                         "Kmveiculo, Codigo) VALUES (#03/14/2025#, '03.14.001', '001', 860.56, 11000, '00001')"),
          QStringLiteral("INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, [Tipo reposicao], "
                         "Codigo_p, Qtd_peca, Total) VALUES (#03/14/2025#, '03.14.001', '001', "
                         "'2 - REPOSIÇÃO DE PEÇAS', '0002', 1, 860.56)")},
         "15032025", {{2, "1"}, {4, "12000"}, {5, "1"}, {9, "16032025"}, {10, "55"}, {11, "032025"}}, "03.15.001",
         {"2", "2", "1", "12,50"},
         "SELECT [Numero reposicao] & '|' & Format([Total reposicao], '0.00') FROM Reposicao ORDER BY 1",
         "SELECT [Numero reposicao] & '|' & Format(Sum(Total), '0.00') FROM [Item reposicao] "
         "GROUP BY [Numero reposicao] ORDER BY 1",
         {QStringLiteral("03.14.001|860,56"), QStringLiteral("03.15.001|12,50")}},
        {"frmFrm00326",
         {QStringLiteral("INSERT INTO Servicos ([Data servico], [Numero servico], Veiculo, [Total servico], Kmveiculo) "
                         "VALUES (#04/01/2025#, '04.01.001', '001', 860.56, 7000)"),
          QStringLiteral("INSERT INTO [Item servico] ([Data servico], [Numero servico], Veiculo, Tipo_servico, "
                         "[Codigo servico], Qtd_hora, Total) VALUES (#04/01/2025#, '04.01.001', '001', "
                         "'3 - SERVIÇOS MECÂNICOS', '0001', 1, 860.56)")},
         "02042025", {{2, "1"}, {7, "03042025"}, {8, "9"}, {9, "042025"}, {10, "8000"}}, "04.02.001",
         {"3", "1", "2,5", ""},
         "SELECT [Numero servico] & '|' & Format([Total servico], '0.00') FROM Servicos ORDER BY 1",
         "SELECT [Numero servico] & '|' & Format(Sum(Total), '0.00') FROM [Item servico] "
         "GROUP BY [Numero servico] ORDER BY 1",
         {QStringLiteral("04.01.001|860,56"), QStringLiteral("04.02.001|100,00")}},
        {"frmFrm00417",
         {QStringLiteral("INSERT INTO Orcamento (Numero_orcamento, Data, Codigo_v) VALUES ('0007/2025', #01/10/2025#, '001')"),
          QStringLiteral("INSERT INTO Orcamento_item (Numero_orcamento, Codigo_v, N_item, Codigo_p, Quantidade, Valor) "
                         "VALUES ('0007/2025', '001', '001', '0002', 1, 860.56)")},
         "05052025", {{2, "1"}, {6, "carlos"}, {7, "1"}}, "0008/2025", {"1", "2", "3", "12,5"},
         "SELECT Numero_orcamento & '|' & (SELECT Format(Sum(Valor), '0.00') FROM Orcamento_item AS i "
         "WHERE i.Numero_orcamento = Orcamento.Numero_orcamento) FROM Orcamento ORDER BY 1",
         "SELECT Numero_orcamento & '|' & Format(Sum(Valor), '0.00') FROM Orcamento_item "
         "GROUP BY Numero_orcamento ORDER BY 1",
         {QStringLiteral("0007/2025|860,56"), QStringLiteral("0008/2025|12,50")}},
    };
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semEspera = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    int outroMotorista = 10; // what the other station writes, a new driver for each case
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        a->erros.clear();
        a->mensagens.clear();
        for (const QString& sql : c.anterior) a->Executa(sql);
        shell::TelaEntrada* janela = NovoCabecalho(c.janela, c.data, c.campos);
        ASSERT_NE(janela, nullptr);
        ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo) << a->mensagens.join(u'|').toStdString();

        {
            const QString arquivo = core::gBD[0]->Name();
            LeitorDoArquivo leitor(arquivo);
            CommitAtrasDoLeitor outraEstacao(
                arquivo, QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('%1', 'MARIA')")
                             .arg(++outroMotorista, 4, 10, QLatin1Char('0')));
            const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
            ASSERT_TRUE(outraEstacao.Aguardando()) << outraEstacao.Erros().toStdString();
            NaNotaDeEspera nota(leitor, false);
            AtivacaoAposANota ativacao(*a->principal);
            // The clerk clicks into the item grid: its focus saves the header, which waits.
            platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
            const QModelIndex celula = grade.model()->index(janela->Detalhe()->Linhas() - 1, 0);
            QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula).center());
            EXPECT_TRUE(nota.mostrada) << "the header's save did not wait for the other station";
            leitor.Termina();
            EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";
        }
        QApplication::processEvents();
        EXPECT_EQ(a->mensagens, QStringList{});
        EXPECT_EQ(a->erros, std::vector<int>{});
        EXPECT_EQ(janela->vgSituacao, Navegando);
        EXPECT_EQ(janela->txtCp(1)->text(), QString::fromUtf8(c.numero)) << "the window left the new posting";

        NovoItem(*janela, c.item);
        EXPECT_EQ(a->mensagens, QStringList{});
        EXPECT_EQ(a->Consulta(QString::fromUtf8(c.cabecalhos)), c.esperados);
        EXPECT_EQ(a->Consulta(QString::fromUtf8(c.itens)), c.esperados);
        AmbienteJanelas::Fecha(janela);
    }
}

// How the header's save on entering the items meets another station: alone, waiting with the note
// for another station's commit, or given up on the note ("Desistir").
enum class Espera { Nenhuma, Termina, Desiste };

struct CasoCliqueNosItens {
    std::string nome;
    const char* janela;
    const char* data;
    std::vector<std::pair<int, const char*>> campos;
    std::pair<int, const char*> alteracao; // a box of the saved header typed again, when alterado
    QStringList item;                      // the new row's cells; the first typed where the focus is
    const char* itens;                     // number|sum of the items, by header
    const char* total;                     // the item's value as summed
    bool alterado;                         // the header saved first, then changed: an alteration is saved
    Espera espera;
    bool atras = false;                    // another posting window opened in front before the click
    bool tab = false;                      // Tab out of the header's last box instead of the click
};

void PrintTo(const CasoCliqueNosItens& c, std::ostream* os) {
    *os << c.nome;
}

std::vector<CasoCliqueNosItens> CasosCliqueNosItens() {
    const CasoCliqueNosItens janelas[] = {
        {"reposicao", "frmFrm00324", "15032025", {{2, "1"}, {4, "12000"}, {5, "1"}, {9, "16032025"}, {10, "55"}, {11, "032025"}},
         {10, "77"}, {"2", "2", "1", "12,50"},
         "SELECT [Numero reposicao] & '|' & Format(Sum(Total), '0.00') FROM [Item reposicao] GROUP BY [Numero reposicao]",
         "12,50", false, Espera::Nenhuma},
        {"servicos", "frmFrm00326", "02042025", {{2, "1"}, {7, "03042025"}, {8, "9"}, {9, "042025"}, {10, "8000"}},
         {8, "77"}, {"3", "1", "2,5", ""},
         "SELECT [Numero servico] & '|' & Format(Sum(Total), '0.00') FROM [Item servico] GROUP BY [Numero servico]",
         "100,00", false, Espera::Nenhuma},
        {"ordem", "frmFrm00417", "05052025", {{2, "1"}, {6, "carlos"}, {7, "1"}}, {6, "ana"}, {"1", "2", "3", "12,5"},
         "SELECT Numero_orcamento & '|' & Format(Sum(Valor), '0.00') FROM Orcamento_item GROUP BY Numero_orcamento",
         "12,50", false, Espera::Nenhuma},
    };
    const struct {
        const char* nome;
        bool alterado;
        Espera espera;
        bool atras;
        bool tab = false;
    } modos[] = {{"nova", false, Espera::Nenhuma, false},
                 {"nova_esperando", false, Espera::Termina, false},
                 {"nova_tab_esperando", false, Espera::Termina, false, true},
                 {"nova_desistindo", false, Espera::Desiste, false},
                 {"alterada_esperando", true, Espera::Termina, false},
                 {"nova_atras_de_outra", false, Espera::Nenhuma, true}};
    std::vector<CasoCliqueNosItens> casos;
    for (const auto& j : janelas)
        for (const auto& m : modos) {
            CasoCliqueNosItens c = j;
            c.nome = j.nome + std::string("_") + m.nome;
            c.alterado = m.alterado;
            c.espera = m.espera;
            c.atras = m.atras;
            c.tab = m.tab;
            casos.push_back(c);
        }
    return casos;
}

// The maintenance unit with the program's wait note, and a new header of the case typed.
class CabecalhoDoCaso : public Manutencao, public ::testing::WithParamInterface<CasoCliqueNosItens> {
protected:
    void SetUp() override {
        Manutencao::SetUp();
        espera.emplace();
        engine::DefineAguardaArquivo(&*espera);
        janela = NovoCabecalho(GetParam().janela, GetParam().data, GetParam().campos);
        ASSERT_NE(janela, nullptr);
        ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo) << a->mensagens.join(u'|').toStdString();
    }
    void TearDown() override {
        engine::DefineAguardaArquivo(nullptr);
        espera.reset();
        Manutencao::TearDown();
    }

    std::optional<shell::EsperaArquivo> espera;
    shell::TelaEntrada* janela = nullptr;
};

class CliqueNosItens : public CabecalhoDoCaso {};

// A point of the item grid's empty area, below its last row (the new row's place).
QPoint AbaixoDaUltimaLinha(const platform::TarvoGrid& grade) {
    const QRect ultima = grade.visualRect(grade.model()->index(grade.model()->rowCount() - 1, 0));
    return {ultima.left() + 4, (ultima.bottom() + grade.viewport()->height()) / 2};
}

// Keys typed as the clerk types them, each to the widget holding the focus when it is pressed (a
// key into the grid opens the cell's editor, which takes the rest); Enter ends the cell.
void DigitaOndeEstaOFoco(const QString& texto) {
    for (const QChar c : texto) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << "no widget has the focus";
        QTest::keyClick(foco, c.toLatin1());
    }
    if (QWidget* foco = QApplication::focusWidget()) QTest::keyClick(foco, Qt::Key_Return);
    QApplication::processEvents();
}

// A click into the item grid's empty area (below the new row's line, no cell) saves the header
// being typed, as a click into a cell does, and the keys typed next are the new row's first cell:
// the item is stored in that header, and the stored header takes none of its keys. So it is when the
// save waits for another station's commit (the focus the grid gets back when the note closes saves
// nothing again, nor closes the edit lock an alteration's save keeps open for the items), and so
// when Tab out of the header's last box enters the grid while the file is held. A save
// given up on the note stores nothing and leaves the focus in the box the clerk left for the grid;
// the next click stores it. A click into the items of a window standing behind another saves that
// window's header, not the other's.
TEST_P(CliqueNosItens, ProximasTeclasSaoONovoItem) {
    const CasoCliqueNosItens& c = GetParam();
    if (c.alterado) {
        a->Menu(QStringLiteral("Menu_Salva"));
        ASSERT_EQ(janela->vgSituacao, Navegando) << a->mensagens.join(u'|').toStdString();
        if (!shell::gAlteracaoLiberada) QTest::keyClick(janela->txtCp(c.alteracao.first), Qt::Key_F2);
        DigitaCampo(*janela, c.alteracao.first, QString::fromUtf8(c.alteracao.second), false);
        ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);
    }
    QWidget* deixada = QApplication::focusWidget();
    ASSERT_TRUE(deixada && janela->isAncestorOf(deixada)) << "the header's boxes do not have the focus";
    if (c.atras) {
        // The clerk opened another window meanwhile; the click reaches the items of the one behind.
        const char* outra = qstrcmp(c.janela, "frmFrm00326") == 0 ? "frmFrm00324" : "frmFrm00326";
        ASSERT_NE(a->Abre(QString::fromLatin1(outra)), nullptr);
        QApplication::processEvents();
        ASSERT_FALSE(janela->isAncestorOf(QApplication::focusWidget()));
    }
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const QPoint vazio = AbaixoDaUltimaLinha(grade);
    ASSERT_LT(vazio.y(), grade.viewport()->height()) << "the grid shows no empty area";
    ASSERT_FALSE(grade.indexAt(vazio).isValid());
    a->mensagens.clear();

    if (c.espera == Espera::Nenhuma) {
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, vazio);
    } else {
        const QString arquivo = core::gBD[0]->Name();
        LeitorDoArquivo leitor(arquivo);
        CommitAtrasDoLeitor outraEstacao(arquivo, QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0099', 'MARIA')"));
        const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
        ASSERT_TRUE(outraEstacao.Aguardando()) << outraEstacao.Erros().toStdString();
        NaNotaDeEspera nota(leitor, c.espera == Espera::Desiste);
        AtivacaoAposANota ativacao(*a->principal);
        if (c.tab)
            QTest::keyClick(deixada, Qt::Key_Tab);
        else
            QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, vazio);
        EXPECT_TRUE(nota.mostrada) << "the header's save did not wait for the other station";
        leitor.Termina();
        EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";
    }
    QApplication::processEvents();
    if (c.espera == Espera::Desiste) {
        EXPECT_EQ(a->mensagens, QStringList{});
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
        EXPECT_EQ(QApplication::focusWidget(), deixada) << "the focus left the box the clerk was in";
        EXPECT_EQ(a->Consulta(QString::fromUtf8(c.itens)), QStringList{});
        EXPECT_EQ(a->descricoesErros, QStringList{shell::EsperaArquivo::kDesistencia.arg(QStringLiteral("VEICULO.MDB"))});
        a->erros.clear();
        a->descricoesErros.clear();
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, vazio);
    }
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(a->erros, std::vector<int>{});
    ASSERT_EQ(janela->vgSituacao, Navegando) << "the header was not saved on entering its items";
    const QString numero = janela->txtCp(1)->text();
    EXPECT_EQ(grade.currentIndex(), grade.model()->index(janela->Detalhe()->Linhas() - 1, 0))
        << "the cursor is not at the new row's first cell";

    DigitaOndeEstaOFoco(c.item[0]);
    const int linha = janela->Detalhe()->Linhas() - 1;
    for (int coluna = 1; coluna < c.item.size(); ++coluna)
        if (!c.item[coluna].isEmpty()) DigitaNaCelula(grade, linha, coluna, c.item[coluna]);
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(a->perguntas, QStringList{});
    EXPECT_EQ(a->Consulta(QString::fromUtf8(c.itens)), QStringList{numero + u'|' + QString::fromUtf8(c.total)});
    AmbienteJanelas::Fecha(janela);
}

INSTANTIATE_TEST_SUITE_P(Janelas, CliqueNosItens, ::testing::ValuesIn(CasosCliqueNosItens()),
                         [](const ::testing::TestParamInfo<CasoCliqueNosItens>& caso) { return caso.param.nome; });

// While the wait note stands, the window under it is made active again (as the window system may,
// at the clerk's click on it) and the focus goes to a box of its header; then the other station's
// reader ends, and the save that waited goes on.
class FocoNaCaixaDuranteANota : public QObject {
public:
    FocoNaCaixaDuranteANota(LeitorDoArquivo& leitor, QWidget& principal, QWidget& caixa)
        : m_leitor(leitor), m_principal(principal), m_caixa(caixa) {
        qApp->installEventFilter(this);
    }
    ~FocoNaCaixaDuranteANota() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || objeto->objectName() != QLatin1String("EsperaArquivo") || mostrada)
            return false;
        mostrada = true;
        QTimer::singleShot(0, objeto, [this, objeto] {
            m_principal.activateWindow();
            // The activation is the window system's, taken in at the event loop's next turn.
            QTimer::singleShot(0, objeto, [this] {
                m_leitor.Termina();
                m_caixa.setFocus(Qt::MouseFocusReason);
                focada = QApplication::focusWidget() == &m_caixa;
            });
        });
        return false;
    }
    bool mostrada = false;
    bool focada = false;

private:
    LeitorDoArquivo& m_leitor;
    QWidget& m_principal;
    QWidget& m_caixa;
};

class FocoNoCabecalhoNaEspera : public CabecalhoDoCaso {};

// An item row saved by Ctrl+S waits for another station's commit; the focus that reaches a header box
// while that save runs (when the note closes) starts no save of the row of its own: the row is stored
// once, the header's total counts it once, and nothing is told.
TEST_P(FocoNoCabecalhoNaEspera, ItemGravadoUmaVez) {
    const CasoCliqueNosItens& c = GetParam();
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Navegando) << a->mensagens.join(u'|').toStdString();
    const QString numero = janela->txtCp(1)->text();
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const int linha = janela->Detalhe()->Linhas() - 1;
    for (int coluna = 0; coluna < c.item.size(); ++coluna)
        if (!c.item[coluna].isEmpty()) DigitaNaCelula(grade, linha, coluna, c.item[coluna]);
    ASSERT_EQ(janela->Detalhe()->EstadoLinha(), shell::LinhaPendente::Nova) << "no row pending";
    a->mensagens.clear();
    {
        const QString arquivo = core::gBD[0]->Name();
        LeitorDoArquivo leitor(arquivo);
        CommitAtrasDoLeitor outraEstacao(arquivo, QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0099', 'MARIA')"));
        const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
        ASSERT_TRUE(outraEstacao.Aguardando()) << outraEstacao.Erros().toStdString();
        FocoNaCaixaDuranteANota nota(leitor, *a->principal, *janela->txtCp(c.alteracao.first));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(nota.mostrada) << "the row's save did not wait for the other station";
        EXPECT_TRUE(nota.focada) << "the header box did not get the focus while the save waited";
        leitor.Termina();
        EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";
    }
    QApplication::processEvents();
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(a->erros, std::vector<int>{});
    EXPECT_EQ(a->Consulta(QString::fromUtf8(c.itens)), QStringList{numero + u'|' + QString::fromUtf8(c.total)});
    AmbienteJanelas::Fecha(janela);
}

INSTANTIATE_TEST_SUITE_P(Janelas, FocoNoCabecalhoNaEspera, ::testing::ValuesIn([] {
                             std::vector<CasoCliqueNosItens> casos;
                             for (const CasoCliqueNosItens& c : CasosCliqueNosItens())
                                 if (!c.alterado && c.espera == Espera::Nenhuma) casos.push_back(c);
                             return casos;
                         }()),
                         [](const ::testing::TestParamInfo<CasoCliqueNosItens>& caso) { return caso.param.nome; });

// A posting window whose item the clerk types with Cancelar's question in the middle of its
// quantity: its header, the item's cells in the order typed (the quantity last), the item as stored.
struct ItemPerguntado {
    const char* nome;
    const char* janela;
    const char* data;
    std::vector<std::pair<int, const char*>> campos;
    CelulasDaLinha celulas;
    const char* itens;
    const char* gravado;
};

void PrintTo(const ItemPerguntado& c, std::ostream* os) {
    *os << c.nome;
}

const ItemPerguntado kItensPerguntados[] = {
    {"reposicao", "frmFrm00324", "15032025", {{2, "1"}, {4, "12000"}, {5, "1"}, {9, "16032025"}, {10, "55"}, {11, "032025"}},
     {{0, "2"}, {1, "2"}, {3, "12,50"}, {2, "78"}},
     "SELECT Codigo_p & '|' & Qtd_peca & '|' & Format(Total, '0.00') FROM [Item reposicao]", "0002|78|12,50"},
    {"servicos", "frmFrm00326", "02042025", {{2, "1"}, {7, "03042025"}, {8, "9"}, {9, "042025"}, {10, "8000"}},
     {{0, "3"}, {1, "1"}, {2, "78"}},
     "SELECT [Codigo servico] & '|' & Qtd_hora & '|' & Format(Total, '0.00') FROM [Item servico]", "0001|78|3120,00"},
    {"ordem", "frmFrm00417", "05052025", {{2, "1"}, {6, "carlos"}, {7, "1"}}, {{0, "1"}, {1, "2"}, {3, "12,5"}, {2, "78"}},
     "SELECT Codigo_p & '|' & Quantidade & '|' & Format(Valor, '0.00') FROM Orcamento_item", "0002|78|12,50"},
};

// The case's header typed and saved, its edit lock open for the items.
class PerguntaNosItens : public Manutencao, public ::testing::WithParamInterface<ItemPerguntado> {
protected:
    void SetUp() override {
        Manutencao::SetUp();
        janela = NovoCabecalho(GetParam().janela, GetParam().data, GetParam().campos);
        ASSERT_NE(janela, nullptr);
        a->Menu(QStringLiteral("Menu_Salva"));
        ASSERT_EQ(janela->vgSituacao, Navegando) << a->mensagens.join(u'|').toStdString();
        // An order closes its edit lock when saved: F2 opens it for the items.
        if (!shell::gAlteracaoLiberada) QTest::keyClick(janela->txtCp(2), Qt::Key_F2);
        ASSERT_TRUE(shell::gAlteracaoLiberada);
    }
    QStringList Itens() const { return a->Consulta(QString::fromUtf8(GetParam().itens)); }

    shell::TelaEntrada* janela = nullptr;
};

// Cancelar's question over the quantity begun ("7" of 78, its editor open), answered in the program's
// own box: Não leaves the cursor in the quantity's editor, so the "8" typed next goes on with it and
// 78 is stored; Sim drops the item and leaves the cursor at the new row's first cell, so the item
// typed again from its start is stored as typed.
TEST_P(PerguntaNosItens, NaoContinuaAQuantidade) {
    ASSERT_NO_FATAL_FAILURE(NaoContinuaACelula(*a, *janela, GetParam().celulas));
    EXPECT_EQ(Itens(), QStringList{QString::fromUtf8(GetParam().gravado)});
}

TEST_P(PerguntaNosItens, SimRecomecaNaPrimeiraCelula) {
    ASSERT_NO_FATAL_FAILURE(SimRecomecaALinha(*a, *janela, GetParam().celulas));
    EXPECT_EQ(Itens(), QStringList{QString::fromUtf8(GetParam().gravado)});
}

INSTANTIATE_TEST_SUITE_P(Janelas, PerguntaNosItens, ::testing::ValuesIn(kItensPerguntados),
                         [](const ::testing::TestParamInfo<ItemPerguntado>& caso) { return std::string(caso.param.nome); });

// Service orders: the rules, one number reserved per order however often the fields are crossed,
// the supplier's text built without saving, the items with the part's description, the delete.
TEST_F(Manutencao, OrdemDeServico) {
    a->Executa(QStringLiteral("INSERT INTO Orcamento (Numero_orcamento, Data) VALUES ('0007/2025', #01/10/2025#)"));
    auto* janela = dynamic_cast<lancamentos::frmFrm00417*>(a->Abre(QStringLiteral("frmFrm00417")));
    ASSERT_NE(janela, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_FALSE(janela->txtCp(5)->text().remove(u':').trimmed().isEmpty()); // the time now
    DigitaCampo(*janela, 0, QStringLiteral("05052025"));
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("0008/2025"));
    DigitaCampo(*janela, 0, QStringLiteral("05052025")); // crossing the date again draws nothing
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("0008/2025"));
    DigitaCampo(*janela, 2, QStringLiteral("1"));
    EXPECT_EQ(janela->txtCp(3)->text(), QStringLiteral("03"));
    EXPECT_EQ(janela->txtCp(4)->text(), QStringLiteral("0007"));
    DigitaCampo(*janela, 6, QStringLiteral("carlos"));
    DigitaCampo(*janela, 7, QStringLiteral("1"));
    EXPECT_TRUE(janela->Campo(8).Text().startsWith(QStringLiteral("Envio a Empresa, AUTO PECAS, localizada na RUA A, 10")));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo); // leaving the supplier saves nothing
    EXPECT_EQ(Um(QStringLiteral("SELECT Count(*) FROM Orcamento")), QStringLiteral("1"));
    ConfereRegras(*janela,
                  {{0, "", "Data não pode ser vazia!"},
                   {2, "", "Placa do Veículo e Descrição não pode ser vazia!"},
                   {3, "", "Secretaria do Veículo não pode ser vazia!"},
                   {4, "", "Nome do Motorista não pode ser vazio!"},
                   {6, "", "Nome do Secretario de Transporte não pode ser vazio!"},
                   {7, "", "Empresa Prestadora do Serviço não pode ser vazia!"}},
                  QStringLiteral("SELECT Count(*) - 1 FROM Orcamento"));
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Navegando);
    EXPECT_EQ(Um(QStringLiteral("SELECT Codigo_v & '|' & [Codigo secretaria] & '|' & Codigo_m & '|' & Codigo & '|' & "
                                "Left(Texto_ordem, 27) FROM Orcamento WHERE Numero_orcamento = '0008/2025'")),
              QStringLiteral("001|03|0007|00001|Envio a Empresa, AUTO PECAS"));
    NovoItem(*janela, {"1", "2", "3", "12,5"});
    a->mensagens.clear();
    NovoItem(*janela, {"2", "2", "0", ""});
    EXPECT_EQ(a->mensagens.value(0), QStringLiteral("Quantidade inválida!"));
    a->Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Numero_orcamento & '|' & N_item & '|' & Codigo_p & '|' & Descricao "
                                         "FROM Orcamento_item")),
              QStringList{QStringLiteral("0008/2025|001|0002|FILTRO DE AR")});
    a->Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Count(*) FROM Orcamento_item")), QStringLiteral("0"));

    // A cancelled insert gives its number back: the next order takes it.
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, 0, QStringLiteral("06052025"));
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("0009/2025"));
    a->Menu(QStringLiteral("Menu_Cancela"));
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, 0, QStringLiteral("06052025"));
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("0009/2025"));
    a->Menu(QStringLiteral("Menu_Cancela"));
}

// The order text is a memo of several lines: Enter inside it starts a new line (it neither moves on
// nor saves), the supplier's text is built into it, and the lines typed are saved and read back.
TEST_F(Manutencao, TextoDaOrdemEmVariasLinhas) {
    auto* janela = dynamic_cast<lancamentos::frmFrm00417*>(a->Abre(QStringLiteral("frmFrm00417")));
    ASSERT_NE(janela, nullptr);
    auto* memo = qobject_cast<QPlainTextEdit*>(janela->Caixa(8));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(janela->txtCp(8), nullptr);
    EXPECT_GE(memo->height(), 3 * memo->fontMetrics().lineSpacing());
    a->Menu(QStringLiteral("Menu_Inclui"));
    for (const auto& [caixa, texto] : {std::pair{0, "05052025"}, {2, "1"}, {6, "carlos"}, {7, "1"}})
        DigitaCampo(*janela, caixa, QString::fromUtf8(texto));
    const QString montado = janela->Campo(8).Text();
    ASSERT_TRUE(montado.startsWith(QStringLiteral("Envio a Empresa, AUTO PECAS")));
    EXPECT_EQ(memo->toPlainText(), montado);
    memo->setFocus();
    QApplication::processEvents();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Prazo: 5 dias"));
    QTest::keyClick(memo, Qt::Key_Enter);
    QTest::keyClicks(memo, QStringLiteral("Retirar na garagem"));
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    const QString esperado = montado + QStringLiteral("\nPrazo: 5 dias\nRetirar na garagem");
    EXPECT_EQ(janela->Campo(8).Text(), esperado);
    a->Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, Navegando);
    EXPECT_EQ(Um(QStringLiteral("SELECT Texto_ordem FROM Orcamento")), esperado);
    // Read back: another order shown, then this one again.
    janela->Executar(shell::OperacaoTela::Limpa);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    janela->Reposition();
    EXPECT_EQ(memo->toPlainText(), esperado);
    EXPECT_EQ(memo->document()->blockCount(), 3);
    // While only viewing, the memo takes no typing.
    shell::gAlteracaoLiberada = false;
    janela->Reposition();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    EXPECT_EQ(memo->toPlainText(), esperado);
}

// The parts replacement and other services windows carry the side logo strip down their left edge,
// as high as the window whatever its size; the service order has none.
TEST_F(Manutencao, LogoLateralAcompanhaAJanela) {
    for (const char* classe : {"frmFrm00324", "frmFrm00326"}) {
        SCOPED_TRACE(classe);
        auto* janela = dynamic_cast<lancamentos::JanelaManutencao*>(a->Abre(QString::fromUtf8(classe)));
        ASSERT_NE(janela, nullptr);
        QLabel* logo = janela->picLogotipo();
        ASSERT_NE(logo, nullptr);
        QWidget* moldura = janela->parentWidget() ? janela->parentWidget() : janela; // the MDI frame
        int alturaAntes = 0;
        for (const QSize tamanho : {QSize(760, 520), QSize(900, 700)}) {
            moldura->resize(tamanho);
            QApplication::processEvents();
            EXPECT_NE(janela->height(), alturaAntes);
            alturaAntes = janela->height();
            EXPECT_EQ(logo->geometry(), QRect(0, 0, logo->width(), janela->height()));
            EXPECT_GT(logo->width(), 0);
            // Nothing of the form under the strip.
            EXPECT_GE(janela->Painel()->geometry().left(), logo->width());
            // The strip painted: a gradient, so its bottom and top rows differ in colour.
            const QImage imagem = logo->grab().toImage();
            ASSERT_EQ(imagem.height(), janela->height());
            EXPECT_NE(imagem.pixelColor(logo->width() - 1, 1), imagem.pixelColor(logo->width() - 1, imagem.height() - 2));
        }
        AmbienteJanelas::Fecha(janela);
    }
    shell::TelaEntrada* ordem = a->Abre(QStringLiteral("frmFrm00417"));
    ASSERT_NE(ordem, nullptr);
    EXPECT_EQ(ordem->findChild<QLabel*>(QStringLiteral("picLogotipo")), nullptr);
}

// Two stations adding items to one posting, each through its window as soon as the posting's edit
// lock passes to it: the header total ends equal to the sum of every item.
TEST_F(Manutencao, DuasEstacoesNoMesmoLancamento) {
    a->Executa(QStringLiteral("INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Kmveiculo, "
                              "[Total reposicao]) VALUES (#03/15/2025#, '03.15.001', '001', 1000, 0)"));
    const int itens = 8;
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (const char* valor : {"10,25", "3,50"}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_manutencao"),
                 {a->unidade.pasta(), QStringLiteral("itens"), QString::number(itens), QString::fromUtf8(valor)});
        estacoes.push_back(std::move(p));
    }
    for (auto& p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(p->readAllStandardOutput()).trimmed(), QStringLiteral("fim"));
    }
    EXPECT_EQ(Um(QStringLiteral("SELECT Count(*) FROM [Item reposicao]")), QString::number(2 * itens));
    EXPECT_EQ(Um(QString::fromUtf8(kSomaItensReposicao)), QStringLiteral("110,00"));
    EXPECT_EQ(Um(QString::fromUtf8(kTotalReposicao)), QStringLiteral("110,00"));
}

// Three stations reserving service-order numbers of one year at once: no number twice, none lost,
// starting after the year's highest order.
TEST_F(Manutencao, EstacoesNuncaRepetemNumeroDeOrdem) {
    a->Executa(QStringLiteral("INSERT INTO Orcamento (Numero_orcamento) VALUES ('0012/2025')"));
    a->Executa(QStringLiteral("INSERT INTO Orcamento (Numero_orcamento) VALUES ('0099/2024')"));
    const int porEstacao = 15;
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_manutencao"),
                 {a->unidade.pasta(), QStringLiteral("ordens"), QString::number(porEstacao), QStringLiteral("2025")});
        estacoes.push_back(std::move(p));
    }
    QStringList todos;
    for (auto& p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(p->exitCode(), 0);
        QStringList linhas = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(linhas.takeLast(), QStringLiteral("fim"));
        todos += linhas;
    }
    const QSet<QString> unicos(todos.begin(), todos.end());
    EXPECT_EQ(unicos.size(), 3 * porEstacao);
    for (int n = 13; n < 13 + 3 * porEstacao; ++n)
        EXPECT_TRUE(unicos.contains(QString::number(n).rightJustified(4, u'0') + QStringLiteral("/2025"))) << n;
}

// Pictures of the three windows with a posting and its items, for a look at their layout (run under
// Xvfb with ZOV_CAPTURAS naming a folder).
TEST_F(Manutencao, DISABLED_Capturas) {
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
    ASSERT_FALSE(pasta.isEmpty());
    for (const char* sql :
         {"INSERT INTO Reposicao VALUES (#03/15/2025#, '03.15.001', '001', 25.5, 12000, '00001', 'NF-77', 3, "
          "#03/16/2025#, '00000055', '032025', '03')",
          "INSERT INTO [Item reposicao] VALUES (#03/15/2025#, '03.15.001', '001', '3 - TROCA DE ÓLEO', '0001', 4, 20, '03')",
          "INSERT INTO [Item reposicao] VALUES (#03/15/2025#, '03.15.001', '001', '2 - REPOSIÇÃO DE PEÇAS', '0002', 1, 5.5, '03')",
          "INSERT INTO Servicos VALUES (#04/02/2025#, '04.02.001', '001', 100, '00001', 'S-1', #04/03/2025#, "
          "'00000009', '042025', 8000, '03')",
          "INSERT INTO [Item servico] VALUES (#04/02/2025#, '04.02.001', '001', '3 - SERVIÇOS MECÂNICOS', '0001', 2.5, 100, '03')",
          "INSERT INTO Orcamento VALUES (#05/05/2025#, '0008/2025', '001', '03', '0007', #10:30:00#, 'CARLOS', '00001', "
          "'Envio a Empresa, AUTO PECAS, localizada na RUA A, 10')",
          "INSERT INTO Orcamento_item VALUES ('0008/2025', NULL, #05/05/2025#, '001', '0002', 'FILTRO DE AR', 3, 12.5)"}) {
        a->Executa(QString::fromUtf8(sql));
    }
    for (const char* classe : {"frmFrm00324", "frmFrm00326", "frmFrm00417"}) {
        shell::TelaEntrada* janela = a->Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        a->principal->resize(1280, 800);
        QApplication::processEvents();
        a->principal->grab().save(QStringLiteral("%1/%2-form.png").arg(pasta, QString::fromUtf8(classe)));
        a->Menu(QStringLiteral("Menu_Browse"));
        QApplication::processEvents();
        a->principal->grab().save(QStringLiteral("%1/%2-grade.png").arg(pasta, QString::fromUtf8(classe)));
        a->Menu(QStringLiteral("Menu_Browse"));
        AmbienteJanelas::Fecha(janela);
    }
}

} // namespace
} // namespace zov::teste
