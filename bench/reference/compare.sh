#!/bin/sh
# The reference level's cost per frame in the engine beside the bare-Bullet floor, counted by
# callgrind in one run: (instructions with N frames - instructions with 0 frames) / N for each
# program, the ratio, and both programs' trigger-enter counts and the player's end position as a
# check that the level is the same (with friction 1 and no sweeping, both step it identically).
# The floor is counted twice: as Bullet runs tuned, and with the broadphase's velocity prediction
# the engine sets too (read from its source), the ratio at equal settings.
#
#   bench/reference/compare.sh [build folder]     default: build/release (configured already)
#
# The peer is built against the Bullet the engine links (scripts/native-libs.sh), so that both
# programs run the same library build.
# PEERS names the folder holding bullet_runner/ (default: ../shared/peers beside the main checkout);
# FRAMES (default 3000) and TILES (default "14 140") choose the runs.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
peers=${PEERS:-$(git -C "$root" rev-parse --path-format=absolute --git-common-dir)/../../shared/peers}
frames=${FRAMES:-3000}
tiles_list=${TILES:-"14 140"}
prediction=$(sed -n 's/.*constexpr float kLeafLookAhead = \([0-9.]*\)f;.*/\1/p' "$root/engine/physics/WorldImpl.cpp")
[ -n "$prediction" ] || { echo "kLeafLookAhead not found in engine/physics/WorldImpl.cpp" >&2; exit 1; }
[ -f "$peers/bullet_runner/main.cpp" ] || { echo "no bullet_runner under $peers: set PEERS" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }

cmake --build "$build" --target toybox_bench_reference >/dev/null
bullet_pc=$(sed -n 's/^TOYBOX_NATIVE_LIBS:PATH=//p' "$build/CMakeCache.txt")/lib/pkgconfig
[ -f "$bullet_pc/bullet.pc" ] || { echo "no bullet.pc in $bullet_pc: configure $build first" >&2; exit 1; }
rm -rf "$build/bullet_runner"  # a cached configure would keep the Bullet it found first
PKG_CONFIG_PATH="$bullet_pc" cmake -S "$peers/bullet_runner" -B "$build/bullet_runner" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/bullet_runner" >/dev/null
toybox="$build/bench/reference/toybox_bench_reference"
bare="$build/bullet_runner/bullet_runner"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Instructions of one run under callgrind; its stdout is kept in $scratch/out.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$scratch/cg" "$@" >"$scratch/out" 2>/dev/null
    awk '/^(summary|totals):/ { print $2; exit }' "$scratch/cg"
}
value() { awk -v key="$1" '$1 == key { print $2 }' "$scratch/$2"; }
position() { awk '$1 == "player_final" { print $2 "," $3 "," $4 }' "$scratch/$1"; }

printf '%-6s %14s %14s %14s %7s %7s   %-24s %-24s %-22s %s\n' tiles bare_tuned "bare_pred_$prediction" \
    toybox ratio ratio_eq "enters bare (obst coin)" "enters toybox" "player end bare" "player end toybox"
for tiles in $tiles_list; do
    bare0=$(instructions "$bare" --tuned --tiles "$tiles" --steps 0)
    bareN=$(instructions "$bare" --tuned --tiles "$tiles" --steps "$frames")
    cp "$scratch/out" "$scratch/bare"
    pred0=$(instructions "$bare" --tuned --prediction "$prediction" --tiles "$tiles" --steps 0)
    predN=$(instructions "$bare" --tuned --prediction "$prediction" --tiles "$tiles" --steps "$frames")
    toy0=$(instructions "$toybox" --tiles="$tiles" --frames=0)
    toyN=$(instructions "$toybox" --tiles="$tiles" --frames="$frames")
    cp "$scratch/out" "$scratch/toybox"
    awk -v t="$tiles" -v n="$frames" -v b0="$bare0" -v bn="$bareN" -v p0="$pred0" -v pn="$predN" \
        -v e0="$toy0" -v en="$toyN" \
        -v bo="$(value obstacle_enters bare)" -v bc="$(value coin_enters bare)" \
        -v eo="$(value obstacle_enters toybox)" -v ec="$(value coin_enters toybox)" \
        -v pb="$(position bare)" -v pe="$(position toybox)" 'BEGIN {
            bare = (bn - b0) / n; pred = (pn - p0) / n; toy = (en - e0) / n
            printf "%-6s %14.0f %14.0f %14.0f %6.3fx %6.3fx   %-24s %-24s %-22s %s\n", t, bare, pred, toy,
                toy / bare, toy / pred, bo " " bc, eo " " ec, pb, pe
        }'
done
