#pragma once

#include <QString>

namespace zov::lancamentos {

// Who gives a posting its number, by the first character of the entity record's "Numeracao"
// ("AUTOMÁTICA" / "MANUAL").
enum class ModoNumeracao {
    Automatica, // "A": the number field is closed; Enter in the date field draws the number
    Manual,     // "M": the user types the number
    Nenhuma,    // anything else: the field is closed and nothing is drawn
};

// The numbering mode of the entity record (core gTbUsuario); Nenhuma when it cannot be read.
ModoNumeracao LeModoNumeracao();

// The working-year check: true when `ano` (four characters) is the entity record's "Exercicio".
// The window shows kTextoAnoIncompativel when it is false.
bool Checa_Ano(const QString& ano);

inline const QString kTextoAnoIncompativel = QStringLiteral("Ano incompatível com o exercício no cadastro do Usuário");
inline const QString kTextoDataInvalida = QStringLiteral("Favor informar uma data válida!");

} // namespace zov::lancamentos
