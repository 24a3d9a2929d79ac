/*
 * Sizes a label to its caption and paints it. Loaded records the described caption and width;
 * AutoSizeToContent measures against them and stores the font that Paint later draws with, so
 * measured and drawn text agree.
 */
#include "vcl/label.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "vcl/colors.h"
#include "vcl/painted_widget.h"

namespace vcl {

namespace {

// How much narrower a substitute face may be drawn to fit the described width.
constexpr int kNarrowestStretch = 90;

int TextWidth(const QFont& font, const std::string& caption) {
    return QFontMetrics(font).horizontalAdvance(VisibleCaption(caption));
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
    // Until Loaded has run, designWidth_ is 0 and nothing is narrowed.
    if (Caption() == designCaption_ && natural > designWidth_ && designWidth_ > 0) {
        // Described 57, natural 60 gives 95, so the face is narrowed and measured again; described
        // 50 gives 83, below the limit, and the label keeps its natural 60.
        const int stretch = int(std::floor(100.0 * designWidth_ / natural));
        if (stretch >= kNarrowestStretch) {
            font.setStretch(stretch);
            width = TextWidth(font, Caption());
        }
    }
    SetShownFont(font);
    const int height = QFontMetrics(font).height();
    if (width == Width() && height == Height()) return false;
    SetSizeSilently(width, height);
    return true;
}

void TLabel::Paint(QPainter& painter) {
    const QRect rect(0, 0, Width(), Height());
    if (Opaque()) painter.fillRect(rect, ToQColor(Color()));
    captionText_.Draw(painter, rect, Qt::AlignLeft | Qt::AlignTop, Caption(), ShownFont(),
                      ToQColor(EffectiveFont().Color));
}

}  // namespace vcl
