// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/controls/custom_edit.h"

namespace vcl {

// A one-line text field; a disabled one is greyed and takes no focus.
class TEdit : public TCustomEdit {
  public:
    explicit TEdit(TComponent* AOwner);

  protected:
    void Apply(unsigned what) override;
};

}  // namespace vcl
