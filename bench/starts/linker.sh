#!/bin/sh
# The dynamic linker's share of a start of `toybox`, counted by callgrind over the whole process:
# every instruction from the process's first to its exit after the first frame, and those inside
# ld-linux (loading and relocating the libraries at the start, and later those opened with dlopen),
# with the eight loaded objects of most instructions of their own.
#
#   bench/starts/linker.sh [BUILD [TOYBOX-ARGUMENTS...]]
#
# BUILD defaults to build/release; the arguments to --headless --scene Game9_ParkingJam --frames 1.
# SDL's drivers are those of the tests (offscreen video, dummy audio) unless the environment sets them.
set -eu
build=${1:-build/release}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- --headless --scene Game9_ParkingJam --frames 1
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" "$build/app/toybox" "$@" >/dev/null 2>&1

# The linker's start: _dl_start loads and relocates the libraries the executable names, and
# returns before their initialisers run. The rest of the linker's work is dlopen's and lazy binding.
start=$(callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null |
    awk '/rtld\.c:_dl_start / { gsub(",", "", $1); print $1; exit }')
# Each object's own instructions: cost lines count for the current "ob=", except the line after
# "calls=", which is the inclusive cost of a call. Names come once, with their id, on "ob=" or "cob=".
awk -v start="${start:-0}" '
    /^c?ob=/ {
        id = $1; sub(/^c?ob=/, "", id)
        if (index($0, " ")) { name = $0; sub(/^c?ob=\([0-9]+\) /, "", name); names[id] = name }
        if (/^ob=/) object = id
        next
    }
    /^calls=/ { call = 1; next }
    /^[0-9+*-]/ { if (call) call = 0; else own[object] += $2; next }
    /^(summary|totals):/ { total = $2 }
    END {
        for (id in own) { name = (id in names) ? names[id] : id; if (name ~ /\/ld-linux/) linker += own[id] }
        printf "start to exit: %.2f M instructions\n", total / 1e6
        printf "dynamic linker: %.2f M (%.1f %%): at the start %.2f M, later (dlopen, lazy binding) %.2f M\n",
            linker / 1e6, 100 * linker / total, start / 1e6, (linker - start) / 1e6
        for (id in own) { name = (id in names) ? names[id] : id; sub(/.*\//, "", name); printf "%14d %s\n", own[id], name | "sort -rn | head -n 8" }
    }' "$out"
