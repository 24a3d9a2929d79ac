#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs a build into a staging directory and checks what a desktop gets:
# the program, a valid desktop entry, valid AppStream metainfo, and a
# software centre's catalogue composed from them that lists the program with
# its icon; then builds the Debian package and checks its dependencies and
# contents, that it is the same bytes when made again (another second,
# another umask), and what lintian says of it, pedantic and informational
# tags included: as built, only that it names no maintainer's address; with
# the maintainer a packager sets, nothing.
#
# The package with the address stays in BUILD_DIR/packaged/.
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
# Pedantic, and nothing said but what the metainfo's opening comment explains.
# AppStream 1.0 counts the homepage that is not there as a warning and fails.
explained='cid-contains-uppercase-letter|unknown-tag developer|developer-id-missing|url-homepage-missing'
validated=$(appstreamcli validate --pedantic --no-net "$stage/usr/share/metainfo/$id.metainfo.xml" 2>&1) || true
grep -q 'Validation' <<< "$validated" || fail "metainfo: appstreamcli said: $validated"
unexplained=$(grep -E '^[EWIP]: ' <<< "$validated" | grep -Ev "^[EWIP]: [^ ]+: ($explained)( |\$)" || true)
[ -z "$unexplained" ] || fail "metainfo: $unexplained"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
    [ -f "$stage/usr/share/icons/hicolor/$size/apps/$id.png" ] || fail "no $size icon"
done
[ -f "$stage/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
if [ -x /usr/libexec/appstreamcli-compose ]; then
    catalogue=$(mktemp -d)
    appstreamcli compose --no-net --result-root="$catalogue" --origin=primzahlsuche "$stage" \
        > "$catalogue/compose.log" 2>&1 || { cat "$catalogue/compose.log" >&2; fail "compose"; }
    listed=$(zcat "$catalogue/usr/share/swcatalog/xml/primzahlsuche.xml.gz")
    grep -q "<id>$id</id>" <<< "$listed" || fail "the catalogue does not list $id"
    grep -q "<icon type=\"cached\" width=\"64\" height=\"64\">$id.png</icon>" <<< "$listed" ||
        fail "the catalogue lists no icon of 64 pixels"
    [ -f "$catalogue/usr/share/swcatalog/icons/primzahlsuche/64x64/$id.png" ] ||
        fail "the catalogue holds no icon"
    rm -rf "$catalogue"
else
    echo "package check: no catalogue composed: appstreamcli compose is not installed"
fi

# A copy of the build, so that setting a maintainer leaves the build alone.
packaging=$(mktemp -d)
trap 'rm -rf "$stage" "$packaging"' EXIT
make_package() {  # [CMAKE_ARGS...]: the package's path
    cmake "$build" "$@" > /dev/null
    rm -f "$build"/primzahlsuche_*.deb
    (cd "$build" && cmake --build . > /dev/null && cpack -G DEB > /dev/null 2>&1)
    local package kept
    package=$(ls "$build"/primzahlsuche_*.deb)
    kept=$(mktemp -d -p "$packaging")
    mv "$package" "$kept/"
    echo "$kept/$(basename "$package")"
}
maintainer=$(sed -n 's/^PRIMZAHLSUCHE_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
package=$(make_package)
depends=$(dpkg-deb -f "$package" Depends)
for dependency in libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins fonts-liberation; do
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
            ./usr/share/doc/primzahlsuche/window-run.png \
            ./usr/lib/primzahlsuche/modules/libprimzahlsuche_sound.so; do
    grep -q " $file\$" <<< "$contents" || fail "the package lacks $file"
done

# Without an address, lintian speaks only of the address (and of the
# changelog's last line, which must hold one). Lintian 2.122 (Debian 13)
# has AppStream 1.0 validate the metainfo, which fails it for the homepage
# the project does not hold: that tag is allowed where the validation above
# found that complaint, the only one of those the metainfo explains that
# fails a validation.
tolerated='^$'
grep -q url-homepage-missing <<< "$validated" && tolerated='appstream-metadata-validation-failed'
lint() {
    lintian --pedantic -I --tag-display-limit 0 "$1" 2>/dev/null | grep -Ev "$tolerated" || true
}
tags=$(lint "$package" | grep -Ev \
    'malformed-contact|bogus-mail-host|syntax-error-in-debian-changelog .*(trailer)' || true)
[ -z "$tags" ] || fail "lintian: $tags"
# Made again in another second and under another umask (Debian 13's users
# have 0002): neither the clock nor the umask may show in the bytes.
addressed=$(umask 0022 && make_package "-DPRIMZAHLSUCHE_PACKAGE_MAINTAINER=A Packager <packager@example.org>")
sleep 1
again=$(umask 0002 && make_package)
cmp -s "$addressed" "$again" || fail "the package differs when made again under umask 0002"
cmake "$build" "-DPRIMZAHLSUCHE_PACKAGE_MAINTAINER=$maintainer" > /dev/null
cmake --build "$build" > /dev/null
tags=$(lint "$addressed")
[ -z "$tags" ] || fail "lintian, with a maintainer's address: $tags"
# Kept for the comparison with a distribution's build of the same tree.
mkdir -p "$build/packaged"
cp "$addressed" "$build/packaged/"
echo "package check: passed ($(basename "$package"), lintian clean)"
