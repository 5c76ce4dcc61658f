#pragma once

#include <QList>
#include <QString>

namespace zov::output {

// The pages of a page list as typed: items separated by "," or ";", each a page or a range "a-b"
// (descending when b < a); pages follow the order given, repeats allowed; an item that is not a
// number gives 0.
QList<int> LeListaPaginas(const QString& texto);

} // namespace zov::output
