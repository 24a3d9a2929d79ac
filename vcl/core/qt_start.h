// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <memory>

namespace vcl {

// Starts Qt for the program: checks the display first (without one it says
// so in one line and ends the program), reads the desktop's font
// configuration while it connects, and makes an application whose events
// carry no error out of the event loop: whatever escapes an event ends that
// event and is shown after it.
std::unique_ptr<QApplication> StartQt();

}  // namespace vcl
