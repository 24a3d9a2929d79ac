#include "vcl/label.h"

#include <QFontMetrics>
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

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    SetWidget(new PaintedWidget(this));
}

void TLabel::Loaded() {
    designCaption_ = Caption();
    designWidth_ = Width();
    TControl::Loaded();
}

QFont TLabel::ShownFont() const {
    QFont font = ToQFont(EffectiveFont());
    if (stretch_ != 100) font.setStretch(stretch_);
    return font;
}

bool TLabel::AutoSizeToContent() {
    stretch_ = 100;
    const int natural = TextWidth(ShownFont(), Caption());
    if (Caption() == designCaption_ && natural > designWidth_ && designWidth_ > 0) {
        const int stretch = int(std::floor(100.0 * designWidth_ / natural));
        if (stretch >= kNarrowestStretch) stretch_ = stretch;
    }
    const QFont font = ShownFont();
    const int width = stretch_ == 100 ? natural : TextWidth(font, Caption());
    const int height = QFontMetrics(font).height();
    if (width == Width() && height == Height()) return false;
    SetSizeSilently(width, height);
    return true;
}

void TLabel::Paint(QPainter& painter) {
    const QRect rect(0, 0, Width(), Height());
    if (Opaque()) painter.fillRect(rect, ToQColor(Color()));
    painter.setFont(ShownFont());
    DrawCaption(painter, rect, Qt::AlignLeft | Qt::AlignTop, Caption(),
                ToQColor(EffectiveFont().Color));
}

}  // namespace vcl
