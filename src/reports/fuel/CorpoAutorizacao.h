#pragma once

#include "reports/comum/CadastrosDaCorrida.h"
#include "reports/comum/CorpoPorCriterio.h"
#include "reports/comum/CorpoPreparado.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace zov::engine {
class Database;
class Recordset;
}

namespace zov::reports {

// Every fuel's description by its code (code trimmed, in capitals; the first row of a code wins).
QHash<QString, QString> DescricoesCombustivel(engine::Database& banco);
// The same from the rows of "SELECT Codigo_c, Descricao FROM Combustivel".
QHash<QString, QString> DescricoesCombustivel(engine::Recordset& rs);

// The fuel authorisation voucher ("Autorização de Abastecimento"): the paper a driver hands the
// fuel station. One voucher per selected fill-up, drawn twice side by side (the station keeps one
// copy), two vouchers one above the other on each A4 portrait sheet. The fill-ups are one number
// (porPeriodo false) or those of a period, of one secretaria and one vehicle when chosen, in
// number order. The fuel row of the product grid carries the first item of the fill-up.
//
// A voucher needs only its own fill-up, its first item and two registry rows, so the run reads in
// stages (CorpoPreparado): the registries and the first kPrimeiraEtapa fill-ups in the report's
// order with their first items, then every fill-up again with its first item, those first ones
// skipped. The order ends on the fill-up's key (date, number, vehicle), so that both statements
// give the first fill-ups in one order.
class CorpoAutorizacao : public CorpoPreparado {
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
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM ") + TabelaPrincipal(); }
    int AbreConsulta() override;
    // The fill-ups whose first item is known so far.
    int Preparadas() const override { return int(m_primeiros.size()); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;
    // A voucher carries nothing from page to page.
    QVariant ValorPagina() const override { return {}; }
    void DefineValorPagina(const QVariant& /*valor*/) override {}

    // A voucher's height and the gap after it (mm); a voucher begins only where it ends above
    // kQuebra, so two fit on a sheet.
    static constexpr double kAltura = 120.37;
    static constexpr double kLacuna = 30;
    static constexpr double kQuebra = 286;
    // The fill-ups of the first stage: two sheets' vouchers.
    static constexpr int kPrimeiraEtapa = 4;

protected:
    // The fill-ups' condition of this run, its values bound.
    CondicaoPropria Condicao() const;
    void ProssegueLeitura(int etapa) override;

private:
    // The run's fill-ups statement reading colunas, its first kPrimeiraEtapa alone with primeiras.
    QString Postagens(bool primeiras, const QString& colunas) const;
    // The statements of the first stage (the first fill-ups' keys, then each one's row and first
    // item by its key, then the registries) and of the later one (every fill-up, every item).
    std::vector<Instrucao> PrimeiraEtapa() const;
    std::vector<Instrucao> EtapaFinal() const;
    // Takes in a stage's fill-ups, those it has skipped, and their first items.
    void TomaPostagens(engine::Recordset& postagens, engine::Recordset& itens);
    QVariant Campo(int i, const QString& campo) const { return vgLinhas.Valor(i, campo); }
    QVariantMap Veiculo(const QVariant& codigo);
    QVariantMap Secretaria(const QVariant& codigo);

    void Copia(output::SaidaRelatorio& s, double y, bool direita, const QVariantMap& v,
               const QVariantMap& sec, int i);
    void Combustivel(output::SaidaRelatorio& s, double y, const QString& descricao, const QVariantMap& item, int i);

    QHash<QString, QString> m_combustiveis; // read once per run
    CadastrosDaCorrida m_cadastros;         // vehicles and secretarias, read once per run
    // Each fill-up's first item (by the item key's order): Codigo_c, Qtd_posta, Total; empty when
    // the fill-up has no item. Read with the fill-ups: read as a page is drawn, a page shown again
    // would print what another station saved since.
    std::vector<QVariantMap> m_primeiros;
    engine::Parametros m_valores; // the condition's values, of every statement of the run
};

} // namespace zov::reports
