// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/paint/font.h"

#include <cmath>
#include <vector>

#include "vcl/base/property_text.h"
#include "vcl/paint/colors.h"

namespace vcl {

namespace {

QString Substitute(const std::string& name) {
    if (name == "MS Sans Serif") return QStringLiteral("Liberation Sans");
    if (name == "Courier New") return QStringLiteral("Liberation Mono");
    if (name == "Times New Roman") return QStringLiteral("Liberation Serif");
    return QString::fromStdString(name);
}

QFont MakeQFont(const TFont& font) {
    QFont result(Substitute(font.Name));
    // A cell height carries about a fifth of internal leading on top of the character.
    const int pixels =
        font.Height < 0 ? -font.Height : std::max(1, int(std::lround(font.Height * 0.82)));
    result.setPixelSize(std::max(1, pixels));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    return result;
}

}  // namespace

void TFont::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Name") {
        Name = value;
    } else if (name == "Height") {
        Height = ParseInt(value);
    } else if (name == "Color") {
        Color = ColorFromText(value);
    } else if (name == "Style") {
        Bold = value.find("fsBold") != std::string_view::npos;
        Italic = value.find("fsItalic") != std::string_view::npos;
    } else {
        throw EVclError("Unbekannte Schrifteigenschaft " + std::string(name));
    }
}

namespace {

// A window uses a handful of fonts on hundreds of controls: copies of one
// QFont share its resolved face, so each face is looked up only once.
struct MadeFont {
    TFont font;
    QFont made;
};
// Never destroyed: fonts must not outlive, at exit, the Qt that made them.
std::vector<MadeFont>& Made() {
    static auto* made = new std::vector<MadeFont>;
    return *made;
}

}  // namespace

void ForgetMadeFonts() {
    Made().clear();
}

QFont ToQFont(const TFont& font) {
    TFont key = font;
    key.Color = clBlack;  // the colour is not part of the face
    for (const MadeFont& entry : Made())
        if (entry.font == key) return entry.made;
    Made().push_back({key, MakeQFont(key)});
    return Made().back().made;
}

}  // namespace vcl
