#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zov::platform {

// One sheet of a new .xlsx workbook: the header row, then the rows in order from row 2. A cell
// whose value is a number (int, double) is written as a number; an invalid or empty value leaves the
// cell empty; anything else is written as its text. Each column is as wide as its longest text.
struct FolhaPlanilha {
    QString nome = QStringLiteral("Plan1");
    QStringList cabecalho;
    std::vector<std::vector<QVariant>> linhas;
};

// Writes the workbook to arquivo (beside it, then put in place whole: a failure leaves a file
// there as it was). Returns an empty text, or the reason in
// Portuguese when the file cannot be written.
QString GravaPlanilha(const QString& arquivo, const FolhaPlanilha& folha);

} // namespace zov::platform
