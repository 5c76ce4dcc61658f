/*
 * Prints trip returns as blocks of fixed height, joining each return with the trip out that bears
 * the same number. CabeLinha tests the height of a whole block before Linha draws it, so Linha
 * never has to split one. kAlturaBloco ties together the test, the closing rule and the advance to
 * the next block.
 */
#include "reports/trips/CorpoRetornosPeriodo.h"

#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

CorpoRetornosPeriodo::CorpoRetornosPeriodo()
    : CorpoViagensPeriodo(QStringLiteral("Dt_retorno"), QStringLiteral("Numero retorno")) {}

void CorpoRetornosPeriodo::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    CabecalhoDoPeriodo(s, QStringLiteral("RETORNO DE VIAGEM"), {3.96, 193.65, 4.23, 20.37, 180.54, 193.65, 150},
                       pagina);
}

// The whole block, down to its rule, stands above the footer.
bool CorpoRetornosPeriodo::CabeLinha() const {
    return Cabe(kAlturaBloco, kLimite);
}

double CorpoRetornosPeriodo::Linha(output::SaidaRelatorio& s, int i) {
    const double y = vgPosLin;
    // The return's own number is the key of the trip out. Its departure date and odometer come
    // from there, while the vehicle is taken from the return itself.
    const QVariantMap saida = ViagemDeSaida(Campo(i, QStringLiteral("Numero retorno")));
    const QVariantMap veiculo = Veiculo(Campo(i, QStringLiteral("Veiculo")));
    s.ImprimeItem(QStringLiteral("Data de Saída:"), 4, y, Largura(21)); // 19 mm would cut its colon
    s.ImprimeItem(saida.value(QStringLiteral("Dt_saida")), 26.45, y, Largura(20), kMascaraData);
    s.ImprimeItem(QStringLiteral("Data Retorno:"), 65.6, y, Largura(22));
    s.ImprimeItem(Campo(i, QStringLiteral("Dt_retorno")), 88.88, y, Largura(21), kMascaraData);
    s.ImprimeItem(QStringLiteral("Nº do Movimento:"), 128.04, y, Largura(28));
    s.ImprimeItem(Campo(i, QStringLiteral("Numero retorno")), 156.61, y, Largura(25));
    s.ImprimeItem(QStringLiteral("Veículo:"), 4, y + 5.29, Largura(15));
    s.ImprimeItem(Campo(i, QStringLiteral("Veiculo")), 26.45, y + 5.29, Largura(7));
    // Without this test a vehicle missing from the lookup would still print a bare " - Placa: ".
    if (!veiculo.isEmpty())
        s.ImprimeItem(veiculo.value(QStringLiteral("Descricao_v")).toString() + QStringLiteral(" - Placa: ") +
                          veiculo.value(QStringLiteral("Placa")).toString(),
                      39.15, y + 5.29, Largura(150));
    s.ImprimeItem(QStringLiteral("Odômetro Saída:"), 4, y + 10.58, Largura(24));
    s.ImprimeItem(saida.value(QStringLiteral("Kmsaida")), 30.68, y + 10.58, Largura(40), kMascaraKm);
    s.ImprimeItem(QStringLiteral("Odômetro Retorno:"), 4, y + 15.87, Largura(26));
    s.ImprimeItem(Campo(i, QStringLiteral("Kmretorno")), 30.68, y + 15.87, Largura(34), kMascaraKm);
    s.ImprimeItem(QStringLiteral("KM Rodados:"), 4, y + 21.16, Largura(26));
    // A return reading of 12.500 and a departure reading of 12.350 give 150; when either is null
    // the result is an empty value.
    s.ImprimeItem(KmRodados(Campo(i, QStringLiteral("Kmretorno")), saida.value(QStringLiteral("Kmsaida"))), 30.68,
                  y + 21.16, Largura(33), kMascaraKm);
    s.ImprimeItem(QStringLiteral("Observação:   ") + Campo(i, QStringLiteral("Obs")).toString(), 4, y + 26.16, Largura(250));
    // The rule lies 31.98 below the block's top, which leaves 31.98 - 26.16 = 5.82 for the
    // observation. A further row needs a larger kAlturaBloco, or it would run into the rule.
    Regua(s, 3.96, y + kAlturaBloco, 193.65, y + kAlturaBloco);
    return AvancaLinha(kAlturaBloco, 1);
}

} // namespace zov::reports
