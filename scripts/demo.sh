#!/usr/bin/env bash
# Sets up a fresh machine, builds, starts the loopback stand-in of the local
# server (HTTP and the event WebSocket on one port, printers on the other) and
# runs the terminal against it. Everything stays on 127.0.0.1.
#
# QT_QPA_PLATFORM is left to you (QT_QPA_PLATFORM=offscreen on a machine
# without a display; with KELTH_SELF_TEST=1 the terminal prints what it showed
# and quits).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${KELTH_DEMO_SKIP_SETUP:-0}" != "1" ]; then
  bash scripts/setup.sh
fi

BUILD_DIR="${BUILD_DIR:-build}"
HOST=127.0.0.1
PORT="${KELTH_DEMO_PORT:-15000}"
PRINT_PORT="${KELTH_DEMO_PRINT_PORT:-15001}"
# The card-terminal stand-ins listen where the terminals do.
PAX_PORT="${KELTH_DEMO_PAX_PORT:-10009}"
DEJAVOO_PORT="${KELTH_DEMO_DEJAVOO_PORT:-8443}"
# The stand-in also serves the cloud (both the back-office cloud and the cloud
# service) on its own loopback port, with the sample company's customers,
# cards and accounts.
CLOUD_PORT="${KELTH_DEMO_CLOUD_PORT:-15009}"
# And the map services (geocoding, place suggestions, the map site's links).
MAP_PORT="${KELTH_DEMO_MAP_PORT:-15010}"

DEMO_DIR="$(mktemp -d "${TMPDIR:-/tmp}/kelth-demo.XXXXXX")"
STANDIN_PID=""
cleanup() {
  if [ -n "$STANDIN_PID" ]; then kill "$STANDIN_PID" 2>/dev/null || true; wait "$STANDIN_PID" 2>/dev/null || true; fi
  rm -rf "$DEMO_DIR"
}
trap cleanup EXIT

# One event key per run, shared by the stand-in and the terminal only.
KELTH_EVENT_KEY="$(head -c 32 /dev/urandom | base64 -w0)"
export KELTH_EVENT_KEY
export KELTH_CLOUD_BASE_URL="http://$HOST:$CLOUD_PORT"
export KELTH_BACKOFFICE_BASE_URL="http://$HOST:$CLOUD_PORT"
export KELTH_MAP_SERVICE_URL="http://127.0.0.1:$MAP_PORT"
export KELTH_MAP_SITE_URL="http://127.0.0.1:$MAP_PORT"
export KELTH_PLACE_SUGGESTION_KEY="${KELTH_PLACE_SUGGESTION_KEY:-demo-place-key}"

# The demo terminal keeps its own settings, written from the sample store
# (scripts/demo_settings.py): a loopback server, the sample company and
# branch, and the whole terminal settings tree with a PAX card terminal at
# the stand-in.
# KELTH_DEMO_EMPTY_STORE=1 starts with an empty settings store instead (the
# staff POS then lands on its start-up page).
export KELTH_SETTINGS_FILE="$DEMO_DIR/settings.json"
STORE_DATA=standin/sample/store_data.json
if [ "${KELTH_DEMO_EMPTY_STORE:-0}" = "1" ]; then
  echo '{}' > "$KELTH_SETTINGS_FILE"
else
  python3 scripts/demo_settings.py settings "$STORE_DATA" "$HOST" > "$KELTH_SETTINGS_FILE"
fi

# KELTH_DEMO_FRONT_END picks the terminal program: "pos" (the default, the
# staff POS), "handheld" (the staff program installed as a waiter's
# handheld), "kiosk", "tablet" (the table-side tablet), or
# "presentation-display" (the staff program's presentation display in a
# window of its own, walked through its advertising, insert-card and order
# pages with deliveries made from the sample store), or "customer-display"
# (the staff POS, which opens its customer-display window on the second
# screen; with one screen, in a frame of its own over the first).
FRONT_END="${KELTH_DEMO_FRONT_END:-pos}"
case "$FRONT_END" in
  pos|presentation-display|customer-display)
    TERMINAL="$BUILD_DIR/src/app/kelth-terminal"
    export KELTH_HANDHELD_TERMINAL=0
    ;;
  handheld)
    TERMINAL="$BUILD_DIR/src/app/kelth-terminal"
    export KELTH_HANDHELD_TERMINAL=1
    ;;
  kiosk) TERMINAL="$BUILD_DIR/src/app/kelth-terminal-kiosk" ;;
  tablet) TERMINAL="$BUILD_DIR/src/app/kelth-terminal-tablet" ;;
  *)
    echo "demo: unknown front end \"$FRONT_END\" (pos, handheld, kiosk, tablet, presentation-display, customer-display)" >&2
    exit 2
    ;;
esac
if [ ! -x "$TERMINAL" ]; then
  echo "demo: $TERMINAL is not built" >&2
  exit 1
fi

# The kiosk's settings access code: a fresh random one per run, set by the
# installation's setup step.
DEMO_ACCESS_CODE="$(printf '%04d' "$(( $(od -An -N2 -tu2 /dev/urandom) % 10000 ))")"
printf '%s\n' "$DEMO_ACCESS_CODE" | "$TERMINAL" --set-access-code kiosk
echo "demo: kiosk settings access code $DEMO_ACCESS_CODE"
# The tablet's service access code, fresh per run the same way: no build or
# script carries one.
DEMO_TABLET_CODE="$(printf '%04d' "$(( $(od -An -N2 -tu2 /dev/urandom) % 10000 ))")"
printf '%s\n' "$DEMO_TABLET_CODE" | "$TERMINAL" --set-access-code tablet
echo "demo: tablet settings access code $DEMO_TABLET_CODE"

STANDIN="$BUILD_DIR/standin/kelth-standin"
if [ ! -x "$STANDIN" ]; then
  echo "demo: $STANDIN is not built" >&2
  exit 1
fi
"$STANDIN" --host "$HOST" --port "$PORT" --print-port "$PRINT_PORT" --pax-port "$PAX_PORT" \
  --dejavoo-port "$DEJAVOO_PORT" --cloud-port "$CLOUD_PORT" --map-port "$MAP_PORT" > "$DEMO_DIR/standin.log" 2>&1 &
STANDIN_PID=$!
for _ in $(seq 1 50); do
  grep -q "^local server" "$DEMO_DIR/standin.log" 2>/dev/null && break
  if ! kill -0 "$STANDIN_PID" 2>/dev/null; then cat "$DEMO_DIR/standin.log" >&2; exit 1; fi
  sleep 0.1
done
cat "$DEMO_DIR/standin.log"

# As root the web engine's helper starts only with its sandbox off (the
# terminal never turns it off itself; without it its web pages say they are
# not available).
if [ "$(id -u)" = "0" ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
  echo "demo: run as root, the web pages run without the web engine's sandbox"
fi

if [ "$FRONT_END" = "presentation-display" ]; then
  python3 - standin/sample/store_data.json > "$DEMO_DIR/display-walk.json" <<'PY'
import json, sys
store = json.load(open(sys.argv[1], encoding="utf-8"))
def name(item):
    return next((n["localName"] for n in item["nameList"] if n.get("languageID") == 1), "")
ads = [a["url"] for a in store["selfOrderSetting"]["kioskADImagesList"]]
items = [i for i in store["menuItems"] if i.get("active")][:3]
lines, subtotal = [], 0.0
for n, item in enumerate(items):
    qty = 2 if n == 0 else 1
    amount = round(item["defaultPrice"] * qty, 2)
    subtotal += amount
    lines.append({"id": "demo-%d" % n, "quantity": qty, "displayName": name(item), "subtotalAmount": amount})
tax = store["taxes"][0]
tax_amount = round(subtotal * tax["rate"] / 100, 2)
order = {"id": "demo-order", "subtotalAmount": round(subtotal, 2),
         "taxList": [{"name": tax["name"], "amount": tax_amount}],
         "totalAmount": round(subtotal + tax_amount, 2),
         "seatList": [{"seat": 1, "detailsList": lines}]}
theme = "#2E4371"
print(json.dumps([
    {"route": "secondScreen", "data": ads, "holdMs": 4000},
    {"route": "swipeCard", "data": {"themeColor": theme}, "holdMs": 4000},
    {"route": "order", "data": {"themeColor": theme, "adImageUrls": ads, "order": order}, "holdMs": 6000},
]))
PY
  set -- --presentation-display "$DEMO_DIR/display-walk.json" "$@"
fi

if [ "$FRONT_END" = "customer-display" ]; then
  # Where the platform has no second screen the display gets this frame.
  export KELTH_CUSTOMER_DISPLAY_FRAME="${KELTH_CUSTOMER_DISPLAY_FRAME:-0,0,1280,720}"
fi

# Where to start each road, with the sample staff's PINs.
python3 scripts/demo_settings.py guide "$STORE_DATA" "$FRONT_END"

KELTH_ENDPOINT_HOST="$HOST" KELTH_ENDPOINT_PORT="$PORT" KELTH_ENDPOINT_PRINT_PORT="$PRINT_PORT" \
  KELTH_PAX_PORT="$PAX_PORT" KELTH_DEJAVOO_PORT="$DEJAVOO_PORT" \
  "$TERMINAL" "$@"
