/*
 * Issues entry numbers of the form "MM.DD.NNN" from one counter table per kind of entry. Each
 * table is looked up by month and day, and the row found holds the last number issued, from which
 * the next is derived. The key carries no year, so the same day of different years shares a row.
 */
#include "postings/base/ContadorDiario.h"

#include "core/bancos/Sequencial.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"

namespace zov::lancamentos {

namespace {

const QString kOrigem = QStringLiteral("ZOV.Lancamentos");

// The sequence stored at characters 7 to 9 of "MM.DD.NNN"; 0 when the text holds none.
int SequenciaGuardada(const QString& numero) {
    bool ok = false;
    // "03.15.007" yields "007", so 7; text that is not a number gives 0 and the day's numbering
    // starts at 1.
    const int sequencia = numero.mid(6, 3).trimmed().toInt(&ok);
    return ok ? sequencia : 0;
}

} // namespace

QString TabelaContador(Contador contador) {
    switch (contador) {
    case Contador::Abastece:
        return QStringLiteral("Contador_abastece");
    case Contador::Reposicao:
        return QStringLiteral("Contador_reposicao");
    case Contador::Servico:
        return QStringLiteral("Contador_servico");
    case Contador::Saida:
        return QStringLiteral("Contador_saida");
    }
    return {};
}

QString ChaveDia(const QDate& data) {
    return data.toString(QStringLiteral("MM.dd"));
}

QString NumeroLancamento(const QDate& data, int sequencia) {
    // Three is a minimum width: 7 becomes "007", but 1000 would keep four digits and be read back
    // as 100, so kMaximoDiario must not exceed 999.
    return ChaveDia(data) + u'.' + QStringLiteral("%1").arg(sequencia, 3, 10, QChar(u'0'));
}

QString GeraNumeroLancamento(Contador contador, const QDate& data) {
    if (!data.isValid())
        throw engine::DbError(engine::Erro::Generico, QStringLiteral("Favor informar uma data válida!"), kOrigem);
    const QString tabela = TabelaContador(contador);
    const QString chave = ChaveDia(data);
    QString numero;
    // Reading the last number and storing the next stay in one callback; apart, two callers could
    // start from the same number.
    core::EscreveNaVezDaNumeracao(tabela + u' ' + chave, [&](engine::Database& banco) {
        auto rs = banco.OpenRecordset(
            QStringLiteral("SELECT [NUMERO CONTADOR] FROM [%1] WHERE [MES CONTADOR] = ?").arg(tabela), {chave});
        const bool existe = !rs->Eof();
        const int anterior = existe ? SequenciaGuardada(rs->Fields(0).Value().toString()) : 0;
        // The recordset is released before the same table is written; existe and anterior already
        // hold what is needed from it.
        rs.reset();
        if (anterior >= kMaximoDiario)
            throw engine::DbError(
                engine::Erro::EstouroNumerico,
                QStringLiteral("Os %1 números de lançamento do dia %2 já foram usados: não há número livre "
                               "para outro lançamento nesta data.")
                    .arg(kMaximoDiario)
                    .arg(data.toString(QStringLiteral("dd/MM"))),
                kOrigem);
        numero = NumeroLancamento(data, anterior + 1);
        if (existe)
            banco.Execute(QStringLiteral("UPDATE [%1] SET [NUMERO CONTADOR] = ? WHERE [MES CONTADOR] = ?").arg(tabela),
                          {numero, chave});
        else
            banco.Execute(QStringLiteral("INSERT INTO [%1] ([Mes contador], [NUMERO CONTADOR]) VALUES (?, ?)").arg(tabela),
                          {chave, numero});
    });
    return numero;
}

} // namespace zov::lancamentos
