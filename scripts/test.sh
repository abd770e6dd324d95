#!/bin/sh
# Checks the C++ formatting, then builds and runs every test: the unit and scene tests (default
# preset), the same tests under AddressSanitizer + UndefinedBehaviorSanitizer, the cross-thread
# tests under ThreadSanitizer; then clang-tidy over the default build, a short fuzzing run of the
# scene loader when clang is present, and the browser build played in headless Chromium
# (scripts/web-test.sh). Installs missing packages first.
set -eu
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
jobs="$(nproc)"

echo "== format (clang-format, the project's .clang-format)"
find engine game app tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

for preset in default asan tsan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== clang-tidy (.clang-tidy, the default build's compile_commands.json)"
if ! run-clang-tidy -p build/default -j "$jobs" -quiet "$PWD/(engine|game|app|tests)/" >build/clang-tidy.log 2>&1; then
  grep -v -e '^clang-tidy' -e 'warnings generated' build/clang-tidy.log | sed 's/\x1b\[[0-9;]*m//g'
  exit 1
fi

if command -v clang++ >/dev/null; then
  echo "== fuzz (scene loader, ${TOYBOX_FUZZ_SECONDS:-60} s)"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOYBOX_FUZZ=ON \
    -DTOYBOX_SANITIZE=ON -DTOYBOX_APP=OFF -DTOYBOX_TESTS=OFF -DTOYBOX_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzz_scene_loader
  corpus="build/fuzz/corpus"
  mkdir -p "$corpus"
  cp content/scenes/*.json content/templates/*.json tests/fuzz/seeds/* "$corpus"/ 2>/dev/null || true
  build/fuzz/tests/fuzz/fuzz_scene_loader -max_total_time="${TOYBOX_FUZZ_SECONDS:-60}" -print_final_stats=1 "$corpus"
fi
echo "== browser (the WebAssembly build in headless Chromium, on a phone-sized page)"
./scripts/web-test.sh
echo "all tests passed"
