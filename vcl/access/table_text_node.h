// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleInterface>
#include <QString>
#include <cstdint>
#include <vector>

#include "vcl/access/node.h"
#include "vcl/access/text_items.h"

namespace vcl::access {

class TableNode;

// What a table's cells say in brief, as one text: a line to a row, the
// cells of a row parted by commas.
struct TableText {
    QString text;
    std::vector<int> lineStarts;
    std::vector<int> cellStarts;  // where each cell's part begins, in cell order
};
TableText TextOfTable(const TableNode& table);

// A table read as one text of its rows, the table's only child. A screen
// reader's review makes a dozen requests of every node it walks; one text
// answers for twenty rows of cells in a fraction of the time 400 cell nodes
// take. The cells are no children of it, so that no walk comes to
// them: the point under the mouse leads through it to the cell there, and
// the table's rows and columns to any.
class TableTextNode : public LeafNode, public ReadOnlyTextInterface, public LayerNode {
  public:
    explicit TableTextNode(const TableNode* table) : table_(table) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return {{}, {}, Text().text, true}; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }
    bool isValid() const override { return true; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // A text to read, with no name of its own.
    using ReadOnlyTextInterface::text;
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    // QAccessibleTextInterface: a character lies where its cell does.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

  protected:
    QString WholeText() const override { return Text().text; }
    std::vector<int> LineStarts() const override { return Text().lineStarts; }

  private:
    const TableText& Text() const;

    const TableNode* table_;
    mutable TableText text_;
    mutable std::uint64_t version_ = 0;  // the table's, when text_ was made
};

}  // namespace vcl::access
