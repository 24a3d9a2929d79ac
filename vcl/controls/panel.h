// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/core/control.h"
#include "vcl/paint/caption_text.h"

namespace vcl {

// A raised one-pixel bevel around a face of its colour, the caption centred.
// It has no widget of its own: its host paints it.
class TPanel : public TWinControl {
  public:
    using TWinControl::TWinControl;
    void Paint(QPainter& painter) override;
    bool Opaque() const override { return true; }
    // A panel that shows a caption reads as its text, one that holds others as a pane.
    QAccessible::Role AccessibleRole() const override {
        return Caption().empty() ? QAccessible::Pane : QAccessible::StaticText;
    }

  protected:
    // A panel keeps its size: where its caption is wider than the room inside
    // the bevel, the caption is drawn in a condensed stretch of its font
    // instead, so that it is shown whole. Never a change of size (false).
    bool AutoSizeToContent() override;

  private:
    CaptionText captionText_;
    // What the shown font was last fitted to.
    std::string fittedCaption_;
    int fittedWidth_ = -1;
    QFont fittedFont_;
};

}  // namespace vcl
