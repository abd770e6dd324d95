#!/bin/sh
# Builds the browser version of Toybox (WebAssembly + WebGL 2) into build/web/site/, a folder of
# static files for any web host, installing what is missing first. With --serve [PORT] it then
# serves the folder on http://127.0.0.1:PORT/ (8080 by default) for a look; Ctrl-C stops it.
# With --install only installs the toolchain (exit status 3 when this machine cannot have it).
set -eu
cd "$(dirname "$0")/.."

install_toolchain() {
  # Emscripten from Debian; tcl makes SQLite's single-file source, node-acorn serves emcc's JS
  # optimizer on any node.
  packages="emscripten node-acorn tcl xz-utils"
  missing=""
  for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  # shellcheck disable=SC2086
  $SUDO apt-get update -q && $SUDO apt-get install -y -q --no-install-recommends $missing || return 3
}

case "${1:-}" in
  --install) install_toolchain; exit $? ;;
esac
./scripts/install-deps.sh
install_toolchain
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="${TOYBOX_JOBS:-$(nproc)}"

TOYBOX_JOBS="$jobs" ./scripts/web-libs.sh
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOYBOX_TESTS=OFF \
  -DTOYBOX_BENCH=OFF >/dev/null
cmake --build build/web -j "$jobs" --target toybox
site=build/web/site
mkdir -p "$site"
for file in index.html toybox.js toybox.wasm toybox.data; do
  cp build/web/app/web/$file "$site/"
done
echo "the browser build is in $site/"

if [ "${1:-}" = "--serve" ]; then
  port="${2:-8080}"
  echo "serving it on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
