#pragma once

#include "output/TelaRelatorioBase.h"

class QComboBox;
class QLineEdit;

namespace zov::reports {

class CorpoPecasSecretaria;
class CriterioPeriodo;

// "Reposição de Peças por Secretaria": the parts replaced in a period (both dates required), for the
// secretariat chosen in CBO or for all (CBO empty). Entering the final date offers the last day of
// the initial date's month. Once the period and the destination pass, a chosen secretariat with no
// part replaced in the period is refused with a message before the report runs. The filter button
// narrows the lines (its filter is their whole condition). The entity's printer setting (Trel 1)
// opens it on the printer in text mode. The window writes nothing.
class frmRel00377 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00377(QWidget* parent = nullptr);
    CorpoPecasSecretaria& Pecas();

    QComboBox* CBO = nullptr;       // "<Descricao> <code>"; empty: every secretariat
    QLineEdit* txtInicio = nullptr; // txtCp(5)
    QLineEdit* txtFim = nullptr;    // txtCp(6)

    // The secretariat of CBO's text: the code is its last two characters, the name the rest.
    static QString CodigoDoCombo(const QString& texto);
    static QString NomeDoCombo(const QString& texto);

protected:
    bool UsaTrel() const override { return true; }
    void CopiaCriterios() override;

private:
    // The refusal of the secretariat chosen (CBO's text) when it replaced no part in the period.
    QString SemReposicao(const QString& escolha) const;
    CriterioPeriodo* m_periodo = nullptr; // both dates required, each refused as "Campo  ilegal!"
};

} // namespace zov::reports
