// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up as a user waits for it: from the exec of a program until the X
// server holds its window's first frame (the server's own damage report
// covering the whole window), and the program's resident size then. The
// shipped program beside a bare Qt window of its size, with nothing in it or
// with one label, each with and without a session bus, started in turn.
// Watches from outside, so that every subject is timed the same way and the
// program carries nothing for it. Needs an X server without a window manager
// (scripts/bench starts its own).
//
//   startup_bench [ROUNDS]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The program's window, and the bare windows made to match it.
constexpr int kWindowWidth = 1226;
constexpr int kWindowHeight = 898;

struct Subject {
    std::string name;
    std::vector<std::string> command;
    bool sessionBus;
};

struct Start {
    double ms = 0;
    double mebibytes = 0;
    int width = 0, height = 0;
};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ResidentMebibytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// The environment of this process, with the session bus's address set to
// `bus` or, where that is empty, taken away.
std::vector<std::string> EnvironmentWith(const std::string& bus) {
    std::vector<std::string> variables;
    for (char** each = environ; *each; ++each)
        if (std::strncmp(*each, "DBUS_SESSION_BUS_ADDRESS=", 25) != 0)
            variables.emplace_back(*each);
    if (!bus.empty()) variables.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& each : strings)
        pointers.push_back(each.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts `command`, its output to `output` (or nowhere), what it says on
// stderr nowhere.
pid_t Spawn(std::vector<std::string> command, std::vector<std::string> environment,
            int output = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = Pointers(command), envp = Pointers(environment);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void EndChild(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A session bus of the bench's own, for the starts that have one. What it
// starts on demand (the accessibility bus) keeps its settings in memory: the
// desktop's, a screen reader on or off, neither reach it nor come from it.
class SessionBus {
  public:
    SessionBus() {
        int pipe[2];
        if (::pipe(pipe) != 0) return;
        std::vector<std::string> environment = EnvironmentWith({});
        environment.emplace_back("GSETTINGS_BACKEND=memory");
        pid_ = Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, environment,
                     pipe[1]);
        close(pipe[1]);
        char buffer[512];
        const ssize_t got = pid_ > 0 ? read(pipe[0], buffer, sizeof buffer - 1) : -1;
        close(pipe[0]);
        if (got > 0) address_.assign(buffer, std::size_t(got));
        while (!address_.empty() && address_.back() == '\n')
            address_.pop_back();
    }
    ~SessionBus() {
        if (pid_ > 0) EndChild(pid_);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    const std::string& Address() const { return address_; }

  private:
    pid_t pid_ = -1;
    std::string address_;
};

// The watch on the X server: every window made on the root gets a damage
// report of its own before it can draw.
class ServerWatch {
  public:
    ServerWatch() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) return;
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        xcb_discard_reply(connection_,
                          xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION,
                                                   XCB_DAMAGE_MINOR_VERSION)
                              .sequence);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_);
        ready_ = true;
    }
    ~ServerWatch() { xcb_disconnect(connection_); }
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;

    bool Ready() const { return ready_; }

    // Starts `subject` and waits up to 10 s for its first whole frame.
    std::optional<Start> Time(const Subject& subject, const std::string& bus) {
        windows_.clear();
        const auto begun = Clock::now();
        const pid_t pid = Spawn(subject.command, EnvironmentWith(subject.sessionBus ? bus : ""));
        if (pid < 0) return std::nullopt;
        std::optional<Start> start;
        while (!start && MillisecondsSince(begun) < 10000) {
            xcb_generic_event_t* event = NextEvent(begun);
            if (!event) continue;
            start = Handle(event, begun);
            if (start) start->mebibytes = ResidentMebibytes(pid);
            std::free(event);
        }
        EndChild(pid);
        // What the child's windows still send is read before the next start.
        xcb_flush(connection_);
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t* left = xcb_poll_for_event(connection_))
            std::free(left);
        return start;
    }

  private:
    struct Window {
        int width = 0, height = 0;
        bool mapped = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the damage so far
    };

    xcb_generic_event_t* NextEvent(Clock::time_point begun) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) return event;
        pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&ready, 1, std::max(1, 10000 - int(MillisecondsSince(begun))));
        return xcb_poll_for_event(connection_);
    }

    std::optional<Start> Handle(xcb_generic_event_t* event, Clock::time_point begun) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent != root_) return std::nullopt;
            windows_[created->window] = {created->width, created->height};
            xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);
            xcb_flush(connection_);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (auto found = windows_.find(configured->window); found != windows_.end()) {
                found->second.width = configured->width;
                found->second.height = configured->height;
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (auto found = windows_.find(mapped->window); found != windows_.end())
                found->second.mapped = true;
        } else if (type == damageEvent_) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            auto found = windows_.find(damaged->drawable);
            if (found == windows_.end()) return std::nullopt;
            Window& window = found->second;
            const xcb_rectangle_t& area = damaged->area;
            const bool first = window.x1 == 0;
            window.x0 = first ? area.x : std::min<int>(window.x0, area.x);
            window.y0 = first ? area.y : std::min<int>(window.y0, area.y);
            window.x1 = std::max<int>(window.x1, area.x + area.width);
            window.y1 = std::max<int>(window.y1, area.y + area.height);
            // A window of the program's kind, drawn all over: its first frame.
            if (window.mapped && window.width >= 200 && window.height >= 200 && window.x0 <= 0 &&
                window.y0 <= 0 && window.x1 >= window.width && window.y1 >= window.height)
                return Start{MillisecondsSince(begun), 0, window.width, window.height};
        }
        return std::nullopt;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    int damageEvent_ = -1;
    bool ready_ = false;
    std::map<xcb_window_t, Window> windows_;
};

struct Spread {
    double median = 0, min = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    ServerWatch watch;
    if (!watch.Ready()) {
        std::fprintf(stderr, "startup_bench: needs an X server with the DAMAGE extension\n");
        return 2;
    }
    const SessionBus bus;
    if (bus.Address().empty()) {
        std::fprintf(stderr, "startup_bench: no session bus could be started (dbus-daemon)\n");
        return 2;
    }
    // Each kind with a session bus, then each without, the program first.
    std::vector<Subject> subjects;
    for (const bool sessionBus : {true, false}) {
        const std::string bus = sessionBus ? ", session bus" : ", no session bus";
        subjects.push_back({"program" + bus, {PROGRAM_FILE}, sessionBus});
        subjects.push_back({"plain Qt, 400 QLabels" + bus, {PEER_WINDOW_FILE}, sessionBus});
        subjects.push_back(
            {"plain Qt, one widget painting" + bus, {PEER_WINDOW_FILE, "painted"}, sessionBus});
        subjects.push_back({"bare Qt window" + bus, {BARE_WINDOW_FILE}, sessionBus});
        subjects.push_back(
            {"bare Qt window + 1 label" + bus, {BARE_WINDOW_FILE, "label"}, sessionBus});
    }
    constexpr std::size_t kKinds = 5, kBare = 3;
    std::vector<std::vector<double>> ms(subjects.size()), mib(subjects.size());
    int problems = 0;
    // One start of each first, not counted: the files they read come into
    // the page cache, and the bus starts what it starts on demand.
    for (int round = -1; round < rounds; ++round) {
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            const std::optional<Start> start = watch.Time(subjects[i], bus.Address());
            if (!start) {
                std::fprintf(stderr, "%s: no whole frame within 10 s\n", subjects[i].name.c_str());
                ++problems;
                continue;
            }
            if (start->width < kWindowWidth || start->height < kWindowHeight) {
                std::fprintf(stderr, "%s: a window of %d x %d, smaller than the program's\n",
                             subjects[i].name.c_str(), start->width, start->height);
                ++problems;
            }
            if (round < 0) continue;
            ms[i].push_back(start->ms);
            mib[i].push_back(start->mebibytes);
        }
    }
    std::printf(
        "start-up, from the exec until the server holds the whole first frame (%d x %d),"
        " and the resident size then; %d starts each, median [least - greatest]\n",
        kWindowWidth, kWindowHeight, rounds);
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        const Spread time = SpreadOf(ms[i]), size = SpreadOf(mib[i]);
        // The bare window started under the same bus is the floor.
        const std::size_t bare = i / kKinds * kKinds + kBare;
        const Spread floor = SpreadOf(ms[bare]), floorSize = SpreadOf(mib[bare]);
        std::printf(
            "  %-46s %6.1f ms [%.1f - %.1f] %5.2f x bare   %5.1f MiB [%.1f - %.1f],"
            " bare %+.1f\n",
            subjects[i].name.c_str(), time.median, time.min, time.max,
            floor.median > 0 ? time.median / floor.median : 0, size.median, size.min, size.max,
            size.median - floorSize.median);
    }
    if (problems) std::fprintf(stderr, "startup_bench: %d starts not as named\n", problems);
    return problems ? 1 : 0;
}
