#include "reports/comum/CadastrosDaCorrida.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

namespace zov::reports {

void CadastrosDaCorrida::Carrega(engine::Database& banco, const QString& tabela, const QString& campo) {
    QHash<QString, QVariantMap>& lida = m_tabelas[tabela + u'|' + campo];
    lida.clear();
    auto rs = banco.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(tabela), engine::dbOpenSnapshot);
    const int campos = rs->Fields().Count();
    int coluna = -1;
    for (int c = 0; c < campos; ++c)
        if (rs->Fields(c).Name.compare(campo, Qt::CaseInsensitive) == 0)
            coluna = c;
    for (; coluna >= 0 && !rs->Eof(); rs->MoveNext()) {
        const QString k = rs->Fields(coluna).Value().toString().trimmed().toUpper();
        if (lida.contains(k))
            continue;
        QVariantMap linha;
        for (int c = 0; c < campos; ++c)
            linha.insert(rs->Fields(c).Name, rs->Fields(c).Value());
        lida.insert(k, linha);
    }
}

QVariantMap CadastrosDaCorrida::Le(engine::Database& banco, const QString& tabela, const QString& campo,
                                   const QVariant& valor) {
    const QString nome = tabela + u'|' + campo;
    if (!m_tabelas.contains(nome))
        Carrega(banco, tabela, campo);
    const QString chave = valor.toString().trimmed().toUpper();
    return chave.isEmpty() ? QVariantMap() : m_tabelas.value(nome).value(chave);
}

} // namespace zov::reports
