#pragma once

#include "reports/comum/CorpoPorCriterio.h"

#include <vector>

namespace zov::reports {

// Where a page of vehicle blocks ends, and the height the overall count is tested with (mm).
struct LimitesBlocos {
    double limite;              // no block ends below it
    double antesContagem;       // a secretariat's count: its step below the last vehicle's line
    std::vector<double> geral;  // the overall count's lines, as the fit test adds them
};

// A body of vehicles grouped by secretariat, with a count per secretariat and an overall count
// (the licensing list, the oil and tyre reports).
//
// The page is laid out as a list of blocks made when the query is read: every vehicle, each
// secretariat's count and the overall count. A block goes on the page only when all of it ends
// within the limit; a secretariat begins only where its line, its column heads and its first
// vehicle fit together. A page that goes on inside a secretariat repeats its line without the
// column heads; a count that does not fit opens the next page alone. The blocks carry their counts,
// so a page reached by a jump is the page printed.
//
// A report gives its query (CorpoPorCriterio) and the drawing of each part at vgPosLin; the steps
// between the parts are the same for every report.
class CorpoBlocosSecretaria : public CorpoPorCriterio {
public:
    int AbreConsulta() override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    static constexpr double kLinhaSecretaria = 4.23;
    static constexpr double kTitulos = 5.29;
    static constexpr double kVeiculo = 3.43;
    static constexpr double kContagem = 4.76;

protected:
    explicit CorpoBlocosSecretaria(LimitesBlocos limites) : m_limites(std::move(limites)) {}

    // A page begins: its heading is drawn by the report, which calls this after it.
    void ComecaPagina();

    // The secretariat's line, its column heads, a vehicle's line, and the counts.
    virtual void LinhaSecretaria(output::SaidaRelatorio& saida, int linha) = 0;
    virtual void TitulosColunas(output::SaidaRelatorio& saida) = 0;
    virtual void Veiculo(output::SaidaRelatorio& saida, int linha) = 0;
    virtual void ContagemSecretaria(output::SaidaRelatorio& saida, int contagem) = 0;
    virtual void ContagemGeral(output::SaidaRelatorio& saida, int contagem) = 0;

private:
    enum class Bloco { Veiculo, Secretaria, Geral };
    struct Item {
        Bloco bloco;
        int linha;           // the vehicle's row (its secretariat's last row for a count)
        int contagem;        // the count a count block prints
        bool abreSecretaria; // the first vehicle of its secretariat
    };
    void MontaBlocos();
    bool CabeBloco(const Item& item) const;

    LimitesBlocos m_limites;
    std::vector<Item> m_itens;
    size_t m_proximo = 0;        // the block the page-full test is asked about
    bool m_inicioPagina = false; // no block placed yet on this page
    double m_lacuna = 0;         // the gap after the last block, taken back before a count
};

} // namespace zov::reports
