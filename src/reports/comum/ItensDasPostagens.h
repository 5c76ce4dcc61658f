#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

namespace zov::engine {
class Database;
}

namespace zov::reports {

// Where a posting's items are: their table, the fields of the posting's key they carry (its date
// and number; the vehicle is always `Veiculo`), the columns read for each item and their order
// within a posting.
struct FonteItens {
    QString tabela;                  // "[Item abastece]"
    QString campoData, campoNumero;  // "Data abastece", "Numero abastece"
    QString colunas;                 // "Codigo_c, Qtd_posta, Total"
    QString ordem;                   // "[Tipo combustivel], Codigo_c"
};

// A posting's key as its row holds it.
struct ChavePostagem {
    QVariant data, numero, veiculo;
};

// A posting's key as a text that compares as the database compares the fields (the date as itself,
// the number and the vehicle without case); none for a posting without a date, which no item matches.
std::optional<QString> ChaveDaPostagem(const QVariant& data, const QVariant& numero, const QVariant& veiculo);

// The statement of one posting's items: its date, number and vehicle as the three `?`, as the
// database compares them (texts without case).
QString SqlDaPostagem(const FonteItens& fonte);

// Each posting's items (the values of fonte.colunas, in fonte.ordem), postings in the order given.
// A run of many postings reads them in one statement over the postings' days, sorted out here by
// key; when those days hold many more items than the postings' (a few postings spread over the
// year), each posting is read alone instead. Throws the engine's error.
std::vector<std::vector<QVariantList>> ItensDasPostagens(engine::Database& db, const FonteItens& fonte,
                                                         const std::vector<ChavePostagem>& postagens);

} // namespace zov::reports
