/*
 * Writes the registry side of the generated municipality, from the entity's own row to vehicles
 * and contracts, and then the table of last codes used. The data comes from the Municipio model,
 * and details the model lacks, such as addresses, are drawn while the rows are written. One
 * generator passes by reference through the writers, so the number and order of draws in one
 * decide what the next ones produce. The registries go in after the maintenance postings, because
 * the vehicle rows read the last odometer that the trips may have raised. Row counts go into the
 * summary from the writers themselves.
 */
#include "municipio/Municipio.h"

#include "municipio/Aleatorio.h"
#include "municipio/Documentos.h"
#include "municipio/Gravador.h"
#include "municipio/Nomes.h"

#include "core/base/Bancos.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace zov::municipio {

namespace {

// The fixed 58 and three drawn digits stand before the hyphen, and the second number is padded
// with zeros: 123 and 7 give 58123-007.
QString Cep(Aleatorio& a) {
    return QStringLiteral("58%1-%2").arg(a.entre(100, 999)).arg(a.entre(0, 999), 3, 10, QLatin1Char('0'));
}

QString Fone(Aleatorio& a) {
    return QStringLiteral("(083)3%1-%2").arg(a.entre(100, 999)).arg(a.entre(0, 9999), 4, 10, QLatin1Char('0'));
}

// Values in a braced list are evaluated from left to right, so the CEP, the phone and the two
// names are drawn in the order they stand. Moving one of them changes the data drawn after it.
void GravaEntidade(engine::Database& db, const Municipio& m, Aleatorio& a) {
    Gravador g(db, QStringLiteral("Usuario"),
               Campos({"Nome", "Endereco", "Bairro", "Municipio", "Uf", "Cep", "Fone", "Cgc", "Gestor", "Responsavel",
                       "Exercicio", "Numeracao", "Orgao", "Codigo_municipio", "Sigla", "Trel", "Pesquisa", "Imp_data"}));
    g.grava({QStringLiteral("PREFEITURA MUNICIPAL DE ") + m.nome, QStringLiteral("PRAÇA DA MATRIZ, 1"),
             QStringLiteral("CENTRO"), m.nome, QStringLiteral("PB"), Cep(a), Fone(a), m.cnpj, Nomes::pessoa(a),
             Nomes::pessoa(a), QString::number(m.opcoes.exercicio), QStringLiteral("AUTOMÁTICA"),
             QStringLiteral("1 - PREFEITURA"), QStringLiteral("001"), QStringLiteral("PM"), 0, 0, 0});
    Gravador municipios(db, QStringLiteral("Municipio"), Campos({"Codigo_municipio", "Descricao"}));
    municipios.grava({QStringLiteral("001"), m.nome});
    // Code 001 is the generated municipality, the same code its Usuario row carries. The counter
    // moves only when a name is written, so skipping the municipality's own name in the list
    // leaves no gap in the codes.
    int codigo = 1;
    for (const QString& nome : Nomes::municipios())
        if (nome != m.nome) municipios.grava({Codigo(++codigo, 3), nome});
    Gravador coordenador(db, QStringLiteral("Coordenador"), Campos({"Nome_coordenador"}));
    coordenador.grava({Nomes::pessoa(a)});
    for (const char* tabela : {"Responsavel_abastece", "Responsavel_servico"}) {
        Gravador r(db, QString::fromLatin1(tabela), Campos({"Cpf", "Nome"}));
        r.grava({GeraCpf(a), Nomes::pessoa(a)});
    }
}

// A secretariat's code is its position plus one, which GravaSequencias relies on when it works out
// the last code from the list's size. The units are cumulative: a draw of 2 gives the secretary's
// office and the municipal fund. The summary's `orgaos` counts these unit rows, so 20 secretariats
// give between 20 and 60.
void GravaSecretarias(engine::Database& db, const Municipio& m, Aleatorio& a, ResumoMunicipio& r) {
    Gravador sec(db, QStringLiteral("Secretaria"), Campos({"Codigo secretaria", "Descricao", "Responsavel", "Matricula"}));
    Gravador org(db, QStringLiteral("Orgao"), Campos({"Codigo secretaria", "Exercicio", "Codigo_orgao", "Nome_orgao",
                                                      "Codigo_unidade", "Nome_unidade", "Data_unidade"}));
    for (size_t i = 0; i < m.secretarias.size(); ++i) {
        const QString codigo = Codigo(int(i) + 1, 2);
        sec.grava({codigo, m.secretarias[i], Nomes::pessoa(a), QString::number(a.entre(10000, 99999))});
        const int unidades = a.entre(1, 3);
        for (int u = 1; u <= unidades; ++u) {
            const QString unidade = u == 1 ? QStringLiteral("GABINETE DO SECRETÁRIO")
                                           : (u == 2 ? QStringLiteral("FUNDO MUNICIPAL") : QStringLiteral("DEPARTAMENTO DE OPERAÇÕES"));
            org.grava({codigo, QString::number(m.opcoes.exercicio), codigo, m.secretarias[i], Codigo(u, 2), unidade,
                       m.primeiroDia()});
        }
    }
    r.secretarias = sec.linhas();
    r.orgaos = org.linhas();
}

// Takes no generator: the catalogues are copied from the model as they are. Part prices have no
// column here and reach the database through the maintenance postings instead.
void GravaCatalogos(engine::Database& db, const Municipio& m) {
    Gravador comb(db, QStringLiteral("Combustivel"), Campos({"Codigo_c", "Tipo combustivel", "Descricao", "Valor"}));
    for (const CombustivelGerado& c : m.combustiveis)
        comb.grava({c.codigo, c.tipo, c.descricao, QVariant::fromValue(c.valor)});
    Gravador pecas(db, QStringLiteral("Pecas"), Campos({"Codigo_p", "Tipo pecas", "Descricao"}));
    for (const ItemCatalogo& p : m.pecas) pecas.grava({p.codigo, p.tipo, p.descricao});
    Gravador serv(db, QStringLiteral("Tipo_servico"), Campos({"Codigo servico", "Tipo_servico", "Descricao", "Valor_hora"}));
    for (const ItemCatalogo& s : m.servicos) serv.grava({s.codigo, s.tipo, s.descricao, QVariant::fromValue(s.valor)});
    Gravador nat(db, QStringLiteral("Natureza"), Campos({"Codigo_n", "Descricao"}));
    for (const ItemCatalogo& n : m.naturezas) nat.grava({n.codigo, n.descricao});
}

void GravaPessoas(engine::Database& db, const Municipio& m, Aleatorio& a, ResumoMunicipio& r) {
    Gravador mot(db, QStringLiteral("Motorista"),
                 Campos({"Codigo_m", "Nome", "Apelido", "Endereco", "Bairro", "Dt_nasci", "Rg", "Cpf", "Habilitacao",
                         "Categoria", "Registro da habilitacao", "Dthabilita", "Dt_expedi", "Dtexsaude", "Celular",
                         "Moto_tipo"}));
    const char* categorias[] = {"B", "AB", "C", "D", "AD", "E"};
    // EFETIVO stands twice so that an even draw over the four entries picks it half of the time.
    const char* vinculos[] = {"EFETIVO", "EFETIVO", "CONTRATADO", "CEDIDO"};
    const QDate inicio = m.primeiroDia();
    for (const PessoaGerada& p : m.motoristas) {
        // The licence's date (Dthabilita) and its validity five years on (Dt_expedi).
        const QDate habilitacao = inicio.addDays(-a.entre(30, 4 * 365));
        // A licence is at most 1,460 days old on the first day of the year, so five years on it is
        // still valid when the working year ends: for 2026 the oldest is dated 2022-01-02 and runs
        // to 2027-01-02. The health examination falls 30 to 700 days after the first day, so some
        // come due within the year.
        mot.grava({p.codigo, p.nome, p.nome.section(u' ', 0, 0), Nomes::endereco(a), a.um(Nomes::bairros()),
                   inicio.addDays(-a.entre(21 * 365, 60 * 365)), QString::number(a.entre(1000000, 9999999)),
                   p.documento, QString::number(a.entre(100000000, 999999999)) + QStringLiteral("01"),
                   QString::fromLatin1(categorias[a.entre(0, 5)]), QString::number(a.entre(10000000, 99999999)),
                   habilitacao, habilitacao.addYears(5), inicio.addDays(a.entre(30, 700)),
                   QStringLiteral("9%1-%2").arg(a.entre(8000, 9999)).arg(a.entre(0, 9999), 4, 10, QLatin1Char('0')),
                   QString::fromLatin1(vinculos[a.entre(0, 3)])});
    }
    Gravador forn(db, QStringLiteral("Fornecedor"),
                  Campos({"Codigo", "Nome", "Atividade", "Endereco", "Bairro", "Cep", "Cidade", "Fone", "Cnpj"}));
    // The activity is the supplier's name without its last two words, so a name of four words
    // keeps the first two. A name needs at least three words for anything to remain.
    for (const PessoaGerada& f : m.fornecedores)
        forn.grava({f.codigo, f.nome, f.nome.section(u' ', 0, -3), Nomes::endereco(a), a.um(Nomes::bairros()), Cep(a),
                    m.nome, Fone(a), f.documento});
    r.motoristas = mot.linhas();
    r.fornecedores = forn.linhas();
}

// Each contract holds, per fuel, 20% to 50% more litres than its vehicles took over the year (at
// least 1,000), rounded up to a thousand.
void GravaContratos(engine::Database& db, const Municipio& m, Aleatorio& a, ResumoMunicipio& r) {
    Gravador con(db, QStringLiteral("Contrato"),
                 Campos({"Numero_contrato", "Data_inicio", "Data_final", "Contratado", "Contato", "Endereco", "Bairro",
                         "Cep", "Cidade", "Cnpj", "Fone", "Data_cadastro", "Codigo secretaria"}));
    Gravador itens(db, QStringLiteral("Item contrato"), Campos({"Numero_contrato", "Codigo_c", "Litros"}));
    for (const ContratoGerado& c : m.contratos) {
        // Running past the working year, so that trying the program in December does not greet
        // the user with one expiry warning per contract.
        con.grava({c.numero, m.primeiroDia(), QDate(m.opcoes.exercicio + 1, 12, 31), c.contratado,
                   a.um(Nomes::prenomes()), Nomes::endereco(a), a.um(Nomes::bairros()), Cep(a), m.nome, c.cnpj, Fone(a),
                   m.primeiroDia().addDays(-a.entre(5, 40)), c.secretaria});
        for (const auto& [combustivel, mililitros] : c.consumoMililitros) {
            // The margin moves in steps of one percent. For 12,345,678 ml and a draw of 10 the
            // factor is 1.3, giving about 16,049 litres, which rounds up to 17,000. Any positive
            // consumption already rounds up to 1,000 or more, so the minimum matters for a fuel
            // with zero consumption.
            const double litros = double(mililitros) / 1000.0 * (1.2 + a.entre(0, 30) / 100.0);
            itens.grava({c.numero, combustivel, std::max(1000.0, std::ceil(litros / 1000.0) * 1000.0)});
        }
    }
    r.contratos = con.linhas();
}

// The vehicle's kind as the registry and the vehicles list know it: trucks work as equipment,
// every other kind carries people.
QString TipoDoVeiculo(const QString& tipoVeiculo) {
    // The first letter alone decides, and case matters; an empty type counts as PASSEIO.
    return tipoVeiculo.startsWith(u'F') ? QStringLiteral("2 - EQUIPAMENTO") : QStringLiteral("1 - PASSEIO");
}

// Gravador checks how many values a row has, not which column each belongs to, so the long field
// list and the value list below must be changed together. Odometro takes the vehicle's initial
// reading, while Km_rodados and the next changes start from the last one.
void GravaVeiculos(engine::Database& db, const Municipio& m, Aleatorio& a, ResumoMunicipio& r) {
    Gravador vei(db, QStringLiteral("Veiculo"),
                 Campos({"Codigo_v", "Descricao_v", "Proprietario", "Placa", "Chassi", "Cidade_emplacamento", "Codigo_c",
                         "Anofab", "Anomodelo", "Capacidade", "Cor", "Dtseguro", "Odometro", "Codigo secretaria",
                         "Cadastro", "Marca", "Uf_emplacamento", "Tipo_veiculo", "Tipo_vinculo", "Tombo", "Tipo_carro",
                         "Codigo_m", "Virou", "Conservacao", "Tanque", "Renavam", "Km_oleo", "Odometro_troca", "Km_pneu",
                         "Odometro_troca_pneu", "Ativo", "Situacao_veiculo", "Finalidade", "Km_rodados", "Tipo"}));
    Gravador contratos(db, QStringLiteral("Veiculo_contrato"), Campos({"Codigo_v", "Numero_contrato"}));
    const char* cores[] = {"BRANCA", "PRATA", "PRETA", "VERMELHA", "AZUL", "AMARELA"};
    const char* conservacao[] = {"OTIMO", "BOM", "BOM", "REGULAR"};
    const QString finalidades[] = {QStringLiteral("3-Transporte de Servidores"), QStringLiteral("2-Transporte de Pacientes"),
                                   QStringLiteral("1-Transporte Escolar"), QStringLiteral("6-Trabalho Pesado"),
                                   QStringLiteral("9-Outras Finalidades")};
    const QString chassiLetras = QStringLiteral("ABCDEFGHJKLMNPRSTUVWXYZ0123456789");
    for (const VeiculoGerado& v : m.veiculos) {
        const int ano = m.opcoes.exercicio - a.entre(0, 15);
        QString chassi = QStringLiteral("9BW");
        // Three fixed characters and 14 drawn ones make the 17 of a chassis number; the alphabet
        // leaves out I, O and Q, as the VIN standard does.
        for (int i = 0; i < 14; ++i) chassi += chassiLetras[a.entre(0, int(chassiLetras.size()) - 1)];
        // A tank above 100 marks a heavy vehicle, here and for the capacity. With a 10,000 km
        // interval the next oil change lies between 2,500 km behind the last odometer and 10,000
        // km ahead, so 2,500 of 12,500 km are overdue. For tyres it is 5,000 of 45,000.
        const int kmOleo = v.tanque > 100 ? 15000 : 10000;
        const int kmPneu = 40000;
        // Next changes around the last fill-up's odometer: about one vehicle in five is due for oil,
        // one in nine for tyres.
        vei.grava({v.codigo, v.descricao, QStringLiteral("PREFEITURA MUNICIPAL"), v.placa, chassi, m.nome,
                   v.combustivel, QString::number(ano), QString::number(ano + a.entre(0, 1)),
                   v.tanque > 100 ? a.entre(2, 45) : a.entre(2, 7), QString::fromLatin1(cores[a.entre(0, 5)]),
                   m.primeiroDia().addDays(a.entre(0, 364)), v.odometroInicial, v.secretaria, v.cadastro, v.marca,
                   QStringLiteral("PB"), v.tipoVeiculo, QStringLiteral("P- Próprio"),
                   QString::number(a.entre(10000, 99999)), QStringLiteral("1-OFICIAL"), v.motorista,
                   QStringLiteral("NAO"), QString::fromLatin1(conservacao[a.entre(0, 3)]), v.tanque, GeraRenavam(a),
                   kmOleo, v.ultimoKm + a.entre(-kmOleo / 4, kmOleo), kmPneu, v.ultimoKm + a.entre(-kmPneu / 8, kmPneu),
                   QStringLiteral("SIM"), QStringLiteral("1-Em uso"), finalidades[a.entre(0, 4)], v.ultimoKm,
                   TipoDoVeiculo(v.tipoVeiculo)});
        contratos.grava({v.codigo, v.contrato});
    }
    r.veiculos = vei.linhas();
}

} // namespace

void GravaCadastros(engine::Database& db, const Municipio& m, ResumoMunicipio& r) {
    // The generator comes from the seed and a label of its own, so draws made by the maintenance
    // postings do not shift the registries. Of the calls below, GravaCatalogos alone draws
    // nothing; swapping the others changes the data for a given seed.
    Aleatorio a = Aleatorio::derivado(m.opcoes.semente, "gravacadastros");
    GravaEntidade(db, m, a);
    GravaSecretarias(db, m, a, r);
    GravaCatalogos(db, m);
    GravaPessoas(db, m, a, r);
    GravaContratos(db, m, a, r);
    GravaVeiculos(db, m, a, r);
}

// Stores the last code used in each numbered registry. The lists must not be empty, since back()
// on an empty one is undefined, and their last entry must carry the highest code. Secretariats are
// held as bare names, so their last code is rebuilt from the count, with the same two-digit width
// GravaSecretarias used.
void GravaSequencias(engine::Database& db, const Municipio& m) {
    Gravador seq(db, QStringLiteral("SYS~Sequencial"), Campos({"Bd", "Tabela", "Campo", "Valor"}));
    const QString bd = QString::fromLatin1(core::kBancos[0]);
    const struct {
        const char* tabela;
        const char* campo;
        QString valor;
    } linhas[] = {
        {"Veiculo", "Codigo_v", m.veiculos.back().codigo},
        {"Motorista", "Codigo_m", m.motoristas.back().codigo},
        {"Fornecedor", "Codigo", m.fornecedores.back().codigo},
        {"Secretaria", "Codigo secretaria", Codigo(int(m.secretarias.size()), 2)},
        {"Combustivel", "Codigo_c", m.combustiveis.back().codigo},
        {"Natureza", "Codigo_n", m.naturezas.back().codigo},
        {"Tipo_servico", "Codigo servico", m.servicos.back().codigo},
        {"Pecas", "Codigo_p", m.pecas.back().codigo},
    };
    for (const auto& l : linhas) seq.grava({bd, QString::fromLatin1(l.tabela), QString::fromLatin1(l.campo), l.valor});
}

} // namespace zov::municipio
