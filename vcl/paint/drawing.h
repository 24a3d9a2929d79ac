// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <string>

namespace vcl {

// A one-pixel bevel: raised draws the light edge top left, sunken bottom right.
void DrawBevel(QPainter& painter, const QRect& rect, bool raised);

// Where the keyboard is: a line in the desktop's highlight colour just inside
// `rect`, solid around a control, dotted around a button's face.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette,
                    bool dotted = false);

// Text with an ampersand underlining the letter after it.
void DrawCaption(QPainter& painter, const QRect& rect, int flags, const std::string& caption,
                 const QColor& color);

}  // namespace vcl
