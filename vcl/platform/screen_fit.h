// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace vcl {

// Where a window frame described at `frame` opens on a screen whose work
// area (without panels) is `available`: where described if it fits there;
// otherwise moved left and up only as far as needed, and no larger than the
// work area.
QRect FitIntoWorkArea(const QRect& frame, const QRect& available);

// Where a window goes whose frame is described at `described`, around a
// client area smaller by `describedFrame` (the frame's width and height),
// when the window manager frames it with `frame` and the work area is
// `available`: the client area as described where the frame fits there,
// else the frame fitted into the work area and the client area inside it.
struct WindowPlace {
    QRect frame;
    QSize client;

    bool operator==(const WindowPlace&) const = default;
};
WindowPlace PlaceWindow(const QRect& described, const QSize& describedFrame, const QMargins& frame,
                        const QRect& available);

}  // namespace vcl
