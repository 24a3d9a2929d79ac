// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/paint/colors.h"

#include <QApplication>
#include <QPalette>
#include <array>
#include <charconv>

namespace vcl {

namespace {

// Takes the low byte of a system colour. It can return a role but not a colour group, which is why
// ToQColor deals with index 17 before calling it. An index without a case falls back to the button
// face instead of failing.
QPalette::ColorRole SystemRole(unsigned index) {
    switch (index) {
        case 4:
            return QPalette::Window;  // menu
        case 5:
            return QPalette::Base;  // window
        case 6:
            return QPalette::Shadow;  // window frame
        case 7:                       // menu text
        case 8:                       // window text
            return QPalette::WindowText;
        case 13:
            return QPalette::Highlight;
        case 14:
            return QPalette::HighlightedText;
        case 16:
            return QPalette::Dark;  // button shadow
        case 18:
            return QPalette::ButtonText;
        case 20:
            return QPalette::Light;  // button highlight
        case 21:
            return QPalette::Shadow;  // dark shadow
        case 22:
            return QPalette::Midlight;
        case 23:
            return QPalette::ToolTipText;
        case 24:
            return QPalette::ToolTipBase;
        default:
            return QPalette::Button;  // button face and the rest
    }
}

struct NamedColor {
    std::string_view name;
    TColor color;
};

// ColorFromText can resolve only the names listed here, so a new colour constant needs an entry
// before a description can use it.
constexpr std::array kNamedColors{
    NamedColor{"clBlack", clBlack},       NamedColor{"clGreen", clGreen},
    NamedColor{"clNavy", clNavy},         NamedColor{"clGray", clGray},
    NamedColor{"clSilver", clSilver},     NamedColor{"clRed", clRed},
    NamedColor{"clLime", clLime},         NamedColor{"clWhite", clWhite},
    NamedColor{"clSkyBlue", clSkyBlue},   NamedColor{"clMenu", clMenu},
    NamedColor{"clWindow", clWindow},     NamedColor{"clWindowText", clWindowText},
    NamedColor{"clBtnFace", clBtnFace},   NamedColor{"clBtnShadow", clBtnShadow},
    NamedColor{"clBtnText", clBtnText},   NamedColor{"clBtnHighlight", clBtnHighlight},
    NamedColor{"clGrayText", clGrayText}, NamedColor{"clHighlight", clHighlight},
};

}  // namespace

QColor ToQColor(TColor color) {
    // The application palette is fetched on each call, so a change of scheme shows at the next
    // conversion.
    if (color & clSystemColor) return ToQColor(color, QApplication::palette());
    // Red sits in the lowest byte: $00F0CAA6 gives red 0xA6 (166), green 0xCA (202) and blue 0xF0
    // (240). Bits above the lower 24 are dropped, and the result is opaque.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QColor ToQColor(TColor color, const QPalette& palette) {
    if (color & clSystemColor) {
        // Grey text is the one colour read from the Disabled group; the same role in the Active
        // group would give ordinary window text.
        if ((color & 0xFF) == 17) return palette.color(QPalette::Disabled, QPalette::WindowText);
        return palette.color(QPalette::Active, SystemRole(color & 0xFF));
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor ColorFromText(std::string_view text) {
    for (const auto& named : kNamedColors) {
        // The match is exact, including case, so "clnavy" ends in the exception below.
        if (named.name == text) return named.color;
    }
    // The size test also covers empty text, on which front() must not be called, and sends a lone
    // "$" to the exception.
    if (text.size() > 1 && text.front() == '$') {
        TColor value = 0;
        auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        // Both tests are needed: ec catches a missing digit or a value too large for TColor, while
        // end catches trailing characters, as in "$12G", where parsing stops at the G without an
        // error.
        if (ec == std::errc{} && end == text.data() + text.size()) return value;
    }
    throw EVclError("Unbekannte Farbe " + std::string(text));
}

}  // namespace vcl
