#pragma once

#include <QString>

namespace zov::shell {

// The answers of Executar, built and read in one place.
struct RespostaExecutar {
    // An error text split into its parts.
    struct Erro {
        QString origem;
        int numero = 0;
        QString descricao;
    };

    // source "|" number " - " description.
    static QString TextoErro(const QString& origem, int numero, const QString& descricao);

    // The answer of code 24 when another station changed the record: caption "|" 3600 (form view) or
    // 3601 (grid view, any vgEmBrowse other than 0) "|" the message (resource text 122).
    static QString TextoConcorrencia(const QString& titulo, int vgEmBrowse, const QString& mensagem);

    // True when resposta holds a "|" and a "-" and the first "|" comes before the first "-": the
    // caller shows it through the error box; any other non-empty answer is a message shown unchanged.
    static bool EhTextoErro(const QString& resposta);

    // The parts of an error text: the source is the text before the first "|"; the number is read from
    // the start of the rest (0 when it does not begin with one); the description is what follows the
    // first "-" of the rest, leading blanks removed (the empty text when the rest has no "-").
    static Erro Interpreta(const QString& resposta);
};

} // namespace zov::shell
