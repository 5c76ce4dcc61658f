#include "registries/Consultas.h"

namespace zov::registries::consultas {

shell::ConsultaCampo Combustiveis() {
    return {QStringLiteral("SELECT Descricao, Codigo_c FROM Combustivel ORDER BY Descricao"), QStringLiteral("Codigo_c")};
}

shell::ConsultaCampo SoCombustiveis() {
    return {QStringLiteral("SELECT Descricao, Codigo_c FROM Combustivel WHERE [Tipo combustivel] = '1 - COMBUSTÍVEL' "
                           "OR [Tipo combustivel] = '3 - FLEX' ORDER BY Descricao"),
            QStringLiteral("Codigo_c")};
}

shell::ConsultaCampo Secretarias() {
    return {QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"),
            QStringLiteral("Codigo secretaria")};
}

shell::ConsultaCampo Motoristas() {
    return {QStringLiteral("SELECT Nome, Codigo_m FROM Motorista ORDER BY Nome"), QStringLiteral("Codigo_m")};
}

shell::ConsultaCampo Veiculos() {
    return {QStringLiteral("SELECT Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"),
            QStringLiteral("Codigo_v")};
}

shell::ConsultaCampo VeiculosPorPlaca() {
    return {QStringLiteral("SELECT Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Placa"), QStringLiteral("Codigo_v")};
}

shell::ConsultaCampo Municipios() {
    return {QStringLiteral("SELECT Descricao, Codigo_municipio FROM Municipio ORDER BY Descricao"),
            QStringLiteral("Codigo_municipio")};
}

shell::ConsultaCampo Fornecedores() {
    return {QStringLiteral("SELECT Nome, Codigo FROM Fornecedor ORDER BY Nome"), QStringLiteral("Codigo")};
}

shell::ConsultaCampo Naturezas() {
    return {QStringLiteral("SELECT Descricao, Codigo_n FROM Natureza ORDER BY Descricao"), QStringLiteral("Codigo_n")};
}

shell::ConsultaCampo CombustiveisDoTipo() {
    return {QStringLiteral("SELECT Descricao, Codigo_c FROM Combustivel WHERE [Tipo combustivel] = ? ORDER BY Descricao"),
            QStringLiteral("Codigo_c")};
}

shell::ConsultaCampo PecasDoTipo() {
    return {QStringLiteral("SELECT Descricao, Codigo_p FROM Pecas WHERE [Tipo pecas] = ? ORDER BY Descricao"),
            QStringLiteral("Codigo_p")};
}

shell::ConsultaCampo PecasDeReposicao() {
    return {QStringLiteral("SELECT Descricao, Codigo_p FROM Pecas WHERE Left([Tipo pecas], 1) = '2' ORDER BY Descricao"),
            QStringLiteral("Codigo_p")};
}

shell::ConsultaCampo ServicosDoTipo() {
    return {QStringLiteral("SELECT Descricao, [Codigo servico] FROM Tipo_servico WHERE Tipo_servico = ? ORDER BY Descricao"),
            QStringLiteral("Codigo servico")};
}

shell::ConsultaCampo VeiculosDaDistribuicao() {
    return {QStringLiteral("SELECT Placa, Descricao_v, Codigo_v FROM Veiculo WHERE [Codigo secretaria] = ? AND Codigo_c = ? "
                           "ORDER BY Placa"),
            QStringLiteral("Codigo_v")};
}

shell::ConsultaCampo NomesMotoristas() {
    return {QStringLiteral("SELECT Nome, Codigo_m FROM Motorista ORDER BY Nome"), QStringLiteral("Nome")};
}

shell::ConsultaCampo Responsaveis() {
    return {QStringLiteral("SELECT DISTINCT Responsavel FROM Secretaria WHERE Responsavel <> '' ORDER BY Responsavel"),
            QStringLiteral("Responsavel")};
}

} // namespace zov::registries::consultas
