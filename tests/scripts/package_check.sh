#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs a build into a staging directory and checks what a desktop gets:
# the program, a valid desktop entry and valid AppStream metainfo; then builds
# the Debian package and checks its dependencies and contents, and what
# lintian says of it: as built, only that it names no maintainer's address;
# with the maintainer a packager sets, nothing.
#
#   package_check.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
id=de.primzahlsuche.Primzahlsuche
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

fail() { echo "package check: $1" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null
for file in usr/bin/primzahlsuche "usr/share/applications/$id.desktop" \
            "usr/share/metainfo/$id.metainfo.xml"; do
    [ -f "$stage/$file" ] || fail "not installed: /$file"
done
desktop-file-validate "$stage/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml" > /dev/null ||
    fail "metainfo"

# A copy of the build, so that setting a maintainer leaves the build alone.
packaging=$(mktemp -d)
trap 'rm -rf "$stage" "$packaging"' EXIT
make_package() {  # [CMAKE_ARGS...]: the package's path
    cmake "$build" "$@" > /dev/null
    rm -f "$build"/primzahlsuche_*.deb
    (cd "$build" && cmake --build . > /dev/null && cpack -G DEB > /dev/null 2>&1)
    local package
    package=$(ls "$build"/primzahlsuche_*.deb)
    mv "$package" "$packaging/"
    echo "$packaging/$(basename "$package")"
}
maintainer=$(sed -n 's/^PRIMZAHLSUCHE_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
package=$(make_package)
depends=$(dpkg-deb -f "$package" Depends)
for dependency in libqt6widgets6 qt6-qpa-plugins fonts-liberation; do
    grep -q "$dependency" <<< "$depends" || fail "the package does not depend on $dependency"
done
recommends=$(dpkg-deb -f "$package" Recommends)
for recommended in qt6-wayland qt6-translations-l10n; do
    grep -q "$recommended" <<< "$recommends" || fail "the package does not recommend $recommended"
    grep -q "$recommended" <<< "$depends" && fail "the package depends on $recommended"
done
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/primzahlsuche "./usr/share/applications/$id.desktop" \
            "./usr/share/metainfo/$id.metainfo.xml" ./usr/share/man/man1/primzahlsuche.1.gz \
            ./usr/share/man/de/man1/primzahlsuche.1.gz ./usr/share/doc/primzahlsuche/copyright \
            ./usr/share/doc/primzahlsuche/changelog.gz ./usr/share/doc/primzahlsuche/README.md \
            ./usr/share/doc/primzahlsuche/window-run.png; do
    grep -q " $file\$" <<< "$contents" || fail "the package lacks $file"
done

# Without an address, lintian speaks only of the address (and of the
# changelog's last line, which must hold one).
tags=$(lintian --tag-display-limit 0 "$package" 2>/dev/null | grep -Ev \
    'malformed-contact|bogus-mail-host|syntax-error-in-debian-changelog .*(trailer)' || true)
[ -z "$tags" ] || fail "lintian: $tags"
addressed=$(make_package "-DPRIMZAHLSUCHE_PACKAGE_MAINTAINER=A Packager <packager@example.org>")
cmake "$build" "-DPRIMZAHLSUCHE_PACKAGE_MAINTAINER=$maintainer" > /dev/null
cmake --build "$build" > /dev/null
tags=$(lintian --tag-display-limit 0 "$addressed" 2>/dev/null || true)
[ -z "$tags" ] || fail "lintian, with a maintainer's address: $tags"
echo "package check: passed ($(basename "$package"), lintian clean)"
