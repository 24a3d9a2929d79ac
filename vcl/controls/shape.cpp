// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/shape.h"

#include <QPainter>

#include "vcl/core/class_registry.h"
#include "vcl/paint/colors.h"

namespace vcl {

// Keeps one brush colour and derives both the picture and the spoken name from it. The colour
// arrives as text through SetProperty or directly through the setter, which reports a content
// change just when the value differs. Paint then fills the rectangle with it, and AccessibleName
// looks it up among the colours it has words for.
void TShape::SetBrushColor(TColor color) {
    if (color == brushColor_) return;
    brushColor_ = color;
    Changed(kContent);
}

void TShape::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Brush.Color")
        SetBrushColor(ColorFromText(value));
    else
        TControl::SetProperty(name, value);
}

void TShape::Paint(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ToQColor(brushColor_));
    // The one-pixel pen reaches one pixel beyond the given size, so a width of 10 is passed as 9
    // to cover columns 0 to 9.
    painter.drawRect(QRect(0, 0, Width() - 1, Height() - 1));
}

std::string TShape::AccessibleName() const {
    // A name supplied by the program goes before the colour's own.
    if (SpokenName) return SpokenName();
    switch (brushColor_) {
        case clLime:
            return "hellgrün";
        case clGreen:
            return "grün";
        case clSkyBlue:
            return "himmelblau";
        case clNavy:
            return "marineblau";
        case clSilver:
            return "silbergrau";
        case clGray:
            return "grau";
        case clRed:
            return "rot";
        case clBlack:
            return "schwarz";
        case clWhite:
            return "weiß";
        default:
            return TControl::AccessibleName();
    }
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TShape> kTShape{"TShape"};

}  // namespace

}  // namespace vcl
