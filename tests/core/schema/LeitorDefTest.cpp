/*
 * Feeds short schema texts to LeitorDef and checks both what it refuses and what it builds. The
 * refused texts sit in one table and run as separate parameterised tests, which check the reported
 * line and that the output is left empty. The accepted texts go through LeBem, which expects the
 * read to succeed and returns the schema for the test to inspect. The last test covers a file that
 * cannot be opened.
 */
#include "core/schema/LeitorDef.h"

#include <gtest/gtest.h>

namespace zov::core {
namespace {

struct CasoFalha {
    // Becomes part of the test name through NomeDoCaso, so each must be unique and use only ASCII
    // letters, digits, blanks and hyphens.
    const char* nome;
    const char* texto;
    int linha; // the line the fault must be reported at
};

// Each text goes wrong at exactly one line; blank and comment lines count.
const CasoFalha kFalhas[] = {
    {"primeira linha nao e chave", "' esquema\n\nTABELA Veiculo\n{\n}\n}\n", 3},
    {"texto vazio", "", 0},
    {"so comentarios", "' um\n' dois\n", 2},
    {"comentarios contam na linha",
     "' a\n' b\n\n{\nTABELA T\n{\n' campo sem tamanho\nCAMPO A {TEXTO}\n}\n}\n", 8},
    {"texto de tamanho zero", "{\nTABELA T\n{\nCAMPO A {TEXTO 0}\n}\n}\n", 4},
    {"tipo desconhecido", "{\nTABELA T\n{\nCAMPO A {TEXTUAL 3}\n}\n}\n", 4},
    {"tipo sem fim", "{\nTABELA T\n{\nCAMPO A {MEMO\n}\n}\n", 4},
    {"campo sem chave", "{\nTABELA T\n{\nCAMPO A TEXTO 3\n}\n}\n", 4},
    {"chave antes do branco", "{\nTABELA T\n{\nCAMPO{TEXTO 3}\n}\n}\n", 4},
    {"campo repetido", "{\nTABELA T\n{\nCAMPO A {TEXTO 3}\ncampo a {LONGO}\n}\n}\n", 5},
    {"palavra-chave desconhecida", "{\nVISAO V\n{\n}\n}\n", 2},
    {"palavra desconhecida na tabela", "{\nTABELA T\n{\nCAMPO A {TEXTO 3}\nCHAVE A\n}\n}\n", 5},
    {"tabela sem abertura", "{\nTABELA T\nCAMPO A {TEXTO 3}\n}\n}\n", 3},
    {"tabela nao fechada", "{\nTABELA T\n{\nCAMPO A {TEXTO 3}\n", 4},
    {"tabela nao fechada com comentario final", "{\nTABELA T\n{\nCAMPO A {TEXTO 3}\n' fim\n\n", 6},
    {"esquema nao fechado", "{\nTABELA T\n{\nCAMPO A {TEXTO 3}\n}\n", 5},
    {"tabela sem campos", "{\nTABELA T\n{\n}\n}\n", 4},
    {"tabela repetida", "{\nTABELA T\n{\nCAMPO A {TEXTO 3}\n}\nTABELA t\n{\nCAMPO A {TEXTO 3}\n}\n}\n", 6},
    {"indice com campo inexistente", "{\nTABELA T\n{\nCAMPO A {TEXTO 3}\nINDICE I {A; B}\n}\n}\n", 6},
    {"duas chaves primarias",
     "{\nTABELA T\n{\nCAMPO A {TEXTO 3}\nINDICE I {A} PRIMARIO\nINDICE J {A} PRIMARIO\n}\n}\n", 7},
    {"relacao com tabela definida depois",
     "{\nTABELA A\n{\nCAMPO K {TEXTO 3}\nINDICE P {K} PRIMARIO\n}\nRELACAO R\n{\nBASE A\nESTRANGEIRA B\n"
     "CAMPO K;K\n}\nTABELA B\n{\nCAMPO K {TEXTO 3}\n}\n}\n",
     12},
    {"relacao sem indice unico na base",
     "{\nTABELA A\n{\nCAMPO K {TEXTO 3}\n}\nTABELA B\n{\nCAMPO K {TEXTO 3}\n}\nRELACAO R\n{\nBASE A\n"
     "ESTRANGEIRA B\nCAMPO K;K\n}\n}\n",
     15},
    {"relacao com tipos diferentes",
     "{\nTABELA A\n{\nCAMPO K {TEXTO 3}\nINDICE P {K} PRIMARIO\n}\nTABELA B\n{\nCAMPO K {LONGO}\n}\n"
     "RELACAO R\n{\nBASE A\nESTRANGEIRA B\nCAMPO K;K\n}\n}\n",
     16},
    {"relacao sem ponto e virgula", "{\nRELACAO R\n{\nCAMPO K K\n}\n}\n", 4},
    {"atributo desconhecido", "{\nRELACAO R\n{\nATRIBUTO EXCLUI CASCATA + APAGA\n}\n}\n", 4},
    {"atributo vazio", "{\nRELACAO R\n{\nATRIBUTO EXCLUI CASCATA +\n}\n}\n", 4},
    {"consulta sem abertura", "{\nQUERY Q\nSELECT 1\n}\n}\n", 3},
    {"consulta nao fechada", "{\nQUERY Q\n{\nSELECT 1\n", 4},
};

// Needs no state of its own; it only gives the test access to one CasoFalha at a time.
class FalhaDoLeitor : public ::testing::TestWithParam<CasoFalha> {};

TEST_P(FalhaDoLeitor, InformaALinhaENaoDevolveEsquemaPelaMetade) {
    Esquema esquema;
    // The schema starts with an old table so that the test can tell a reader that clears its
    // output from one that merely adds nothing to it.
    esquema.tabelas.append(TabelaDef{QStringLiteral("Velha"), {}, {}});
    FalhaDef falha;
    EXPECT_FALSE(LeitorDef::Le(QString::fromUtf8(GetParam().texto), esquema, falha));
    EXPECT_EQ(falha.linha, GetParam().linha);
    EXPECT_FALSE(falha.motivo.isEmpty());
    EXPECT_TRUE(esquema.tabelas.isEmpty());
    // The creation order has to be emptied along with the tables. In "tabela repetida" a whole
    // table has been read before the fault, and nothing of it may remain.
    EXPECT_TRUE(esquema.ordem.isEmpty());
}

// GoogleTest accepts only letters, digits and underscores in these names, so blanks and hyphens
// are replaced: "palavra-chave desconhecida" becomes "palavra_chave_desconhecida".
std::string NomeDoCaso(const ::testing::TestParamInfo<CasoFalha>& caso) {
    QString nome = QString::fromLatin1(caso.param.nome);
    nome.replace(u' ', u'_').replace(u'-', u'_');
    return nome.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Esquemas, FalhaDoLeitor, ::testing::ValuesIn(kFalhas), NomeDoCaso);

// Uses EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a value.
// After a failed read the test therefore goes on, which is why callers assert the list sizes
// before they index into them.
Esquema LeBem(const QString& texto) {
    Esquema esquema;
    FalhaDef falha;
    EXPECT_TRUE(LeitorDef::Le(texto, esquema, falha)) << falha.linha << ": " << falha.motivo.toStdString();
    return esquema;
}

// The text mixes upper and lower case keywords, both kinds of line end, outer blanks, words after
// a closing brace and a line after the final one. All of these must be accepted without changing
// the result.
TEST(LeitorDef, TiposDeCampoComTamanhoAtributosEPadrao) {
    const Esquema e = LeBem(QStringLiteral("  {  \r\n"
                                           "tabela Item abastece\n"
                                           "{\n"
                                           "  campo Codigo secretaria {texto 40}  \r\n"
                                           "  CAMPO Numero {CONTADOR}\n"
                                           "  CAMPO Quando {DATA}\n"
                                           "  CAMPO Foto {IMAGEM}\n"
                                           "  CAMPO Ativo {LOGICO}\n"
                                           "  CAMPO Cod~lan {TEXTO 10}\n"
                                           "  CAMPO COD~LAN2 {MEMO}\n"
                                           "} fim da tabela\n"
                                           "}\n"
                                           "o que vier depois do fecho nao e lido\n"));
    ASSERT_EQ(e.tabelas.size(), 1);
    const TabelaDef& t = e.tabelas.at(0);
    EXPECT_EQ(t.nome, QStringLiteral("Item abastece"));
    ASSERT_EQ(t.campos.size(), 7);

    const CampoDef& texto = t.campos.at(0);
    EXPECT_EQ(texto.nome, QStringLiteral("Codigo secretaria"));
    EXPECT_EQ(texto.tipo, TipoCampo::Texto);
    EXPECT_EQ(texto.tamanho, 40);
    EXPECT_EQ(texto.atributos, 32);
    EXPECT_TRUE(texto.permiteVazio);
    EXPECT_TRUE(texto.temPadrao);
    // The default is the two quote characters themselves, not an empty string.
    EXPECT_EQ(texto.valorPadrao, QStringLiteral("\"\""));

    // CONTADOR has no type of its own: it is read as Longo and differs from a plain text field in
    // its attributes, 48 being the 32 seen above plus 16.
    const CampoDef& contador = t.campos.at(1);
    EXPECT_EQ(contador.tipo, TipoCampo::Longo);
    EXPECT_EQ(contador.tamanho, 4);
    EXPECT_EQ(contador.atributos, 48);
    EXPECT_EQ(contador.valorPadrao, QStringLiteral("0"));
    EXPECT_FALSE(contador.permiteVazio);

    EXPECT_EQ(t.campos.at(2).tipo, TipoCampo::Data);
    EXPECT_FALSE(t.campos.at(2).temPadrao);
    EXPECT_EQ(t.campos.at(3).tipo, TipoCampo::Binario);
    EXPECT_EQ(t.campos.at(3).atributos, 34);
    EXPECT_FALSE(t.campos.at(3).temPadrao);
    EXPECT_EQ(t.campos.at(4).valorPadrao, QStringLiteral("False"));
    // Only the exact spelling "Cod~lan" loses its default.
    EXPECT_FALSE(t.campos.at(5).temPadrao);
    EXPECT_TRUE(t.campos.at(6).temPadrao);
}

// The size comes from the type word alone, as these types have none written in the text. Memo
// reports 0.
TEST(LeitorDef, CodigosDoMotorPorPalavraDeTipo) {
    const struct {
        const char* palavra;
        TipoCampo tipo;
        int tamanho;
    } casos[] = {
        {"LONGO", TipoCampo::Longo, 4},       {"LOGICO", TipoCampo::Logico, 1},
        {"BYTE", TipoCampo::Byte, 1},         {"INTEIRO", TipoCampo::Inteiro, 2},
        {"DINHEIRO", TipoCampo::Dinheiro, 8}, {"SIMPLES", TipoCampo::Simples, 4},
        {"DUPLA", TipoCampo::Dupla, 8},       {"MEMO", TipoCampo::Memo, 0},
    };
    for (const auto& caso : casos) {
        const Esquema e =
            LeBem(QStringLiteral("{\nTABELA T\n{\nCAMPO C {%1}\n}\n}\n").arg(QLatin1String(caso.palavra)));
        ASSERT_EQ(e.tabelas.size(), 1) << caso.palavra;
        EXPECT_EQ(e.tabelas.at(0).campos.at(0).tipo, caso.tipo) << caso.palavra;
        EXPECT_EQ(e.tabelas.at(0).campos.at(0).tamanho, caso.tamanho) << caso.palavra;
    }
}

TEST(LeitorDef, IndicesBandeirasEListaDeCampos) {
    // PRIMARIO also sets the unique flag, while UNICO leaves the primary flag off. The expected
    // list has its blanks removed but keeps the "-" of a descending field.
    const struct {
        const char* linha;
        bool primario;
        bool unico;
        const char* lista;
    } casos[] = {
        {"INDICE Chave {A; B} PRIMARIO", true, true, "A;B"},
        {"INDICE Chave {A; B} unico", false, true, "A;B"},
        {"INDICE Chave {A;  B}", false, false, "A;B"},
        {"INDICE Chave {A; -B}", false, false, "A;-B"},
        {"INDICE Chave {   A   }", false, false, "A"},
        // The flag words count anywhere after the "{", even inside a field name.
        {"INDICE Chave {A; COMUNICOU}", false, true, "A;COM"},
        {"INDICE Chave {UNICO} PRIMARIO", true, true, "UNICO"},
    };
    for (const auto& caso : casos) {
        // COM and UNICO are declared because an index may name only fields of its table. In "A;
        // COMUNICOU" the flag word is found inside the name and the list is cut there, leaving
        // "A;COM", so COM has to exist for the text to be accepted.
        const Esquema e = LeBem(QStringLiteral("{\nTABELA T\n{\nCAMPO A {TEXTO 3}\nCAMPO B {TEXTO 3}\n"
                                               "CAMPO COM {TEXTO 3}\nCAMPO UNICO {TEXTO 3}\n%1\n}\n}\n")
                                    .arg(QLatin1String(caso.linha)));
        ASSERT_EQ(e.tabelas.size(), 1) << caso.linha;
        const IndiceDef& indice = e.tabelas.at(0).indices.at(0);
        EXPECT_EQ(indice.nome, QStringLiteral("Chave")) << caso.linha;
        EXPECT_EQ(indice.primario, caso.primario) << caso.linha;
        EXPECT_EQ(indice.unico, caso.unico) << caso.linha;
        EXPECT_EQ(indice.listaCampos, QLatin1String(caso.lista)) << caso.linha;
    }
    // Reads one index again to look at the parsed fields: the "-" that stays in listaCampos is
    // taken off the name here and becomes the descending flag.
    const Esquema e = LeBem(QStringLiteral("{\nTABELA T\n{\nCAMPO A {TEXTO 3}\nCAMPO B {TEXTO 3}\n"
                                           "INDICE Chave {A; -B}\n}\n}\n"));
    const IndiceDef& indice = e.tabelas.at(0).indices.at(0);
    ASSERT_EQ(indice.campos.size(), 2);
    EXPECT_FALSE(indice.campos.at(0).descendente);
    EXPECT_EQ(indice.campos.at(1).nome, QStringLiteral("B"));
    EXPECT_TRUE(indice.campos.at(1).descendente);
}

TEST(LeitorDef, SomaDosAtributosDeRelacao) {
    // The parts are split at "+", and neither case nor surrounding blanks matter, so the first two
    // rows give the same 4352.
    const struct {
        const char* atributos;
        int soma;
    } casos[] = {
        {"EXCLUI CASCATA+ATUALIZA CASCATA", 4352},
        {" exclui cascata  +  Atualiza Cascata ", 4352},
        {"UNICO", 1},
        {"SEM INTEGRIDADE", 2},
        {"INHERITED", 4},
        {"ESQUERDA + DIREITA", 50331648},
    };
    for (const auto& caso : casos) {
        // The base table needs a unique index for the relation to be accepted, hence the primary
        // one on K and J. J is LONGO on one side and CONTADOR on the other, which agrees because
        // both are read as Longo.
        const Esquema e =
            LeBem(QStringLiteral("{\nTABELA Cabeca\n{\nCAMPO K {TEXTO 3}\nCAMPO J {LONGO}\n"
                                 "INDICE P {K; J} PRIMARIO\n}\nTABELA Itens\n{\nCAMPO K {TEXTO 3}\n"
                                 "CAMPO J {CONTADOR}\n}\nRELACAO Cabeca_itens\n{\nBASE Cabeca\n"
                                 "ESTRANGEIRA Itens\nCAMPO K;K\nCAMPO J ; J\nATRIBUTO %1\n}\n}\n")
                      .arg(QLatin1String(caso.atributos)));
        ASSERT_EQ(e.relacoes.size(), 1) << caso.atributos;
        const RelacaoDef& r = e.relacoes.at(0);
        EXPECT_EQ(r.atributos, caso.soma) << caso.atributos;
        EXPECT_EQ(r.tabelaBase, QStringLiteral("Cabeca"));
        EXPECT_EQ(r.tabelaEstrangeira, QStringLiteral("Itens"));
        ASSERT_EQ(r.campos.size(), 2);
        EXPECT_EQ(r.campos.at(1).campo, QStringLiteral("J"));
        EXPECT_EQ(r.campos.at(1).estrangeiro, QStringLiteral("J"));
    }
}

// Queries and tables are kept in separate lists, so only the order list still tells that the query
// came first.
TEST(LeitorDef, ConsultaEmVariasLinhasViraUmaSoEOrdemDeCriacaoSeMantem) {
    const Esquema e = LeBem(QStringLiteral("{\nQUERY Veiculos ativos\n{\n  SELECT *\n\n' nao entra\n"
                                           "   FROM Veiculo   \nWHERE Ativo = 'SIM'\n}\n"
                                           "TABELA Veiculo\n{\nCAMPO Ativo {TEXTO 3}\n}\n}\n"));
    ASSERT_EQ(e.consultas.size(), 1);
    EXPECT_EQ(e.consultas.at(0).nome, QStringLiteral("Veiculos ativos"));
    // Each line is trimmed and followed by one blank, which explains the blank at the end. Empty
    // lines and lines that begin with a quote are dropped, but the quotes around SIM are inside a
    // line and stay.
    EXPECT_EQ(e.consultas.at(0).sql, QStringLiteral("SELECT * FROM Veiculo WHERE Ativo = 'SIM' "));
    ASSERT_EQ(e.ordem.size(), 2);
    EXPECT_EQ(e.ordem.at(0).tipo, Esquema::Tipo::Consulta);
    EXPECT_EQ(e.ordem.at(1).tipo, Esquema::Tipo::Tabela);
}

TEST(LeitorDef, ArquivoInexistenteFalhaSemLinha) {
    Esquema esquema;
    FalhaDef falha;
    EXPECT_FALSE(LeitorDef::LeArquivo(QStringLiteral("/nao/existe/VEICULO.DEF"), esquema, falha));
    // No line was read, so the fault carries 0, the same as for an empty text.
    EXPECT_EQ(falha.linha, 0);
}

} // namespace
} // namespace zov::core
