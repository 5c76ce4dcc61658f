/*
 * Answers from constant tables what mask, type and caption a field has and which fields make up an
 * index. The tables are compact, with many names sharing one row; the first lookup expands them
 * into hashes keyed by upper-case name, which then serve the whole process unchanged. Callers may
 * write names in any capitals, since the lookups convert them before searching. Fields are looked
 * up without regard to the database, while for indexes the database name decides which rules
 * apply. An unknown name is not an error: it gives an empty answer or, for a caption, the name
 * itself.
 */
#include "core/schema/DicionarioCampo.h"

#include <QHash>

namespace zov::core {

namespace {

// One mask and one type for a whole list of fields. Names may contain blanks, as "DATA ABASTECE"
// does, so only a comma followed by one blank separates two of them; a comma alone would glue them
// into one key that no lookup finds.
struct LinhaDicionario {
    // Empty for fields without a mask, such as OBSERVACAO.
    const char* mascara;
    // Never empty in the rows below, which lets a caller tell a listed field without a mask from
    // an unknown one.
    const char* tipo;
    // A name with a small letter here would never be found, because DicionarioCampo searches by
    // the upper-case form.
    const char* campos; // upper case, separated by ", "
};

// Every field stands in exactly one row.
constexpr LinhaDicionario kDicionario[] = {
    {"", "C",
     "NUMERACAO, ORGAO, TIPO, TIPO PECAS, TIPO COMBUSTIVEL, TIPO_SERVICO, TIPO REPOSICAO, CONTRATO, "
     "CONTRATO_PROPRIETARIO, TIPO_CARRO, VIROU, CONSERVACAO, MULTA_PAGA, MOTO_TIPO, ATIVO, TIPO_VEICULO, "
     "TIPO_VINCULO, SITUACAO_VEICULO, FINALIDADE, TIPO_DOC, TIPO_REMUNERACAO, LOCACAO_MANUTENCAO, "
     "LOCACAO_MOTORISTA, LOCACAO_COMBUSTIVEL, TIPO_PAGAMENTO"},
    {"@!", "C",
     "NOME, ENDERECO, BAIRRO, MUNICIPIO, GESTOR, RESPONSAVEL, LEI, ESCRITORIO, LOGOMARCA, DESCRICAO_V, "
     "PROPRIETARIO, PLACA, CHASSI, COR, APELIDO, RG, HABILITACAO, CATEGORIA, REGISTRO DA HABILITACAO, "
     "DESCRICAO, MATRICULA, MARCA, FIRMA_NOME, FIRMA_DIRETORIO, NUMERO_CONTRATO, CONTRATADO, CONTATO, "
     "CIDADE, ATIVIDADE, NUMERO_CONTRATO_PROPRIETARIO, SIGLA, TIPO1, NOTA_FISCAL, NOME_COORDENADOR, "
     "NOME_SECRETARIO_TRANSPORTE, LOCAL_INFRACAO, INFRACAO, NATUREZA_PONTOS, DIGITADOR, NOME VEICULO, "
     "COMBUSTIVEL, NOME_SECRETARIA, CAMPO1, CAMPO2, CAMPO3, CIDADE_EMPLACAMENTO, TOMBO, NOME_ORGAO, "
     "NOME_UNIDADE, NOME_EMPRESA, TERMO_CESSAO, NOME_RESPONSAVEL, NOME_SERVICO, TIPODOCPROPRIETARIO, "
     "CNPJPROPRIETARIO, DESCRICAO_989, TIPOCOMBUSTIVEL, TIPOVINCULO, TIPOVEICULO, SITUACAOVEICULO, TABELA, "
     "CAMPO, CRITICA, TIPODOCUMENTO990, TIPOPROPRIETARIO, CNPJ990, NOME990, REMUNERACAO990, "
     "LOCACAOMANUTENCAO, LOCACAOMOTORISTA, LOCACAOCOMBUSTIVEL, VALOR990, TIPODOCUMENTO991, TIPODOCUMENTO992, "
     "FINALIDADEVEICULO, TIPODOCUMENTO994, UNIDADEMEDICA, QTDPOSTA, VALORLITRO, TOTALPAGO, TIPOPAGAMENTO, "
     "TIPODOC, NOMEABASTECE, TIPODOCUMENTO995, ORDEMSERVICO, TOTALSERVICO, SERVICONOME, NRESPONSAVEL"},
    {"!!", "C", "UF, UF_EMPLACAMENTO"},
    {"(999)#999-9999", "C", "FONE, FAX"},
    {"333", "C", "CODIGOMUNICIPIO991"},
    {"99", "C", "CODIGO SECRETARIA, MES, NUMERO_ESCALA, CODIGO_ORGAO, CODIGO_UNIDADE"},
    {"99.99", "C", "MES CONTADOR"},
    {"99.99.999", "C",
     "NUMERO SAIDA, NUMERO RETORNO, NUMERO ABASTECE, NUMERO REPOSICAO, NUMERO SERVICO, NUMERO CONTADOR"},
    {"99.999.999/9999-99", "C", "CGC, CNPJ, DOC2"},
    {"99/9999", "C", "MES_SALDO"},
    {"999", "C",
     "CODIGO_MUNICIPIO, CODIGO_V, CODIGO_C, CODIGO_N, VEICULO, NATUREZA, CODIGO1, N_ITEM, MUNICIPIO_CEDENTE, "
     "TIPODOCUMENTO_989, CODIGOMUNICIPIO_989, CODIGOMUNICIPIO990, CODIGOMUNICIPIO992, CODIGOMUNICIPIO994, "
     "CODIGOMUNICIPIO995"},
    {"999.999.999-99", "C", "CPF, CPF_GESTOR, DOC1, CPF_RESPONSAVEL, CPF_SERVICO, CPFRESPONSAVEL"},
    {"9999", "C", "EXERCICIO, ANOFAB, ANOMODELO, CODIGO_M, CODIGO SERVICO, CODIGO_P, MOTORISTA"},
    {"9999/9999", "C", "NUMERO_ORCAMENTO"},
    {"99999", "C", "CODIGO"},
    {"99999-999", "C", "CEP"},
    {"99999-9999", "C", "CELULAR"},
    {"999999", "C", "NUMERO, ENVIO, EXERCICIOORCAMENTO"},
    {"9999999", "C", "CODIGO_TRAVA"},
    {"99999999", "C",
     "NUMERO_EMPENHO, DATA990, DATACESSAO, DATAINICIO, DATAFINAL, DATAUNIDADE, DATAABASTECIMENTO, "
     "DATAMANUTENCAO, DATAEMPENHO"},
    {"9999999999", "C", "AUTORIZACAO"},
    {"99999999999", "C", "RENAVAM"},
    {"99:99", "C", "HORA_INFRACAO"},
    {"99/99/9999", "D",
     "DTSEGURO, CADASTRO, DT_NASCI, DTHABILITA, DT_EXPEDI, DTEXSAUDE, DT_SAIDA, DT_RETORNO, DATA ABASTECE, "
     "DATA REPOSICAO, DATA SERVICO, DATA, DATA_INICIO, DATA_FINAL, DATA_CADASTRO, DATA_INCIO, DATA_INFRACAO, "
     "VENCIMENTO_MULTA, DATA_UNIDADE, DATA_CONTRATO, DATA_CESSAO, DATA_EMPENHO, DATA_GERACAO"},
    {"99:99:99", "D", "HORA, HORA1"},
    {"", "M", "OBSERVACAO, PERCUSO, PERCURSO, TEXTO_ORDEM, OBS, OBJETIVO"},
    {"", "I", "FOTO"},
    {"9", "N", "QTD_MOTORISTA, TREL, PESQUISA, IMP_DATA"},
    {"99", "N", "DIAS"},
    {"999", "N", "TANQUE, N_CARROS"},
    {"9999", "N", "CAPACIDADE"},
    {"999999", "N", "ODOMETRO989"},
    {"9999999999", "N", "ESCALA_ORDEM"},
    {"9.999,99", "N", "VALOR_LITRO"},
    {"9999,99", "N", "QTD_HORA"},
    {"999.999,99", "N", "QTD_PECA, C_LITROS, VALOR_MULTA"},
    {"999.999.999,99", "N",
     "TOTAL, TOTAL ABASTECE, TOTAL REPOSICAO, TOTAL SERVICO, C_VALOR, VALOR_MENSAL, DESCONTO_VALOR, TOT1, "
     "TOT2, TOT3"},
    {"99.999,999", "N", "QTD_POSTA"},
    {"99999,999", "N", "LITRO_CARRO"},
    {"999999,999", "N", "QUANTIDADE"},
    {"99999999,999", "N", "LITROS"},
    {"99.999.999,999", "N", "VALOR, VALOR_CARRO, VALOR_HORA, CONSUMO"},
    {"999.999.999.999", "N",
     "ODOMETRO, KM_RODADOS, KMSAIDA, KMRETORNO, KMRODADOS, KMMES, KMVEICULO, KM_OLEO, ODOMETRO_TROCA, "
     "KM_PNEU, ODOMETRO_TROCA_PNEU"},
};

// `campo` has to be a field of kDicionario, in the same upper-case spelling: Dicionario() would
// otherwise make a new entry for it with neither mask nor type.
struct LegendaPropria {
    const char* campo;
    const char* legenda;
};

// Fields whose caption is not their own name with only the first letter in capitals.
constexpr LegendaPropria kLegendas[] = {
    {"TIPO_CARRO", "Tipo de Carro"},
    {"TABELA", "tabela"},
    {"QTD_MOTORISTA", "Quantidade Motorista"},
    {"NUMERO_ESCALA", "Escala"},
    {"QTD_POSTA", "Quantidade"},
    {"VALOR_CARRO", "Valor por Carro"},
    {"DATA ABASTECE", "Data Abastecimento"},
    {"CODIGO_C", "Combustivel"},
    {"N_CARROS", "Carros"},
    {"TOTAL", "Valor"},
    {"KMRODADOS", "KM Abastecidos"},
    {"KM_OLEO", "KM Rodar"},
    {"ODOMETRO_TROCA", "KM para Trocar"},
    {"LITRO_CARRO", "Litros por Carro"},
};

// Several index names may share one key. The names are matched in upper case, while the fields are
// returned with the capitals written here.
struct LinhaIndice {
    const char* indices; // upper case, separated by ", "
    const char* campos;  // in key order, separated by ", "
};

// Names with a blank and with an underscore are different names, so both are listed where both are
// to be found, as with CODIGO SECRETARIA and CODIGO_SECRETARIA. Each name belongs in one row only,
// since a later row would replace the earlier one in the catalogue.
constexpr LinhaIndice kIndicesVeiculo[] = {
    {"CEDIDOS", "Termo_cessao, Codigo_v"},
    {"CODIGO COMBUSTIVEL", "Codigo_c"},
    {"CODIGO MOTORISTA", "Codigo_m"},
    {"CODIGO MUNICIPIO", "Codigo_municipio"},
    {"CODIGO NATUREZA", "Codigo_n"},
    {"CODIGO PECA, CODIGO PECAS", "Codigo_p"},
    {"CODIGO SECRETARIA, CODIGO_SECRETARIA", "Codigo secretaria"},
    {"CODIGO SERVICO, ITEM CODIGO SERVICO", "Codigo servico"},
    {"CODIGO VEICULO, CODIGO_V", "Codigo_v"},
    {"CONTROLE_BLOCO", "Autorizacao"},
    {"DATA ABASTECE", "Data abastece, Numero abastece, Veiculo"},
    {"DATA REPOSICAO", "Data reposicao, Numero reposicao, Veiculo"},
    {"DATA SERVICO", "Data servico, Numero servico, Veiculo"},
    {"DATA RETORNO", "Dt_retorno, Numero retorno"},
    {"DATA SAIDA", "Dt_saida, Numero saida"},
    {"DESCRICAO, DESCRICAO COMBUSTIVEL, DESCRICAO MUNICIPIO, DESCRICAO PECA, DESCRICAO SECRETARIA, DESCRICAO "
     "SERVICO",
     "Descricao"},
    {"DESCRICAO VEICULO", "Descricao_v"},
    {"DISTRIBUI_CARRO", "Mes, Codigo secretaria, Codigo_c, Codigo_v, Dias"},
    {"DISTRIBUIS", "Mes, Codigo secretaria, Codigo_c"},
    {"ENVIO", "Envio"},
    {"ESCALA1", "Numero_escala, Codigo_v, Codigo_m, Escala_ordem, Data_inicio, Hora"},
    {"ESCALAS", "Numero_escala, Codigo_v"},
    {"EXERCICIO", "Codigo secretaria, Exercicio, Codigo_orgao"},
    {"INDICE_FORNE", "Codigo"},
    {"INDICE_NOME_FORNE, NOME", "Nome"},
    {"ITEM DATA REPOSICAO", "Data reposicao, Numero reposicao, Veiculo, Tipo reposicao, Codigo_p"},
    {"ITEM DATA SERVICO", "Data servico, Numero servico, Tipo_servico, Codigo servico"},
    {"ITEM_ABASTECE", "Data abastece, Numero abastece, Veiculo, Tipo combustivel, Codigo_c"},
    {"ITEM NUMERO ABASTECE, NUMERO ABASTECE", "Numero abastece"},
    {"ITEM NUMERO REPOSICAO, NUMERO REPOSICAO", "Numero reposicao"},
    {"ITEM NUMERO SERVICO, NUMERO SERVICO", "Numero servico"},
    {"ITEM VEICULO PECA", "Veiculo, Codigo_p"},
    {"ITEM VEICULO SERVICO", "Veiculo, Codigo servico"},
    {"ITEM_CONTRATO", "Numero_contrato, Codigo_c"},
    {"LOCADOS", "Numero_contrato, Codigo_v"},
    {"MES", "Mes, Numero"},
    {"NOTAFISCAL", "Nota_fiscal"},
    {"NUMERO SAIDA", "Numero saida"},
    {"NUMERO_CONTRATO", "Numero_contrato"},
    {"ORCAMENTO1", "Numero_orcamento"},
    {"ORCAMENTO2", "Numero_orcamento, Codigo_v, N_item, Codigo_p"},
    {"SALDO2, SALDOS2", "Codigo_v, Mes_saldo"},
    {"TIPO_SERVICOS", "Tipo_servico, Descricao"},
    {"VEICULO REPOSICAO, VEICULOS, VEICULOS ABASTECE, VEICULOS RETORNO", "Veiculo"},
    {"VEICULO_CONTRATOS", "Codigo_v, Numero_contrato"},
};

// The order of the members matters: Dicionario() fills them by position, as mask, type and
// caption.
struct Entrada {
    QString mascara;
    QString tipo;
    QString legenda;
};

// Blanks and underscores stay and only the first letter of the whole name is a capital:
// "DATA_INICIO" gives "Data_inicio" and "UF" gives "Uf". A field that needs anything else goes
// into kLegendas.
QString LegendaPadrao(const QString& campo) {
    return campo.left(1).toUpper() + campo.mid(1).toLower();
}

const QHash<QString, Entrada>& Dicionario() {
    // Built on the first call and only once, even when threads arrive together, as the language
    // guarantees for a local static; afterwards it is only read, so the reference stays valid.
    static const QHash<QString, Entrada> dicionario = [] {
        QHash<QString, Entrada> d;
        for (const auto& linha : kDicionario) {
            // "UF, UF_EMPLACAMENTO" becomes two keys, each with the mask "!!" and the type "C".
            const QStringList campos = QString::fromLatin1(linha.campos).split(QStringLiteral(", "));
            for (const QString& campo : campos) {
                // insert replaces an entry already there, so a field standing in two rows would
                // silently take the mask and type of the later one.
                d.insert(campo, {QString::fromLatin1(linha.mascara), QString::fromLatin1(linha.tipo),
                                 LegendaPadrao(campo)});
            }
        }
        // Has to follow the rows, whose insert would overwrite the caption set here. Only the
        // caption changes: "DATA ABASTECE" goes from "Data abastece" to "Data Abastecimento" and
        // keeps its mask and type.
        for (const auto& l : kLegendas)
            d[QString::fromLatin1(l.campo)].legenda = QString::fromLatin1(l.legenda);
        return d;
    }();
    return dicionario;
}

// Built once on first use, like Dicionario(), and holding the indexes of VEICULO.MDB only.
const QHash<QString, QStringList>& CatalogoVeiculo() {
    static const QHash<QString, QStringList> catalogo = [] {
        QHash<QString, QStringList> c;
        for (const auto& linha : kIndicesVeiculo) {
            const QStringList campos = QString::fromLatin1(linha.campos).split(QStringLiteral(", "));
            // Each alias gets the full key of its row: "CODIGO PECA" and "CODIGO PECAS" both lead
            // to the single field Codigo_p.
            for (const QString& indice : QString::fromLatin1(linha.indices).split(QStringLiteral(", "))) {
                c.insert(indice, campos);
            }
        }
        return c;
    }();
    return catalogo;
}

// Indexes over the audit-log key field, whatever the table.
bool IndiceCodLan(const QString& indiceMaiusculo) {
    // The blank at the end is part of the test, so "COD~LAN" with nothing after it does not match.
    // The comparison heeds capitals, which is why the caller passes the name in upper case.
    return indiceMaiusculo.startsWith(QStringLiteral("COD~LAN "));
}

} // namespace

// `campo` is kept beside its upper-case key because an unknown field gets back its own name, as
// the caller wrote it, for a caption.
QString DicionarioCampo(const QString& campo, int item) {
    const QString chave = campo.toUpper();
    // This field has no row in kDicionario and is answered before the search, whatever `item` asks
    // for.
    if (chave == QStringLiteral("COD~LAN")) return QStringLiteral("C");
    const auto it = Dicionario().constFind(chave);
    switch (item) {
    case kItemMascara:
        // An unknown field and a listed one without a mask both give an empty text here; kItemTipo
        // tells them apart.
        return it == Dicionario().cend() ? QString() : it->mascara;
    case kItemTipo:
        return it == Dicionario().cend() ? QString() : it->tipo;
    case kItemLegenda:
        // "placa" finds PLACA and gives "Placa", while an unlisted "xYz" comes back as "xYz".
        return it == Dicionario().cend() ? campo : it->legenda;
    default:
        // An item other than the three above gives an empty text, even for a listed field.
        return {};
    }
}

// Reads the rows rather than the hash, whose order is arbitrary, so the names come in the order of
// the table. They are in upper case, and COD~LAN is not among them.
QStringList CamposDoDicionario() {
    QStringList campos;
    for (const auto& linha : kDicionario)
        campos += QString::fromLatin1(linha.campos).split(QStringLiteral(", "));
    return campos;
}

// `resultado` has two distinct outcomes without fields: left as it was when the database is not
// one of the three known, and emptied when the database is known but the index is not. A caller
// that reuses one list must clear it first if it may pass another database.
void CamposIndice(const QString& indice, QStringList& resultado, const QString& banco) {
    const QString nomeBanco = banco.toUpper();
    const QString nome = indice.toUpper();
    // Has to come before the clear below, or a call for another database would wipe what the
    // caller holds.
    if (nomeBanco != QStringLiteral("VEICULO.MDB") && nomeBanco != QStringLiteral("CLIENTES.MDB") &&
        nomeBanco != QStringLiteral("XAL.MDB")) {
        return;
    }
    resultado.clear();
    // Tested ahead of the choice of database, so the rule holds in all three.
    if (IndiceCodLan(nome)) {
        resultado = {QStringLiteral("cod~lan")};
    } else if (nomeBanco == QStringLiteral("VEICULO.MDB")) {
        // value() gives an empty list for a name outside the catalogue. "Distribuis" leads to Mes,
        // Codigo secretaria, Codigo_c, in that key order.
        resultado = CatalogoVeiculo().value(nome);
    } else if (nomeBanco == QStringLiteral("CLIENTES.MDB")) {
        if (nome == QStringLiteral("FIRMA_NOME")) resultado = {QStringLiteral("Firma_nome")};
    } else if (nome == QStringLiteral("CODIGO1")) {
        // Only XAL.MDB gets this far, since the test at the top let three databases through and
        // the other two have their own branches.
        resultado = {QStringLiteral("Codigo1"), QStringLiteral("Cnpj"), QStringLiteral("Tipo1")};
    }
}

// Replaces one index name in one database and returns any other as it came, capitals included. The
// replacement is not itself a name in kIndicesVeiculo, so CamposIndice must be asked with the name
// from before the change: "Codigo Pecas" gives Codigo_p there, "Codigo_p" gives an empty list.
QString CorrigeNomeIndice(const QString& indice, const QString& banco) {
    if (banco.toUpper() == QStringLiteral("VEICULO.MDB") &&
        indice.toUpper() == QStringLiteral("CODIGO PECAS")) {
        return QStringLiteral("Codigo_p");
    }
    return indice;
}

QString NormalizaNome(const QString& nome, const QString& /*banco*/) {
    return nome;
}

} // namespace zov::core
