// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/painted_nodes.h"

#include "vcl/access/accessible.h"

namespace vcl::access {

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
