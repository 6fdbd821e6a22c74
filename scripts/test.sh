#!/usr/bin/env bash
# Sets up a fresh machine, builds and runs the whole test suite.
#   bash scripts/test.sh            the suite once
#   bash scripts/test.sh --stress   on the build as it is, the whole suite three times at once with
#                                   twice as many tests running as there are cores (STRESS_CORES,
#                                   nproc by default), so a test that only passes on an idle machine fails
set -euo pipefail
cd "$(dirname "$0")/.."
# CI runs the suite on a build under AddressSanitizer and UBSan (KELTH_SANITIZE=ON
# does so by hand), in a folder of its own so that the demo's build stays as it is.
if [ "${CI:-}" = "true" ]; then export KELTH_SANITIZE="${KELTH_SANITIZE:-ON}"; fi
if [ "${KELTH_SANITIZE:-OFF}" = "ON" ]; then export BUILD_DIR="${BUILD_DIR:-build-asan}"; fi
export QT_QPA_PLATFORM=offscreen

if [ "${1:-}" = "--stress" ]; then
  dir="${BUILD_DIR:-build}"
  cores="${STRESS_CORES:-$(nproc)}"
  # Twice the cores in all, shared by the three runs.
  jobs=$(((2 * cores + 2) / 3))
  logs="$dir/stress"
  rm -rf "$logs"
  mkdir -p "$logs"
  # The test lists found once, before three runs would rewrite them at once.
  ctest --test-dir "$dir" -N >/dev/null
  start=$(date +%s)
  pids=()
  for run in 1 2 3; do
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure --output-log "$logs/run$run.log" >"$logs/out$run.log" 2>&1 &
    pids+=($!)
  done
  status=0
  for run in 1 2 3; do
    if ! wait "${pids[$((run - 1))]}"; then status=1; fi
    summary=$(grep -E "tests passed|tests failed" "$logs/out$run.log" | tail -n 1)
    echo "stress run $run: ${summary:-no summary}"
    grep -E "^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception)" "$logs/out$run.log" || true
  done
  echo "stress: 3 runs of $jobs jobs each on $cores cores, $(($(date +%s) - start)) s; logs in $logs"
  exit $status
fi

bash scripts/setup.sh
# CI also fuzzes the terminal codecs for a bounded time (under 3 minutes, build included).
if [ "${CI:-}" = "true" ]; then bash scripts/fuzz.sh; fi
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
