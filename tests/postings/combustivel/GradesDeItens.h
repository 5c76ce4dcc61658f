#pragma once

// The item grids of the registries and the fuel postings, each with the header it shows first and a
// row typed into it: the cases the grid tests share.

#include <QStringList>

#include <ostream>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
// Lists of rows or messages in a failure, as their texts.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace zov::teste {

using Celulas = std::vector<std::pair<int, const char*>>;

// The records every grid's header and rows name.
inline const char* const kCadastros[] = {
    "UPDATE Usuario SET Exercicio = '2024'",
    "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
    "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
    "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', 5.99)",
    "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao, Valor) "
    "VALUES ('002', '1 - COMBUSTÍVEL', 'DIESEL', 5.5)",
    "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria], Tanque, Odometro, Km_rodados) "
    "VALUES ('001', 'GOL', 'ABC1234', '001', '01', 50, 1000, 1000)",
    "INSERT INTO Contrato (Numero_contrato, Data_final) VALUES ('CT1', '2024-12-31')",
    "INSERT INTO Contrato (Numero_contrato, Data_final) VALUES ('CT2', '2024-12-31')",
};

// The rest of vehicle 001's record, as the vehicles window requires it for a save.
inline const char* const kRestoDoVeiculo =
    "UPDATE Veiculo SET Proprietario = 'PREFEITURA', Chassi = 'CH1', Cidade_emplacamento = "
    "'SOBRAL', Anofab = '2019', Anomodelo = '2020', Cor = 'BRANCA', Dtseguro = #05/10/2025#, "
    "Cadastro = #01/02/2025#, Marca = 'FIAT', Uf_emplacamento = 'CE', Tipo_veiculo = "
    "'A-Automóvel', Tipo_vinculo = 'P- Próprio', Tombo = '7', Tipo_carro = '1-OFICIAL', Virou = "
    "'NAO', Conservacao = 'BOM', Renavam = '12345678901', Ativo = 'SIM', Situacao_veiculo = "
    "'1-Em uso', Finalidade = '2-Transporte de Pacientes', Envio = '012025'";

// One item grid: its window, its header, a new row and a change of it, and its rows as stored.
struct GradeItens {
    const char* nome;
    const char* janela;
    const char* tabela;                 // the item table, whose rights the grid asks
    std::vector<const char*> cabecalho; // SQL making the header the window shows first
    Celulas nova;                       // the cells of a new row, typed in order
    std::pair<int, const char*> troca;  // a cell of the stored row typed over
    const char* linhas;                 // the item rows as stored, one text each
    const char* gravada;                // that text after the new row was saved
    const char* trocada;                // ... and after the change was saved
};

inline const GradeItens kGrades[] = {
    {"abastecimento", "frmFrm00322", "Item abastece",
     {"INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '001', 1000)",
      "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados, Numero_contrato, "
      "[Codigo secretaria], Tipo_pagamento, Envio, [Total abastece]) "
      "VALUES ('2024-03-15', '03.15.001', '001', 1500, 'CT1', '01', '1-Empenho', '032024', 0)"},
     {{0, "1 - COMBUSTÍVEL"}, {1, "001"}, {2, "10"}, {3, "5,99"}},
     {2, "20"},
     "SELECT Codigo_c & '|' & Qtd_posta FROM [Item abastece]",
     "001|10",
     "001|20"},
    {"contratos do veículo", "frmFrm00307", "Veiculo_contrato",
     {},
     {{0, "ct1"}},
     {0, "ct2"},
     "SELECT Codigo_v & '|' & Numero_contrato FROM Veiculo_contrato",
     "001|CT1",
     "001|CT2"},
    {"itens do contrato", "frmFrm00379", "Item contrato",
     {},
     {{0, "001"}, {1, "1000"}},
     {1, "500"},
     "SELECT Numero_contrato & '|' & Codigo_c & '|' & Litros FROM [Item contrato]",
     "CT1|001|1000",
     "CT1|001|500"},
    {"limites mensais", "frmFrm00406", "Veiculo_saldo2",
     {"INSERT INTO Veiculo_saldo1 (Codigo_v, Data, Placa) VALUES ('001', '2024-01-02', 'ABC1234')"},
     {{0, "03/2024"}, {1, "500"}},
     {1, "600"},
     "SELECT Codigo_v & '|' & Mes_saldo & '|' & Valor_mensal FROM Veiculo_saldo2",
     "001|03/2024|500",
     "001|03/2024|600"},
    {"distribuição", "frmFrm00411", "Distribui_carros",
     {"INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, N_carros, Litro_carro, "
      "Valor_carro) VALUES ('03', '01', '001', 250, 1250, 1, 250, 1250)"},
     {{0, "001"}, {1, "50"}, {2, "1"}, {3, "15/03/2024"}, {4, "50"}, {5, "250"}},
     {4, "40"},
     "SELECT Codigo_v & '|' & Qtd_posta FROM Distribui_carros",
     "001|50",
     "001|40"},
};

inline void PrintTo(const GradeItens& g, std::ostream* os) {
    *os << g.nome;
}

} // namespace zov::teste
