#pragma once

#include "municipio/GeraMunicipio.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <map>
#include <vector>

namespace zov::engine {
class Database;
}

namespace zov::municipio {

// How many rows of each kind a scale gives.
struct Quantidades {
    int secretarias, veiculos, motoristas, fornecedores, contratos, abastecimentos;
    int reposicoes, servicos, orcamentos, viagens, multas;
    static Quantidades para(double escala);
};

struct CombustivelGerado {
    QString codigo, tipo, descricao;
    Decimal valor; // price per litre, two decimals
    int tanqueMinimo = 0; // 0 for a lubricant
};

struct ItemCatalogo { // parts, service types and trip natures
    QString codigo, tipo, descricao;
    Decimal valor; // part price or service hour
};

struct PessoaGerada { // drivers and suppliers
    QString codigo, nome, documento;
};

struct VeiculoGerado {
    QString codigo, placa, descricao, marca, tipoVeiculo;
    QString secretaria, combustivel, contrato, motorista;
    int tanque = 0;
    int kmDiaMinimo = 0, kmDiaMaximo = 0;
    double odometroInicial = 0;
    QDate cadastro;
    double ultimoKm = 0; // highest odometer posted (fill-ups, returns)
};

struct ContratoGerado {
    QString numero, secretaria, contratado, cnpj;
    std::map<QString, qint64> consumoMililitros; // fuel code -> litres posted, in thousandths
};

// The municipality in memory while it is written: the registries, each vehicle's odometer over the
// year, and what the postings add up to (contract litres, monthly values, last odometers).
struct Municipio {
    OpcoesMunicipio opcoes;
    Quantidades q{};
    QString nome, cnpj;
    std::vector<QString> secretarias; // descriptions, code = index + 1
    std::vector<CombustivelGerado> combustiveis;
    std::vector<ItemCatalogo> pecas, servicos, naturezas;
    std::vector<PessoaGerada> motoristas, fornecedores;
    std::vector<ContratoGerado> contratos;
    std::vector<VeiculoGerado> veiculos;
    // Odometer of vehicle v at the start of day d of the year (0-based; d = days in year is the end).
    std::vector<std::vector<double>> inicioDia;
    // Value of fuel items (type 1) of vehicle v in month m (0-11).
    std::vector<std::array<Decimal, 12>> valorMensal;

    QDate primeiroDia() const { return QDate(opcoes.exercicio, 1, 1); }
    int dia(const QDate& data) const { return int(primeiroDia().daysTo(data)); }
    const CombustivelGerado& combustivel(const QString& codigo) const;
    ContratoGerado& contrato(const QString& numero);
    // The days postings fall on: working days (Monday to Friday), or every day of the year when
    // `porDia` a day would not hold `quantos` postings.
    std::vector<QDate> diasDePostagem(int quantos, int porDia) const;
};

// Zero-filled code of `largura` digits.
QString Codigo(int numero, int largura);
// Daily posting number "MM.DD.NNN".
QString NumeroDiario(const QDate& data, int sequencia);
// `total` postings over `dias` days, as even as the days allow (the extra ones spread out).
std::vector<int> PostagensPorDia(int total, size_t dias);
// A row of a counter table: "MM.DD" and the last number drawn that day.
QString MesContador(const QDate& data);

// The registries in memory (secretariats, catalogues, people, contracts, vehicles) and each
// vehicle's odometer over the year.
void MontaCadastros(Municipio& m);
void MontaOdometros(Municipio& m);

// The writers, called in this order inside one unit of work: the postings first, since the
// registries written last carry what the postings add up to (last odometers, contract litres).
void GravaAbastecimentos(engine::Database& db, Municipio& m, ResumoMunicipio& r);
void GravaManutencao(engine::Database& db, Municipio& m, ResumoMunicipio& r);
void GravaCadastros(engine::Database& db, const Municipio& m, ResumoMunicipio& r);
// The sequence rows of the numbered registries, at their highest code, so a window's next draw
// follows the generated codes.
void GravaSequencias(engine::Database& db, const Municipio& m);
// What the audit court's export needs: the months of sending of the vehicles and postings, a
// leased and a ceded vehicle (written last).
void GravaEnvioTCE(engine::Database& db, const Municipio& m);
// One vehicle moved to natural gas (GNV), a fuel of the expense statement's OUTROS column (written
// last).
void GravaGasNatural(engine::Database& db, const Municipio& m);

} // namespace zov::municipio
