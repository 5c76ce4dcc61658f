#pragma once

#include "shell/entrada/CampoEntrada.h"

// The look-up lists of the registries, for any entry window's code boxes: put one into a field's
// CampoEntrada::consulta. Each lists the records by their description and stores the code.
namespace zov::registries::consultas {

shell::ConsultaCampo Combustiveis();   // fuels and lubricants
shell::ConsultaCampo SoCombustiveis(); // fuels only: types "1 - COMBUSTÍVEL" and "3 - FLEX"
shell::ConsultaCampo Secretarias();
shell::ConsultaCampo Motoristas();
shell::ConsultaCampo Veiculos();       // plate and description
shell::ConsultaCampo VeiculosPorPlaca(); // the same in the order of the plates
shell::ConsultaCampo Municipios();
shell::ConsultaCampo Naturezas();      // trip natures
shell::ConsultaCampo Fornecedores();   // suppliers by name
shell::ConsultaCampo Contratos();      // the fuel-station contracts by number

// Lists narrowed by bound values, for the look-up columns of the posting grids: each `?` is a value.
shell::ConsultaCampo CombustiveisDoTipo();    // fuels of one type ("2 - LUBRIFICANTE")
shell::ConsultaCampo PecasDoTipo();           // parts of one type ("4 - PNEU")
shell::ConsultaCampo PecasDeReposicao();      // parts of the types beginning "2"
shell::ConsultaCampo ServicosDoTipo();        // service types of one kind ("2 - LAVAGEM E LUBRIFICAÇÃO")
shell::ConsultaCampo VeiculosDaDistribuicao(); // by plate: the vehicles of a secretariat with a fuel
shell::ConsultaCampo NomesMotoristas();       // drivers by name, the name itself stored (any name kept)
shell::ConsultaCampo Responsaveis();          // the secretariats' heads by name, the name itself stored (any name kept)

// The field with the list.
inline shell::CampoEntrada ComConsulta(shell::CampoEntrada campo, shell::ConsultaCampo consulta) {
    campo.consulta = std::move(consulta);
    return campo;
}

} // namespace zov::registries::consultas
