#!/usr/bin/env bash
# Runs the model-checked random walk with any seed and length.
# Usage: scripts/randomwalk.sh SEED [EVENTS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build >/dev/null
QT_QPA_PLATFORM=offscreen MORVALISTRE_WALK_SEED="${1:?seed}" MORVALISTRE_WALK_EVENTS="${2:-5000}" \
  ./build/tests/tst_randomwalk
