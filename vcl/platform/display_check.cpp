// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/platform/display_check.h"

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// Whether Qt will connect to the X server named in DISPLAY.
bool ConnectsToX11() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (Environment("DISPLAY").empty()) return false;
    const std::string platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty()) return platform.rfind("xcb", 0) == 0;
    return Environment("XDG_SESSION_TYPE") != "wayland" || Environment("WAYLAND_DISPLAY").empty();
#else
    return false;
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

[[noreturn]] void EndWith(const std::string& line) {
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

[[noreturn]] void ConnectionFailed(const std::vector<QString>& messages) {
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
    if (ConnectsToX11() &&
        ProbeX11Display(Environment("DISPLAY"), std::chrono::seconds(10)) == X11Answer::Silent)
        NoDisplay();
}

void HoldBackQtMessages() {
    qtsOwnHandler = qInstallMessageHandler(HoldBack);
}

void ReleaseQtMessages() {
    qInstallMessageHandler(qtsOwnHandler);
    for (const QString& message : std::exchange(heldBack, {}))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace vcl
