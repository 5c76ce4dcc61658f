/*
 * Prints the form for a trip out, with a route that may run over several pages. Cabecalho draws
 * the whole empty form on a page and sets vgPosLin; Linha then fills in the values and lays out
 * the route line by line until its frame is full. vgLinhaPagina carries the position between
 * calls: 0 means a trip not yet begun, another value the route line that opens the next page.
 * m_rota breaks the text into lines and is loaded again at each call.
 */
#include "reports/trips/CorpoProtocoloSaida.h"

#include "output/FontesRelatorio.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/trips/CorpoRequisicao.h"

namespace zov::reports {

using output::Formato;

namespace {

// A blank line of the route keeps the height of a written one.
constexpr double kAlturaLinhaVazia = 4.0;


} // namespace

CorpoProtocoloSaida::CorpoProtocoloSaida() : CorpoProtocolo(QStringLiteral("Numero saida"), RotuloNumeroSaida()) {
    m_rota.DefineLargura(7560);
    // The font must match the one Linha prints the route with, since the line breaks are worked
    // out here and the lines drawn there.
    m_rota.DefineFonte(output::FonteRelatorio(QStringLiteral("Courier New"), 9.75));
}

void CorpoProtocoloSaida::Cabecalho(output::SaidaRelatorio& s, int) {
    // Linha's offsets count from this row: the odometer's label at 80.42 is 34.92 + 45.5, the
    // route's at 111.11 is 34.92 + 76.19.
    vgPosLin = AjustaAlturaTexto(34.92);
    TituloViagens(s, QStringLiteral("PROTOCOLO DE VIAGENS - SAÍDA"), 4.23, 187.3, 12.33, 4);
    Regua(s, 4.23, 31.21, 187.3, 31.21);
    Regua(s, 4.23, 42.85, 187.3, 42.85);
    s.ImprimeItem(QStringLiteral("Data de Saída:"), 30.68, 34.92, Largura(22));
    s.ImprimeItem(QStringLiteral("Nº do Movimento:"), 100.52, 34.92, Largura(25));
    RotulosProtocolo(s, 47.61);
    Regua(s, 4.23, 75.66, 187.3, 75.66);
    s.ImprimeItem(QStringLiteral("Odômetro Saída:"), 16.93, 80.42, Largura(23));
    s.ImprimeItem(QStringLiteral("Data de Retorno:"), 16.93, 88.88, Largura(32));
    s.ImprimeItem(QStringLiteral("_______/ ________/__________"), 44.44, 88.88, Largura(59));
    s.ImprimeItem(QStringLiteral("Odômetro Retorno:"), 16.93, 97.35, Largura(32));
    s.ImprimeItem(QStringLiteral("__________________________"), 44.44, 96.29, Largura(59));
    Regua(s, 4.23, 107.4, 187.3, 107.4);
    s.ImprimeItem(QStringLiteral("Percurso da Viagem:"), 16.93, 111.11, Largura(30));
    // The bottom of the route's frame; kLimiteRota repeats this height and must change with it.
    Regua(s, 4.23, 184.65, 187.3, 184.65);
    AssinaturasProtocolo(s, 4.23, 196.29);
    Regua(s, 3.96, 31.19, 3.96, 184.9);
    Regua(s, 187.08, 31.19, 187.08, 184.9);
    Rodape(s, {.yRegua = 250, .x1Regua = 1.05, .x2Regua = 194.44, .yTexto = 252, .xEscritorio = 194,
               .larguraEscritorio = 100, .xProduto = 1.05, .larguraProduto = 40});
}

double CorpoProtocoloSaida::Linha(output::SaidaRelatorio& s, int i) {
    const QVariantMap veiculo = Veiculo(Campo(i, QStringLiteral("Veiculo")));
    const QVariantMap motorista = Motorista(Campo(i, QStringLiteral("Motorista")));
    const QVariantMap natureza = Natureza(Campo(i, QStringLiteral("Natureza")));
    const QVariantMap secretaria = Secretaria(veiculo.value(QStringLiteral("Codigo secretaria")));
    // The names under the signature lines stand on every page of the trip.
    NomesAssinaturas(s, 4.23, 196.29, motorista.value(QStringLiteral("Nome")),
                     secretaria.value(QStringLiteral("Responsavel")));

    const double b = vgPosLin;
    const int primeira = vgLinhaPagina;
    // The trip's own values go on its first page; a continuation page shows the form, the
    // signature names and more of the route.
    if (primeira == 0) {
        s.ImprimeItem(Campo(i, QStringLiteral("Dt_saida")), 55.02, b, Largura(31), kMascaraData);
        s.ImprimeItem(Campo(i, QStringLiteral("Numero saida")), 126.98, b, Largura(26));
        PoeDadosProtocolo(s, {31.74, 40.21, 7, 7, 6, " - "}, b,
                          {Campo(i, QStringLiteral("Veiculo")), Campo(i, QStringLiteral("Motorista")),
                           Campo(i, QStringLiteral("Natureza")), veiculo, motorista, natureza});
        s.ImprimeItem(Campo(i, QStringLiteral("Kmsaida")), 42.32, b + 45.5, Largura(42), kMascaraKm);
    }

    // Reloaded on continuation pages too: the saved line number is good only if the same text
    // breaks in the same way.
    m_rota.DefineTexto(Campo(i, QStringLiteral("Percuso")).toString());
    const int ultima = m_rota.ContaLinhasMemo();
    const double r = b + AjustaAlturaTexto(76.19);
    const Formato fonteRota = Formato().Fonte(QStringLiteral("Courier New")).Tamanho(9.75).Justifica(133.33);
    double deslocamento = 0;
    double anterior = 0;
    // With 4 mm lines and no text rounding, the route starts at 111.11 and has 73.54 mm: the 18th
    // line ends at 183.11 and stays, the 19th would end at 187.11 and opens the next page.
    for (int l = primeira; l <= ultima; ++l) {
        // The line would end below the route's frame (measured by the line before it): the page is
        // full and the next one goes on from this line. The first line of a page always goes.
        if (l > primeira && r + deslocamento + anterior > kLimiteRota + 1e-9) {
            // Here l is at least 1, so it cannot be mistaken for the 0 of a new trip, and it is
            // past primeira, so each page makes progress.
            vgLinhaPagina = l;
            return 0;
        }
        double h = s.ImprimeItem(m_rota.ExtraiLinhaMemo(l), 48.67, r + deslocamento, fonteRota);
        if (h <= 0)
            h = kAlturaLinhaVazia;
        deslocamento += AjustaAlturaTexto(h);
        anterior = h;
    }
    vgLinhaPagina = 0;
    return 0;
}

} // namespace zov::reports
