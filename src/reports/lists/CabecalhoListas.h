#pragma once

#include <QDate>
#include <QString>

namespace zov::output {
class SaidaRelatorio;
}

namespace zov::reports {

// The format of a rule from (x1, y1) to (x2, y2) mm in colour 0, numbers with a decimal point:
// "LIN=B0/1.05/22.88/194.7/22.88".
QString FormatoLinha(double x1, double y1, double x2, double y2);
// Draws that rule (an empty value placed at its first point).
void Regua(output::SaidaRelatorio& saida, double x1, double y1, double x2, double y2);

// The title block every list shares: maker, managing body, entity name, the report's title, the
// issue date and the page number.
void BlocoTitulo(output::SaidaRelatorio& saida, const QString& titulo, const QDate& emissao, int pagina);

} // namespace zov::reports
