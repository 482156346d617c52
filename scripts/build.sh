#!/usr/bin/env bash
# Installs what is missing, then configures and builds the program and its tests.
# Usage: scripts/build.sh [build directory] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$dir" --parallel
