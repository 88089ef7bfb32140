#!/usr/bin/env bash
# Installs the Debian package with apt, starts the installed program (on
# Qt's offscreen platform) to see that it reads its region from
# /usr/share, purges the package and checks that nothing of it is left on
# the system. It needs root and apt, and a machine where the package is not
# installed already; elsewhere it is skipped (exit 77). Runs of it on one
# machine take turns. Arguments: the build directory.
set -euo pipefail
build=$1
skip() { echo "skipped: $*"; exit 77; }

[[ $(id -u) -eq 0 ]] || skip "installing the Debian package needs root"
command -v apt-get >/dev/null && command -v dpkg-query >/dev/null || skip "apt-get and dpkg are missing"

# One run at a time on this machine, from any checkout.
lockdir=/run/lock
[[ -d $lockdir ]] || lockdir=/tmp
exec 9>"$lockdir/moorwise-lakeland-package-test.lock"
flock -w 1200 9 || skip "another run of this test holds the machine's package lock"
installed() { [[ $(dpkg-query -W -f='${db:Status-Status}' moorwise-lakeland 2>/dev/null || true) =~ ^(installed|unpacked|half-installed|half-configured|triggers-awaited|triggers-pending)$ ]]; }
installed && skip "moorwise-lakeland is installed on this machine already; it is left alone"

work=$(mktemp -d)
program=
purge() { apt-get purge -y -qq -o DPkg::Lock::Timeout=600 moorwise-lakeland >"$work/purge.log" 2>&1; }
cleanup() {
  if [[ -n "$program" ]]; then kill "$program" 2>/dev/null || true; fi
  if installed; then purge || cat "$work/purge.log"; fi
  rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
chmod 755 "$work"
chmod 644 "$deb"

# What of the package's names the system holds before; the same must hold after.
traces() { find /usr /etc /opt /var/lib/dpkg/info /var/lib/dpkg/alternatives -xdev -iname '*moorwise*' 2>/dev/null | sort; }
traces >"$work/before"

# The machine must already hold what the package depends on: installing
# it may not bring in anything that its removal would leave behind.
simulated=$(apt-get install -s --no-install-recommends "$deb" 2>&1) || { echo "$simulated"; exit 1; }
others=$(grep '^Inst ' <<<"$simulated" | grep -v '^Inst moorwise-lakeland ' || true)
[[ -z "$others" ]] || skip "installing the package would also install: $(awk '{print $2}' <<<"$others" | xargs)"

apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
status=0
for file in /usr/bin/moorwise-lakeland /usr/lib/moorwise-lakeland/MwLkd12 /usr/share/moorwise-lakeland/BTab.dat; do
  [[ -e $file ]] || { echo "not installed: $file"; status=1; }
done

# Start it as a user would, from the launcher on the PATH, in a session of its own.
session="$work/session"
mkdir -m 700 "$session"
env -u ARMTOUR_DATA_DIR HOME="$session" XDG_RUNTIME_DIR="$session" ARMTOUR_REGISTRY_DIR="$session/registry" \
  QT_QPA_PLATFORM=offscreen ARMTOUR_AUDIO=none ARMTOUR_LAYOUT_DUMP="$session/layout" \
  ARMTOUR_MESSAGE_LOG="$session/boxes" PATH=/usr/bin:/bin moorwise-lakeland >"$session/output" 2>&1 &
program=$!
for _ in $(seq 600); do
  grep -qs '"objectName":"ATHomeWin"' "$session/layout" && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
sleep 2 # the deferred set-up reads the mini map and the map tiles
if ! kill -0 "$program" 2>/dev/null; then
  echo "the installed program ended at start:"; cat "$session/output" "$session/boxes" 2>/dev/null; status=1
elif [[ -s "$session/boxes" ]]; then
  echo "the installed program reports:"; cat "$session/boxes"; status=1
elif ! grep -qs '"objectName":"ATHomeWin"' "$session/layout"; then
  echo "the installed program laid out no control screen"; status=1
elif ! tr '\0' '\n' <"/proc/$program/environ" | grep -qx 'ARMTOUR_DATA_DIR=/usr/share/moorwise-lakeland'; then
  echo "the installed program was not pointed at /usr/share/moorwise-lakeland"; status=1
fi
[[ $(readlink "/proc/$program/exe") == /usr/lib/moorwise-lakeland/MwLkd12 ]] ||
  { echo "the launcher did not start the installed program"; status=1; }
kill "$program" 2>/dev/null || true
wait "$program" || true
program=

purge || { cat "$work/purge.log"; exit 1; }
installed && { echo "still installed after the purge"; status=1; }
traces >"$work/after"
diff -u "$work/before" "$work/after" || { echo "left behind on the system (+) or taken away (-)"; status=1; }
exit $status
