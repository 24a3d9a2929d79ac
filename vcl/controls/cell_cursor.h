// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <vector>

#include "vcl/core/control.h"

namespace vcl {

// The keyboard's way through cells that take no focus of their own, the
// panels of a grid. F6 brings the focus to the cell last visited (the first,
// the first time); the arrows move to the next cell and the next row, Home
// and End to the ends of a row; F6, Escape and Tab give the focus back to the
// control that had it. It is no stop of the Tab order. A screen reader hears
// the cell it stands on by the cell's own name; a sighted user sees a frame
// round it.
class TCellCursor : public TControl {
  public:
    // Where a key that would leave the cells stopped.
    enum class TEdge { FirstCell, LastCell, FirstRow, LastRow, RowStart, RowEnd };

    explicit TCellCursor(TComponent* AOwner);

    // A key that moves nowhere at an edge: the user hears where they are,
    // though nothing moved.
    std::function<void(TEdge Edge)> OnKeyAtEdge;
    // Page Up (-1) and Page Down (+1): what the cells show is the owner's.
    std::function<void(int Pages)> OnPageKey;

    // The cells, row by row, `columns` to a row, all on this control's
    // parent; the cursor covers them.
    void Browse(std::vector<TControl*> cells, int columns);
    TControl* Current() const;
    int CurrentIndex() const { return current_; }
    // Moves to cell `index`, held to the cells.
    void MoveTo(int index);
    // A key of the grid's own while it has the focus; whether it was one.
    bool MoveBy(int key);
    // Gives the focus back to the control that had it.
    void Leave();
    // The focus came or went, by a key or a click elsewhere: the frame shows
    // or goes, and a screen reader hears the cursor come or leave.
    void FocusChanged() { Changed(kContent); }

    QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }
    std::string AccessibleName() const override;
    bool AnswersDialogKey(TDialogKey key, QChar letter, bool focused) const override;
    void PressDialogKey(TDialogKey key) override;
    // Escape leaves the grid rather than pausing a run.
    bool KeepsDialogKey(TDialogKey key) const override { return key == TDialogKey::Escape; }

  private:
    std::vector<TControl*> cells_;
    int columns_ = 1;
    int current_ = 0;
    QPointer<QWidget> cameFrom_;
};

}  // namespace vcl
