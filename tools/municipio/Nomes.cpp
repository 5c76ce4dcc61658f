/*
 * Holds the Portuguese word lists for the generated municipality and composes people's names and
 * street addresses from them. Each list accessor converts its literals once, on the first call,
 * and from then on hands out a reference to the same constant vector. The composed texts draw
 * their parts through the Aleatorio passed in, so the lists themselves carry no random state. The
 * order and length of a list matter, since a draw over a changed list can give another word.
 */
#include "municipio/Nomes.h"

#include "municipio/Aleatorio.h"

namespace zov::municipio {

namespace {

// Decodes each literal as UTF-8, so this source has to be saved and compiled with UTF-8 strings or
// letters such as "Ç" and "Ã" come out wrong. The resulting strings own their text.
std::vector<QString> Lista(std::initializer_list<const char*> itens) {
    std::vector<QString> v;
    for (const char* i : itens) v.push_back(QString::fromUtf8(i));
    return v;
}

} // namespace

// Holds 20 different descriptions, at indexes 0 to 19. Code that takes them by position has to
// stay within that range.
const std::vector<QString>& Nomes::secretarias() {
    // A function-local static is initialised once, even when threads race for the first call, and
    // lives until the program ends. That is why returning it by reference is valid here and in the
    // lists below.
    static const auto v = Lista({
        "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO", "SECRETARIA MUNICIPAL DE SAÚDE",
        "SECRETARIA MUNICIPAL DE EDUCAÇÃO", "SECRETARIA MUNICIPAL DE OBRAS E URBANISMO",
        "SECRETARIA MUNICIPAL DE AGRICULTURA", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL",
        "SECRETARIA MUNICIPAL DE FINANÇAS", "SECRETARIA MUNICIPAL DE MEIO AMBIENTE",
        "SECRETARIA MUNICIPAL DE TRANSPORTES", "SECRETARIA MUNICIPAL DE CULTURA",
        "SECRETARIA MUNICIPAL DE ESPORTES E LAZER", "SECRETARIA MUNICIPAL DE TURISMO",
        "SECRETARIA MUNICIPAL DE SEGURANÇA PÚBLICA", "SECRETARIA MUNICIPAL DE PLANEJAMENTO",
        "SECRETARIA MUNICIPAL DE INFRAESTRUTURA", "SECRETARIA MUNICIPAL DE HABITAÇÃO",
        "SECRETARIA MUNICIPAL DE RECURSOS HUMANOS", "SECRETARIA MUNICIPAL DE TRABALHO E RENDA",
        "SECRETARIA MUNICIPAL DE DEFESA CIVIL", "GABINETE DO PREFEITO",
    });
    return v;
}

// Men's and women's names share one list with nothing to tell them apart, so a draw cannot be
// limited to one of them.
const std::vector<QString>& Nomes::prenomes() {
    static const auto v = Lista({"JOSÉ", "JOÃO", "ANTÔNIO", "FRANCISCO", "CARLOS", "PAULO", "PEDRO", "LUCAS",
                                 "LUIZ", "MARCOS", "LUÍS", "GABRIEL", "RAFAEL", "DANIEL", "MARCELO", "BRUNO",
                                 "EDUARDO", "FELIPE", "RAIMUNDO", "RODRIGO", "MARIA", "ANA", "FRANCISCA",
                                 "ANTÔNIA", "ADRIANA", "JULIANA", "MÁRCIA", "FERNANDA", "PATRÍCIA", "ALINE",
                                 "SANDRA", "CAMILA", "AMANDA", "BRUNA", "JÉSSICA", "LETÍCIA", "JÚLIA",
                                 "LUCIANA", "VANESSA", "MARIANA", "SEBASTIÃO", "GERALDO", "SEVERINO", "CÍCERO"});
    return v;
}

// Entries are bare surnames. The linking "DA" or "DOS" is added by pessoa, so an entry that
// already had one could end up with two.
const std::vector<QString>& Nomes::sobrenomes() {
    static const auto v = Lista({"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                 "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                                 "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA",
                                 "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES", "MACHADO",
                                 "MENDES", "FREITAS", "CARDOSO", "RAMOS", "GONÇALVES", "SANTANA", "TEIXEIRA",
                                 "ARAÚJO", "MEDEIROS", "BEZERRA", "CAVALCANTE", "MONTEIRO"});
    return v;
}

// Each entry starts with its kind of street (RUA, AVENIDA, TRAVESSA), because endereco adds
// nothing but the comma and the number.
const std::vector<QString>& Nomes::ruas() {
    static const auto v = Lista({"RUA SETE DE SETEMBRO", "RUA QUINZE DE NOVEMBRO", "AVENIDA BRASIL",
                                 "RUA TIRADENTES", "RUA SANTOS DUMONT", "AVENIDA GETÚLIO VARGAS",
                                 "RUA DOM PEDRO II", "RUA BARÃO DO RIO BRANCO", "RUA DA CONCEIÇÃO",
                                 "TRAVESSA SÃO JOSÉ", "RUA PADRE CÍCERO", "AVENIDA PRESIDENTE KENNEDY",
                                 "RUA CORONEL JOSÉ BERNARDO", "RUA MANOEL FIRMINO", "RUA DO COMÉRCIO"});
    return v;
}

const std::vector<QString>& Nomes::bairros() {
    static const auto v = Lista({"CENTRO", "ALTO DA BOA VISTA", "SÃO JOSÉ", "NOVA ESPERANÇA", "BELA VISTA",
                                 "SANTA LUZIA", "PAZ", "PLANALTO", "CONJ. HABITACIONAL", "ZONA RURAL",
                                 "VILA NOVA", "SÃO FRANCISCO"});
    return v;
}

const std::vector<QString>& Nomes::municipios() {
    static const auto v = Lista({"SANTA RITA DO NORTE", "SÃO BENEDITO", "NOVA FLORESTA", "BOA ESPERANÇA",
                                 "SERRA BRANCA", "LAGOA SECA", "POÇO VERDE", "MONTE ALEGRE", "CAMPO REDONDO",
                                 "RIACHO DOS CAVALOS"});
    return v;
}

const std::vector<QString>& Nomes::percursos() {
    static const auto v = Lista({"SEDE - ZONA RURAL - SEDE", "SEDE - CAPITAL - SEDE", "TRANSPORTE ESCOLAR ROTA 1",
                                 "TRANSPORTE ESCOLAR ROTA 2", "HOSPITAL REGIONAL", "POSTOS DE SAÚDE DOS DISTRITOS",
                                 "OBRAS DO CALÇAMENTO", "COLETA DE LIXO - CENTRO", "ESTRADAS VICINAIS",
                                 "ENTREGA DE CESTAS BÁSICAS", "SERVIÇO ADMINISTRATIVO"});
    return v;
}

// Complete places: highway entries carry their kilometre and some street entries their district,
// so they need no house number.
const std::vector<QString>& Nomes::locais() {
    static const auto v = Lista({"BR-101 KM 45", "BR-230 KM 112", "PB-073 KM 8", "AVENIDA BRASIL, CENTRO",
                                 "RUA TIRADENTES, SÃO JOSÉ", "ACESSO AO HOSPITAL REGIONAL", "ANEL VIÁRIO",
                                 "AVENIDA EPITÁCIO PESSOA, CAPITAL"});
    return v;
}

// Two entries contain a literal "%", so these texts must go to printf-style functions as
// arguments, not as the format.
const std::vector<QString>& Nomes::infracoes() {
    static const auto v = Lista({"TRANSITAR EM VELOCIDADE SUPERIOR À MÁXIMA PERMITIDA EM ATÉ 20%",
                                 "ESTACIONAR EM LOCAL PROIBIDO", "AVANÇAR O SINAL VERMELHO DO SEMÁFORO",
                                 "DEIXAR DE USAR O CINTO DE SEGURANÇA", "DIRIGIR UTILIZANDO-SE DE TELEFONE CELULAR",
                                 "TRANSITAR EM VELOCIDADE SUPERIOR À MÁXIMA PERMITIDA EM MAIS DE 20%",
                                 "CONDUZIR O VEÍCULO COM O LICENCIAMENTO VENCIDO"});
    return v;
}

// Joins a first name, an optional linking word and two surnames, for example "JOSÉ " + "DOS " +
// "SANTOS " + "LIMA". The surnames are separate draws from one list, so both can be the same.
QString Nomes::pessoa(Aleatorio& a) {
    QString nome = a.um(prenomes()) + u' ';
    // The inner draw happens only when the outer one succeeds, so a name takes four or five calls
    // on the generator. The word is chosen without looking at the surname that follows it.
    if (a.chance(400)) nome += (a.chance(500) ? QStringLiteral("DA ") : QStringLiteral("DOS "));
    nome += a.um(sobrenomes()) + u' ';
    nome += a.um(sobrenomes());
    return nome;
}

QString Nomes::endereco(Aleatorio& a) {
    return a.um(ruas()) + QStringLiteral(", ") + QString::number(a.entre(1, 2500));
}

} // namespace zov::municipio
