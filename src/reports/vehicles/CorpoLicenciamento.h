#pragma once

#include "reports/comum/CorpoBlocosSecretaria.h"

#include <QString>

#include <optional>

namespace zov::reports {

// What the payment month decides: the last digit of the plates licensed in it and the day of
// the month on which they pay.
struct Licenciamento {
    QString digito;
    QString dia;
};

// The month's licensing by the first two characters of the month text ("07-JULHO" → plates ending
// in 5, day 12). January and February license no plate: none.
std::optional<Licenciamento> LicenciamentoDoMes(const QString& mes);

// The payment months a user picks from, "03-MARÇO" to "12-DEZEMBRO", as one fixed list "a|b|...".
QString MesesDePagamento();

// The monthly licensing list: every vehicle whose plate ends in the payment month's digit (of one
// secretariat, or all), grouped by secretariat with a count per secretariat and an overall count,
// on portrait A4. No block ends below 280 mm.
class CorpoLicenciamento : public CorpoBlocosSecretaria {
public:
    CorpoLicenciamento();

    QString vgMes;        // the payment month as the list shows it ("07-JULHO")
    QString vgSecretaria; // one secretariat's code, or empty for all

    QString TituloLog() const override { return QStringLiteral(" Relação de Licenciamento Mensal"); }
    // A4. The footer's text stands at 284 mm and runs past the printable height of 286.81 mm:
    // the page is as tall as its layout, so the preview shows the footer whole.
    output::Papel PapelRelatorio() const override { return {197.0018, 289, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Veiculo"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;

    static constexpr double kLimite = 280;

protected:
    CondicaoPropria Condicao() const override;
    QList<CadastroUsado> CadastrosUsados() const override { return {kSecretarias, kMotoristas}; }
    void LinhaSecretaria(output::SaidaRelatorio& s, int linha) override;
    void TitulosColunas(output::SaidaRelatorio& s) override;
    void Veiculo(output::SaidaRelatorio& s, int linha) override;
    void ContagemSecretaria(output::SaidaRelatorio& s, int contagem) override;
    void ContagemGeral(output::SaidaRelatorio& s, int contagem) override;
};

} // namespace zov::reports
