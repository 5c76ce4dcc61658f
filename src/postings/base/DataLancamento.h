#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QLineEdit;

namespace zov::lancamentos {

// The message refusing a posting date: kTextoDataInvalida when it is no date, kTextoAnoIncompativel
// when its year is not the working year; empty for an accepted date.
QString RecusaDataLancamento(const QDate& dia);

// Checks the date of the posting being typed, on Enter in its box. A refused date is told through
// `mostra` and the focus goes back to the date box with its text selected: the posting typed so far
// stays on screen for the correction instead of being thrown away. False when refused; the caller
// then stops the key there (the next box would complain of the number not drawn).
bool AceitaDataLancamento(const QDate& dia, QLineEdit& caixa, const std::function<void(const QString&)>& mostra);

} // namespace zov::lancamentos
