#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks it as a Debian
# maintainer would: its file list, its dependencies, lintian (any error or
# warning fails), the AppStream metadata, the launcher and the data set it
# unpacks; and that the download package's README names every library the
# package depends on. Arguments: the build directory, the attables tool and
# the download package's README.
set -euo pipefail
build=$1
attables=$2
readme=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
files=$(dpkg-deb --contents "$deb" | awk '{print $6}')

status=0
share=./usr/share/moorwise-lakeland
for wanted in ./usr/bin/moorwise-lakeland ./usr/lib/moorwise-lakeland/MwLkd12 $share/BTab.dat $share/Tolulu.jpg \
    $share/000/J0.dat ./usr/share/applications/moorwise-lakeland.desktop \
    ./usr/share/icons/hicolor/scalable/apps/moorwise-lakeland.svg \
    ./usr/share/metainfo/example.moorwise.lakeland.metainfo.xml ./usr/share/man/man1/moorwise-lakeland.1.gz \
    ./usr/share/doc/moorwise-lakeland/copyright ./usr/share/doc/moorwise-lakeland/changelog.gz; do
  grep -qxF "$wanted" <<<"$files" || { echo "missing from the package: $wanted"; status=1; }
done
# Only the program itself lies in /usr/lib: its data is the same on every architecture.
if grep '^\./usr/lib/' <<<"$files" | grep -vxE '\./usr/lib/(moorwise-lakeland/(MwLkd12)?)?'; then
  echo "the package holds data in /usr/lib"; status=1
fi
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

# What the download package's README tells a user to install must cover
# what the program needs (all but the C and C++ runtimes every system has).
for package in $(tr ',' '\n' <<<"$depends" | sed -E 's/^ *//; s/[ (|].*//'); do
  case $package in libc6|libgcc-s1|libstdc++6) continue ;; esac
  grep -q "apt install .*\b$package\b" "$readme" || { echo "the download README's apt command lacks $package"; status=1; }
done

lintian -EvIL +pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || {
  echo "lintian finds errors or warnings:"; grep -E '^[EW]: ' "$work/lintian.log" || cat "$work/lintian.log"; status=1
}

dpkg-deb --extract "$deb" "$work/root"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/example.moorwise.lakeland.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || { echo "AppStream metadata:"; cat "$work/appstream.log"; status=1; }
"$attables" "$work/root/usr/share/moorwise-lakeland" check || status=1
[[ -x "$work/root/usr/bin/moorwise-lakeland" ]] || { echo "launcher not executable"; status=1; }

# The launcher points the program at the data in /usr/share unless told
# otherwise, and hands its arguments on.
mkdir -p "$work/fake/usr/lib/moorwise-lakeland"
cat >"$work/fake/usr/lib/moorwise-lakeland/MwLkd12" <<'EOF'
#!/bin/sh
printf '%s|' "$ARMTOUR_DATA_DIR" "$@"
EOF
chmod +x "$work/fake/usr/lib/moorwise-lakeland/MwLkd12"
sed "s|/usr/lib/moorwise-lakeland|$work/fake/usr/lib/moorwise-lakeland|" "$work/root/usr/bin/moorwise-lakeland" >"$work/launcher"
launched=$(env -u ARMTOUR_DATA_DIR sh "$work/launcher" "a b" c)
[[ "$launched" == "/usr/share/moorwise-lakeland|a b|c|" ]] || { echo "launcher runs: $launched"; status=1; }
launched=$(ARMTOUR_DATA_DIR=/elsewhere sh "$work/launcher")
[[ "$launched" == "/elsewhere|" ]] || { echo "launcher ignores ARMTOUR_DATA_DIR: $launched"; status=1; }
exit $status
