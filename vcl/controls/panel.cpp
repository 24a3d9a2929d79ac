// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/panel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "vcl/controls/painted_widget.h"
#include "vcl/core/class_registry.h"
#include "vcl/paint/caption_text.h"
#include "vcl/paint/colors.h"
#include "vcl/paint/font.h"

namespace vcl {

namespace {

// What a caption may take inside the bevel, with a pixel to spare each side.
constexpr int kBevelRoom = 4;

}  // namespace

bool TPanel::AutoSizeToContent() {
    // A new colour comes here too: only a new caption, width or font needs a look.
    if (Caption() == fittedCaption_ && Width() == fittedWidth_ && ShownFont() == fittedFont_)
        return false;
    QFont font = ToQFont(EffectiveFont());
    const int room = Width() - kBevelRoom;
    const QFontMetrics metrics(font);
    // Most captions fit even in the widest letters, without laying them out.
    if (int(Caption().size()) * metrics.maxWidth() > room && room > 0) {
        const int natural = metrics.horizontalAdvance(VisibleCaption(Caption()));
        if (natural > room) font.setStretch(std::max(1, int(std::floor(100.0 * room / natural))));
    }
    SetShownFont(font);
    fittedCaption_ = Caption();
    fittedWidth_ = Width();
    fittedFont_ = font;
    return false;
}

void TPanel::Paint(QPainter& painter) {
    const QRect rect(0, 0, Width(), Height());
    const TextColors colors = ShownColors(Color());
    painter.fillRect(rect, colors.background);
    DrawBevel(painter, rect, true);
    if (!Caption().empty())
        captionText_.Draw(painter, rect, Qt::AlignCenter, Caption(), ShownFont(), colors.text);
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TPanel> kTPanel{"TPanel"};

}  // namespace

}  // namespace vcl
