// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/paint/legible_colors.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "vcl/paint/colors.h"

namespace vcl {

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color) {
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
           0.0722 * Linear(color.blueF());
}

bool IsSystem(TColor color) {
    return (color & clSystemColor) != 0;
}

// `fixed` in its own hue at the lightness nearest its own that reaches
// `required` against `other`; the lightest or darkest where none does. Each
// lightness is judged as it is painted, eight bits a channel: a colour that
// reaches the contrast only before it is rounded is drawn below it.
QColor Reaching(const QColor& fixed, const QColor& other, double required) {
    // Towards white or black, whichever stands further from `other`.
    const bool lighten = ContrastRatio(Qt::white, other) > ContrastRatio(Qt::black, other);
    float hue = 0, saturation = 0, lightness = 0;
    fixed.getHslF(&hue, &saturation, &lightness);
    float near = lightness;
    float far = lighten ? 1.0F : 0.0F;
    const auto at = [&](float l) { return QColor(QColor::fromHslF(hue, saturation, l).rgb()); };
    if (ContrastRatio(at(far), other) < required) return at(far);
    for (int step = 0; step < 24; ++step) {
        const float middle = (near + far) / 2;
        (ContrastRatio(at(middle), other) >= required ? far : near) = middle;
    }
    return at(far);
}

// One colour of the pair fixed, the other the scheme's: LegibleColors takes the rest as they are.
TextColors Compute(TColor text, TColor background, double required, bool ownBackground) {
    const QColor shownText = ToQColor(text);
    const QColor shownBackground = ToQColor(background);
    TextColors colors{shownText, shownBackground};
    if (IsSystem(text) && !ownBackground) return colors;
    const double now = ContrastRatio(shownText, shownBackground);
    if (now >= required) return colors;
    const QPalette reference = QApplication::style()->standardPalette();
    const double designed =
        ContrastRatio(ToQColor(text, reference), ToQColor(background, reference));
    if (now >= designed) return colors;
    if (IsSystem(background))
        colors.text = Reaching(shownText, shownBackground, required);
    else
        colors.background = Reaching(shownBackground, shownText, required);
    return colors;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double RequiredContrast(const TFont& font) {
    const double points = std::abs(font.Height) * 72.0 / 96.0;
    return points >= 18 || (font.Bold && points >= 14) ? 3.0 : kReadableContrast;
}

TextColors LegibleColors(TColor text, TColor background, double required, bool ownBackground) {
    if (IsSystem(text) == IsSystem(background)) return {ToQColor(text), ToQColor(background)};
    // Paints ask for the same few pairs again and again, until the scheme changes.
    static std::map<std::tuple<TColor, TColor, double, bool>, TextColors> known;
    static qint64 knownScheme = 0;
    const qint64 scheme = QApplication::palette().cacheKey();
    if (scheme != knownScheme) {
        known.clear();
        knownScheme = scheme;
    }
    const auto key = std::make_tuple(text, background, required, ownBackground);
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, Compute(text, background, required, ownBackground)).first;
    return found->second;
}

QColor WithContrast(const QColor& color, const QColor& other, double required) {
    return ContrastRatio(color, other) >= required ? color : Reaching(color, other, required);
}

}  // namespace vcl
