// The item grids of the registries and the fuel postings, typed as a user types: one mechanism of
// the entry base decides whether a row may be added or changed (the edit lock and the group's right
// on the item table), refuses a code that names no record of its list, tells a repeated row in
// plain words, and keeps the keys typed after Cancelar's question in their cell. Each case is one
// grid; what was stored is read back with a query of its own.
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "GradesDeItens.h"
#include "apoio/LeitorDoArquivo.h"
#include "apoio/NotaDeEspera.h"
#include "postings/PerguntaDoItem.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/inicio/EsperaArquivo.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <utility>
#include <vector>

namespace zov::teste {
namespace {

namespace Sit = shell::SituacaoTela;

// The windows' surroundings over the records every grid names, then the records given.
std::unique_ptr<AmbienteJanelas> AmbienteComCadastros(const std::vector<const char*>& registros) {
    AplicacaoDeTeste();
    core::DefineSepDecimal(QStringLiteral(","));
    auto a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel());
    for (const char* sql : kCadastros) a->Executa(QString::fromUtf8(sql));
    core::gTbUsuario->MoveFirst();
    for (const char* sql : registros) a->Executa(QString::fromUtf8(sql));
    return a;
}

// A row's cells as texts.
CelulasDaLinha CelulasDigitadas(const Celulas& celulas) {
    CelulasDaLinha linha;
    for (const auto& [coluna, texto] : celulas) linha.emplace_back(coluna, QString::fromUtf8(texto));
    return linha;
}

// A point of the grid's empty area, below its last row's line, where no cell lies.
QPoint AbaixoDasLinhas(const platform::TarvoGrid& grade) {
    const QRect ultima = grade.visualRect(grade.model()->index(grade.model()->rowCount() - 1, 0));
    return {ultima.left() + 4, (ultima.bottom() + grade.viewport()->height()) / 2};
}

class ItensDaGrade : public ::testing::TestWithParam<GradeItens> {
protected:
    void SetUp() override {
        a = AmbienteComCadastros(GetParam().cabecalho);
        janela = a->Abre(QString::fromUtf8(GetParam().janela));
        ASSERT_NE(janela, nullptr);
        ASSERT_NE(janela->Detalhe(), nullptr);
        ASSERT_EQ(janela->vgSituacao, Sit::Navegando);
    }
    void TearDown() override { a.reset(); }

    // The group lacks one right (item: 2 insert, 3 alter) on the grid's item table; 0 none lacking.
    void NegaDireito(int item) {
        const QString tabela = QString::fromUtf8(GetParam().tabela);
        shell::Ambiente().permissao = [tabela, item](int, const QString& t, int i) {
            return t.compare(tabela, Qt::CaseInsensitive) == 0 && i == item ? 0 : 30;
        };
    }
    void Digita(int linha, const Celulas& celulas) {
        platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
        for (const auto& [coluna, texto] : celulas) DigitaNaCelula(grade, linha, coluna, QString::fromUtf8(texto));
    }
    int LinhaNova() const { return janela->Detalhe()->Linhas() - 1; }
    // F2 in the form opens the edit lock, as the user does.
    void AbreTrava() {
        QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
        QApplication::processEvents();
    }
    QStringList Linhas() const { return a->Consulta(QString::fromUtf8(GetParam().linhas)); }
    // The new row typed with the edit lock open and saved: one stored row to click and type over.
    void GravaANovaLinha() {
        AbreTrava();
        Digita(LinhaNova(), GetParam().nova);
        a->Menu(QStringLiteral("Menu_Salva"));
        ASSERT_EQ(Linhas(), QStringList{QString::fromUtf8(GetParam().gravada)}) << a->mensagens.join(u'\n').toStdString();
    }

    std::unique_ptr<AmbienteJanelas> a;
    shell::TelaEntrada* janela = nullptr;
};

// A header typed as the clerk types it, a new one or the one shown changed after F2, and an item
// typed into its grid after a click there (its empty area, or the new row's place); what is stored
// of both, each one text, read back.
struct CabecalhoDigitado {
    const char* nome;
    const char* janela;
    std::vector<const char*> registros; // SQL: the records beside the grid's own that the rules ask
    bool novo;                          // a new header, else the one shown changed
    std::vector<std::pair<const char*, const char*>> caixas; // box (by its field) and what is typed
    Celulas item;                       // the new row's cells; the first typed where the focus is
    const char* cabecalho;              // the header as stored
    const char* cabecalhoGravado;
    const char* itens;                  // the item as stored, with its header's key
    const char* itemGravado;
    bool naNovaLinha = false;           // the click on the new row's place, else below it
    Celulas antes = {};                 // a row typed and saved before the click (the grid keeps the focus)
};

void PrintTo(const CabecalhoDigitado& c, std::ostream* os) {
    *os << c.nome;
}

const char* const kRestoDoContrato =
    "UPDATE Contrato SET Data_inicio = #01/01/2024#, Contratado = 'POSTO CENTRAL', Contato = 'ANA', "
    "Data_cadastro = #01/02/2024#";
const char* const kEscala = "INSERT INTO Escala (Numero_escala, Codigo_v, Qtd_motorista) VALUES ('06', '001', 2)";
const Celulas kOrgao = {{0, "2024"}, {1, "01"}, {2, "ORGAO"}, {3, "01"}, {4, "UNIDADE"}, {5, "02/01/2024"}};
const Celulas kTurno = {{0, "0001"}, {1, "1"}, {2, "01/03/2024"}, {3, "07:00"}, {4, "13:00"}};
const char* const kOrgaos =
    "SELECT [Codigo secretaria] & '|' & Exercicio & '|' & Codigo_orgao & '|' & Nome_orgao FROM Orgao";
const char* const kSecretarias = "SELECT [Codigo secretaria] & '|' & Descricao & '|' & Responsavel FROM Secretaria";
const char* const kTurnos = "SELECT Numero_escala & '|' & Codigo_v & '|' & Codigo_m & '|' & Escala_ordem FROM Escala_item";
const char* const kEscalas = "SELECT Numero_escala & '|' & Codigo_v & '|' & Qtd_motorista FROM Escala";
// The plan's rows are built anew by the distribution's save: the row typed is told by its quantity.
const char* const kPlanoDigitado =
    "SELECT Mes & '|' & [Codigo secretaria] & '|' & Codigo_c & '|' & Codigo_v & '|' & Format(Data, 'dd/mm/yyyy') & '|' & "
    "Qtd_posta FROM Distribui_carros WHERE Qtd_posta = 7";

const char* const kItemDoContrato = "INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '002', 3000)";
const char* const kItensDoContrato =
    "SELECT Numero_contrato & '|' & Codigo_c & '|' & Litros FROM [Item contrato] ORDER BY Codigo_c";
const char* const kContratoDoVeiculo = "INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', 'CT2')";
const char* const kContratosDoVeiculo =
    "SELECT Codigo_v & '|' & Numero_contrato FROM Veiculo_contrato ORDER BY Numero_contrato";
const char* const kOrgaosPorExercicio = "SELECT [Codigo secretaria] & '|' & Exercicio & '|' & Codigo_orgao & '|' & "
                                        "Nome_orgao FROM Orgao ORDER BY Exercicio";

const CabecalhoDigitado kCabecalhosDigitados[] = {
    {"abastecimento alterado", "frmFrm00322", {}, false, {{"Percurso", "CENTRO"}},
     {{0, "1 - COMBUSTÍVEL"}, {1, "001"}, {2, "10"}, {3, "5,99"}},
     "SELECT [Numero abastece] & '|' & Percurso FROM Abastecimento", "03.15.001|CENTRO",
     "SELECT [Numero abastece] & '|' & Codigo_c & '|' & Qtd_posta FROM [Item abastece]", "03.15.001|001|10"},
    {"limites alterados", "frmFrm00406", {}, false, {{"Data", "03012024"}}, {{0, "03/2024"}, {1, "500"}},
     "SELECT Codigo_v & '|' & Format(Data, 'dd/mm/yyyy') FROM Veiculo_saldo1", "001|03/01/2024",
     "SELECT Codigo_v & '|' & Mes_saldo & '|' & Valor_mensal FROM Veiculo_saldo2", "001|03/2024|500"},
    {"veículo alterado", "frmFrm00307", {kRestoDoVeiculo}, false, {{"Cor", "AZUL"}}, {{0, "ct1"}},
     "SELECT Codigo_v & '|' & Cor FROM Veiculo", "001|AZUL",
     "SELECT Codigo_v & '|' & Numero_contrato FROM Veiculo_contrato", "001|CT1"},
    {"veículo novo", "frmFrm00307", {}, true,
     {{"Codigo_v", "002"}, {"Descricao_v", "KOMBI"}, {"Proprietario", "PREFEITURA"}, {"Placa", "XYZ9876"}, {"Chassi", "CH2"},
      {"Cidade_emplacamento", "SOBRAL"}, {"Codigo_c", "001"}, {"Anofab", "2019"}, {"Anomodelo", "2020"}, {"Cor", "BRANCA"},
      {"Dtseguro", "05102025"}, {"Odometro", "1000"}, {"Codigo secretaria", "01"}, {"Cadastro", "01022025"},
      {"Marca", "FIAT"}, {"Uf_emplacamento", "CE"}, {"Tipo_veiculo", "A-Automóvel"}, {"Tipo_vinculo", "P- Próprio"},
      {"Tombo", "7"}, {"Tipo_carro", "1-OFICIAL"}, {"Virou", "NAO"}, {"Conservacao", "BOM"}, {"Tanque", "50"},
      {"Renavam", "12345678901"}, {"Ativo", "SIM"}, {"Situacao_veiculo", "1-Em uso"},
      {"Finalidade", "2-Transporte de Pacientes"}, {"Envio", "012025"}},
     {{0, "ct1"}}, "SELECT Codigo_v & '|' & Descricao_v & '|' & Placa FROM Veiculo WHERE Codigo_v <> '001'",
     "002|KOMBI|XYZ9876", "SELECT Codigo_v & '|' & Numero_contrato FROM Veiculo_contrato", "002|CT1"},
    {"contrato alterado", "frmFrm00379", {kRestoDoContrato}, false, {{"Contato", "MARIA"}}, {{0, "001"}, {1, "1000"}},
     "SELECT Numero_contrato & '|' & Contato FROM Contrato WHERE Numero_contrato = 'CT1'", "CT1|MARIA",
     "SELECT Numero_contrato & '|' & Codigo_c & '|' & Litros FROM [Item contrato]", "CT1|001|1000"},
    {"contrato novo", "frmFrm00379", {}, true,
     {{"Numero_contrato", "CT9"}, {"Data_inicio", "01012024"}, {"Data_final", "31122024"}, {"Contratado", "POSTO"},
      {"Contato", "ANA"}, {"Data_cadastro", "02012024"}},
     {{0, "001"}, {1, "1000"}},
     "SELECT Numero_contrato & '|' & Contratado & '|' & Contato FROM Contrato WHERE Numero_contrato = 'CT9'", "CT9|POSTO|ANA",
     "SELECT Numero_contrato & '|' & Codigo_c & '|' & Litros FROM [Item contrato]", "CT9|001|1000"},
    {"secretaria alterada", "frmFrm00311", {"UPDATE Secretaria SET Responsavel = 'ANA'"}, false,
     {{"Responsavel", "JOSE"}}, kOrgao, kSecretarias, "01|SAUDE|JOSE", kOrgaos, "01|2024|01|ORGAO"},
    {"secretaria nova", "frmFrm00311", {}, true, {{"Codigo secretaria", "02"}, {"Descricao", "EDUCACAO"}, {"Responsavel", "JOSE"}},
     kOrgao, "SELECT [Codigo secretaria] & '|' & Descricao & '|' & Responsavel FROM Secretaria WHERE Descricao = 'EDUCACAO'",
     "02|EDUCACAO|JOSE", kOrgaos, "02|2024|01|ORGAO"},
    {"escala alterada", "frmFrm00427", {kEscala}, false, {{"Qtd_motorista", "3"}}, kTurno, kEscalas, "06|001|3", kTurnos,
     "06|001|0001|1"},
    {"escala nova", "frmFrm00427", {}, true, {{"Numero_escala", "12"}, {"Codigo_v", "001"}, {"Qtd_motorista", "2"}}, kTurno,
     kEscalas, "12|001|2", kTurnos, "12|001|0001|1"},
    {"distribuição alterada", "frmFrm00411", {}, false, {{"Valor", "1500"}, {"N_carros", "1"}},
     {{0, "001"}, {1, "50"}, {2, "1"}, {3, "15/03/2024"}, {4, "7"}, {5, "35"}},
     "SELECT Mes & '|' & Valor & '|' & Valor_carro FROM Distribui", "03|1500|1500", kPlanoDigitado,
     "03|01|001|001|15/03/2024|7"},
    {"distribuição nova", "frmFrm00411", {}, true,
     {{"Mes", "04"}, {"Codigo secretaria", "01"}, {"Codigo_c", "001"}, {"Qtd_posta", "100"}, {"Valor", "500"}, {"N_carros", "1"}},
     {{0, "001"}, {1, "50"}, {2, "1"}, {3, "15/04/2024"}, {4, "7"}, {5, "35"}},
     "SELECT Mes & '|' & Qtd_posta & '|' & Valor & '|' & Litro_carro & '|' & Valor_carro FROM Distribui WHERE Mes = '04'",
     "04|100|500|100|500", kPlanoDigitado, "04|01|001|001|15/04/2024|7"},
    {"distribuição alterada, clique na linha nova", "frmFrm00411", {}, false, {{"Valor", "1500"}, {"N_carros", "1"}},
     {{0, "001"}, {1, "50"}, {2, "1"}, {3, "15/03/2024"}, {4, "7"}, {5, "35"}},
     "SELECT Mes & '|' & Valor & '|' & Valor_carro FROM Distribui", "03|1500|1500", kPlanoDigitado,
     "03|01|001|001|15/03/2024|7", true},
    // The header left as stored (F2 alone, or a row saved just before): no save on the click, and the
    // cursor stood on a stored row's cell, whose value the keys typed next replaced.
    {"contrato sem mudança", "frmFrm00379", {kRestoDoContrato, kItemDoContrato}, false, {}, {{0, "001"}, {1, "1000"}},
     "SELECT Numero_contrato & '|' & Contato FROM Contrato WHERE Numero_contrato = 'CT1'", "CT1|ANA", kItensDoContrato,
     "CT1|001|1000\nCT1|002|3000"},
    {"contrato após gravar um item", "frmFrm00379", {kRestoDoContrato}, false, {}, {{0, "001"}, {1, "1000"}},
     "SELECT Numero_contrato & '|' & Contato FROM Contrato WHERE Numero_contrato = 'CT1'", "CT1|ANA", kItensDoContrato,
     "CT1|001|1000\nCT1|002|3000", false, {{0, "002"}, {1, "3000"}}},
    {"veículo sem mudança", "frmFrm00307", {kRestoDoVeiculo, kContratoDoVeiculo}, false, {}, {{0, "ct1"}},
     "SELECT Codigo_v & '|' & Cor FROM Veiculo", "001|BRANCA", kContratosDoVeiculo, "001|CT1\n001|CT2"},
    {"secretaria após gravar um órgão", "frmFrm00311", {"UPDATE Secretaria SET Responsavel = 'ANA'"}, false, {}, kOrgao,
     kSecretarias, "01|SAUDE|ANA", kOrgaosPorExercicio, "01|2023|01|ANTIGO\n01|2024|01|ORGAO", false,
     {{0, "2023"}, {1, "01"}, {2, "ANTIGO"}, {3, "01"}, {4, "UNIDADE"}, {5, "02/01/2023"}}},
};

// The window of a header case open over its records; its boxes typed as the clerk types them.
template <class Parametro> class JanelaDoCabecalho : public ::testing::TestWithParam<Parametro> {
protected:
    virtual const CabecalhoDigitado& Caso() const = 0;
    void SetUp() override {
        std::vector<const char*> registros;
        for (const GradeItens& g : kGrades)
            if (qstrcmp(g.janela, Caso().janela) == 0) registros = g.cabecalho;
        registros.insert(registros.end(), Caso().registros.begin(), Caso().registros.end());
        a = AmbienteComCadastros(registros);
        janela = a->Abre(QString::fromUtf8(Caso().janela));
        ASSERT_NE(janela, nullptr);
        ASSERT_NE(janela->Detalhe(), nullptr);
    }
    void TearDown() override { a.reset(); }

    // The boxes typed in order, each left with Tab but the last, whose Tab would enter the grid; a
    // fixed list's item chosen from its pop-up.
    void DigitaCaixas() {
        const auto& caixas = Caso().caixas;
        for (const auto& [campo, texto] : caixas) {
            int indice = -1;
            for (int i = 0; i < janela->Campos() && indice < 0; ++i)
                if (janela->Definicao(i).campo == QLatin1String(campo)) indice = i;
            ASSERT_GE(indice, 0) << campo;
            if (!janela->Definicao(indice).lista.isEmpty())
                EscolheItem(*janela, indice, QString::fromUtf8(texto));
            else
                DigitaCampo(*janela, indice, QString::fromUtf8(texto), &texto != &caixas.back().second);
        }
    }
    // A new header begun, or the one shown opened for its change (F2).
    void ComecaCabecalho() {
        if (Caso().novo) {
            a->Menu(QStringLiteral("Menu_Inclui"));
        } else {
            QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
            QApplication::processEvents();
        }
    }
    QString Um(const char* sql) const { return a->Consulta(QString::fromUtf8(sql)).join(u'\n'); }

    std::unique_ptr<AmbienteJanelas> a;
    shell::TelaEntrada* janela = nullptr;
};

// A click into the item grid's empty area (below the new row's line, no cell) saves the header
// being typed, new or changed, and the keys typed next are the new row's first cell, whatever cell
// the grid stood on before: the row is stored under that header, and no box of the stored header
// takes a key. So too when the save builds the rows anew (the distribution's plan): the rows it
// puts under the point clicked, there the empty area or the new row's place, take no key.
// With the header left as stored (nothing to save) the click still puts the cursor there, off the
// stored row it stood on, and the stored rows are read back as they were.
// The new row's cell is in sight, however many rows the save put above it.
class CliqueNaGrade : public JanelaDoCabecalho<CabecalhoDigitado> {
protected:
    const CabecalhoDigitado& Caso() const override { return GetParam(); }
};

TEST_P(CliqueNaGrade, SalvaOCabecalhoEAsTeclasVaoParaANovaLinha) {
    const CabecalhoDigitado& c = GetParam();
    ComecaCabecalho();
    DigitaCaixas();
    const int digitando = c.caixas.empty() ? Sit::Navegando : c.novo ? Sit::Incluindo : Sit::Alterando;
    ASSERT_EQ(janela->vgSituacao, digitando) << a->mensagens.join(u'|').toStdString();
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    if (!c.antes.empty()) {
        for (const auto& [coluna, texto] : c.antes)
            DigitaNaCelula(grade, janela->Detalhe()->Linhas() - 1, coluna, QString::fromUtf8(texto));
        a->Menu(QStringLiteral("Menu_Salva"));
        ASSERT_EQ(janela->Detalhe()->EstadoLinha(), shell::LinhaPendente::Nenhuma) << a->mensagens.join(u'|').toStdString();
        ASSERT_TRUE(grade.hasFocus()) << "the grid lost the focus to the save";
    } else if (c.caixas.empty()) {
        // The cursor on a stored row's cell, as the grid shows the record.
        ASSERT_GT(janela->Detalhe()->Linhas(), 1);
        grade.setCurrentIndex(grade.model()->index(0, 0));
    }
    const QRect ultima = grade.visualRect(grade.model()->index(grade.model()->rowCount() - 1, 0));
    const QPoint ponto = c.naNovaLinha ? ultima.center() : AbaixoDasLinhas(grade);
    ASSERT_LT(ponto.y(), grade.viewport()->height()) << "the grid shows no empty area";
    ASSERT_EQ(grade.indexAt(ponto).row(), c.naNovaLinha ? grade.model()->rowCount() - 1 : -1);
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(a->mensagens, QStringList{});
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << "the header was not saved on entering its items";
    EXPECT_EQ(Um(c.cabecalho), QString::fromUtf8(c.cabecalhoGravado));
    EXPECT_EQ(std::make_pair(grade.currentIndex().row(), grade.currentIndex().column()),
              std::make_pair(janela->Detalhe()->Linhas() - 1, 0))
        << "the cursor is not at the new row's first cell";
    EXPECT_TRUE(grade.viewport()->rect().contains(grade.visualRect(grade.currentIndex())))
        << "the new row's cell is out of sight";

    // The first cell typed where the focus is, as the clerk types; Enter; the others cell by cell.
    ASSERT_EQ(c.item.front().first, 0);
    for (const QChar tecla : QString::fromUtf8(c.item.front().second)) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << "no widget has the focus";
        QTest::keyClick(foco, tecla.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    const int nova = janela->Detalhe()->Linhas() - 1;
    for (auto celula = c.item.begin() + 1; celula != c.item.end(); ++celula)
        DigitaNaCelula(grade, nova, celula->first, QString::fromUtf8(celula->second));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(Um(c.itens), QString::fromUtf8(c.itemGravado));
    EXPECT_EQ(Um(c.cabecalho), QString::fromUtf8(c.cabecalhoGravado)) << "a key of the item went into the header";
}

INSTANTIATE_TEST_SUITE_P(Grades, CliqueNaGrade, ::testing::ValuesIn(kCabecalhosDigitados),
                         [](const ::testing::TestParamInfo<CabecalhoDigitado>& i) { return std::to_string(i.index); });

// The roads into the items from a header being typed: a click into the grid's empty area, Tab out
// of the header's last box (into the grid), Ctrl+S (the header saved where it is typed).
enum class Via { Clique, Tab, CtrlS };

struct CabecalhoAtrasDeOutraEstacao {
    std::string nome;
    CabecalhoDigitado cabecalho;
    Via via;
};

void PrintTo(const CabecalhoAtrasDeOutraEstacao& c, std::ostream* os) {
    *os << c.nome;
}

// Every header of the table typed in its boxes, on each road.
std::vector<CabecalhoAtrasDeOutraEstacao> CasosAtrasDeOutraEstacao() {
    std::vector<CabecalhoAtrasDeOutraEstacao> casos;
    for (std::size_t i = 0; i < std::size(kCabecalhosDigitados); ++i) {
        const CabecalhoDigitado& c = kCabecalhosDigitados[i];
        if (c.caixas.empty() || !c.antes.empty() || c.naNovaLinha) continue;
        for (const auto& [via, nome] :
             {std::pair{Via::Clique, "clique"}, std::pair{Via::Tab, "tab"}, std::pair{Via::CtrlS, "ctrl_s"}})
            casos.push_back({std::to_string(i) + "_" + nome, c, via});
    }
    return casos;
}

class CabecalhoAtrasDoLeitor : public JanelaDoCabecalho<CabecalhoAtrasDeOutraEstacao> {
protected:
    const CabecalhoDigitado& Caso() const override { return GetParam().cabecalho; }
};

// The header's save meets another station: the stock sqlite3 shell holds a read and a second
// shell's commit waits behind it (its pending lock keeps every new reader and writer out). The save
// waits with the note, is made once the file frees, and nothing is told: the header stored once, as
// typed. After a road into the items the keys typed next are the new row's first cell, never a
// header box's; after Ctrl+S the focus is back in the box saved from. The row typed then is stored
// under that header, which keeps what was typed.
TEST_P(CabecalhoAtrasDoLeitor, GravadoQuandoOArquivoLibera) {
    const CabecalhoDigitado& c = Caso();
    const Via via = GetParam().via;
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semEspera = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    ComecaCabecalho();
    DigitaCaixas();
    ASSERT_EQ(janela->vgSituacao, c.novo ? Sit::Incluindo : Sit::Alterando) << a->mensagens.join(u'|').toStdString();
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    if (via == Via::Tab) {
        // The clerk in the header's last box, the one whose Tab enters the grid.
        QWidget* ultima = grade.previousInFocusChain();
        while (ultima != &grade && !(ultima->isEnabled() && ultima->isVisible() && (ultima->focusPolicy() & Qt::TabFocus)))
            ultima = ultima->previousInFocusChain();
        ultima->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    QWidget* caixa = QApplication::focusWidget();
    ASSERT_TRUE(caixa && janela->isAncestorOf(caixa) && !grade.isAncestorOf(caixa)) << "no header box has the focus";
    {
        const QString arquivo = core::gBD[0]->Name();
        LeitorDoArquivo leitor(arquivo);
        CommitAtrasDoLeitor outraEstacao(
            arquivo, QStringLiteral("BEGIN IMMEDIATE; UPDATE Combustivel SET Descricao = 'OUTRA' WHERE Codigo_c = '001'; COMMIT"));
        const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
        ASSERT_TRUE(outraEstacao.Aguardando()) << outraEstacao.Erros().toStdString();
        NaNotaDeEspera nota(leitor, false);
        AtivacaoAposANota ativacao(*a->principal);
        switch (via) {
        case Via::Clique: QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, AbaixoDasLinhas(grade)); break;
        case Via::Tab: QTest::keyClick(caixa, Qt::Key_Tab); break;
        case Via::CtrlS: QTest::keyClick(caixa, Qt::Key_S, Qt::ControlModifier); break;
        }
        EXPECT_TRUE(nota.mostrada) << "the header's save did not wait for the other station";
        leitor.Termina();
        EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";
    }
    QApplication::processEvents();
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(a->erros, std::vector<int>{});
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << "the header was not saved when the file freed";
    EXPECT_EQ(Um(c.cabecalho), QString::fromUtf8(c.cabecalhoGravado));
    EXPECT_EQ(Um("SELECT Descricao FROM Combustivel WHERE Codigo_c = '001'"), QStringLiteral("OUTRA"));

    const int nova = janela->Detalhe()->Linhas() - 1;
    if (via == Via::CtrlS) {
        EXPECT_EQ(QApplication::focusWidget(), caixa) << "the focus left the box the header was saved from";
        // A header saved where it is typed closes its edit: F2 opens it for the rows.
        QTest::keyClick(caixa, Qt::Key_F2);
        QApplication::processEvents();
        for (const auto& [coluna, texto] : c.item) DigitaNaCelula(grade, nova, coluna, QString::fromUtf8(texto));
    } else {
        EXPECT_EQ(std::make_pair(grade.currentIndex().row(), grade.currentIndex().column()), std::make_pair(nova, 0))
            << "the cursor is not at the new row's first cell";
        for (const QChar tecla : QString::fromUtf8(c.item.front().second)) {
            QWidget* foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr) << "no widget has the focus";
            QTest::keyClick(foco, tecla.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        for (auto celula = c.item.begin() + 1; celula != c.item.end(); ++celula)
            DigitaNaCelula(grade, nova, celula->first, QString::fromUtf8(celula->second));
    }
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(Um(c.itens), QString::fromUtf8(c.itemGravado));
    EXPECT_EQ(Um(c.cabecalho), QString::fromUtf8(c.cabecalhoGravado)) << "a key of the item went into the header";
}

INSTANTIATE_TEST_SUITE_P(Grades, CabecalhoAtrasDoLeitor, ::testing::ValuesIn(CasosAtrasDeOutraEstacao()),
                         [](const ::testing::TestParamInfo<CabecalhoAtrasDeOutraEstacao>& i) { return i.param.nome; });

// An item window at rest over its records, with its rows shown.
struct JanelaEmRepouso {
    const char* nome;
    const char* janela;
    std::vector<const char*> registros;
};

void PrintTo(const JanelaEmRepouso& j, std::ostream* os) {
    *os << j.nome;
}

const JanelaEmRepouso kJanelasEmRepouso[] = {
    {"escala", "frmFrm00427",
     {kEscala, "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE')",
      "INSERT INTO Escala_item (Numero_escala, Codigo_v, Codigo_m, Escala_ordem, Data_inicio, Hora, Hora1) "
      "VALUES ('06', '001', '0001', 1, #03/01/2024#, #07:00#, #13:00#)",
      "INSERT INTO Escala_item (Numero_escala, Codigo_v, Codigo_m, Escala_ordem, Data_inicio, Hora, Hora1) "
      "VALUES ('06', '001', '0001', 2, #03/01/2024#, #13:00#, #19:00#)"}},
    {"secretaria", "frmFrm00311",
     {"INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao) VALUES ('01', '2024', '01', 'ORGAO')",
      "INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao) VALUES ('01', '2024', '02', 'OUTRO')"}},
};

// The statements of the main database's connection left in the middle of a read, by their SQL.
QStringList LeiturasAbertas() {
    QStringList abertas;
    sqlite3* bd = core::gBD[0]->conexao().handle();
    for (sqlite3_stmt* st = sqlite3_next_stmt(bd, nullptr); st; st = sqlite3_next_stmt(bd, st))
        if (sqlite3_stmt_busy(st)) abertas << QString::fromUtf8(sqlite3_sql(st));
    if (!sqlite3_get_autocommit(bd)) abertas << QStringLiteral("(a transaction left open)");
    return abertas;
}

// Another station's write, told to wait for no lock: the stock sqlite3 shell (with the PTBR
// collation) takes the write lock, changes a row and commits. A read this process keeps open
// makes its commit fail at once ("database is locked"). Answers what the shell said wrong.
QString EscritaSemEspera(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-cmd"),
             QStringLiteral(".load " ZOV_PROGRAM_DIR "/zov_sqlite"), QStringLiteral("-cmd"), QStringLiteral(".timeout 0"),
             arquivo});
    p.waitForStarted(kGuardaMs);
    p.write("BEGIN IMMEDIATE;\nUPDATE Combustivel SET Descricao = 'OUTRA' WHERE Codigo_c = '001';\nCOMMIT;\n"
            "SELECT 'gravou';\n.quit\n");
    p.closeWriteChannel();
    if (!p.waitForFinished(kGuardaMs)) p.kill();
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    return saida.contains(QStringLiteral("gravou")) ? QString() : QString::fromUtf8(p.readAllStandardError()) + saida;
}

class ItensEmRepouso : public ::testing::TestWithParam<JanelaEmRepouso> {};

// An item window keeps no read of the file open once its work is done. Opened, made active, left
// for another window and made active again, it lets another station's write commit at once; made
// active again while another station holds a read and a third one's commit waits behind it, it
// lets that commit through once the reader ends. A read left open (a statement stepped and not
// reset) would hold every other station's commit while the window stays open. The check at rest
// comes first: it tells such a read at once, where the commit behind the reader would wait for
// the guard.
TEST_P(ItensEmRepouso, NaoSeguraLeituraDoArquivo) {
    const JanelaEmRepouso& j = GetParam();
    auto a = AmbienteComCadastros(j.registros);
    shell::TelaEntrada* janela = a->Abre(QString::fromUtf8(j.janela));
    ASSERT_NE(janela, nullptr);
    ASSERT_NE(janela->Detalhe(), nullptr);
    ASSERT_GT(janela->Detalhe()->Linhas(), 1) << "the window shows no row of its items";
    QMdiArea& area = *a->principal->AreaTelas();
    auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    ASSERT_NE(moldura, nullptr);
    auto* outra = qobject_cast<QMdiSubWindow*>(a->Abre(QStringLiteral("frmFrm00309"))->parentWidget());
    ASSERT_NE(outra, nullptr);
    const auto ativa = [&area](QMdiSubWindow* quadro) {
        area.setActiveSubWindow(quadro);
        QApplication::processEvents();
    };
    ativa(moldura);
    ativa(outra);
    ativa(moldura);
    ASSERT_EQ(area.activeSubWindow(), moldura);
    const QString arquivo = core::gBD[0]->Name();
    ASSERT_EQ(LeiturasAbertas(), QStringList{});
    ASSERT_EQ(EscritaSemEspera(arquivo), QString()) << "another station's commit was held";

    ativa(outra);
    {
        shell::EsperaArquivo espera;
        engine::DefineAguardaArquivo(&espera);
        const auto semEspera = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
        LeitorDoArquivo leitor(arquivo);
        CommitAtrasDoLeitor outraEstacao(
            arquivo, QStringLiteral("BEGIN IMMEDIATE; UPDATE Combustivel SET Descricao = 'OUTRA' WHERE Codigo_c = '002'; COMMIT"));
        const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
        ASSERT_TRUE(outraEstacao.Aguardando()) << outraEstacao.Erros().toStdString();
        NaNotaDeEspera nota(leitor, false);
        AtivacaoAposANota ativacao(*a->principal);
        ativa(moldura);
        EXPECT_EQ(LeiturasAbertas(), QStringList{});
        leitor.Termina();
        EXPECT_TRUE(outraEstacao.Gravou()) << "the commit waiting behind the reader was held";
    }
    QApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), moldura);
    EXPECT_EQ(LeiturasAbertas(), QStringList{});
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Descricao FROM Combustivel ORDER BY Codigo_c")),
              (QStringList{QStringLiteral("OUTRA"), QStringLiteral("OUTRA")}));
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(a->erros, std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Grades, ItensEmRepouso, ::testing::ValuesIn(kJanelasEmRepouso),
                         [](const ::testing::TestParamInfo<JanelaEmRepouso>& i) { return std::string(i.param.nome); });

// Down on the new row typed at the end of the grid, its last cell still being typed, leaves the row
// as moving to another row does: the row is stored as typed and the cursor stands on the next new
// row's place, where the next row is typed.
TEST_P(ItensDaGrade, SetaParaBaixoNaNovaLinhaGravaEDesce) {
    const GradeItens& g = GetParam();
    AbreTrava();
    const int linha = LinhaNova();
    Digita(linha, Celulas(g.nova.begin(), g.nova.end() - 1));
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const auto& [coluna, texto] = g.nova.back();
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(linha, coluna));
    const QString digitado = QString::fromUtf8(texto);
    QTest::keyClick(&grade, digitado.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grade) << "no cell editor opened";
    QTest::keyClicks(editor, digitado.mid(1));
    QTest::keyClick(editor, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(g.gravada)}) << a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(janela->Detalhe()->EstadoLinha(), shell::LinhaPendente::Nenhuma);
    EXPECT_EQ(grade.currentIndex().row(), LinhaNova());
    EXPECT_EQ(LinhaNova(), linha + 1);
}

// No row is added without the edit lock and the insert right, none changed without the lock and the
// alter right; with both, the row typed is stored.
TEST_P(ItensDaGrade, SoComTravaEDireito) {
    const GradeItens& g = GetParam();
    Digita(LinhaNova(), g.nova);
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando) << "typed with the edit lock closed";
    EXPECT_TRUE(Linhas().isEmpty());

    AbreTrava();
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    NegaDireito(2);
    Digita(LinhaNova(), g.nova);
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando) << "typed without the insert right";
    EXPECT_TRUE(Linhas().isEmpty());

    NegaDireito(0);
    Digita(LinhaNova(), g.nova);
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(g.gravada)});

    NegaDireito(3);
    Digita(0, {g.troca});
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando) << "changed without the alter right";
    EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(g.gravada)});

    NegaDireito(0);
    shell::gAlteracaoLiberada = false;
    Digita(0, {g.troca});
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando) << "changed with the edit lock closed";
    EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(g.gravada)});

    AbreTrava();
    Digita(0, {g.troca});
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(g.trocada)});
}

// Where no row may be added (the edit lock closed), a click into the empty area below the rows
// moves no cursor, and the keys typed after it change no stored row.
TEST_P(ItensDaGrade, CliqueAbaixoDasLinhasSemTravaNaoMudaNada) {
    const GradeItens& g = GetParam();
    ASSERT_NO_FATAL_FAILURE(GravaANovaLinha());
    shell::gAlteracaoLiberada = false;
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const QModelIndex guardada = grade.model()->index(0, g.troca.first);
    grade.setCurrentIndex(guardada);
    const QPoint ponto = AbaixoDasLinhas(grade);
    ASSERT_FALSE(grade.indexAt(ponto).isValid()) << "the grid shows no empty area";
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(std::make_pair(grade.currentIndex().row(), grade.currentIndex().column()),
              std::make_pair(guardada.row(), guardada.column()))
        << "the click moved the cursor";
    for (const QChar tecla : QString::fromUtf8(g.troca.second)) QTest::keyClick(QApplication::focusWidget(), tecla.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando) << "the keys began a row's edit";
    EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(g.gravada)});
}

// A stored row's cell clicked after F2 and typed over key by key: every key typed is the value,
// the first one too (it opens the cell's editor and begins the row's edit), whether it reaches the
// grid as a key press or as the text an input method commits (the way a desktop with an input
// method hands printable keys to the widget with the focus).
TEST_P(ItensDaGrade, PrimeiraTeclaNaCelulaGuardada) {
    const GradeItens& g = GetParam();
    ASSERT_NO_FATAL_FAILURE(GravaANovaLinha());
    shell::gAlteracaoLiberada = false;
    AbreTrava();
    ASSERT_TRUE(shell::gAlteracaoLiberada);
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const QModelIndex celula = grade.model()->index(0, g.troca.first);
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula).center());
    ASSERT_EQ(grade.currentIndex(), celula);
    // Typed over with the other value, then back with the value first typed, each way once.
    const char* original = nullptr;
    for (const auto& [coluna, texto] : g.nova)
        if (coluna == g.troca.first) original = texto;
    ASSERT_NE(original, nullptr);
    const struct {
        bool metodo;
        const char* digitado;
        const char* linhas;
    } vezes[] = {{true, g.troca.second, g.trocada}, {false, original, g.gravada}};
    for (const auto& vez : vezes) {
        SCOPED_TRACE(vez.metodo ? "input method" : "key press");
        grade.setCurrentIndex(celula);
        for (const QChar tecla : QString::fromUtf8(vez.digitado)) {
            QWidget* foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            if (vez.metodo) {
                QInputMethodEvent texto;
                texto.setCommitString(QString(tecla));
                QApplication::sendEvent(foco, &texto);
            } else {
                QTest::keyClick(foco, tecla.toLatin1());
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        a->Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(janela->vgSituacao, Sit::Navegando) << a->mensagens.join(u'\n').toStdString();
        EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(vez.linhas)});
    }
}

// Cancelar's question over the new row's last cell begun (one key typed, its editor open), answered
// in the program's own box: Não leaves the cursor in that cell's editor, so the rest of the value
// typed next goes on with it; Sim drops the row and leaves the cursor at the new row's first cell,
// so the row typed again from its start is stored as typed.
TEST_P(ItensDaGrade, PerguntaDoItemNaoContinuaACelula) {
    AbreTrava();
    ASSERT_NO_FATAL_FAILURE(NaoContinuaACelula(*a, *janela, CelulasDigitadas(GetParam().nova)));
    EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(GetParam().gravada)});
}

TEST_P(ItensDaGrade, PerguntaDoItemSimRecomecaNaPrimeiraCelula) {
    AbreTrava();
    ASSERT_NO_FATAL_FAILURE(SimRecomecaALinha(*a, *janela, CelulasDigitadas(GetParam().nova)));
    EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(GetParam().gravada)});
}

INSTANTIATE_TEST_SUITE_P(Grades, ItensDaGrade, ::testing::ValuesIn(kGrades),
                         [](const ::testing::TestParamInfo<GradeItens>& i) { return std::to_string(i.index); });

// A row the grid refuses before anything is written: the message the user reads, and the rows
// stored before, which stay as they were.
struct RecusaDaLinha {
    const char* nome;
    GradeItens grade;
    std::vector<const char*> existentes; // rows stored before
    Celulas digitada;
    const char* mensagem;
};

const RecusaDaLinha kRecusas[] = {
    {"combustível sem cadastro no contrato", kGrades[2], {}, {{0, "999"}, {1, "100"}},
     "Não existe combustível com o código 999!"},
    {"contrato sem cadastro no veículo", kGrades[1], {}, {{0, "9999/2025"}},
     "Não existe contrato com o número 9999/2025! Cadastre o contrato em Informações > Contratos com Postos primeiro."},
    {"combustível sem cadastro no abastecimento", kGrades[0], {}, {{0, "1 - COMBUSTÍVEL"}, {1, "999"}, {2, "10"}, {3, "5,99"}},
     "Não existe combustível com o código 999!"},
    {"combustível repetido no abastecimento", kGrades[0],
     {"INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
      "Qtd_posta, Valor_litro, Total) VALUES ('2024-03-15', '03.15.001', '001', '1 - COMBUSTÍVEL', '001', 10, 5.99, 59.9)"},
     {{0, "1 - COMBUSTÍVEL"}, {1, "001"}, {2, "5"}, {3, "5,99"}},
     "Este combustível já foi lançado neste abastecimento!"},
    {"combustível repetido no contrato", kGrades[2],
     {"INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '001', 1000)"},
     {{0, "001"}, {1, "200"}},
     "Este combustível já está no contrato!"},
    {"contrato repetido no veículo", kGrades[1],
     {"INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES ('001', 'CT1')"},
     {{0, "ct1"}},
     "Este contrato já está vinculado ao veículo!"},
    {"mês repetido no limite", kGrades[3],
     {"INSERT INTO Veiculo_saldo2 (Codigo_v, Mes_saldo, Valor_mensal) VALUES ('001', '03/2024', 500)"},
     {{0, "03/2024"}, {1, "700"}},
     "Este mês já tem limite para o veículo!"},
};

void PrintTo(const RecusaDaLinha& r, std::ostream* os) {
    *os << r.nome;
}

class LinhaRecusada : public ::testing::TestWithParam<RecusaDaLinha> {};

// Typed with the edit lock open and every right: the save keeps the row in edit with a plain
// message (never the engine's error box), the cancel drops it, and the stored rows are unchanged.
TEST_P(LinhaRecusada, MensagemClaraENadaGravado) {
    AplicacaoDeTeste();
    core::DefineSepDecimal(QStringLiteral(","));
    const RecusaDaLinha& r = GetParam();
    AmbienteJanelas a(lancamentos::JanelasCombustivel());
    for (const char* sql : kCadastros) a.Executa(QString::fromUtf8(sql));
    core::gTbUsuario->MoveFirst();
    for (const char* sql : r.grade.cabecalho) a.Executa(QString::fromUtf8(sql));
    for (const char* sql : r.existentes) a.Executa(QString::fromUtf8(sql));
    shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(r.grade.janela));
    ASSERT_NE(janela, nullptr);
    const QStringList antes = a.Consulta(QString::fromUtf8(r.grade.linhas));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    QApplication::processEvents();
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const int linha = janela->Detalhe()->Linhas() - 1;
    for (const auto& [coluna, texto] : r.digitada) DigitaNaCelula(grade, linha, coluna, QString::fromUtf8(texto));
    ASSERT_LT(janela->vgSituacao, 0) << "the row was not taken in edit";
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens, QStringList{QString::fromUtf8(r.mensagem)});
    EXPECT_TRUE(a.erros.empty());
    EXPECT_LT(janela->vgSituacao, 0) << "the refused row stays in edit";
    a.Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(a.Consulta(QString::fromUtf8(r.grade.linhas)), antes);
}

INSTANTIATE_TEST_SUITE_P(Grades, LinhaRecusada, ::testing::ValuesIn(kRecusas),
                         [](const ::testing::TestParamInfo<RecusaDaLinha>& i) { return std::to_string(i.index); });

struct ContratoNaGrade {
    const char* digitado;
    const char* gravado;  // the vehicle's contract rows read back ("" none)
    const char* mensagem; // the save's refusal ("" none)
};

// Registered: 001/2026 alone with its digits, 003/2026 and 003-2026 sharing theirs.
const ContratoNaGrade kContratosNaGrade[] = {
    {"0012026", "001|001/2026", ""},
    {"001/2026", "001|001/2026", ""},
    {"0032026", "",
     "Não existe contrato com o número 0032026! Cadastre o contrato em Informações > Contratos com Postos primeiro."},
};

class ContratoDigitadoNaGrade : public ::testing::TestWithParam<ContratoNaGrade> {};

// A contract typed without its marks in the vehicle's contract grid is the registered contract with
// those letters and digits, as the fill-up's contract box takes it: the cell shows it and the row
// stores it. Digits two contracts share name neither, and the save says so.
TEST_P(ContratoDigitadoNaGrade, ComoNoAbastecimento) {
    AplicacaoDeTeste();
    const ContratoNaGrade& c = GetParam();
    AmbienteJanelas a(lancamentos::JanelasCombustivel());
    for (const char* sql : kCadastros) a.Executa(QString::fromUtf8(sql));
    for (const char* numero : {"001/2026", "003/2026", "003-2026"})
        a.Executa(QStringLiteral("INSERT INTO Contrato (Numero_contrato, Data_final) VALUES ('%1', '2026-12-31')")
                      .arg(QString::fromUtf8(numero)));
    core::gTbUsuario->MoveFirst();
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    QApplication::processEvents();
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const int linha = janela->Detalhe()->Linhas() - 1;
    DigitaNaCelula(grade, linha, 0, QString::fromUtf8(c.digitado));
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens.join(u'|'), QString::fromUtf8(c.mensagem));
    const QString gravado = QString::fromUtf8(c.gravado);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_v & '|' & Numero_contrato FROM Veiculo_contrato")),
              gravado.isEmpty() ? QStringList() : QStringList{gravado});
    if (!gravado.isEmpty()) {
        EXPECT_TRUE(grade.model()->index(linha, 0).data().toString().startsWith(gravado.section(u'|', 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(Contratos, ContratoDigitadoNaGrade, ::testing::ValuesIn(kContratosNaGrade),
                         [](const ::testing::TestParamInfo<ContratoNaGrade>& i) { return std::to_string(i.index); });

} // namespace
} // namespace zov::teste
