/*
 * Paints a panel from back to front, the face over the whole rectangle, then the bevel, then the
 * caption unless it is empty.
 */
#include "vcl/panel.h"

#include <QPainter>

#include "vcl/colors.h"
#include "vcl/painted_widget.h"

namespace vcl {

void TPanel::Paint(QPainter& painter) {
    const QRect rect(0, 0, Width(), Height());
    painter.fillRect(rect, ToQColor(Color()));
    DrawBevel(painter, rect, true);
    if (!Caption().empty())
        captionText_.Draw(painter, rect, Qt::AlignCenter, Caption(), ShownFont(),
                          ToQColor(EffectiveFont().Color));
}

}  // namespace vcl
