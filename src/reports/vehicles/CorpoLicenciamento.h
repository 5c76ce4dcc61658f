#pragma once

#include "reports/vehicles/CorpoPorCriterio.h"

#include <QString>

#include <optional>
#include <vector>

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
// on portrait A4.
//
// The page is laid out as blocks made when the query is read: every vehicle, each secretariat's
// count and the overall count. A block goes on the page only when all of it ends above the 280 mm
// limit; a secretariat begins only where its line, its column titles and its first vehicle fit. A
// page that goes on inside a secretariat repeats its line without the titles; a count that does
// not fit opens the next page alone. Blocks carry their counts, so a page reached by a jump is the
// page printed.
class CorpoLicenciamento : public CorpoPorCriterio {
public:
    CorpoLicenciamento();

    QString vgMes;        // the payment month as the list shows it ("07-JULHO")
    QString vgSecretaria; // one secretariat's code, or empty for all

    QString TituloLog() const override { return QStringLiteral(" Relação de Licenciamento Mensal"); }
    output::Papel PapelRelatorio() const override { return {197.0018, 286.8078, 1, 9}; } // A4
    QString TabelaPrincipal() const override { return QStringLiteral("Veiculo"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    static constexpr double kLimite = 280;

protected:
    CondicaoPropria Condicao() const override;

private:
    enum class Bloco { Veiculo, Secretaria, Geral };
    struct Item {
        Bloco bloco;
        int linha;           // the vehicle's row (its secretariat's last row for a count)
        int contagem;        // the count a count block prints
        bool abreSecretaria; // the first vehicle of its secretariat
    };
    void MontaBlocos();
    bool CabeBloco(const Item& item) const;
    void LinhaSecretaria(output::SaidaRelatorio& s, int linha);
    void Veiculo(output::SaidaRelatorio& s, int linha);

    std::vector<Item> m_itens;
    size_t m_proximo = 0;
    bool m_inicioPagina = false;
    double m_lacuna = 0;
};

} // namespace zov::reports
