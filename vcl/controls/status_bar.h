// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <vector>

#include "vcl/core/control.h"

namespace vcl {

class TStatusBar;

// One field of a status bar; its right edge lies at the sum of the widths up
// to it, and the last one reaches the end of the bar whatever its width.
class TStatusPanel {
  public:
    TStatusPanel(TStatusBar& bar, int width, std::string text);
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    int Width() const { return width_; }
    // The panel whose text names this one's for a screen reader (a caption
    // before its figure), or -1.
    int LabelIndex() const { return labelIndex_; }
    void SetLabelIndex(int index) { labelIndex_ = index; }

  private:
    TStatusBar& bar_;
    int width_;
    std::string text_;
    int labelIndex_ = -1;
};

// Docked at the bottom of its form, in the system's status bar font, with a
// size grip at its right end.
class TStatusBar : public TControl {
  public:
    explicit TStatusBar(TComponent* AOwner);

    // Raises EListError for an index outside the panels.
    TStatusPanel& Panel(int index);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    void AddPanel(int width, std::string text);
    void ClearPanels();
    // Where panel `index` lies, from the left end of the bar.
    QRect PanelRect(int index) const;

    void SetProperty(std::string_view name, std::string_view value) override;
    void Paint(QPainter& painter) override;
    QAccessible::Role AccessibleRole() const override { return QAccessible::StatusBar; }

  protected:
    void Apply(unsigned what) override;

  private:
    friend class TStatusPanel;
    void PanelChanged() { Changed(kContent); }

    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

}  // namespace vcl
