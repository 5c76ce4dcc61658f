#pragma once

#include <QList>
#include <QString>

namespace zov::platform {

// A word of a text: where it starts and how many characters it has.
struct PalavraTexto {
    qsizetype inicio = 0;
    qsizetype tamanho = 0;
};

// The words of a text to be spell-checked: runs of letters, joined by an apostrophe or a hyphen
// between two letters ("d'água", "guarda-chuva"). A run that touches a digit ("3a", "KM10") is a
// code, not a word, and is left out.
QList<PalavraTexto> PalavrasTexto(const QString& texto);

} // namespace zov::platform
