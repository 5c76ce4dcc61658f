/*
 * Lays out vehicles grouped by secretariat as a flat list of blocks, built once when the query
 * opens and then drawn one by one. CabeLinha tests the block that m_proximo points at, and Linha
 * draws a block and moves m_proximo past it. ComecaPagina has to run on each new page, since both
 * the fit test and the drawing depend on the gap and the page-start flag it resets.
 */
#include "reports/comum/CorpoBlocosSecretaria.h"

namespace zov::reports {

namespace {

constexpr double kTolerancia = 1e-9; // a block ending exactly on the limit still fits

} // namespace

int CorpoBlocosSecretaria::AbreConsulta() {
    CorpoPorCriterio::AbreConsulta();
    MontaBlocos();
    // The count returned is of blocks, not of rows, so the index Linha receives points into
    // m_itens; the row itself is in Item::linha.
    return int(m_itens.size());
}

// Every vehicle, a count after each secretariat's last vehicle, the overall count at the end. Codes
// are compared as the database compares them (case and the blanks around them aside).
void CorpoBlocosSecretaria::MontaBlocos() {
    m_itens.clear();
    m_proximo = 0;
    const int n = vgLinhas.Quantidade();
    // Without rows there are no blocks at all, not even an overall count of zero.
    if (n == 0)
        return;
    const QString campo = QStringLiteral("Codigo secretaria");
    const auto codigo = [&](int i) { return Campo(i, campo).toString().trimmed().toUpper(); };
    int naSecretaria = 0;
    for (int i = 0; i < n; ++i) {
        // Only neighbouring rows are compared, so the query must bring each secretariat's rows
        // together. Codes A, A, B give vehicle, vehicle, count 2, vehicle, count 1, overall count
        // 3: six blocks.
        const bool abre = i == 0 || codigo(i) != codigo(i - 1);
        if (abre)
            naSecretaria = 0;
        m_itens.push_back({Bloco::Veiculo, i, 0, abre});
        ++naSecretaria;
        if (i + 1 == n || codigo(i + 1) != codigo(i))
            m_itens.push_back({Bloco::Secretaria, i, naSecretaria, false});
    }
    m_itens.push_back({Bloco::Geral, n - 1, n, false});
}

void CorpoBlocosSecretaria::ComecaPagina() {
    m_inicioPagina = true;
    m_lacuna = 0;
}

bool CorpoBlocosSecretaria::CabeBloco(const Item& item) const {
    const auto h = [this](double altura) { return AjustaAlturaTexto(altura); };
    const double limite = m_limites.limite + kTolerancia;
    switch (item.bloco) {
    case Bloco::Veiculo:
        // An opening vehicle needs 4.23 + 5.29 + 3.43 = 12.95 mm, before AjustaAlturaTexto adjusts
        // each height.
        if (item.abreSecretaria)
            return vgPosLin + h(kLinhaSecretaria) + h(kTitulos) + h(kVeiculo) <= limite;
        return Cabe(kVeiculo, m_limites.limite);
    case Bloco::Secretaria:
        return vgPosLin - m_lacuna + h(m_limites.antesContagem) + h(kContagem) <= limite;
    case Bloco::Geral: {
        double y = vgPosLin - m_lacuna;
        for (double altura : m_limites.geral)
            y += h(altura);
        return y <= limite;
    }
    }
    return false;
}

bool CorpoBlocosSecretaria::CabeLinha() const {
    return m_proximo < m_itens.size() && CabeBloco(m_itens[m_proximo]);
}

double CorpoBlocosSecretaria::Linha(output::SaidaRelatorio& s, int i) {
    const Item& item = m_itens[size_t(i)];
    // Set from i rather than incremented, so it stays right when drawing starts at a later block.
    m_proximo = size_t(i) + 1;
    switch (item.bloco) {
    case Bloco::Veiculo:
        if (m_inicioPagina || item.abreSecretaria) {
            LinhaSecretaria(s, item.linha);
            vgPosLin += AjustaAlturaTexto(kLinhaSecretaria);
        }
        if (item.abreSecretaria) {
            TitulosColunas(s);
            vgPosLin += AjustaAlturaTexto(kTitulos);
        }
        Veiculo(s, item.linha);
        ++vgQReg;
        m_lacuna = AvancaLinha(kVeiculo, 1);
        break;
    case Bloco::Secretaria:
        if (!m_inicioPagina)
            vgPosLin += AjustaAlturaTexto(m_limites.antesContagem) - m_lacuna;
        ContagemSecretaria(s, item.contagem);
        m_lacuna = AvancaLinha(kContagem, 1);
        break;
    case Bloco::Geral:
        if (!m_inicioPagina)
            vgPosLin -= m_lacuna;
        vgPosLin += AjustaAlturaTexto(0.52);
        ContagemGeral(s, item.contagem);
        vgPosLin += AjustaAlturaTexto(kVeiculo);
        m_lacuna = 0;
        break;
    }
    // Cleared only after the drawing, because the cases above read it.
    m_inicioPagina = false;
    return m_lacuna;
}

} // namespace zov::reports
