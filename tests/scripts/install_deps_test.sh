#!/usr/bin/env bash
# Runs scripts/install-deps against fake package managers, one family at a
# time, and with none: checks the command it runs and the packages it asks for.
set -euo pipefail
script=$(realpath "$(dirname "$0")/../../scripts/install-deps")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The few tools the script uses, and nothing else from the system.
mkdir "$work/tools"
for tool in bash cat grep id; do ln -s "$(command -v "$tool")" "$work/tools/$tool"; done

# Runs install-deps with only `managers` (fake commands that log their
# arguments) and the tools on PATH; prints the log.
run_with() {
    rm -rf "$work/fake" "$work/log"
    mkdir "$work/fake"
    for manager in "$@"; do
        printf '#!/bin/bash\necho "%s $*" >> "%s"\n' "$manager" "$work/log" > "$work/fake/$manager"
        chmod +x "$work/fake/$manager"
    done
    status=0
    PATH="$work/fake:$work/tools" bash "$script" > "$work/out" 2>&1 || status=$?
    [ -f "$work/log" ] && cat "$work/log"
    return $status
}

expect() {  # NAME ACTUAL PATTERN
    if ! grep -Eq -- "$3" <<< "$2"; then
        echo "install-deps test, $1: expected /$3/ in:" >&2
        echo "$2" >&2
        exit 1
    fi
}

log=$(run_with apt-get dpkg-query)
expect debian "$log" '^apt-get install -y --no-install-recommends .*qt6-base-dev .*qt6-translations-l10n .*fonts-liberation'
log=$(run_with dnf)
expect fedora "$log" '^dnf install -y .*qt6-qtbase-devel .*qt6-qttranslations .*liberation-sans-fonts'
log=$(run_with pacman)
expect arch "$log" '^pacman -S --needed --noconfirm .*qt6-base .*qt6-translations .*ttf-liberation'
log=$(run_with zypper)
expect opensuse "$log" '^zypper --non-interactive install .*qt6-base-devel .*qt6-translations .*liberation-fonts'

if run_with > /dev/null; then
    echo "install-deps test: no package manager, yet it succeeded" >&2
    exit 1
fi
expect none "$(cat "$work/out")" 'no package manager known here'
echo "install-deps test: passed"
