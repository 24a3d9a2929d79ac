// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/guard.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace vcl {

namespace {

// Reported and not yet done with: the first is being shown or about to be.
std::vector<std::string>& Waiting() {
    static std::vector<std::string> waiting;
    return waiting;
}

std::function<void(const std::string&)>& ErrorBox() {
    static std::function<void(const std::string&)> show;
    return show;
}

void ShowWaiting() {
    while (!Waiting().empty()) {
        ShowError(Waiting().front());
        Waiting().erase(Waiting().begin());
    }
}

}  // namespace

void SetErrorBox(std::function<void(const std::string& message)> show) {
    ErrorBox() = std::move(show);
}

void ShowError(const std::string& message) {
    if (ErrorBox())
        ErrorBox()(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

void ShowErrorLater(const std::string& message) {
    std::vector<std::string>& waiting = Waiting();
    if (std::find(waiting.begin(), waiting.end(), message) != waiting.end()) return;
    waiting.push_back(message);
    if (waiting.size() > 1) return;  // the call already posted shows this one too
    if (!QCoreApplication::instance()) {
        ShowWaiting();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), ShowWaiting, Qt::QueuedConnection);
}

std::string CaughtErrorText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unbekannter Fehler";
    }
}

}  // namespace vcl
