// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/paint/caption_text.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <array>

#include "vcl/paint/drawing.h"

namespace vcl {

QString VisibleCaption(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) text.remove(i, 1);  // keeps the second of "&&"
    }
    return text;
}

std::string SpokenCaption(const std::string& caption) {
    QString text = VisibleCaption(caption).trimmed();
    while (text.startsWith(QLatin1Char('.')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed().toStdString();
}

namespace {

// The faces recently drawn in, with what laying out in them needs. The
// window uses a handful of fonts, shared by hundreds of controls.
struct Face {
    QFont font;
    QRawFont raw;
    bool fixedPitch = false;
    qreal ascent = 0;
    qreal height = 0;
};

const Face& FaceOf(const QFont& font) {
    static std::array<Face, 8> faces;
    static std::size_t next = 0;
    for (const Face& face : faces) {
        if (!face.raw.isValid() || !(face.font == font)) continue;
        return face;
    }
    Face& face = faces[next];
    next = (next + 1) % faces.size();
    const QFontMetricsF metrics(font);
    face = Face{font, QRawFont::fromFont(font), QFontInfo(font).fixedPitch(), metrics.ascent(),
                metrics.ascent() + metrics.descent()};
    return face;
}

// Text that a fixed-pitch face draws glyph by glyph, without shaping: printable
// ASCII without an ampersand, not ending in a blank.
bool PlainText(const std::string& text) {
    if (text.empty() || text.back() == ' ') return false;
    for (const char c : text) {
        if (c < ' ' || c > '~' || c == '&') return false;
    }
    return true;
}

}  // namespace

void CaptionText::Layout(const std::string& caption, const QFont& font) {
    caption_ = caption;
    font_ = font;
    laidOut_ = true;
    asGlyphs_ = false;
    const Face& face = FaceOf(font);
    if (!face.fixedPitch || !PlainText(caption)) return;

    const QString text = QString::fromLatin1(caption.data(), qsizetype(caption.size()));
    QList<quint32> indexes(text.size());
    int count = int(indexes.size());
    if (!face.raw.glyphIndexesForChars(text.constData(), int(text.size()), indexes.data(), &count))
        return;
    indexes.resize(count);
    for (const quint32 index : indexes) {
        if (index == 0) return;  // a character the face lacks: Qt would take another face
    }
    QList<QPointF> advances(count);
    face.raw.advancesForGlyphIndexes(indexes.constData(), advances.data(), count);
    QList<QPointF> positions(count);
    qreal x = 0;
    for (int i = 0; i < count; ++i) {
        positions[i] = QPointF(x, 0);
        x += advances[i].x();
    }
    glyphs_ = QGlyphRun();
    glyphs_.setRawFont(face.raw);
    glyphs_.setGlyphIndexes(indexes);
    glyphs_.setPositions(positions);
    advance_ = x;
    ascent_ = face.ascent;
    height_ = face.height;
    asGlyphs_ = true;
}

void CaptionText::Draw(QPainter& painter, const QRect& rect, int flags, const std::string& caption,
                       const QFont& font, const QColor& color) {
    if (!laidOut_ || caption != caption_ || !(font == font_)) Layout(caption, font);
    const int across = flags & Qt::AlignHorizontal_Mask;
    const int down = flags & Qt::AlignVertical_Mask;
    const bool aligned = (across == Qt::AlignLeft || across == Qt::AlignHCenter) &&
                         (down == Qt::AlignTop || down == Qt::AlignVCenter);
    if (!asGlyphs_ || !aligned) {
        painter.setFont(font);
        DrawCaption(painter, rect, flags, caption, color);
        return;
    }
    const qreal x = rect.x() + (across == Qt::AlignHCenter ? (rect.width() - advance_) / 2 : 0);
    const qreal y = rect.y() + (down == Qt::AlignVCenter ? (rect.height() - height_) / 2 : 0);
    painter.setPen(color);
    // Like Qt's text drawing: clipped only where the text box overruns the rectangle.
    const bool clip = !QRectF(rect).contains(QRectF(x, y, advance_, height_));
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    painter.drawGlyphRun(QPointF(x, y + ascent_), glyphs_);
    if (clip) painter.restore();
}

}  // namespace vcl
