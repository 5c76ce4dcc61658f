#include "adapter/ConverteValor.h"

#include "core/base/Numeros.h"
#include "engine/Decimal.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Tipos.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <limits>

namespace zov::adapter {

namespace {

using namespace engine;

bool EhCodLan(const Field& f) {
    return f.Name.toUpper() == QLatin1String("COD~LAN");
}

QVariant Nulo(const Field& destino) {
    switch (destino.Type) {
    case dbText:
        return EhCodLan(destino) ? QVariant() : QVariant(QString());
    case dbMemo:
        return QString();
    case dbDate:
    case dbLongBinary:
        return {};
    case dbBoolean:
        return false;
    default:
        return 0;
    }
}

QString Texto(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        if (valor.userType() == qMetaTypeId<Decimal>())
            return valor.value<Decimal>().format(4, u'.');
        return valor.toString();
    }
}

[[noreturn]] void Estouro(const Field& destino, const QString& texto) {
    throw DbError(Erro::EstouroNumerico,
                  QStringLiteral("O valor %1 não cabe no campo %2.").arg(texto, destino.Name),
                  QStringLiteral("ADAPTA"));
}

QVariant Inteiro(double numero, double minimo, double maximo, const Field& destino, const QString& texto) {
    const double arredondado = std::nearbyint(numero); // half to even, as the engine rounds
    if (!std::isfinite(arredondado) || arredondado < minimo || arredondado > maximo) Estouro(destino, texto);
    return static_cast<int>(arredondado);
}

QVariant DoTexto(const QString& texto, const Field& destino) {
    switch (destino.Type) {
    case dbText:
    case dbMemo:
        return texto;
    case dbDate:
        return ConverteValor::CtoD(texto);
    case dbBoolean:
        return core::NumeroInicial(texto) != 0.0;
    case dbLongBinary:
        return texto.toUtf8();
    default:
        break;
    }
    const double numero = core::NumeroInicial(texto);
    switch (destino.Type) {
    case dbByte:
        return Inteiro(numero, 0, 255, destino, texto);
    case dbInteger:
        return Inteiro(numero, -32768, 32767, destino, texto);
    case dbLong:
        return Inteiro(numero, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), destino, texto);
    case dbCurrency:
        if (std::fabs(numero) > 9.2e14) Estouro(destino, texto);
        return QVariant::fromValue(Decimal::fromDouble(numero));
    case dbSingle:
        if (std::fabs(numero) > std::numeric_limits<float>::max()) Estouro(destino, texto);
        return static_cast<float>(numero);
    default:
        return numero;
    }
}

} // namespace

QVariant ConverteValor::CtoD(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid()) {
            if (QLatin1String(formato) == QLatin1String("dd/MM/yy") && d.year() < 1930) d = d.addYears(100);
            return d;
        }
    }
    for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(formato));
        if (d.isValid()) return d;
    }
    return {};
}

QVariant ConverteValor::Converte(const QVariant& valor, int tipoOrigem, bool constante, const Field& destino) {
    if (!valor.isValid()) return Nulo(destino); // Null is an invalid QVariant
    QVariant convertido = valor;
    if (constante || tipoOrigem != destino.Type) convertido = DoTexto(Texto(valor), destino);
    if (destino.Type == dbText && convertido.isValid()) {
        const QString texto = convertido.toString();
        if (texto.isEmpty() && EhCodLan(destino)) return {};
        if (destino.Size > 0 && texto.size() > destino.Size) return texto.left(destino.Size);
    }
    return convertido;
}

} // namespace zov::adapter
