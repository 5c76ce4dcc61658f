#include "shell/entrada/FonteRegistros.h"

#include "engine/Conexao.h"
#include "engine/ConsultaPaginada.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/LeituraEmBlocos.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

#include <algorithm>
#include <utility>

namespace zov::shell {

FonteRegistros::FonteRegistros(std::function<engine::Database*()> banco, std::function<QString()> sql,
                               QStringList campos, std::function<engine::Parametros()> valores)
    : m_banco(std::move(banco)), m_sql(std::move(sql)), m_campos(std::move(campos)),
      m_parametros(std::move(valores)) {}

FonteRegistros::~FonteRegistros() = default;

int FonteRegistros::Linhas() const {
    return m_paginada ? m_paginada->Linhas() : static_cast<int>(m_marcas.size());
}

QVariant FonteRegistros::Valor(int linha, int coluna) const {
    if (!m_paginada) {
        const size_t i = static_cast<size_t>(linha) * m_campos.size() + coluna;
        return i < m_valores.size() ? m_valores[i] : QVariant();
    }
    if (coluna < 0 || size_t(coluna) >= m_colunas.size()) return {};
    const Pagina* pagina = PaginaDaLinha(linha);
    if (!pagina) return {};
    const std::vector<QVariant>& valores = pagina->linhas[size_t(linha % kLinhasPorPagina)];
    return valores.empty() ? QVariant() : valores[size_t(m_colunas[size_t(coluna)])];
}

QByteArray FonteRegistros::Marca(int linha) const {
    if (!m_paginada) return m_marcas[size_t(linha)];
    if (linha >= m_paginada->LinhasLidas()) LeRestantes();
    const qint64 rowid = m_paginada->Rowid(linha);
    return rowid ? engine::ConsultaPaginada::Marca(rowid) : QByteArray();
}

int FonteRegistros::LinhaDaMarca(const QByteArray& marca) const {
    if (!m_paginada) return m_linhaDaMarca.value(marca, -1);
    if (marca.size() != 8) return -1;
    const qint64 rowid = engine::ConsultaPaginada::RowidDaMarca(marca);
    const int linha = m_paginada->LinhaDoRowid(rowid);
    if (linha >= 0 || m_paginada->LinhasLidas() >= m_paginada->Linhas()) return linha;
    LeRestantes();
    return m_paginada->LinhaDoRowid(rowid);
}

// The rows' identities past the first pages, read when a row there is first reached. A failed
// read leaves those rows without a bookmark (empty on screen) and is tried again at the next need.
void FonteRegistros::LeRestantes() const {
    engine::Database* banco = m_banco();
    if (!banco) return;
    try {
        m_paginada->LeRestantes(*banco);
    } catch (const engine::DbError& e) {
        qWarning("Linhas da grade não lidas: %s", e.what());
    }
}

// The page of a row, read when it is not kept. A failed read (the file kept busy by another
// station, a closed database) leaves the rows empty on screen and is tried again at the next paint.
const FonteRegistros::Pagina* FonteRegistros::PaginaDaLinha(int linha) const {
    if (linha < 0 || linha >= m_paginada->Linhas()) return nullptr;
    const int numero = linha / kLinhasPorPagina;
    const auto guardada = std::find_if(m_paginas.begin(), m_paginas.end(),
                                       [numero](const Pagina& p) { return p.numero == numero; });
    if (guardada != m_paginas.end()) {
        if (guardada != m_paginas.begin()) std::rotate(m_paginas.begin(), guardada, guardada + 1);
        return &m_paginas.front();
    }
    // The database asked anew: after a lost connection the window's database is another object
    // on the same file, where the rowids still name the same rows.
    engine::Database* banco = m_banco();
    if (!banco) return nullptr;
    try {
        m_paginas.push_front({numero, m_paginada->LePagina(*banco, numero * kLinhasPorPagina, kLinhasPorPagina)});
    } catch (const engine::DbError& e) {
        qWarning("Linhas da grade não lidas: %s", e.what());
        return nullptr;
    }
    if (m_paginas.size() > kPaginasGuardadas) m_paginas.pop_back();
    return &m_paginas.front();
}

std::vector<std::vector<QVariant>> FonteRegistros::LinhasDeUmEstado(int colunas) const {
    engine::Database* banco = m_banco();
    if (!banco) throw engine::DbError(3420, QStringLiteral("O banco de dados não está aberto."));
    const QString sql = m_sql();
    if (sql.isEmpty()) return {};
    const size_t largura = std::min(size_t(std::max(colunas, 0)), size_t(m_campos.size()));
    std::vector<std::vector<QVariant>> linhas;
    // The statement's rows and every value of them in one read transaction: another station's
    // commit (a value moved into a new row, a row deleted) is in all of it or in none, whatever
    // it commits between the blocks.
    engine::LeituraUnica leitura(banco->conexao());
    engine::LeituraEmBlocos lidas(*banco, sql, m_parametros ? m_parametros() : engine::Parametros{}, kLinhasPorLeitura);
    std::vector<int> posicao;
    for (size_t c = 0; c < largura; ++c)
        posicao.push_back(lidas.Coluna(m_campos[qsizetype(c)]));
    linhas.reserve(size_t(lidas.Linhas()));
    for (int i = 0; i < lidas.Linhas(); ++i) {
        const std::vector<QVariant>& lida = lidas.Linha(i);
        if (!lida.empty()) { // never inside the one transaction: a row gone is no row
            std::vector<QVariant> linha(largura);
            for (size_t c = 0; c < largura; ++c)
                if (posicao[c] >= 0) linha[c] = lida[size_t(posicao[c])];
            linhas.push_back(std::move(linha));
        }
        if ((i + 1) % kLinhasPorLeitura == 0 && i + 1 < lidas.Linhas()) aposBloco.SeDefinida();
    }
    return linhas;
}

std::vector<std::vector<QVariant>> FonteRegistros::ValoresDeUmEstado(int colunas, const std::vector<int>& linhas) const {
    if (!m_paginada) return Valores(colunas, linhas);
    engine::Database* banco = m_banco();
    if (!banco) throw engine::DbError(3420, QStringLiteral("O banco de dados não está aberto."));
    const size_t largura = std::min(size_t(std::max(colunas, 0)), m_colunas.size());
    std::vector<std::vector<QVariant>> lidas;
    const auto le = [&](int primeira, int quantas) {
        std::vector<std::vector<QVariant>> pagina = m_paginada->LePagina(*banco, primeira, quantas);
        pagina.resize(size_t(quantas)); // rows past the grid's: empty
        for (std::vector<QVariant>& lida : pagina) {
            std::vector<QVariant> linha(largura);
            if (!lida.empty())
                for (size_t c = 0; c < largura; ++c)
                    linha[c] = lida[size_t(m_colunas[c])];
            lidas.push_back(std::move(linha));
        }
    };
    // One state for every row, whatever another station commits between the blocks; the blocks
    // keep each statement's list of rowids short. Rows asked for are read by runs of consecutive
    // rows.
    engine::LeituraUnica leitura(banco->conexao());
    if (linhas.empty()) {
        const int n = m_paginada->Linhas();
        for (int primeira = 0; primeira < n; primeira += kLinhasPorLeitura)
            le(primeira, std::min(kLinhasPorLeitura, n - primeira));
        return lidas;
    }
    for (size_t k = 0; k < linhas.size();) {
        size_t fim = k + 1;
        while (fim < linhas.size() && linhas[fim] == linhas[fim - 1] + 1 && fim - k < size_t(kLinhasPorLeitura)) ++fim;
        le(linhas[k], int(fim - k));
        k = fim;
    }
    return lidas;
}

void FonteRegistros::Rele() {
    m_paginada.reset();
    m_colunas.clear();
    m_paginas.clear();
    m_valores.clear();
    m_marcas.clear();
    m_linhaDaMarca.clear();
    std::optional<std::vector<qint64>> lidas = std::exchange(m_linhasLidas, std::nullopt);
    std::optional<Copiadas> copiadas = std::exchange(m_copiadas, std::nullopt);
    engine::Database* banco = m_banco();
    const QString sql = m_sql();
    if (!banco || sql.isEmpty()) return;
    if (copiadas && copiadas->sql == sql) {
        m_valores = std::move(copiadas->valores);
        m_marcas = std::move(copiadas->marcas);
        IndexaMarcas();
        return;
    }
    const engine::Parametros valores = m_parametros ? m_parametros() : engine::Parametros{};
    // The first view needs the first page alone; the rows' identities past the first two pages
    // are read when the grid first reaches one of them (a year of items opens without them).
    auto paginada =
        std::make_unique<engine::ConsultaPaginada>(*banco, sql, valores, std::move(lidas), 2 * kLinhasPorPagina);
    if (!paginada->Paginavel()) {
        LeTudo(*banco, sql, valores);
        return;
    }
    for (const QString& c : m_campos)
        m_colunas.push_back(paginada->Fields()[c].OrdinalPosition);
    m_paginada = std::move(paginada);
}

void FonteRegistros::LeTudo(engine::Database& banco, const QString& sql, const engine::Parametros& valores) {
    auto rs = valores.isEmpty() ? banco.OpenRecordset(sql, engine::dbOpenSnapshot)
                                : banco.OpenRecordset(sql, valores, engine::dbOpenSnapshot);
    Acrescenta(*rs, m_valores, m_marcas);
    IndexaMarcas();
}

void FonteRegistros::IndexaMarcas() {
    for (size_t i = 0; i < m_marcas.size(); ++i)
        m_linhaDaMarca.insert(m_marcas[i], static_cast<int>(i));
}

void FonteRegistros::Acrescenta(engine::Recordset& registros, std::vector<QVariant>& valores,
                                std::vector<QByteArray>& marcas) const {
    std::vector<engine::Field*> campos;
    for (const QString& c : m_campos)
        campos.push_back(&registros.Fields(c));
    for (; !registros.Eof(); registros.MoveNext()) {
        for (engine::Field* f : campos)
            valores.push_back(f->Value());
        marcas.push_back(registros.Bookmark());
    }
}

// The rows are copied now (a few hundred in a computed list): the record set may be closed or
// reopened before the grid reads.
void FonteRegistros::UsaRegistrosNaProximaLeitura(engine::Recordset& registros, const QString& sql) {
    m_copiadas.reset();
    if (registros.EditMode() != 0) return;
    Copiadas copiadas{sql, {}, {}};
    if (!(registros.Bof() && registros.Eof())) { // not an empty list
        if (registros.Bof() || registros.Eof()) return;
        const QByteArray atual = registros.Bookmark();
        registros.MoveFirst();
        Acrescenta(registros, copiadas.valores, copiadas.marcas);
        registros.setBookmark(atual);
    }
    m_copiadas = std::move(copiadas);
}

} // namespace zov::shell
