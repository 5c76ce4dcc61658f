/*
 * Prints a trip return's form in two layers: Cabecalho draws the rules, labels and signature lines
 * at fixed millimetres, and Linha sets one record's values beside them. The two meet through
 * vgPosLin, which Cabecalho leaves at the first row of labels and from which Linha measures its
 * value rows, so the heading has to run first. Linha starts from the return's row, finds the trip
 * out by the same number, and then looks up the registry rows that the trip and the vehicle point
 * to.
 */
#include "reports/trips/CorpoProtocoloRetorno.h"

#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/trips/CorpoRequisicao.h"

namespace zov::reports {

using output::Formato;

CorpoProtocoloRetorno::CorpoProtocoloRetorno()
    : CorpoProtocolo(QStringLiteral("Numero retorno"), RotuloNumeroRetorno()) {}

void CorpoProtocoloRetorno::Cabecalho(output::SaidaRelatorio& s, int) {
    TituloViagens(s, QStringLiteral("PROTOCOLO DE VIAGENS - RETORNO"), 5.29, 188.35, 20.97, 5);
    s.ImprimeItem(QStringLiteral("Carvelo - ") + output::CampoEntidade(QStringLiteral("Exercicio")).toString(), 5.29,
                  251, Formato().Peso(700).Limite(50));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 188.35, 251,
                  Formato().Peso(700).Limite(100).Direita());
    Regua(s, 5.29, 42.85, 188.35, 42.85);
    // The verticals close the box between the horizontal rules at 42.85 and 139.15, so their ends
    // must move with those rules.
    Regua(s, 5.07, 42.8, 5.07, 139.1);
    Regua(s, 188.09, 42.8, 188.09, 139.1);
    s.ImprimeItem(QStringLiteral("Data de Retorno:"), 31.74, 46.56, Largura(24)); // 22 mm would cut its colon
    s.ImprimeItem(QStringLiteral("Nº do Movimento:"), 101.58, 46.56, Largura(25));
    Regua(s, 5.29, 54.49, 188.35, 54.49);
    RotulosProtocolo(s, 59.25);
    Regua(s, 5.29, 87.3, 188.35, 87.3);
    s.ImprimeItem(QStringLiteral("Data de Saída:"), 16.93, 93.12, Largura(21));
    s.ImprimeItem(QStringLiteral("Odômetro Saída:"), 16.93, 103.7, Largura(23));
    s.ImprimeItem(QStringLiteral("Odômetro Retorno:"), 16.93, 112.16, Largura(32));
    s.ImprimeItem(QStringLiteral("KM Rodados"), 16.93, 120.63, Largura(32));
    s.ImprimeItem(QStringLiteral("Observação:  "), 16.93, 128.63, Largura(32));
    Regua(s, 5.29, 139.15, 188.35, 139.15);
    AssinaturasProtocolo(s, 5.29, 155.02);
    Regua(s, 5.29, 250, 188.35, 250);
    vgPosLin = AjustaAlturaTexto(46.56);
}

double CorpoProtocoloRetorno::Linha(output::SaidaRelatorio& s, int i) {
    const QVariantMap veiculo = Veiculo(Campo(i, QStringLiteral("Veiculo")));
    // The driver and nature codes come from the trip out, not from the return's row, so this
    // lookup must precede Motorista and Natureza. A field absent from the map reads as a null
    // QVariant.
    const QVariantMap saida = ViagemDeSaida(Campo(i, QStringLiteral("Numero retorno")));
    const QVariantMap motorista = Motorista(saida.value(QStringLiteral("Motorista")));
    const QVariantMap natureza = Natureza(saida.value(QStringLiteral("Natureza")));
    const QVariantMap secretaria = Secretaria(veiculo.value(QStringLiteral("Codigo secretaria")));
    // The origin must equal the one Cabecalho gives AssinaturasProtocolo, or the names leave their
    // lines.
    NomesAssinaturas(s, 5.29, 155.02, motorista.value(QStringLiteral("Nome")),
                     secretaria.value(QStringLiteral("Responsavel")));

    const double p = vgPosLin;
    s.ImprimeItem(Campo(i, QStringLiteral("Dt_retorno")), 56.08, p, Largura(27), kMascaraData);
    s.ImprimeItem(Campo(i, QStringLiteral("Numero retorno")), 128.04, p, Largura(22));
    PoeDadosProtocolo(s, {32.8, 41.26, 10, 10, 7, " - Placa: "}, p,
                      {Campo(i, QStringLiteral("Veiculo")), saida.value(QStringLiteral("Motorista")),
                       saida.value(QStringLiteral("Natureza")), veiculo, motorista, natureza});
    // Each offset is the label's height in Cabecalho less 46.56: the departure date's label stands
    // at 93.12, hence 46.56 here, and the kilometres driven at 120.63, hence 74.07.
    s.ImprimeItem(saida.value(QStringLiteral("Dt_saida")), 43.38, p + 46.56, Largura(31), kMascaraData);
    s.ImprimeItem(saida.value(QStringLiteral("Kmsaida")), 43.38, p + 57.14, Largura(35), kMascaraKm);
    s.ImprimeItem(Campo(i, QStringLiteral("Kmretorno")), 43.38, p + 65.6, Largura(36), kMascaraKm);
    s.ImprimeItem(KmRodados(Campo(i, QStringLiteral("Kmretorno")), saida.value(QStringLiteral("Kmsaida"))), 43.38,
                  p + 74.07, Largura(34), kMascaraKm);
    s.ImprimeItem(Campo(i, QStringLiteral("Obs")), 43.38, p + 82.07, Largura(250));
    return 0;
}

} // namespace zov::reports
