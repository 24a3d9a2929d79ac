// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The grid's table read as one text of a line a row, as a review reads it.

#include "vcl/access/table_text_node.h"

#include <algorithm>

#include "vcl/access/accessible.h"
#include "vcl/access/painted_nodes.h"
#include "vcl/access/table_node.h"
#include "vcl/access/tree.h"
#include "vcl/access/widget_node.h"

namespace vcl::access {

// Joins the cells' words into one string and maps between its offsets and the cells on screen.
// Text() keeps the string with its offsets until the table's version changes. Both lookups rely on
// cellStarts holding one entry per cell, in the order of Cells().
TableText TextOfTable(const TableNode& table) {
    TableText made;
    const std::vector<TControl*>& cells = table.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // With three columns, cells a, b, c, d give "a, b, c", a newline and "d": lines start at 0
        // and 8, cells at 0, 3, 6 and 8.
        const bool rowBegins = i % std::size_t(table.Columns()) == 0;
        if (rowBegins) {
            if (i > 0) made.text += u'\n';
            made.lineStarts.push_back(int(made.text.size()));
        } else {
            made.text += QStringLiteral(", ");
        }
        made.cellStarts.push_back(int(made.text.size()));
        const TControl& cell = *cells[i];
        made.text += FromStd(cell.SpokenBrief ? cell.SpokenBrief() : cell.AccessibleName());
    }
    return made;
}

const TableText& TableTextNode::Text() const {
    // version_ starts at 0 and the table's at 1, so the first call builds the text.
    if (version_ != table_->Version()) {
        text_ = TextOfTable(*table_);
        version_ = table_->Version();
    }
    return text_;
}

QWindow* TableTextNode::window() const {
    return table_->window();
}

QAccessibleInterface* TableTextNode::parent() const {
    return const_cast<TableNode*>(table_);
}

QAccessibleInterface* TableTextNode::childAt(int x, int y) const {
    for (TControl* cell : table_->Cells())
        if (ScreenRect(*cell).contains(x, y)) return AccessibleOf(cell);
    return nullptr;
}

QRect TableTextNode::rect() const {
    return table_->rect();
}

QRect TableTextNode::characterRect(int offset) const {
    const TableText& made = Text();
    // An empty text ends here too, so cellStarts has an entry to step back to below.
    if (offset < 0 || offset >= int(made.text.size())) return {};
    // The last start not past the offset: with starts 0, 3, 6, 8, offset 4 finds 6 and steps back
    // to 3. A separator thus counts to the cell before it.
    const auto cell = std::upper_bound(made.cellStarts.begin(), made.cellStarts.end(), offset) - 1;
    return ScreenRect(*table_->Cells()[std::size_t(cell - made.cellStarts.begin())]);
}

int TableTextNode::offsetAtPoint(const QPoint& point) const {
    const std::vector<TControl*>& cells = table_->Cells();
    // Gives the start of the cell's words, wherever in the cell the point lies.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (ScreenRect(*cells[i]).contains(point)) return Text().cellStarts[i];
    return -1;
}

}  // namespace vcl::access
