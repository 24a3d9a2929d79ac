// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace bench {

// Once `window()` has been painted and the server has it, prints
// "painted <resident kilobytes>" and calls `quit`: what a start reports to
// the bench that started it.
void ReportFirstPaint(std::function<QWidget*()> window, std::function<void()> quit);

// One start of this program as a child in `mode`: the milliseconds until it
// reported its window painted, and the resident kilobytes it reported then;
// {0, 0} when it reported nothing within 10 s.
struct Start {
    double ms = 0;
    long kilobytes = 0;
};
Start StartOnce(const QString& mode);

}  // namespace bench
