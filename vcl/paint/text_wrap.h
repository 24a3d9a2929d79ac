// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFontMetricsF>
#include <QString>
#include <vector>

namespace vcl {

// One visual line of a wrapped text: where it starts and how long it is, and
// whether it was broken off (the text goes on in the next line) or ends at a
// line break or the end of the text.
struct WrappedLine {
    qsizetype start;
    qsizetype length;
    bool soft;
    bool operator==(const WrappedLine&) const = default;
};

// Breaks `text` into lines no wider than `width` the way a text edit wraps at
// word boundaries: blanks after a word may stand beyond the edge, and a word
// longer than a whole line is broken anywhere.
std::vector<WrappedLine> WrapText(const QString& text, const QFontMetricsF& metrics, qreal width);

}  // namespace vcl
