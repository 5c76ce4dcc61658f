#pragma once

#include "engine/LeituraEmEtapas.h"
#include "engine/Parametros.h"
#include "output/CorpoConsulta.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zov::reports {

// A report body whose pages are laid out from lines prepared when the run opens: AbreConsulta reads
// the data, sums it and builds the list of lines (each block heading, group row, total and closing
// block is one line); the page frame then places them page by page. The line to be placed next is
// the value carried from page to page, so that a page drawn alone knows which vehicle or
// secretariat its heading names; the sums themselves are in the lines and need no carrying.
//
// A body whose opening would read more than its first page needs (a year's items) reads in stages
// (LeEmEtapas): every statement of the run in one read transaction of engine::LeituraEmEtapas, on
// a thread and a connection of their own; the first stage holds what the first page needs (the
// first owner, the first month), the later ones the rest. AbreConsulta prepares the first stage's
// lines and returns; the frame's LeAte waits for a later stage only when its pages reach the end of
// the lines prepared, and ProssegueLeitura prepares that stage's lines. The transaction ends with
// the reading, never with the pages.
class CorpoPreparado : public output::CorpoConsulta {
public:
    // A secretariat a run covers, as its heading names it.
    struct DadosSecretaria {
        QString codigo, descricao;
    };

    QVariant ValorPagina() const override { return vgProxima; }
    void DefineValorPagina(const QVariant& valor) override { vgProxima = valor.toInt(); }

    // Called on the reading thread once each stage of a run's staged reading is read (a test holds
    // the reading there, the read transaction still open); the last stage's call comes once the
    // transaction has ended and the connection is closed.
    std::function<void(int etapa)> vgAposEtapa;
    // Stages still unread: waits for the next one and prepares its lines until line i is prepared.
    int LeAte(int i) override;
    // While stages remain unread the lines prepared are not the report's whole count: 0.
    int Percentual(int linha, int linhas) const override;
    // The lines prepared so far (the staged bodies' count; the frame keeps the larger).
    virtual int Preparadas() const { return 0; }
    // A run's whole lines and totals need every stage read and its lines prepared: LeTudo (of
    // CorpoRelatorio) is the step that waits for them, so a body's getters that call it are not
    // const, and a caller sees where it can block. Nothing is left to wait for once every stage is
    // taken or the reading has ended: what a const look at the lines or totals requires.
    bool TudoLido() const { return !m_leitura || m_proximaEtapa >= m_etapas; }

protected:
    using Instrucao = engine::LeituraEmEtapas::Instrucao;
    using Etapas = std::vector<std::vector<Instrucao>>;
    // Starts the run's staged reading and waits for its first stage. Throws the engine's error.
    void LeEmEtapas(Etapas etapas);
    // Statement i of stage etapa, once read: the first stage in AbreConsulta, a later one in
    // ProssegueLeitura. Each once.
    std::unique_ptr<engine::Recordset> Lido(int etapa, int i);
    // Ends the run's reading once its last stage's results are taken in AbreConsulta, or when its
    // later stages are not needed (no rows in its first stage).
    void EncerraLeitura() { m_leitura.reset(); }
    // The stages of the run's reading.
    int EtapasDaLeitura() const { return m_etapas; }
    // Prepares the lines of stage etapa (1 and on), once it is read; nothing by default.
    virtual void ProssegueLeitura(int /*etapa*/) {}

    // A read-only record set of sql with its values bound. Throws the engine's error.
    std::unique_ptr<engine::Recordset> Abre(const QString& sql, const engine::Parametros& valores = {}) const;
    // A block's heading: vgPosLin down antes mm, the text at x (limite mm wide), then down depois mm.
    void TituloBloco(output::SaidaRelatorio& saida, double antes, const QString& texto, double x, double limite,
                     double depois);
    // The statement of the secretariats of a run by secretariat, in code order: the one of code
    // secretaria, or (empty) every one with a code; the user's filter narrows them. Sets vgQueryAtual.
    Instrucao InstrucaoSecretarias(const QString& secretaria);
    // The secretariats its rows give.
    static std::vector<DadosSecretaria> SecretariasLidas(engine::Recordset& rs);
    // Abre as a function, for the group readers.
    std::function<std::unique_ptr<engine::Recordset>(const QString&, const engine::Parametros&)> Abridor() const;

    int vgProxima = 0;                // the line the page places next
    bool vgPrimeiraDaPagina = false;  // set by the page heading, cleared by the first line placed

private:
    std::unique_ptr<engine::LeituraEmEtapas> m_leitura; // while stages remain to be taken
    int m_etapas = 0;                                   // the run's stages
    int m_proximaEtapa = 0;                             // the next stage to take
};

// A part of a period that a stage of a staged reading reads: days de to ate, ate excluded.
struct PartePeriodo {
    QDate de, ate;
};
// A period in the parts a report in date order reads in stages: its first month (the first pages),
// then the rest; one part when the period lies within a month.
std::vector<PartePeriodo> PartesDoPeriodo(const QDate& inicio, const QDate& fim);
// The condition on coluna of part k of partes, bounded by the part's own days alone: the period's
// bounds beside the part's would have SQLite read a date index over the whole period (it takes the
// first bounds it meets) and the part's only filter, so a first month read in a year's run would
// cost the year's reading. A part ends before the next one begins; the last one ends with the
// period's last day (fim), included. Appends the two days it binds to valores.
QString CondicaoDaParte(const QString& coluna, const std::vector<PartePeriodo>& partes, size_t k, const QDate& fim,
                        engine::Parametros& valores);

// A date in the short form the headings print ("dd/MM/yyyy").
QString DataCurta(const QDate& data);

// The last day of the month of data (the final date a period field offers when it gets the focus).
QDate UltimoDiaDoMes(const QDate& data);

} // namespace zov::reports
