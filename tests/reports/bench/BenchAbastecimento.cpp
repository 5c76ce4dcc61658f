#include "bench/EntradaBench.h"

namespace zov::bench {

EntradasBench BenchAbastecimento() {
    return {};
}

} // namespace zov::bench
