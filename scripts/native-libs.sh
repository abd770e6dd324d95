#!/bin/sh
# Builds the native libraries every desktop build links (default, asan, tsan, release, the
# benchmarks) from Debian's own source packages, once per checkout, into DIR (default
# build/native-libs/, with include/ and lib/): SDL2 as a static library that opens its window,
# input and sound libraries (X11, Wayland, PulseAudio, ALSA, ...) only when it uses them, and
# Bullet's three libraries, static, with the flags Debian builds its own with. Static libraries
# keep the dynamic linker's work at a start small (bench/starts/linker.sh). A rerun with them in
# place does nothing; CMake runs this when it configures a native build (cmake/NativeLibraries.cmake).
#
#   scripts/native-libs.sh [DIR]
set -eu
cd "$(dirname "$0")/.."
root=$(realpath -m "${1:-build/native-libs}")
stamp="$root/done-1"
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9  # builds configured at once wait for one set of libraries
[ -f "$stamp" ] && exit 0
jobs="${TOYBOX_JOBS:-$(nproc)}"
work="$root/work"
rm -rf "$root"
mkdir -p "$root/include" "$root/lib"
./scripts/debian-sources.sh "$work" libsdl2 bullet

# Debian's compiler flags for its packages (hardened, -O2 -g), so that Bullet computes what
# Debian's own build computes.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS"

echo "== SDL2, static, its platform libraries loaded when used"
sdl=$(find "$work" -maxdepth 1 -type d -name 'SDL2-*' | head -n 1)
cmake -S "$sdl" -B "$work/sdl" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$root" >/dev/null
cmake --build "$work/sdl" -j "$jobs"
cmake --install "$work/sdl" >/dev/null

echo "== Bullet, static"
bullet=$(find "$work" -maxdepth 1 -type d -name 'bullet3-*' | head -n 1)
cmake -S "$bullet" -B "$work/bullet" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=OFF \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DINSTALL_LIBS=OFF >/dev/null
cmake --build "$work/bullet" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
find "$work/bullet" -name '*.a' -exec cp {} "$root/lib/" \;
mkdir -p "$root/include/bullet"
(cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$root/include/bullet/" \;)
# For programs built beside ours, such as the bare-Bullet peer of bench/reference/compare.sh.
cat >"$root/lib/pkgconfig/bullet.pc" <<PC
Name: bullet
Description: Bullet, static, built by scripts/native-libs.sh
Version: ${bullet##*bullet3-}
Cflags: -I$root/include/bullet
Libs: -L$root/lib -lBulletDynamics -lBulletCollision -lLinearMath
PC

rm -rf "$work"
touch "$stamp"
