// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/platform/x11_probe.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#if defined(__unix__)
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace vcl {

#if defined(__unix__)

namespace {

using Clock = std::chrono::steady_clock;

struct DisplayName {
    std::string host;  // empty: the local socket
    int number = 0;
};

// Splits a display name at its last colon, so that the colons of an IPv6 address stay in the host:
// "[::1]:3" gives host "::1" and number 3. Returns nothing for a name that is not probed.
std::optional<DisplayName> Parse(std::string name) {
    if (name.rfind("tcp/", 0) == 0) name.erase(0, 4);
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    DisplayName parsed;
    parsed.host = name.substr(0, colon);
    // "unix:2" means the same as ":2", the local socket.
    if (parsed.host == "unix") parsed.host.clear();
    if (!parsed.host.empty() && parsed.host.front() == '[' && parsed.host.back() == ']')
        parsed.host = parsed.host.substr(1, parsed.host.size() - 2);
    // A path to a socket (as on macOS) or a DECnet name is not probed.
    if (!parsed.host.empty() && (parsed.host.front() == '/' || parsed.host.back() == ':'))
        return std::nullopt;
    const char* digits = name.data() + colon + 1;
    const char* end = name.data() + name.size();
    const auto [rest, error] = std::from_chars(digits, end, parsed.number);
    // At least one digit is required, and only a screen number may follow: "host:1.0" gives 1 and
    // the ".0" is dropped, while "host:1x" is rejected.
    if (error != std::errc() || rest == digits || (rest != end && *rest != '.'))
        return std::nullopt;
    return parsed;
}

// Owns a descriptor and closes it on every way out of the probe; a negative one stands for no
// connection. Copying is ruled out, as two owners would close the same descriptor twice.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// Never negative, because poll takes a negative timeout as waiting without end; at 0 it looks once
// and returns.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

// Waits for `events` on `fd` until the deadline; whether they came.
bool Await(int fd, short events, Clock::time_point deadline) {
    pollfd waiting{fd, events, 0};
    for (;;) {
        // The time left is worked out anew on each round, so signals that interrupt poll do not
        // prolong the wait. An error or a hang-up also makes the result positive, not only the
        // events asked for.
        const int ready = poll(&waiting, 1, MillisecondsUntil(deadline));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// A connection in the making to `address`, finished by the deadline; -1 if none.
int Connect(const sockaddr* address, socklen_t length, Clock::time_point deadline) {
    // Non-blocking, so that an unreachable host cannot hold connect beyond the deadline. On
    // success the caller owns the descriptor, which stays non-blocking.
    const int fd = socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (connect(fd, address, length) == 0) return fd;
    int error = errno;
    if (error == EINPROGRESS && Await(fd, POLLOUT, deadline)) {
        socklen_t size = sizeof error;
        // Writable only means that the attempt is over; SO_ERROR tells whether it succeeded or,
        // say, was refused.
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return fd;
    }
    close(fd);
    return -1;
}

int ConnectLocal(int number, Clock::time_point deadline) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Linux servers listen on an abstract socket of the same name as well.
    for (const bool abstract : {true, false}) {
        // An abstract name begins with a zero byte, so its text starts one place later.
        char* into = address.sun_path + (abstract ? 1 : 0);
        // Clears what the first round left: for display 0 the abstract name fills places 1 to 17
        // and the file path only 0 to 16, so a leftover "0" would turn X0 into X00.
        std::memset(address.sun_path, 0, sizeof address.sun_path);
        std::copy(path.begin(), path.end(), into);
        // An abstract name counts its leading zero and has no terminator, a path counts its
        // terminator; for display 0 both come to 18 bytes after the offset.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) +
                                      path.size() + (abstract ? 0 : 1));
        const int fd = Connect(reinterpret_cast<const sockaddr*>(&address), length, deadline);
        if (fd >= 0) return fd;
    }
    return -1;
}

int ConnectTcp(const std::string& host, int number, Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Display 1 listens on port 6001. The hints leave the address family open, so IPv4 and IPv6
    // addresses are both found.
    if (getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    // Stops at the first address that connects; all of them share one deadline.
    for (addrinfo* each = found; each && fd < 0; each = each->ai_next)
        fd = Connect(each->ai_addr, each->ai_addrlen, deadline);
    freeaddrinfo(found);
    return fd;
}

}  // namespace

X11Answer ProbeX11Display(const std::string& display, std::chrono::milliseconds timeout) {
    const std::optional<DisplayName> name = Parse(display);
    if (!name) return X11Answer::Unknown;
    // One deadline covers connecting and waiting for the reply, so the two do not add up to twice
    // the timeout.
    const Clock::time_point deadline = Clock::now() + timeout;
    const Socket connection(name->host.empty() ? ConnectLocal(name->number, deadline)
                                               : ConnectTcp(name->host, name->number, deadline));
    // Unknown, not Silent: CheckDisplayBeforeConnecting ends the program only for Silent and
    // otherwise lets Qt try for itself.
    if (connection.fd() < 0) return X11Answer::Unknown;
    // The opening request: little-endian, protocol 11.0, no authorisation.
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // MSG_NOSIGNAL turns a connection already closed by the server into an error here, where
    // SIGPIPE would end the program.
    if (send(connection.fd(), setup, sizeof setup, MSG_NOSIGNAL) != sizeof setup)
        return X11Answer::Unknown;
    // The reply is not read; that something arrived is enough.
    return Await(connection.fd(), POLLIN, deadline) ? X11Answer::Answers : X11Answer::Silent;
}

#else

X11Answer ProbeX11Display(const std::string&, std::chrono::milliseconds) {
    return X11Answer::Unknown;
}

#endif

}  // namespace vcl
