#!/usr/bin/env bash
# Sets up a fresh machine, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# CI also fuzzes the terminal codecs for a bounded time (under 3 minutes, build included).
if [ "${CI:-}" = "true" ]; then bash scripts/fuzz.sh; fi
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
