#pragma once

#include "output/CorpoConsulta.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zov::reports {

// "Relação de Veículos": one block per vehicle of table Veiculo, in description order, chosen by
// secretariat, kind of vehicle and active flag (the user's filter and order never choose nor order
// the rows). A block holds six labelled rows (seven with the notes) closed by a rule; the last page
// ends with the number of vehicles listed and the active flag chosen.
//
// A block goes on a page while its first five rows end above the body's limit (250 mm); blocks are
// all as high and every page starts them at the same place, so the last one's rule still stands
// above the footer rule (259 mm). The closing line has a page test of its own: when it would
// stand below the body's limit it goes to the top of a page of its own.
class CorpoVeiculos : public output::CorpoConsulta {
public:
    CorpoVeiculos();

    // The criteria, as the window's boxes hold them.
    QString secretaria;             // "cc - Descrição": its first two characters; empty = every one
    QString tipoCarro;              // "2-CONTRATADO": its first character; empty = every kind
    QString ativo;                  // "SIM" or "NAO", compared with the vehicle's Ativo
    bool imprimeObservacao = false; // a notes row in every block

    // The page title for the kind chosen (its first character).
    static QString Titulo(const QString& tipoCarro);

    QString TituloLog() const override { return QStringLiteral(" Relação de Veículos"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Veiculo"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Veiculo"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    // Page geometry (mm).
    static constexpr double kTopo = 24.33;
    static constexpr double kLimite = 250;      // the body's limit
    static constexpr double kReserva = 17.24;   // a block's first five rows
    static constexpr double kFecho = 4.23;      // the closing line

private:
    double ProximoBloco(double yQuarto, double altura) const;
    void Bloco(output::SaidaRelatorio& saida, int i);
    void Fecho(output::SaidaRelatorio& saida);
    void LeTabelasAuxiliares();
    QVariant Campo(int i, const char* nome) const;

    int m_quantidade = 0;
    QHash<QString, QString> m_combustiveis; // Codigo_c → Descricao
    QHash<QString, QString> m_secretarias;  // Codigo secretaria (upper case) → Descricao
    QHash<QString, QVariant> m_km;          // Veiculo → highest Kmrodados of its fill-ups
    QHash<QString, QStringList> m_contratos; // Codigo_v → its fuel contracts
};

} // namespace zov::reports
