#include "shell/entrada/ValoresCampo.h"

#include "core/bancos/NomeOrgao.h"

#include "engine/Decimal.h"
#include "shell/campos/Recusas.h"

#include <QDate>
#include <QDateTime>

namespace zov::shell {

bool Vazio(const QVariant& v) {
    // Null is an invalid QVariant; QVariant::isNull is not asked, since it also answers true for a
    // text whose storage is shared raw data.
    return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

QString TextoDoValor(const QVariant& v) {
    if (Vazio(v)) return {};
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().format(4, u',');
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'f', 4).replace(u'.', u',');
    default: return v.toString();
    }
}

bool ValoresDiferem(const QVariant& a, const QVariant& b) {
    if (Vazio(a) || Vazio(b)) return Vazio(a) != Vazio(b);
    return TextoDoValor(a) != TextoDoValor(b);
}

QVariant ValorParaGravar(const QVariant& valor) {
    if (Vazio(valor)) return {};
    if (valor.typeId() != QMetaType::QString) return valor;
    // Blanks at the end of a text are no part of it: a text cut at its box's width right after a
    // blank ("ATO DE 01 ") is stored, and shown after the save, without them.
    QString texto = valor.toString();
    while (texto.endsWith(u' ')) texto.chop(1);
    return texto;
}

bool MesDeEnvioValido(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.size() != 6) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    const int mes = t.left(2).toInt();
    return mes >= 1 && mes <= 12;
}

QString MensagemVazio(const QString& legenda) {
    return NomeNaRecusa(legenda) + (LegendaFeminina(legenda) ? QStringLiteral(" não pode ser vazia!")
                                                              : QStringLiteral(" não pode ser vazio!"));
}

QString MensagemInvalido(const QString& legenda) {
    return NomeNaRecusa(legenda) + (LegendaFeminina(legenda) ? QStringLiteral(" inválida!") : QStringLiteral(" inválido!"));
}

QString MensagemEnvioInvalido() {
    // The example is January of the unit's working year; without one, the form alone.
    const QString ano = core::AnoDeTrabalho();
    return QStringLiteral("Envio inválido! Digite o mês (01 a 12) e o ano, como %1.")
        .arg(ano.isEmpty() ? QStringLiteral("mmaaaa") : QStringLiteral("01") + ano);
}

} // namespace zov::shell
