// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/group_box.h"

#include <QPainter>

#include "vcl/controls/painted_widget.h"
#include "vcl/core/class_registry.h"
#include "vcl/paint/colors.h"

namespace vcl {

void TGroupBox::Paint(QPainter& painter) {
    painter.setFont(ShownFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect face(0, 0, Width(), Height());
    painter.fillRect(face, ToQColor(Color()));
    const int frameTop = metrics.height() / 2;
    const QRect frame(0, frameTop, Width(), Height() - frameTop);
    DrawBevel(painter, frame.adjusted(1, 1, 0, 0), true);
    DrawBevel(painter, frame.adjusted(0, 0, -1, -1), false);
    if (Caption().empty()) return;
    // The caption's width takes a text layout: only when it may be seen.
    if (painter.hasClipping() && painter.clipBoundingRect().top() >= metrics.height()) return;
    const QString text = QString::fromStdString(Caption());
    const QRect label(8, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
    painter.fillRect(label, ToQColor(Color()));
    DrawCaption(painter, label, Qt::AlignCenter, Caption(), ShownColors(Color(), false).text);
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TGroupBox> kTGroupBox{"TGroupBox"};

}  // namespace

}  // namespace vcl
