#pragma once

#include "output/CorpoRelatorio.h"
#include "output/UnidadeRelatorios.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zov::reports::teste {

// A unit with two vehicles (of two secretariats with their heads), two drivers, two natures, the
// trips out of April and May and their returns. Figures by hand:
//   04.15.001 15/04 veículo 001 JOSE   ESCOLAR  12.345 → retorno 15/04 12.420: 75 km
//   04.15.002 15/04 veículo 002 MARIA  SAUDE     8.000 → retorno 16/04  7.900: -100 km (typed below)
//   04.16.001 16/04 veículo 001 JOSE   ESCOLAR  12.400 (no route) → retorno 16/04 12.480: 80 km
//   05.02.001 02/05 veículo 002 MARIA  SAUDE     8.100 → retorno 02/05  8.150: 50 km
//   a return 04.20.009 of 20/04 (vehicle 001, 13.000) whose trip out is missing.
void DadosViagens(core::teste::UnidadeDeTeste& u);
void Viagem(core::teste::UnidadeDeTeste& u, const QString& numero, const QDate& dia, const QString& veiculo,
            const QString& motorista, const QString& natureza, double km, const QString& percurso);
void Retorno(core::teste::UnidadeDeTeste& u, const QString& numero, const QDate& dia, const QString& veiculo, double km,
             const QString& obs);

class FixtureViagens : public output::teste::UnidadeRelatorios {
protected:
    static void SetUpTestSuite() { output::teste::AplicacaoDeTeste(); }
    void SetUp() override;

    void Viagem(const QString& numero, const QDate& dia, const QString& veiculo, const QString& motorista,
                const QString& natureza, double km, const QString& percurso) {
        teste::Viagem(u, numero, dia, veiculo, motorista, natureza, km, percurso);
    }
    void Retorno(const QString& numero, const QDate& dia, const QString& veiculo, double km, const QString& obs) {
        teste::Retorno(u, numero, dia, veiculo, km, obs);
    }
    // A route of n numbered lines ("TRECHO 01 ...").
    static QString Rota(int linhas);

    // The body alone to a PDF; its path.
    QString Pdf(output::CorpoRelatorio& corpo, int paginasEsperadas);
    int m_arquivos = 0;
};

// The text of each page of a PDF.
QStringList PaginasDoPdf(const QString& arquivo);

} // namespace zov::reports::teste
