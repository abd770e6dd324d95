#!/bin/sh
# Instructions per call of the measured step of Google Benchmark programs, counted by callgrind:
# machine-independent figures beside the timings.
#
#   bench/instructions.sh PROGRAM FILTER [FUNCTION]
#
# FUNCTION is a callgrind function pattern (default '*MeasuredStep*', the timed step of the level
# benchmarks); 'engine::Engine::Step(double)' counts every frame, level starts included.
set -eu
[ $# -ge 2 ] || { sed -n 2,8p "$0" >&2; exit 2; }
program=$1 filter=$2 function=${3:-*MeasuredStep*}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$function" \
    "$program" --benchmark_filter="$filter" --benchmark_min_time=0.2 >/dev/null 2>&1
# Collection is on only inside FUNCTION: the total is its inclusive cost, and the calls into it
# are the "calls=" lines under each "cfn=" naming it. Callgrind gives a function's name once, with
# its id, on whichever "fn=" or "cfn=" line mentions it first.
awk -v want="$(printf %s "$function" | tr -d '*')" '
    /^totals:|^summary:/ { total = $2 }
    /^c?fn=/ {
        id = $1; sub(/^c?fn=/, "", id)
        if (index($0, " ") && index($0, want)) wanted[id] = 1
        counting = /^cfn=/ && (id in wanted)
        next
    }
    /^calls=/ { if (counting) { split($1, c, "="); calls += c[2] } counting = 0 }
    END { if (calls) printf "%.0f instructions a call (%d calls)\n", total / calls, calls; else exit 1 }' "$out"
