// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/label.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "vcl/controls/painted_widget.h"
#include "vcl/core/class_registry.h"
#include "vcl/paint/caption_text.h"
#include "vcl/paint/colors.h"

namespace vcl {

namespace {

// How much narrower a substitute face may be drawn to fit the described width.
constexpr int kNarrowestStretch = 90;

int TextWidth(const QFont& font, const std::string& caption) {
    return QFontMetrics(font).horizontalAdvance(VisibleCaption(caption));
}

// The room the caption's ink takes beside its advance: the font's rounded
// height can be a row short of a descender such as the "g", and an italic
// letter leans out beyond its advance.
struct InkRoom {
    int indent;  // where the text starts, right of a first letter that leans out to the left
    int width;
    int height;
};

InkRoom InkRoomOf(const QFont& font, const std::string& caption, int advance) {
    const QFontMetricsF metrics(font);
    const QString text = VisibleCaption(caption);
    // From the font's extent and the outer letters' bearings alone: laying
    // the whole caption out again would cost each label a shaping at start-up.
    const qreal leanLeft = text.isEmpty() ? 0 : -metrics.leftBearing(text.front());
    const qreal leanRight = text.isEmpty() ? 0 : -metrics.rightBearing(text.back());
    const int indent = std::max(0, int(std::ceil(leanLeft)));
    // A smoothed edge can reach into the next pixel.
    const int right = leanRight > 0 ? advance + int(std::ceil(leanRight)) + 1 : advance;
    const int bottom = int(std::ceil(metrics.ascent() + metrics.descent())) + 1;
    return {indent, indent + right, std::max(QFontMetrics(font).height(), bottom)};
}

}  // namespace

void TLabel::Loaded() {
    designCaption_ = Caption();
    designWidth_ = Width();
    TControl::Loaded();
}

bool TLabel::AutoSizeToContent() {
    QFont font = ToQFont(EffectiveFont());
    const int natural = TextWidth(font, Caption());
    int width = natural;
    if (Caption() == designCaption_ && natural > designWidth_ && designWidth_ > 0) {
        const int stretch = int(std::floor(100.0 * designWidth_ / natural));
        if (stretch >= kNarrowestStretch) {
            font.setStretch(stretch);
            width = TextWidth(font, Caption());
        }
    }
    SetShownFont(font);
    const InkRoom room = InkRoomOf(font, Caption(), width);
    indent_ = room.indent;
    if (room.width == Width() && room.height == Height()) return false;
    SetSizeSilently(room.width, room.height);
    return true;
}

void TLabel::Paint(QPainter& painter) {
    const QRect rect(0, 0, Width(), Height());
    const TextColors colors = ShownColors(Opaque() ? Color() : ColorBehind(), Opaque());
    if (Opaque()) painter.fillRect(rect, colors.background);
    captionText_.Draw(painter, rect.adjusted(indent_, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      Caption(), ShownFont(), colors.text);
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TLabel> kTLabel{"TLabel"};
const RegisteredClass<TStaticText> kTStaticText{"TStaticText"};

}  // namespace

}  // namespace vcl
