// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/core/control.h"

namespace vcl {

// What the one-line and the multi-line text field share: a text of their own,
// a place on Tab's way, and their colour and font colour as the field's
// background and text.
class TCustomEdit : public TControl {
  public:
    const std::string& Text() const { return Caption(); }
    void SetText(std::string_view text) { SetCaption(text); }
    bool TabStop() const override { return true; }
    QAccessible::Role AccessibleRole() const override { return QAccessible::EditableText; }
    void SetProperty(std::string_view name, std::string_view value) override;

  protected:
    TCustomEdit(TComponent* AOwner, QWidget* widget);
    void Apply(unsigned what) override;
    bool WidgetRepaintsItself() const override { return true; }
};

}  // namespace vcl
