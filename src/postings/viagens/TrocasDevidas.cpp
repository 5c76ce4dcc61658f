#include "postings/viagens/TrocasDevidas.h"

namespace zov::lancamentos {

QString SqlTrocasDevidas(const TipoTroca& tipo) {
    const QString marca = QString::fromUtf8(tipo.marca);
    const QString intervalo = QString::fromUtf8(tipo.intervalo);
    // Vehicle by vehicle, so that the cost follows the fleet, not the fill-ups: the highest reading
    // is one step down the index on vehicle and odometer, and the fill-up that holds it one more.
    // DISTINCT keeps the vehicles' list a table of its own (its codes are unique, so it drops
    // nothing), which the join then reads first instead of walking every fill-up. Plain columns
    // only in the outer select list (no aggregate), so the date keeps its type; GROUP BY leaves one
    // row when two fill-ups share both the highest reading and its date.
    return QStringLiteral(
               "SELECT m.Placa AS Placa, m.Codigo_v AS Codigo_v, m.Codigo_m AS Codigo_m, "
               "m.[Codigo secretaria] AS [Codigo secretaria], m.Km_oleo AS Km_oleo, m.Odometro_troca AS Odometro_troca, "
               "a.Kmrodados AS Kmrodados, a.[Data abastece] AS [Data abastece] "
               "FROM (SELECT DISTINCT v.Placa AS Placa, v.Codigo_v AS Codigo_v, v.Codigo_m AS Codigo_m, "
               "v.[Codigo secretaria] AS [Codigo secretaria], v.%2 AS Km_oleo, v.%1 AS Odometro_troca, "
               "(SELECT MAX(b.Kmrodados) FROM Abastecimento AS b WHERE b.Veiculo = v.Codigo_v) AS Maior "
               "FROM Veiculo AS v WHERE v.%1 > 0) AS m "
               "INNER JOIN Abastecimento AS a ON (a.Veiculo = m.Codigo_v AND a.Kmrodados = m.Maior) "
               "WHERE m.Maior >= m.Odometro_troca "
               "AND a.[Data abastece] = (SELECT MAX(c.[Data abastece]) FROM Abastecimento AS c "
               "WHERE c.Veiculo = m.Codigo_v AND c.Kmrodados = m.Maior) "
               "GROUP BY m.Placa, m.Codigo_v, m.Codigo_m, m.[Codigo secretaria], m.Km_oleo, m.Odometro_troca, "
               "a.Kmrodados, a.[Data abastece]")
        .arg(marca, intervalo);
}

} // namespace zov::lancamentos
