// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/platform/screen_fit.h"

#include <algorithm>

namespace vcl {

QRect FitIntoWorkArea(const QRect& frame, const QRect& available) {
    // With an empty work area there is nothing to fit into, so the frame stays as described.
    if (available.isEmpty() || available.contains(frame)) return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    // QRect's right() is the last column inside, hence the + 1: in columns 0 to 999, a frame 300
    // wide at 800 moves to 700. The width was cut first, so the upper bound cannot fall below the
    // lower, as std::clamp demands.
    const int left = std::clamp(frame.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(frame.top(), available.top(), available.bottom() + 1 - height);
    return QRect(left, top, width, height);
}

WindowPlace PlaceWindow(const QRect& described, const QSize& describedFrame, const QMargins& frame,
                        const QRect& available) {
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The client area is kept and the frame rebuilt around it: 400x300 described with a frame of
    // 8x27 leaves 392x273, which real margins of 8x34 make 400x307.
    const QSize client = (described.size() - describedFrame).expandedTo(QSize(1, 1));
    const QRect fitted = FitIntoWorkArea(QRect(described.topLeft(), client + frameSize), available);
    return {fitted, (fitted.size() - frameSize).expandedTo(QSize(1, 1))};
}

}  // namespace vcl
