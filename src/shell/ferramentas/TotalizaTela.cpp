#include "shell/ferramentas/TotalizaTela.h"
#include "shell/ferramentas/AuxiliaresFerramentas.h"

#include "core/base/Numeros.h"
#include "core/base/SqlTexto.h"
#include "core/sessao/Sessao.h"
#include "core/dialogos/LeitorTextos.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/ferramentas/frmGauge.h"
#include "shell/tela/TelaRegistros.h"

#include <QApplication>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QLocale>
#include <QSet>

#include <memory>

namespace zov::shell {

using ferramentas::TipoDoCampo;
using ferramentas::SoDe;

namespace {

// The last date the engine holds, 31/12/9999, as a day number from 30/12/1899.
constexpr std::int64_t kUltimaData = 2958465;

const QDate& DiaZero() {
    static const QDate dia(1899, 12, 30);
    return dia;
}

// The value of one record as a number: currency and decimals exactly, dates as day numbers, texts
// read with the Brazilian separators, other types 0.
zov::Decimal ValorDe(const QVariant& v, int tipo) {
    if (v.metaType() == QMetaType::fromType<zov::Decimal>()) return v.value<zov::Decimal>();
    switch (tipo) {
    case engine::dbBoolean: return zov::Decimal::fromInteger(v.toBool() ? -1 : 0);
    case engine::dbByte:
    case engine::dbInteger:
    case engine::dbLong: return zov::Decimal::fromInteger(v.toLongLong());
    case engine::dbCurrency: {
        const auto d = zov::Decimal::parse(v.toString(), u'.');
        return d ? *d : zov::Decimal::fromDouble(v.toDouble());
    }
    case engine::dbSingle:
    case engine::dbDouble: return zov::Decimal::fromDouble(v.toDouble());
    case engine::dbDate: {
        const QDateTime momento = v.toDateTime();
        const qint64 segundos = QDateTime(DiaZero(), QTime(0, 0)).secsTo(momento);
        return zov::Decimal::fromInteger(segundos) / zov::Decimal::fromInteger(86400);
    }
    case engine::dbText: return zov::Decimal::fromDouble(core::ValorNumerico(v.toString()));
    default: return {};
    }
}

QString Inteiro(int n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

QString Numero(const zov::Decimal& v, int casas) {
    return v.format(casas, u',', u'.');
}

QString Data(const zov::Decimal& dias) {
    const qint64 segundos = (dias * zov::Decimal::fromInteger(86400)).format(0, u'.').toLongLong();
    const QDateTime momento = QDateTime(DiaZero(), QTime(0, 0)).addSecs(segundos);
    return momento.time() == QTime(0, 0) ? momento.date().toString(QStringLiteral("dd/MM/yyyy"))
                                         : momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

int ColunaEscolhida(const platform::TarvoGrid& grade) {
    // Only a column chosen by its title counts: the cell the cursor stands on is no choice.
    return grade.SelStartCol() >= 0 && grade.SelStartCol() == grade.SelEndCol() ? grade.SelStartCol() : -1;
}

TotaisColuna SomaColuna(TelaRegistros& janela, const QString& campo) {
    TotaisColuna t;
    t.campo = campo;
    engine::Recordset* rs = janela.vgTb.get();
    if (!rs) return t;
    const int tipo = rs->Fields(campo).Type;
    t.data = tipo == engine::dbDate;
    // The rows and their values of one read: walked row by row, a table record set reads the file at
    // every move, and a query's record set (a filtered window) holds the rows as read when it
    // opened but the row the window stands on as the file held it when the window went to it; either
    // would add up rows of two states, a sum no state held. The column is read in one statement
    // instead (the query's own, with its filter), one state of the file, and added up in memory;
    // the window's record set is not moved.
    engine::Database* banco = core::gBD[janela.vgDbAtual].get();
    if (!banco) throw engine::DbError(3420, QStringLiteral("O banco de dados não está aberto."));
    const QString sql = rs->Type() == engine::dbOpenTable
                            ? QStringLiteral("SELECT %1 FROM %2")
                                  .arg(core::ColchetaNome(campo, true), core::ColchetaNome(rs->Name(), true))
                            : rs->Name();
    std::unique_ptr<engine::Recordset> lidos = banco->OpenRecordset(sql, engine::dbOpenSnapshot);
    if (lidos->Bof() && lidos->Eof()) return t;
    const int total = lidos->RecordCount();
    engine::Field& coluna = lidos->Fields(campo);
    frmGauge gauge;
    gauge.vgFrmOrigem = &janela;
    gauge.MostraGauge();
    for (; !lidos->Eof() && !gauge.vgQuerCancelar; lidos->MoveNext()) {
        const QVariant v = coluna.Value();
        if (!v.isNull()) {
            const zov::Decimal valor = ValorDe(v, tipo);
            t.total += valor;
            if (valor != zov::Decimal()) ++t.comValor;
        }
        ++t.linhas;
        gauge.Passo(static_cast<int>(qint64(t.linhas) * 100 / total));
    }
    t.cancelado = gauge.vgQuerCancelar;
    gauge.close();
    return t;
}

QString TextoTotais(const TotaisColuna& t) {
    const QString cabeca = core::TextoRecursoOu(1540, "Totalização da coluna ") + t.campo.toUpper() + QStringLiteral("\n\n");
    const QString linhas = core::TextoRecursoOu(1541, "Quantidade de registros: ") + Inteiro(t.linhas);
    const bool parcial = t.comValor != t.linhas && t.comValor != 0;
    const QString comValor = core::TextoRecursoOu(1542, "Registros com valor: ") + Inteiro(t.comValor);
    if (t.total == zov::Decimal()) return cabeca + linhas + (parcial ? u'\n' + comValor : QString());
    auto formata = [&](const zov::Decimal& v, int casas) { return t.data ? Data(v) : Numero(v, casas); };
    QString texto = t.data && t.total > zov::Decimal::fromInteger(kUltimaData)
                        ? core::TextoRecursoOu(1546, "O total passa da última data possível.")
                        : core::TextoRecursoOu(1543, "Total: ") + formata(t.total, 2);
    texto += QStringLiteral("\n\n") + linhas + u'\n';
    const QString mediaLinhas = core::TextoRecursoOu(1544, "Média por registro: ");
    if (parcial) {
        texto += comValor + QStringLiteral("\n\n");
        if (t.linhas != 0) texto += mediaLinhas + formata(t.total / zov::Decimal::fromInteger(t.linhas), 4) + u'\n';
        texto += core::TextoRecursoOu(1545, "Média dos registros com valor: ") +
                 formata(t.total / zov::Decimal::fromInteger(t.comValor), 4);
    } else if (t.linhas != 0) {
        texto += u'\n' + mediaLinhas + formata(t.total / zov::Decimal::fromInteger(t.linhas), 4);
    }
    return cabeca + texto;
}

void TotalizaTela(TelaRegistros& janela, platform::TarvoGrid* grade, const std::function<void(const QString&)>& aviso,
                  const std::function<void(const QString&)>& informa) {
    const int coluna = grade ? ColunaEscolhida(*grade) : -1;
    if (coluna < 0 || coluna >= grade->Cols() || grade->Colunas()[coluna].DataField.isEmpty()) {
        QApplication::beep();
        aviso(core::TextoRecursoOu(1530, "Selecione uma (e só uma) coluna da grade para totalizar."));
        return;
    }
    TotaisColuna t;
    try {
        t = SomaColuna(janela, grade->Colunas()[coluna].DataField);
    } catch (const engine::DbError& e) {
        aviso(e.descricao());
        return;
    }
    if (t.cancelado) return;
    QApplication::beep();
    informa(TextoTotais(t));
}

} // namespace zov::shell
