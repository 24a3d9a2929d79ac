// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>
#include <functional>

namespace gui_testing {

// Runs the event loop until `done` holds or `timeoutMs` pass; whether it held.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
    return QTest::qWaitFor(done, timeoutMs);
}

}  // namespace gui_testing
