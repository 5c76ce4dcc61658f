#pragma once

#include <QString>

#include <vector>

namespace zov::municipio {

class Aleatorio;

// Word lists the municipality's texts are drawn from (upper case, as the entry windows keep them).
struct Nomes {
    static const std::vector<QString>& secretarias();
    static const std::vector<QString>& prenomes();
    static const std::vector<QString>& sobrenomes();
    static const std::vector<QString>& ruas();
    static const std::vector<QString>& bairros();
    static const std::vector<QString>& municipios();
    static const std::vector<QString>& percursos();
    static const std::vector<QString>& locais();
    static const std::vector<QString>& infracoes();

    // "MARIA DA SILVA SOUZA"
    static QString pessoa(Aleatorio& a);
    // "RUA SETE DE SETEMBRO, 123"
    static QString endereco(Aleatorio& a);
};

} // namespace zov::municipio
