// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The registry of the node kinds that read the controls with a widget.

#include "vcl/access/widget_node.h"

#include <vector>

namespace vcl::access {

namespace {

// Keeps the registered makers in one list and asks them in the order they came, the first node
// returned winning. The list is created on first use, so NodeKind objects may register during
// static initialization.
std::vector<NodeMaker>& NodeKinds() {
    static std::vector<NodeMaker> kinds;
    return kinds;
}

}  // namespace

void RegisterNodeKind(NodeMaker make) {
    NodeKinds().push_back(make);
}

QAccessibleInterface* WidgetNodeOf(QWidget* widget, TControl* control) {
    for (NodeMaker make : NodeKinds())
        if (QAccessibleInterface* node = make(widget, control)) return node;
    return nullptr;
}

}  // namespace vcl::access
