/*
 * Prepares the requisitions and the report of parts by vehicle. The three requisitions share the
 * RequisicaoDesenhada body, each with its own design passed in. The year and the vehicle are read
 * from gBD[0] when the first body needs them and then kept for the rest of the process, so the
 * database must be open by then and opening another later does not change them.
 */
#include "bench/EntradaBench.h"

#include "core/base/Relogio.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/trips/CorpoPecasPorVeiculo.h"
#include "reports/trips/RequisicaoDesenhada.h"

#include <QDate>

namespace zov::bench {

namespace {

// The working year of the unit's postings: the year of its first fill-up (else this year).
int Ano() {
    // Worked out once, on the first call. The error is caught inside the initializer, so the
    // fallback year is kept too and the query is not tried again.
    static const int ano = [] {
        try {
            auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT TOP 1 [Data abastece] FROM Abastecimento"),
                                                  engine::dbOpenSnapshot);
            if (!rs->Eof())
                return rs->Fields(0).Value().toDate().year();
        } catch (const engine::DbError&) {
            // no fill-ups table: this year
        }
        // Reached both when the table is empty and when the query raised a DbError.
        return core::Hoje().year();
    }();
    return ano;
}

// The vehicle with the most parts replacements.
QString VeiculoComMaisReposicoes() {
    // Nothing is caught here: a DbError reaches the caller and leaves the static unset, so the
    // next call queries again.
    static const QString veiculo = [] {
        auto rs = core::gBD[0]->OpenRecordset(
            QStringLiteral("SELECT TOP 1 Veiculo FROM Reposicao GROUP BY Veiculo ORDER BY Count(*) DESC, Veiculo"),
            engine::dbOpenSnapshot);
        // With no replacements the answer is an empty text, and that is kept as well.
        return rs->Eof() ? QString() : rs->Fields(0).Value().toString();
    }();
    return veiculo;
}

} // namespace

EntradasBench BenchRequisicoes() {
    using namespace reports;
    return {
        {QStringLiteral("frmRel00343"), QStringLiteral("Período: março inteiro (duas por folha)"),
         [] {
             auto c = std::make_unique<RequisicaoDesenhada>(RequisicaoDeAbastecimento());
             c->porPeriodo = true;
             c->dataInicial = QDate(Ano(), 3, 1);
             c->dataFinal = QDate(Ano(), 3, 31);
             return c;
         }},
        {QStringLiteral("frmRel00345"), QStringLiteral("Nº da Requisição: 03 (março, uma por folha)"),
         [] {
             auto c = std::make_unique<RequisicaoDesenhada>(RequisicaoDePecas());
             // The number is text with its leading zero; by the criteria text, 03 stands for
             // March.
             c->vgNumero = QStringLiteral("03");
             return c;
         }},
        {QStringLiteral("frmRel00347"), QStringLiteral("Nº da Requisição: 03 (março, duas por folha)"),
         [] {
             auto c = std::make_unique<RequisicaoDesenhada>(RequisicaoDeServicos());
             c->vgNumero = QStringLiteral("03");
             return c;
         }},
        {QStringLiteral("frmRel00359"), QStringLiteral("O ano inteiro, o veículo com mais reposições"),
         [] {
             auto c = std::make_unique<CorpoPecasPorVeiculo>();
             c->DataInicial = QDate(Ano(), 1, 1);
             c->DataFinal = QDate(Ano(), 12, 31);
             // Chosen by its replacements in the whole table, with no date filter, while the
             // report covers only the year set above.
             c->VeiculoEscolhido = VeiculoComMaisReposicoes();
             return c;
         }},
    };
}

} // namespace zov::bench
