// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of cells: its one child, the text a review reads, and the nodes
// it renews when what a reader read of them changed.

#include "vcl/access/table_node.h"

#include <algorithm>

#include "vcl/access/table_text_node.h"

namespace vcl::access {

// Creates the table's text node on demand and discards nodes whose content differs from what a
// reader was told. CellChanged notes changes cell by cell; TellChanges then checks the text once
// and sends a single event for the gathered block.
QAccessibleInterface* TableNode::child(int index) const {
    if (index != 0) return nullptr;
    if (!text_) {
        text_ = new TableTextNode(this);
        text_->Remember();
        QAccessible::registerAccessibleInterface(text_);
    }
    return text_;
}

int TableNode::indexOfChild(const QAccessibleInterface* node) const {
    return node && node == text_ ? 0 : -1;
}

QAccessibleInterface* TableNode::childAt(int x, int y) const {
    return rect().contains(x, y) ? child(0) : nullptr;
}

// Widens one block: cells (2,5) and (4,1) give rows 2 to 4 and columns 1 to 5, unchanged cells
// between them included.
void TableNode::Changed(int row, int column) {
    if (!std::exchange(changed_, true)) {
        changedRows_ = {row, row};
        changedColumns_ = {column, column};
    }
    changedRows_ = {std::min(changedRows_.first, row), std::max(changedRows_.second, row)};
    changedColumns_ = {std::min(changedColumns_.first, column),
                       std::max(changedColumns_.second, column)};
}

void TableNode::CellChanged(const TControl& cell, int index) {
    // Counted even with no reader active, so that a text cached earlier is rebuilt when next asked
    // for.
    ++version_;
    if (!QAccessible::isActive()) return;
    // With 20 columns, index 47 is row 2, column 7.
    const int row = index / columns_, column = index % columns_;
    // Noted before the node lookup, since a cell without a node still has its words in the text.
    shownRows_ = {std::min(shownRows_.first, row), std::max(shownRows_.second, row)};
    auto found = Nodes().find(&cell);
    if (found == Nodes().end()) return;
    if (found->second->Now() == found->second->told) return;
    DropNode(cell);
    Changed(row, column);
}

void TableNode::TellChanges() {
    if (text_ && shownRows_ != kNoRows && text_->Now() != text_->told) {
        // text_ is nulled before the node is deleted, so the next child(0) makes a new one.
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(std::exchange(text_, nullptr)));
        // Two corners cover the full width of the changed rows.
        Changed(shownRows_.first, 0);
        Changed(shownRows_.second, columns_ - 1);
    }
    shownRows_ = kNoRows;
    if (!std::exchange(changed_, false)) return;
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
    event.setFirstRow(changedRows_.first);
    event.setLastRow(changedRows_.second);
    event.setFirstColumn(changedColumns_.first);
    event.setLastColumn(changedColumns_.second);
    QAccessible::updateAccessibility(&event);
}

void TableNode::DropText() {
    if (text_)
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(std::exchange(text_, nullptr)));
}

}  // namespace vcl::access
