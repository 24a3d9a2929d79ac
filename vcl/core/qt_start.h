// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <functional>
#include <memory>

class QKeyEvent;

namespace vcl {

// Starts Qt for the program: checks the display first and watches Qt
// connect to it (without one, or with an X server that never answers, it
// says so in one line and ends the program), reads the desktop's font
// configuration while it connects, and makes an application whose events
// carry no error out of the event loop: whatever escapes an event ends that
// event and is shown after it.
std::unique_ptr<QApplication> StartQt();

namespace detail {
// What the screen reader's side of the layer does with a key from the
// keyboard before anything else of the program sees it: true when it holds
// the key back, to pass it on itself.
inline std::function<bool(QObject* receiver, QKeyEvent* key)> keyWatch;
}  // namespace detail

}  // namespace vcl
