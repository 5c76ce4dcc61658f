#!/usr/bin/env bash
# Configures and builds into build/ (program folder: build/bin): the whole tree, or only the
# targets named as arguments (the run command names `programas`, the program folder alone).
# A warning fails the build; ZOV_AVISOS_SAO_ERROS=OFF lets an experiment build with warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zov-ccache}"
# Paths relative to the tree, so that a fresh clone in another folder reuses the cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
jobs="${ZOV_JOBS:-$(nproc)}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${ZOV_BUILD_TYPE:-RelWithDebInfo}" \
  -DZOV_AVISOS_SAO_ERROS="${ZOV_AVISOS_SAO_ERROS:-ON}" >/dev/null
targets=()
for alvo in "$@"; do targets+=(--target "$alvo"); done
cmake --build build -j "$jobs" "${targets[@]}"
