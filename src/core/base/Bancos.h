#pragma once

#include <array>

namespace zov::core {

// File names of the three databases of a managing unit, by their fixed index:
// 0 the main database, 1 the clients database, 2 the third database.
inline constexpr std::array<const char*, 3> kBancos{"VEICULO.MDB", "CLIENTES.MDB", "XAL.MDB"};

} // namespace zov::core
