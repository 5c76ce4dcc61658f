/*
 * Builds the plain text of the audit log: the header describing tables and events, the event
 * lines, the start of a record line and the text of single field values. The functions keep no
 * state and read resource texts, captions and gSepDecimal at the moment of the call.
 * CampoRegistrado is the shared filter for logged fields: the header uses it for the captions and
 * RegistroAlteracao for the values, so both leave out the same fields.
 */
#include "core/auditoria/LinhasLog.h"

#include "core/base/Recursos.h"
#include "core/base/Separadores.h"
#include "core/base/Textos.h"
#include "core/schema/DicionarioCampo.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"

namespace zov::core::linhaslog {

namespace {

constexpr qint32 kTextoSistema = 1140;
constexpr qint32 kTextoEvento = 1141;
const QDate kDiaZero(1899, 12, 30); // the date part of a time alone

QString LinhaTabela(const engine::TableDef& tabela) {
    QString linha = u'*' + tabela.Name + kNbsp;
    for (int i = 0; i < tabela.Fields.Count(); ++i) {
        const engine::Field& campo = tabela.Fields[i];
        if (!CampoRegistrado(campo)) continue;
        // The separator follows the field's position, not what was already written: if field 0 is
        // not logged, the captions begin with ";". RegistroAlteracao::Valores places its NBSP by
        // the same rule.
        if (i != 0) linha += u';';
        linha += DicionarioCampo(campo.Name, kItemLegenda);
    }
    return linha;
}

QString TextoDoDinheiro(const Decimal& valor) {
    QString texto = valor.format(Decimal::kCasas, gSepDecimal.isEmpty() ? QChar(u',') : gSepDecimal.at(0));
    // The decimal separator stops this loop, so zeros of the whole part survive: with "," as
    // separator, "100,5000" becomes "100,5", while "100,0000" becomes "100," here and "100" below.
    while (texto.endsWith(u'0'))
        texto.chop(1);
    if (texto.endsWith(gSepDecimal)) texto.chop(gSepDecimal.size());
    return texto;
}

} // namespace

QString DataHora(const QDateTime& momento) {
    return momento.toString(QStringLiteral("yyyy/MM/dd hh:mm"));
}

QStringList Cabecalho(engine::Database& db, const QString& nomeAplicacao) {
    QStringList linhas{QStringLiteral("Aplicação = ") + nomeAplicacao};
    for (const engine::TableDef& tabela : db.TableDefs()) {
        if (tabela.Attributes & (engine::dbSystemObject | engine::dbHiddenObject)) continue;
        // Leaves out tables such as "PW~Usuarios" and "SYS~Sequencial".
        if (tabela.Name.contains(u'~')) continue;
        linhas << LinhaTabela(tabela);
    }
    // Events get a line shaped like a table's; LinhaEvento writes the same text 1140 where a
    // record line has its table name.
    linhas << u'*' + LeRecurso(kTextoSistema) + kNbsp + LeRecurso(kTextoEvento);
    return linhas;
}

QString LinhaEvento(const QDateTime& momento, const QString& usuario, const QString& texto) {
    return DataHora(momento) + kNbsp + LeRecurso(kTextoSistema) + kNbsp + usuario + kNbsp +
           QStringLiteral("[A]") + kNbsp + texto;
}

QString CabecaRegistro(const QDateTime& momento, const QString& tabela, const QString& usuario,
                       QChar codigo) {
    return DataHora(momento) + kNbsp + tabela + kNbsp + usuario + kNbsp + u'[' + codigo + u']' + kNbsp;
}

bool CampoRegistrado(const engine::Field& campo) {
    return campo.Type != engine::dbLongBinary && !campo.Name.contains(u'~');
}

QString TextoDoCampo(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return {};
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime momento = valor.toDateTime();
        // A value of 30/12/1899 14:05:00 is written as "14:05:00".
        if (momento.date() == kDiaZero) return momento.toString(QStringLiteral("hh:mm:ss"));
        return momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        break;
    }
    // Decimal is tested outside the switch because a custom type's id is assigned at run time and
    // cannot be a case label.
    if (valor.metaType() == QMetaType::fromType<Decimal>()) return TextoDoDinheiro(valor.value<Decimal>());
    return TextoDoValor(valor);
}

} // namespace zov::core::linhaslog
