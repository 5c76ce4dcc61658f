/*
 * Checks how group rights are built, rebuilt and read back, using test databases. The Bootstrap
 * tests start from empty rights tables, run AtualizaPermissoes and compare the stored rows with a
 * list worked out from the schema files and kMenus. The Direitos tests share one set-up, where the
 * group OPERADOR first gets full rights and then a few narrowed rows, and query it through
 * Permissao, PermissaoMenu and the menu visibility functions. Those queries go by the global
 * gGrupoUsuario and the databases in gBD, so each case relies on its fixture having set both.
 */
#include "UnidadeDireitos.h"

#include "core/base/Recursos.h"
#include "core/direitos/MenusLogin.h"
#include "core/direitos/Permissoes.h"
#include "core/direitos/SenhaProtegida.h"
#include "core/schema/LeitorDef.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"

#include <gtest/gtest.h>

namespace zov::core {
namespace {

using namespace teste;
using direitos::kGrupos;
using direitos::kUsuarios;

// Two items carry no right: the separator with its empty tag, and Menu_Sem with number 0. That
// leaves the six counted in kMenusComDireito, which has to change together with this list.
const QList<MenuDireito> kMenus = {
    {"Menu_N1", "304|1"},       {"Menu_Frm00305", "305|2"}, {"Menu_Frm00307", "307|2"},
    {"Menu_Frm00308", "308|2"}, {"Menu_Frm00309", "309|2"}, {"Menu_Rel00329", "329|3"},
    {"Menu_Separador", ""},     {"Menu_Sem", "0|2"},
};
constexpr int kMenusComDireito = 6;
// The items that also hang on a table's consult right (the main window's come from its window
// descriptors).
const QList<MenuDaTabela> kMenusDasTabelas = {
    {"Usuario", "Menu_Frm00305"}, {"Veiculo", "Menu_Frm00307"}, {"Motorista", "Menu_Frm00308"},
    {"Combustivel", "Menu_Frm00309"}, {"Veiculo", "Menu_Rel00329"}, {"Municipio", "Menu_Frm00314"},
};

// The tables of the delivered schema texts that carry rights: "VEICULO.MDB", "VEICULO".
QList<std::pair<QString, QString>> TabelasDosEsquemas() {
    QList<std::pair<QString, QString>> tabelas;
    for (const char* banco : {"VEICULO", "CLIENTES", "XAL"}) {
        Esquema esquema;
        FalhaDef falha;
        // EXPECT rather than ASSERT, because the fatal form returns without a value and so does
        // not compile in a function that returns a list.
        EXPECT_TRUE(
            LeitorDef::LeArquivo(QStringLiteral(ZOV_SOURCE_DIR "/data/%1.DEF").arg(banco), esquema, falha));
        // Tables with a tilde in the name, such as PW~Grupos, get no rights rows. Names go to
        // upper case because that is how the rows hold them.
        for (const TabelaDef& t : esquema.tabelas)
            if (!t.nome.contains(u'~'))
                tabelas.push_back({QString::fromLatin1(banco) + ".MDB", t.nome.toUpper()});
    }
    return tabelas;
}

class Bootstrap : public ::testing::Test {
protected:
    // Members are built in declaration order, so the databases are open before grupo is read from
    // the resources. Each test gets a fresh fixture and with it empty rights tables.
    UnidadeDireitos unidade;
    const QString grupo = LeRecurso(11166).toUpper();
};

TEST_F(Bootstrap, CriaGrupoUsuarioEUmaLinhaPorTabelaEMenu) {
    ASSERT_FALSE(grupo.isEmpty());
    ASSERT_TRUE(AtualizaPermissoes(0, -1, kMenus));

    // Coluna returns the text as stored, so the expected names go through Cifra; LinhasDireitos
    // below unscrambles its rows and is compared with plain text.
    EXPECT_EQ(Coluna(kGrupos, "Nome"), QStringList{direitos::Cifra(grupo)});
    EXPECT_EQ(Coluna(kUsuarios, "Nome"), QStringList{direitos::Cifra("SUPERVISOR")});
    EXPECT_EQ(Coluna(kUsuarios, "Grupo"), QStringList{direitos::Cifra(grupo)});

    QList<LinhaDireito> esperadas;
    for (const auto& [bd, tabela] : TabelasDosEsquemas())
        esperadas.push_back({grupo, bd, tabela, "1111"});
    for (const MenuDireito& m : kMenus)
        if (MenuComDireito(m.tag)) esperadas.push_back({grupo, "", "M." + NumeroMenu(m.tag), "1111"});
    // LinhasDireitos returns its rows sorted and list equality depends on order, so the expected
    // rows are sorted the same way.
    std::sort(esperadas.begin(), esperadas.end());
    // The hand-counted six guards the filter above: if MenuComDireito accepted the separator, the
    // expected and the stored rows could both be wrong and still agree.
    EXPECT_EQ(esperadas.size(), TabelasDosEsquemas().size() + kMenusComDireito);
    EXPECT_EQ(LinhasDireitos(), esperadas);

    // Later start-ups leave the rights alone; a rebuild of complete rights adds nothing either.
    ASSERT_TRUE(AtualizaPermissoes(0, -1));
    ASSERT_TRUE(AtualizaPermissoes(-1, -1));
    EXPECT_EQ(LinhasDireitos(), esperadas);
    EXPECT_EQ(Coluna(kGrupos, "Nome").size(), 1);
    EXPECT_EQ(Coluna(kUsuarios, "Nome").size(), 1);
}

TEST_F(Bootstrap, SenhaGuardadaNaoRevelaASenha) {
    ASSERT_TRUE(AtualizaPermissoes(0, -1, kMenus));
    const QStringList senhas = Coluna(kUsuarios, "Senha");
    ASSERT_EQ(senhas.size(), 1);
    const QString guardada = senhas.first();
    EXPECT_TRUE(SenhaProtegida::EhProtegida(guardada));
    // Neither the password nor its reversible cipher stands as a field of the stored text. (A short
    // password can turn up by chance inside the random salt or key, so no search of substrings.)
    const QStringList partes = guardada.split(u'$');
    EXPECT_FALSE(partes.contains(gSenhaInicial, Qt::CaseInsensitive));
    EXPECT_FALSE(partes.contains(direitos::Cifra(gSenhaInicial)));
    // Running the stored text through the reversible cipher must not bring the password to the
    // front, as it would if the cipher alone had protected it.
    EXPECT_FALSE(direitos::Cifra(guardada).startsWith(gSenhaInicial, Qt::CaseInsensitive));
    // Salted: the same password protected again reads differently, so the text encodes no password.
    EXPECT_NE(SenhaProtegida::Gera(gSenhaInicial), guardada);
    EXPECT_TRUE(SenhaProtegida::Confere(gSenhaInicial, guardada));
    EXPECT_FALSE(SenhaProtegida::Confere(gSenhaInicial + QStringLiteral("X"), guardada));
}

TEST_F(Bootstrap, ReconstrucaoSegueTabelasMenusEGrupos) {
    ASSERT_TRUE(AtualizaPermissoes(0, -1, kMenus));
    const QList<LinhaDireito> antes = LinhasDireitos();

    // A table added to database 1 after the bootstrap has no rights rows yet, so it shows which
    // call picks it up. Its rows are expected under the upper-case name NOVA.
    engine::TableDef nova = gBD[1]->CreateTableDef("Nova");
    nova.Fields.Append(nova.CreateField("Codigo", engine::dbText, 5));
    gBD[1]->TableDefs().Append(nova);
    // Two rows with nothing behind them: a table that does not exist, which a rebuild of its own
    // database should drop, and a menu numbered 0, which should stay.
    DefineDireito(grupo, "VEICULO.MDB", "SUMIU", "1111");
    DefineDireito(grupo, "", "M.0", "1111");
    // This writes only the group's name. OPERADOR has no rights rows until a rebuild runs.
    AcrescentaGrupo("OPERADOR");

    ASSERT_TRUE(AtualizaPermissoes(0, -1));
    EXPECT_EQ(LinhasDireitos().size(), antes.size() + 2) << "a start-up with groups changes nothing";

    // Menu 329 is gone from the main window; the database rebuild leaves the other databases alone.
    QList<MenuDireito> menus = kMenus;
    menus.removeIf([](const MenuDireito& m) { return m.tag.startsWith("329|"); });
    DefineMenusPrincipal(menus);
    // With -1 first the rebuild runs even though groups exist, and the 1 limits its table part to
    // CLIENTES.MDB. The menu rows are brought up to date for each group as well, so OPERADOR gains
    // M.304 and the first group loses M.329.
    ASSERT_TRUE(AtualizaPermissoes(-1, 1));
    const QList<LinhaDireito> depois = LinhasDireitos();
    auto tem = [&](const LinhaDireito& l) { return depois.contains(l); };
    EXPECT_TRUE(tem({grupo, "CLIENTES.MDB", "NOVA", "1111"}));
    EXPECT_TRUE(tem({"OPERADOR", "CLIENTES.MDB", "NOVA", "1111"}));
    EXPECT_TRUE(tem({"OPERADOR", "CLIENTES.MDB", "FIRMA", "1111"}));
    EXPECT_FALSE(tem({"OPERADOR", "VEICULO.MDB", "VEICULO", "1111"}));
    EXPECT_TRUE(tem({grupo, "VEICULO.MDB", "SUMIU", "1111"}));
    EXPECT_TRUE(tem({"OPERADOR", "", "M.304", "1111"}));
    EXPECT_FALSE(tem({grupo, "", "M.329", "1111"}));
    EXPECT_TRUE(tem({grupo, "", "M.0", "1111"})) << "a menu row numbered 0 is kept";

    ASSERT_TRUE(AtualizaPermissoes(-1, -1));
    const QList<LinhaDireito> total = LinhasDireitos();
    EXPECT_FALSE(total.contains(LinhaDireito{grupo, "VEICULO.MDB", "SUMIU", "1111"}));
    EXPECT_TRUE(total.contains(LinhaDireito{"OPERADOR", "VEICULO.MDB", "VEICULO", "1111"}));
    // Each of the two groups has the schema tables plus Nova, and the six menus less 329. The last
    // 1 is the M.0 row, which only the first group has.
    EXPECT_EQ(total.size(), 2 * (TabelasDosEsquemas().size() + 1 + kMenusComDireito - 1) + 1);
}

TEST_F(Bootstrap, FalhaSemBancoAberto) {
    // Only the third database is closed. The first two could still supply rows, so this shows that
    // the bootstrap fails as a whole and leaves no group behind.
    gBD[2].reset();
    EXPECT_FALSE(AtualizaPermissoes(0, -1, kMenus));
    EXPECT_TRUE(Coluna(kGrupos, "Nome").isEmpty()) << "a failed bootstrap keeps nothing";
}

// One group with a few stored rights, shared by the cases below.
class Direitos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unidade = new UnidadeDireitos;
        ASSERT_TRUE(AtualizaPermissoes(0, -1, kMenus));
        AcrescentaGrupo("OPERADOR");
        // The rebuild must follow the new group, since the start-up call changes nothing once
        // groups exist. It gives OPERADOR full rows, and the calls below then narrow some of them.
        ASSERT_TRUE(AtualizaPermissoes(-1, -1));
        DefineDireito("OPERADOR", "VEICULO.MDB", "VEICULO", "1011");
        DefineDireito("OPERADOR", "VEICULO.MDB", "MOTORISTA", "0111");
        DefineDireito("OPERADOR", "VEICULO.MDB", "COMBUSTIVEL", "1000");
        DefineDireito("OPERADOR", "", "M.304", "0111");
        DefineDireito("OPERADOR", "", "M.309", "0111");
        DefineDireito("OPERADOR", "", "M.305", "1000");
    }
    static void TearDownTestSuite() { delete unidade; }
    // Set before each test because the login visibility test switches to the first group.
    void SetUp() override { gGrupoUsuario = "OPERADOR"; }

    static inline UnidadeDireitos* unidade = nullptr;
};

// Item 0 asks for the whole mask, where digit n of the stored value counts 2 to the power n. Items
// 1 to 4 ask for one digit and give -1 when granted, 0 when refused.
struct CasoPermissao {
    int bd;
    const char* tabela;
    int item;
    int esperado;
};

TEST_F(Direitos, PermissaoDeTabela) {
    // Veiculo holds "1011", so its mask is 2 + 8 + 16 = 26 and item 2 is refused. The table name
    // matches in any case. A table sought in the wrong database, a tilde table, an unknown table
    // and a database number past the last one all give 0.
    const CasoPermissao casos[] = {
        {0, "Veiculo", 0, 2 + 8 + 16}, {0, "Veiculo", 1, -1},  {0, "Veiculo", 2, 0},
        {0, "Veiculo", 3, -1},         {0, "VEICULO", 4, -1},  {0, "veiculo", 0, 26},
        {0, "Motorista", 0, 28},       {0, "Motorista", 1, 0}, {0, "Combustivel", 0, 2},
        {0, "Combustivel", 4, 0},      {0, "Natureza", 0, 30}, {1, "Firma", 1, -1},
        {2, "Entidade", 0, 30},        {1, "Veiculo", 1, 0},   {0, "SYS~Sequencial", 0, 0},
        {0, "PW~Grupos", 1, 0},        {0, "NaoExiste", 1, 0}, {3, "Veiculo", 1, 0},
    };
    for (const CasoPermissao& c : casos)
        EXPECT_EQ(Permissao(c.bd, c.tabela, c.item), c.esperado) << c.bd << " " << c.tabela << " " << c.item;
}

TEST_F(Direitos, PermissaoDeMenu) {
    // A menu is granted by the first digit alone: 304 holds "0111" and is refused, 305 holds
    // "1000" and is granted. The number counts with or without the part after the bar, and a
    // number with no row is refused.
    const std::pair<const char*, int> casos[] = {
        {"304|1", 0}, {"305|2", -1}, {"305", -1}, {"307|2", -1}, {"999|2", 0}, {"0|1", 0}, {"", 0},
    };
    for (const auto& [tag, esperado] : casos)
        EXPECT_EQ(PermissaoMenu(tag), esperado) << tag;
}

// Rights fail closed: only a sound value of four "0"/"1" digits grants, and then only its "1"s.
TEST_F(Direitos, ValorDanificadoNegaTudo) {
    const std::pair<const char*, int> casos[] = {
        {"1111", 30}, {"0101", 4 + 16}, {"", 0},     {"1", 0},     {"111", 0},     {"11111", 0},
        {"2222", 0},  {"1x11", 0},       {" 111", 0}, {"111 ", 0},
    };
    // One value goes into both a table row and a menu row, so the mask, the single item, the menu
    // right and the menu visibility must all agree on it. "0101" gives 4 + 16 = 20, which lacks
    // the 2 for consulting, so the menu is hidden.
    for (const auto& [valor, mascara] : casos) {
        DefineDireito("OPERADOR", "VEICULO.MDB", "PECAS", valor);
        DefineDireito("OPERADOR", "", "M.306", valor);
        EXPECT_EQ(Permissao(0, "Pecas", 0), mascara) << valor;
        EXPECT_EQ(Permissao(0, "Pecas", 1), mascara & 2 ? -1 : 0) << valor;
        EXPECT_EQ(PermissaoMenu("306|2"), mascara & 2 ? -1 : 0) << valor;
        // The default of true below makes a missing entry fail in the refused cases.
        const QHash<QString, bool> menus = AplicaPermissoesMenus({{"Menu_Frm00306", "306|2"}});
        EXPECT_EQ(menus.value("Menu_Frm00306", true), bool(mascara & 2)) << valor;
    }
    // The rows are shared by the whole suite, so the table gets its full rights back.
    DefineDireito("OPERADOR", "VEICULO.MDB", "PECAS", "1111");
}

TEST_F(Direitos, LinhaAusenteEReconstruidaNaHora) {
    auto rs = direitos::AbreTabela(direitos::kTabelas, direitos::kIndiceTabelas);
    using direitos::Cifra;
    rs->Seek("=", {Cifra("OPERADOR"), Cifra("VEICULO.MDB"), Cifra("NATUREZA")});
    ASSERT_FALSE(rs->NoMatch());
    rs->Delete();
    rs.reset();
    // The table still exists, so asking for its right writes the missing row again with "1111". An
    // unknown table gives 0 instead, as PermissaoDeTabela shows.
    EXPECT_EQ(Permissao(0, "Natureza", 0), 30);
    EXPECT_TRUE(LinhasDireitos().contains(LinhaDireito{"OPERADOR", "VEICULO.MDB", "NATUREZA", "1111"}));
}

TEST_F(Direitos, VisibilidadeDosMenusNoLogin) {
    // 307: Veiculo consult granted, menu granted; 308: Motorista consult refused; 309: menu refused;
    // 329: a vehicle report; 304 and 305 hang on their menu rights only.
    const QHash<QString, bool> esperado = {
        {"Menu_N1", false},       {"Menu_Frm00305", true},  {"Menu_Frm00307", true},
        {"Menu_Frm00308", false}, {"Menu_Frm00309", false}, {"Menu_Rel00329", true},
    };
    // The separator, the item numbered 0 and Menu_Frm00314, which is not in kMenus, must be absent
    // from the result. 309 is hidden although Combustivel may be consulted, because its own menu
    // row holds "0111": both rights are needed.
    EXPECT_EQ(VisibilidadeMenusLogin(kMenus, kMenusDasTabelas), esperado);

    gGrupoUsuario = LeRecurso(11166).toUpper();
    for (bool visivel : VisibilidadeMenusLogin(kMenus, kMenusDasTabelas))
        EXPECT_TRUE(visivel) << "the first group sees every item";
}

} // namespace
} // namespace zov::core
