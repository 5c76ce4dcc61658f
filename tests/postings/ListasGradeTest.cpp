#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "apoio/Capturas.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

// The look-up lists of the posting windows' item grids, driven by keys as a user types.
class ListasGrade : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel() + lancamentos::JanelasManutencao());
        for (const char* sql : {
                 "DELETE FROM Usuario",
                 "INSERT INTO Usuario (Nome, Exercicio, Numeracao) VALUES ('PREFEITURA', '2025', 'AUTOMATICA')",
                 "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
                 "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCACAO')",
                 "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE DA SILVA')",
                 "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0002', 'ANA D''ARC')",
                 "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                 "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', 5.99)",
                 "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                 "VALUES ('002', '2 - LUBRIFICANTE', 'ÓLEO D''ÁGUA 2T', 2.5)",
                 "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                 "VALUES ('003', '2 - LUBRIFICANTE', 'GRAXA', 9)",
                 "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria], Codigo_m, Tanque, "
                 "Km_oleo, Km_pneu) VALUES ('001', 'AMBULANCIA', 'KKK1111', '001', '01', '0001', 0, 5000, 40000)",
                 "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria]) "
                 "VALUES ('002', 'GOL D''OURO', 'BBB2222', '001', '01')",
                 "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria]) "
                 "VALUES ('003', 'ONIBUS', 'CCC3333', '001', '02')",
                 "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria]) "
                 "VALUES ('004', 'TRATOR', 'DDD4444', '002', '01')",
                 "INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0001', '3 - TROCA DE ÓLEO', 'OLEO 20W50')",
                 "INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0002', '2 - REPOSIÇÃO DE PEÇAS', 'FILTRO DE AR')",
                 "INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) "
                 "VALUES ('0003', '2 - REPOSIÇÃO DE PEÇAS', 'BOMBA D''ÁGUA')",
                 "INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0004', '4 - PNEU', 'PNEU ARO 13')",
                 "INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0005', '4 - PNEU', 'PNEU D''ÁGUA ARO 14')",
                 "INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao, Valor_hora) "
                 "VALUES ('0001', '3 - SERVIÇOS MECÂNICOS', 'MOTOR', 40)",
                 "INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao, Valor_hora) "
                 "VALUES ('0002', '2 - LAVAGEM E LUBRIFICAÇÃO', 'LAVAGEM', 20)",
                 "INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao, Valor_hora) "
                 "VALUES ('0003', '2 - LAVAGEM E LUBRIFICAÇÃO', 'LUBRIFICAÇÃO D''EIXO', 30)",
                 "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, [Total abastece], "
                 "[Codigo secretaria]) VALUES (#03/15/2025#, '03.15.001', '001', 1500, 0, '01')",
                 "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Kmveiculo, [Total reposicao]) "
                 "VALUES (#03/15/2025#, '03.15.001', '001', 12000, 0)",
                 "INSERT INTO Servicos ([Data servico], [Numero servico], Veiculo, Kmveiculo, [Total servico]) "
                 "VALUES (#04/02/2025#, '04.02.001', '001', 8000, 0)",
                 "INSERT INTO Orcamento (Numero_orcamento, Data, Codigo_v) VALUES ('0007/2025', #01/10/2025#, '001')",
                 "INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, N_carros, Litro_carro, "
                 "Valor_carro) VALUES ('03', '01', '001', 100, 500, 2, 50, 250)",
             })
            a->Executa(QString::fromUtf8(sql));
        core::gTbUsuario->Requery();
    }
    void TearDown() override { a.reset(); }

    // The window of class, its posting shown with the edit lock open (items may be typed).
    shell::TelaEntrada& Janela(const QString& classe) {
        shell::TelaEntrada* janela = a->Abre(classe);
        EXPECT_NE(janela, nullptr);
        shell::gAlteracaoLiberada = true;
        janela->Reposition();
        return *janela;
    }

    // Types into a cell as a user does: the first key opens the cell's editor, Enter confirms.
    static void Digita(platform::TarvoGrid& grade, int linha, int coluna, const QString& texto) {
        const QModelIndex celula = grade.model()->index(linha, coluna);
        grade.setCurrentIndex(celula);
        QTest::keyClicks(&grade, texto.left(1));
        auto* editor = qobject_cast<QLineEdit*>(grade.indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // A key in a cell (not editing); answers the column's list, open when the key dropped it.
    static shell::ListaConsulta* TeclaNaCelula(shell::GradeDetalhe& detalhe, int linha, int coluna, Qt::Key tecla,
                                               Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
        platform::TarvoGrid& grade = *detalhe.Grid();
        grade.setCurrentIndex(grade.model()->index(linha, coluna));
        QTest::keyClick(&grade, tecla, modificadores);
        QApplication::processEvents();
        return detalhe.Lista(coluna);
    }

    static QStringList PrimeiraColuna(const shell::ListaConsulta& lista) {
        QStringList textos;
        const QAbstractItemModel& modelo = *lista.Grade()->model();
        for (int i = 0; i < modelo.rowCount(); ++i) textos << modelo.index(i, 0).data().toString();
        return textos;
    }

    // Another station adds a record to the catalogue: a process of its own on the same files.
    void OutraEstacao(const char* sql) {
        QProcess estacao;
        estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_comando"), {a->unidade.pasta(), QString::fromUtf8(sql)});
        ASSERT_TRUE(estacao.waitForFinished(zov::teste::kGuardaMs));
        ASSERT_EQ(estacao.exitCode(), 0) << estacao.readAllStandardError().toStdString();
    }

    // The main window with the open list painted where it stands on the screen.
    void Captura(const shell::ListaConsulta& lista, const QString& nome) {
        QImage imagem = a->principal->grab().toImage();
        QPainter pintor(&imagem);
        pintor.drawImage(a->principal->mapFromGlobal(lista.mapToGlobal(QPoint(0, 0))),
                         const_cast<shell::ListaConsulta&>(lista).grab().toImage());
        pintor.end();
        EXPECT_FALSE(core::teste::SalvaCaptura(imagem, nome).isEmpty());
    }

    std::unique_ptr<AmbienteJanelas> a;
};

// A grid and its look-up column: the row's type typed first (its number alone) when the list
// follows it; the list's expected first column; the text typed in the list and the code it must
// write; the row's other cells; what the save leaves in the tables (header total included); a
// record another station adds and the first row of the list afterwards.
struct CasoLista {
    const char* classe;
    int colunaTipo; // -1: the list does not follow the row
    const char* tipo;
    const char* tipoMostrado;
    int coluna;
    std::vector<const char*> linhas;
    const char* procura;
    const char* codigo;
    std::vector<std::pair<int, const char*>> outras;
    const char* gravado;
    const char* esperado;
    const char* novoRegistro;
    const char* novaPrimeira;
};

void PrintTo(const CasoLista& c, std::ostream* os) {
    *os << c.classe;
}

class ListaDaColuna : public ListasGrade, public ::testing::WithParamInterface<CasoLista> {};

// F4 (or Alt+Down) in the cell drops the list with the rows the row's type, the fixed condition or
// the header allow; Esc changes nothing; typing narrows (accents and case ignored, an apostrophe a
// character like any); Enter writes the code, which the normal row save stores with the header
// total; a record another station adds is there the next time the list drops.
TEST_P(ListaDaColuna, EscolheNaListaEGrava) {
    const CasoLista& c = GetParam();
    shell::TelaEntrada& janela = Janela(QString::fromUtf8(c.classe));
    shell::GradeDetalhe& detalhe = *janela.Detalhe();
    platform::TarvoGrid& grade = *detalhe.Grid();
    const int linha = detalhe.Linhas() - 1;
    ASSERT_GE(linha, 0);
    if (c.colunaTipo >= 0) {
        Digita(grade, linha, c.colunaTipo, QString::fromUtf8(c.tipo));
        EXPECT_EQ(detalhe.Linha(linha).value(c.colunaTipo).toString(), QString::fromUtf8(c.tipoMostrado));
    }
    const QVariant antes = detalhe.Linha(linha).value(c.coluna);

    shell::ListaConsulta* lista = TeclaNaCelula(detalhe, linha, c.coluna, Qt::Key_F4);
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->isVisible());
    QStringList esperadas;
    for (const char* l : c.linhas) esperadas << QString::fromUtf8(l);
    EXPECT_EQ(PrimeiraColuna(*lista), esperadas);
    QTest::keyClick(lista->Grade(), Qt::Key_Escape);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(detalhe.Linha(linha).value(c.coluna), antes);

    lista = TeclaNaCelula(detalhe, linha, c.coluna, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(lista->isVisible());
    if (QString::fromUtf8(c.classe) == QStringLiteral("frmFrm00322") || QString::fromUtf8(c.classe) == QStringLiteral("frmFrm00324"))
        Captura(*lista, QString::fromUtf8(c.classe) + QStringLiteral("-lista-itens.png"));
    QTest::keyClicks(lista->Grade(), QString::fromUtf8(c.procura));
    QTest::keyClick(lista->Grade(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(detalhe.Linha(linha).value(c.coluna).toString(), QString::fromUtf8(c.codigo));
    // The choice is the row's edit, pending until saved.
    EXPECT_NE(detalhe.EstadoLinha(), shell::LinhaPendente::Nenhuma);

    for (const auto& [coluna, texto] : c.outras) Digita(grade, linha, coluna, QString::fromUtf8(texto));
    a->mensagens.clear();
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens, QStringList());
    EXPECT_EQ(detalhe.EstadoLinha(), shell::LinhaPendente::Nenhuma);
    EXPECT_EQ(a->Consulta(QString::fromUtf8(c.gravado)), QStringList{QString::fromUtf8(c.esperado)});
    // The cell names its record; its editor holds the code alone, as it is typed.
    const QModelIndex celula = grade.model()->index(linha, c.coluna);
    EXPECT_TRUE(celula.data().toString().startsWith(QString::fromUtf8(c.codigo) + QStringLiteral(" - ")))
        << celula.data().toString().toStdString();
    grade.edit(celula);
    auto* editor = qobject_cast<QLineEdit*>(grade.indexWidget(celula));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString::fromUtf8(c.codigo));
    QTest::keyClick(editor, Qt::Key_Escape);
    core::teste::SalvaCaptura(janela.grab().toImage(), QString::fromUtf8(c.classe) + QStringLiteral("-item.png"));

    OutraEstacao(c.novoRegistro);
    const int nova = detalhe.Linhas() - 1;
    if (c.colunaTipo >= 0) Digita(grade, nova, c.colunaTipo, QString::fromUtf8(c.tipo));
    lista = TeclaNaCelula(detalhe, nova, c.coluna, Qt::Key_F4);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(PrimeiraColuna(*lista).value(0), QString::fromUtf8(c.novaPrimeira));
    QTest::keyClick(lista->Grade(), Qt::Key_Escape);
    if (c.colunaTipo >= 0) a->Menu(QStringLiteral("Menu_Cancela")); // the type typed is a pending row
    EXPECT_EQ(detalhe.EstadoLinha(), shell::LinhaPendente::Nenhuma);
}

INSTANTIATE_TEST_SUITE_P(
    Grades, ListaDaColuna,
    ::testing::Values(
        CasoLista{"frmFrm00322", 0, "2", "2 - LUBRIFICANTE", 1, {"GRAXA", "ÓLEO D'ÁGUA 2T"}, "oleo d'a", "002",
                  {{2, "10"}, {3, "2,5"}},
                  "SELECT i.Codigo_c & '|' & i.[Tipo combustivel] & '|' & Format(a.[Total abastece], '0.00') "
                  "FROM [Item abastece] AS i, Abastecimento AS a",
                  "002|2 - LUBRIFICANTE|25,00",
                  "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
                  "VALUES ('009', '2 - LUBRIFICANTE', 'ADITIVO', 1)",
                  "ADITIVO"},
        CasoLista{"frmFrm00324", 0, "4", "4 - PNEU", 1, {"PNEU ARO 13", "PNEU D'ÁGUA ARO 14"}, "pneu d'", "0005",
                  {{2, "2"}, {3, "100"}},
                  "SELECT i.Codigo_p & '|' & i.[Tipo reposicao] & '|' & Format(r.[Total reposicao], '0.00') "
                  "FROM [Item reposicao] AS i, Reposicao AS r",
                  "0005|4 - PNEU|100,00",
                  "INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0009', '4 - PNEU', 'ARO NOVO')",
                  "ARO NOVO"},
        CasoLista{"frmFrm00326", 0, "2", "2 - LAVAGEM E LUBRIFICAÇÃO", 1, {"LAVAGEM", "LUBRIFICAÇÃO D'EIXO"},
                  "lubrificacao", "0003", {{3, "80"}},
                  "SELECT i.[Codigo servico] & '|' & i.Tipo_servico & '|' & Format(s.[Total servico], '0.00') "
                  "FROM [Item servico] AS i, Servicos AS s",
                  "0003|2 - LAVAGEM E LUBRIFICAÇÃO|80,00",
                  "INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao, Valor_hora) "
                  "VALUES ('0009', '2 - LAVAGEM E LUBRIFICAÇÃO', 'ALINHAMENTO', 10)",
                  "ALINHAMENTO"},
        CasoLista{"frmFrm00417", -1, "", "", 1, {"BOMBA D'ÁGUA", "FILTRO DE AR"}, "bomba d'", "0003",
                  {{0, "1"}, {2, "2"}, {3, "3"}},
                  "SELECT Numero_orcamento & '|' & N_item & '|' & Codigo_p & '|' & Descricao FROM Orcamento_item",
                  "0007/2025|001|0003|BOMBA D'ÁGUA",
                  "INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) "
                  "VALUES ('0009', '2 - REPOSIÇÃO DE PEÇAS', 'ARRUELA')",
                  "ARRUELA"},
        CasoLista{"frmFrm00411", -1, "", "", 0, {"BBB2222", "KKK1111"}, "k", "001",
                  {{1, "50"}, {2, "1"}, {3, "20/03/2025"}, {4, "30"}, {5, "150"}},
                  "SELECT Mes & '|' & [Codigo secretaria] & '|' & Codigo_c & '|' & Codigo_v FROM Distribui_carros",
                  "03|01|001|001",
                  "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria]) "
                  "VALUES ('009', 'VAN', 'AAA0009', '001', '01')",
                  "AAA0009"}),
    [](const ::testing::TestParamInfo<CasoLista>& caso) { return std::string(caso.param.classe); });

// A fixed-list column: the number alone or the whole item, any other text refused with a message;
// F4 lists the items, typing the number moves to it and Enter writes the item; a double click in
// the cell's editor drops the list too, and the choice replaces what was typed.
TEST_F(ListasGrade, ColunaDeListaFixa) {
    shell::TelaEntrada& janela = Janela(QStringLiteral("frmFrm00324"));
    shell::GradeDetalhe& detalhe = *janela.Detalhe();
    platform::TarvoGrid& grade = *detalhe.Grid();
    struct Digitado {
        const char* texto;
        const char* celula;
        const char* mensagem;
    };
    const Digitado digitados[] = {{"3", "3 - TROCA DE ÓLEO", ""},
                                  {"9", "3 - TROCA DE ÓLEO", "9 não é um item da lista."},
                                  {"4 - pneu", "4 - PNEU", ""},
                                  {"CAMARAS", "4 - PNEU", "CAMARAS não é um item da lista."}};
    for (const Digitado& d : digitados) {
        SCOPED_TRACE(d.texto);
        a->mensagens.clear();
        Digita(grade, 0, 0, QString::fromUtf8(d.texto));
        EXPECT_EQ(detalhe.Linha(0).value(0).toString(), QString::fromUtf8(d.celula));
        EXPECT_EQ(a->mensagens.value(0), QString::fromUtf8(d.mensagem));
        if (*d.mensagem) { // the text refused stays in the cell's editor; Esc gives it up
            auto* editor = qobject_cast<QLineEdit*>(grade.indexWidget(grade.model()->index(0, 0)));
            ASSERT_NE(editor, nullptr) << "the text refused was dropped";
            EXPECT_EQ(editor->text(), QString::fromUtf8(d.texto));
            QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }

    shell::ListaConsulta* lista = TeclaNaCelula(detalhe, 0, 0, Qt::Key_F4);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(PrimeiraColuna(*lista), QStringList({QStringLiteral("1 - CAMARAS"), QStringLiteral("2 - REPOSIÇÃO DE PEÇAS"),
                                                   QStringLiteral("3 - TROCA DE ÓLEO"), QStringLiteral("4 - PNEU")}));
    QTest::keyClicks(lista->Grade(), QStringLiteral("2"));
    QTest::keyClick(lista->Grade(), Qt::Key_Return);
    EXPECT_EQ(detalhe.Linha(0).value(0).toString(), QStringLiteral("2 - REPOSIÇÃO DE PEÇAS"));

    const QModelIndex celula = grade.model()->index(0, 0);
    grade.setCurrentIndex(celula);
    QTest::keyClicks(&grade, QStringLiteral("x"));
    auto* editor = qobject_cast<QLineEdit*>(grade.indexWidget(celula));
    ASSERT_NE(editor, nullptr);
    QTest::mouseDClick(editor, Qt::LeftButton);
    ASSERT_TRUE(lista->isVisible());
    QTest::keyClicks(lista->Grade(), QStringLiteral("1"));
    QTest::keyClick(lista->Grade(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grade.indexWidget(celula), nullptr); // the editor closed with the choice
    EXPECT_EQ(detalhe.Linha(0).value(0).toString(), QStringLiteral("1 - CAMARAS"));
    a->Menu(QStringLiteral("Menu_Cancela"));
}

// A list does not drop where the cell cannot be typed into: with the edit lock closed the service
// grid takes no change, and F4 there leaves the row alone.
TEST_F(ListasGrade, SemEdicaoNaoAbreLista) {
    shell::TelaEntrada& janela = Janela(QStringLiteral("frmFrm00326"));
    shell::gAlteracaoLiberada = false;
    janela.Reposition();
    shell::GradeDetalhe& detalhe = *janela.Detalhe();
    shell::ListaConsulta* lista = TeclaNaCelula(detalhe, 0, 1, Qt::Key_F4);
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(detalhe.EstadoLinha(), shell::LinhaPendente::Nenhuma);
}

// The fill-up's driver box: F4 lists the drivers by name and the chosen name is what the box holds.
TEST_F(ListasGrade, MotoristaDoAbastecimento) {
    constexpr int kMotorista = 11;
    shell::TelaEntrada& janela = Janela(QStringLiteral("frmFrm00322"));
    a->Menu(QStringLiteral("Menu_Inclui"));
    janela.txtCp(kMotorista)->setFocus();
    QTest::keyClick(janela.txtCp(kMotorista), Qt::Key_F4);
    shell::ListaConsulta* lista = janela.Consulta(kMotorista);
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(PrimeiraColuna(*lista), QStringList({QStringLiteral("ANA D'ARC"), QStringLiteral("JOSE DA SILVA")}));
    QTest::keyClicks(lista->Grade(), QStringLiteral("ana d'"));
    QTest::keyClick(lista->Grade(), Qt::Key_Return);
    EXPECT_EQ(janela.txtCp(kMotorista)->text(), QStringLiteral("ANA D'ARC"));
    a->Menu(QStringLiteral("Menu_Cancela"));
}

} // namespace
} // namespace zov::teste
