// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QRect>
#include <string>

class QPainter;

namespace vcl {

// A caption as it reads on screen: an ampersand that underlines the letter
// after it is not shown, and "&&" shows one ampersand.
QString VisibleCaption(const std::string& caption);

// A caption as it means when read out: "... bisher erkannte Primzahlen:"
// reads "bisher erkannte Primzahlen".
std::string SpokenCaption(const std::string& caption);

// A control's caption, laid out for drawing. A plain caption in a fixed-pitch
// face is laid out once for each change, as a run of glyphs that draws the
// very pixels Qt's text drawing would, at a fraction of its cost; any other
// caption (an underlined letter, a proportional face with its kerning) is
// drawn by Qt's text drawing itself.
class CaptionText {
  public:
    // Draws `caption` aligned in `rect` by `flags` (left or centred across,
    // top or centred down) and clipped to it where it does not fit, as
    // QPainter::drawText does.
    void Draw(QPainter& painter, const QRect& rect, int flags, const std::string& caption,
              const QFont& font, const QColor& color);

  private:
    void Layout(const std::string& caption, const QFont& font);

    std::string caption_;
    QFont font_;
    bool laidOut_ = false;
    bool asGlyphs_ = false;
    QGlyphRun glyphs_;
    qreal advance_ = 0;
    qreal ascent_ = 0;
    qreal height_ = 0;
};

}  // namespace vcl
