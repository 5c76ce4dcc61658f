#pragma once

#include "reports/comum/CorpoPreparado.h"

#include "engine/Parametros.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zov::reports {

// A body over the parts replacements of a period, of one secretariat or of all (the parts replaced
// by secretariat and the invoices' summary): their criteria, the selection of the replacements and
// the heading's line naming the secretariat.
class CorpoReposicao : public CorpoPreparado {
public:
    // Criteria, set by the window or by code before a run.
    QDate vgInicio, vgFim;    // both days included
    QString vgSecretaria;     // code; empty: every secretariat
    QString vgNomeSecretaria; // the heading's name of the secretariat

protected:
    // The replacements of the period (and secretariat), their columns qualified by prefixo ("r." or
    // empty); the values to bind are added to valores.
    QString CondicaoReposicao(const QString& prefixo, engine::Parametros& valores) const;
    // The secretariat's part of it alone: " AND [Codigo secretaria] = ?" (empty for every
    // secretariat), its value added to valores.
    QString CondicaoSecretaria(const QString& prefixo, engine::Parametros& valores) const;
    // The heading's line naming the secretariat, or every secretariat: the chosen secretariat's
    // name as the run read it (LeNomeSecretaria), in the same state as its figures; the criteria's
    // name (vgNomeSecretaria, what the box showed) only when the file has no such secretariat.
    QString SecretariaDoCabecalho() const;
    // Adds to a stage of the run's reading (its first) the statement of the chosen secretariat's
    // name; nothing for every secretariat. Then, once that stage is read, LeNomeSecretaria takes it.
    void AcrescentaNomeSecretaria(std::vector<Instrucao>& etapa);
    void LeNomeSecretaria();

private:
    int m_instrucaoNome = -1; // the name's statement in the first stage; -1 none
    QString m_nomeLido;       // the name the run read; empty when none
};

} // namespace zov::reports
