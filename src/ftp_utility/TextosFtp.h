#pragma once

#include "platform/ftp/cDirItem.h"

#include <QString>

namespace zov::ftp {

// The forms the utility's window shows its numbers, dates and attributes in.
class TextosFtp {
public:
    // "###.###.###": digits grouped by "." as in Brazil, whatever the system locale; 0 gives the
    // empty text.
    static QString Bytes(qint64 bytes);
    // Nine marks in the order A C D H N O R S T: " X " (the letter between blanks) when set,
    // " - " when not.
    static QString Atributos(const platform::cDirItem& item);
    // The date part of the time, dd/mm/yyyy.
    static QString Data(const QDateTime& quando);
};

} // namespace zov::ftp
