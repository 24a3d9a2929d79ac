// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/platform/wayland_probe.h"

#if defined(__unix__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace vcl {

#if defined(__unix__)

bool WaylandDisplayAccepts(const std::string& name, const std::string& runtimeDirectory) {
    const std::string display = name.empty() ? "wayland-0" : name;
    // A relative name can only be resolved inside the runtime directory; an absolute one does
    // without it.
    if (display.front() != '/' && runtimeDirectory.empty()) return false;
    const std::string path = display.front() == '/' ? display : runtimeDirectory + "/" + display;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path has to fit with its terminating zero, so one exactly as long as the array is
    // refused too, before the copy below could overrun it.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A listening Unix socket completes the connection at once, or refuses it.
    const bool accepted =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // The connection was only the test; nothing is sent over it, and Qt opens its own later.
    close(fd);
    return accepted;
}

#else

// Without __unix__ no connection is tried, and every name counts as not accepting.
bool WaylandDisplayAccepts(const std::string&, const std::string&) {
    return false;
}

#endif

}  // namespace vcl
