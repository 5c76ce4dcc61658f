#pragma once

#include <QString>

namespace zov::engine {
class DbError;
}

namespace zov::shell {

// Shows an answer of a dialog's Executar as every dialog of the system shows it: an error text
// (source "|" number " - " description) through the error box, any other text in a critical box
// titled gTituloMsg. Nothing for the empty text.
void MostraRespostaDialogo(const QString& resposta);

// Shows an engine failure in the error box.
void MostraErroBanco(const engine::DbError& erro);

} // namespace zov::shell
