#!/bin/sh
# Downloads Debian's source packages PACKAGE... into DIR and unpacks their upstream archives
# there, from the deb-src of the mirror apt already uses, with apt lists of our own under DIR:
# the system's apt configuration stays as it is, and no root is needed.
#
#   scripts/debian-sources.sh DIR PACKAGE...
set -eu
[ $# -ge 2 ] || { sed -n 2,6p "$0" >&2; exit 2; }
work=$1
shift
mkdir -p "$work/apt/lists/partial"
mirror=$(sed -n 's/^URIs: //p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
echo "deb-src $mirror bookworm main" >"$work/apt/sources.list"
apt="-o Dir::Etc::SourceList=$work/apt/sources.list -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists=$work/apt/lists -o Dir::Cache=$work/apt/cache -o Debug::NoLocking=1"
# shellcheck disable=SC2086
apt-get $apt -q update
# shellcheck disable=SC2086
(cd "$work" && apt-get $apt -q source --download-only "$@")
for archive in "$work"/*.orig.tar.*; do
  tar xf "$archive" -C "$work"
done
