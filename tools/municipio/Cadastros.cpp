/*
 * Builds the municipality's registers in memory, without writing to the database, and supplies the
 * code, date and lookup helpers that the table writers share. Quantidades::para turns the scale
 * into row counts; MontaCadastros uses them to fill catalogues, people, contracts and vehicles,
 * and MontaOdometros then draws the daily readings from the finished fleet. Each group takes a
 * random stream of its own, so within a group the order of the draws is part of the result.
 */
#include "municipio/Municipio.h"

#include "municipio/Aleatorio.h"
#include "municipio/Documentos.h"
#include "municipio/Nomes.h"

#include "engine/DbError.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zov::municipio {

namespace {

// Rounds first and limits afterwards: 60 suppliers at a scale of 0.01 make 0.6, then 1, and the
// minimum raises that to 3.
int Escalado(double base, double escala, int minimo, int maximo) {
    return std::clamp(int(std::llround(base * escala)), minimo, maximo);
}

// Raw units are ten-thousandths, so 629 cents become 62,900, which is 6.29.
Decimal Preco(int centavos) {
    return Decimal::fromRaw(qint64(centavos) * 100);
}

// A kind of vehicle: its list item, fuel, tank and daily distance.
struct Perfil {
    const char* tipo;
    const char* combustivel;
    // Both ends of each range can be drawn. Keep kmMin above 17, because the sixth fill-up of a
    // day is placed 17 km after the day's start and has to stay below its end.
    int tanqueMin, tanqueMax, kmMin, kmMax;
    std::vector<const char*> modelos; // "MARCA|MODELO"
};

// The rows are drawn with equal chance, so a type weighs as much as it has rows: cars, with two of
// the seven, come up twice as often as motorcycles.
const std::vector<Perfil>& Perfis() {
    static const std::vector<Perfil> v = {
        {"A-Automóvel", "001", 45, 55, 40, 180,
         {"FIAT|UNO MILLE", "VOLKSWAGEN|GOL 1.0", "CHEVROLET|ONIX 1.0", "RENAULT|LOGAN 1.6", "FIAT|SIENA 1.4"}},
        {"A-Automóvel", "002", 45, 55, 40, 180, {"VOLKSWAGEN|VOYAGE 1.6", "CHEVROLET|PRISMA 1.4"}},
        {"B-Caminhonete", "003", 70, 80, 60, 220, {"TOYOTA|HILUX CD 4X4", "MITSUBISHI|L200 TRITON", "FORD|RANGER XL"}},
        {"C-Utilitário", "001", 55, 70, 60, 250, {"FIAT|DUCATO AMBULÂNCIA", "RENAULT|MASTER AMBULÂNCIA", "FIAT|DOBLÒ"}},
        {"D- Motocicleta", "001", 12, 16, 20, 100, {"HONDA|CG 160 FAN", "YAMAHA|FACTOR 150"}},
        {"F-a Caminhão", "004", 150, 300, 30, 150,
         {"MERCEDES-BENZ|ATEGO 1719 CAÇAMBA", "VOLKSWAGEN|CONSTELLATION 24.280", "FORD|CARGO 1519 COLETOR"}},
        {"I-Ônibus/Micro-ônibus", "003", 150, 275, 60, 200,
         {"MARCOPOLO|VOLARE V8L ESCOLAR", "MERCEDES-BENZ|OF 1519 ESCOLAR", "IVECO|DAILY MICRO-ÔNIBUS"}},
    };
    return v;
}

void MontaCatalogos(Municipio& m) {
    const QString combustivel = QStringLiteral("1 - COMBUSTÍVEL");
    const QString lubrificante = QStringLiteral("2 - LUBRIFICANTE");
    // The codes 001 to 004 are the ones Perfis refers to. The lubricant must stay last, since the
    // fill-ups take it with combustiveis.back().
    m.combustiveis = {
        {QStringLiteral("001"), combustivel, QStringLiteral("GASOLINA COMUM"), Preco(629), 1},
        {QStringLiteral("002"), combustivel, QStringLiteral("ETANOL HIDRATADO"), Preco(439), 1},
        {QStringLiteral("003"), combustivel, QStringLiteral("DIESEL S10"), Preco(619), 1},
        {QStringLiteral("004"), combustivel, QStringLiteral("DIESEL COMUM"), Preco(599), 1},
        {QStringLiteral("005"), lubrificante, QStringLiteral("ÓLEO LUBRIFICANTE 15W40"), Preco(3250), 0},
    };
    const char* tiposPeca[] = {"1 - CAMARAS", "2 - REPOSIÇÃO DE PEÇAS", "3 - TROCA DE ÓLEO", "4 - PNEU"};
    const std::vector<std::pair<int, const char*>> pecas = {
        {0, "CÂMARA DE AR ARO 13"}, {0, "CÂMARA DE AR ARO 22.5"}, {0, "CÂMARA DE AR MOTO ARO 18"},
        {1, "PASTILHA DE FREIO DIANTEIRA"}, {1, "LONA DE FREIO TRASEIRA"}, {1, "FILTRO DE AR"},
        {1, "FILTRO DE COMBUSTÍVEL"}, {1, "CORREIA DENTADA"}, {1, "AMORTECEDOR DIANTEIRO"},
        {1, "BATERIA 60AH"}, {1, "LÂMPADA DO FAROL H4"}, {1, "PALHETA DO LIMPADOR"}, {1, "EMBREAGEM COMPLETA"},
        {1, "BOMBA D'ÁGUA"}, {1, "VELA DE IGNIÇÃO"}, {1, "DISCO DE FREIO"},
        {2, "ÓLEO DO MOTOR 15W40 (LITRO)"}, {2, "ÓLEO DO MOTOR 5W30 (LITRO)"}, {2, "FILTRO DE ÓLEO"},
        {2, "ÓLEO DE CÂMBIO (LITRO)"}, {3, "PNEU 175/70 R13"}, {3, "PNEU 275/80 R22.5"},
        {3, "PNEU 205/75 R16"}, {3, "PNEU MOTO 90/90-18"},
    };
    // Parts and services share this stream, parts first, so one more part also changes the prices
    // of the services.
    Aleatorio a = Aleatorio::derivado(m.opcoes.semente, "catalogos");
    for (size_t i = 0; i < pecas.size(); ++i)
        m.pecas.push_back({Codigo(int(i) + 1, 4), QString::fromUtf8(tiposPeca[pecas[i].first]),
                           QString::fromUtf8(pecas[i].second), Preco(a.entre(1500, 90000))});
    const char* tiposServico[] = {"1 - CONSERTOS DE CAMARAS E PNEUS", "2 - LAVAGEM E LUBRIFICAÇÃO",
                                  "3 - SERVIÇOS MECÂNICOS"};
    const std::vector<std::pair<int, const char*>> servicos = {
        {0, "CONSERTO DE PNEU"}, {0, "VULCANIZAÇÃO DE CÂMARA"}, {0, "BALANCEAMENTO E ALINHAMENTO"},
        {1, "LAVAGEM COMPLETA"}, {1, "LUBRIFICAÇÃO GERAL"}, {1, "LAVAGEM DE MOTOR"},
        {2, "REVISÃO MECÂNICA"}, {2, "RETÍFICA DE MOTOR"}, {2, "SERVIÇO ELÉTRICO"}, {2, "SERVIÇO DE FUNILARIA"},
    };
    for (size_t i = 0; i < servicos.size(); ++i)
        m.servicos.push_back({Codigo(int(i) + 1, 4), QString::fromUtf8(tiposServico[servicos[i].first]),
                              QString::fromUtf8(servicos[i].second), Preco(a.entre(4000, 15000))});
    const char* naturezas[] = {"TRANSPORTE DE PACIENTES", "TRANSPORTE ESCOLAR", "VIAGEM À CAPITAL",
                               "SERVIÇO ADMINISTRATIVO", "FISCALIZAÇÃO", "OBRAS E MANUTENÇÃO",
                               "EVENTO MUNICIPAL", "ATENDIMENTO SOCIAL"};
    for (int i = 0; i < int(std::size(naturezas)); ++i)
        m.naturezas.push_back({Codigo(i + 1, 3), QString(), QString::fromUtf8(naturezas[i]), Decimal()});
}

void MontaPessoas(Municipio& m) {
    Aleatorio a = Aleatorio::derivado(m.opcoes.semente, "pessoas");
    for (int i = 0; i < m.q.motoristas; ++i)
        m.motoristas.push_back({Codigo(i + 1, 4), Nomes::pessoa(a), GeraCpf(a)});
    const char* ramos[] = {"AUTO PEÇAS", "OFICINA MECÂNICA", "BORRACHARIA", "AUTO ELÉTRICA", "RETÍFICA",
                           "LAVA JATO", "COMERCIAL DE PNEUS", "DISTRIBUIDORA DE LUBRIFICANTES"};
    for (int i = 0; i < m.q.fornecedores; ++i) {
        // The trades go round in turn, so the ninth supplier is again an AUTO PEÇAS. Names may
        // repeat; the code tells suppliers apart.
        const QString nome = QString::fromUtf8(ramos[i % int(std::size(ramos))]) + u' ' +
                             a.um(Nomes::sobrenomes()) + QStringLiteral(" LTDA");
        m.fornecedores.push_back({Codigo(i + 1, 5), nome, GeraCnpj(a)});
    }
}

void MontaContratos(Municipio& m) {
    Aleatorio a = Aleatorio::derivado(m.opcoes.semente, "contratos");
    for (int i = 0; i < m.q.contratos; ++i) {
        ContratoGerado c;
        c.numero = Codigo(i + 1, 3) + u'/' + QString::number(m.opcoes.exercicio);
        // Contracts go round the secretariats: with 20 of them, the 21st contract returns to
        // \"01\".
        c.secretaria = Codigo(i % m.q.secretarias + 1, 2);
        c.contratado = QStringLiteral("POSTO ") + a.um(Nomes::sobrenomes()) + QStringLiteral(" COMBUSTÍVEIS LTDA");
        c.cnpj = GeraCnpj(a);
        m.contratos.push_back(c);
    }
}

void MontaVeiculos(Municipio& m) {
    Aleatorio a = Aleatorio::derivado(m.opcoes.semente, "veiculos");
    std::set<QString> placas;
    for (int i = 0; i < m.q.veiculos; ++i) {
        const Perfil& p = Perfis()[size_t(a.entre(0, int(Perfis().size()) - 1))];
        const QStringList marcaModelo = QString::fromUtf8(a.um(p.modelos)).split(u'|');
        VeiculoGerado v;
        v.codigo = Codigo(i + 1, 3);
        v.placa = GeraPlaca(a, placas);
        v.marca = marcaModelo[0];
        v.descricao = marcaModelo[0] + u' ' + marcaModelo[1];
        v.tipoVeiculo = QString::fromUtf8(p.tipo);
        v.combustivel = QString::fromLatin1(p.combustivel);
        v.tanque = a.entre(p.tanqueMin, p.tanqueMax);
        v.kmDiaMinimo = p.kmMin;
        v.kmDiaMaximo = p.kmMax;
        v.secretaria = Codigo(a.entre(1, m.q.secretarias), 2);
        // A contract of the vehicle's own secretariat when it has one.
        std::vector<int> daSecretaria;
        for (int c = 0; c < int(m.contratos.size()); ++c)
            if (m.contratos[size_t(c)].secretaria == v.secretaria) daSecretaria.push_back(c);
        // A secretariat without a contract borrows any one from the list, so a vehicle is never
        // left without a contract that Municipio::contrato can find.
        const int contrato = daSecretaria.empty() ? a.entre(0, int(m.contratos.size()) - 1) : a.um(daSecretaria);
        v.contrato = m.contratos[size_t(contrato)].numero;
        v.motorista = m.motoristas[size_t(a.entre(0, int(m.motoristas.size()) - 1))].codigo;
        v.odometroInicial = a.entre(0, 180000);
        // At least 15 days before the first day of the year, so no posting of the year comes
        // before the vehicle's registration.
        v.cadastro = m.primeiroDia().addDays(-a.entre(15, 3 * 365));
        v.ultimoKm = v.odometroInicial;
        m.veiculos.push_back(v);
    }
}

} // namespace

Quantidades Quantidades::para(double escala) {
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(escala > 0))
        throw engine::DbError(3001, QStringLiteral("A escala deve ser maior que zero."), QStringLiteral("GeraMunicipio"));
    Quantidades q{};
    // MontaCadastros takes the secretariats by index from the list of names, so its size is the
    // upper limit.
    q.secretarias = Escalado(20, escala, 2, int(Nomes::secretarias().size()));
    // The upper limits below follow the width of the codes: vehicles have three digits, so a scale
    // of 1 gives 999 of them and not 1,000.
    q.veiculos = Escalado(1000, escala, 5, 999);
    q.motoristas = Escalado(500, escala, 3, 9999);
    q.fornecedores = Escalado(60, escala, 3, 99999);
    q.contratos = Escalado(40, escala, 2, 999);
    // Daily numbers have three digits too. A scale of 2 asks for 400,000 fill-ups and gets
    // 364,635, which is 999 on each of 365 days.
    q.abastecimentos = Escalado(200000, escala, 1, 999 * 365);
    q.reposicoes = Escalado(20000, escala, 1, 999 * 365);
    q.servicos = Escalado(10000, escala, 1, 999 * 365);
    q.orcamentos = Escalado(3000, escala, 1, 9999);
    q.viagens = Escalado(6000, escala, 1, 999 * 365);
    q.multas = Escalado(1500, escala, 1, 1000000);
    return q;
}

// Pads with zeros but never cuts: 7 in width 3 gives 007, while 1000 stays 1000, so callers must
// keep their numbers within the width.
QString Codigo(int numero, int largura) {
    return QStringLiteral("%1").arg(numero, largura, 10, QLatin1Char('0'));
}

// Holds month and day, not the month alone: 5 March gives 03.05, and its seventh posting is
// numbered 03.05.007.
QString MesContador(const QDate& data) {
    return data.toString(QStringLiteral("MM.dd"));
}

QString NumeroDiario(const QDate& data, int sequencia) {
    return MesContador(data) + u'.' + Codigo(sequencia, 3);
}

const CombustivelGerado& Municipio::combustivel(const QString& codigo) const {
    for (const CombustivelGerado& c : combustiveis)
        if (c.codigo == codigo) return c;
    throw engine::DbError(3021, QStringLiteral("Combustível %1 inexistente.").arg(codigo), QStringLiteral("GeraMunicipio"));
}

// Returns the stored contract itself so that callers can add consumption to it; the reference
// holds only while the list of contracts does not grow.
ContratoGerado& Municipio::contrato(const QString& numero) {
    for (ContratoGerado& c : contratos)
        if (c.numero == numero) return c;
    throw engine::DbError(3021, QStringLiteral("Contrato %1 inexistente.").arg(numero), QStringLiteral("GeraMunicipio"));
}

// Uses weekdays alone while they can hold all the postings at porDia each, and otherwise every day
// of the year. With 261 weekdays and 999 a day the limit is 260,739, so 200,000 fill-ups skip the
// weekends and 364,635 do not.
std::vector<QDate> Municipio::diasDePostagem(int quantos, int porDia) const {
    std::vector<QDate> uteis, todos;
    for (QDate d = primeiroDia(); d.year() == opcoes.exercicio; d = d.addDays(1)) {
        todos.push_back(d);
        if (d.dayOfWeek() <= 5) uteis.push_back(d);
    }
    if (qint64(quantos) <= qint64(porDia) * qint64(uteis.size())) return uteis;
    return todos;
}

// Gives each day the whole quotient and spreads the remainder evenly instead of piling it on the
// first days. With 10 postings in 4 days the quotient is 2 and the remainder 2, which goes to days
// 0 and 2, giving 3, 2, 3, 2. The number of days must not be zero.
std::vector<int> PostagensPorDia(int total, size_t dias) {
    std::vector<int> n(dias, int(total / qint64(dias)));
    const size_t resto = size_t(total % qint64(dias));
    for (size_t i = 0; i < resto; ++i) ++n[(i * dias) / resto];
    return n;
}

// Expects empty lists, since the steps append to them. Vehicles come last because they pick from
// the drivers and contracts already made.
void MontaCadastros(Municipio& m) {
    Aleatorio a = Aleatorio::derivado(m.opcoes.semente, "municipio");
    m.nome = a.um(Nomes::municipios());
    m.cnpj = GeraCnpj(a);
    for (int i = 0; i < m.q.secretarias; ++i) m.secretarias.push_back(Nomes::secretarias()[size_t(i)]);
    MontaCatalogos(m);
    MontaPessoas(m);
    MontaContratos(m);
    MontaVeiculos(m);
    m.valorMensal.assign(m.veiculos.size(), {});
}

void MontaOdometros(Municipio& m) {
    Aleatorio a = Aleatorio::derivado(m.opcoes.semente, "odometros");
    const int dias = m.primeiroDia().daysInYear();
    m.inicioDia.clear();
    for (const VeiculoGerado& v : m.veiculos) {
        // One entry more than there are days: entry d is the reading at the start of day d and
        // entry d + 1 the one at its end, so the last day has an end as well. A run of 120 km from
        // 10,000 makes the next entry 10,120.
        std::vector<double> inicio(size_t(dias) + 1);
        inicio[0] = v.odometroInicial;
        for (int d = 0; d < dias; ++d) inicio[size_t(d) + 1] = inicio[size_t(d)] + a.entre(v.kmDiaMinimo, v.kmDiaMaximo);
        m.inicioDia.push_back(std::move(inicio));
    }
}

} // namespace zov::municipio
