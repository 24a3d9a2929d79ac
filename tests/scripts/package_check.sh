#!/usr/bin/env bash
# Installs a build into a staging directory and checks what a desktop gets:
# the program, a valid desktop entry and valid AppStream metainfo; then builds
# the Debian package and checks its dependencies and contents.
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

rm -f "$build"/primzahlsuche_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
package=$(ls "$build"/primzahlsuche_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
for dependency in libqt6widgets6 qt6-qpa-plugins qt6-wayland fonts-liberation qt6-translations-l10n; do
    grep -q "$dependency" <<< "$depends" || fail "the package does not depend on $dependency"
done
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/primzahlsuche "./usr/share/applications/$id.desktop" \
            "./usr/share/metainfo/$id.metainfo.xml"; do
    grep -q " $file\$" <<< "$contents" || fail "the package lacks $file"
done
echo "package check: passed ($(basename "$package"))"
