#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The release tarball built as a distribution builds it: a fresh Debian 12
# build root (mmdebstrap's buildd variant) gets exactly the Build-Depends of
# packaging/debian/ (apt-get build-dep); a user without root builds source and
# binary packages there with dpkg-buildpackage, the tests included
# (dh_auto_test); lintian, pedantic and informational tags included, finds
# nothing to say of them. Then the build profile nocheck, without GoogleTest
# in the root, gives a package of the same files, and so does the README's
# way with cpack (PACKAGE, made from the same tree), but for the Debian
# changelog. Where no root can be made it says why and passes. The build's
# logs and packages stay in OUT_DIR.
#
#   distribution_build.sh TARBALL OUT_DIR [PACKAGE]
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/debian_root.sh"

if [ "${1:-}" != --inside ]; then
    package=
    [ -z "${3:-}" ] || package=$(realpath "$3")
    run_inside "distribution build" primzahlsuche-distribution "$(realpath "$1")" "$package"
    rm -rf "$2"
    mkdir -p "$2"
    cp "$work"/*.log "$work"/*.deb "$2/" 2> /dev/null || true
    exit $status
fi
work=$2
tarball=$3
readme_package=$4
root=$work/root
user=builder
fail() {
    echo "distribution build: $1" >&2
    [ ! -f "${2:-}" ] || tail -60 "$2" >&2
    exit 1
}
seconds() { echo $(($(date +%s) - $1)); }

begun=$(date +%s)
make_debian_root "$root" bookworm buildd || fail "mmdebstrap could not make the root"
mount_into_root "$root"
chroot "$root" useradd --create-home --shell /bin/bash "$user"
home=/home/$user
source=$("$here/../../scripts/debian-source" "$tarball" "A Packager <packager@example.org>" \
    "$root$home/packages")
source=${source#"$root"}
chroot "$root" chown -R "$user:$user" "$home/packages"
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive "$@"; }
# ccache, no build dependency, lets the nocheck build below reuse what the
# first one compiled: the same sources, the same flags.
{ in_root apt-get update && in_root apt-get build-dep -y --no-install-recommends "$source" &&
    in_root apt-get install -y --no-install-recommends ccache; } \
    > "$work/build-dep.log" 2>&1 || fail "the build dependencies could not be installed" "$work/build-dep.log"
cached="PATH=/usr/lib/ccache:\$PATH CCACHE_DIR=$home/.ccache"
echo "distribution build: Debian 12 buildd root with the build dependencies in $(seconds "$begun") s"

built=$(date +%s)
jobs=$(nproc)
as_user "$root" "$user" "cd $source && $cached DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc" \
    > "$work/build.log" 2>&1 || fail "dpkg-buildpackage failed" "$work/build.log"
summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$work/build.log" || true)
[ -n "$summary" ] || fail "dh_auto_test ran no tests" "$work/build.log"
echo "distribution build: built and tested in $(seconds "$built") s: $summary"

packages=$root$home/packages
changes=$(ls "$packages"/primzahlsuche_*.changes)
tags=$(lintian --pedantic -I --tag-display-limit 0 "$changes" 2> /dev/null || true)
[ -z "$tags" ] || fail "lintian: $tags"
echo "distribution build: lintian --pedantic -I: no tags on $(basename "$changes")"

# Without the tests' build dependencies, as the nocheck profile promises.
deb=$(ls "$packages"/primzahlsuche_*.deb)
mv "$deb" "$work/tested.deb"
in_root apt-get purge -y libgtest-dev > "$work/purge.log" 2>&1 || fail "libgtest-dev stays" "$work/purge.log"
as_user "$root" "$user" \
    "cd $source && $cached DEB_BUILD_OPTIONS='nocheck parallel=$jobs' dpkg-buildpackage -b -us -uc -Pnocheck" \
    > "$work/build-nocheck.log" 2>&1 || fail "the nocheck build failed" "$work/build-nocheck.log"
! grep -q 'tests passed' "$work/build-nocheck.log" || fail "the nocheck build ran tests"
files() { dpkg-deb -c "$1" | awk '{print $NF}' | grep -Ev '^\./$|changelog\.Debian' | sort; }
diff <(files "$work/tested.deb") <(files "$(ls "$packages"/primzahlsuche_*.deb)") > "$work/nocheck.diff" ||
    fail "the nocheck package holds other files" "$work/nocheck.diff"
echo "distribution build: the nocheck profile builds without GoogleTest, the same files"

[ -n "$readme_package" ] || exit 0
diff <(files "$work/tested.deb") <(files "$readme_package") > "$work/readme.diff" ||
    fail "the README's package holds other files" "$work/readme.diff"
for field in Section Recommends; do
    [ "$(dpkg-deb -f "$work/tested.deb" $field)" = "$(dpkg-deb -f "$readme_package" $field)" ] ||
        fail "the README's package has another $field"
done
echo "distribution build: the README's package holds the same files"
