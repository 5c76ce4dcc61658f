#pragma once

namespace zov::shell {

// A data window whose close the question confirmed goes this long after it (one timer tick), so
// that the key or click that asked is done before the window is destroyed.
inline constexpr int kIntervaloFechoMs = 5;

} // namespace zov::shell
