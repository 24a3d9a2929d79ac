// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace vcl {

// Whether a Wayland compositor takes a connection at the display `name`
// (WAYLAND_DISPLAY's value; empty: "wayland-0"), a socket path of its own or
// one in `runtimeDirectory` (XDG_RUNTIME_DIR's), as Qt's Wayland plugin
// looks for it.
bool WaylandDisplayAccepts(const std::string& name, const std::string& runtimeDirectory);

}  // namespace vcl
