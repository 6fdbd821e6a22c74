#!/usr/bin/env bash
# Sets up a fresh machine, builds, starts the loopback stand-in of the local
# server and runs the terminal against it. QT_QPA_PLATFORM is left to you
# (e.g. QT_QPA_PLATFORM=offscreen for a machine without a display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

BUILD_DIR="${BUILD_DIR:-build}"
HOST=127.0.0.1
PORT="${KELTH_DEMO_PORT:-15000}"
PRINT_PORT="${KELTH_DEMO_PRINT_PORT:-15001}"
DEMO_DIR="$BUILD_DIR/demo"
mkdir -p "$DEMO_DIR"

# The demo terminal keeps its own settings and knows a loopback server first.
export KELTH_SETTINGS_FILE="$PWD/$DEMO_DIR/settings.json"
if [ ! -s "$KELTH_SETTINGS_FILE" ]; then
  printf '{\n  "serverIp": "%s",\n  "enableLocalServer": true\n}\n' "$HOST" > "$KELTH_SETTINGS_FILE"
fi

STANDIN_PID=""
cleanup() { [ -n "$STANDIN_PID" ] && kill "$STANDIN_PID" 2>/dev/null || true; }
trap cleanup EXIT

if [ -x "$BUILD_DIR/standin/kelth-standin" ]; then
  "$BUILD_DIR/standin/kelth-standin" --host "$HOST" --port "$PORT" --print-port "$PRINT_PORT" &
  STANDIN_PID=$!
  sleep 1
else
  echo "demo: no stand-in built; the terminal runs without a local server" >&2
fi

KELTH_ENDPOINT_HOST="$HOST" KELTH_ENDPOINT_PORT="$PORT" KELTH_ENDPOINT_PRINT_PORT="$PRINT_PORT" \
  "$BUILD_DIR/src/app/kelth-terminal" "$@"
