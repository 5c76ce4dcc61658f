#pragma once

// The cells of an .xlsx file as an independent reader (python3-openpyxl) sees them: one line per
// row of the first sheet, cells joined by tabs, numbers as Python writes them, empty cells empty.

#include "apoio/Espera.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zov::teste {

inline QStringList LePlanilha(const QString& arquivo) {
    QProcess py;
    py.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                             "for r in ws.iter_rows(values_only=True):\n"
                             "    print('\\t'.join('' if v is None else str(v) for v in r))\n"),
              arquivo});
    EXPECT_TRUE(py.waitForFinished(kGuardaMs));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    return QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace zov::teste
