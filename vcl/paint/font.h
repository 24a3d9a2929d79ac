// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <string>
#include <string_view>

#include "vcl/base/types.h"

namespace vcl {

// A font as a window description gives it. A negative height is the character
// height in pixels, a positive one the cell height including internal leading.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
    TColor Color = clWindowText;

    bool operator==(const TFont&) const = default;

    // One property of a description: "Name", "Height", "Style" ("fsBold,fsItalic"), "Color".
    void SetProperty(std::string_view name, std::string_view value);
};

// The Qt font of the same face and size; the classic Windows faces map to
// installed faces of matching metrics.
QFont ToQFont(const TFont& font);
// Lets go of the fonts made so far, before the application that resolved them ends.
void ForgetMadeFonts();

}  // namespace vcl
