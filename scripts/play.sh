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

# Said when the game ends, so that the next run can be chosen either way.
how_to_play() {
  cat <<EOF

To play in a window (a display is needed; Escape goes back, and quits from the main menu):
  $game
To play headless, with scripted taps, and see the last frame:
  $game --headless --scene Game2Level --frames 300 --input taps.json --screenshot shot.png
'$game --help' lists every option and tells where progress is kept.
EOF
}

status=0
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$game" "$@" || status=$?
else
  shot=build/release/main-menu.png
  echo "no display: playing the main menu headless for 2 s of game time"
  "$game" --headless --frames 120 --screenshot "$shot" "$@" || status=$?
  [ "$status" -ne 0 ] || echo "its last frame is in $shot"
fi
how_to_play
exit "$status"
