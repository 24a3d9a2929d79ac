// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleInterface>
#include <vector>

#include "vcl/access/accessible.h"
#include "vcl/access/node.h"
#include "vcl/access/tree.h"

// The nodes of controls their host paints: a control of its own, or one
// read as a cell of a table (TableNode, table_node.h).
namespace vcl::access {

// A control its host paints.
class PaintedNode : public QAccessibleInterface, public LayerNode {
  public:
    // The node does not own the control and nearly every method reads through the pointer, so
    // DropNode has to be called before the control is destroyed.
    explicit PaintedNode(TControl* control) : control_(control) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return SnapshotOf(*control_); }

    // Always true: the node does not notice when its control has gone, and relies on being dropped
    // in time.
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(*control_); }
    QAccessibleInterface* parent() const override { return ParentNodeOf(*control_); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<TControl*> children = Children();
        // An index out of range, such as -1 or the number of children, gives null.
        return index >= 0 && index < int(children.size()) ? ChildNode(children[index]) : nullptr;
    }
    int childCount() const override { return int(Children().size()); }
    int indexOfChild(const QAccessibleInterface* node) const override {
        return IndexIn(Children(), node);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The search runs from the last child to the first, so where two overlap the later one is
        // returned. With three children the order is 2, 1, 0. A point outside them all gives null.
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* node = child(i);
            if (node->rect().contains(x, y)) return node;
        }
        return nullptr;
    }
    QString text(QAccessible::Text type) const override { return TextOf(*control_, type); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return ScreenRect(*control_); }
    QAccessible::Role role() const override { return RoleOf(*control_); }
    QAccessible::State state() const override { return StateOf(*control_); }
    Relations relations(QAccessible::Relation match) const override {
        return RelationsOf(*control_, match);
    }

  protected:
    TControl* control_;

  private:
    // The list is built anew at each call, so it follows controls that come and go, but an index
    // is good only until the next change. A control that is no TWinControl has no children.
    std::vector<TControl*> Children() const {
        auto* container = dynamic_cast<const TWinControl*>(control_);
        return container ? NodeChildren(*container) : std::vector<TControl*>{};
    }
};

// A control read as a cell of a table.
class CellNode : public PaintedNode, public QAccessibleTableCellInterface {
  public:
    // The place is copied and stays fixed for the node's life. A cell that moves to another index
    // needs a new node.
    CellNode(TControl* control, CellPlace place) : PaintedNode(control), place_(place) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Qt casts the void pointer straight back to the cell interface. This object has several
        // bases at different addresses, so the static_cast is needed to hand out the right one;
        // returning plain `this` would not do.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Cells are counted row by row from 0. In a table of 3 columns the cell with index 7 is in
    // column 7 % 3 = 1 and row 7 / 3 = 2. The table must therefore have at least one column.
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // This goes through a free function because the conversion from table to interface needs the
    // full TableNode type, which this header does not include.
    QAccessibleInterface* table() const override { return TableInterfaceOf(place_); }

  private:
    CellPlace place_;
};

}  // namespace vcl::access
