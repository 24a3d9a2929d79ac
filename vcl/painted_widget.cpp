/*
 * Draws bevels and captions with a painter the caller supplies, leaving its pen changed; an
 * ampersand marks the mnemonic, which DrawCaption leaves to Qt to underline and VisibleCaption
 * takes out.
 */
#include "vcl/painted_widget.h"

#include "vcl/colors.h"

namespace vcl {

void DrawBevel(QPainter& painter, const QRect& rect, bool raised) {
    const QColor light = ToQColor(clBtnHighlight);
    const QColor dark = ToQColor(clBtnShadow);
    const QColor& topLeft = raised ? light : dark;
    const QColor& bottomRight = raised ? dark : light;
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the corners both pairs share, bottom left and top right, take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

QString VisibleCaption(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    // The index moves on even after a removal, past the character that slid into the gap: "A&&B"
    // loses the one at 1, goes on at 2 and ends as "A&B".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) text.remove(i, 1);  // keeps the second of "&&"
    }
    return text;
}

void DrawCaption(QPainter& painter, const QRect& rect, int flags, const std::string& caption,
                 const QColor& color) {
    painter.setPen(color);
    painter.drawText(rect, flags | Qt::TextShowMnemonic, QString::fromStdString(caption));
}

}  // namespace vcl
