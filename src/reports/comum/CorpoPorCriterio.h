#pragma once

#include "engine/Parametros.h"
#include "output/CorpoConsulta.h"
#include "reports/comum/CadastrosDaCorrida.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace zov::reports {

// The condition a report puts before the user's filter, its values bound to the `?` marks in
// their order: a typed or chosen criterion never becomes SQL text.
struct CondicaoPropria {
    QString texto;
    engine::Parametros valores;
};

// A report body over one query whose WHERE is the report's own condition joined with the user's
// filter as "(condition) And (filter)", and whose ORDER BY joins the report's order and the
// user's (the report's first unless OrdemDoUsuarioPrimeiro). Registry rows are looked up by key,
// each table the body names (CadastrosUsados) read when the run opens.
class CorpoPorCriterio : public output::CorpoConsulta {
public:
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM ") + TabelaPrincipal(); }
    int AbreConsulta() override;

    // The row of tabela whose campo equals valor (as the database compares text: case and the
    // blanks around it aside); an empty map when there is none or valor is empty, so that its
    // values print as nothing.
    QVariantMap Cadastro(const QString& tabela, const QString& campo, const QVariant& valor);
    QVariantMap Cadastro(const CadastroUsado& cadastro, const QVariant& valor) {
        return Cadastro(cadastro.tabela, cadastro.campo, valor);
    }

    // The registry rows of the run (what it keeps of them, for a test).
    const CadastrosDaCorrida& Cadastros() const { return m_cadastros; }

    // The registries the bodies look up, by their codes (the return's trip out by its number).
    static const CadastroUsado kVeiculos, kMotoristas, kNaturezas, kSecretarias, kFornecedores, kViagensDeSaida;

protected:
    // The registries the body looks up with Cadastro, read when the run opens.
    virtual QList<CadastroUsado> CadastrosUsados() const { return {}; }
    // The report's condition for this run; an empty text selects every row.
    virtual CondicaoPropria Condicao() const = 0;
    // The user's order comes before the report's (a report whose own order only breaks ties).
    virtual bool OrdemDoUsuarioPrimeiro() const { return false; }
    // A field of row i of the run.
    QVariant Campo(int i, const QString& campo) const { return vgLinhas.Valor(i, campo); }

private:
    CadastrosDaCorrida m_cadastros;
};

} // namespace zov::reports
