/*
 * Reads the structure of one open database and turns it into the lists of tables and fields a
 * query is put together from. Each method finds the database through Banco and gives an empty
 * result when there is none, so callers need no check of their own. Nothing is kept between calls
 * but the index: the table definitions are read again each time. The ordinals CamposDaTabela gives
 * are the ones ExpressaoDoCampo takes, and the expressions of CamposDoFrom have the "table.field"
 * form LetraTipo splits.
 */
#include "shell/ferramentas/CamposMontagem.h"

#include "core/base/SqlTexto.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Tipos.h"

namespace zov::shell {

engine::Database* CamposMontagem::Banco() const {
    // The lower bound is tested before the cast: a negative index turned into size_t would become
    // a huge one.
    return m_banco >= 0 && m_banco < core::kNumBancos ? core::gBD[size_t(m_banco)].get() : nullptr;
}

QStringList CamposMontagem::Tabelas(const std::function<bool(const QString&)>& permitida) const {
    QStringList tabelas;
    if (engine::Database* banco = Banco())
        for (const engine::TableDef& t : banco->TableDefs())
            if (!(t.Attributes & engine::dbSystemObject) && !t.Name.contains(u'~') && (!permitida || permitida(t.Name)))
                tabelas << t.Name;
    return tabelas;
}

QList<TabelaDoBanco> CamposMontagem::TabelasComCampos() const {
    QList<TabelaDoBanco> tabelas;
    if (engine::Database* banco = Banco())
        for (const engine::TableDef& t : banco->TableDefs()) {
            // Unlike Tabelas, names holding "~" stay in, both tables and fields.
            if (t.Attributes & engine::dbSystemObject) continue;
            TabelaDoBanco d{t.Name, {}};
            for (const engine::Field& f : t.Fields)
                d.campos << f.Name;
            tabelas << d;
        }
    return tabelas;
}

QList<CamposMontagem::CampoTabela> CamposMontagem::CamposDaTabela(const QString& tabela) const {
    QList<CampoTabela> campos;
    engine::Database* banco = Banco();
    if (!banco) return campos;
    for (const engine::TableDef& t : banco->TableDefs()) {
        if (t.Name != tabela) continue;
        int ordinal = 0;
        for (const engine::Field& f : t.Fields) {
            // The ordinal is taken before the "~" test, so a skipped field still uses up its
            // number: with fields A, B~ and C, the list holds 0 and 2, and 2 still finds C in
            // ExpressaoDoCampo.
            const int este = ordinal++;
            if (f.Name.contains(u'~')) continue;
            campos.append({este, core::DicionarioCampo(f.Name, core::kItemLegenda), ExpressaoCampo(tabela, f.Name)});
        }
    }
    return campos;
}

QString CamposMontagem::ExpressaoDoCampo(const QString& tabela, int ordinal) const {
    engine::Database* banco = Banco();
    if (!banco) return {};
    engine::TableDef definicao = banco->TableDefs()[tabela];
    if (ordinal < 0 || ordinal >= definicao.Fields.Count()) return {};
    return ExpressaoCampo(tabela, definicao.Fields[ordinal].Name);
}

QList<CamposMontagem::CampoFrom> CamposMontagem::CamposDoFrom(const QString& from) const {
    QList<CampoFrom> campos;
    engine::Database* banco = Banco();
    if (!banco || from.isEmpty()) return campos;
    const auto definicoes = banco->TableDefs();
    for (const QString& parte : from.split(u',')) {
        const QString tabela = parte.trimmed();
        QString nome = tabela;
        // Brackets come off for the look-up only; tabela keeps them for the expression. " [Itens
        // Nota]" is looked up as Itens Nota and written as "[Itens Nota].". A part that matches no
        // table name adds no fields.
        nome.remove(u'[').remove(u']');
        for (const engine::TableDef& t : definicoes) {
            if (t.Name.compare(nome, Qt::CaseInsensitive) != 0) continue;
            for (const engine::Field& f : t.Fields) {
                if (f.Name.contains(u'~') || f.Type == engine::dbLongBinary) continue;
                const QString expressao = tabela + u'.' + core::ColchetaNome(f.Name, true);
                campos.append({expressao, TraduzClausula(expressao, core::ClausulaGroupBy), f.Type == engine::dbMemo});
            }
        }
    }
    return campos;
}

QString CamposMontagem::LetraTipo(const QString& expressao) const {
    const qsizetype ponto = expressao.indexOf(u'.');
    // Without a point, or with nothing before it, there is no table part.
    if (ponto <= 0) return {};
    QString tabela = expressao.left(ponto);
    QString campo = expressao.mid(ponto + 1);
    tabela.remove(u'[').remove(u']');
    campo.remove(u'[').remove(u']');
    // The dictionary is asked by field name alone, so its answer comes before the type in the
    // table's own definition.
    const QString letra = core::DicionarioCampo(campo, core::kItemTipo);
    if (!letra.isEmpty()) return letra;
    // A field the dictionary does not know: its kind from the table's definition.
    if (engine::Database* banco = Banco())
        for (const engine::TableDef& t : banco->TableDefs())
            if (t.Name.compare(tabela, Qt::CaseInsensitive) == 0)
                for (const engine::Field& f : t.Fields)
                    if (f.Name.compare(campo, Qt::CaseInsensitive) == 0)
                        return f.Type == engine::dbText   ? QStringLiteral("C")
                               : f.Type == engine::dbMemo ? QStringLiteral("M")
                               : f.Type == engine::dbDate ? QStringLiteral("D")
                                                          : QStringLiteral("N");
    return {};
}

} // namespace zov::shell
