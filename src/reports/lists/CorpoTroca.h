#pragma once

#include "output/CorpoConsulta.h"
#include "postings/viagens/TrocasDevidas.h"

#include <QString>

#include <vector>

namespace zov::reports {

// Where the oil and the tyre report put things on their landscape page (mm). The two pages differ
// in a few positions; each is written here as its page has it.
struct ModeloTroca {
    double xEsquerda;        // title block, secretariat line, counts and footer start here
    double yVortan, yFamilia, yEntidade, yTitulo; // the title block's lines
    double yReguaTitulo;     // the rule under the title block
    double topo;             // the first line of the body
    double xCodigoSecretaria, larguraCodigoSecretaria, xDescricaoSecretaria;
    double xPlacaTit, xVeiculoTit, xMotoristaTit, xKmRodarTit, xKmTrocarTit, xKmUltimoTit, xDataTit;
    double x1ReguaColunas, x2ReguaColunas;
    double xPlaca, xCodigo, xDescricao, xMotorista, xKmRodar, xKmTrocar, xKmUltimo, xData;
    double x2ReguaSecao;     // the rule of a secretariat's count ends here
    double xQuantidade;      // the counts' figures
};

// What tells the oil report from the tyre report.
struct DefinicaoTroca {
    long tela;                  // screen number
    const char* classe;         // the window's class
    int textoBase;              // resource number of the caption
    const char* legenda;        // the caption when the resource file has none
    const char* titulo;         // the heading's title line
    const char* tituloLog;      // subject of the audit line
    lancamentos::TipoTroca tipo;
    ModeloTroca modelo;
};

const DefinicaoTroca& TrocaOleo();
const DefinicaoTroca& TrocaPneu();

// The oil-change or tyre-change report: the vehicles due for the change, as the due list computes
// them at the start of the run (the same computation as the due consults, run for this report
// alone: nothing is read from or written to a table another station shares), grouped by
// secretariat with a count per secretariat and an overall count, on landscape A4.
//
// The page is laid out as a list of blocks: every vehicle row, the count closing each secretariat
// and the overall count. A block goes on the page only when all of it ends above the 180 mm limit
// (the footer rule stands at 182 mm); a secretariat starts on a page only when its line, its column
// heads and its first row fit together. A page that goes on inside a secretariat repeats the
// secretariat's line; a count that does not fit opens the next page on its own.
class CorpoTroca : public output::CorpoConsulta {
public:
    explicit CorpoTroca(const DefinicaoTroca& definicao);

    // The criterion: one secretariat's code, or empty for every secretariat.
    QString secretaria;

    QString TituloLog() const override;
    output::Papel PapelRelatorio() const override { return {286.8078, 196.9841, 2, 9}; }
    // The shared work table of the schema: the fields the filter dialog offers. No run reads it.
    QString TabelaPrincipal() const override;
    QString ConsultaBase() const override;
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    static constexpr double kLimite = 180;

private:
    enum class Bloco { Veiculo, Secretaria, Geral };
    struct Item {
        Bloco bloco;
        int linha;         // the vehicle's row (its secretariat's last row for a count)
        int contagem;      // the count printed by a count block
        bool abreSecretaria; // the first vehicle of its secretariat
    };

    void MontaBlocos();
    bool CabeBloco(const Item& item) const;
    void LinhaSecretaria(output::SaidaRelatorio& s, int linha);
    void TitulosColunas(output::SaidaRelatorio& s);
    void Veiculo(output::SaidaRelatorio& s, int linha);
    void Contagem(output::SaidaRelatorio& s, const QString& rotulo, double largura, int contagem);

    const DefinicaoTroca& m_def;
    const ModeloTroca& m_m;
    std::vector<Item> m_itens;
    size_t m_proximo = 0;       // the block the page-full test is asked about
    bool m_inicioPagina = false; // no block placed yet on this page
    double m_lacuna = 0;        // the gap after the last block, taken back before a count
};

} // namespace zov::reports
