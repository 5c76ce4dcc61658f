#pragma once

#include <QMessageBox>
#include <QString>

namespace zov::engine {
class DbError;
}

namespace zov::admin {

// How the correction, import and export windows speak to the user: the shell's boxes, the error
// box and the rights tables (or what a test set in their place, admin/correcoes/Costuras.h).

// A message box titled gTituloMsg with the icon given.
void MensagemCorrecao(QMessageBox::Icon icone, const QString& texto);
// A Yes/No question (question icon); true for Yes.
bool PerguntaCorrecao(const QString& texto);
// An engine failure, in the error box.
void ErroCorrecao(const engine::DbError& erro);
// The current group's right (1 consult, 2 insert, 3 alter, 4 delete) on a table of database bd.
bool PermissaoCorrecao(int bd, const QString& tabela, int item);

} // namespace zov::admin
