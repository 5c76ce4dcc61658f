#include "bench/EntradaBench.h"

namespace zov::bench {

EntradasBench BenchVeiculos() {
    return {};
}

} // namespace zov::bench
