#!/usr/bin/env bash
# Clean-build figures: wall time of a build from nothing (no compiler cache),
# summed unit time, the ten slowest units and their peak memory, the test phase.
#   bash scripts/build-stats.sh [jobs]      e.g. 2 on a two-core machine
# With jobs given, the build is pinned to that many cores (taskset; STATS_CPUS
# picks them, 0-<jobs-1> by default). KELTH_SANITIZE=ON measures the CI's run:
# the sanitized build, the fuzzing of scripts/fuzz.sh and the suite on it.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${1:-$(nproc)}"
DIR="${STATS_DIR:-build-stats}"
rm -rf "$DIR"
PIN=()
[ "$#" -ge 1 ] && PIN=(taskset -c "${STATS_CPUS:-0-$((JOBS - 1))}")
export CCACHE_DISABLE=1
SANITIZE="${KELTH_SANITIZE:-OFF}"
cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g0 -DKELTH_SANITIZE="$SANITIZE" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/measure-unit.sh" >/dev/null
start=$(date +%s)
"${PIN[@]}" cmake --build "$DIR" -j "$JOBS" >/dev/null
built=$(date +%s)
fuzzed=$built
if [ "$SANITIZE" = "ON" ]; then
  rm -rf "$DIR-fuzz"
  FUZZ_BUILD_DIR="$DIR-fuzz" CMAKE_BUILD_PARALLEL_LEVEL="$JOBS" "${PIN[@]}" bash scripts/fuzz.sh >"$DIR/fuzz.log" 2>&1 || true
  fuzzed=$(date +%s)
fi
QT_QPA_PLATFORM=offscreen "${PIN[@]}" ctest --test-dir "$DIR" -j "$JOBS" >"$DIR/ctest.log" 2>&1 || true
tested=$(date +%s)
echo "jobs: $JOBS   sanitized: $SANITIZE   build: $((built - start)) s   fuzz: $((fuzzed - built)) s   tests: $((tested - fuzzed)) s   in all: $((tested - start)) s   ($(tail -n 3 "$DIR/ctest.log" | grep -o '[0-9]* tests failed out of [0-9]*'))"
grep -E "Test +#[0-9]+: .* sec$" "$DIR/ctest.log" | awk '{print $(NF-1), $4}' | sort -rn | head -n 10 | sed 's/^/  test /' || true
python3 - "$DIR" <<'PY'
import sys, os
d = sys.argv[1]
rows = [l.rstrip('\n').split('\t') for l in open(os.path.join(d, '.ninja_log')) if not l.startswith('#')]
units = {r[3]: (int(r[1]) - int(r[0])) / 1000 for r in rows if r[3].endswith('.o')}
mem = {}
p = os.path.join(d, 'unit-memory.log')
if os.path.exists(p):
    for l in open(p):
        kb, out = l.split(maxsplit=1)
        mem[out.strip()] = int(kb) // 1024
print(f"units: {len(units)}   summed unit time: {sum(units.values()):.0f} s   "
      f"peak unit memory: {max(mem.values(), default=0)} MB")
for out, t in sorted(units.items(), key=lambda x: -x[1])[:10]:
    print(f"{t:7.1f} s {mem.get(out, 0):6d} MB  {out}")
PY
