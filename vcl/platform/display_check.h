// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vcl {

// How long Qt may take to connect before the program asks whether the X
// server answers at all: long enough for a slow network display.
inline constexpr std::chrono::milliseconds kSilentDisplayTimeout = std::chrono::seconds(10);

// Before Qt connects: ends the program with one line on stderr and status 1
// where there is no display to try.
void CheckDisplayBeforeConnecting();

// While it lives, Qt is connecting to the display. Where that is an X server
// and Qt has not connected within `silentFor`, the watch asks the server
// itself, on a connection of its own: if that goes unanswered too, it ends
// the program with one line on stderr and status 1 (Qt would wait for it
// without end); a server that answers is waited for. A connection that
// goes well costs nothing but a sleeping thread.
class DisplayConnectionWatch {
  public:
    explicit DisplayConnectionWatch(std::chrono::milliseconds silentFor = kSilentDisplayTimeout);
    ~DisplayConnectionWatch();
    DisplayConnectionWatch(const DisplayConnectionWatch&) = delete;
    DisplayConnectionWatch& operator=(const DisplayConnectionWatch&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable connected_;
    bool done_ = false;
    std::thread thread_;
};

// While Qt connects: holds Qt's messages back, and should the connection
// fail, ends the program with one line that says what failed instead of
// Qt's abort. After it: passes on what was held back.
void HoldBackQtMessages();
void ReleaseQtMessages();

}  // namespace vcl
