// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/paint/drawing.h"

#include <QString>

#include "vcl/paint/colors.h"

namespace vcl {

void DrawBevel(QPainter& painter, const QRect& rect, bool raised) {
    const QColor light = ToQColor(clBtnHighlight);
    const QColor dark = ToQColor(clBtnShadow);
    const QColor& topLeft = raised ? light : dark;
    const QColor& bottomRight = raised ? dark : light;
    // One-pixel strips are filled, not stroked: the raster engine's fill is
    // many times cheaper than its line drawing. The lower and right edges lie
    // in the rectangle's last row and column and take both far corners.
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    painter.fillRect(x, y, w - 1, 1, topLeft);
    painter.fillRect(x, y, 1, h - 1, topLeft);
    painter.fillRect(x, y + h - 1, w, 1, bottomRight);
    painter.fillRect(x + w - 1, y, 1, h, bottomRight);
}

void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool dotted) {
    painter.save();
    QPen pen(palette.color(QPalette::Active, dotted ? QPalette::ButtonText : QPalette::Highlight));
    pen.setWidth(1);
    if (dotted) pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void DrawCaption(QPainter& painter, const QRect& rect, int flags, const std::string& caption,
                 const QColor& color) {
    painter.setPen(color);
    painter.drawText(rect, flags | Qt::TextShowMnemonic, QString::fromStdString(caption));
}

}  // namespace vcl
