// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/core/control.h"

namespace vcl {

// A rectangle filled with its brush colour and outlined by a black one-pixel
// pen, painted by its host.
class TShape : public TControl {
  public:
    using TControl::TControl;
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color);
    void SetProperty(std::string_view name, std::string_view value) override;
    void Paint(QPainter& painter) override;
    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }
    // A swatch is named by its colour, so that the text beside it is read once.
    std::string AccessibleName() const override;

  private:
    TColor brushColor_ = clWhite;
};

}  // namespace vcl
