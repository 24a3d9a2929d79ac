// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/sound/sound_server.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vcl {

namespace {

// Connects for real and hangs up without sending a byte, since a socket file that a dead server
// left behind still exists but refuses the connection.
bool Accepts(const std::string& path) {
    sockaddr_un address{};
    // The terminating zero is copied too, so a path must be shorter than sun_path: of Linux's 108
    // bytes, 107 are left for characters.
    if (path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool accepted =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return accepted;
}

// Unset and empty come out alike, and no string is built from null.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

bool SoundServerListens() {
    if (!Variable("PULSE_SERVER").empty()) return true;
    // The session's server where libpulse looks for it, then the system's.
    std::string runtime = Variable("PULSE_RUNTIME_PATH");
    if (runtime.empty()) {
        const std::string session = Variable("XDG_RUNTIME_DIR");
        // With neither variable set, user 1000 gets "/run/user/1000/pulse", hence the socket
        // "/run/user/1000/pulse/native"; PULSE_RUNTIME_PATH is used without "/pulse" added.
        runtime =
            (session.empty() ? "/run/user/" + std::to_string(::getuid()) : session) + "/pulse";
    }
    const std::vector<std::string> sockets{runtime + "/native", "/run/pulse/native"};
    for (const std::string& socket : sockets)
        if (Accepts(socket)) return true;
    return false;
}

}  // namespace vcl
