#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

namespace zov::engine::dialect {

// A date/time value as the engine holds it: a day and a time of day. A time-only value lies
// on the engine's day zero (30/12/1899).
struct DataHora {
    QDate data;
    QTime hora{0, 0};

    bool operator==(const DataHora&) const = default;
};

namespace datas {

inline const QDate kDiaZero{1899, 12, 30};

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM[:SS]" — the stored form.
std::optional<DataHora> deIso(QStringView texto);
// The workstation's short date, day first: "dd/mm/yyyy", "dd/mm/yy", "dd-mm-yyyy", optionally
// followed by "hh:mm[:ss]"; a time alone ("hh:mm[:ss]"); or the stored ISO form.
std::optional<DataHora> deTextoLocal(QStringView texto);
// Content of a #...# literal: month first ("mm/dd/yyyy [hh:mm:ss]") or ISO "yyyy-mm-dd".
std::optional<DataHora> deLiteral(QStringView texto);

// Stored form: "YYYY-MM-DD" at midnight, else "YYYY-MM-DD HH:MM:SS".
QString paraIso(const DataHora& d);

// The engine's dates run from the year 100 to 9999 (the stored text has four-digit years).
bool noIntervalo(const QDate& d);

// Days since day zero, the time as the fraction of a day.
double paraSerial(const DataHora& d);
// Nothing for a serial outside noIntervalo().
std::optional<DataHora> deSerial(double serial);

} // namespace datas
} // namespace zov::engine::dialect
