#!/usr/bin/env bash
# Runs tests built with sanitizers; any report fails the run. Extra arguments go to ctest.
#   scripts/test-sanitizers.sh            every test, with AddressSanitizer and
#                                         UndefinedBehaviorSanitizer, built into build-asan/
#   scripts/test-sanitizers.sh --fios     the cases whose readings run on threads of their own (the
#                                         staged reading, the query read apart, the wait relayed to
#                                         the starting thread), with ThreadSanitizer, built into
#                                         build-tsan/; scripts/tsan.supp says what it is told to
#                                         leave alone, and why
set -euo pipefail
cd "$(dirname "$0")/.."
modo=asan
if [[ "${1:-}" == "--fios" ]]; then
  modo=tsan
  shift
fi
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zov-ccache}" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
raiz="$PWD"
jobs="${ZOV_JOBS:-$(nproc)}"

# The test programs that hold the thread cases, and the cases (a ctest expression). The query read
# apart is judged through the engine's cases (its reading, its wait relayed to the starting thread,
# its stop); the windows that show it (test_montagem_consultas) are left out: Qt paints them with
# its own pool of threads, whose hand-offs (Qt's mutexes and atomics, not instrumented) are unseen,
# so every piece of work the pool takes is reported, in Qt's code alone, and the windows' part of
# the query (posting to the event loop from the reading thread) goes through Qt's queue, unseen too.
programas_fios=(test_engine_consulta test_engine_concorrencia test_relatorios_etapas zov_sqlite)
casos_fios='^test_engine_consulta\.|^test_engine_concorrencia\..*LeituraEmThread|^test_relatorios_etapas\.'

# Warnings are the plain build's to judge (scripts/build.sh, -Werror); these judge what runs.
# The cases' time limits and the tests' own guards are multiplied by how much slower the
# instrumented code runs (ZOV_ESCALA_PRAZOS, cmake/ZovHelpers.cmake): ThreadSanitizer's several
# times over (the staged reports' cases, some 20 s in the plain build on a loaded machine, take
# up to about 300 s there), so that a case that misses its limit is a race or a hang. AddressSanitizer
# keeps the plain limits, which it fits. ZOV_ESCALA_PRAZOS in the environment overrides.
if [[ "$modo" == asan ]]; then
  escala="${ZOV_ESCALA_PRAZOS:-1}"
  pasta=build-asan
  bandeiras="-O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
  ligacao="-fsanitize=address,undefined"
  alvos=()
else
  escala="${ZOV_ESCALA_PRAZOS:-5}"
  pasta=build-tsan
  bandeiras="-O1 -g -fno-omit-frame-pointer -fsanitize=thread"
  # Child processes started on shared memory (Qt's vfork) kept out of the runtime's fork
  # bookkeeping: scripts/tsan-clone.c says why.
  mkdir -p "$pasta"
  cc -O1 -fPIC -c scripts/tsan-clone.c -o "$pasta/tsan-clone.o"
  ligacao="-fsanitize=thread $raiz/$pasta/tsan-clone.o"
  alvos=()
  for p in "${programas_fios[@]}"; do alvos+=(--target "$p"); done
fi
cmake -S . -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOV_AVISOS_SAO_ERROS=OFF \
  -DCMAKE_CXX_FLAGS="$bandeiras" -DCMAKE_EXE_LINKER_FLAGS="$ligacao" -DZOV_ESCALA_PRAZOS="$escala" >/dev/null
# The build runs tools it has just built (the resource compiler): sanitized too, they are not what
# is being checked, and Qt's own threads, not instrumented, look racy to ThreadSanitizer.
TSAN_OPTIONS=report_bugs=0 cmake --build "$pasta" -j "$jobs" "${alvos[@]}"
cd "$pasta"
# Tests that run the stock sqlite3 shell make it load the program folder's zov_sqlite extension,
# which is built with the sanitizer: the shell is not, and the sanitizer's runtime refuses to
# start unless it is the first library of the process. The tests find, ahead on their PATH, a
# sqlite3 that preloads the runtime into the real shell (with leak detection off for that shell
# alone: its own allocations are not the program's).
compilador="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' CMakeCache.txt)"
runtime="$("$compilador" -print-file-name="lib$modo.so")"
sqlite3_real="$(command -v sqlite3)"
mkdir -p sanitizer-bin
cat > sanitizer-bin/sqlite3 <<EOF_SQLITE3
#!/bin/sh
LD_PRELOAD="$runtime\${LD_PRELOAD:+:\$LD_PRELOAD}" \\
ASAN_OPTIONS="\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}detect_leaks=0" exec "$sqlite3_real" "\$@"
EOF_SQLITE3
chmod +x sanitizer-bin/sqlite3
export PATH="$PWD/sanitizer-bin:$PATH"
if [[ "$modo" == asan ]]; then
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    ctest --output-on-failure --no-tests=error -j "${ZOV_TEST_JOBS:-$(nproc)}" "$@"
else
  # A report makes the case's process end with a failure (ThreadSanitizer's exit code, 66).
  TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}second_deadlock_stack=1:suppressions=$raiz/scripts/tsan.supp" \
    ctest --output-on-failure --no-tests=error -j "${ZOV_TEST_JOBS:-$(nproc)}" -R "$casos_fios" "$@"
fi
