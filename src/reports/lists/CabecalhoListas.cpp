/*
 * Draws the parts that list reports have in common: a rule and the title block at the top of a
 * page. A rule is an item with an empty value whose format string carries the line's coordinates,
 * so Regua relies on FormatoLinha for the drawing itself. All positions are absolute millimetres
 * on the page.
 */
#include "reports/lists/CabecalhoListas.h"

#include "core/bancos/NomeOrgao.h"
#include "output/SaidaRelatorio.h"
#include "output/TelaRelatorioBase.h"

namespace zov::reports {

namespace {

// QString::number ignores the locale, so the decimal separator is a point even on a Portuguese
// system. Format 'g' drops trailing zeros: 194.70 becomes "194.7".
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

// Title, date and page come from the caller, while the managing body and the entity name are
// looked up on each call.
void BlocoTitulo(output::SaidaRelatorio& s, const QString& titulo, const QDate& emissao, int pagina) {
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, QStringLiteral("W=700|L=192|JC=191.79"));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 10.58, QStringLiteral("L=200|JC=200"));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 2.91, 14.81, QStringLiteral("L=192|JC=191.79"));
    s.ImprimeItem(titulo, 2.91, 19.04, QStringLiteral("L=192|JC=191.79"));
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 3.43, 18.25, QStringLiteral("L=17"));
    s.ImprimeItem(emissao, 20.37, 18.25, QStringLiteral("L=16"), QStringLiteral("99/99/9999"));
    s.ImprimeItem(QStringLiteral("PAG:"), 186.86, 18.25, QStringLiteral("L=12|JD"));
    s.ImprimeItem(pagina, 193.56, 18.25, QStringLiteral("L=6|JD"), QStringLiteral("9999"));
}

} // namespace zov::reports
