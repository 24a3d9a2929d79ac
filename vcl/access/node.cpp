// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The layer's nodes of controls, as one map, and what they tell of a control:
// its role, name, description, state and relations.

#include "vcl/access/node.h"

#include "vcl/access/accessible.h"
#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
#include "vcl/access/qt_side.h"
#endif

namespace vcl::access {

std::unordered_map<const TControl*, LayerNode*>& Nodes() {
    static std::unordered_map<const TControl*, LayerNode*> nodes;
    return nodes;
}

void DropNode(const TControl& control) {
    auto found = Nodes().find(&control);
    if (found == Nodes().end()) return;
    LayerNode* node = found->second;
    Nodes().erase(found);
    // The widget's node goes with the widget; a painted control's goes now.
    if (!control.Widget())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node->Interface()));
}

void DefaultChanged(QAccessibleInterface* node, bool isDefault) {
    QAccessible::State changed;
    changed.defaultButton = true;
    QAccessibleStateChangeEvent event(node, changed);
    QAccessible::updateAccessibility(&event);
#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
    TellStateChanged(node, "is-default", isDefault);
#else
    static_cast<void>(isDefault);
#endif
}

void ShownChanged(QAccessibleInterface* node, bool shown) {
#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
    TellStateChanged(node, "showing", shown);
    TellStateChanged(node, "visible", shown);
#else
    static_cast<void>(node);
    static_cast<void>(shown);
#endif
}

Relations RelationsOf(const TControl& control, QAccessible::Relation match) {
    Relations relations;
    if (match & QAccessible::Label)
        for (TControl* label : control.AccessibleLabels())
            relations.append({AccessibleOf(label), QAccessible::Label});
    if (match & QAccessible::Labelled)
        for (TControl* labelled : control.LabelledControls())
            relations.append({AccessibleOf(labelled), QAccessible::Labelled});
    return relations;
}

QAccessible::Role RoleOf(const TControl& control) {
    return control.SpokenRole.value_or(control.AccessibleRole());
}

QString TextOf(const TControl& control, QAccessible::Text type) {
    if (type == QAccessible::Name) return FromStd(control.AccessibleName());
    if (type == QAccessible::Description && control.AccessibleDescription)
        return FromStd(control.AccessibleDescription());
    return {};
}

Snapshot SnapshotOf(const TControl& control) {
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
