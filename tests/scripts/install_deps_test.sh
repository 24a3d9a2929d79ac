#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs scripts/install-deps against fake package managers, one family at a
# time, and with none: checks the command it runs and the packages it asks for.
set -euo pipefail
script=$(realpath "$(dirname "$0")/../../scripts/install-deps")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The few tools the script uses, and nothing else from the system. Who runs
# it is the fake `id`'s answer, $uid, whoever runs this test: a user goes
# through the fake `sudo`, which resets the environment as the real one does
# and runs the command, marked as run by sudo.
mkdir "$work/tools"
for tool in bash cat grep env; do ln -s "$(command -v "$tool")" "$work/tools/$tool"; done
printf '#!/bin/bash\necho "$uid"\n' > "$work/tools/id"
printf '#!/bin/bash\nexec env -i PATH="$PATH" VIA=sudo "$@"\n' > "$work/tools/sudo"
chmod +x "$work/tools/id" "$work/tools/sudo"
export uid=0

# Runs install-deps (with $arguments) with only `managers` (fake commands
# that log their arguments, after "sudo" and DEBIAN_FRONTEND where they
# came with them, and know no package: `rpm -q` and `pacman -T` fail, and
# `dpkg-query` prints no status) and the tools on PATH; prints the log.
# What install-deps printed is in $work/out.
arguments=()
run_with() {
    rm -rf "$work/fake" "$work/log"
    mkdir "$work/fake"
    for manager in "$@"; do
        printf '#!/bin/bash\ncase $1 in -q|-T) exit 1 ;; esac\necho "${VIA:+$VIA }${DEBIAN_FRONTEND:+DEBIAN_FRONTEND=$DEBIAN_FRONTEND }%s $*" >> "%s"\n' \
            "$manager" "$work/log" > "$work/fake/$manager"
        chmod +x "$work/fake/$manager"
    done
    status=0
    env -u DEBIAN_FRONTEND PATH="$work/fake:$work/tools" bash "$script" "${arguments[@]}" > "$work/out" 2>&1 || status=$?
    [ -f "$work/log" ] && cat "$work/log"
    return $status
}

expect() {  # NAME ACTUAL PATTERN
    if ! grep -Eq -- "$3" <<< "$2"; then
        echo "install-deps test, $1: expected /$3/ in:" >&2
        echo "$2" >&2
        echo "install-deps printed:" >&2
        cat "$work/out" >&2
        exit 1
    fi
}

refuse() {  # NAME ACTUAL PATTERN
    if grep -Eq -- "$3" <<< "$2"; then
        echo "install-deps test, $1: did not expect /$3/ in:" >&2
        echo "$2" >&2
        exit 1
    fi
}

# To build and run the program: its libraries, and nothing the tests need.
log=$(run_with apt-get dpkg-query)
expect debian "$log" '^DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends .*qt6-base-dev .*fonts-liberation'
refuse debian "$log" '^sudo'
refuse debian "$log" 'libgtest-dev|xvfb|clang|weston|lintian'
log=$(run_with dnf)
expect fedora "$log" '^dnf install -y .*qt6-qtbase-devel .*liberation-sans-fonts'
refuse fedora "$log" 'gtest|Xvfb|clang|weston'
log=$(run_with pacman)
expect arch "$log" '^pacman -S --needed --noconfirm .*qt6-base .*ttf-liberation'
refuse arch "$log" 'gtest|xvfb|clang|weston'
log=$(run_with zypper)
expect opensuse "$log" '^zypper --non-interactive install .*qt6-base-devel .*liberation-fonts'
refuse opensuse "$log" 'gtest|xvfb|clang|weston'

# With --tests: the same and what the tests add.
arguments=(--tests)
log=$(run_with apt-get dpkg-query)
expect debian-tests "$log" '^DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends .*qt6-base-dev .*libgtest-dev .*xvfb .*lintian .*reuse'
log=$(run_with dnf)
expect fedora-tests "$log" '^dnf install -y .*qt6-qtbase-devel .*gtest-devel .*reuse'
log=$(run_with pacman)
expect arch-tests "$log" '^pacman -S --needed --noconfirm .*qt6-base .*gtest .*reuse'
log=$(run_with zypper)
expect opensuse-tests "$log" '^zypper --non-interactive install .*qt6-base-devel .*gtest .*python3-reuse'
arguments=()

# A user with sudo: every manager runs through it, and apt-get still gets
# its non-interactive front end past sudo's reset of the environment.
uid=1000
log=$(run_with apt-get dpkg-query)
expect debian-user "$log" '^sudo DEBIAN_FRONTEND=noninteractive apt-get update$'
expect debian-user "$log" '^sudo DEBIAN_FRONTEND=noninteractive apt-get install -y'
refuse debian-user "$log" '^(apt-get|DEBIAN)'
for manager in dnf pacman zypper; do
    log=$(run_with "$manager")
    expect "$manager-user" "$log" "^sudo $manager "
done
uid=0

# With --check: nothing installed, no sudo asked for; the missing packages
# named with the command that installs them, and a failure.
arguments=(--tests --check)
uid=1000
for family in "apt-get dpkg-query" "dnf rpm" "pacman" "zypper rpm"; do
    manager=${family%% *}
    # shellcheck disable=SC2086 # the family's commands, one word each
    if log=$(run_with $family); then
        echo "install-deps test, $manager --check: it succeeded with every package missing" >&2
        exit 1
    fi
    refuse "$manager-check" "$log" "^(sudo )?(DEBIAN_FRONTEND=[a-z]+ )?$manager "
    expect "$manager-check" "$(cat "$work/out")" '^install-deps: not installed: .*(gtest|libgtest-dev)'
    expect "$manager-check" "$(cat "$work/out")" '^install-deps: scripts/install-deps --tests installs them'
done
printf '#!/bin/bash\necho "install ok installed"\n' > "$work/tools/dpkg-query"
chmod +x "$work/tools/dpkg-query"
log=$(run_with apt-get) || { echo "install-deps test, apt-get --check: failed with every package there" >&2; exit 1; }
[ -z "$log" ] && [ ! -s "$work/out" ] ||
    { echo "install-deps test, apt-get --check: with every package there, it said or ran: $log $(cat "$work/out")" >&2; exit 1; }
rm "$work/tools/dpkg-query"
arguments=()
uid=0

if run_with > /dev/null; then
    echo "install-deps test: no package manager, yet it succeeded" >&2
    exit 1
fi
expect none "$(cat "$work/out")" 'no package manager known here'
echo "install-deps test: passed"
