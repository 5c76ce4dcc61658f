/*
 * Converts SQLite values into the text, numbers and dates that SQL functions compute with, and
 * hands their results or failures back to SQLite. Reading goes by the value's storage class:
 * numbers are taken directly, texts are parsed, and a value that gives no number or date comes
 * back as nullopt. On the way out, the text and date writers check their limits before converting,
 * and a breach becomes a numbered failure, which reaches SQLite through resultaErro. No state is
 * kept between calls.
 */
#include "engine/dialect/Valores.h"

#include <cmath>
#include <exception>
#include <new>
#include <sqlite3.h>

namespace zov::engine::dialect::valores {

bool nulo(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool numerico(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A whole number below 1e15 goes through qint64, so it prints with no exponent. The rest keep 15
// significant digits, which hides binary noise: 0.1 + 0.2 gives "0,3", and 1e20 gives "1E+20".
QString textoDeNumero(double d) {
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    QString s = QString::number(d, 'g', 15).toUpper();
    s.replace(u'.', u',');
    return s;
}

QString texto(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return textoDeNumero(sqlite3_value_double(v));
    case SQLITE_NULL:
        return QString();
    default:
        // Blobs land here too and are read as UTF-8. Passing the byte count keeps a text whole
        // when it has a zero byte inside.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                 sqlite3_value_bytes(v));
    }
}

std::optional<double> numeroDeTexto(const QString& entrada) {
    QString s = entrada.trimmed();
    if (s.isEmpty()) return std::nullopt;
    // With a "," the "," is the decimal separator and "." groups thousands; otherwise "." is decimal.
    if (s.contains(u',')) {
        s.remove(u'.');
        s.replace(u',', u'.');
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<double> numero(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        // Integers beyond 2^53 may lose their last digits in the double.
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return numeroDeTexto(texto(v));
    default:
        return std::nullopt;
    }
}

namespace {

// The stored form read straight from the bytes, the common case of every date function.
std::optional<DataHora> isoRapido(const unsigned char* s, int n) {
    // Only the lengths of "2024-03-05" and "2024-03-05 14:30:00" are tried; any other text is left
    // to the slower parser in data().
    if (n != 10 && n != 19) return std::nullopt;
    auto num = [&](int de, int digitos) {
        int r = 0;
        for (int i = de; i < de + digitos; ++i) {
            if (s[i] < '0' || s[i] > '9') return -1;
            r = r * 10 + (s[i] - '0');
        }
        return r;
    };
    if (s[4] != '-' || s[7] != '-') return std::nullopt;
    const QDate d(num(0, 4), num(5, 2), num(8, 2));
    if (!d.isValid()) return std::nullopt;
    if (n == 10) return DataHora{d, QTime(0, 0)};
    if (s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
    const QTime t(num(11, 2), num(14, 2), num(17, 2));
    if (!t.isValid()) return std::nullopt;
    return DataHora{d, t};
}

} // namespace

// A number is a serial of days. A text that isoRapido refuses still gets a second reading by
// deTextoLocal, while null and blobs give nullopt.
std::optional<DataHora> data(sqlite3_value* v) {
    if (numerico(v)) return datas::deSerial(sqlite3_value_double(v));
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    if (auto d = isoRapido(sqlite3_value_text(v), sqlite3_value_bytes(v))) return d;
    return datas::deTextoLocal(texto(v));
}

void resultaTexto(sqlite3_context* ctx, const QString& s) {
    if (s.size() > kTextoMaximo) return resultaFalha(ctx, Falha::Cadeia);
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because u is destroyed when this
    // function returns.
    sqlite3_result_text64(ctx, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultaNumero(sqlite3_context* ctx, double d) {
    // 9.0e15 lies just below 2^53, so the cast to a 64-bit integer is exact: 2.0 goes out as
    // INTEGER 2, 2.5 as REAL.
    if (d == std::floor(d) && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

void resultaData(sqlite3_context* ctx, const DataHora& d) {
    if (!datas::noIntervalo(d.data)) return resultaFalha(ctx, Falha::Argumento);
    resultaTexto(ctx, datas::paraIso(d));
}

void resultaFalha(sqlite3_context* ctx, Falha falha) {
    const char* texto = "";
    switch (falha) {
    case Falha::Argumento:
        texto = "Chamada de procedimento ou argumento inválido.";
        break;
    case Falha::Estouro:
        texto = "Estouro.";
        break;
    case Falha::DivisaoPorZero:
        texto = "Divisão por zero.";
        break;
    case Falha::Tipos:
        texto = "Tipos incompatíveis.";
        break;
    case Falha::Cadeia:
        texto = "Espaço de cadeia de caracteres insuficiente.";
        break;
    case Falha::Nulo:
        texto = "Uso inválido de Nulo.";
        break;
    }
    // The number is padded to four digits, so the message text starts at the same position for
    // each failure: Falha::Nulo gives "zov:0094 Uso inválido de Nulo."
    resultaErro(ctx, QStringLiteral("zov:%1 ").arg(int(falha), 4, 10, QLatin1Char('0')) +
                         QString::fromUtf8(texto));
}

// Call it only inside a catch block: the bare throw raises the current exception again to find its
// type, and with none active the program terminates. bad_alloc is caught before std::exception,
// its base class, or it would lose its own result code.
void resultaExcecaoAtual(sqlite3_context* ctx) noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "Erro interno numa função da consulta.", -1);
    }
}

void resultaErro(sqlite3_context* ctx, const QString& mensagem) {
    const QByteArray u = mensagem.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

double arredondaPar(double x, int casas) {
    const double escala = std::pow(10.0, casas);
    const double y = x * escala;
    // From 2^52 up a double holds no fraction: nothing to round.
    if (!std::isfinite(y) || std::fabs(y) >= 4503599627370496.0) return x;
    // floor, not truncation, keeps resto between 0 and 1 for negatives too: -2.5 gives piso -3 and
    // resto 0.5, and as -3 is odd the result is -2. Likewise 2.5 gives 2 and 3.5 gives 4.
    const double piso = std::floor(y);
    const double resto = y - piso;
    // Binary fractions near .5 count as .5: 2.675 is meant as the half it is written as.
    const double tolerancia = 1e-9 * std::max(1.0, std::fabs(y));
    double r;
    if (std::fabs(resto - 0.5) <= tolerancia)
        r = std::fmod(piso, 2.0) == 0.0 ? piso : piso + 1.0;
    else
        r = std::round(y);
    return r / escala;
}

} // namespace zov::engine::dialect::valores
