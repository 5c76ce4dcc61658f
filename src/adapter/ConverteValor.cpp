#include "adapter/ConverteValor.h"

#include "engine/Decimal.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Tipos.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>

namespace zov::adapter {

namespace {

using namespace engine;

// The longest old text quoted in a log line.
constexpr int kCitacaoMaxima = 60;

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
    case dbCurrency:
        return QVariant::fromValue(Decimal());
    default:
        return 0;
    }
}

// The shortest text that reads back as the same double, "." as the decimal point.
QString Curto(double numero) {
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, numero);
    return QString::fromLatin1(texto, r.ptr - texto);
}

QString Curto(float numero) {
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, numero);
    return QString::fromLatin1(texto, r.ptr - texto);
}

// The value's text as the conversion reads it: numbers with "." as the decimal point.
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
    case QMetaType::Double:
        return Curto(valor.toDouble());
    case QMetaType::Float:
        return Curto(valor.toFloat());
    default:
        if (valor.userType() == qMetaTypeId<Decimal>()) {
            QString t = valor.value<Decimal>().format(Decimal::kCasas, u'.');
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            if (t.endsWith(QLatin1Char('.'))) t.chop(1);
            return t;
        }
        return valor.toString();
    }
}

// A value as the log shows it to the user: texts quoted, numbers with the decimal comma.
QString Mostra(const QVariant& valor) {
    if (!valor.isValid()) return QStringLiteral("Nulo");
    if (valor.typeId() == QMetaType::Bool) return valor.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    if (valor.typeId() == QMetaType::QString) {
        const QString t = valor.toString();
        return QLatin1Char('"') + (t.size() > kCitacaoMaxima ? t.left(kCitacaoMaxima) + QStringLiteral("...") : t) +
               QLatin1Char('"');
    }
    if (valor.typeId() == QMetaType::QByteArray) return QStringLiteral("(imagem)");
    QString t = Texto(valor);
    if (valor.typeId() != QMetaType::QDate && valor.typeId() != QMetaType::QDateTime)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

ValorConvertido Perda(const Field& destino, const QVariant& antigo, const QVariant& novo, int erro,
                      const QStringList& razoes) {
    return {novo, erro,
            QStringLiteral("%1: %2 gravado como %3 (%4)")
                .arg(destino.Name, Mostra(antigo), Mostra(novo), razoes.join(QStringLiteral(", ")))};
}

// The number a text begins with, written with "." as the decimal point ("-1234.56", "1.5e3"),
// empty when it begins with none; completo when nothing follows it. Blanks are ignored anywhere,
// as in a typed number. A text holding a "," is in the users' form: "," the decimal separator and
// "." between groups of three digits; any other uses "." as the decimal point.
struct NumeroLido {
    QString numero;
    bool completo = false;
};

NumeroLido LeNumero(const QString& texto) {
    QString t;
    for (QChar c : texto)
        if (!c.isSpace()) t += c;
    const bool formaUsuario = t.contains(QLatin1Char(','));
    qsizetype p = 0;
    const auto ehDigito = [&](qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
    const auto digitos = [&] {
        const qsizetype inicio = p;
        while (ehDigito(p))
            ++p;
        return t.mid(inicio, p - inicio);
    };
    QString sinal;
    if (p < t.size() && (t[p] == u'+' || t[p] == u'-')) sinal = t[p++];
    QString inteiro = digitos();
    if (formaUsuario)
        while (!inteiro.isEmpty() && p < t.size() && t[p] == u'.' && ehDigito(p + 1) && ehDigito(p + 2) &&
               ehDigito(p + 3) && !ehDigito(p + 4)) {
            inteiro += t.mid(p + 1, 3);
            p += 4;
        }
    QString fracao;
    if (p < t.size() && t[p] == (formaUsuario ? u',' : u'.')) {
        ++p;
        fracao = digitos();
    }
    if (inteiro.isEmpty() && fracao.isEmpty()) return {};
    NumeroLido lido;
    lido.numero = sinal + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro);
    if (!fracao.isEmpty()) lido.numero += QLatin1Char('.') + fracao;
    if (p < t.size() && QStringLiteral("EeDd").contains(t[p])) {
        const qsizetype antes = p++;
        QString expoente;
        if (p < t.size() && (t[p] == u'+' || t[p] == u'-')) expoente = t[p++];
        const QString d = digitos();
        if (d.isEmpty()) p = antes;
        else lido.numero += QLatin1Char('e') + expoente + d;
    }
    lido.completo = p == t.size();
    return lido;
}

[[noreturn]] void Estouro(const Field& destino, const QString& texto) {
    throw DbError(Erro::EstouroNumerico, QStringLiteral("O valor %1 não cabe no campo %2.").arg(texto, destino.Name),
                  QStringLiteral("ADAPTA"));
}

// A number into the field's numeric type; arredondado when it does not keep every digit.
QVariant Numero(const QString& numero, const Field& destino, const QString& texto, bool& arredondado) {
    const double valor = numero.toDouble();
    const auto inteiro = [&](double minimo, double maximo) {
        const double r = std::nearbyint(valor); // half to even, as the engine rounds
        if (!std::isfinite(r) || r < minimo || r > maximo) Estouro(destino, texto);
        arredondado = r != valor;
        return QVariant(static_cast<int>(r));
    };
    switch (destino.Type) {
    case dbByte:
        return inteiro(0, 255);
    case dbInteger:
        return inteiro(-32768, 32767);
    case dbLong:
        return inteiro(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    case dbCurrency: {
        if (numero.contains(QLatin1Char('e'))) {
            if (!std::isfinite(valor) || std::fabs(valor) > 9.2e14) Estouro(destino, texto);
            const Decimal d = Decimal::fromDouble(valor);
            arredondado = d.toDouble() != valor;
            return QVariant::fromValue(d);
        }
        const std::optional<Decimal> d = Decimal::parse(numero, u'.', QChar());
        if (!d) Estouro(destino, texto);
        const qsizetype ponto = numero.indexOf(QLatin1Char('.'));
        arredondado = ponto >= 0 && numero.mid(ponto + 1 + Decimal::kCasas).contains(QRegularExpression(QStringLiteral("[1-9]")));
        return QVariant::fromValue(*d);
    }
    case dbSingle: {
        if (!std::isfinite(valor) || std::fabs(valor) > std::numeric_limits<float>::max()) Estouro(destino, texto);
        const float f = static_cast<float>(valor);
        arredondado = Curto(f) != Curto(valor);
        return f;
    }
    default:
        if (!std::isfinite(valor)) Estouro(destino, texto);
        return valor;
    }
}

ValorConvertido DoTexto(const QVariant& antigo, const Field& destino) {
    const QString texto = Texto(antigo);
    const bool branco = texto.trimmed().isEmpty();
    switch (destino.Type) {
    case dbText:
    case dbMemo:
        return {texto};
    case dbLongBinary:
        return {texto.toUtf8()};
    case dbDate: {
        const QVariant data = ConverteValor::CtoD(texto);
        if (branco || data.isValid()) return {data};
        return Perda(destino, antigo, data, ConverteValor::kConvertido, {QStringLiteral("não é uma data")});
    }
    default:
        break;
    }
    const NumeroLido lido = LeNumero(texto);
    if (lido.numero.isEmpty()) {
        const QVariant zero = Nulo(destino);
        if (branco) return {zero};
        return Perda(destino, antigo, zero, ConverteValor::kConvertido, {QStringLiteral("não é um número")});
    }
    QStringList razoes;
    if (!lido.completo) razoes << QStringLiteral("só o número do início foi lido");
    QVariant valor;
    if (destino.Type == dbBoolean) {
        const double numero = lido.numero.toDouble();
        valor = numero != 0.0;
        if (numero != 0.0 && numero != 1.0 && numero != -1.0) razoes << QStringLiteral("valor lógico");
    } else {
        bool arredondado = false;
        valor = Numero(lido.numero, destino, texto, arredondado);
        if (arredondado) razoes << QStringLiteral("arredondado");
    }
    if (razoes.isEmpty()) return {valor};
    return Perda(destino, antigo, valor, ConverteValor::kConvertido, razoes);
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

ValorConvertido ConverteValor::Converte(const QVariant& valor, int tipoOrigem, bool constante, const Field& destino) {
    if (!valor.isValid()) return {Nulo(destino)}; // Null is an invalid QVariant; it has nothing to lose
    ValorConvertido r{valor};
    // A text kept in a field of another kind (a number field holding "12,5 kg") is read as a
    // text, even when the old and new field types are the same.
    const bool textoForaDoTipo = valor.typeId() == QMetaType::QString && destino.Type != dbText &&
                                 destino.Type != dbMemo && destino.Type != dbLongBinary;
    if (constante || tipoOrigem != destino.Type || textoForaDoTipo) {
        r = DoTexto(valor, destino);
    } else if (destino.Type == dbByte || destino.Type == dbInteger || destino.Type == dbLong) {
        // A whole number of the field's own type out of its range (another tool wrote 99999 into a
        // short integer) is told as too big for the field, as one that changes type is.
        bool arredondado = false;
        Numero(QString::number(valor.toDouble(), 'g', 17), destino, Texto(valor), arredondado);
    }
    if (destino.Type == dbText && r.valor.isValid()) {
        const QString texto = r.valor.toString();
        if (texto.isEmpty() && EhCodLan(destino)) return {QVariant()};
        if (destino.Size > 0 && texto.size() > destino.Size) {
            r.valor = texto.left(destino.Size);
            r.erro = kCortado;
            r.motivo = QStringLiteral("%1: %2 cortado em %3 caracteres (tinha %4)")
                           .arg(destino.Name, Mostra(texto))
                           .arg(destino.Size)
                           .arg(texto.size());
        }
    }
    return r;
}

} // namespace zov::adapter
