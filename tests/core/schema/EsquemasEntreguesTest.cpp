/*
 * Parses the three .DEF schema files under data/ once and checks them against what the rest of the
 * program expects. The set-up step fills a shared hash, keyed by file name, and the tests then
 * read from it. One test compares a hand-written list of tables, fields and indexes with the
 * parsed schema, and another compares index fields with those CamposIndice gives. The last two
 * check which files may hold "~" tables and whether the field dictionary and the schemas agree in
 * both directions.
 */
#include "core/schema/DicionarioCampo.h"
#include "core/schema/LeitorDef.h"

#include <gtest/gtest.h>

#include <QSet>

namespace zov::core {
namespace {

// ZOV_SOURCE_DIR has to be a string literal set by the build, because it is joined to "/data/" at
// compile time. The files are then found in the source tree whatever folder the tests run from.
QString CaminhoEsquema(const char* arquivo) {
    return QStringLiteral(ZOV_SOURCE_DIR "/data/") + QLatin1String(arquivo);
}

// These names double as the keys of the hash in esquemas(), so the tests must look a schema up by
// exactly this spelling. A file left out here is never parsed, and a lookup for it gives an empty
// schema.
const char* const kArquivos[] = {"VEICULO.DEF", "CLIENTES.DEF", "XAL.DEF"};

// Tables the windows, reports, export and tools name, with the fields they read or write and the
// indexes they open (name: key fields in order; no fields where only the name is given).
struct TabelaEsperada {
    // Must be one of the names in kArquivos, since it is used as the key into the parsed schemas.
    const char* arquivo;
    const char* tabela;
    // A field name may itself hold a blank, as "Codigo secretaria" does, so the separator is the
    // comma together with one blank. Adjacent literals are joined by the compiler, so a piece that
    // ends between two fields has to carry the trailing ", " or the two names would run together.
    const char* campos;  // separated by ", "
    // An empty string skips the index check for the table. A name with nothing after the colon,
    // such as "Tipo_servicos:", asks only that the index exists.
    const char* indices; // "Name: f1; f2 | Name2: f3"
};

// The check runs one way: a table, field or index listed here must be in the schema, but extra
// ones in the schema are not reported. When a query starts to use another field or index, add it
// to the row of its table so that its removal from the .DEF file is noticed. A table may have only
// some of its fields here.
const TabelaEsperada kTabelas[] = {
    {"VEICULO.DEF", "Veiculo",
     "Codigo_v, Descricao_v, Proprietario, Placa, Chassi, Cidade_emplacamento, Codigo_c, Anofab, Anomodelo, "
     "Capacidade, Cor, Dtseguro, Odometro, Codigo secretaria, Cadastro, Marca, Uf_emplacamento, "
     "Tipo_veiculo, "
     "Tipo_vinculo, Tombo, Tipo_carro, Codigo_m, Virou, Conservacao, Tanque, Renavam, Km_oleo, "
     "Odometro_troca, "
     "Km_pneu, Odometro_troca_pneu, Observacao, Ativo, Situacao_veiculo, Finalidade, Envio, Km_rodados, "
     "Tipo, "
     "Contrato, Contrato_proprietario, Numero_contrato_proprietario, Data_incio, Data_final, Numero_contrato",
     "Codigo veiculo: Codigo_v | Descricao veiculo: Descricao_v"},
    {"VEICULO.DEF", "Veiculo_contrato", "Codigo_v, Numero_contrato",
     "Veiculo_contratos: Codigo_v; Numero_contrato"},
    {"VEICULO.DEF", "Veiculo_locado",
     "Cpf_gestor, Numero_contrato, Data_contrato, Codigo_v, Tipo_doc, Doc1, Doc2, Nome_empresa, "
     "Tipo_remuneracao, "
     "Valor_mensal, Locacao_manutencao, Locacao_motorista, Locacao_combustivel, Envio",
     "Locados: Numero_contrato; Codigo_v"},
    {"VEICULO.DEF", "Veiculo_cedido",
     "Termo_cessao, Data_cessao, Codigo_v, Municipio_cedente, Data_inicio, Data_final, Cpf_responsavel, "
     "Nome_responsavel, Objetivo, Envio, Tipo_doc, Doc1, Doc2, Nome",
     "Cedidos: Termo_cessao; Codigo_v"},
    {"VEICULO.DEF", "Usuario",
     "Nome, Endereco, Bairro, Municipio, Uf, Cep, Fone, Fax, Cgc, Gestor, Responsavel, Lei, Exercicio, "
     "Numeracao, "
     "Escritorio, Logomarca, Orgao, Codigo_municipio, Sigla, Trel, Pesquisa, Imp_data",
     ""},
    {"VEICULO.DEF", "Motorista",
     "Codigo_m, Nome, Apelido, Endereco, Bairro, Dt_nasci, Rg, Cpf, Habilitacao, Categoria, "
     "Registro da habilitacao, Dthabilita, Dt_expedi, Dtexsaude, Observacao, Celular, Moto_tipo",
     "Codigo motorista: Codigo_m | Nome: Nome"},
    {"VEICULO.DEF", "Contrato",
     "Numero_contrato, Data_inicio, Data_final, Contratado, Contato, Endereco, Bairro, Cep, Cidade, Cnpj, "
     "Fone, "
     "Data_cadastro, Codigo secretaria",
     "Numero_contrato: Numero_contrato"},
    {"VEICULO.DEF", "Item contrato", "Numero_contrato, Codigo_c, Litros",
     "Item_contrato: Numero_contrato; Codigo_c"},
    {"VEICULO.DEF", "Fornecedor", "Codigo, Nome, Atividade, Endereco, Bairro, Cep, Cidade, Fone, Cpf, Cnpj",
     "Indice_forne: Codigo | Indice_nome_forne: Nome"},
    {"VEICULO.DEF", "Secretaria", "Codigo secretaria, Descricao, Responsavel, Matricula",
     "Codigo_secretaria: Codigo secretaria | Descricao secretaria: Descricao"},
    {"VEICULO.DEF", "Orgao",
     "Codigo secretaria, Exercicio, Codigo_orgao, Nome_orgao, Codigo_unidade, Nome_unidade, Data_unidade",
     "Exercicio: Codigo secretaria; Exercicio; Codigo_orgao"},
    {"VEICULO.DEF", "Escala", "Numero_escala, Codigo_v, Qtd_motorista", "Escalas: Numero_escala; Codigo_v"},
    {"VEICULO.DEF", "Escala_item",
     "Numero_escala, Codigo_v, Codigo_m, Escala_ordem, Data_inicio, Hora, Hora1",
     "ESCALA1: Numero_escala; Codigo_v; Codigo_m; Escala_ordem; Data_inicio; Hora"},
    {"VEICULO.DEF", "Combustivel", "Codigo_c, Tipo combustivel, Descricao, Valor",
     "Codigo combustivel: Codigo_c"},
    {"VEICULO.DEF", "Natureza", "Codigo_n, Descricao", "Codigo natureza: Codigo_n | Descricao: Descricao"},
    {"VEICULO.DEF", "Tipo_servico", "Codigo servico, Tipo_servico, Descricao, Valor_hora",
     "Codigo servico: Codigo servico | Tipo_servicos:"},
    {"VEICULO.DEF", "Pecas", "Codigo_p, Tipo pecas, Descricao",
     "Codigo peca: Codigo_p | CODIGO PECAS: Codigo_p | Descricao peca: Descricao"},
    {"VEICULO.DEF", "Municipio", "Codigo_municipio, Descricao", "Codigo municipio: Codigo_municipio"},
    {"VEICULO.DEF", "Coordenador", "Nome_coordenador, Foto", ""},
    {"VEICULO.DEF", "Responsavel_abastece", "Cpf, Nome", ""},
    {"VEICULO.DEF", "Responsavel_servico", "Cpf, Nome", ""},
    {"VEICULO.DEF", "Abastecimento",
     "Data abastece, Numero abastece, Autorizacao, Veiculo, Kmrodados, Total abastece, Numero_contrato, "
     "Codigo secretaria, Nome, Percurso, Tipo_pagamento, Envio, Kmmes, Codigo_trava",
     "Data abastece: Data abastece; Numero abastece; Veiculo | Numero abastece: Numero abastece | "
     "CONTROLE_BLOCO: Autorizacao"},
    {"VEICULO.DEF", "Item abastece",
     "Data abastece, Numero abastece, Veiculo, Tipo combustivel, Codigo_c, Qtd_posta, Valor_litro, Total, "
     "Codigo secretaria, Numero_contrato, Tipo_carro",
     "Item_abastece: Data abastece; Numero abastece; Veiculo; Tipo combustivel; Codigo_c"},
    {"VEICULO.DEF", "Contador_abastece", "Mes contador, NUMERO CONTADOR", ""},
    {"VEICULO.DEF", "Contador_reposicao", "Mes contador, NUMERO CONTADOR", ""},
    {"VEICULO.DEF", "Contador_servico", "Mes contador, NUMERO CONTADOR", ""},
    {"VEICULO.DEF", "Contador_saida", "Mes contador, NUMERO CONTADOR", ""},
    {"VEICULO.DEF", "Distribui",
     "Mes, Codigo secretaria, Codigo_c, Qtd_posta, Valor, N_carros, Litro_carro, Valor_carro",
     "Distribuis: Mes; Codigo secretaria; Codigo_c"},
    {"VEICULO.DEF", "Distribui_carros",
     "Mes, Codigo secretaria, Codigo_c, Codigo_v, Tanque, Dias, Data, Qtd_posta, Valor, Numero abastece",
     "Distribui_carro: Mes; Codigo secretaria; Codigo_c; Codigo_v; Dias"},
    {"VEICULO.DEF", "DISTRIBUI_CARROS2",
     "Mes, Codigo secretaria, Codigo_c, Codigo_v, Tanque, Qtd_posta, Valor, Dias", ""},
    {"VEICULO.DEF", "Veiculo_saldo1", "Codigo_v, Data, Placa", "Codigo_v: Codigo_v"},
    {"VEICULO.DEF", "Veiculo_saldo2", "Codigo_v, Mes_saldo, Valor_mensal", "Saldo2: Codigo_v; Mes_saldo"},
    {"VEICULO.DEF", "Reposicao",
     "Data reposicao, Numero reposicao, Veiculo, Total reposicao, Kmveiculo, Codigo, Nota_fiscal, "
     "Desconto_valor, "
     "Data_empenho, Numero_empenho, Envio, Codigo secretaria",
     "Data reposicao: Data reposicao; Numero reposicao; Veiculo | NUMERO REPOSICAO: | NOTAFISCAL:"},
    {"VEICULO.DEF", "Item reposicao",
     "Data reposicao, Numero reposicao, Veiculo, Tipo reposicao, Codigo_p, Qtd_peca, Total, Codigo "
     "secretaria",
     "Item data reposicao:"},
    {"VEICULO.DEF", "Servicos",
     "Data servico, Numero servico, Veiculo, Total servico, Codigo, Nota_fiscal, Data_empenho, "
     "Numero_empenho, "
     "Envio, Kmveiculo, Codigo secretaria",
     "Data servico: Data servico; Numero servico; Veiculo | NUMERO SERVICO:"},
    {"VEICULO.DEF", "Item servico",
     "Data servico, Numero servico, Veiculo, Tipo_servico, Codigo servico, Qtd_hora, Total, Codigo "
     "secretaria",
     ""},
    {"VEICULO.DEF", "Orcamento",
     "Data, Numero_orcamento, Codigo_v, Codigo secretaria, Codigo_m, Hora, Nome_secretario_transporte, "
     "Codigo, "
     "Texto_ordem",
     "Orcamento1: Numero_orcamento"},
    {"VEICULO.DEF", "Orcamento_item",
     "Numero_orcamento, Codigo_v, Data, N_item, Codigo_p, Descricao, Quantidade, Valor", "Orcamento2:"},
    {"VEICULO.DEF", "Viagem", "Dt_saida, Numero saida, Veiculo, Motorista, Natureza, Kmsaida, Percuso",
     "Data saida: Dt_saida; Numero saida | NUMERO SAIDA: Numero saida"},
    {"VEICULO.DEF", "Retorno", "Dt_retorno, Numero retorno, Veiculo, Kmretorno, Obs",
     "Data retorno: Dt_retorno; Numero retorno | VEICULOS RETORNO: Veiculo"},
    {"VEICULO.DEF", "Multas",
     "Codigo_v, Codigo_m, Local_infracao, Data_infracao, Hora_infracao, Infracao, Natureza_pontos, "
     "Vencimento_multa, Data_cadastro, Codigo secretaria, Digitador, Multa_paga, Valor_multa",
     ""},
    {"VEICULO.DEF", "Tempo_km",
     "Placa, Codigo_v, Codigo_m, Codigo secretaria, Km_oleo, Odometro_troca, Kmrodados, Data abastece", ""},
    {"VEICULO.DEF", "Tempo_pneu",
     "Placa, Codigo_v, Codigo_m, Codigo secretaria, Km_oleo, Odometro_troca, Kmrodados, Data abastece", ""},
    {"VEICULO.DEF", "Tempo", "Data, Veiculo, Kmrodados, Nome, c_litros, C_valor, Percurso", ""},
    {"VEICULO.DEF", "demo_consumo", "Placa, Nome veiculo, nome_secretaria, Combustivel, CONSUMO", ""},
    {"VEICULO.DEF", "Relnota", "campo1, campo2, campo3, TOT1, TOT2, TOT3", ""},
    {"VEICULO.DEF", "Tabela_989",
     "Tipodocumento_989, Codigomunicipio_989, Renavam, Placa, Chassi, Tipodocproprietario, Cnpjproprietario, "
     "Nome, "
     "Cidade_emplacamento, Uf_emplacamento, Anofab, Anomodelo, Marca, Descricao_989, Cor, Tipocombustivel, "
     "Tipoveiculo, Tipovinculo, Tombo, Situacaoveiculo, Odometro989, Envio, Data_geracao, Codigo_v",
     ""},
    {"VEICULO.DEF", "Tabela_990",
     "Tipodocumento990, Codigomunicipio990, Cpf_gestor, Numero_contrato, Data990, Renavam, Tipoproprietario, "
     "Cnpj990, Nome990, Remuneracao990, Valor990, Locacaomanutencao, Locacaomotorista, Locacaocombustivel, "
     "Envio, "
     "Data_geracao",
     ""},
    {"VEICULO.DEF", "Tabela_991",
     "Tipodocumento991, Codigomunicipio991, Termo_cessao, Datacessao, Renavam, Municipio_cedente, "
     "Datainicio, "
     "Datafinal, Cpfresponsavel, Nome, Objetivo, Envio, Data_geracao",
     ""},
    {"VEICULO.DEF", "Tabela_992",
     "Tipodocumento992, Codigomunicipio992, Exercicioorcamento, Codigo_orgao, Codigo_unidade, Dataunidade, "
     "Renavam, "
     "Odometro, Finalidadeveiculo, Envio, Data_geracao",
     ""},
    {"VEICULO.DEF", "Tabela_994",
     "Tipodocumento994, Codigomunicipio994, Exercicioorcamento, Codigo_orgao, Codigo_unidade, Dataunidade, "
     "Renavam, "
     "Dataabastecimento, Odometro, Tipocombustivel, Unidademedica, Qtdposta, Valorlitro, Totalpago, "
     "Tipopagamento, "
     "Tipodoc, Doc2, Nome, Cpf, Nomeabastece, Envio, Data_geracao",
     ""},
    {"VEICULO.DEF", "Tabela_995",
     "Tipodocumento995, Codigomunicipio995, Exercicioorcamento, Codigo_orgao, Codigo_unidade, Dataunidade, "
     "Renavam, "
     "Ordemservico, Datamanutencao, Odometro, Tipo_doc, Doc2, Nome, Totalservico, Serviconome, Dataempenho, "
     "Numero_empenho, Cpf, Nresponsavel, Envio, Data_geracao",
     ""},
    {"VEICULO.DEF", "Tabela_erro", "Tabela, Placa, Campo, Critica", ""},
    {"VEICULO.DEF", "Tabela_sim", "Envio, Data_geracao", "Envio: Envio"},
    {"VEICULO.DEF", "SYS~Sequencial", "Bd, Tabela, Campo, Valor, Valor Anterior, Estacao, Identificacao",
     "Chave sequencial: Bd; Tabela; Campo"},
    {"VEICULO.DEF", "PW~Grupos", "Nome", "PW~Nome: Nome"},
    {"VEICULO.DEF", "PW~Usuarios", "Nome, Senha, Grupo, Obs", "PW~Nome e senha: Nome; Senha | Grupo: Grupo"},
    {"VEICULO.DEF", "PW~Tabelas", "Grupo, BD, Nome, Permissoes", "PW~Grupo BD e Nome: Grupo; BD; Nome"},
    {"CLIENTES.DEF", "Firma", "Firma_nome, Firma_diretorio", ""},
};

// Shares one parsed copy of the schemas among the tests, which only read it. Parsing the files
// again for each test would give the same data.
class EsquemasEntregues : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite. ASSERT_TRUE leaves the
    // function at the first file that fails to parse, so the files after it in kArquivos are not
    // loaded, and the message gives the line and reason reported by the reader.
    static void SetUpTestSuite() {
        for (const char* arquivo : kArquivos) {
            // Both are declared inside the loop so that tables or a fault from one file cannot
            // carry over to the next.
            Esquema esquema;
            FalhaDef falha;
            const bool ok = LeitorDef::LeArquivo(CaminhoEsquema(arquivo), esquema, falha);
            ASSERT_TRUE(ok) << arquivo << " linha " << falha.linha << ": " << falha.motivo.toStdString();
            esquemas().insert(QLatin1String(arquivo), esquema);
        }
    }
    // The hash is a local static, built on the first call, and returned by reference so that the
    // set-up and the tests see the same object. It is not const, so operator[] with an unknown key
    // inserts and returns an empty schema instead of failing. A loop over such a schema would
    // check nothing.
    static QHash<QString, Esquema>& esquemas() {
        static QHash<QString, Esquema> e;
        return e;
    }
};

// Missing tables, fields and indexes stop the whole test through ASSERT_NE, because the pointer is
// used right after. Rows further down are then not checked in that run. Differences in spelling or
// in index fields use EXPECT_EQ and let the loop go on.
TEST_F(EsquemasEntregues, CadaTabelaTemOsCamposEIndicesQueOsUsuariosCitam) {
    for (const TabelaEsperada& esperada : kTabelas) {
        // Adds the table name to each failure message of this pass, since the messages below name
        // only the field or the index.
        SCOPED_TRACE(esperada.tabela);
        const Esquema& esquema = esquemas()[QLatin1String(esperada.arquivo)];
        const TabelaDef* tabela = esquema.tabela(QString::fromUtf8(esperada.tabela));
        ASSERT_NE(tabela, nullptr);
        // Names keep their exact spelling: blanks, "~" and case.
        EXPECT_EQ(tabela->nome, QString::fromUtf8(esperada.tabela));
        for (const QString& campo : QString::fromUtf8(esperada.campos).split(QStringLiteral(", "))) {
            const CampoDef* def = tabela->campo(campo);
            ASSERT_NE(def, nullptr) << campo.toStdString();
            // The name is compared again after the lookup, so a lookup that ignored case could not
            // hide a different spelling in the schema.
            EXPECT_EQ(def->nome, campo);
        }
        const QString indices = QString::fromUtf8(esperada.indices);
        // Splitting an empty string would still give one empty item, and the test would then look
        // for an index with no name.
        if (indices.isEmpty()) continue;
        for (const QString& item : indices.split(QStringLiteral(" | "))) {
            // For "Codigo veiculo: Codigo_v" the part before the first colon gives the name
            // "Codigo veiculo". The part after it is " Codigo_v", and trimming drops the leading
            // blank. Index names may hold blanks and "~" but not a colon.
            const QString nome = item.section(u':', 0, 0);
            const QString campos = item.section(u':', 1).trimmed();
            const IndiceDef* indice = tabela->indice(nome);
            ASSERT_NE(indice, nullptr) << nome.toStdString();
            if (!campos.isEmpty()) {
                // listaCampos has no blank after the semicolon, so "Numero_escala; Codigo_v" is
                // turned into "Numero_escala;Codigo_v" before the comparison. The order of the
                // fields counts. The copy is needed because replace() changes the string it is
                // called on.
                EXPECT_EQ(indice->listaCampos,
                          QString(campos).replace(QStringLiteral("; "), QStringLiteral(";")))
                    << nome.toStdString();
            }
        }
    }
}

// Goes from the schema to the catalogue: each index found in the .DEF files is looked up by name
// with CamposIndice and, if known there, must have the same fields in the same order. A catalogue
// entry with no index in the schema is not noticed here.
TEST_F(EsquemasEntregues, IndicesDoCatalogoTemOsMesmosCamposNoEsquema) {
    // Pairs each schema file with the database name that CamposIndice is given, so an index name
    // is looked up for its own database.
    const struct {
        const char* arquivo;
        const char* banco;
    } bancos[] = {{"VEICULO.DEF", "VEICULO.MDB"}, {"CLIENTES.DEF", "CLIENTES.MDB"}, {"XAL.DEF", "XAL.MDB"}};
    int conferidos = 0;
    for (const auto& b : bancos) {
        for (const TabelaDef& tabela : esquemas()[QLatin1String(b.arquivo)].tabelas) {
            for (const IndiceDef& indice : tabela.indices) {
                // A new list for each index, so fields of the previous one cannot remain. It is
                // still empty after the call when the catalogue has no such index, and the index
                // is then skipped.
                QStringList catalogo;
                CamposIndice(indice.nome, catalogo, QLatin1String(b.banco));
                if (catalogo.isEmpty()) continue;
                ++conferidos;
                // Built from the parsed names and not from listaCampos, which keeps a "-" in front
                // of a descending field.
                QStringList noEsquema;
                for (const CampoIndice& c : indice.campos)
                    noEsquema << c.nome;
                // Both sides are put in upper case, so a difference in case alone passes, while a
                // missing, extra or reordered field fails.
                EXPECT_EQ(noEsquema.join(u';').toUpper(), catalogo.join(u';').toUpper())
                    << tabela.nome.toStdString() << "." << indice.nome.toStdString();
            }
        }
    }
    // Unknown indexes are skipped silently, so without this floor the test would pass even if the
    // catalogue recognised none of them. At least 41 indexes must have been compared.
    EXPECT_GT(conferidos, 40);
}

// Tables with "~" in their names, such as "SYS~Sequencial" and the "PW~" ones, belong to
// VEICULO.DEF alone. Adding one to either of the other two schemas makes this test fail.
TEST_F(EsquemasEntregues, DireitosESequenciasSoNoBancoPrincipal) {
    EXPECT_NE(esquemas()[QStringLiteral("VEICULO.DEF")].tabela(QStringLiteral("SYS~Sequencial")), nullptr);
    for (const char* outro : {"CLIENTES.DEF", "XAL.DEF"}) {
        for (const TabelaDef& tabela : esquemas()[QLatin1String(outro)].tabelas) {
            EXPECT_FALSE(tabela.nome.contains(u'~')) << outro << " " << tabela.nome.toStdString();
        }
    }
    // Takes the table by its position in the list, not by name, so another table placed first in
    // XAL.DEF would change what is checked here. The index has three fields, and their order is
    // part of the check.
    EXPECT_EQ(
        esquemas()[QStringLiteral("XAL.DEF")].tabelas.at(0).indice(QStringLiteral("CODIGO1"))->listaCampos,
        QStringLiteral("Codigo1;Cnpj;Tipo1"));
}

// Tells whether a dictionary letter fits a schema type. Types without a case of their own, among
// them Logico, Byte, Longo and Dinheiro, must have the letter "N", so "N" with Logico agrees and
// "C" with Logico does not. A type added to TipoCampo also falls under "N" until it gets its own
// case.
bool TipoConcorda(const QString& letra, TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Texto:
        return letra == u"C";
    case TipoCampo::Memo:
        return letra == u"M";
    case TipoCampo::Data:
        return letra == u"D";
    case TipoCampo::Binario:
        return letra == u"I";
    default:
        return letra == u"N";
    }
}

// Dictionary entries that no table holds: the responsible-for-services window stores `Cpf` and
// `Nome` (its messages only say "Cpf_servico"/"Nome_servico"), and no table has a `Numero` field.
const QSet<QString> kSemTabela = {QStringLiteral("CPF_SERVICO"), QStringLiteral("NOME_SERVICO"),
                                  QStringLiteral("NUMERO")};

// Fields whose owner gives another type than the dictionary's letter: the sequence row keeps the
// last number handed out as text, whatever the kind of the numbered key.
const QSet<QString> kTipoDoDono = {QStringLiteral("SYS~Sequencial.Valor")};

// Works in two passes. The first goes through the fields of the schemas, checks their types and
// collects the names the dictionary knows. The second goes through the dictionary and needs that
// set complete, so the order of the passes matters.
TEST_F(EsquemasEntregues, CamposDoDicionarioExistemComTipoConcordante) {
    // Names are stored in upper case, so spellings that differ only in case count as one field.
    // The second pass looks its names up unchanged, which means CamposDoDicionario must give them
    // in upper case.
    QSet<QString> presentes;
    for (const Esquema& esquema : esquemas()) {
        for (const TabelaDef& tabela : esquema.tabelas) {
            for (const CampoDef& campo : tabela.campos) {
                const QString letra = DicionarioCampo(campo.nome, kItemTipo);
                // An empty letter means the dictionary has no type for the field, so there is
                // nothing to compare. COD~LAN is skipped before it is recorded, so it does not
                // count as present either.
                if (letra.isEmpty() || campo.nome.toUpper() == QStringLiteral("COD~LAN")) continue;
                // Recorded before the exemption below, so a field with an exempt type still counts
                // as held by a table.
                presentes.insert(campo.nome.toUpper());
                // The key joins table and field in their exact spelling, so only the Valor of
                // "SYS~Sequencial" is exempt. A field called Valor in another table still has its
                // type checked.
                if (kTipoDoDono.contains(tabela.nome + u'.' + campo.nome)) continue;
                EXPECT_TRUE(TipoConcorda(letra, campo.tipo))
                    << tabela.nome.toStdString() << "." << campo.nome.toStdString() << " letra "
                    << letra.toStdString() << " tipo " << static_cast<int>(campo.tipo);
            }
        }
    }
    for (const QString& campo : CamposDoDicionario()) {
        // Exempt entries are tested the other way round: once a table gains such a field the test
        // fails and asks for the entry to be taken off kSemTabela, which keeps the list from going
        // stale.
        if (kSemTabela.contains(campo)) {
            EXPECT_FALSE(presentes.contains(campo)) << campo.toStdString() << " ganhou tabela: tire da lista";
        } else {
            // One table in one of the three schemas is enough for a dictionary entry to pass.
            EXPECT_TRUE(presentes.contains(campo)) << campo.toStdString();
        }
    }
}

} // namespace
} // namespace zov::core
