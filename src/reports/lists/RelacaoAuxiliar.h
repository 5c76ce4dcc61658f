#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

// The plain lists of four auxiliary registries of the fleet database (screens 331 to 334): trip
// natures, service types, replacement parts, fuels and lubricants. One family: the constants of
// each screen say what differs.
class RelacaoAuxiliar : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    // formId: 331, 332, 333 or 334.
    explicit RelacaoAuxiliar(long formId, QWidget* parent = nullptr);

    QString TituloLog() const override;
    output::Papel PapelRelatorio() const override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    struct Constantes;

protected:
    QString TabelaPrincipal() const override;
    QString ConsultaBase() const override;
    bool UsaTrel() const override { return true; }
    void AbreRegistros() override;

private:
    void Colunas(output::SaidaRelatorio& saida);
    const Constantes& m_c;
};

// The window of screen formId (331 to 334) as the menu opens it.
std::unique_ptr<RelacaoAuxiliar> AbreRelacaoAuxiliar(long formId, QWidget* parent = nullptr);

} // namespace zov::reports
