#include "shell/entrada/FonteRegistros.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

namespace zov::shell {

FonteRegistros::FonteRegistros(std::function<engine::Database*()> banco, std::function<QString()> sql,
                               QStringList campos)
    : m_banco(std::move(banco)), m_sql(std::move(sql)), m_campos(std::move(campos)) {}

QVariant FonteRegistros::Valor(int linha, int coluna) const {
    const size_t i = static_cast<size_t>(linha) * m_campos.size() + coluna;
    return i < m_valores.size() ? m_valores[i] : QVariant();
}

void FonteRegistros::Rele() {
    m_valores.clear();
    m_marcas.clear();
    m_linhaDaMarca.clear();
    engine::Database* banco = m_banco();
    const QString sql = m_sql();
    if (!banco || sql.isEmpty()) return;
    auto rs = banco->OpenRecordset(sql, engine::dbOpenDynaset);
    std::vector<engine::Field*> campos;
    for (const QString& c : m_campos) campos.push_back(&rs->Fields(c));
    for (; !rs->Eof(); rs->MoveNext()) {
        for (engine::Field* f : campos) m_valores.push_back(f->Value());
        m_linhaDaMarca.insert(rs->Bookmark(), static_cast<int>(m_marcas.size()));
        m_marcas.push_back(rs->Bookmark());
    }
}

} // namespace zov::shell
