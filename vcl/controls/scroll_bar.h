// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/core/control.h"

class QScrollBar;

namespace vcl {

// A slider between Min and Max. Arrows and arrow keys move it by SmallChange,
// the trough and the page keys by LargeChange, Home and End to the ends, and
// the thumb follows a drag. OnChange comes once for every real change.
class TScrollBar : public TControl {
  public:
    explicit TScrollBar(TComponent* AOwner);

    int Min() const;
    int Max() const;
    int Position() const;
    int SmallChange() const;
    int LargeChange() const;
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    void SetSmallChange(int value);
    void SetLargeChange(int value);

    TNotifyEvent OnChange;
    // A key that would move it beyond Min (`towardsMax` false) or Max, where
    // nothing moves and OnChange does not come: the key still gets an
    // answer, for a user who cannot see that nothing moved.
    std::function<void(bool towardsMax)> OnKeyAtLimit;

    bool TabStop() const override { return true; }
    QAccessible::Role AccessibleRole() const override { return QAccessible::ScrollBar; }
    void SetProperty(std::string_view name, std::string_view value) override;
    void SetEvent(std::string_view name, const MethodRef& handler) override;

  private:
    QScrollBar* Bar() const;
};

}  // namespace vcl
