#include "vcl/panel.h"

#include "vcl/colors.h"
#include "vcl/painted_widget.h"

namespace vcl {

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    SetWidget(new PaintedWidget(this));
}

void TPanel::Paint(QPainter& painter) {
    const QRect rect(0, 0, Width(), Height());
    painter.fillRect(rect, ToQColor(Color()));
    DrawBevel(painter, rect, true);
    if (!Caption().empty()) {
        painter.setFont(Widget()->font());
        DrawCaption(painter, rect, Qt::AlignCenter, Caption(), ToQColor(EffectiveFont().Color));
    }
}

}  // namespace vcl
