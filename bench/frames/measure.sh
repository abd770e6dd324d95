#!/bin/sh
# Instructions a frame of what a player runs, counted by callgrind inside Engine::Step of the real
# app (headless, 50 frames a second, 720 x 1280): Boat Run steered through 32 s of seed 7 and Truck
# Run through 24 s of it by a recorded pilot, alive all the way (the recorded truck meets a trap
# in the 25th second), Parking Jam idle and with its first truck dragged back and forth for 90
# frames, and the drive and shooter sandboxes left to run.
#
#   bench/frames/measure.sh [BUILD]     (default build/release)
#
# The recorded input belongs to the content it was recorded on: a changed track or lot needs a new
# recording (the Boat Run and Truck Run pilots of tests/game/runners drive the same way).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/release}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
count() {
    name=$1 frames=$2
    shift 2
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='engine::Engine::Step*' \
        "$build/app/toybox" --headless --fps 50 --size 720x1280 --frames "$frames" "$@" >/dev/null 2>&1
    total=$(awk '/^(totals|summary):/ { print $2; exit }' "$out")
    rm -f "$out"
    awk -v n="$name" -v t="$total" -v f="$frames" 'BEGIN { printf "%-26s %8.1f k instructions a frame\n", n, t / f / 1000 }'
}
count "Boat Run, seed 7" 1600 --scene Game2Level --seed 7 --input "$here/Game2Level-seed7.json"
count "Truck Run, seed 7" 1200 --scene Game3Level --seed 7 --input "$here/Game3Level-seed7.json"
count "Parking Jam, idle" 92 --scene Game9_ParkingJam
count "Parking Jam, dragging" 92 --scene Game9_ParkingJam --input "$here/Game9-drag.json"
count "DriveSandbox" 500 --scene DriveSandbox
count "ShooterSandbox" 500 --scene ShooterSandbox
