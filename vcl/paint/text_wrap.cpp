// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/paint/text_wrap.h"

#include <array>

namespace vcl {

namespace {

// Character advances, looked up once per character for the common Latin-1
// range. A line's width is the sum of its characters' advances, as the text
// layout adds them up for a font without kerning.
class Advances {
  public:
    explicit Advances(const QFontMetricsF& metrics) : metrics_(metrics) { latin1_.fill(-1); }
    qreal operator()(QChar c) {
        if (c.unicode() >= latin1_.size()) return metrics_.horizontalAdvance(c);
        qreal& advance = latin1_[c.unicode()];
        if (advance < 0) advance = metrics_.horizontalAdvance(c);
        return advance;
    }

  private:
    const QFontMetricsF& metrics_;
    std::array<qreal, 256> latin1_;
};

}  // namespace

std::vector<WrappedLine> WrapText(const QString& text, const QFontMetricsF& metrics, qreal width) {
    Advances advance(metrics);
    std::vector<WrappedLine> lines;
    const qsizetype size = text.size();
    qsizetype lineStart = 0;
    qreal lineWidth = 0;  // up to the current word, blanks before it included
    qsizetype i = 0;
    while (i < size) {
        if (text[i] == QLatin1Char('\n')) {
            lines.push_back({lineStart, i - lineStart, false});
            lineStart = ++i;
            lineWidth = 0;
            continue;
        }
        qsizetype wordEnd = i;
        qreal wordWidth = 0;
        while (wordEnd < size && text[wordEnd] != QLatin1Char(' ') &&
               text[wordEnd] != QLatin1Char('\n'))
            wordWidth += advance(text[wordEnd++]);
        if (lineWidth + wordWidth > width && i > lineStart) {
            lines.push_back({lineStart, i - lineStart, true});
            lineStart = i;
            lineWidth = 0;
        }
        // A word wider than a line is broken where the edge comes.
        for (qsizetype c = i; c < wordEnd; ++c) {
            const qreal glyph = advance(text[c]);
            if (lineWidth + glyph > width && c > lineStart) {
                lines.push_back({lineStart, c - lineStart, true});
                lineStart = c;
                lineWidth = 0;
            }
            lineWidth += glyph;
        }
        i = wordEnd;
        while (i < size && text[i] == QLatin1Char(' '))
            lineWidth += advance(text[i++]);
    }
    lines.push_back({lineStart, size - lineStart, false});
    return lines;
}

}  // namespace vcl
