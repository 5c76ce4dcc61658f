#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "engine/Recordset.h"
#include "engine/dialect/Dialeto.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "postings/viagens/LancamentosViagens.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

namespace zov::teste {
namespace {

// A box typed as a user does; `sai` false leaves the focus there (a Tab out of a header's last box
// moves into its item grid, which saves the header).
struct Digitado {
    int campo;
    const char* texto;
    bool sai = true;
};

struct CodigoDesconhecido {
    const char* janela;
    std::vector<Digitado> outros; // the rest of a record the window would save
    int campo;                    // the code box, typed last
    const char* codigo;           // a code no record has
    const char* mensagem;
    const char* tabela;           // where the record would be stored
    const char* cadastro;         // registers the code
};

void PrintTo(const CodigoDesconhecido& c, std::ostream* os) {
    *os << c.janela << " caixa " << c.campo;
}

// The rows of a table counted with SQLite itself on the unit's file (the program's collation
// registered, as the text columns declare it).
int Linhas(const AmbienteJanelas& a, const char* tabela) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(a.unidade.arquivo(0).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    engine::dialect::registra(db);
    const QByteArray sql = QStringLiteral("SELECT count(*) FROM [%1]").arg(QString::fromUtf8(tabela)).toUtf8();
    sqlite3_stmt* st = nullptr;
    int linhas = -1;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db) << " em " << sql.constData();
    else if (sqlite3_step(st) == SQLITE_ROW)
        linhas = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return linhas;
}

class CodigoSemCadastro : public ::testing::TestWithParam<CodigoDesconhecido> {};

// A code typed into a box with a look-up list of records must name a record: the save is refused
// with the message, the focus on the box, the record still on screen and nothing stored. Once the
// code is registered, the same record is saved.
TEST_P(CodigoSemCadastro, SalvaSoComCodigoCadastrado) {
    const CodigoDesconhecido& caso = GetParam();
    AplicacaoDeTeste();
    AmbienteJanelas a(lancamentos::JanelasManutencao() + lancamentos::JanelasViagens());
    for (const char* sql :
         {"UPDATE Usuario SET Exercicio = '2024', Numeracao = 'MANUAL'",
          "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
          "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE')",
          "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria], Codigo_m, Odometro, Km_rodados) "
          "VALUES ('001', 'GOL', 'ABC1234', '01', '0001', 90, 90)",
          "INSERT INTO Fornecedor (Codigo, Nome) VALUES ('00001', 'AUTO PECAS')"})
        a.Executa(QString::fromUtf8(sql));
    core::gTbUsuario->Requery();
    auto* janela = a.Abre(QString::fromUtf8(caso.janela));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    for (const Digitado& d : caso.outros) DigitaCampo(*janela, d.campo, QString::fromUtf8(d.texto), d.sai);
    DigitaCampo(*janela, caso.campo, QString::fromUtf8(caso.codigo), false);

    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens, QStringList{QString::fromUtf8(caso.mensagem)});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(QApplication::focusWidget(), janela->txtCp(caso.campo));
    EXPECT_EQ(janela->txtCp(caso.campo)->text(), QString::fromUtf8(caso.codigo));
    EXPECT_EQ(Linhas(a, caso.tabela), 0);

    a.Executa(QString::fromUtf8(caso.cadastro));
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens, QStringList{});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(Linhas(a, caso.tabela), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Janelas, CodigoSemCadastro,
    ::testing::Values(
        // The contract's secretariat.
        CodigoDesconhecido{"frmFrm00379",
                           {{0, "ct-9"}, {1, "01012024"}, {2, "31122024"}, {3, "posto"}, {4, "jose"}, {11, "02012024"}},
                           12, "77", "Não existe secretaria com o código 77!", "Contrato",
                           "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('77', 'OBRAS')"},
        // The trip's nature.
        CodigoDesconhecido{"frmFrm00318",
                           {{0, "15032024"}, {1, "0315001"}, {2, "001"}, {3, "0001"}, {5, "100"}},
                           4, "555", "Não existe natureza de viagem com o código 555!", "Viagem",
                           "INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('555', 'ESCOLAR')"},
        // The part replacement's supplier.
        CodigoDesconhecido{"frmFrm00324",
                           {{0, "15032024"}, {1, "0315001"}, {2, "001"}, {4, "100"}, {9, "15032024"}, {10, "123"},
                            {11, "032024", false}},
                           5, "54321", "Não existe fornecedor com o código 54321!", "Reposicao",
                           "INSERT INTO Fornecedor (Codigo, Nome) VALUES ('54321', 'OFICINA')"},
        // The service order's secretariat, typed over the vehicle's.
        CodigoDesconhecido{"frmFrm00417", {{0, "15032024"}, {2, "001"}, {6, "fulano"}, {7, "00001"}}, 3, "88",
                           "Não existe secretaria com o código 88!", "Orcamento",
                           "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('88', 'OBRAS')"}));

} // namespace
} // namespace zov::teste
