#pragma once

#include <QString>

#include <functional>

namespace zov::shell {

// "&Reparação": after the user confirms, compacts every database with the safe swap (the previous
// file kept as BAK), reopens them, rebuilds the rights and reseeds the sequence table; true when all
// of it was done (a failure is reported by the daily maintenance's own message). Offered only while
// no data window is open.
bool ReparaBD(const std::function<bool(const QString&)>& confirma, const std::function<void(const QString&)>& informa);

} // namespace zov::shell
