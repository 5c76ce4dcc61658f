#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# every test there; any report of either sanitizer fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zov-ccache}" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j "${ZOV_JOBS:-$(nproc)}"
cd build-asan
# Tests that run the stock sqlite3 shell make it load the program folder's zov_sqlite extension,
# which is built with the sanitizers: the shell is not, and the ASan runtime refuses to start
# unless it is the first library of the process. The tests find, ahead on their PATH, a sqlite3
# that preloads the runtime into the real shell, with leak detection off for that shell alone
# (its own allocations are not the program's).
compilador="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' CMakeCache.txt)"
runtime_asan="$("$compilador" -print-file-name=libasan.so)"
sqlite3_real="$(command -v sqlite3)"
mkdir -p sanitizer-bin
cat > sanitizer-bin/sqlite3 <<EOF_SQLITE3
#!/bin/sh
LD_PRELOAD="$runtime_asan\${LD_PRELOAD:+:\$LD_PRELOAD}" \\
ASAN_OPTIONS="\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}detect_leaks=0" exec "$sqlite3_real" "\$@"
EOF_SQLITE3
chmod +x sanitizer-bin/sqlite3
PATH="$PWD/sanitizer-bin:$PATH" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" ctest --output-on-failure --no-tests=error -j "${ZOV_TEST_JOBS:-$(nproc)}" "$@"
