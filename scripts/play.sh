#!/bin/sh
# Installs what is missing, builds the release build and plays Toybox: in a window when there is a
# display, else a headless run of the main menu that saves what it drew as a PNG.
# Extra arguments go to `toybox` (see `toybox --help`).
set -eu
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target toybox
game=build/release/app/toybox

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
shot=build/release/main-menu.png
echo "no display: playing the main menu headless for 2 s of game time; its last frame is $shot"
exec "$game" --headless --frames 120 --screenshot "$shot" "$@"
