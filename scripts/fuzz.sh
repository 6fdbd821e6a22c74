#!/usr/bin/env bash
# Builds the codec fuzz targets with clang in a build folder of their own and
# runs each for a bounded time: at most KELTH_FUZZ_SECONDS (30) per target and
# KELTH_FUZZ_BUDGET (170) seconds in all, the build included. New inputs go to
# a scratch corpus; the seeds under fuzz/corpus stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

BUDGET="${KELTH_FUZZ_BUDGET:-170}"
PER_TARGET="${KELTH_FUZZ_SECONDS:-30}"
FUZZ_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
TARGETS=(pax_reply dejavoo_reply dejavoo_xml pax_signature)
start=$(date +%s)

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B "$FUZZ_DIR" -G Ninja -DKELTH_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$FUZZ_DIR" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null

built=$(date +%s)
left=$((BUDGET - (built - start) - 2 * ${#TARGETS[@]}))
seconds=$((left / ${#TARGETS[@]}))
((seconds > PER_TARGET)) && seconds=$PER_TARGET
((seconds < 1)) && seconds=1
echo "fuzz: built in $((built - start)) s; ${seconds} s per target"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$FUZZ_DIR/artifacts"
status=0
for name in "${TARGETS[@]}"; do
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelth-fuzz-$name.XXXXXX")"
  log="$FUZZ_DIR/$name.log"
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  if "$FUZZ_DIR/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$FUZZ_DIR/artifacts/$name-" "${dict[@]}" \
      "$scratch" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "fuzz: $name clean ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?') runs)"
  else
    echo "fuzz: $name FAILED; the end of $log:" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
  rm -rf "$scratch"
done
echo "fuzz: $(( $(date +%s) - start )) s in all"
exit $status
