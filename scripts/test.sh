#!/usr/bin/env bash
# Sets up a fresh machine, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
# CI runs the suite on a build under AddressSanitizer and UBSan (KELTH_SANITIZE=ON
# does so by hand), in a folder of its own so that the demo's build stays as it is.
if [ "${CI:-}" = "true" ]; then export KELTH_SANITIZE="${KELTH_SANITIZE:-ON}"; fi
if [ "${KELTH_SANITIZE:-OFF}" = "ON" ]; then export BUILD_DIR="${BUILD_DIR:-build-asan}"; fi
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# CI also fuzzes the terminal codecs for a bounded time (under 3 minutes, build included).
if [ "${CI:-}" = "true" ]; then bash scripts/fuzz.sh; fi
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
