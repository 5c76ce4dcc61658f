#pragma once

#include "reports/comum/CorpoPreparado.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zov::reports {

// "DEMONSTRATIVO DE MULTAS POR VENCIMENTO": the traffic fines whose due date lies in a period,
// grouped by secretariat. Each fine is a block of three lines (vehicle, driver, place, date and time
// of the offence; the offence, its nature and points, due date, situation and value); each
// secretariat opens with its line and the column heads and closes with its count and value; the
// period's count and value end the report. Paid and unpaid fines are summed alike. A4, landscape.
//
// Every line is prepared from the run's reading (each fine knows its group, each closing line its
// figures), so a page drawn alone from the preview prints the same as in a whole run. The fines
// are read in stages (CorpoPreparado::LeEmEtapas), in one read transaction: the first fines in the
// report's order (more than the first page holds), then all of them, the first ones met again and
// skipped; the closing lines come with the last stage. A page that
// begins inside a secretariat repeats its line without the column heads; a subtotal or the period
// line that does not fit above 189 mm goes alone to the top of the next page.
class CorpoMultas : public CorpoPreparado {
public:
    enum class Situacao { Todas, Pagas, NaoPagas };

    // Criteria, set by the window or by code before a run.
    QDate vgInicio, vgFim;          // due dates, both days included
    QString vgSecretaria;           // empty: every secretariat
    QString vgVeiculo, vgMotorista; // empty: every vehicle, every driver
    Situacao vgSituacao = Situacao::Todas;

    enum class Tipo { Multa, SubTotal, Total };
    struct Passo {
        Tipo tipo;
        bool primeiraDoGrupo = false;      // the secretariat's first fine: its line and the column heads
        QString secretaria, descricaoSecretaria;
        QString placa, veiculo, motorista, local, hora, infracao, natureza, paga;
        QVariant dataInfracao, vencimento; // dates, or null
        QVariant valor;                    // the fine's value (Decimal), or null
        int conta = 0;                     // subtotal and total: fines counted
        Decimal soma;                      // subtotal and total: their value
    };
    // The lines of the last run: it waits for the run's later stages (LeTudo).
    const std::vector<Passo>& Linhas();

    QString TituloLog() const override { return QStringLiteral(" Demonstrativo de Multas"); }
    output::Papel PapelRelatorio() const override { return {286.8078, 196.9841, 2, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Multas"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Multas"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    // The room a fine needs above its own block: a secretariat's first fine takes its line and heads.
    double AlturaAntesDaMulta(const Passo& l) const;
    double Linha(output::SaidaRelatorio& saida, int i) override;
    int Preparadas() const override { return int(m_linhas.size()); }

protected:
    void ProssegueLeitura(int etapa) override;

private:
    // The statement of the fines of the criteria with their registries' names, in the report's
    // order; with primeiras, only the first ones. Sets valores to its bound values.
    QString Multas(engine::Parametros& valores, bool primeiras) const;
    // Appends the fines of stage etapa after those already prepared (a later stage reads the first
    // ones again), with their secretariats' subtotals; the last stage closes the lines.
    void AcrescentaMultas(int etapa);
    // The last secretariat's subtotal and the period's total after the fines, and the reading's end.
    void FechaMultas();
    void Secretaria(output::SaidaRelatorio& s, const Passo& l);
    void Colunas(output::SaidaRelatorio& s);
    void Multa(output::SaidaRelatorio& s, const Passo& l);
    void Totais(output::SaidaRelatorio& s, const char* rotulo, const char* rotuloValor, const Passo& l,
                double limiteRotulo);

    std::vector<Passo> m_linhas;
    Passo m_grupo{Tipo::SubTotal};  // the secretariat being read: its code, fines and value so far
    Passo m_periodo{Tipo::Total};   // the fines read so far and their value
};

} // namespace zov::reports
