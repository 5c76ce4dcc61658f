/*
 * Prints contracts as cards of labelled fields, driven by a table of positions rather than by one
 * print call per field. Cabecalho draws the heading and footer and sets vgPosLin to where the
 * first card starts; CabeLinha then tests that position against the page-break line, and Linha
 * prints row i of vgLinhas from it and advances. The three share only vgPosLin, so Cabecalho has
 * to run before the first card of a page.
 */
#include "reports/fuel/CorpoContratos.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/fuel/CabecalhoContratos.h"

#include <vector>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 269; // mm: the page-break line
// Absorbs floating-point error in the summed positions, so a card that fits exactly is not pushed
// to the next page.
constexpr double kEps = 1e-9;

// One label and its value: the label on the row's upper line, the value under it.
struct Campo {
    const char* rotulo;
    double x, limiteRotulo;
    const char* campo;
    double xValor, limiteValor;
    // Marks a date column: its value is converted to a QDate and printed with kMascaraData.
    bool data;
};

// Both heights are offsets from the card's top, not page positions: with the top at 25.39, a
// yRotulo of 15.87 prints at 41.26.
struct LinhaCartao {
    double yRotulo, yValor;
    std::vector<Campo> campos;
};

} // namespace

void CorpoContratos::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    const ModeloCabecalhoContratos m{.x = 4.23, .largura = 193, .centro = 192.59,
                                     .yMarca = 7.4, .yOrgao = 11.64, .yNome = 15.87, .yTitulo = 20.1,
                                     .yEmissao = 20.1, .xEmissao = 5.29, .xData = 23.28,
                                     .xPag = 189.77, .xNumero = 195.41,
                                     .yRegua = 24.73, .x1Regua = 5.29, .x2Regua = 196.29};
    CabecalhoContratos(s, m, QStringLiteral("RELAÇÃO DE CONTRATOS CADASTRADOS"), vgDataEmissao.date(), pagina);
    Rodape(s, {265, 5.29, 196.29, 266, 196.29, 100, 5.29, 50});
    vgPosLin = AjustaAlturaTexto(25.39);
}

// Before any adjustment by AjustaAlturaTexto, a card may start as low as 269 - 23.54 = 245.46.
// With starts 26 apart from 25.39, the ninth at 233.39 fits and a tenth at 259.39 does not.
bool CorpoContratos::CabeLinha() const {
    return vgPosLin <= kFim - AjustaAlturaTexto(23.54) + kEps;
}

double CorpoContratos::Linha(output::SaidaRelatorio& s, int i) {
    // Built on the first call and reused for every card, so it can hold only layout, nothing that
    // depends on the row.
    static const LinhaCartao cartao[] = {
        {0, 4.23,
         {{"Numero do Contrato", 5.29, 29, "Numero_contrato", 5.29, 34, false},
          {"Data Inicio", 41.26, 15, "Data_inicio", 41.26, 18, true},
          {"Data Termino", 59.25, 21, "Data_final", 59.25, 18, true},
          // The contractor's name starts left of its label, where the row has room for it.
          {"Contratado", 104.76, 25, "Contratado", 77.24, 77, false},
          {"Contato", 165.07, 16, "Contato", 165.07, 32, false}}},
        {8.46, 11.64,
         {{"Endereço", 5.29, 20, "Endereco", 5.29, 63, false},
          {"Bairro", 70.89, 15, "Bairro", 70.89, 59, false},
          {"Cep", 131.21, 12, "Cep", 131.21, 16, false},
          {"Cidade", 150.26, 16, "Cidade", 150.26, 46, false}}},
        {15.87, 20.1,
         {{"Cnpj", 5.29, 12, "Cnpj", 5.29, 30, false},
          {"Fone", 32.8, 13, "Fone", 32.8, 23, false},
          {"Data cadastro", 55.02, 19, "Data_cadastro", 55.02, 18, true}}},
    };
    const double topo = vgPosLin;
    for (const LinhaCartao& linha : cartao)
        for (const Campo& c : linha.campos) {
            s.ImprimeItem(QString::fromUtf8(c.rotulo), c.x, topo + linha.yRotulo, Formato().Limite(c.limiteRotulo));
            QVariant valor = vgLinhas.Valor(i, QString::fromUtf8(c.campo));
            if (c.data) // an empty or unreadable date prints nothing
                valor = valor.isNull() || !valor.toDate().isValid() ? QVariant() : QVariant(valor.toDate());
            s.ImprimeItem(valor, c.xValor, topo + linha.yValor, Formato().Limite(c.limiteValor),
                          c.data ? kMascaraData : QString());
        }
    Regua(s, 5.29, topo + 24, 196.29, topo + 24);
    ++vgQReg;
    // 25 for the card, whose rule lies at 24, plus a gap of 1; changing either alters how many
    // cards CabeLinha lets onto a page.
    return AvancaLinha(25, 1);
}

} // namespace zov::reports
