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

} // namespace
} // namespace zov::teste
