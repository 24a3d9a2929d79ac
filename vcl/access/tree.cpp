// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/tree.h"

#include <QWidget>

#include "vcl/access/node.h"

namespace vcl::access {

namespace {

// Whether a control's widget sits on the host that paints its container,
// as all do but those a form lays out along its edges (the status bar).
bool OnItsHost(const TControl& control) {
    // False is thus returned just for controls that have a widget, which lets ContainerNodeOf use
    // Widget() unchecked.
    if (!control.Widget()) return true;
    // Parents without a widget are passed over; the nearest one that has a widget decides.
    for (const TWinControl* parent = control.Parent(); parent; parent = parent->Parent())
        if (parent->Widget()) return control.Widget()->parentWidget() == parent->ClientWidget();
    return false;
}

}  // namespace

const CellPlace* PlaceOf(const TControl& control) {
    State* state = TheState();
    if (!state) return nullptr;
    // The result points into the state's own map, so it is borrowed, not owned.
    auto found = state->cellPlaces.find(&control);
    return found == state->cellPlaces.end() ? nullptr : &found->second;
}

std::vector<TControl*> NodeChildren(const TWinControl& parent) {
    std::vector<TControl*> children;
    for (TControl* control : parent.Controls()) {
        const CellPlace* place = PlaceOf(*control);
        // Cells at places 0, 1 and 2 yield one entry, the first, which ChildNode then turns into
        // the table's node; listing the others would repeat the table.
        if (OnItsHost(*control) && (!place || place->index == 0)) children.push_back(control);
    }
    return children;
}

QAccessibleInterface* ChildNode(TControl* child) {
    const CellPlace* place = PlaceOf(*child);
    return place ? place->tableNode : NodeOf(child);
}

QAccessibleInterface* ParentNodeOf(const TControl& control) {
    // A cell answers with its table; ContainerNodeOf skips this test and gives the node around the
    // control itself.
    if (const CellPlace* place = PlaceOf(control)) return place->tableNode;
    return ContainerNodeOf(control);
}

QAccessibleInterface* ContainerNodeOf(const TControl& control) {
    // A widget off its host hangs under its Qt parent widget, matching NodeChildren, which leaves
    // it out.
    if (!OnItsHost(control))
        return QAccessible::queryAccessibleInterface(control.Widget()->parentWidget());
    TWinControl* parent = control.Parent();
    if (!parent) return nullptr;
    if (parent->Widget()) return QAccessible::queryAccessibleInterface(parent->NodeWidget());
    return NodeOf(parent);
}

int IndexIn(const std::vector<TControl*>& children, const QAccessibleInterface* node) {
    // Compares through ChildNode, so a table's node is found at its first cell's index.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (ChildNode(children[i]) == node) return int(i);
    return -1;
}

QRect ScreenRect(const TControl& control) {
    QWidget* surface = control.Surface();
    if (!surface) return {};
    const QRect place = control.SurfaceRect();
    // Just the corner is mapped to the screen; the size is carried over.
    return QRect(surface->mapToGlobal(place.topLeft()), place.size());
}

QWindow* WindowOf(const TControl& control) {
    QWidget* surface = control.Surface();
    // The handle can be null while the window has no native window yet.
    return surface ? surface->window()->windowHandle() : nullptr;
}

}  // namespace vcl::access
