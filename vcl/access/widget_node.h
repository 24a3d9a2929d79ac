// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "vcl/access/node.h"
#include "vcl/access/tree.h"

namespace vcl::access {

// A widget of the layer's: its control's role, name, description and state.
template <class Control>
class WidgetNode : public QAccessibleWidget, public LayerNode {
  public:
    WidgetNode(QWidget* widget, Control* control)
        : QAccessibleWidget(widget, RoleOf(*control)), control_(control) {}
    ~WidgetNode() override {
        auto found = Nodes().find(control_);
        if (found != Nodes().end() && found->second == this) Nodes().erase(found);
    }

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override {
        Snapshot now = SnapshotOf(*control_);
        now.isDefault = state().defaultButton;
        return now;
    }
    QAccessible::Role role() const override { return RoleOf(*control_); }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name || type == QAccessible::Description)
            return TextOf(*control_, type);
        return QAccessibleWidget::text(type);
    }
    // Under its group, though its widget sits on the group's host.
    QAccessibleInterface* parent() const override { return ParentNodeOf(*control_); }
    Relations relations(QAccessible::Relation match) const override {
        return RelationsOf(*control_, match);
    }

  protected:
    Control* control_;
};

// A control with a position between a least and a greatest: the position
// is the node's value.
template <class Control>
class PositionNode : public WidgetNode<Control>, public QAccessibleValueInterface {
  public:
    using WidgetNode<Control>::WidgetNode;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return QString::number(this->control_->Position());
        return WidgetNode<Control>::text(type);
    }
    QVariant currentValue() const override { return this->control_->Position(); }
    QVariant maximumValue() const override { return this->control_->Max(); }
    QVariant minimumValue() const override { return this->control_->Min(); }

  protected:
    // A value a screen reader sets, held to the limits as the keyboard
    // holds the position; none for what is no number.
    std::optional<int> Clamped(const QVariant& value) const {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (!isNumber || std::isnan(number)) return std::nullopt;
        return int(
            std::clamp<double>(std::round(number), this->control_->Min(), this->control_->Max()));
    }
};

// A node of the layer's for a control's widget, remembered as what the
// reader heard first.
template <class Node, class Control>
QAccessibleInterface* Made(QWidget* widget, Control* control) {
    auto* node = new Node(widget, control);
    node->Remember();
    Nodes()[control] = node;
    return node;
}

// Each node file registers the class of controls it reads, with a NodeKind
// object:
//
//   const NodeKind<ButtonNode, TBitBtn> kButtons;
//
// A control of that class, or of one derived from it, is read by such a
// node; no class read here derives from another that is.
using NodeMaker = QAccessibleInterface* (*)(QWidget* widget, TControl* control);
void RegisterNodeKind(NodeMaker make);

template <class Node, class Control>
struct NodeKind {
    NodeKind() {
        RegisterNodeKind([](QWidget* widget, TControl* control) -> QAccessibleInterface* {
            auto* ofClass = dynamic_cast<Control*>(control);
            return ofClass ? Made<Node>(widget, ofClass) : nullptr;
        });
    }
};

// The layer's node of a control's widget, of the kind registered for its
// class; null for a class none is.
QAccessibleInterface* WidgetNodeOf(QWidget* widget, TControl* control);

}  // namespace vcl::access
