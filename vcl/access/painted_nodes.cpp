// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A cell's place in its table, as a screen reader asks for it.

#include "vcl/access/painted_nodes.h"

#include <algorithm>

#include "vcl/access/accessible.h"
#include "vcl/access/table_node.h"

namespace vcl::access {

// Finds a cell's place by dividing its index, so index 23 in a table of 10 columns is row 2,
// column 3, and keeps the table's lazily made text node and the cells' nodes in step with their
// controls. CellChanged takes each change and widens the ranges of rows and columns; TellChanges
// then ends the batch with at most one event over the whole range and resets both records.
int CellNode::columnIndex() const {
    return place_.index % place_.table->Columns();
}

int CellNode::rowIndex() const {
    return place_.index / place_.table->Columns();
}

QAccessibleInterface* TableInterfaceOf(const CellPlace& place) {
    return place.table;
}

}  // namespace vcl::access
