// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/paint/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace vcl {

namespace {

constexpr int kSize = 18;

QImage Blank() {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before anything is painted
    // over it.
    image.fill(Qt::transparent);
    return image;
}

QImage Tick() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(std::array{QPointF(3, 9), QPointF(7, 14), QPointF(15, 4)}.data(), 3);
    return image;
}

QImage Cross() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(14, 14));
    p.drawLine(QPointF(14, 4), QPointF(4, 14));
    return image;
}

// Fills the triangle without an outline, so the caller's pen adds nothing to its size. The three
// corners may come in either winding order.
void ArrowHead(QPainter& p, QPointF tip, QPointF back, QPointF side) {
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(back);
    path.lineTo(side);
    path.closeSubpath();
    p.fillPath(path, QColor(0, 128, 0));
}

QImage Retry() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::FlatCap));
    const QRectF ring(3.5, 3.5, 11, 11);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This arc
    // covers 20 to 160 degrees and the next 200 to 340, leaving a 40-degree gap on each side near
    // the arrow heads.
    p.drawArc(ring, 20 * 16, 140 * 16);   // upper half, running left
    p.drawArc(ring, 200 * 16, 140 * 16);  // lower half, running right
    ArrowHead(p, QPointF(2.0, 9.5), QPointF(6.5, 9.5), QPointF(4.2, 5.0));
    // This is the first head turned half a circle about the ring's centre (9, 9): its corner (2.0,
    // 9.5) becomes (16.0, 8.5). Move both together to keep the symmetry.
    ArrowHead(p, QPointF(16.0, 8.5), QPointF(11.5, 8.5), QPointF(13.8, 13.0));
    return image;
}

QImage Door() {
    QImage image = Blank();
    QPainter p(&image);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(4, 1, 10, 15);  // the frame, its opening light
    // The hinge edge shares x = 4 with the frame, and the free edge reaches y = 17, the last row
    // of the image.
    QPolygon leaf{{4, 1}, {9, 3}, {9, 17}, {4, 16}};
    p.setBrush(QColor(160, 96, 32));
    p.drawPolygon(leaf);  // the leaf swung open towards the viewer
    p.setPen(QColor(255, 220, 0));
    p.drawPoint(8, 10);
    return image;
}

// The greyed twin: the shape embossed, a white copy one pixel down and right
// under a grey one, as disabled pictures look on the classic desktop.
QImage Greyed(const QImage& normal) {
    QImage image = Blank();
    QImage mask = normal;
    QPainter p(&image);
    auto shape = [&](QColor colour) {
        QImage tinted = Blank();
        QPainter t(&tinted);
        t.drawImage(0, 0, mask);
        // SourceIn keeps the alpha already drawn and replaces the colour, so soft edges survive
        // but differences of colour inside the shape vanish.
        t.setCompositionMode(QPainter::CompositionMode_SourceIn);
        t.fillRect(tinted.rect(), colour);
        return tinted;
    };
    // White goes first so that the grey copy covers it, leaving only a rim at the lower right.
    // Whatever the shift pushes past the last row or column is cut off.
    p.drawImage(1, 1, shape(Qt::white));
    p.drawImage(0, 0, shape(QColor(128, 128, 128)));
    return image;
}

StockGlyph Make(const QImage& normal) {
    return {normal, Greyed(normal)};
}

}  // namespace

const StockGlyph& StockGlyphOf(TBitBtnKind kind) {
    // The order must follow TBitBtnKind, whose value is the unchecked index; bkCustom gets null
    // images. The pictures are painted once, on the first call, and the returned reference stays
    // valid until program exit.
    static const std::array<StockGlyph, 5> glyphs{StockGlyph{}, Make(Tick()), Make(Cross()),
                                                  Make(Retry()), Make(Door())};
    return glyphs[static_cast<std::size_t>(kind)];
}

}  // namespace vcl
