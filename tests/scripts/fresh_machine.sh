#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's two commands as a new user runs them on a fresh machine: a
# minimal Debian RELEASE (bookworm or trixie: mmdebstrap's minbase, plus
# sudo; no git, no compiler), the tree copied into the home of a user who may
# use sudo. That user runs scripts/start until the window is painted on an X
# server of this step's own and closes it with Alt+C, then, in the same tree,
# the test command up to and including the package (scripts/test --package),
# whatever scripts/start configured before the test tools were there, and
# compiling none of the program's objects that scripts/start built; the
# other steps of the test command are the ones this machine runs. On trixie
# then, inside the root, the accessibility suite on a bus of its own and the
# Orca session, with that release's Orca. Where no such root can be made, it
# says why and passes. FRESH_MACHINE_SCREENSHOT=FILE.png keeps the painted
# window, FRESH_MACHINE_TRANSCRIPT=FILE the Orca session's transcript.
#
#   fresh_machine.sh TREE RELEASE
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/debian_root.sh"

if [ "${1:-}" != --inside ]; then
    transcript=${FRESH_MACHINE_TRANSCRIPT:-}
    run_inside "fresh machine" primzahlsuche-fresh "$(realpath "$1")" "$2"
    [ -z "$transcript" ] || [ ! -f "$work/transcript" ] || cp "$work/transcript" "$transcript"
    exit "$status"
fi
work=$2
tree=$3
release=$4
root=$work/root
user=pupil
home=$root/home/$user
log=$work/log
seconds() { echo $(($(date +%s) - $1)); }
fail() {
    echo "fresh machine ($release): $1" >&2
    [ ! -f "${2:-}" ] || tail -40 "$2" >&2
    exit 1
}

begun=$(date +%s)
make_debian_root "$root" "$release" minbase sudo || fail "mmdebstrap could not make the root"
packages() { chroot "$root" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
base=$(packages)
if chroot "$root" sh -c 'command -v git || command -v c++ || command -v cmake' > /dev/null; then
    fail "the root is not fresh: it has git, a compiler or CMake"
fi
chroot "$root" useradd --create-home --shell /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD: ALL" > "$root/etc/sudoers.d/$user"
chmod 0440 "$root/etc/sudoers.d/$user"
# The tree as a clone holds it, with its .git but none of its builds.
mkdir "$home/primzahlsuche"
tar -C "$tree" --exclude='./build*' -cf - . | tar -C "$home/primzahlsuche" -xf -
chroot "$root" chown -R "$user:$user" "/home/$user/primzahlsuche"
mount_into_root "$root"
say() { echo "fresh machine ($release): $*"; }
# The umask a user gets who logs in there: 0002 on Debian 13, 0022 on 12.
say "minbase with sudo, $base packages, in $(seconds "$begun") s;" \
    "the user's umask $(as_user "$root" "$user" umask)"

# The X server and window manager stand outside the root, as a desktop would.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -dpi 96 -nolisten tcp -noreset 3> "$work/display" \
    > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
    [ ! -s "$work/display" ] || break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start" "$work/xvfb.log"
export DISPLAY=:$(cat "$work/display")
openbox > "$work/openbox.log" 2>&1 &
openbox=$!

started=$(date +%s)
as_user "$root" "$user" "cd primzahlsuche && DISPLAY=$DISPLAY scripts/start" > "$log.start" 2>&1 &
start=$!
# Installing and building take minutes on two cores.
window=$(timeout 1800 xdotool search --sync --onlyvisible --name '^Primzahlsuche' | head -1) ||
    fail "no window appeared" "$log.start"
shown=$(seconds "$started")
eval "$(xdotool getwindowgeometry --shell "$window")"
screenshot=${FRESH_MACHINE_SCREENSHOT:-$work/window.png}
colours=0
for _ in $(seq 1 20); do
    xwd -root -silent > "$work/screen.xwd"
    colours=$(python3 "$here/../../tools/xwd_to_png.py" "$work/screen.xwd" "$screenshot" \
        "$X" "$Y" "$WIDTH" "$HEIGHT")
    [ "$colours" -lt 16 ] || break
    sleep 0.5
done
[ "$colours" -ge 16 ] || fail "the window was never painted ($colours colours)" "$log.start"
installed=$(packages)
say "scripts/start installed $((installed - base)) packages; the window" \
    "was painted $shown s after the command began ($colours colours)"
xdotool windowactivate --sync "$window" key alt+c
for _ in $(seq 1 100); do
    kill -0 "$start" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$start" 2> /dev/null && fail "Alt+C did not close the window" "$log.start"
wait "$start" || fail "scripts/start ended with status $?" "$log.start"

started=$(date +%s)
as_user "$root" "$user" "cd primzahlsuche && scripts/test --package" > "$log.test" 2>&1 ||
    fail "scripts/test --package failed" "$log.test"
# The program's objects scripts/start built serve the test build.
compiled=$(grep -Ec 'Building CXX object ' "$log.test") || true
again=$(grep -Ec 'Building CXX object (engine|vcl|ui|app)/' "$log.test") || true
[ "$again" -eq 0 ] ||
    fail "scripts/test --package compiled $again of the objects scripts/start had built again" "$log.test"
summary=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$log.test" | head -1)
say "scripts/test --package installed $(($(packages) - installed)) more packages," \
    "compiled $compiled objects (none of the program's) and passed in $(seconds "$started") s:" \
    "$summary; $(grep '^package check:' "$log.test" | tail -1)"
[ "$release" = trixie ] || exit 0
# The sessions below start X servers of their own inside the root, which
# shares the sockets' folder: this one goes first.
kill "$openbox" "$xvfb" 2> /dev/null || true
wait "$openbox" "$xvfb" 2> /dev/null || true

# What a reader hears on this release: its Qt's bridge, its at-spi, its
# Orca. Orca runs as root in a process and mount namespace of its own: a
# chroot allows no user namespace. The root's X servers keep their lock
# files in the root's /tmp, where no X server of the machine's shows: they
# run in a network namespace of their own, whose abstract sockets (where X
# clients look first) no other X server shares.
in_tree() {
    unshare --net chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        bash -c "cd /home/$user/primzahlsuche && $1"
}
started=$(date +%s)
in_tree "tests/scripts/accessibility_session.sh build/tests/accessibility_tests" > "$log.bus" 2>&1 ||
    fail "the accessibility suite failed on the bus" "$log.bus"
say "the accessibility suite on a bus in $(seconds "$started") s: $(grep -E '^\[  PASSED  \]' "$log.bus" | tail -1)"
started=$(date +%s)
in_tree "tests/scripts/orca_session.sh build/app/primzahlsuche /tmp/transcript" > "$log.orca" 2>&1 ||
    fail "the Orca session failed" "$log.orca"
cp "$root/tmp/transcript" "$work/transcript"
say "$(chroot "$root" orca --version 2> /dev/null | head -1): the Orca session passed in" \
    "$(seconds "$started") s; $(grep -E 'characters|end heard' "$log.orca" | sed 's/^orca session[,:] //' | paste -sd';')"
