#!/usr/bin/env bash
# What one more record costs an up-to-date build: adds a throwaway record
# (with a nested menu item) and one unit that reads and writes it, builds,
# lists every unit that was compiled with its time, then takes both away
# and builds again.
#   bash scripts/record-cost.sh [build folder]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
DIR="${1:-build}"
[ -f "$DIR/build.ninja" ] || { echo "no build in $DIR: build once first" >&2; exit 2; }
PROBE=src/records/org/cost_probe
cleanup() { rm -f "$PROBE.h" "$PROBE.cpp" "${PROBE}_user.cpp"; }
trap cleanup EXIT
export CCACHE_DISABLE=1
cmake --build "$DIR" >/dev/null
cat >"$PROBE.h" <<'H'
#pragma once
#include <string>
#include <vector>
#include "core/record.h"
#include "records/catalog/menu_item.h"
namespace kelth {
struct CostProbe {
  std::string id;
  std::vector<MenuItem> items;
  KELTH_RECORD(CostProbe, KF("id", id), KF("items", items))
};
}  // namespace kelth
H
cat >"$PROBE.cpp" <<'C'
#include "records/org/cost_probe.h"
#include "core/record_define.h"
namespace kelth {
KELTH_RECORD_DEFINE(CostProbe)
}  // namespace kelth
C
cat >"${PROBE}_user.cpp" <<'U'
#include "records/org/cost_probe.h"
namespace kelth {
std::string costProbeRoundTrip(const std::string& text) { return toJsonText(fromJsonText<CostProbe>(text)); }
}  // namespace kelth
U
touch "$DIR/.record-cost-mark"
start=$(date +%s.%N)
cmake --build "$DIR" >/dev/null
end=$(date +%s.%N)
echo "with one more record: $(python3 -c "print(f'{$end - $start:.1f}')") s wall (configure included)"
find "$DIR" \( -name '*.o' -o -name '*.a' -o -type f -perm -u+x \) -newer "$DIR/.record-cost-mark" -printf '%P\n' |
  python3 -c '
import sys
built = set(l.strip() for l in sys.stdin)
times = {}
for row in open(sys.argv[1]):
    if row.startswith("#"): continue
    s, e, _, out, *_ = row.rstrip("\n").split("\t")
    times[out] = (int(e) - int(s)) / 1000
units = sorted(o for o in built if o.endswith(".o"))
for o in units: print(f"{times.get(o, 0):7.1f} s  {o}")
rest = [o for o in built if not o.endswith(".o")]
print(f"{len(units)} units compiled; then {len(rest)} archives and programs linked, {sum(times.get(o, 0) for o in rest):.1f} s in all")
' "$DIR/.ninja_log"
rm -f "$DIR/.record-cost-mark"
cleanup
cmake --build "$DIR" >/dev/null
