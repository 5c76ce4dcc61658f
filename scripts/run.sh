#!/usr/bin/env bash
# Installs what is missing, builds, and starts ZOV from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cd build/bin
exec ./ZOV "$@"
