// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The layer's nodes of controls, as one map, and what they tell of a control:
// its role, name, description, state and relations.

#include "vcl/access/node.h"

#include "vcl/access/state.h"
#include "vcl/bus/bus.h"
#include "vcl/platform/qt_faults.h"

namespace vcl::access {

// A control with a widget never enters the map here: Qt finds or makes that node. For a painted
// control the map ensures that repeated calls give the same node.
QAccessibleInterface* NodeOf(TControl* control) {
    if (control->Widget()) return QAccessible::queryAccessibleInterface(control->Widget());
    State* state = TheState();
    if (!state) return nullptr;
    auto found = state->nodes.find(control);
    if (found != state->nodes.end()) return found->second->Interface();
    LayerNode* node = state->makePainted(control);
    // The snapshot is taken before anyone can see the node. Otherwise the first Announce would
    // compare with an empty one and report the name as changed.
    node->Remember();
    state->nodes[control] = node;
    // Registering gives the node its id and hands it to Qt's cache, which deletes it later; the
    // map only points to it.
    QAccessible::registerAccessibleInterface(node->Interface());
    return node->Interface();
}

void DropNode(const TControl& control) {
    State* state = TheState();
    if (!state) return;
    auto found = state->nodes.find(&control);
    if (found == state->nodes.end()) return;
    LayerNode* node = found->second;
    // The entry goes first, so that the map never holds a pointer to a deleted node.
    state->nodes.erase(found);
    // The widget's node goes with the widget; a painted control's goes now.
    if (!control.Widget())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node->Interface()));
}

void DefaultChanged(QAccessibleInterface* node, bool isDefault) {
    QAccessible::State changed;
    // The flag marks which state changed, not its new value, so it is true even when isDefault is
    // false. The new value travels only in the bus signal below.
    changed.defaultButton = true;
    QAccessibleStateChangeEvent event(node, changed);
    QAccessible::updateAccessibility(&event);
    if (QtHas(QtFault::StatesNotPassedOn)) bus::TellStateChanged(node, "is-default", isDefault);
}

void ShownChanged(QAccessibleInterface* node, bool shown) {
    // Without that fault in Qt this does nothing at all, whereas DefaultChanged sends its Qt event
    // in either case.
    if (!QtHas(QtFault::StatesNotPassedOn)) return;
    bus::TellStateChanged(node, "showing", shown);
    bus::TellStateChanged(node, "visible", shown);
}

Relations RelationsOf(const TControl& control, QAccessible::Relation match) {
    Relations relations;
    // `match` is a set of flags, so one call can return labels, labelled controls, both or
    // neither. Each entry names what the other node is to this one: a label's node comes with
    // Label.
    if (match & QAccessible::Label)
        for (TControl* label : control.AccessibleLabels())
            relations.append({NodeOf(label), QAccessible::Label});
    if (match & QAccessible::Labelled)
        for (TControl* labelled : control.LabelledControls())
            relations.append({NodeOf(labelled), QAccessible::Labelled});
    return relations;
}

QAccessible::Role RoleOf(const TControl& control) {
    // A SpokenRole that is set wins over the control's own role.
    return control.SpokenRole.value_or(control.AccessibleRole());
}

QString TextOf(const TControl& control, QAccessible::Text type) {
    if (type == QAccessible::Name) return FromStd(control.AccessibleName());
    // AccessibleDescription is tested before it is called because it may be unset. Text types
    // other than name and description come back empty.
    if (type == QAccessible::Description && control.AccessibleDescription)
        return FromStd(control.AccessibleDescription());
    return {};
}

Snapshot SnapshotOf(const TControl& control) {
    // The value stays empty, and isDefault and shown keep their defaults of false and true. A node
    // that reports only this snapshot therefore never announces a change of those three.
    return {TextOf(control, QAccessible::Name),
            TextOf(control, QAccessible::Description),
            {},
            control.Enabled()};
}

QAccessible::State StateOf(const TControl& control) {
    QAccessible::State state;
    state.invisible = !control.Visible();
    state.disabled = !control.Enabled();
    return state;
}

}  // namespace vcl::access
