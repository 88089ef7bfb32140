#!/usr/bin/env bash
# Lays out the download package from a small data folder and the built
# programs, and checks what a user unpacks: Setup and its README beside the
# MwLkd folder, which holds the program, its icon and the data but not the
# build tools, both programs stripped. Arguments: the assembly script, the
# program, Setup, the README, the icon and the strip tool.
set -euo pipefail
assemble=$1 program=$2 setup=$3 readme=$4 icon=$5 strip=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/data/000"
echo tables >"$work/data/BTab.dat"
echo jingle >"$work/data/000/J0.dat"
echo tool >"$work/data/attables"
cp "$program" "$work/data/"
cmake -DDATA_DIR="$work/data" -DPROGRAM="$program" -DSETUP="$setup" -DREADME="$readme" -DICON="$icon" \
  -DTOOLS=attables,mkregion -DSTRIP="$strip" -DOUT_DIR="$work/out/moorwise-lakeland" \
  -DARCHIVE="$work/out/moorwise-lakeland.tar.gz" -P "$assemble"

mkdir "$work/unpacked"
tar -xzf "$work/out/moorwise-lakeland.tar.gz" -C "$work/unpacked"
listed=$(cd "$work/unpacked" && find . -mindepth 1 | sort | tr '\n' ' ')
name=$(basename "$program")
expected="./moorwise-lakeland ./moorwise-lakeland/MwLkd ./moorwise-lakeland/MwLkd/000 ./moorwise-lakeland/MwLkd/000/J0.dat \
./moorwise-lakeland/MwLkd/BTab.dat ./moorwise-lakeland/MwLkd/$name ./moorwise-lakeland/MwLkd/$name.svg \
./moorwise-lakeland/README ./moorwise-lakeland/Setup "
status=0
[[ "$listed" == "$expected" ]] || { echo "the package holds: $listed"; echo "expected:          $expected"; status=1; }
for binary in "$work/unpacked/moorwise-lakeland/Setup" "$work/unpacked/moorwise-lakeland/MwLkd/$name"; do
  [[ -x "$binary" ]] || { echo "not executable: $binary"; status=1; }
  if readelf -S "$binary" | grep -qE '\.symtab|\.debug_'; then
    echo "not stripped: $binary"; status=1
  fi
done
cmp -s "$readme" "$work/unpacked/moorwise-lakeland/README" || { echo "README differs from $readme"; status=1; }
exit $status
