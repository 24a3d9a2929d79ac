#include "vcl/label.h"

#include <QFontMetrics>

#include "vcl/colors.h"
#include "vcl/painted_widget.h"

namespace vcl {

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    SetWidget(new PaintedWidget(this));
}

bool TLabel::AutoSizeToContent() {
    const QFontMetrics metrics(ToQFont(EffectiveFont()));
    QString text = QString::fromStdString(Caption());
    text.remove(QLatin1Char('&'));
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    if (width == Width() && height == Height()) return false;
    SetSizeSilently(width, height);
    return true;
}

void TLabel::Paint(QPainter& painter) {
    const QRect rect(0, 0, Width(), Height());
    if (Opaque()) painter.fillRect(rect, ToQColor(Color()));
    painter.setFont(Widget()->font());
    DrawCaption(painter, rect, Qt::AlignLeft | Qt::AlignTop, Caption(),
                ToQColor(EffectiveFont().Color));
}

}  // namespace vcl
