#pragma once

#include "reports/trips/CorpoViagens.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace zov::engine {
class Database;
}

namespace zov::reports {

// Every fuel's description by its code (code trimmed, in capitals; the first row of a code wins).
QHash<QString, QString> DescricoesCombustivel(engine::Database& banco);

// The fuel authorisation voucher ("Autorização de Abastecimento"): the paper a driver hands the
// fuel station. One voucher per selected fill-up, drawn twice side by side (the station keeps one
// copy), two vouchers one above the other on each A4 portrait sheet. The fill-ups are one number
// (porPeriodo false) or those of a period, of one secretaria and one vehicle when chosen, in
// number order. The fuel row of the product grid carries the first item of the fill-up.
class CorpoAutorizacao : public CorpoViagens {
public:
    CorpoAutorizacao();

    bool porPeriodo = false;
    QString numero;            // the fill-up's number (MM.DD.NNN)
    QDate dataInicial, dataFinal;
    QString secretaria;        // a secretaria code; empty: every secretaria
    QString veiculo;           // a vehicle code; empty: every vehicle

    QString TituloLog() const override { return QStringLiteral(" Autorização de Abastecimento"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Abastecimento"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    // A voucher's height and the gap after it (mm); a voucher begins only where it ends above
    // kQuebra, so two fit on a sheet.
    static constexpr double kAltura = 120.37;
    static constexpr double kLacuna = 30;
    static constexpr double kQuebra = 286;


protected:
    CondicaoViagem Condicao() const override;
    QList<CadastroUsado> CadastrosUsados() const override { return {kVeiculos, kSecretarias}; }

private:
    void Copia(output::SaidaRelatorio& s, double y, bool direita, const QVariantMap& v,
               const QVariantMap& sec, int i);
    void Combustivel(output::SaidaRelatorio& s, double y, const QString& descricao, const QVariantMap& item, int i);
    // The first item of each of the run's n fill-ups (by the item key's order): Codigo_c,
    // Qtd_posta, Total; empty when the fill-up has no item.
    std::vector<QVariantMap> LePrimeirosItens(int n) const;

    QHash<QString, QString> m_combustiveis; // read once per run
    std::vector<QVariantMap> m_primeiros;   // each fill-up's first item, read when the run opens
};

} // namespace zov::reports
