/*
 * Gives the report bodies their shared means of reading data and placing block headings, along
 * with two date helpers. Abre is the way to the database for LeSecretarias and for the function
 * Abridor hands out, while TituloBloco works on the page height vgPosLin.
 */
#include "reports/consumption/CorpoPreparado.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"

namespace zov::reports {

std::unique_ptr<engine::Recordset> CorpoPreparado::Abre(const QString& sql, const engine::Parametros& valores) const {
    return Banco().OpenRecordset(sql, valores, engine::dbOpenSnapshot);
}

// The function holds this body by pointer, so it must not be called after the body is gone.
std::function<std::unique_ptr<engine::Recordset>(const QString&, const engine::Parametros&)>
CorpoPreparado::Abridor() const {
    return [this](const QString& sql, const engine::Parametros& valores) { return Abre(sql, valores); };
}

std::vector<CorpoPreparado::DadosSecretaria> CorpoPreparado::LeSecretarias(const QString& secretaria) {
    const bool uma = !secretaria.isEmpty();
    // The choice of filter and the values bound below both follow uma: one question mark with one
    // value, or none. The LEN test leaves out secretariats whose code is null or empty.
    vgQueryAtual = ComFiltro(ConsultaBase(),
                             uma ? QStringLiteral("[Codigo secretaria] = ?") : QStringLiteral("LEN([Codigo secretaria]) > 0"),
                             QStringLiteral("[Codigo secretaria]"));
    std::vector<DadosSecretaria> secretarias;
    auto rs = Abre(vgQueryAtual, uma ? engine::Parametros{secretaria} : engine::Parametros{});
    for (; !rs->Eof(); rs->MoveNext())
        secretarias.push_back({rs->Fields(QStringLiteral("Codigo secretaria")).Value().toString(),
                               rs->Fields(QStringLiteral("Descricao")).Value().toString()});
    return secretarias;
}

void CorpoPreparado::TituloBloco(output::SaidaRelatorio& s, double antes, const QString& texto, double x,
                                 double limite, double depois) {
    vgPosLin += AjustaAlturaTexto(antes);
    s.ImprimeItem(texto, x, vgPosLin, output::Formato().Limite(limite));
    vgPosLin += AjustaAlturaTexto(depois);
}

// An invalid date gives an empty text.
QString DataCurta(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Leap years count: a day in February 2024 gives the 29th. An invalid date stays invalid.
QDate UltimoDiaDoMes(const QDate& data) {
    return data.isValid() ? QDate(data.year(), data.month(), data.daysInMonth()) : QDate();
}

} // namespace zov::reports
