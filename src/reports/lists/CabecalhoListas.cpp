#include "reports/lists/CabecalhoListas.h"

#include "output/SaidaRelatorio.h"

namespace zov::reports {

namespace {

QString Numero(double v) {
    return QString::number(v, 'g', 10);
}

} // namespace

QString FormatoLinha(double x1, double y1, double x2, double y2) {
    return QStringLiteral("LIN=B0/%1/%2/%3/%4").arg(Numero(x1), Numero(y1), Numero(x2), Numero(y2));
}

void Regua(output::SaidaRelatorio& saida, double x1, double y1, double x2, double y2) {
    saida.ImprimeItem(QString(), x1, y1, FormatoLinha(x1, y1, x2, y2));
}

QString NomeOrgao() {
    return {};
}

} // namespace zov::reports
