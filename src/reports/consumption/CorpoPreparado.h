#pragma once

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
class CorpoPreparado : public output::CorpoConsulta {
public:
    // A secretariat a run covers, as its heading names it.
    struct DadosSecretaria {
        QString codigo, descricao;
    };

    QVariant ValorPagina() const override { return vgProxima; }
    void DefineValorPagina(const QVariant& valor) override { vgProxima = valor.toInt(); }

protected:
    // A read-only record set of sql with its values bound. Throws the engine's error.
    std::unique_ptr<engine::Recordset> Abre(const QString& sql, const engine::Parametros& valores = {}) const;
    // A block's heading: vgPosLin down antes mm, the text at x (limite mm wide), then down depois mm.
    void TituloBloco(output::SaidaRelatorio& saida, double antes, const QString& texto, double x, double limite,
                     double depois);
    // The secretariats of a run by secretariat, in code order: the one of code secretaria, or (empty)
    // every one with a code; the user's filter narrows them. Sets vgQueryAtual.
    std::vector<DadosSecretaria> LeSecretarias(const QString& secretaria);
    // Abre as a function, for the group readers.
    std::function<std::unique_ptr<engine::Recordset>(const QString&, const engine::Parametros&)> Abridor() const;

    int vgProxima = 0;                // the line the page places next
    bool vgPrimeiraDaPagina = false;  // set by the page heading, cleared by the first line placed
};

// A date in the short form the headings print ("dd/MM/yyyy").
QString DataCurta(const QDate& data);

// The last day of the month of data (the final date a period field offers when it gets the focus).
QDate UltimoDiaDoMes(const QDate& data);

} // namespace zov::reports
