/*
 * Caches registry tables for a report run: Carrega stores each row as a plain list of values under
 * its normalized key, and Le builds a field map from that list when a key is asked for. Both must
 * normalize keys in the same way, or lookups would miss.
 */
#include "reports/comum/CadastrosDaCorrida.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

namespace zov::reports {

void CadastrosDaCorrida::Carrega(engine::Database& banco, const QString& tabela, const QString& campo) {
    Carrega(*banco.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(tabela), engine::dbOpenSnapshot), tabela,
            campo);
}

void CadastrosDaCorrida::Carrega(engine::Recordset& rs, const QString& tabela, const QString& campo) {
    // Table and field together form the name, so one table can be held under two different keys.
    // Loading it again discards the earlier rows and maps.
    Tabela& lida = m_tabelas[tabela + u'|' + campo];
    lida = Tabela();
    const int campos = rs.Fields().Count();
    // If the field is not found this stays -1: no row is read, and later lookups return an empty
    // map.
    int coluna = -1;
    for (int c = 0; c < campos; ++c) {
        lida.campos << rs.Fields(c).Name;
        if (rs.Fields(c).Name.compare(campo, Qt::CaseInsensitive) == 0)
            coluna = c;
    }
    for (; coluna >= 0 && !rs.Eof(); rs.MoveNext()) {
        const QString k = rs.Fields(coluna).Value().toString().trimmed().toUpper();
        if (lida.linhas.contains(k))
            continue;
        QVariantList linha;
        linha.reserve(campos);
        for (int c = 0; c < campos; ++c)
            linha << rs.Fields(c).Value();
        lida.linhas.insert(k, linha);
    }
}

QVariantMap CadastrosDaCorrida::Le(engine::Database& banco, const QString& tabela, const QString& campo,
                                   const QVariant& valor) {
    const QString nome = tabela + u'|' + campo;
    if (!m_tabelas.contains(nome))
        Carrega(banco, tabela, campo);
    // A value of " ab12 " looks up "AB12".
    const QString chave = valor.toString().trimmed().toUpper();
    if (chave.isEmpty())
        return {};
    Tabela& t = m_tabelas[nome];
    if (const auto pedida = t.pedidas.constFind(chave); pedida != t.pedidas.cend())
        return *pedida;
    const auto linha = t.linhas.constFind(chave);
    if (linha == t.linhas.cend())
        return {};
    QVariantMap mapa;
    for (int c = 0; c < t.campos.size(); ++c)
        mapa.insert(t.campos[c], (*linha)[c]);
    if (t.pedidas.size() >= kPedidasGuardadas) t.pedidas.clear(); // made again when asked again
    t.pedidas.insert(chave, mapa);
    return mapa;
}

} // namespace zov::reports
