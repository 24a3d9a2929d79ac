// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

namespace vcl {

// Where a window frame described at `frame` opens on a screen whose work
// area (without panels) is `available`: where described if it fits there;
// otherwise moved left and up only as far as needed, and no larger than the
// work area.
QRect FitIntoWorkArea(const QRect& frame, const QRect& available);

}  // namespace vcl
