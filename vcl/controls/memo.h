// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/controls/custom_edit.h"

namespace vcl {

// A multi-line text the user may edit; lines wrap at its width and a vertical
// scroll bar stands at its right. It keeps Enter and Esc for itself.
class TMemo : public TCustomEdit {
  public:
    explicit TMemo(TComponent* AOwner);
    void SetProperty(std::string_view name, std::string_view value) override;
    // Enter makes a new line; Esc, too, stays with the text.
    bool KeepsDialogKey(TDialogKey key) const override {
        return key == TDialogKey::Enter || key == TDialogKey::Escape;
    }

  protected:
    void Apply(unsigned what) override;
};

}  // namespace vcl
