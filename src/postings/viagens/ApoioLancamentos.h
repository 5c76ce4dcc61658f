#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace zov::shell {
class TelaEntrada;
}

// Small steps the trip and fine windows share.
namespace zov::lancamentos {

// True while the window inserts or alters a record.
bool Editando(const shell::TelaEntrada& janela);

// Puts today's date into an empty date field as a typed change would; true when it did.
bool PoeDataDeHoje(shell::TelaEntrada& janela, int campo);

// Enter in a memo field: its text in upper case and the focus to the next field (no line break).
void ConfirmaMemo(shell::TelaEntrada& janela, int campo);

// After the record set was reopened: back on the record with these values of the default index
// (date and number), else where it stood; then Reposition.
bool SincronizaPorChave(shell::TelaEntrada& janela, const QVariantList& chave);

// A field of the vehicle with code codigo (Null when there is none).
QVariant CampoDoVeiculo(const QString& codigo, const QString& campo);

} // namespace zov::lancamentos
