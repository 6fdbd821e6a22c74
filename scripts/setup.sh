#!/usr/bin/env bash
# Installs what the build, tests and demo need on Debian 12, then builds.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-qpa-plugins qt6-websockets-dev qt6-httpserver-dev qt6-svg-dev
  qt6-5compat-dev qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-shapes
  qcoro-qt6-dev nlohmann-json3-dev libssl-dev zlib1g-dev libserialport-dev libqrcodegencpp-dev
  libicu-dev time libgtest-dev libgmock-dev googletest libbenchmark-dev tzdata
  clang libclang-rt-14-dev lld
  zlib1g-dev fonts-roboto fonts-wqy-microhei libqt6printsupport6
  fonts-font-awesome python3-fonttools
  qt6-webengine-dev qml6-module-qtwebengine qt6-webengine-dev-tools  # the web view (src/web)
  locales  # de_DE's numeric category, which the scale test compiles for itself
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths inside the checkout are hashed relative to it, so another clone or
# build folder on the same machine reuses the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
BUILD_DIR="${BUILD_DIR:-build}"
EXTRA=()
# CI needs no debug info; leaving it out shrinks objects and links.
[ "${CI:-}" = "true" ] && EXTRA+=(-DCMAKE_CXX_FLAGS_DEBUG=-g0)
# KELTH_SANITIZE=ON (the CI's test build) compiles everything under the sanitizers.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" -DKELTH_SANITIZE="${KELTH_SANITIZE:-OFF}" \
  "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
