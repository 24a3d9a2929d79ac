// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/core/control.h"

namespace vcl {

// A vertical pair of arrows that moves Position by Increment between Min and
// Max. OnClick comes after each move, also for each repeat while an arrow is
// held; at a limit (without Wrap) nothing moves and nothing comes.
class TUpDown : public TControl {
  public:
    explicit TUpDown(TComponent* AOwner);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Increment() const { return increment_; }
    int Position() const { return position_; }
    bool Wrap() const { return wrap_; }
    void SetPosition(int position);

    // What one click on an arrow does.
    void Click(TUDBtnType button);

    TUDClickEvent OnClick;
    // Ctrl with plus or minus at a limit, where nothing moves and OnClick does
    // not come: the key still gets an answer, for a user who cannot see that
    // nothing moved.
    std::function<void(TUDBtnType Button)> OnKeyAtLimit;

    QAccessible::Role AccessibleRole() const override { return QAccessible::SpinBox; }
    // Ctrl with plus or minus clicks its arrows, wherever the focus is.
    bool AnswersDialogKey(TDialogKey key, QChar letter, bool focused) const override;
    void PressDialogKey(TDialogKey key) override;
    void SetProperty(std::string_view name, std::string_view value) override;
    void SetEvent(std::string_view name, const MethodRef& handler) override;

  private:
    int min_ = 0, max_ = 100, increment_ = 1, position_ = 0;
    bool wrap_ = false;
};

}  // namespace vcl
