/*
 * Hands out a posting number by reading the day's counter row, adding one and writing it back
 * within one unit of work. The row is inserted on the day's first draw and updated on later ones,
 * and the commit comes before the caller gets the number. The read and the write both sit in the
 * lambda given to RepeteEmBloqueio, so a repeated run starts again from the stored counter.
 */
#include "postings/manutencao/NumeroDiario.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/SqlTexto.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "shell/entrada/RepeteEmBloqueio.h"

namespace zov::lancamentos {

namespace {
constexpr double kEsperaBloqueioS = 0.5;
}

QString SorteiaNumeroDiario(const QString& tabelaContador, const QDate& data) {
    const QString dia = data.toString(QStringLiteral("MM.dd"));
    // A table name cannot be bound to a placeholder, so it is joined into the SQL; the day and the
    // number are bound.
    const QString tabela = core::ColchetaNome(tabelaContador, true);
    QString numero;
    shell::RepeteEmBloqueio(
        [&] {
            engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
            engine::Database& banco = *core::gBD[0];
            auto rs = banco.OpenRecordset(QStringLiteral("SELECT [NUMERO CONTADOR] FROM ") + tabela +
                                              QStringLiteral(" WHERE [Mes contador] = ?"),
                                          {dia});
            if (rs->Eof()) {
                numero = dia + QStringLiteral(".001");
                banco.Execute(QStringLiteral("INSERT INTO ") + tabela +
                                  QStringLiteral(" ([Mes contador], [NUMERO CONTADOR]) VALUES (?, ?)"),
                              {dia, numero});
            } else {
                // The count starts at position 6, after "MM.DD.": 05.17.012 gives 12, and the next
                // number is 05.17.013.
                const int ultimo = rs->Fields(0).Value().toString().mid(6, 3).toInt();
                // The number has room for three digits of the day's count.
                if (ultimo >= 999)
                    throw engine::DbError(3022, QStringLiteral("Limite de 999 lançamentos no dia ") + dia +
                                                    QStringLiteral(" atingido!"));
                numero = dia + u'.' + QString::number(ultimo + 1).rightJustified(3, u'0');
                banco.Execute(QStringLiteral("UPDATE ") + tabela +
                                  QStringLiteral(" SET [NUMERO CONTADOR] = ? WHERE [Mes contador] = ?"),
                              {numero, dia});
            }
            // The recordset is released before the unit is committed.
            rs.reset();
            unidade.commit();
        },
        kEsperaBloqueioS);
    return numero;
}

} // namespace zov::lancamentos
