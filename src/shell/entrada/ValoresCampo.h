#pragma once

#include <QString>
#include <QVariant>

namespace zov::shell {

// Null (an invalid QVariant) or a text of blanks.
bool Vazio(const QVariant& valor);

// A value as a text to compare and show: numbers with "." and no trailing zeros, dates ISO.
QString TextoDoValor(const QVariant& valor);

// True when a field's value must be taken as changed: exactly one side is empty (Null or an empty
// text), or both hold values that differ.
bool ValoresDiferem(const QVariant& a, const QVariant& b);

// The value a field controller's Value writes into the record: an empty text becomes Null, a text
// loses its trailing blanks.
QVariant ValorParaGravar(const QVariant& valor);

// A month of sending to the audit court as typed, "MMYYYY": six digits whose first two are a month
// from 01 to 12.
bool MesDeEnvioValido(const QString& texto);
// The refusal of a month of sending that is not.
QString MensagemEnvioInvalido();

// The refusals of an empty or a wrong value, naming the field by its caption (a box's label, a
// grid column's heading), the adjective agreeing with the caption's noun: "Tipo de Pagamento não
// pode ser vazio!", "Data Validade não pode ser vazia!", "Qtd. Posta inválida!".
QString MensagemVazio(const QString& legenda);
QString MensagemInvalido(const QString& legenda);

} // namespace zov::shell
