/*
 * Name lookups over the parsed schema's lists. The five methods share one linear search that
 * ignores case and walks the list in order.
 */
#include "core/schema/EsquemaDef.h"

namespace zov::core {

namespace {

// The result points at the element inside the list itself, so a later append to that list can
// leave the pointer dangling.
template <typename Lista> auto Procura(const Lista& lista, const QString& nome) -> decltype(&lista.front()) {
    for (const auto& item : lista) {
        if (item.nome.compare(nome, Qt::CaseInsensitive) == 0) return &item;
    }
    return nullptr;
}

} // namespace

const CampoDef* TabelaDef::campo(const QString& nomeCampo) const {
    return Procura(campos, nomeCampo);
}
const IndiceDef* TabelaDef::indice(const QString& nomeIndice) const {
    return Procura(indices, nomeIndice);
}
const TabelaDef* Esquema::tabela(const QString& nome) const {
    return Procura(tabelas, nome);
}
const RelacaoDef* Esquema::relacao(const QString& nome) const {
    return Procura(relacoes, nome);
}
const ConsultaDef* Esquema::consulta(const QString& nome) const {
    return Procura(consultas, nome);
}

} // namespace zov::core
