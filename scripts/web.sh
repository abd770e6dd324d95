#!/bin/sh
# Builds the browser version of Toybox (WebAssembly + WebGL 2) into build/web/site/, a folder of
# static files for any web host, installing what is missing first. With --serve [PORT] it then
# serves the folder on http://127.0.0.1:PORT/ (8080 by default) for a look; Ctrl-C stops it.
# With --install only installs the toolchain (exit status 3 when this machine cannot have it).
set -eu
cd "$(dirname "$0")/.."

install_toolchain() {
  # Emscripten from Debian; tcl makes SQLite's single-file source, node-acorn serves emcc's JS
  # optimizer on any node, fonttools cuts the page's font down to the glyphs the game draws.
  packages="emscripten node-acorn tcl xz-utils fonttools"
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
rm -rf "$site"
mkdir -p "$site"
downloads="toybox.js toybox.wasm toybox.data"
for file in $downloads; do
  cp build/web/app/web/$file "$site/"
done
cp app/web/index.html app/web/manifest.webmanifest "$site/"
python3 tools/web/icons.py "$site"
# start.js learns what it downloads and how big each file is (for its progress bar); sw.js which
# build it keeps, so that a new build replaces the old one's files.
files=""
for file in $downloads; do
  files="$files${files:+, }\"$file\": $(wc -c <"$site/$file")"
done
build=$(cat "$site"/toybox.* app/web/index.html app/web/start.js app/web/sw.js | sha256sum | cut -c1-16)
for page in start.js sw.js; do
  sed -e "s/@BUILD@/$build/" -e "s/@FILES@/{$files}/" "app/web/$page" >"$site/$page"
done
echo "the browser build $build is in $site/"

if [ "${1:-}" = "--serve" ]; then
  port="${2:-8080}"
  echo "serving it on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
