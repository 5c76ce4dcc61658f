#pragma once

#include "output/Formato.h"
#include "reports/comum/CorpoPorCriterio.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace zov::reports {

// The condition a trip report puts before the user's filter.
using CondicaoViagem = CondicaoPropria;

// The posting-number criterion of the protocols: the month ("04"), the month and day ("04.15") or
// one whole number ("04.15.003"), as the box shows it with the mask's points. The trailing points
// and blanks the mask leaves after a shorter entry do not count.
QString NumeroDoCriterio(const QString& digitado);
// The condition on the number field campo ("Numero saida") for numero; none when numero has not
// 2, 5 or 9 characters.
std::optional<CondicaoViagem> CondicaoNumero(const QString& campo, const QString& numero);
// The trip protocols' number criteria, named as their windows show them; a number of another
// length is refused with MensagemNumeroInvalido (CorpoRequisicao.h) under this name.
QString RotuloNumeroSaida();   // "Nº do Movimento de Saída"
QString RotuloNumeroRetorno(); // "Nº do Movimento"

// The trip reports' body (CorpoPorCriterio) with the look-ups of its registries: vehicle, driver,
// nature, secretariat, trip out.
class CorpoViagens : public CorpoPorCriterio {
public:
    // A registry row by key (compared as the database compares text: case and the blanks around it
    // aside); an empty map when no row has the key. Each table is read once per run.
    QVariantMap Veiculo(const QVariant& codigo);
    QVariantMap Motorista(const QVariant& codigo);
    QVariantMap Natureza(const QVariant& codigo);
    QVariantMap Secretaria(const QVariant& codigo);
    // The trip out that a return closes (the first row with that number).
    QVariantMap ViagemDeSaida(const QVariant& numero);
};

// The four heading lines of the trip reports (maker in bold, managing body, entity, title), centred
// over largura mm from x, the first at y and each next passo mm lower.
void TituloViagens(output::SaidaRelatorio& saida, const QString& titulo, double x, double largura, double y,
                   double passo);

// The labels of a trip protocol's vehicle, driver and nature lines, the first at y.
void RotulosProtocolo(output::SaidaRelatorio& saida, double y);
// Where a trip protocol's vehicle, driver and nature values stand (mm): each code at xCodigo in its
// own width, each description at xDescricao; the lines 12.69, 22.22 and 31.74 mm below y.
struct ModeloDadosProtocolo {
    double xCodigo, xDescricao;
    double larguraVeiculo, larguraMotorista, larguraNatureza; // the codes' widths
    const char* antesDaPlaca;                                  // between the vehicle's description and plate
};
// The trip's codes and the registries' rows they name (an unknown vehicle prints its code alone).
struct DadosProtocolo {
    QVariant veiculo, motorista, natureza;
    QVariantMap cadastroVeiculo, cadastroMotorista, cadastroNatureza;
};
void PoeDadosProtocolo(output::SaidaRelatorio& saida, const ModeloDadosProtocolo& modelo, double y,
                       const DadosProtocolo& dados);

// The two signature lines of a trip protocol (the driver's, then the sector head's) from (x, y),
// 73 mm long, each with its caption under it; the names go over them.
void AssinaturasProtocolo(output::SaidaRelatorio& saida, double x, double y);
void NomesAssinaturas(output::SaidaRelatorio& saida, double x, double y, const QVariant& motorista,
                      const QVariant& responsavel);

// The kilometres between two odometer readings as the data give them (a return typed below its
// departure gives a negative figure); null when either reading is missing.
QVariant KmRodados(const QVariant& kmRetorno, const QVariant& kmSaida);

// The mask the trip reports print odometers with.
inline const QString kMascaraKm = QStringLiteral("999.999.999.999");
inline const QString kMascaraData = QStringLiteral("99/99/9999");

} // namespace zov::reports
