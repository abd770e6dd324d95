#!/bin/sh
# Checks the C++ formatting, then builds and runs every test: the unit and scene tests (default
# preset), the same tests under AddressSanitizer + UndefinedBehaviorSanitizer, the cross-thread
# tests under ThreadSanitizer; then clang-tidy over the default build, a short fuzzing run of the
# scene loader and the settings store when clang is present, and the browser build played in
# headless Chromium (scripts/web-test.sh). Installs missing packages first. In CI (CI=true) a
# stage that cannot run fails the run instead of being skipped.
#
#   scripts/test.sh           everything above
#   scripts/test.sh --quick   the default build and its tests only, for the edit-test loop
set -eu
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

./scripts/install-deps.sh
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
jobs="$(nproc)"

echo "== format (clang-format, the project's .clang-format)"
find engine game app tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

presets="default asan tsan"
$quick && presets="default"
for preset in $presets; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

if $quick; then
  echo "default build and tests passed (--quick: no sanitizers, clang-tidy, fuzzing or browser)"
  exit 0
fi

echo "== clang-tidy (.clang-tidy, the default build's compile_commands.json)"
if ! run-clang-tidy -p build/default -j "$jobs" -quiet "$PWD/(engine|game|app|tests)/" >build/clang-tidy.log 2>&1; then
  grep -v -e '^clang-tidy' -e 'warnings generated' build/clang-tidy.log | sed 's/\x1b\[[0-9;]*m//g'
  exit 1
fi

if command -v clang++ >/dev/null; then
  seconds="${TOYBOX_FUZZ_SECONDS:-30}"
  echo "== fuzz (scene loader, settings store; ${seconds} s each)"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOYBOX_FUZZ=ON \
    -DTOYBOX_SANITIZE=ON -DTOYBOX_APP=OFF -DTOYBOX_TESTS=OFF -DTOYBOX_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzz_scene_loader fuzz_settings_store
  # Loader seeds: the shipped scenes, and each shipped template as template "A" of a scene that uses it.
  corpus="build/fuzz/corpus/loader"
  mkdir -p "$corpus"
  cp content/scenes/*.json tests/fuzz/seeds/loader/* "$corpus"/
  for template in content/templates/*.json; do
    { printf '{"objects": [{"name": "X", "template": "A"}]}\n--next-file--\n'; cat "$template"; } \
      >"$corpus/template-$(basename "$template")"
  done
  build/fuzz/tests/fuzz/fuzz_scene_loader -max_total_time="$seconds" -print_final_stats=1 "$corpus"
  corpus="build/fuzz/corpus/settings"
  mkdir -p "$corpus"
  cp tests/fuzz/seeds/settings/* "$corpus"/
  # Its files are synced to the disk at every step: on a RAM disk, where there is one, it runs faster.
  [ -w /dev/shm ] && fuzz_tmp=/dev/shm || fuzz_tmp="${TMPDIR:-/tmp}"
  TMPDIR="$fuzz_tmp" build/fuzz/tests/fuzz/fuzz_settings_store -max_total_time="$seconds" -print_final_stats=1 \
    -dict=tests/fuzz/settings.dict "$corpus"
elif [ "${CI:-}" = true ]; then
  echo "FAILED: no clang++ for the fuzzing stage"
  exit 1
else
  echo "SKIPPED: fuzzing (no clang++)"
fi
echo "== browser (the WebAssembly build in headless Chromium, on a phone-sized page)"
./scripts/web-test.sh
echo "all tests passed"
