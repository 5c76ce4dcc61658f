/*
 * Finds the heading text for a state's two-letter code by a linear search through a fixed table.
 */
#include "reports/fuel/NomeEstado.h"

namespace zov::reports {

namespace {

struct Estado {
    const char* uf;
    const char* nome; // as the heading prints it
};

// Codes must be in capitals, because the search key is converted to capitals and compared exactly.
// Names hold accents and are decoded as UTF-8.
const Estado kEstados[] = {
    {"AC", "ESTADO DO ACRE"},
    {"AL", "ESTADO DE ALAGOAS"},
    {"AP", "ESTADO DO AMAPÁ"},
    {"AM", "ESTADO DO AMAZONAS"},
    {"BA", "ESTADO DA BAHIA"},
    {"CE", "ESTADO DO CEARÁ"},
    {"DF", "DISTRITO FEDERAL"},
    {"ES", "ESTADO DO ESPÍRITO SANTO"},
    {"GO", "ESTADO DE GOIÁS"},
    {"MA", "ESTADO DO MARANHÃO"},
    {"MT", "ESTADO DE MATO GROSSO"},
    {"MS", "ESTADO DE MATO GROSSO DO SUL"},
    {"MG", "ESTADO DE MINAS GERAIS"},
    {"PA", "ESTADO DO PARÁ"},
    {"PB", "ESTADO DA PARAÍBA"},
    {"PR", "ESTADO DO PARANÁ"},
    {"PE", "ESTADO DE PERNAMBUCO"},
    {"PI", "ESTADO DO PIAUÍ"},
    {"RJ", "ESTADO DO RIO DE JANEIRO"},
    {"RN", "ESTADO DO RIO GRANDE DO NORTE"},
    {"RS", "ESTADO DO RIO GRANDE DO SUL"},
    {"RO", "ESTADO DE RONDÔNIA"},
    {"RR", "ESTADO DE RORAIMA"},
    {"SC", "ESTADO DE SANTA CATARINA"},
    {"SP", "ESTADO DE SÃO PAULO"},
    {"SE", "ESTADO DE SERGIPE"},
    {"TO", "ESTADO DO TOCANTINS"},
};

} // namespace

QString NomeDoEstado(const QString& uf) {
    // Spaces and case do not matter: " pb " becomes "PB" and finds "ESTADO DA PARAÍBA".
    const QString chave = uf.trimmed().toUpper();
    for (const Estado& e : kEstados)
        if (chave == QLatin1String(e.uf))
            return QString::fromUtf8(e.nome);
    // An empty or unknown code falls through the whole table and yields a null string, which
    // callers can test with isEmpty.
    return {};
}

} // namespace zov::reports
