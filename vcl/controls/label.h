// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

#include "vcl/core/control.h"
#include "vcl/paint/caption_text.h"

namespace vcl {

// A one-line text that sizes itself to its caption and keeps its left edge.
// Its host paints it; the ground below shows through.
class TLabel : public TControl {
  public:
    using TControl::TControl;
    void Paint(QPainter& painter) override;
    void Loaded() override;
    QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }
    // How far right of the left edge the caption starts: as far as its first
    // letter leans out to the left.
    int CaptionIndent() const { return indent_; }

  protected:
    bool AutoSizeToContent() override;

  private:
    // The caption and width the description gave. While the caption is still
    // that one, a substitute face that runs a little wider than the original is
    // narrowed to the described width, so the layout's neighbours stay clear.
    std::string designCaption_;
    int designWidth_ = 0;
    int indent_ = 0;
    CaptionText captionText_;
};

// A label that is a window of its own on the classic desktop: it has a place
// in the tab order (it never takes the focus) and paints its background in
// its colour.
class TStaticText : public TLabel {
  public:
    using TLabel::TLabel;
    bool Opaque() const override { return true; }
};

}  // namespace vcl
