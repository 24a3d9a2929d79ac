// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleInterface>
#include <QString>
#include <QWidget>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "vcl/access/node.h"
#include "vcl/access/state.h"
#include "vcl/access/tree.h"

// The nodes of tables, as Qt's item views are read: controls read as the
// cells of one table (the grid), the text of its rows a review reads, each
// cell, and the keyboard's cursor through the cells.
namespace vcl::access {

class TableTextNode;

// Controls of one container read as the cells of one table, row by row: a
// screen reader reviews it as one text, a line to a row, and finds a cell
// by its row and column or under the mouse.
//
// Screen readers keep what they read of a node, and Qt's bridge to them
// passes on no change of a table's model, only each node's own: when many
// cells change at once, hundreds of such events queue up before the reader
// comes to what the user did. So the text or a cell that changed once a
// reader had looked at it gets a node anew, as Qt's own tables renew their
// cells when their model is reset, and the table tells of its changed rows
// and columns in one event after the flush.
class TableNode : public QAccessibleInterface, public ReadOnlyTableInterface {
  public:
    TableNode(std::vector<TControl*> cells, int columns, QString name)
        : cells_(std::move(cells)), columns_(columns), name_(std::move(name)) {}

    int Columns() const { return columns_; }
    const std::vector<TControl*>& Cells() const { return cells_; }

    // Counts the changes of the cells, heard or not.
    std::uint64_t Version() const { return version_; }

    // After the flush showed `cell`'s change, whether a reader listens or
    // not: renews its node if a reader read it and what it reads has changed.
    void CellChanged(const TControl& cell, int index);
    // Once a flush is done: renews the text if a reader read it and it changed.
    void TellChanges();
    // The table is going: its text goes first.
    void DropText();

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return nullptr;
    }

    bool isValid() const override { return !cells_.empty(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(*cells_.front()); }
    QAccessibleInterface* parent() const override { return ContainerNodeOf(*cells_.front()); }
    // Its one child is its text.
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface* node) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? name_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QRect bounds;
        for (TControl* cell : cells_)
            bounds |= ScreenRect(*cell);
        return bounds;
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    // QAccessibleTableInterface: a table to read.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return nullptr;
        const int index = row * columns_ + column;  // a short last row ends early
        return index < int(cells_.size()) ? NodeOf(cells_[index]) : nullptr;
    }
    int columnCount() const override { return columns_; }
    int rowCount() const override { return (int(cells_.size()) + columns_ - 1) / columns_; }

  private:
    void Changed(int row, int column);

    std::vector<TControl*> cells_;
    int columns_;
    QString name_;
    mutable TableTextNode* text_ = nullptr;  // made on first use
    std::uint64_t version_ = 1;
    bool changed_ = false;                              // a node renewed
    std::pair<int, int> changedRows_, changedColumns_;  // first and last
    static constexpr std::pair<int, int> kNoRows{INT_MAX, -1};
    std::pair<int, int> shownRows_ = kNoRows;  // rows whose cells changed
};

// The node of a control read as a cell, at its place.
LayerNode* MakeCellNode(TControl* control, const CellPlace& place);

// The layer's node of a control's widget where the control is the keyboard's
// cursor through a table's cells; null for any other.
QAccessibleInterface* TableNodeOf(QWidget* widget, TControl* control);

// A cell showed a change: a keyboard cursor that stands on it, and whose
// node a reader has, tells it of the cell's new name.
void TellCursorsOn(const TControl& cell);

}  // namespace vcl::access
