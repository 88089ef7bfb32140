#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks its file list and
# dependencies, and checks the data set it unpacks. Arguments: the build
# directory and the attables tool.
set -euo pipefail
build=$1
attables=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
files=$(dpkg-deb --contents "$deb" | awk '{print $6}')

status=0
for wanted in ./usr/bin/moorwise-lakeland ./usr/lib/moorwise-lakeland/MwLkd12 ./usr/lib/moorwise-lakeland/BTab.dat \
    ./usr/lib/moorwise-lakeland/Tolulu.jpg ./usr/lib/moorwise-lakeland/000/J0.dat \
    ./usr/share/applications/moorwise-lakeland.desktop \
    ./usr/share/icons/hicolor/scalable/apps/moorwise-lakeland.svg; do
  grep -qxF "$wanted" <<<"$files" || { echo "missing from the package: $wanted"; status=1; }
done
if grep -E 'attables|mkregion|Setup' <<<"$files"; then
  echo "the package holds build tools or Setup"; status=1
fi
depends=$(dpkg-deb --field "$deb" Depends)
for wanted in fluid-soundfont-gm fonts-liberation fonts-texgyre qt6-qpa-plugins libqt6widgets6 libjpeg62-turbo libfluidsynth3; do
  grep -q "$wanted" <<<"$depends" || { echo "Depends lacks $wanted: $depends"; status=1; }
done
if grep -qE -- '-dev\b|cmake|g\+\+' <<<"$depends"; then
  echo "Depends names build packages: $depends"; status=1
fi

dpkg-deb --extract "$deb" "$work/root"
"$attables" "$work/root/usr/lib/moorwise-lakeland" check || status=1
[[ -x "$work/root/usr/bin/moorwise-lakeland" ]] || { echo "launcher not executable"; status=1; }
exit $status
