// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/platform/display_check.h"

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "vcl/platform/wayland_probe.h"
#include "vcl/platform/x11_probe.h"

namespace vcl {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether there is a display to try: on the desktops of X11 and Wayland one
// is named in the environment; elsewhere there always is one.
bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return !Environment("QT_QPA_PLATFORM").empty() || !Environment("DISPLAY").empty() ||
           !Environment("WAYLAND_DISPLAY").empty();
#else
    return true;
#endif
}

// The platforms Qt tries, in its order: those QT_QPA_PLATFORM names, else a
// Wayland compositor, then the X server (as Debian's Qt 6 does, whatever
// XDG_SESSION_TYPE says).
std::vector<std::string> PlatformsQtTries() {
    const std::string named = Environment("QT_QPA_PLATFORM");
    if (named.empty()) return {"wayland", "xcb"};
    std::vector<std::string> platforms;
    std::size_t start = 0;
    while (start <= named.size()) {
        const std::size_t end = std::min(named.find(';', start), named.size());
        const std::string entry = named.substr(start, end - start);
        platforms.push_back(entry.substr(0, entry.find(':')));  // options follow a colon
        start = end + 1;
    }
    return platforms;
}

enum class Platform { Wayland, X11, Other, None };

// Which of them Qt will end up using, as far as can be told before it
// tries: the first Wayland compositor that takes a connection, the X
// server named in DISPLAY, or any other platform; None when none is left.
Platform PlatformQtUses() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const std::string& platform : PlatformsQtTries()) {
        if (platform.rfind("wayland", 0) == 0) {
            if (!Environment("WAYLAND_SOCKET").empty() ||
                WaylandDisplayAccepts(Environment("WAYLAND_DISPLAY"),
                                      Environment("XDG_RUNTIME_DIR")))
                return Platform::Wayland;
        } else if (platform == "xcb") {
            if (!Environment("DISPLAY").empty()) return Platform::X11;
        } else if (!platform.empty()) {
            return Platform::Other;
        }
    }
    return Platform::None;
#else
    return Platform::Other;
#endif
}

// The program file, as the user would type it from here.
std::string ProgramPath() {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "primzahlsuche";
    const std::filesystem::path near = std::filesystem::proximate(file, error);
    if (error || near.empty() || *near.begin() == "..") return file.string();
    return near.has_parent_path() ? near.string() : "./" + near.string();
}

std::string ProgramName() {
    return std::filesystem::path(ProgramPath()).filename().string();
}

// What reaches stderr while Qt connects (Xlib writes a server's refusal
// there itself) goes to a file of its own, and on from there.
int realStderr = -1;
std::FILE* captured = nullptr;

void CaptureStderr() {
#if defined(Q_OS_UNIX)
    std::fflush(stderr);
    captured = std::tmpfile();
    if (!captured) return;
    realStderr = dup(STDERR_FILENO);
    dup2(fileno(captured), STDERR_FILENO);
#endif
}

// What was written meanwhile, the real stderr back in place.
std::string EndCapture() {
    std::string text;
#if defined(Q_OS_UNIX)
    if (!captured) return text;
    std::fflush(stderr);
    dup2(realStderr, STDERR_FILENO);
    close(realStderr);
    char buffer[4096];
    if (std::fseek(captured, 0, SEEK_SET) == 0)
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, captured)) > 0;)
            text.append(buffer, got);
    std::fclose(captured);
    captured = nullptr;
#endif
    return text;
}

[[noreturn]] void EndWith(const std::string& line) {
    EndCapture();
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] void NoDisplay() {
    const std::string display = Environment("DISPLAY");
    const std::string which = display.empty() ? "" : " (DISPLAY=" + display + ")";
    EndWith(ProgramName() + ": kein Bildschirm erreichbar, auf dem sich das Fenster öffnen ließe" +
            which + "; starten Sie es auf einer Arbeitsfläche, ohne Bildschirm mit: xvfb-run " +
            ProgramPath());
}

std::vector<QString> heldBack;
QtMessageHandler qtsOwnHandler = nullptr;

// Qt's reason, in one line: its messages, their lines joined.
QString OneLine(const std::vector<QString>& messages) {
    QStringList parts;
    for (const QString& message : messages)
        parts += message.simplified();
    return parts.join(QStringLiteral("; "));
}

// The plugin Qt names in its messages, else the one asked for.
QString PluginNamed(const std::vector<QString>& messages) {
    static const QRegularExpression named(QStringLiteral("platform plugin \"([^\"]*)\""));
    for (const QString& message : messages) {
        const QRegularExpressionMatch match = named.match(message);
        if (match.hasMatch()) return match.captured(1);
    }
    const std::string platform = Environment("QT_QPA_PLATFORM");
    return QString::fromStdString(platform.empty() ? "xcb" : platform);
}

bool DisplayUnreachable(const std::vector<QString>& messages) {
    for (const QString& message : messages)
        if (message.contains(QLatin1String("could not connect to display")) ||
            message.contains(QLatin1String("Failed to create wl_display")))
            return true;
    return false;
}

// An X server that answers and still lets Qt in no further refused the
// login: another user's session, or no credentials (sudo, ssh without -X).
bool X11RefusedLogin() {
    return PlatformQtUses() == Platform::X11 &&
           ProbeX11Display(Environment("DISPLAY"), std::chrono::seconds(2)) == X11Answer::Answers;
}

[[noreturn]] void ConnectionFailed(std::vector<QString> messages) {
    const QString written = QString::fromLocal8Bit(EndCapture()).trimmed();
    if (!written.isEmpty()) messages.insert(messages.begin(), written);
    if (DisplayUnreachable(messages) && X11RefusedLogin())
        EndWith(ProgramName() + ": der X-Server (DISPLAY=" + Environment("DISPLAY") +
                ") verweigert die Anmeldung, das Fenster kann sich nicht öffnen; starten Sie es "
                "als der Benutzer, der an dieser Arbeitsfläche angemeldet ist (Qt: " +
                OneLine(messages).toStdString() + ")");
    if (DisplayUnreachable(messages)) NoDisplay();
    EndWith(ProgramName() + ": Qts Plattform-Modul „" + PluginNamed(messages).toStdString() +
            "“ lässt sich nicht starten, das Fenster kann sich nicht öffnen (Qt: " +
            OneLine(messages).toStdString() + ")");
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    heldBack.push_back(type == QtFatalMsg ? message : qFormatLogMessage(type, context, message));
    if (type == QtFatalMsg) ConnectionFailed(std::exchange(heldBack, {}));
}

}  // namespace

void CheckDisplayBeforeConnecting() {
    if (!HasDisplay()) NoDisplay();
}

DisplayConnectionWatch::DisplayConnectionWatch(std::chrono::milliseconds silentFor) {
    // Only the display Qt will use is asked.
    if (PlatformQtUses() != Platform::X11) return;
    thread_ = std::thread([this, silentFor] {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!connected_.wait_for(lock, silentFor, [this] { return done_; })) {
            // A server that kept Qt waiting this long has had time to answer.
            const auto question =
                std::min<std::chrono::milliseconds>(silentFor, std::chrono::seconds(2));
            if (ProbeX11Display(Environment("DISPLAY"), question) == X11Answer::Silent) NoDisplay();
        }
    });
}

DisplayConnectionWatch::~DisplayConnectionWatch() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    connected_.notify_one();
    thread_.join();
}

void HoldBackQtMessages() {
    qtsOwnHandler = qInstallMessageHandler(HoldBack);
    CaptureStderr();
}

void ReleaseQtMessages() {
    const std::string written = EndCapture();
    qInstallMessageHandler(qtsOwnHandler);
    std::fputs(written.c_str(), stderr);
    for (const QString& message : std::exchange(heldBack, {}))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace vcl
