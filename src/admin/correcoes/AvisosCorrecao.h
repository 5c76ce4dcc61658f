#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace zov::engine {
class DbError;
}

namespace zov::admin {

// How the correction, import and export windows speak to the user. Tests replace the functions
// to read the messages and answer the questions without a modal loop.
struct AvisosCorrecao {
    // A message box titled gTituloMsg with the icon given.
    std::function<void(QMessageBox::Icon icone, const QString& texto)> mensagem;
    // A Yes/No question (question icon); true for Yes.
    std::function<bool(const QString& texto)> pergunta;
    // An engine failure, in the error box.
    std::function<void(const engine::DbError& erro)> erro;
    // The current group's right (1 consult, 2 insert, 3 alter, 4 delete) on a table of database bd.
    std::function<bool(int bd, const QString& tabela, int item)> permissao;
};

// The boxes of the program (the shell's message boxes, the error box, the rights tables).
AvisosCorrecao AvisosCorrecaoPadrao();

// The boxes in use; AvisosCorrecaoPadrao() until replaced.
AvisosCorrecao& AvisosCorrecoes();

} // namespace zov::admin
