#pragma once

#include <QString>

namespace zov::shell {

// pasta with "/" appended when it does not end in one (the empty text stays empty).
QString ComBarraFinal(const QString& pasta);

// Makes sure that every level of pasta exists, creating the missing ones from the top down.
// The empty text when the whole path exists afterwards; otherwise the first level that could not
// be created (a relative path counts from the current folder).
QString CriaNiveisPasta(const QString& pasta);

} // namespace zov::shell
