#pragma once

#include "engine/Costura.h"

#include <QMessageBox>
#include <QString>

namespace zov::engine {
class DbError;
}

namespace zov::admin::costuras {

// What the correction, import and export windows show or ask in place of their boxes (see
// AvisosCorrecao.h): a test reads the messages and answers the questions without a modal loop.
inline Costura<void(QMessageBox::Icon icone, const QString& texto)> MensagemDaCorrecao;
inline Costura<bool(const QString& texto)> PerguntaDaCorrecao;
inline Costura<void(const engine::DbError& erro)> ErroDaCorrecao;
// The current group's right on a table in place of the rights tables': a test grants or refuses it.
inline Costura<bool(int bd, const QString& tabela, int item)> PermissaoDaCorrecao;

} // namespace zov::admin::costuras
