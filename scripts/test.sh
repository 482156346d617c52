#!/usr/bin/env bash
# Sets up, builds and runs the tests, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
