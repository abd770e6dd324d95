#!/bin/sh
# Installs the Debian 12 packages Toybox builds and runs with, when any is missing.
set -eu

PACKAGES="cmake ninja-build g++ clang pkg-config git python3
  libsdl2-dev libepoxy-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev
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
