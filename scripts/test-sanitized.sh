#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer (leak checks included) and
# UndefinedBehaviorSanitizer, and runs the whole suite there: any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-sanitized -DCMAKE_BUILD_TYPE=Debug -DMORVALISTRE_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-sanitized --output-on-failure --parallel "$(nproc)"
