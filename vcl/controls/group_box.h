// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/core/control.h"

namespace vcl {

// An etched frame with the caption set into its upper left edge. Its host
// paints it.
class TGroupBox : public TWinControl {
  public:
    using TWinControl::TWinControl;
    void Paint(QPainter& painter) override;
    bool Opaque() const override { return true; }
    QAccessible::Role AccessibleRole() const override { return QAccessible::Grouping; }
};

}  // namespace vcl
