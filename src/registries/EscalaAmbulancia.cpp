/*
 * Extends and trims the duty roster of one ambulance in the Escala_item table. Gera reads the
 * newest rotation, then writes copies of it that carry on its order numbers and its clock;
 * ApagaGeradas finds where the first rotation ends and deletes what lies beyond. Both work inside
 * one UnidadeTrabalho, so reading and writing form a single step, and they write the audit line
 * only after the commit.
 */
#include "registries/EscalaAmbulancia.h"

#include "core/auditoria/Auditoria.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"

#include <QDateTime>
#include <QList>

#include <algorithm>

namespace zov::registries {

namespace {

// Times of day are stored as dates with a time on the first day of the engine's calendar.
const QDate kDiaDasHoras(1899, 12, 30);

// A value that is neither a date with time nor a time, an empty field for one, counts as midnight.
QTime HoraDoDia(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().time();
    if (valor.typeId() == QMetaType::QTime) return valor.toTime();
    return QTime(0, 0);
}

QDate DiaDe(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().date();
    return valor.toDate();
}

QVariant ComoHora(const QTime& hora) {
    return QDateTime(kDiaDasHoras, hora);
}

} // namespace

EscalaAmbulancia::EscalaAmbulancia(engine::Database& banco, QString numeroEscala, QString veiculo, int motoristas)
    : m_banco(banco), m_numero(std::move(numeroEscala)), m_veiculo(std::move(veiculo)), m_motoristas(motoristas) {}

// The text starts with a space and FROM, so it can follow a SELECT list or a bare DELETE. Its two
// marks come first: the roster number and the vehicle lead each list of bound values, and further
// conditions add theirs after them.
QString EscalaAmbulancia::Condicao() const {
    return QStringLiteral(" FROM Escala_item WHERE Numero_escala = ? AND Codigo_v = ?");
}

int EscalaAmbulancia::Turnos() const {
    auto rs = m_banco.OpenRecordset(QStringLiteral("SELECT Count(*)") + Condicao(), {m_numero, m_veiculo});
    return rs->Eof() ? 0 : rs->Fields(0).Value().toInt();
}

// Example with roster "12" and two drivers, the last rows being order 3 (A, 07:00) and order 4 (B,
// 19:00). The next start is 19:00 plus 12 hours, 07:00 of the following day. One rotation then
// writes order 5 for A, 07:00 to 19:00, and order 6 for B, 19:00 to 07:00, and answers 2.
int EscalaAmbulancia::Gera(int rotacoes) {
    if (m_motoristas < 1 || rotacoes < 1) return 0;
    struct Turno {
        QVariant motorista;
        qint64 ordem;
        QDateTime inicio;
    };
    // The latest rotation is read under the write lock the unit takes, so a rotation another station
    // adds meanwhile is continued, never generated over.
    engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
    QList<Turno> ultima; // the latest rotation, highest order first
    {
        auto rs = m_banco.OpenRecordset(QStringLiteral("SELECT Codigo_m, Escala_ordem, Data_inicio, Hora") + Condicao() +
                                            QStringLiteral(" ORDER BY Escala_ordem DESC, Data_inicio DESC, Hora DESC"),
                                        {m_numero, m_veiculo});
        // Stops after one rotation's worth of rows. A roster with fewer rows than drivers gives a
        // shorter rotation, and only those rows are repeated.
        for (; !rs->Eof() && ultima.size() < m_motoristas; rs->MoveNext())
            ultima.append({rs->Fields(0).Value(), rs->Fields(1).Value().toLongLong(),
                           QDateTime(DiaDe(rs->Fields(2).Value()), HoraDoDia(rs->Fields(3).Value()))});
    }
    if (ultima.isEmpty()) return 0;
    // The roster number doubles as the shift length in hours: "12" gives 43200 seconds.
    const qint64 duracaoS = qint64(m_numero.toInt()) * 3600;
    qint64 ordem = ultima.first().ordem;
    QDateTime inicio = ultima.first().inicio.addSecs(duracaoS);
    // The rows were read newest first; reversed, the drivers come in the order they serve.
    std::reverse(ultima.begin(), ultima.end());
    const QString insere = QStringLiteral(
        "INSERT INTO Escala_item (Numero_escala, Codigo_v, Codigo_m, Escala_ordem, Data_inicio, Hora, Hora1) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    int escritos = 0;
    // The order and the start run on from one rotation to the next and are not reset.
    for (int r = 0; r < rotacoes; ++r) {
        for (const Turno& t : ultima) {
            const QDateTime fim = inicio.addSecs(duracaoS);
            // Hora1 keeps only the time of the end, so a shift that passes midnight shows an end
            // earlier than its start, and a 24-hour shift shows the two equal.
            m_banco.Execute(insere, {m_numero, m_veiculo, t.motorista, ++ordem, inicio.date(), ComoHora(inicio.time()),
                                     ComoHora(fim.time())});
            inicio = fim;
            ++escritos;
        }
    }
    unidade.commit();
    core::RegistraLog(0, QStringLiteral("Escala %1 horas do veículo %2: %3 turno(s) gerado(s)")
                             .arg(m_numero, m_veiculo)
                             .arg(escritos));
    return escritos;
}

int EscalaAmbulancia::ApagaGeradas() {
    if (m_motoristas < 1) return 0;
    // The first rotation is read under the unit's write lock, as the generation reads the last.
    engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
    QVariant limite; // the order of the first rotation's last row
    {
        auto rs = m_banco.OpenRecordset(QStringLiteral("SELECT Escala_ordem") + Condicao() +
                                            QStringLiteral(" ORDER BY Escala_ordem"),
                                        {m_numero, m_veiculo});
        // Counts rows instead of trusting the numbers: with three drivers and orders 1, 2, 5, 6, 7
        // the limit is 5, so 6 and 7 go. Comparing with 3 would have deleted the typed row 5.
        for (int lidos = 0; !rs->Eof() && lidos < m_motoristas; rs->MoveNext(), ++lidos)
            limite = rs->Fields(0).Value();
    }
    if (!limite.isValid()) return 0;
    m_banco.Execute(QStringLiteral("DELETE") + Condicao() + QStringLiteral(" AND Escala_ordem > ?"),
                    {m_numero, m_veiculo, limite});
    const int apagados = m_banco.RecordsAffected();
    unidade.commit();
    core::RegistraLog(0, QStringLiteral("Escala %1 horas do veículo %2: %3 turno(s) gerado(s) apagado(s)")
                             .arg(m_numero, m_veiculo)
                             .arg(apagados));
    return apagados;
}

} // namespace zov::registries
