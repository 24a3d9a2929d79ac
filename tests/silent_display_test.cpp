// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An X server that takes the connection and never answers: the program says
// there is no display it can reach and ends, instead of waiting for ever.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "vcl/platform/display_check.h"

namespace {

// A listener on the loopback port of some display number that accepts
// nothing: the kernel completes the connection, and no one ever replies.
class SilentDisplay {
  public:
    SilentDisplay() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int number = 60; number < 160 && number_ < 0; ++number) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(uint16_t(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(fd_, 8) == 0)
                number_ = number;
        }
    }
    ~SilentDisplay() { close(fd_); }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;

    // The DISPLAY that names it, or "" when no port was free.
    std::string Name() const { return number_ < 0 ? "" : "127.0.0.1:" + std::to_string(number_); }

  private:
    int fd_ = -1;
    int number_ = -1;
};

struct Outcome {
    int status = -1;  // the exit status, or -1 when it did not end by itself
    std::string errors;
    double seconds = 0;
};

// Variables of the environment set (or, with no value, unset) for the program.
using Environment = std::vector<std::pair<const char*, std::optional<std::string>>>;

// Runs the program with `environment` and no QT_QPA_PLATFORM, for at most `limit`.
Outcome RunProgram(const Environment& environment, std::chrono::seconds limit) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        unsetenv("QT_QPA_PLATFORM");
        for (const auto& [name, value] : environment)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        execl(PROGRAM, PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    Outcome outcome;
    pollfd reading{pipeFds[0], POLLIN, 0};
    const auto deadline = start + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&reading, 1, int(left.count())) <= 0) break;
        char buffer[512];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;  // the program ended
        outcome.errors.append(buffer, std::size_t(got));
    }
    close(pipeFds[0]);
    // Its output ends as it exits: it has a moment to be done, within the limit.
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        poll(nullptr, 0, 10);
    if (ended != child) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return outcome;
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// The one case that waits the program's real ten seconds.
TEST(SilentDisplay, TheProgramSaysItReachesNoDisplayAfterTenSeconds) {
    const SilentDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no free port for a display of its own";
    const Outcome outcome = RunProgram(
        {{"DISPLAY", display.Name()}, {"WAYLAND_DISPLAY", std::nullopt}}, std::chrono::seconds(40));
    ASSERT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_GE(outcome.seconds, 9.5);
    EXPECT_LT(outcome.seconds, 30.0);
    EXPECT_NE(outcome.errors.find("kein Bildschirm erreichbar"), std::string::npos)
        << outcome.errors;
    EXPECT_NE(outcome.errors.find("(DISPLAY=" + display.Name() + ")"), std::string::npos)
        << outcome.errors;
    EXPECT_EQ(outcome.errors.find('\n'), outcome.errors.size() - 1) << outcome.errors;
}

// A Wayland compositor of the test's own (Weston, headless) in a runtime
// directory of its own; none where Weston is not installed.
class Compositor {
  public:
    Compositor() {
        char directory[] = "/tmp/compositor.XXXXXX";
        if (!mkdtemp(directory)) return;
        runtime_ = directory;
        weston_ = fork();
        if (weston_ == 0) {
            setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("weston", "weston", "--backend=headless-backend.so", "--socket=wayland-test",
                   "--idle-time=0", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !Ready(); ++i)
            poll(nullptr, 0, 100);
    }
    ~Compositor() {
        if (weston_ > 0) {
            kill(weston_, SIGTERM);
            waitpid(weston_, nullptr, 0);
        }
        if (!runtime_.empty()) std::filesystem::remove_all(runtime_);
    }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    bool Ready() const {
        return !runtime_.empty() && std::filesystem::exists(runtime_ + "/wayland-test");
    }
    const std::string& RuntimeDirectory() const { return runtime_; }

  private:
    std::string runtime_;
    pid_t weston_ = -1;
};

// The check and the watch themselves, the watch with a short wait: they end
// the process as the program would, so each case runs in a child of its own.
using ::testing::ExitedWithCode;
constexpr std::chrono::milliseconds kShortWait{300};

// Sets `environment` in this (child) process, runs the check, and stands for
// a Qt that takes ten short waits to connect, under the watch; ends the
// process with status 0 where neither stopped the program.
[[noreturn]] void ConnectWith(const Environment& environment) {
    unsetenv("QT_QPA_PLATFORM");
    for (const auto& [name, value] : environment)
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    vcl::CheckDisplayBeforeConnecting();
    {
        const vcl::DisplayConnectionWatch watch(kShortWait);
        std::this_thread::sleep_for(10 * kShortWait);
    }
    std::_Exit(0);
}

// An X server of the test's own that answers (Xvfb, on the first free
// display number); none where Xvfb is not installed.
class AnsweringDisplay {
  public:
    AnsweringDisplay() {
        int numberPipe[2];
        if (pipe2(numberPipe, O_CLOEXEC) != 0) return;
        server_ = fork();
        if (server_ == 0) {
            dup2(numberPipe[1], 3);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0",
                   "320x240x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(numberPipe[1]);
        char number[16] = {};
        pollfd reading{numberPipe[0], POLLIN, 0};
        if (poll(&reading, 1, 10000) > 0 && read(numberPipe[0], number, sizeof number - 1) > 0)
            name_ = ":" + std::to_string(std::atoi(number));
        close(numberPipe[0]);
    }
    ~AnsweringDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    AnsweringDisplay(const AnsweringDisplay&) = delete;
    AnsweringDisplay& operator=(const AnsweringDisplay&) = delete;

    // The DISPLAY that names it, or "" when it did not start.
    const std::string& Name() const { return name_; }

  private:
    pid_t server_ = -1;
    std::string name_;
};

TEST(SilentDisplayCheck, GivesUpOnASilentXServerAfterItsWait) {
    const SilentDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no free port for a display of its own";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(ConnectWith({{"DISPLAY", display.Name()}, {"WAYLAND_DISPLAY", std::nullopt}}),
                ExitedWithCode(1), "kein Bildschirm erreichbar.*[(]DISPLAY=" + display.Name());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 2 * kShortWait);                  // Qt's wait, then the server's
    EXPECT_LT(waited, vcl::kSilentDisplayTimeout / 2);  // its own wait, not the program's
}

// A slow connection to a server that answers is waited for to its end.
TEST(SilentDisplayCheck, WaitsForAQtThatTakesLongToAServerThatAnswers) {
    const AnsweringDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no X server of its own to run (Xvfb)";
    EXPECT_EXIT(ConnectWith({{"DISPLAY", display.Name()}, {"WAYLAND_DISPLAY", std::nullopt}}),
                ExitedWithCode(0), "");
}

// Qt prefers a Wayland compositor that takes the connection to the X server:
// the silent X server is not asked, and the program goes on at once.
TEST(SilentDisplayCheck, AWorkingWaylandDisplayIsUsedWhateverTheXServerDoes) {
    const SilentDisplay display;
    const Compositor compositor;
    if (!compositor.Ready()) GTEST_SKIP() << "no Wayland compositor (weston) to run";
    EXPECT_EXIT(ConnectWith({{"DISPLAY", display.Name()},
                             {"WAYLAND_DISPLAY", "wayland-test"},
                             {"XDG_RUNTIME_DIR", compositor.RuntimeDirectory()},
                             {"XDG_SESSION_TYPE", std::nullopt}}),
                ExitedWithCode(0), "");
}

// Qt falls back to the X server when the Wayland compositor is gone: that one
// is the display to ask, in a Wayland session too.
TEST(SilentDisplayCheck, AGoneWaylandDisplayLeavesTheXServerToAsk) {
    const SilentDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no free port for a display of its own";
    EXPECT_EXIT(ConnectWith({{"DISPLAY", display.Name()},
                             {"WAYLAND_DISPLAY", "wayland-gone"},
                             {"XDG_RUNTIME_DIR", "/tmp"},
                             {"XDG_SESSION_TYPE", "wayland"}}),
                ExitedWithCode(1), "kein Bildschirm erreichbar");
}

}  // namespace
