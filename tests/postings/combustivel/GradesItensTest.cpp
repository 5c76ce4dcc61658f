// The item grids of the registries and the fuel postings, typed as a user types: one mechanism of
// the entry base decides whether a row may be added or changed (the edit lock and the group's right
// on the item table), refuses a code that names no record of its list and tells a repeated row in
// plain words. Each case is one grid; what was stored is read back with a query of its own.
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "GradesDeItens.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zov::teste {
namespace {

namespace Sit = shell::SituacaoTela;


class ItensDaGrade : public ::testing::TestWithParam<GradeItens> {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel());
        for (const char* sql : kCadastros) a->Executa(QString::fromUtf8(sql));
        core::gTbUsuario->MoveFirst();
        for (const char* sql : GetParam().cabecalho) a->Executa(QString::fromUtf8(sql));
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

    std::unique_ptr<AmbienteJanelas> a;
    shell::TelaEntrada* janela = nullptr;
};

// A box of the grid's header typed after F2: the header being altered is saved by a click into its
// item grid. Not here: the vehicle and the contract, whose fixture records lack boxes their rules ask
// (the maintenance postings' test saves new headers so), and the distribution, whose save builds the
// plan's rows anew, so that the rows typed after it are the plan's own.
const std::vector<std::pair<const char*, const char*>>* CaixasAlteradas(const char* janela) {
    static const std::vector<std::pair<const char*, std::vector<std::pair<const char*, const char*>>>> casos = {
        {"frmFrm00322", {{"Percurso", "CENTRO"}}},
        {"frmFrm00406", {{"Data", "03012024"}}},
    };
    for (const auto& [classe, caixas] : casos)
        if (qstrcmp(classe, janela) == 0) return &caixas;
    return nullptr;
}

// A click into the item grid's empty area (below the new row's line, no cell) saves the header being
// altered, and the keys typed next are the new row's first cell: the row is stored under that
// header, whatever cell the grid stood on before.
class CliqueNaAreaVazia : public ItensDaGrade {};

TEST_P(CliqueNaAreaVazia, SalvaOCabecalhoEAsTeclasVaoParaANovaLinha) {
    const auto* caixas = CaixasAlteradas(GetParam().janela);
    ASSERT_NE(caixas, nullptr);
    AbreTrava();
    for (const auto& [campo, texto] : *caixas) {
        int indice = -1;
        for (int i = 0; i < janela->Campos() && indice < 0; ++i)
            if (janela->Definicao(i).campo == QLatin1String(campo)) indice = i;
        ASSERT_GE(indice, 0) << campo;
        DigitaCampo(*janela, indice, QString::fromUtf8(texto), &texto != &caixas->back().second);
    }
    ASSERT_EQ(janela->vgSituacao, Sit::Alterando);
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const QRect ultima = grade.visualRect(grade.model()->index(grade.model()->rowCount() - 1, 0));
    const QPoint vazio(ultima.left() + 4, (ultima.bottom() + grade.viewport()->height()) / 2);
    ASSERT_LT(vazio.y(), grade.viewport()->height()) << "the grid shows no empty area";
    ASSERT_FALSE(grade.indexAt(vazio).isValid());
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, vazio);
    EXPECT_EQ(a->mensagens, QStringList{});
    ASSERT_EQ(janela->vgSituacao, Sit::Navegando) << "the header was not saved on entering its items";
    EXPECT_EQ(grade.currentIndex(), grade.model()->index(LinhaNova(), 0)) << "the cursor is not at the new row's first cell";

    // The first cell typed where the focus is, as the clerk types; the others cell by cell.
    const Celulas& nova = GetParam().nova;
    ASSERT_EQ(nova.front().first, 0);
    const QString primeira = QString::fromUtf8(nova.front().second);
    for (const QChar c : primeira) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << "no widget has the focus";
        QTest::keyClick(foco, c.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Digita(LinhaNova(), Celulas(nova.begin() + 1, nova.end()));
    a->Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(Linhas(), QStringList{QString::fromUtf8(GetParam().gravada)});
}

INSTANTIATE_TEST_SUITE_P(Grades, CliqueNaAreaVazia, ::testing::ValuesIn([] {
                             std::vector<GradeItens> grades;
                             for (const GradeItens& g : kGrades)
                                 if (CaixasAlteradas(g.janela)) grades.push_back(g);
                             return grades;
                         }()));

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
    EXPECT_EQ(janela->Detalhe()->EstadoLinha(), 1);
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
