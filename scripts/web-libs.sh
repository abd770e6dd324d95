#!/bin/sh
# Builds the libraries of the browser build (SDL2, Bullet, SQLite) for WebAssembly from Debian's own
# source packages, once: emscripten's "ports" would download their sources at build time. The
# results go under build/web-libs/ (include/, lib/); a rerun with them in place does nothing.
set -eu
cd "$(dirname "$0")/.."
root="$PWD/build/web-libs"
stamp="$root/done-1"
[ -f "$stamp" ] && exit 0
jobs="${TOYBOX_JOBS:-$(nproc)}"
work="$root/work"
rm -rf "$root"
mkdir -p "$root/include" "$root/lib"
./scripts/debian-sources.sh "$work" libsdl2 bullet sqlite3

echo "== SDL2 for the browser"
sdl=$(find "$work" -maxdepth 1 -type d -name 'SDL2-*' | head -n 1)
emcmake cmake -S "$sdl" -B "$work/sdl" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF \
  -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
cmake --build "$work/sdl" -j "$jobs"
mkdir -p "$root/include/SDL2"
cp "$sdl"/include/*.h "$root/include/SDL2/"
cp "$work"/sdl/include/*.h "$work"/sdl/include-config-release/*.h "$root/include/SDL2/"  # generated
cp "$work"/sdl/libSDL2*.a "$root/lib/"

echo "== Bullet for the browser"
bullet=$(find "$work" -maxdepth 1 -type d -name 'bullet3-*' | head -n 1)
emcmake cmake -S "$bullet" -B "$work/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=OFF >/dev/null
cmake --build "$work/bullet" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
find "$work/bullet" -name '*.a' -exec cp {} "$root/lib/" \;
mkdir -p "$root/include/bullet"
(cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$root/include/bullet/" \;)

echo "== SQLite for the browser"
sqlite=$(find "$work" -maxdepth 1 -type d -name 'sqlite*' ! -name '*.orig*' | head -n 1)
(cd "$sqlite" && ./configure >/dev/null && make sqlite3.c >/dev/null)
# One process and no threads in a page: exclusive locking lets WAL work without shared memory.
emcc -O2 -c "$sqlite/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_LOCKING_MODE=1
emar rcs "$root/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite/sqlite3.h" "$root/include/"

rm -rf "$work"
touch "$stamp"
