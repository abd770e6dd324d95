#!/bin/sh
# Installs the Debian 12 packages Toybox builds and runs with, when any is missing. SDL2 and Bullet
# are built from Debian's source packages (scripts/native-libs.sh): libsdl2-dev brings the headers
# of the platform libraries SDL2 opens, dpkg-dev Debian's compiler flags, xz-utils the unpacking.
set -eu

PACKAGES="cmake ninja-build g++ clang pkg-config git python3 dpkg-dev xz-utils
  libsdl2-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev clang-format clang-tidy
  fonts-dejavu-core libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libegl1 libgles2 xvfb xauth"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
