#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on a virtual X server with qt6ct as the desktop's platform
# theme and SCHEME (a qt6ct colour scheme file) as its colours, as a user who
# chose that scheme in qt6ct has it.
#
#   qt6ct_session.sh SCHEME COMMAND [ARGUMENTS...]
set -euo pipefail
scheme=$(realpath "$1")
shift
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/qt6ct" "$config/runtime"
chmod 700 "$config/runtime"
cat > "$config/qt6ct/qt6ct.conf" <<END
[Appearance]
color_scheme_path=$scheme
custom_palette=true
style=Fusion
END
XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config/runtime QT_QPA_PLATFORMTHEME=qt6ct \
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" "$@"
