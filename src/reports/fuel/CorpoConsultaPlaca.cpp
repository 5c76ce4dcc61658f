#include "reports/fuel/CorpoConsultaPlaca.h"

#include "core/bancos/NomeOrgao.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {


constexpr double kLinha = 3.43;  // a fill-up's line
constexpr double kEspaco = 1;    // between lines
constexpr double kFecho = 5.02;  // the closing block: rule and count

} // namespace

CorpoConsultaPlaca::CorpoConsultaPlaca() {
    // The plate consult's own order: fill-ups of one day newest number first.
    vgOrdemBase = QStringLiteral("[Data abastece] DESC, [Numero abastece] DESC");
}

CondicaoViagem CorpoConsultaPlaca::Condicao() const {
    return {QStringLiteral("Veiculo = ?"), {veiculo.trimmed()}};
}

void CorpoConsultaPlaca::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    const Formato centro = Formato().Limite(192).Centro(191.79);
    s.ImprimeItem(QStringLiteral("VORTAN"), 1.85, 11.11, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 1.58, 15.87, centro);
    // The entity's name shares its line with the issue date: centred, it is cut to the width that
    // keeps it 1 mm clear of the date's column (16 mm from 18.51) on both sides.
    const double meio = 1.85 + 191.79 / 2, fimData = 18.51 + 16 + 1;
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 1.85, 20.37,
                  Formato().Limite(2 * (meio - fimData)).Centro(191.79));
    s.ImprimeItem(QStringLiteral("CONSULTA POR PLACA"), 1.85, 24.07, centro);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 1.85, 20.37, Largura(17));
    s.ImprimeItem(vgDataEmissao.date(), 18.51, 20.37, Largura(16), kMascaraData);
    NumeroDaPagina(s, pagina, 186.07, 193.03, 22.22);
    output::Regua(s, 1.85, 27.77, 194.44, 27.77);
    // Every fill-up of the run is of the one vehicle asked for.
    const QVariantMap v = Veiculo(veiculo.trimmed());
    s.ImprimeItem(QStringLiteral("PLACA:"), 1.58, 28.57, Largura(16));
    s.ImprimeItem(v.value(QStringLiteral("Placa")), 17.46, 28.57, Largura(22));
    s.ImprimeItem(QStringLiteral("VEICULO:"), 44.44, 28.57, Largura(16));
    s.ImprimeItem(v.value(QStringLiteral("Descricao_v")), 61.9, 28.57, Largura(86));
    s.ImprimeItem(QStringLiteral("ABASTECIMENTO"), 1.58, 33.33, Largura(29));
    s.ImprimeItem(QStringLiteral("DATA"), 33.33, 33.33, Largura(18));
    s.ImprimeItem(QStringLiteral("CONTROLE/BLOCO"), 52.38, 33.33, Largura(28));
    s.ImprimeItem(QStringLiteral("KM RODADOS"), 116.12, 33.33, Formato().Limite(32).Direita());
    output::Regua(s, 1.58, 38.09, 117.98, 38.09);
    output::Regua(s, 3.17, 274.47, 194.17, 274.47);
    s.ImprimeItem(QStringLiteral("Carvelo -"), 3.17, 274.6, Formato().Peso(700).Limite(26));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Exercicio")), 30.15, 274.6, Formato().Peso(700).Limite(10));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 193.3, 274.6,
                  Formato().Peso(700).Limite(106).Direita());
    vgPosLin = AjustaAlturaTexto(39.68);
}

bool CorpoConsultaPlaca::CabeLinha() const {
    return Cabe(kLinha, kLimite);
}

// The count closes the last line's page, or a page of its own when it no longer fits there: the
// last row is then called again on the new page with vgLinhaPagina 1 and places the count alone.
double CorpoConsultaPlaca::Linha(output::SaidaRelatorio& s, int i) {
    const bool ultima = i + 1 == vgLinhas.Quantidade();
    if (vgLinhaPagina == 1) {
        Fecho(s, i + 1);
        vgLinhaPagina = 0;
        return 0;
    }
    const double y = vgPosLin;
    s.ImprimeItem(Campo(i, QStringLiteral("Numero abastece")), 1.58, y, Largura(17));
    s.ImprimeItem(Campo(i, QStringLiteral("Data abastece")), 33.33, y, Largura(19), kMascaraData);
    s.ImprimeItem(Campo(i, QStringLiteral("Autorizacao")), 55.55, y, Largura(19));
    s.ImprimeItem(Campo(i, QStringLiteral("Kmrodados")), 115.47, y, Formato().Limite(25).Direita(), kMascaraKm);
    if (!ultima)
        return AvancaLinha(kLinha, kEspaco);
    vgPosLin += AjustaAlturaTexto(kLinha);
    if (vgPosLin > kLimite - AjustaAlturaTexto(kFecho)) {
        vgLinhaPagina = 1;
        return 0;
    }
    Fecho(s, i + 1);
    return 0;
}

void CorpoConsultaPlaca::Fecho(output::SaidaRelatorio& s, int contagem) {
    vgPosLin += AjustaAlturaTexto(1.32);
    const double y = vgPosLin;
    output::Regua(s, 1.58, y, 117.98, y);
    s.ImprimeItem(contagem, 1.58, y + 1.58, Largura(13), QStringLiteral("9999"));
    s.ImprimeItem(QStringLiteral("Abastecimento(s)"), 11.11, y + 1.58, Largura(26));
    vgPosLin += AjustaAlturaTexto(kFecho);
}

} // namespace zov::reports
