#pragma once

#include "reports/comum/CorpoBlocosSecretaria.h"
#include "postings/viagens/TrocasDevidas.h"

#include <QString>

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
// secretariat with a count per secretariat and an overall count, on landscape A4. No block ends
// below 180 mm (the footer rule stands at 182 mm).
class CorpoTroca : public CorpoBlocosSecretaria {
public:
    explicit CorpoTroca(const DefinicaoTroca& definicao);

    // The criterion: one secretariat's code, or empty for every secretariat.
    QString secretaria;

    QString TituloLog() const override;
    output::Papel PapelRelatorio() const override { return {286.8078, 196.9841, 2, 9}; }
    // The shared work table of the schema: the fields the filter dialog offers. No run reads it.
    QString TabelaPrincipal() const override;
    QString ConsultaBase() const override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;

    static constexpr double kLimite = 180;

protected:
    CondicaoPropria Condicao() const override;
    void LinhaSecretaria(output::SaidaRelatorio& s, int linha) override;
    void TitulosColunas(output::SaidaRelatorio& s) override;
    void Veiculo(output::SaidaRelatorio& s, int linha) override;
    void ContagemSecretaria(output::SaidaRelatorio& s, int contagem) override;
    void ContagemGeral(output::SaidaRelatorio& s, int contagem) override;

private:
    void Contagem(output::SaidaRelatorio& s, const QString& rotulo, double largura, int contagem);

    const DefinicaoTroca& m_def;
    const ModeloTroca& m_m;
};

} // namespace zov::reports
