/*
 * Builds the queries behind the look-up lists that code boxes offer. Each function hands its SQL,
 * the column to store, a word for the record and the headings to Lista, which packs them into a
 * ConsultaCampo; no query is run here. Headings follow the order of the selected columns, so a
 * column added to a SELECT needs its heading at the same place. Where the SQL has ? marks, the
 * user of the list supplies the values in the order of the marks.
 */
#include "registries/Consultas.h"

namespace zov::registries::consultas {

namespace {

// The headings of the lists' columns: the captions the registry windows give those fields. Made
// when asked, never at the program's start: the item grids' columns, built at start in other files,
// take their lists from here, and would find headings not yet made (the table's column names shown).
QString Descricao() { return QStringLiteral("Descrição"); }
QString Codigo() { return QStringLiteral("Código"); }
// Two headings for queries that select the description first and the code second; swapping the
// columns in the SQL alone would put the headings over the wrong data.
QStringList PorDescricao() { return {Descricao(), Codigo()}; }
QStringList PorNome() { return {QStringLiteral("Nome"), Codigo()}; }
QStringList DoVeiculo() { return {QStringLiteral("Placa"), QStringLiteral("Descrição do Veículo"), Codigo()}; }

// A list of records: its rows, the column of the code, what one record is (for the refusal of a
// code that names none) and the headings of its columns.
shell::ConsultaCampo Lista(QString sql, QString codigo, const char* registro, QStringList titulos) {
    // The first two members are filled by position, the SQL and then the code column, whose name
    // must be among the columns the SELECT returns.
    shell::ConsultaCampo c{std::move(sql), std::move(codigo)};
    // The words passed in carry accents, as in "combustível", so the bytes are read as UTF-8.
    c.registro = QString::fromUtf8(registro);
    c.titulos = std::move(titulos);
    return c;
}

} // namespace

shell::ConsultaCampo Combustiveis() {
    return Lista(QStringLiteral("SELECT Descricao, Codigo_c FROM Combustivel ORDER BY Descricao"),
                 QStringLiteral("Codigo_c"), "combustível", PorDescricao());
}

// The type is compared as a whole text, so a fuel whose type is worded in another way stays out of
// this list, though Combustiveis still shows it.
shell::ConsultaCampo SoCombustiveis() {
    return Lista(
        QStringLiteral(
            "SELECT Descricao, Codigo_c FROM Combustivel WHERE [Tipo combustivel] = '1 - COMBUSTÍVEL' "
            "OR [Tipo combustivel] = '3 - FLEX' ORDER BY Descricao"),
        QStringLiteral("Codigo_c"), "combustível", PorDescricao());
}

// The column name holds a space: it needs brackets inside the SQL, but goes without them as the
// name of the code column.
shell::ConsultaCampo Secretarias() {
    return Lista(QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"),
                 QStringLiteral("Codigo secretaria"), "secretaria", PorDescricao());
}

shell::ConsultaCampo Motoristas() {
    return Lista(QStringLiteral("SELECT Nome, Codigo_m FROM Motorista ORDER BY Nome"),
                 QStringLiteral("Codigo_m"), "motorista", PorNome());
}

// The plate is the first column shown, yet the rows are sorted by description; VeiculosPorPlaca
// differs in the sort alone.
shell::ConsultaCampo Veiculos() {
    return Lista(QStringLiteral("SELECT Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"),
                 QStringLiteral("Codigo_v"), "veículo", DoVeiculo());
}

shell::ConsultaCampo VeiculosPorPlaca() {
    return Lista(QStringLiteral("SELECT Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Placa"),
                 QStringLiteral("Codigo_v"), "veículo", DoVeiculo());
}

shell::ConsultaCampo Municipios() {
    return Lista(QStringLiteral("SELECT Descricao, Codigo_municipio FROM Municipio ORDER BY Descricao"),
                 QStringLiteral("Codigo_municipio"), "município", PorNome());
}

shell::ConsultaCampo Fornecedores() {
    return Lista(QStringLiteral("SELECT Nome, Codigo FROM Fornecedor ORDER BY Nome"),
                 QStringLiteral("Codigo"), "fornecedor", QStringList{QStringLiteral("Nome/Razão Social"), Codigo()});
}

shell::ConsultaCampo Naturezas() {
    return Lista(QStringLiteral("SELECT Descricao, Codigo_n FROM Natureza ORDER BY Descricao"),
                 QStringLiteral("Codigo_n"), "natureza de viagem", PorDescricao());
}

// The bound value must be the full type text, such as "2 - LUBRIFICANTE"; the digit alone matches
// nothing stored in that form.
shell::ConsultaCampo CombustiveisDoTipo() {
    return Lista(
        QStringLiteral(
            "SELECT Descricao, Codigo_c FROM Combustivel WHERE [Tipo combustivel] = ? ORDER BY Descricao"),
        QStringLiteral("Codigo_c"), "combustível", PorDescricao());
}

shell::ConsultaCampo PecasDoTipo() {
    return Lista(
        QStringLiteral("SELECT Descricao, Codigo_p FROM Pecas WHERE [Tipo pecas] = ? ORDER BY Descricao"),
        QStringLiteral("Codigo_p"), "peça", PorDescricao());
}

// Only the first character is compared, so the wording after the 2 does not matter, unlike in
// PecasDoTipo, which needs the whole text.
shell::ConsultaCampo PecasDeReposicao() {
    return Lista(
        QStringLiteral(
            "SELECT Descricao, Codigo_p FROM Pecas WHERE Left([Tipo pecas], 1) = '2' ORDER BY Descricao"),
        QStringLiteral("Codigo_p"), "peça", PorDescricao());
}

// Tipo_servico is both the table and one of its columns; the WHERE filters on the column.
shell::ConsultaCampo ServicosDoTipo() {
    return Lista(
        QStringLiteral(
            "SELECT Descricao, [Codigo servico] FROM Tipo_servico WHERE Tipo_servico = ? ORDER BY Descricao"),
        QStringLiteral("Codigo servico"), "tipo de serviço", PorDescricao());
}

// Two values are bound, the secretariat's code first and the fuel's code second; given the other
// way round they would filter the wrong columns.
shell::ConsultaCampo VeiculosDaDistribuicao() {
    return Lista(
        QStringLiteral(
            "SELECT Placa, Descricao_v, Codigo_v FROM Veiculo WHERE [Codigo secretaria] = ? AND Codigo_c = ? "
            "ORDER BY Placa"),
        QStringLiteral("Codigo_v"), "veículo", DoVeiculo());
}

// The same rows as Motoristas, but the stored column is Nome, so two drivers with one name leave
// the same text in the record.
shell::ConsultaCampo NomesMotoristas() {
    shell::ConsultaCampo c =
        Lista(QStringLiteral("SELECT Nome, Codigo_m FROM Motorista ORDER BY Nome"), QStringLiteral("Nome"), "motorista", PorNome());
    c.livre = true;
    return c;
}

// DISTINCT lists a person who heads several secretariats once. Rows with a Null head drop out as
// well, since a comparison with Null is not true.
shell::ConsultaCampo Responsaveis() {
    shell::ConsultaCampo c = Lista(
        QStringLiteral(
            "SELECT DISTINCT Responsavel FROM Secretaria WHERE Responsavel <> '' ORDER BY Responsavel"),
        QStringLiteral("Responsavel"), "responsável", QStringList{QStringLiteral("Responsável")});
    c.livre = true;
    return c;
}

// The stored number is the first column here, not the last as in most lists, and the order of the
// headings follows that.
shell::ConsultaCampo Contratos() {
    shell::ConsultaCampo c =
        Lista(QStringLiteral("SELECT Numero_contrato, Contratado FROM Contrato ORDER BY Numero_contrato"),
              QStringLiteral("Numero_contrato"), "contrato", QStringList{QStringLiteral("Número do Contrato"), QStringLiteral("Contratado")});
    // A contract is linked only once it is registered: the refusal says where.
    c.nomeDoCodigo = QStringLiteral("número");
    c.comoCadastrar = QStringLiteral("Cadastre o contrato em Informações > Contratos com Postos primeiro.");
    c.semMarcas = true;
    return c;
}

} // namespace zov::registries::consultas
