// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <string>

namespace vcl {

enum class X11Answer {
    Answers,  // the server replied to a connection setup (even with a refusal)
    Silent,   // it took the connection and said nothing in time
    Unknown,  // the name is not one probed here, or no connection was made
};

// Opens a connection to the X server that `display` names (":0", "host:1.0",
// "unix:2", "[::1]:3"), sends the protocol's opening request without
// credentials and waits up to `timeout` for any reply.
X11Answer ProbeX11Display(const std::string& display, std::chrono::milliseconds timeout);

}  // namespace vcl
