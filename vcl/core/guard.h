// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

namespace vcl {

// The error box that errors are shown in: the application object's.
void SetErrorBox(std::function<void(const std::string& message)> show);

// Shows an error in the error box now.
void ShowError(const std::string& message);

// Shows an error in the error box once the event being handled is over.
// While one message waits or is shown, the same one again is dropped, so a
// paint that fails each time cannot flood the desktop with boxes.
void ShowErrorLater(const std::string& message);

// Inside a catch block: the message of the error being handled.
std::string CaughtErrorText();

// Runs layer code that Qt called into (a paint, a key, a resize, a flush): an
// error it raises ends only that code and is reported. False after an error.
template <class Code>
bool Guarded(Code&& code) noexcept {
    try {
        code();
        return true;
    } catch (...) {
        ShowErrorLater(CaughtErrorText());
        return false;
    }
}

}  // namespace vcl
