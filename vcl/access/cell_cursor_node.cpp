// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The node of the grid's keyboard cursor: while it has the focus, it is the
// cell it stands on, by that cell's name and place; a move is a change of
// its name, which a screen reader speaks for the node it has in focus.
// Without the focus it takes no room, so that the mouse and a review find
// the cells themselves.

#include "vcl/access/tree.h"
#include "vcl/access/widget_node.h"
#include "vcl/controls/cell_cursor.h"

namespace vcl::access {

namespace {

class CellCursorNode : public WidgetNode<TCellCursor> {
  public:
    using WidgetNode::WidgetNode;

    QRect rect() const override {
        const TControl* cell = control_->Current();
        return control_->Focused() && cell ? ScreenRect(*cell) : QRect();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.readOnly = true;
        state.invisible = !control_->Focused();
        return state;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

const NodeKind<CellCursorNode, TCellCursor> kCellCursors;

}  // namespace

}  // namespace vcl::access
