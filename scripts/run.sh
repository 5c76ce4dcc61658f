#!/usr/bin/env bash
# Installs what is missing, builds the program folder (the three programs and their files; the
# test command builds the tests and benchmarks) and starts ZOV from it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh programas
cd build/bin
exec ./ZOV "$@"
