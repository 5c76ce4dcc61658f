#include "postings/viagens/TrocasDevidas.h"

namespace zov::lancamentos {

QString SqlTrocasDevidas(const TipoTroca& tipo) {
    const QString marca = QString::fromUtf8(tipo.marca);
    const QString intervalo = QString::fromUtf8(tipo.intervalo);
    // The highest reading per vehicle is grouped once over the fill-ups; plain columns only in the
    // select list (no aggregate), so the date keeps its type; GROUP BY leaves one row when two
    // fill-ups share both the highest reading and its date.
    return QStringLiteral(
               "SELECT v.Placa AS Placa, v.Codigo_v AS Codigo_v, v.Codigo_m AS Codigo_m, "
               "v.[Codigo secretaria] AS [Codigo secretaria], v.%2 AS Km_oleo, v.%1 AS Odometro_troca, "
               "a.Kmrodados AS Kmrodados, a.[Data abastece] AS [Data abastece] "
               "FROM (Veiculo AS v INNER JOIN (SELECT Veiculo, MAX(Kmrodados) AS Maior FROM Abastecimento "
               "GROUP BY Veiculo) AS m ON m.Veiculo = v.Codigo_v) "
               "INNER JOIN Abastecimento AS a ON (a.Veiculo = v.Codigo_v AND a.Kmrodados = m.Maior) "
               "WHERE v.%1 > 0 AND m.Maior >= v.%1 "
               "AND a.[Data abastece] = (SELECT MAX(c.[Data abastece]) FROM Abastecimento AS c "
               "WHERE c.Veiculo = v.Codigo_v AND c.Kmrodados = m.Maior) "
               "GROUP BY v.Placa, v.Codigo_v, v.Codigo_m, v.[Codigo secretaria], v.%2, v.%1, a.Kmrodados, a.[Data abastece]")
        .arg(marca, intervalo);
}

} // namespace zov::lancamentos
