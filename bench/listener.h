// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>
#include <chrono>
#include <functional>

namespace bench {

// A client of the accessibility bus that listens as a screen reader does,
// registered for every object event (tests/scripts/listening_client.py),
// in a process of its own. Qt's side sends object events only to clients
// registered for them: without one, a window's changes cost no event at all.
class Listener {
  public:
    Listener() = default;
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Starts the client and waits until it has registered and Qt's side
    // sends it the events `change` causes; false where either fails.
    bool Start(const std::function<void()>& change);

    // What the client has heard since the last catch: the events, and the
    // milliseconds until it had them all, from `since`. It is caught up by a
    // mark sent on Qt's own connection after everything the window sent,
    // which the bus hands on in order.
    struct Heard {
        int events = 0;
        double ms = 0;
    };
    Heard CatchUp(std::chrono::steady_clock::time_point since);

  private:
    bool WaitForLine(const QByteArray& text, int timeoutMs);

    QProcess client_;
    QByteArray pending_;
    int events_ = 0;
    int marks_ = 0;
};

}  // namespace bench
