// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

namespace vcl {

// How long an X server that took the connection may stay silent before the
// program gives up on it: long enough for a slow network display.
inline constexpr std::chrono::milliseconds kSilentDisplayTimeout = std::chrono::seconds(10);

// Before Qt connects: ends the program with one line on stderr and status 1
// where there is no display to try, or the X server named does not answer
// within `silentFor` (Qt would wait for it without end).
void CheckDisplayBeforeConnecting(std::chrono::milliseconds silentFor = kSilentDisplayTimeout);

// While Qt connects: holds Qt's messages back, and should the connection
// fail, ends the program with one line that says what failed instead of
// Qt's abort. After it: passes on what was held back.
void HoldBackQtMessages();
void ReleaseQtMessages();

}  // namespace vcl
