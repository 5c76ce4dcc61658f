/*
 * Gives a statement's rows by number through one held block. The constructor fixes the row count
 * and column names: for a pageable statement it leaves the block empty for Linha to fill on
 * demand, and any other it reads whole into the block. Linha's one range test serves both.
 */
#include "engine/LeituraEmBlocos.h"

#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

#include <algorithm>

namespace zov::engine {

// A linhasPorBloco of 0 or less becomes 1, since Linha divides by it.
LeituraEmBlocos::LeituraEmBlocos(Database& db, const QString& sql, const Parametros& valores, int linhasPorBloco)
    : db_(db), linhasPorBloco_(std::max(1, linhasPorBloco)), paginada_(db, sql, valores) {
    if (paginada_.Paginavel()) {
        linhas_ = paginada_.Linhas();
        for (const Field& f : paginada_.Fields())
            nomes_.push_back(f.Name);
        return;
    }
    // No one table's rows: the whole statement is the only block.
    auto rs = db.OpenRecordset(sql, valores, dbOpenSnapshot);
    for (int k = 0; k < rs->Fields().Count(); ++k)
        nomes_.push_back(rs->Fields(k).Name);
    for (; !rs->Eof(); rs->MoveNext()) {
        std::vector<QVariant> linha;
        linha.reserve(nomes_.size());
        for (int k = 0; k < int(nomes_.size()); ++k)
            linha.push_back(rs->Fields(k).Value());
        bloco_.push_back(std::move(linha));
    }
    linhas_ = int(bloco_.size());
    // With every row in bloco_ from 0 on, Linha's range test holds for each valid row and LePagina
    // is not called.
    primeira_ = 0;
}

LeituraEmBlocos::~LeituraEmBlocos() = default;

int LeituraEmBlocos::Linhas() const {
    return linhas_;
}

int LeituraEmBlocos::Coluna(const QString& nome) const {
    for (size_t k = 0; k < nomes_.size(); ++k)
        if (nomes_[k].compare(nome, Qt::CaseInsensitive) == 0)
            return int(k);
    return -1;
}

// The reference points into bloco_, so a call that loads another block ends its validity.
const std::vector<QVariant>& LeituraEmBlocos::Linha(int i) {
    if (i < 0 || i >= linhas_)
        throw DbError(Erro::SemRegistroAtual, QStringLiteral("Nenhum registro atual."));
    if (primeira_ < 0 || i < primeira_ || i >= primeira_ + int(bloco_.size())) {
        // The block that holds i, aligned, so that a page read again reads the block it read before.
        primeira_ = i - i % linhasPorBloco_;
        // With 50 rows per block, row 120 sets primeira_ to 100 and asks for the block from row
        // 100 on.
        bloco_ = paginada_.LePagina(db_, primeira_, linhasPorBloco_);
    }
    return bloco_[size_t(i - primeira_)];
}

} // namespace zov::engine
