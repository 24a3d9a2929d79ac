// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

#include "vcl/base/types.h"
#include "vcl/paint/font.h"

namespace vcl {

// WCAG's contrast ratio of two colours, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The contrast any text can be read at, and the least a text of this font
// needs: 3 for large text (18 pt, or 14 pt bold), 4.5 for the rest.
constexpr double kReadableContrast = 4.5;
double RequiredContrast(const TFont& font);

struct TextColors {
    QColor text;
    QColor background;
};

// The colours a text of colour `text` is shown in on `background`. A fixed
// colour next to a system colour of the desktop's scheme stays as described
// unless the scheme makes the pair harder to read than the default palette
// does, and below `required`; then it is shown in its own hue at the
// lightness that reaches `required`. The fixed colour changed is the text's,
// or, for a system-coloured text, the background's where `ownBackground`
// (the control fills it itself). Two fixed or two system colours stay.
TextColors LegibleColors(TColor text, TColor background, double required,
                         bool ownBackground = true);

// `color` in its own hue at the lightness nearest its own that reaches
// `required` against `other` (the lightest or darkest where none does);
// `color` itself where it reaches that already.
QColor WithContrast(const QColor& color, const QColor& other, double required);

}  // namespace vcl
