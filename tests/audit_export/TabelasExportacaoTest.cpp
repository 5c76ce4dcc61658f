/*
 * Pins down two things the export depends on: the columns that data/VEICULO.DEF declares for its
 * tables, and how a typed month is parsed. The first test loads the definition file, rebuilds each
 * table's column list as one string, compares it with the literal in kTabelas, and then checks the
 * index on Envio. The second gives typed strings to MesEnvio::DoDigitado and compares both text
 * forms of the result, or expects no value. The two tests share no state.
 */
#include "audit_export/arquivos/MesEnvio.h"
#include "core/schema/LeitorDef.h"

#include <gtest/gtest.h>

namespace zov::audit_export {
namespace {

using core::TipoCampo;

// The eight tables of the audit court's export, every column in file order with its kind and the
// width the review windows accept: "T<n>" text of n characters, "M" memo, "L" whole number (6-digit
// odometer), "F" 12-digit odometer, "D" date.
struct TabelaExportacao {
    const char* tabela;
    // Must match the rebuilt string character for character: name, one space, the code from Forma,
    // and ", " between columns with nothing after the last. Adjacent literals are joined as they
    // stand, so a line that breaks inside the list has to keep its comma and space.
    const char* colunas;
};

const TabelaExportacao kTabelas[] = {
    {"Tabela_989",
     "Tipodocumento_989 T3, Codigomunicipio_989 T3, Renavam T11, Placa T9, Chassi T17, Tipodocproprietario T1, "
     "Cnpjproprietario T18, Nome T60, Cidade_emplacamento T20, Uf_emplacamento T2, Anofab T4, Anomodelo T4, "
     "Marca T20, Descricao_989 T30, Cor T15, Tipocombustivel T1, Tipoveiculo T1, Tipovinculo T1, Tombo T20, "
     "Situacaoveiculo T1, Odometro989 L, Envio T6, Data_geracao D, Codigo_v T3"},
    {"Tabela_990",
     "Tipodocumento990 T3, Codigomunicipio990 T3, Cpf_gestor T14, Numero_contrato T15, Data990 T8, Renavam T11, "
     "Tipoproprietario T1, Cnpj990 T18, Nome990 T60, Remuneracao990 T1, Valor990 T16, Locacaomanutencao T1, "
     "Locacaomotorista T1, Locacaocombustivel T1, Envio T6, Data_geracao D"},
    {"Tabela_991",
     "Tipodocumento991 T3, Codigomunicipio991 T3, Termo_cessao T15, Datacessao T8, Renavam T11, "
     "Municipio_cedente T3, Datainicio T8, Datafinal T8, Cpfresponsavel T14, Nome T60, Objetivo M, Envio T6, "
     "Data_geracao D"},
    {"Tabela_992",
     "Tipodocumento992 T3, Codigomunicipio992 T3, Exercicioorcamento T6, Codigo_orgao T2, Codigo_unidade T2, "
     "Dataunidade T8, Renavam T11, Odometro F, Finalidadeveiculo T1, Envio T6, Data_geracao D"},
    {"Tabela_994",
     "Tipodocumento994 T3, Codigomunicipio994 T3, Exercicioorcamento T6, Codigo_orgao T2, Codigo_unidade T2, "
     "Dataunidade T8, Renavam T11, Dataabastecimento T8, Odometro F, Tipocombustivel T1, Unidademedica T1, "
     "Qtdposta T10, Valorlitro T12, Totalpago T12, Tipopagamento T1, Tipodoc T1, Doc2 T18, Nome T60, Cpf T14, "
     "Nomeabastece T60, Envio T6, Data_geracao D"},
    // Tipo_doc takes the whole list item ("1-CNPJ") a review window stores; the file gets its code.
    {"Tabela_995",
     "Tipodocumento995 T3, Codigomunicipio995 T3, Exercicioorcamento T6, Codigo_orgao T2, Codigo_unidade T2, "
     "Dataunidade T8, Renavam T11, Ordemservico T10, Datamanutencao T8, Odometro F, Tipo_doc T6, Doc2 T18, "
     "Nome T60, Totalservico T12, Serviconome T255, Dataempenho T8, Numero_empenho T8, Cpf T14, "
     "Nresponsavel T60, Envio T6, Data_geracao D"},
    {"Tabela_erro", "Tabela T50, Placa T9, Campo T50, Critica T100"},
    {"Tabela_sim", "Envio T6, Data_geracao D"},
};

// Only text carries its width, so a text column of 17 gives "T17", while a changed width in
// another kind would not show in the comparison.
QString Forma(const core::CampoDef& c) {
    switch (c.tipo) {
    case TipoCampo::Texto: return QStringLiteral("T%1").arg(c.tamanho);
    case TipoCampo::Memo: return QStringLiteral("M");
    case TipoCampo::Longo: return QStringLiteral("L");
    case TipoCampo::Dupla: return QStringLiteral("F");
    case TipoCampo::Data: return QStringLiteral("D");
    // A kind outside the five gives "?" and its number. No entry in kTabelas holds that form, so
    // the comparison fails and its message shows the number.
    default: return QStringLiteral("?%1").arg(static_cast<int>(c.tipo));
    }
}

TEST(TabelasExportacao, ColunasNaOrdemDoArquivoComTipoELargura) {
    core::Esquema esquema;
    core::FalhaDef falha;
    // Fatal, because the lookups below need the loaded schema. ZOV_SOURCE_DIR must expand to a
    // string literal, since it is joined to the path at compile time.
    ASSERT_TRUE(core::LeitorDef::LeArquivo(QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF"), esquema, falha))
        << falha.motivo.toStdString();
    for (const TabelaExportacao& t : kTabelas) {
        SCOPED_TRACE(t.tabela);
        const core::TabelaDef* def = esquema.tabela(QString::fromUtf8(t.tabela));
        // Fatal because def is dereferenced next; it ends the whole test, so later tables and the
        // index checks do not run.
        ASSERT_NE(def, nullptr);
        QStringList colunas;
        for (const core::CampoDef& c : def->campos)
            colunas << c.nome + u' ' + Forma(c);
        // One comparison covers names, order, kinds, text widths and the number of columns. It is
        // not fatal, so the remaining tables are still compared.
        EXPECT_EQ(colunas.join(QStringLiteral(", ")).toStdString(), t.colunas);
    }
    // The month's rows are deleted and selected by Envio; Tabela_sim finds a record again by it.
    for (const char* nome : {"Tabela_989", "Tabela_990", "Tabela_991", "Tabela_992", "Tabela_994", "Tabela_995",
                             "Tabela_sim"}) {
        // The table pointer is used without a check here: the loop above has already ended the
        // test if a name in kTabelas was not found. A name added to this list must therefore be in
        // kTabelas too. Tabela_erro stays out because it has no Envio column.
        const core::IndiceDef* indice = esquema.tabela(QString::fromUtf8(nome))->indice(QStringLiteral("Envio"));
        ASSERT_NE(indice, nullptr) << nome;
        EXPECT_EQ(indice->listaCampos, QStringLiteral("Envio")) << nome;
    }
}

// The month typed "MMYYYY" and its year-first form "YYYYMM".
struct CasoMes {
    const char* digitado;
    const char* anoMes; // nullptr: refused
};

class MesEnvioTest : public ::testing::TestWithParam<CasoMes> {};

TEST_P(MesEnvioTest, DigitadoEAnoMes) {
    const CasoMes& caso = GetParam();
    const auto mes = MesEnvio::DoDigitado(QString::fromUtf8(caso.digitado));
    // A refused case stops here, because mes holds no value to read.
    if (!caso.anoMes) {
        EXPECT_FALSE(mes.has_value());
        return;
    }
    ASSERT_TRUE(mes.has_value());
    EXPECT_EQ(mes->digitado().toStdString(), caso.digitado);
    // The year moves to the front: "032024" is "03" and "2024", which gives "202403".
    EXPECT_EQ(mes->anoMes().toStdString(), caso.anoMes);
}

// The refused cases are empty text, five digits, seven digits, a slash between month and year, and
// two strings of the right length, "03 024" and "ab2024", that hold something other than digits.
INSTANTIATE_TEST_SUITE_P(Casos, MesEnvioTest,
                         ::testing::Values(CasoMes{"032024", "202403"}, CasoMes{"122023", "202312"},
                                           CasoMes{"012026", "202601"}, CasoMes{"", nullptr},
                                           CasoMes{"32024", nullptr}, CasoMes{"0320245", nullptr},
                                           CasoMes{"03/2024", nullptr}, CasoMes{"03 024", nullptr},
                                           CasoMes{"ab2024", nullptr}));

} // namespace
} // namespace zov::audit_export
